#include "support/SheetTexts.h"

#include "platform/print/PainterSurface.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/PrtTextFit.h"
#include "platform/print/RecordingSurface.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace {

// Where a drawn text leaves ink, in twips: as wide as the renderer measures
// it, placed in its box by its alignment, as high as its font's line.
QRectF inkOf(const PrintOp &op)
{
    const double width = PainterSurface::textWidth(op.text, op.font);
    const double height = QFontMetricsF(PainterSurface(nullptr, 1.0, QSize()).qFont(op.font)).height();
    double x = op.box.left();
    if (op.align == PrintAlign::Center)
        x += (op.box.width() - width) / 2;
    else if (op.align == PrintAlign::Right)
        x = op.box.right() + 1 - width;
    return QRectF(x, op.box.top(), width, height);
}

// The text without its blanks: what leaves ink.
QString inkless(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u00ab") + text + QStringLiteral("\u00bb");
}

// The faults of one drawing of a page of the sheet, whose page lies at `home`.
QStringList aszDrawingFaults(const PrtSheet &sheet, int page, const RecordedDocument &doc, QPoint home,
                             const char *where)
{
    const PrtLayout &lay = sheet.layout();
    const std::vector<PrintOp> ops = doc.all(PrintOp::Text);
    QStringList faults;
    // The sheet's label area ends at the furthest right edge of its labels.
    int areaRight = 0;
    for (const PrtLabelSpec &l : lay.labels)
        areaRight = std::max(areaRight, l.rect.right());
    std::vector<std::pair<QString, QRectF>> inks;
    const std::vector<PrintOp> pictures = doc.all(PrintOp::Picture);
    for (size_t i = 0; i < lay.labels.size(); ++i) {
        const PrtLabelSpec &l = lay.labels[i];
        const QString caption = sheet.pageCaption(i, page);
        if (l.frame != kPrtPageFrame || l.textBox || !sheet.shownOn(i, page) || caption.isEmpty())
            continue;
        const QString at = QStringLiteral("%1 %2 %3: ").arg(QString::fromLatin1(where), l.name, quoted(caption));
        const QPoint topLeft = l.rect.topLeft() + home;
        const auto op = std::find_if(ops.begin(), ops.end(),
                                     [&](const PrintOp &o) { return o.box.topLeft() == topLeft && !o.text.isEmpty(); });
        if (op == ops.end()) {
            faults << at + QStringLiteral("not drawn");
            continue;
        }
        // A text set on lines: the ops that follow, one under the other, as
        // long as they go on with the caption (a line breaks at a blank,
        // which it drops, or inside a word).
        const QString whole = inkless(caption);
        std::vector<PrintOp> lines{*op};
        QString drawn = op->text;
        for (auto next = op + 1; next != ops.end() && next->box.left() == op->box.left()
                                 && next->box.top() > lines.back().box.top() && next->font == op->font
                                 && whole.startsWith(inkless(drawn + next->text));
             ++next) {
            drawn += u' ' + next->text;
            lines.push_back(*next);
        }
        if (inkless(drawn) != whole)
            faults << at + QStringLiteral("drawn as ") + quoted(drawn);
        if (op->font.pointSize < l.font.pointSize * kPrtMinShrink - 0.01)
            faults << at + QStringLiteral("in %1 pt").arg(op->font.pointSize);
        std::vector<QRectF> own;
        for (const PrintOp &line : lines) {
            const QRectF ink = inkOf(line);
            if (line.clip && ink.right() > line.box.right() + 1.5)
                faults << at + QStringLiteral("clipped at its box");
            if (line.clip && ink.bottom() > line.box.bottom() + 1.5)
                faults << at + QStringLiteral("clipped below its box");
            if (ink.right() > areaRight + home.x() + 1.5)
                faults << at + QStringLiteral("runs past the label area");
            for (const auto &[other, otherInk] : inks)
                if (ink.intersects(otherInk))
                    faults << at + QStringLiteral("over ") + other;
            // A picture prints over the texts: one the label is not laid
            // out on must stay clear of its text.
            for (const PrintOp &picture : pictures)
                if (ink.intersects(QRectF(picture.box)) && !l.rect.translated(home).intersects(picture.box))
                    faults << at + QStringLiteral("under a picture");
            own.push_back(ink);
        }
        for (const QRectF &ink : own)
            inks.emplace_back(l.name, ink);
    }
    return faults;
}

} // namespace

