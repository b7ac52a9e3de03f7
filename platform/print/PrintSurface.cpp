/*
 * Shifts each public draw call by m_offset and passes it to the subclass's do-step until
 * endDocument, after which every call is ignored. openPrintSurface builds surfaces through a
 * replaceable factory and falls back to a PrinterSurface.
 */
#include "platform/print/PrintSurface.h"

#include "platform/print/PrinterSurface.h"

void PrintSurface::drawText(const QRect &box, const QString &text, const PrintFont &font, PrintAlign align, bool clip)
{
    if (!m_ended)
        doText(box.translated(m_offset), text, font, align, clip);
}

void PrintSurface::drawLine(QPoint from, QPoint to)
{
    if (!m_ended)
        doLine(from + m_offset, to + m_offset);
}

void PrintSurface::drawPicture(const QRect &box, const QImage &picture)
{
    if (!m_ended && !picture.isNull())
        doPicture(box.translated(m_offset), picture);
}

void PrintSurface::newPage()
{
    // A refused page is only recorded here; endDocument then fails.
    if (!m_ended && !doNewPage())
        m_pageRefused = true;
}

bool PrintSurface::endDocument()
{
    // A second end repeats the first one's outcome without calling doEnd again.
    if (m_ended)
        return m_error.isEmpty();
    m_ended = true;
    // A document short of a page is not ended: it is abandoned when the
    // surface goes (a printer drops it, no PDF is written), never reported
    // as printed.
    if (m_pageRefused) {
        setError(QStringLiteral("the document could not be completed"));
        return false;
    }
    return doEnd() && m_error.isEmpty();
}

namespace {

PrintSurfaceFactory &factoryInUse()
{
    static PrintSurfaceFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<PrintSurface> openPrintSurface(const PrintTarget &target)
{
    // An empty factory tests false, so the default surface is made.
    if (const PrintSurfaceFactory &f = factoryInUse())
        return f(target);
    return std::make_unique<PrinterSurface>(target);
}

PrintSurfaceFactory setPrintSurfaceFactory(PrintSurfaceFactory factory)
{
    // The factory in use is handed back so a caller can put it back later.
    PrintSurfaceFactory previous = std::move(factoryInUse());
    factoryInUse() = std::move(factory);
    return previous;
}
