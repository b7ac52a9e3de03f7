/*
 * Stands in for a print surface: each drawing call becomes a PrintOp appended to a
 * RecordedDocument, and nothing is drawn. ScopedPrintRecorder swaps in a surface factory that
 * gives each opened surface a fresh shared document and keeps that document in its list. It
 * restores the previous factory when destroyed.
 */
#include "platform/print/RecordingSurface.h"

std::vector<PrintOp> RecordedDocument::all(PrintOp::Kind kind) const
{
    std::vector<PrintOp> out;
    for (const PrintOp &op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

const PrintOp *RecordedDocument::text(const QString &text) const
{
    // The pointer points into ops and is invalid once ops grows.
    for (const PrintOp &op : ops)
        if (op.kind == PrintOp::Text && op.text == text)
            return &op;
    return nullptr;
}

RecordingSurface::RecordingSurface(QSize page, PrintTarget target)
    : m_doc(std::make_shared<RecordedDocument>()), m_page(page)
{
    m_doc->target = std::move(target);
}

RecordingSurface::RecordingSurface(std::shared_ptr<RecordedDocument> document, QSize page)
    : m_doc(std::move(document)), m_page(page)
{
}

void RecordingSurface::doText(const QRect &box, const QString &text, const PrintFont &font, PrintAlign align, bool clip)
{
    PrintOp op;
    op.kind = PrintOp::Text;
    op.box = box;
    op.text = text;
    op.font = font;
    op.align = align;
    op.clip = clip;
    m_doc->ops.push_back(op);
}

void RecordingSurface::doLine(QPoint from, QPoint to)
{
    PrintOp op;
    op.kind = PrintOp::Line;
    op.from = from;
    op.to = to;
    m_doc->ops.push_back(op);
}

void RecordingSurface::doPicture(const QRect &box, const QImage &picture)
{
    PrintOp op;
    op.kind = PrintOp::Picture;
    op.box = box;
    // Keeps only the picture's size, not its pixels.
    op.pictureSize = picture.size();
    m_doc->ops.push_back(op);
}

bool RecordingSurface::doNewPage()
{
    // A refused page returns false and leaves the document unchanged.
    if (m_refuseNewPages)
        return false;
    PrintOp op;
    op.kind = PrintOp::NewPage;
    m_doc->ops.push_back(op);
    return true;
}

bool RecordingSurface::doEnd()
{
    PrintOp op;
    op.kind = PrintOp::End;
    m_doc->ops.push_back(op);
    m_doc->ended = true;
    return true;
}

ScopedPrintRecorder::ScopedPrintRecorder(QSize page)
    : m_page(page)
{
    // The factory captures this, so the recorder must outlive any printing it records.
    // m_refuseNewPages is read when each surface is made, so refuseNewPages affects only later
    // documents.
    m_previous = setPrintSurfaceFactory([this](const PrintTarget &target) -> std::unique_ptr<PrintSurface> {
        auto doc = std::make_shared<RecordedDocument>();
        doc->target = target;
        m_docs.push_back(doc);
        auto surface = std::make_unique<RecordingSurface>(doc, m_page);
        if (m_refuseNewPages)
            surface->refuseNewPages();
        return surface;
    });
}

ScopedPrintRecorder::~ScopedPrintRecorder()
{
    setPrintSurfaceFactory(std::move(m_previous));
}

const RecordedDocument &ScopedPrintRecorder::last() const
{
    // A static empty document keeps the returned reference valid when nothing was opened.
    static const RecordedDocument kNone;
    return m_docs.empty() ? kNone : *m_docs.back();
}
