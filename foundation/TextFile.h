#pragma once
// Reading and writing the program's text files: written as UTF-8 with CRLF
// line ends; read as UTF-8, or as Windows-1252 when the bytes are not valid
// UTF-8 (a file brought from a Windows installation), with CRLF or LF.

#include "platform/files/WholeFile.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <optional>

// The text of a file's bytes (UTF-8, else Windows-1252; a UTF-8 byte-order
// mark is dropped).
QString szDecodeText(const QByteArray &bytes);

// The lines of a text: split at LF, a CR before it dropped; a final line
// break does not make an extra empty line.
QStringList aszSplitLines(const QString &text);

// Reads a whole text file into its lines; false when it cannot be read.
bool iReadTextLines(const QString &path, QStringList &lines);

// Writes the lines, each followed by CR LF, through a temporary file renamed
// over the target: the target is either replaced whole or left as it was.
// The steps let the caller follow and stop the write (WholeFile.h).
bool iWriteTextLines(const QString &path, const QStringList &lines, const WholeFileSteps &steps = {},
                     int *systemError = nullptr);