QStringList aszPdfPageTexts(const QString &pdfFile, PdfTextOrder order)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {order == PdfTextOrder::Layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), pdfFile,
                   QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // Pages end with a form feed; one blank for each run of blanks, line by line.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages) {
        QStringList lines = page.split(u'\n');
        for (QString &line : lines)
            line = line.simplified();
        page = lines.join(u'\n');
    }
    return pages;
}

SheetTextCheck::SheetTextCheck(int bandWidth, const QString &pdfFolder, const QString &name)
    : m_bandWidth(bandWidth),
      m_pdf(std::make_unique<PrinterSurface>(PrintTarget{QStringLiteral("(no printer of this name)"), pdfFolder, name}))
{
    m_pdf->setOffset(QPoint((m_pdf->pageSize().width() - bandWidth) / 2, 0));
}

SheetTextCheck::~SheetTextCheck() = default;

void SheetTextCheck::add(const PrtSheet &sheet)
{
    for (int p = 0; p < sheet.pageCount(); ++p) {
        const QString page = QStringLiteral("page %1 ").arg(m_pages.size() + 1);
        // On paper, as the preview prints it.
        const QPoint band((kA4WidthTw - m_bandWidth) / 2, 0);
        RecordingSurface paper;
        paper.setOffset(band);
        sheet.render(paper, PrtSheet::Target::Paper, p);
        for (const QString &f : aszDrawingFaults(sheet, p, paper.document(), PrtSheet::kPageHome + band, "paper"))
            m_faults << page + f;
        // On the screen.
        RecordingSurface screen(sheet.layout().page);
        sheet.render(screen, PrtSheet::Target::Screen, p);
        for (const QString &f : aszDrawingFaults(sheet, p, screen.document(), QPoint(), "screen"))
            m_faults << page + f;
        // In the PDF file.
        if (!m_pages.empty())
            m_pdf->newPage();
        sheet.render(*m_pdf, PrtSheet::Target::Paper, p);
        QStringList shown;
        for (size_t i = 0; i < sheet.layout().labels.size(); ++i) {
            const QString caption = sheet.pageCaption(i, p).simplified();
            if (sheet.layout().labels[i].frame == kPrtPageFrame && sheet.shownOn(i, p) && !caption.isEmpty())
                shown << sheet.layout().labels[i].name + u'\t' + caption;
        }
        m_pages.push_back(shown);
    }
}

QStringList SheetTextCheck::faults()
{
    if (!m_pdf->ended()) {
        if (!m_pdf->endDocument() || m_pdf->outputFile().isEmpty())
            return m_faults << QStringLiteral("no PDF: ") + m_pdf->errorText();
        m_pdfFile = m_pdf->outputFile();
        const QStringList texts = aszPdfPageTexts(m_pdfFile, PdfTextOrder::Layout);
        const QStringList drawn = aszPdfPageTexts(m_pdfFile, PdfTextOrder::Drawn);
        if (texts.size() != int(m_pages.size()) || drawn.size() != texts.size())
            return m_faults << QStringLiteral("%1 pages of text in %2, %3 printed (is pdftotext installed?)")
                                   .arg(texts.size())
                                   .arg(m_pdfFile)
                                   .arg(m_pages.size());
        for (size_t p = 0; p < m_pages.size(); ++p) {
            // A text set on lines is found in the order the lines were
            // drawn, one after the other: broken at a blank or inside a word.
            const QString page = drawn[int(p)];
            const QString atBlanks = QString(page).replace(u'\n', u' ');
            const QString inWords = QString(page).remove(u'\n');
            for (const QString &shown : m_pages[p]) {
                const QString caption = shown.section(u'\t', 1);
                if (!texts[int(p)].contains(caption) && !atBlanks.contains(caption) && !inWords.contains(caption))
                    m_faults << QStringLiteral("page %1 pdf %2 %3: not found whole")
                                    .arg(p + 1)
                                    .arg(shown.section(u'\t', 0, 0), quoted(caption));
            }
        }
    }
    return m_faults;
}
