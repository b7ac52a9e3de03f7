#pragma once
// A print-preview window: one A4 page of positioned labels, lines and
// pictures that the user scrolls, prints with "&Stampa" or closes. Windows
// that print fill its labels by name and show it modally:
//
//     PrtForm frm(PrtKind::AeroE, this);   // loads it (layout, scroll bar)
//     vPrtFormReset(frm);                  // empty captions, translated buttons
//     vCopyPrtRec(rec, frm);               // the print record's texts
//     frm.setCaption("Cus", customer);     // and any other label by name
//     frm.exec();
//
// A sheet whose rows run on over further pages (PrtLayout.md, `rows`) shows
// them one under the other, scrolled through, and prints them all.
//
// The window closes itself when it is deactivated, as a preview that is left
// for another window has served its purpose.

#include "platform/Form.h"
#include "platform/print/PrtSheet.h"
#include "shell/PrtKinds.h"

class QScrollBar;

namespace shell {

class PrtForm : public Form
{
    Q_OBJECT
public:
    enum : int { cmdExit = 0, cmdPrint = 1 };

    // Width of every preview window; the printed band is centred on it.
    static constexpr int kFormWidth = 10800;
    // Height of the window and the scroll bar's range over one page; each
    // further page adds its height and the gap above it.
    static constexpr int kFormHeight = 8415;
    static constexpr int kScrollMax = 8520;
    static constexpr int kPageGap = 240;

    explicit PrtForm(PrtKind kind, QWidget *parent = nullptr);

    PrtKind kind() const { return m_kind; }
    PrtSheet &sheet() { return m_sheet; }
    const PrtSheet &sheet() const { return m_sheet; }

    // Labels and pictures by name (PrtSheet); a setter returns false when
    // the window has no label or picture of that name.
    using Form::caption;    // the window's own caption
    using Form::setCaption;
    bool hasLabel(const QString &name) const { return m_sheet.hasLabel(name); }
    bool setCaption(const QString &name, const QString &text);
    QString caption(const QString &name) const { return m_sheet.caption(name); }
    bool setLabelVisible(const QString &name, bool visible);
    // The rows that repeat over pages (PrtSheet::setRows): the window then
    // shows every page they take.
    void setRows(std::vector<QStringList> rows);
    bool labelVisible(const QString &name) const { return m_sheet.labelVisible(name); }
    // Loads the picture of a file into a picture of the page (TechImg); a
    // file that cannot be read leaves the picture empty and gives false.
    bool setPicture(const QString &name, const QString &path);

    // The load set-up: window height, page at its home place on white,
    // scroll bar at the window's right edge, range 0 to 8520, at 0, its
    // small step ten pixels and its large one the height the page shows in.
    void vPrtFormSetup();
    // One page frame per page of the sheet (fraTop the first), one under the
    // other, and the scroll bar's range over them all; each repainted.
    void vShowPages();
    int pageCount() const { return int(m_aPages.size()); }
    QWidget *page(int index) const { return m_aPages.at(size_t(index)); }

    // Moves the page by the scroll bar's change since `previous` and returns
    // the bar's position.
    int iPrtScroll(int previous);
    // The page's top in the window, in twips (360 when not scrolled).
    int iPageTop() const { return m_iPageTop; }

    // "&Stampa": every page from its top on the configured printer (a PDF
    // file in the program folder when there is no printer of that name, and
    // a message that says where). The window stays open.
    void vPrint();

    QScrollBar *VScroll1 = nullptr;
    QWidget *fraTop = nullptr;

protected:
    bool event(QEvent *e) override;
    // The wheel and the keys Up, Down, PageUp, PageDown, Home and End turn
    // the scroll bar, as in a document viewer: the wheel over the pages and
    // the buttons, the keys while a button has the focus (Left and Right
    // still move between the buttons; on the scroll bar itself every key and
    // the wheel are its own).
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void vCmdClick(int index);
    void vPlacePage();

    PrtKind m_kind;
    PrtSheet m_sheet;
    QWidget *m_pView = nullptr; // the part of the window the page shows through
    std::vector<QWidget *> m_aPages;
    int m_iLastScroll = 0;
    int m_iPageTop = 0;
    bool m_bPrinting = false;
};

// Prepares a preview for filling: button captions translated, every label
// caption empty; visibility, places and fonts stay (the Q labels stay hidden).
void vPrtFormReset(PrtForm &form);

} // namespace shell
