#pragma once
// A print surface for tests: it draws nothing and records every call, in
// page coordinates (offset applied). ScopedPrintRecorder makes every
// document the program opens a recording one and keeps them all. It can
// refuse new pages, as a printer that fails in the middle of a document.

#include "platform/print/PrintSurface.h"

#include <vector>

struct PrintOp
{
    enum Kind { Text, Line, Picture, NewPage, End };
    Kind kind = Text;
    QRect box;            // Text, Picture
    QPoint from, to;      // Line
    QString text;         // Text
    PrintFont font;       // Text
    PrintAlign align = PrintAlign::Left;
    bool clip = false;
    QSize pictureSize;    // Picture: the size of the picture drawn
};

struct RecordedDocument
{
    PrintTarget target;
    std::vector<PrintOp> ops;
    bool ended = false;

    // The ops of one kind, in their order.
    std::vector<PrintOp> all(PrintOp::Kind kind) const;
    // The first text op whose text is exactly this, nullptr when none.
    const PrintOp *text(const QString &text) const;
};

class RecordingSurface : public PrintSurface
{
public:
    explicit RecordingSurface(QSize page = QSize(kA4WidthTw, kA4HeightTw), PrintTarget target = {});
    // Records into a document kept elsewhere (ScopedPrintRecorder).
    RecordingSurface(std::shared_ptr<RecordedDocument> document, QSize page);

    QSize pageSize() const override { return m_page; }
    const RecordedDocument &document() const { return *m_doc; }
    // From now on every new page is refused (and not recorded).
    void refuseNewPages() { m_refuseNewPages = true; }

protected:
    void doText(const QRect &box, const QString &text, const PrintFont &font, PrintAlign align, bool clip) override;
    void doLine(QPoint from, QPoint to) override;
    void doPicture(const QRect &box, const QImage &picture) override;
    bool doNewPage() override;
    bool doEnd() override;

private:
    std::shared_ptr<RecordedDocument> m_doc;
    QSize m_page;
    bool m_refuseNewPages = false;
};

// Installs a factory of recording surfaces (paper of the given size) for the
// lifetime of the object; documents() lists every document opened since.
class ScopedPrintRecorder
{
public:
    explicit ScopedPrintRecorder(QSize page = QSize(kA4WidthTw, kA4HeightTw));
    ~ScopedPrintRecorder();
    ScopedPrintRecorder(const ScopedPrintRecorder &) = delete;
    ScopedPrintRecorder &operator=(const ScopedPrintRecorder &) = delete;

    const std::vector<std::shared_ptr<RecordedDocument>> &documents() const { return m_docs; }
    int count() const { return int(m_docs.size()); }
    // The documents opened from now on refuse every new page.
    void refuseNewPages() { m_refuseNewPages = true; }
    // The last document opened; an empty one when there is none.
    const RecordedDocument &last() const;
    void clear() { m_docs.clear(); }

private:
    QSize m_page;
    std::vector<std::shared_ptr<RecordedDocument>> m_docs;
    PrintSurfaceFactory m_previous;
    bool m_refuseNewPages = false;
};
