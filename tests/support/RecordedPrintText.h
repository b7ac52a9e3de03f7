#pragma once
// A recorded print as text, one operation a line, to keep beside the tests
// and compare with what a print records today: every item, its place, its
// text and its font. The place the document went to (a temporary folder) is
// left out.

#include "platform/print/RecordingSurface.h"

#include <QString>

// The document as lines of text; every occurrence of `volatileText` (today's
// date, say) reads "<volatile>".
QString szRecordedPrintText(const RecordedDocument &doc, const QString &volatileText = QString());

// Compares the document with the recording kept in the file (under tests/);
// an empty text when they agree, else the first line that differs. With the
// environment variable TOVIRA_RECORD_PRINTS=1 the file is written instead.
QString szCompareRecordedPrint(const RecordedDocument &doc, const QString &file,
                               const QString &volatileText = QString());
