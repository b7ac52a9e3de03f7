/*
 * Parses the line-oriented layout text into a PrtLayout, one directive per line. Parser carries
 * state from line to line (the current font, the current frame, the closing flag, the named cell
 * sets and the hidden prefixes), so each directive affects only what follows it. After the last
 * line it applies the hidden prefixes, requires a name and a page, and derives textRight.
 * loadPrtLayout() parses each file once and hands out the cached result; every format error is a
 * PrtLayoutError that carries the line, and the file when loaded.
 */
#include "platform/print/PrtLayout.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// Default height in twips of a label and of a cell whose height is not given.
constexpr int kLabelHeight = 255;

// One column of a cell set: where a row's cell sits across the page, its alignment and its height.
struct Cell
{
    int x = 0, width = 0;
    PrintAlign align = PrintAlign::Left;
    int height = 0;
};

[[noreturn]] void fail(int lineNo, const QString &what)
{
    throw PrtLayoutError(QStringLiteral("line %1: %2").arg(lineNo).arg(what).toStdString());
}

// Splits a line into blank-separated words; a double-quoted text is one word
// (without its quotes), also when it follows "font=".
QStringList words(const QString &line)
{
    // Group 1 is an optional "word=" prefix and group 2 the quoted text; for font="MS Sans Serif"
    // 8 the words are "font=MS Sans Serif" and "8".
    static const QRegularExpression re(QStringLiteral(R"re((\w+=)?"([^"]*)"|\S+)re"));
    QStringList out;
    for (auto it = re.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // capturedStart(2) is tested instead of the captured text, so empty quotes still count as
        // a quoted word: text="" gives "text=".
        out << (m.capturedStart(2) >= 0 ? m.captured(1) + m.captured(2) : m.captured(0));
    }
    return out;
}

int number(const QString &word, int lineNo)
{
    bool ok = false;
    const int v = word.toInt(&ok);
    if (!ok)
        fail(lineNo, QStringLiteral("\"%1\" is not a whole number").arg(word));
    return v;
}

// Only the upper-case letters are accepted.
PrintAlign alignment(QStringView word, int lineNo)
{
    if (word == u"L")
        return PrintAlign::Left;
    if (word == u"C")
        return PrintAlign::Center;
    if (word == u"R")
        return PrintAlign::Right;
    fail(lineNo, QStringLiteral("alignment \"%1\" is not L, C or R").arg(word));
}

class Parser
{
public:
    // Parses one layout; the parser keeps its state between lines, so a fresh Parser is needed per
    // text.
    PrtLayout parse(const QString &text)
    {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            m_lineNo = i + 1;
            QString line = lines[i];
            // A "#" starts a comment anywhere on the line, also inside a quoted text.
            const int hash = line.indexOf(u'#');
            if (hash >= 0)
                line.truncate(hash);
            const QStringList w = words(line);
            if (!w.isEmpty())
                directive(w);
        }
        // Prefixes are applied once every label exists, so a "hidden" line may come before or
        // after the labels it hides; matching ignores case.
        for (const QString &prefix : m_hidden)
            for (PrtLabelSpec &l : m_out.labels)
                if (l.name.startsWith(prefix, Qt::CaseInsensitive))
                    l.hidden = true;
        // m_lineNo still holds the last line's number, which these two errors report.
        if (m_out.name.isEmpty())
            fail(m_lineNo, QStringLiteral("the layout has no name"));
        if (m_out.page.isEmpty())
            fail(m_lineNo, QStringLiteral("the layout has no page"));
        // QRect::right() is x + width - 1; the maximum starts from 0 and ignores labels in frames.
        for (const PrtLabelSpec &l : m_out.labels)
            if (l.frame == kPrtPageFrame)
                m_out.textRight = std::max(m_out.textRight, l.rect.right());
        return std::move(m_out);
    }

private:
    // The count includes the directive word itself, so the message reports count - 1 values.
    void need(const QStringList &w, int count)
    {
        if (w.size() != count)
            fail(m_lineNo, QStringLiteral("\"%1\" takes %2 values").arg(w[0]).arg(count - 1));
    }
    int num(const QString &word) { return number(word, m_lineNo); }
    // Four consecutive words read as x, y, width, height.
    QRect rect(const QStringList &w, int first)
    {
        return QRect(num(w[first]), num(w[first + 1]), num(w[first + 2]), num(w[first + 3]));
    }

    void directive(const QStringList &w)
    {
        const QString &d = w[0];
        if (d == u"name") {
            need(w, 2);
            m_out.name = w[1];
        } else if (d == u"page") {
            need(w, 3);
            m_out.page = QSize(num(w[1]), num(w[2]));
        } else if (d == u"button") {
            need(w, 6);
            m_out.buttons.push_back({num(w[1]), rect(w, 2)});
        } else if (d == u"scroll") {
            need(w, 2);
            m_out.scrollLeft = num(w[1]);
        } else if (d == u"image" || d == u"paper") {
            need(w, 6);
            // Only a window picture is bound to the page; a "paper" picture is accepted inside a
            // frame too.
            if (d == u"image" && m_frame != kPrtPageFrame)
                fail(m_lineNo, QStringLiteral("a picture lies on the page, not in a frame"));
            (d == u"image" ? m_out.images : m_out.paper).push_back({w[1], rect(w, 2)});
        } else if (d == u"line") {
            need(w, 4);
            // A line is always horizontal: "line Y X1 X2", stored with the current frame and
            // closing flag.
            const int y = num(w[1]);
            m_out.lines.push_back({QPoint(num(w[2]), y), QPoint(num(w[3]), y), m_frame, m_closing});
        } else if (d == u"font") {
            need(w, 3);
            // Changes the font of every label, box and cell placed after this line, until the next
            // "font".
            m_font = font(w[1], w[2]);
        } else if (d == u"printer") {
            need(w, 3);
            m_out.printerFont = font(w[1], w[2]);
        } else if (d == u"frame") {
            frame(w);
        } else if (d == u"box") {
            need(w, 6);
            // A text box is left-aligned, keeps the current font and has an empty caption.
            add({w[1], rect(w, 2), PrintAlign::Left, m_font, false, m_frame, QString(), true});
        } else if (d == u"label") {
            label(w);
        } else if (d == u"cols") {
            cols(w);
        } else if (d == u"row") {
            row(w);
        } else if (d == u"rows") {
            rows(w);
        } else if (d == u"closing") {
            need(w, 1);
            // There is no directive that clears it, so everything after the first "closing" closes
            // the sheet.
            m_closing = true;
        } else if (d == u"hidden") {
            need(w, 2);
            m_hidden << w[1];
        } else {
            fail(m_lineNo, QStringLiteral("unknown directive \"%1\"").arg(d));
        }
    }

    // The size must parse as a positive number; the face is taken as written, and bold and italic
    // start off.
    PrintFont font(const QString &family, const QString &size)
    {
        bool ok = false;
        const double pt = size.toDouble(&ok);
        if (!ok || pt <= 0)
            fail(m_lineNo, QStringLiteral("font size \"%1\"").arg(size));
        return PrintFont{family, pt, false, false};
    }

    // frame NAME X Y W H [hidden]: what follows lies in it
    void frame(const QStringList &w)
    {
        // Seven words are accepted only when the seventh is exactly "hidden".
        if (w.size() != 6 && !(w.size() == 7 && w[6] == u"hidden"))
            fail(m_lineNo, QStringLiteral("a frame needs a name, x, y, width, height and may be hidden"));
        if (m_out.frameIndex(w[1]) >= 0)
            fail(m_lineNo, QStringLiteral("frame \"%1\" is given twice").arg(w[1]));
        m_out.frames.push_back({w[1], rect(w, 2), w.size() == 7});
        // From here on everything belongs to this frame; only another frame changes it, so nothing
        // after the first frame lies on the page itself.
        m_frame = int(m_out.frames.size()) - 1;
    }

    void add(PrtLabelSpec spec)
    {
        // Names are unique without regard to case, matching labelIndex().
        if (spec.name.isEmpty() || m_out.labelIndex(spec.name) >= 0)
            fail(m_lineNo, QStringLiteral("label \"%1\" is empty or given twice").arg(spec.name));
        // The closing flag is always taken from the parser state, overriding whatever the caller
        // set.
        spec.closing = m_closing;
        m_out.labels.push_back(std::move(spec));
    }

    // label NAME X Y W [L|C|R] [h=H] [font=window | font="FACE" SIZE] [bold] [italic] [hidden] [text="TEXT"]
    void label(const QStringList &w)
    {
        if (w.size() < 5)
            fail(m_lineNo, QStringLiteral("a label needs a name, x, y and width"));
        PrtLabelSpec s{w[1], QRect(num(w[2]), num(w[3]), num(w[4]), kLabelHeight), PrintAlign::Left, m_font, false, m_frame, QString()};
        bool bold = false, italic = false; // whatever font the options name
        // An empty optional means no text= was given, so the caption falls back to the name;
        // text="" gives an empty caption.
        std::optional<QString> text;
        // Options may come in any order; a word that matches none of them is read as an alignment
        // and fails unless it is L, C or R, which also catches "font=FACE" given as the last word
        // without a size.
        for (int i = 5; i < w.size(); ++i) {
            const QString &opt = w[i];
            if (opt == u"bold")
                bold = true;
            else if (opt == u"italic")
                italic = true;
            else if (opt == u"hidden")
                s.hidden = true;
            else if (opt == u"pageno")
                s.pageNumber = true;
            else if (opt.startsWith(u"text="))
                text = opt.mid(5);
            else if (opt.startsWith(u"h="))
                s.rect.setHeight(num(opt.mid(2)));
            else if (opt == u"font=window")
                s.font = kPrtWindowFont;
            else if (opt.startsWith(u"font=") && i + 1 < w.size())
                s.font = font(opt.mid(5), w[++i]);
            else
                s.align = alignment(opt, m_lineNo);
        }
        // Applied after every option, so "bold" holds even when a later font= option replaces the
        // font.
        s.font.bold = s.font.bold || bold;
        s.font.italic = s.font.italic || italic;
        s.caption = text.value_or(s.name);
        add(std::move(s));
    }

    // cols NAME X:W:A[:H] ...
    void cols(const QStringList &w)
    {
        if (w.size() < 3)
            fail(m_lineNo, QStringLiteral("a cell set needs a name and cells"));
        std::vector<Cell> cells;
        for (int i = 2; i < w.size(); ++i) {
            const QStringList f = w[i].split(u':');
            if (f.size() != 3 && f.size() != 4)
                fail(m_lineNo, QStringLiteral("cell \"%1\" is not X:W:A or X:W:A:H").arg(w[i]));
            // Without a fourth field the cell gets the default label height.
            const int height = f.size() == 4 ? num(f[3]) : kLabelHeight;
            if (height <= 0)
                fail(m_lineNo, QStringLiteral("cell \"%1\" has no height").arg(w[i]));
            cells.push_back({num(f[0]), num(f[1]), alignment(f[2], m_lineNo), height});
        }
        // A later "cols" of the same name replaces the set for the rows that follow.
        m_cols[w[1]] = std::move(cells);
    }

    // row NAME Y CELL...; a cell is "." or NAME[+][:A][@X,W] (marks in any order)
    void row(const QStringList &w)
    {
        // The message's "height" is the Y value; the set must have been defined on an earlier
        // line.
        if (w.size() < 3 || !m_cols.count(w[1]))
            fail(m_lineNo, QStringLiteral("a row needs a known cell set and a height"));
        const std::vector<Cell> &cells = m_cols[w[1]];
        const int y = num(w[2]);
        // Every cell of the set needs an entry, "." for an empty cell.
        if (int(w.size()) - 3 != int(cells.size()))
            fail(m_lineNo, QStringLiteral("the row has %1 cells, its set %2").arg(w.size() - 3).arg(cells.size()));
        for (size_t k = 0; k < cells.size(); ++k) {
            const QString &c = w[int(k) + 3];
            if (c == u".")
                continue;
            // Cell names are word characters only; the marks that may follow are "+", ":A" and
            // "@X,W".
            static const QRegularExpression re(QStringLiteral(R"(^(\w+)((?:\+|:[LCR]|@-?\d*,\d*)*)$)"));
            const auto m = re.match(c);
            if (!m.hasMatch())
                fail(m_lineNo, QStringLiteral("cell \"%1\"").arg(c));
            PrtLabelSpec s{m.captured(1), QRect(cells[k].x, y, cells[k].width, cells[k].height), cells[k].align, m_font, false, m_frame, m.captured(1)};
            static const QRegularExpression marks(QStringLiteral(R"(\+|:([LCR])|@(-?\d*),(\d*))"));
            for (auto it = marks.globalMatch(m.captured(2)); it.hasNext();) {
                const auto mk = it.next();
                // Marks apply in the order written, so a ":C" after "+" overrides the forced Left.
                if (mk.captured(0) == u"+") {
                    if (k + 1 >= cells.size())
                        fail(m_lineNo, QStringLiteral("wide cell \"%1\" has no cell after it").arg(c));
                    // With cells 100:500 and 700:300, "+" on the first gives right edge 700 + 300
                    // - 1 = 999, a width of 900.
                    s.rect.setRight(cells[k + 1].x + cells[k + 1].width - 1);
                    s.align = PrintAlign::Left;
                } else if (mk.capturedLength(1)) {
                    s.align = alignment(mk.captured(1), m_lineNo);
                } else {
                    // Either part of "@X,W" may be empty: "@,600" keeps x and sets only the width;
                    // moveLeft() keeps the width.
                    if (mk.capturedLength(2))
                        s.rect.moveLeft(num(mk.captured(2)));
                    if (mk.capturedLength(3))
                        s.rect.setWidth(num(mk.captured(3)));
                }
            }
            add(std::move(s));
        }
    }

    // rows NAME Y STEP N PREFIX SUFFIX...: N places of the cell set from
    // height Y, STEP apart, for rows that repeat over pages; the labels of
    // place r (01 to N) are PREFIX, r in two digits and a SUFFIX per cell
    // ("." for a cell without one).
    void rows(const QStringList &w)
    {
        if (w.size() < 7 || !m_cols.count(w[1]))
            fail(m_lineNo, QStringLiteral("rows need a known cell set, a height, a step, a count, a prefix and cells"));
        // bandPlaces is set only here, so a second "rows" is rejected.
        if (m_out.bandPlaces > 0)
            fail(m_lineNo, QStringLiteral("a sheet has one set of rows that repeat over pages"));
        // The band must be on the page and before the closing part, since each page repeats it.
        if (m_closing || m_frame != kPrtPageFrame)
            fail(m_lineNo, QStringLiteral("rows that repeat over pages lie on the page, before what closes it"));
        const std::vector<Cell> &cells = m_cols[w[1]];
        const int y = num(w[2]), step = num(w[3]), places = num(w[4]);
        // Capped at 99 so the place number fits the two digits of the names.
        if (places < 1 || places > 99)
            fail(m_lineNo, QStringLiteral("%1 places: from 1 to 99").arg(places));
        if (int(w.size()) - 6 != int(cells.size()))
            fail(m_lineNo, QStringLiteral("the rows have %1 cells, their set %2").arg(w.size() - 6).arg(cells.size()));
        // A step of at least every cell's height keeps consecutive places from overlapping.
        for (const Cell &c : cells)
            if (c.height > step)
                fail(m_lineNo, QStringLiteral("rows %1 apart overlap cells %2 high").arg(step).arg(c.height));
        for (int r = 0; r < places; ++r)
            for (size_t k = 0; k < cells.size(); ++k) {
                const QString &suffix = w[int(k) + 6];
                if (suffix == u".")
                    continue;
                // Place numbers count from 01: prefix "Ln", suffix "Qty" and r = 2 give "Ln03Qty".
                const QString name = w[5] + QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0')) + suffix;
                // Place r lies r steps below Y: Y 2000 and step 300 put r = 2 at 2600.
                PrtLabelSpec s{name, QRect(cells[k].x, y + r * step, cells[k].width, cells[k].height), cells[k].align,
                               m_font, false, m_frame, name};
                s.bandPlace = r;
                s.bandCell = int(k);
                add(std::move(s));
            }
        m_out.bandPlaces = places;
    }

    PrtLayout m_out;
    bool m_closing = false; // what follows closes the sheet
    PrintFont m_font = kPrtWindowFont;
    // Named cell sets from "cols"; a std::map, so lookup is by exact, case-sensitive name.
    std::map<QString, std::vector<Cell>> m_cols;
    // Prefixes collected from "hidden" directives, applied only at the end of parse().
    QStringList m_hidden;
    // Index into m_out.frames of the frame being filled, or kPrtPageFrame before the first frame.
    int m_frame = kPrtPageFrame;
    int m_lineNo = 0;
};

} // namespace

// Linear search; add() keeps names unique without regard to case, so at most one label matches.
int PrtLayout::labelIndex(const QString &name) const
{
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int PrtLayout::frameIndex(const QString &name) const
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

PrtLayout parsePrtLayout(const QString &text)
{
    return Parser().parse(text);
}

const PrtLayout &loadPrtLayout(const QString &file)
{
    // Keyed by the exact file string; std::map keeps the nodes in place, so returned references
    // stay valid as entries are added.
    static std::map<QString, PrtLayout> cache;
    auto it = cache.find(file);
    if (it != cache.end())
        return it->second;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw PrtLayoutError("missing layout " + file.toStdString());
    try {
        // Only a successful parse is stored, so a missing or faulty file is read again and fails
        // again on each call.
        return cache.emplace(file, parsePrtLayout(QString::fromUtf8(f.readAll()))).first->second;
    } catch (const PrtLayoutError &e) {
        // The line-numbered message is kept, with the file name put before it.
        throw PrtLayoutError(file.toStdString() + ", " + e.what());
    }
}
