/*
 * Sends one document either to an installed printer or, when no printer matches, into an in-memory
 * PDF that is checked and written to disk only when the document ends. The constructor picks the
 * device; ready() begins the painter on it lazily, on the first drawing, page break or end, and
 * hands the painter to PainterSurface. doEnd() closes the painter and, for a PDF, calls
 * writePdf(), which validates the bytes and names the file. A surface destroyed after it began but
 * before doEnd() aborts a printer job and never writes the PDF bytes.
 */
#include "platform/print/PrinterSurface.h"

#include "platform/print/Printers.h"

#include "platform/files/HeldFolder.h"
#include "platform/files/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// A file name made of the document's name, the date and time, and a number
// when a file of that name exists already.
QString freePdfPath(const QString &folder, const QString &documentName)
{
    // The name is sanitised first, then trimmed, so underscores that replaced characters are not
    // trimmed away, and only a name made of blanks becomes "Document".
    QString base = documentName;
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]")), QStringLiteral("_"));
    base = base.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Document");
    // The stamp is "_" plus year, month, day, "_" and hour, minute, second, so two documents of
    // one name started within the same second collide and need the counter below.
    base += QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    // An empty folder means the process's current directory.
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    QString path = dir.absoluteFilePath(base + QStringLiteral(".pdf"));
    // The counter starts at 2 and is put after the stamp, before ".pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.absoluteFilePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    return path;
}

// A PDF document is whole when it ends with its trailer.
bool isWholePdf(const QByteArray &bytes)
{
    // trimmed() drops trailing whitespace, so a newline after the "%%EOF" trailer still counts as
    // whole.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

} // namespace

QString PrinterSurface::installedPrinter(const QString &deviceName)
{
    // An empty device name never matches, even when the list holds an empty entry.
    if (deviceName.isEmpty())
        return {};
    const QStringList names = aszInstalledPrinters();
    // The comparison is exact and case-sensitive; aszInstalledPrinters() may return a list
    // installed by a test.
    for (const QString &name : names)
        if (name == deviceName)
            return name;
    return {};
}

// PainterSurface starts without a painter, at scale 1.0 and A4 size; ready() replaces both once
// the device has begun.
PrinterSurface::PrinterSurface(const PrintTarget &target)
    : PainterSurface(nullptr, 1.0, QSize(kA4WidthTw, kA4HeightTw))
{
    const QString printer = installedPrinter(target.printerName);
    // The zero-margin A4 layout is applied only to the PDF writer; a printer keeps its own
    // margins, which pageSize() then excludes.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Millimeter);
    if (!printer.isEmpty()) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPrinterName(printer);
        m_printer->setDocName(target.documentName);
        m_printer->setPageOrientation(QPageLayout::Portrait);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    } else {
        // The target is kept only for a PDF, so writePdf() can pick a new free name if the first
        // one is taken by the time the document ends.
        m_target = target;
        m_pdfPath = freePdfPath(target.pdfFolder, target.documentName);
        // The buffer must be open for writing before QPdfWriter is given it, since the writer
        // streams the whole PDF into it.
        m_pdfBytes.open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(&m_pdfBytes);
        m_pdf->setTitle(target.documentName);
        m_pdf->setPageLayout(a4);
    }
}

PrinterSurface::~PrinterSurface()
{
    if (!m_begun)
        return;
    // abort() drops the print job before the painter ends, so ending the painter does not send the
    // pages.
    if (m_printer)
        m_printer->abort();
    // For a PDF, ending here only finishes the bytes in the buffer; nothing writes them to a file.
    m_painter.end();
}

QPagedPaintDevice *PrinterSurface::device() const
{
    if (m_printer)
        return m_printer.get();
    return m_pdf.get();
}

QString PrinterSurface::outputFile() const
{
    // Empty until writePdf() has put the file on disk, and always empty for a printer.
    return m_written ? pdfPath() : QString();
}

QString PrinterSurface::pdfPath() const
{
    return szPathNow(m_pdfPath);
}

QSize PrinterSurface::pageSize() const
{
    // The paint rect is the page inside its margins; with the PDF's zero margins, 210 x 297 mm
    // times 1440/25.4 rounds to 11906 x 16838 twips, the A4 constants.
    const QRectF area = device()->pageLayout().paintRect(QPageLayout::Millimeter);
    const double twipsPerMm = kTwipsPerInch / 25.4;
    return QSize(int(std::lround(area.width() * twipsPerMm)), int(std::lround(area.height() * twipsPerMm)));
}

bool PrinterSurface::ready()
{
    if (m_begun)
        return true;
    if (m_failed)
        return false;
    // m_failed latches, so a device that refuses to begin is tried once and every later call fails
    // quickly with the first error kept.
    if (!m_painter.begin(device())) {
        m_failed = true;
        setError(isPdf() ? QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(pdfPath()))
                         : QStringLiteral("cannot print on %1").arg(m_printer->printerName()));
        return false;
    }
    m_begun = true;
    // Scale is device units per twip: at 1200 dpi it is 1200/1440, about 0.833.
    setPainter(&m_painter, device()->logicalDpiX() / double(kTwipsPerInch), pageSize());
    return true;
}

bool PrinterSurface::doNewPage()
{
    // ready() comes first, so a page break before any drawing still begins the document.
    return ready() && device()->newPage();
}

bool PrinterSurface::doEnd()
{
    // A document with nothing drawn is still one (blank) page.
    if (!ready())
        return false;
    const bool painted = m_painter.end();
    // Cleared before any return, so the destructor does not abort or end a painter that has
    // already ended.
    m_begun = false;
    if (!painted) {
        setError(QStringLiteral("the document could not be completed"));
        return false;
    }
    // A printer document is complete once the painter has ended; a PDF still has to reach the
    // disk.
    if (isPdf() && !writePdf())
        return false;
    m_written = true;
    return true;
}

// The PDF engine does not report a failed write, so the document is checked
// in memory and its file written here, where every error is seen.
bool PrinterSurface::writePdf()
{
    const QByteArray bytes = m_pdfBytes.data();
    if (!isWholePdf(bytes)) {
        setError(QStringLiteral("cannot write %1: the document is incomplete").arg(QDir::toNativeSeparators(pdfPath())));
        return false;
    }
    // The name is taken only now: another document may have got it meanwhile.
    if (QFileInfo::exists(m_pdfPath))
        m_pdfPath = freePdfPath(m_target.pdfFolder, m_target.documentName);
    QString reason;
    // The reason text from bWriteWholeFile is appended to the error as it stands.
    if (bWriteWholeFile(m_pdfPath, bytes, &reason))
        return true;
    setError(QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(pdfPath()), reason));
    return false;
}
