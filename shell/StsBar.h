#pragma once
// The main window's status bar: five panels (company, window title, help
// key, date, time) and the two procedures every window uses with it.

#include "platform/Twips.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <array>

namespace shell {

// One panel: a sunken label whose preferred width is set in twips, or its
// text's width when that is wider, and which may be squeezed by the layout,
// so the window can always be made narrower. A text wider than the panel
// is shown cut, with an ellipsis.
class CStsPanel : public QLabel
{
    Q_OBJECT
public:
    explicit CStsPanel(QWidget *parent = nullptr);
    void vSetWidthTwips(int twips);
    int iWidthTwips() const { return m_iTwips; }
    // Sets the text. The bar is laid out and painted again whenever the
    // clock ticks: a text (a long company name) is measured once per change
    // and cut to the panel's width once per change of either, never per
    // tick.
    void vSetText(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void vMeasure();

    int m_iTwips = 0;
    int m_iTextWidth = 0;
    // The text as painted, cut to the width it was cut for (-1: not yet).
    QString m_szShown;
    int m_iShownWidth = -1;
};

class CStsBar : public QStatusBar
{
    Q_OBJECT
public:
    // Panel widths in twips of panels 2 to 5; panel 1 takes the rest.
    static constexpr int kWidthTitle = 3000;
    static constexpr int kWidthKey = 1500;
    static constexpr int kWidthDate = 1200;
    static constexpr int kWidthTime = 1200;
    // Height of the bar in twips.
    static constexpr int kHeight = 330;
    // At this form width (twips) and below only panel 1 shows.
    static constexpr int kNarrowForm = 5000;

    explicit CStsBar(QWidget *parent = nullptr);

    // Panels are numbered 1 to 5.
    CStsPanel *panel(int i) const { return m_apPanel.at(i - 1); }
    QString szPanelText(int i) const { return panel(i)->text(); }
    void vSetPanelText(int i, const QString &text) { panel(i)->vSetText(text); }

    // Writes the current date and time into panels 4 and 5; a timer calls
    // it every second.
    void vUpdateClock();

private:
    std::array<CStsPanel *, 5> m_apPanel{};
    QTimer *m_pTimer = nullptr;
};

// Writes the company name into panel 1, the title into panel 2 and the help
// key into panel 3 of the main window's status bar. Windows call it when
// they are activated, with their pair of gaTitles. The start-up loads the
// main window before any other window can open; without it nothing is
// written.
void vSetStsBar(const QString &szTitle, const QString &szKey);

// The title and help key the status bar shows; false without the main
// window.
bool bGetStsBar(QString &szTitle, QString &szKey);

// Lays out the panels for the width of the form: above 5000 twips all five
// show and panel 1 takes what panels 2 to 5 leave; otherwise panel 1 shows
// alone, as wide as the form.
void vResizeStsBar(const QWidget &frm, CStsBar &sts);
// The same for a form width given in twips.
void vResizeStsBarTwips(int iFormWidth, CStsBar &sts);

} // namespace shell
