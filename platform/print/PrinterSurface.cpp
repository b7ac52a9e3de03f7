#include "platform/print/PrinterSurface.h"

#include "platform/print/Printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kPartSuffix = QStringLiteral(".part");

// A file name made of the document's name, the date and time, and a number
// when a file of that name exists already.
QString freePdfPath(const QString &folder, const QString &documentName)
{
    QString base = documentName;
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]")), QStringLiteral("_"));
    base = base.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Document");
    base += QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    QString path = dir.absoluteFilePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(path + kPartSuffix); ++n)
        path = dir.absoluteFilePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    return path;
}

} // namespace

QString PrinterSurface::installedPrinter(const QString &deviceName)
{
    if (deviceName.isEmpty())
        return {};
    const QStringList names = aszInstalledPrinters();
    for (const QString &name : names)
        if (name == deviceName)
            return name;
    return {};
}

PrinterSurface::PrinterSurface(const PrintTarget &target)
    : PainterSurface(nullptr, 1.0, QSize(kA4WidthTw, kA4HeightTw))
    , m_printer(QPrinter::HighResolution)
{
    const QString printer = installedPrinter(target.printerName);
    if (!printer.isEmpty()) {
        m_printer.setPrinterName(printer);
    } else {
        m_pdfPath = freePdfPath(target.pdfFolder, target.documentName);
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_pdfPath + kPartSuffix);
        m_printer.setFullPage(true);
    }
    m_printer.setDocName(target.documentName);
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    if (isPdf())
        m_printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrinterSurface::~PrinterSurface()
{
    if (!m_begun)
        return;
    if (!isPdf())
        m_printer.abort();
    m_painter.end();
    if (isPdf())
        QFile::remove(m_pdfPath + kPartSuffix);
}

QSize PrinterSurface::pageSize() const
{
    const QRectF area = m_printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const double twipsPerMm = kTwipsPerInch / 25.4;
    return QSize(int(std::lround(area.width() * twipsPerMm)), int(std::lround(area.height() * twipsPerMm)));
}

bool PrinterSurface::ready()
{
    if (m_begun)
        return true;
    if (m_failed)
        return false;
    if (!m_painter.begin(&m_printer)) {
        m_failed = true;
        setError(isPdf() ? QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(m_pdfPath))
                         : QStringLiteral("cannot print on %1").arg(m_printer.printerName()));
        return false;
    }
    m_begun = true;
    setPainter(&m_painter, m_printer.resolution() / double(kTwipsPerInch), pageSize());
    return true;
}

void PrinterSurface::doNewPage()
{
    if (ready())
        m_printer.newPage();
}

bool PrinterSurface::doEnd()
{
    // A document with nothing drawn is still one (blank) page.
    if (!ready())
        return false;
    const bool painted = m_painter.end();
    m_begun = false;
    if (!painted) {
        setError(QStringLiteral("the document could not be completed"));
        if (isPdf())
            QFile::remove(m_pdfPath + kPartSuffix);
        return false;
    }
    if (isPdf()) {
        const QString part = m_pdfPath + kPartSuffix;
        if (!QFileInfo(part).size() || !QFile::rename(part, m_pdfPath)) {
            QFile::remove(part);
            setError(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(m_pdfPath)));
            return false;
        }
    }
    m_written = true;
    return true;
}
