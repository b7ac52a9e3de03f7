#pragma once
// The print surface of a real document: the installed printer whose device
// name is exactly the target's, or else a PDF file in the target's folder
// (named after the document, with the date and time, never over another
// file). A4 portrait. A folder given by a path that follows it
// (platform/files/HeldFolder.h) takes the PDF wherever it has moved, and
// the file is named to the user by the path that names it now.
//
// A PDF is drawn into memory and written when the document ends: the bytes
// must form a whole document (ending with its "%%EOF" trailer), and they go
// to a temporary file in the target folder that replaces the final name
// only once every byte is on disk. Any failure (a full disk, a size limit,
// a folder that cannot be written) is reported with the file's name and
// leaves no file at all.

#include "platform/print/PainterSurface.h"

#include <QBuffer>
#include <QPainter>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class PrinterSurface : public PainterSurface
{
public:
    explicit PrinterSurface(const PrintTarget &target);
    // A document dropped before its end is abandoned: nothing is printed
    // and no file is left.
    ~PrinterSurface() override;

    QSize pageSize() const override;
    QString outputFile() const override;

    // True when the document goes to a PDF file rather than a printer.
    bool isPdf() const { return !m_pdfPath.isEmpty(); }
    // The PDF file the document is written to, by the path that names it
    // now (empty for a printer).
    QString pdfPath() const;

    // The installed printer of exactly that device name, empty when none.
    static QString installedPrinter(const QString &deviceName);

protected:
    bool doNewPage() override;
    bool doEnd() override;
    bool ready() override;

private:
    QPagedPaintDevice *device() const;
    bool writePdf();

    std::unique_ptr<QPrinter> m_printer; // a printer document
    QBuffer m_pdfBytes;                   // a PDF document, drawn in memory
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;
    PrintTarget m_target;
    QString m_pdfPath;
    bool m_begun = false;
    bool m_failed = false;
    bool m_written = false;
};
