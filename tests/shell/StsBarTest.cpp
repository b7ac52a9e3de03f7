#include "shell/StsBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTime>

using namespace shell;

namespace {
bool bShows(const CStsBar &sts, int i)
{
    return !sts.panel(i)->isHidden();
}
} // namespace

// Above 5000 twips every panel shows and panel 1 takes what the other four
// (6900 twips) leave; at 5000 and below panel 1 shows alone at full width.
TEST(StsBar, PanelsHideAtAndBelowFiveThousandTwips)
{
    struct Case { int form; bool wide; int panel1; };
    const Case cases[] = {
        {11880, true, 11880 - 6900},
        {6900, true, 0},
        {5001, true, 0},       // nothing left for panel 1: not negative
        {5000, false, 5000},
        {3000, false, 3000},
        {0, false, 0},
    };
    CStsBar sts;
    for (const Case &c : cases) {
        vResizeStsBarTwips(c.form, sts);
        for (int i = 2; i <= 5; ++i)
            EXPECT_EQ(bShows(sts, i), c.wide) << c.form << " panel " << i;
        EXPECT_TRUE(bShows(sts, 1)) << c.form;
        EXPECT_EQ(sts.panel(1)->iWidthTwips(), c.panel1) << c.form;
    }
    // Widening again brings the four panels back with their own widths.
    vResizeStsBarTwips(9000, sts);
    EXPECT_TRUE(bShows(sts, 2) && bShows(sts, 5));
    EXPECT_EQ(sts.panel(2)->iWidthTwips(), 3000);
    EXPECT_EQ(sts.panel(3)->iWidthTwips(), 1500);
    EXPECT_EQ(sts.panel(4)->iWidthTwips(), 1200);
    EXPECT_EQ(sts.panel(5)->iWidthTwips(), 1200);
    EXPECT_EQ(sts.panel(1)->iWidthTwips(), 2100);
}

// A form's pixel width counts 15 twips a pixel.
TEST(StsBar, FormWidthIsMeasuredInTwips)
{
    QWidget frm;
    CStsBar sts;
    frm.resize(333, 100);  // 4995 twips
    vResizeStsBar(frm, sts);
    EXPECT_FALSE(bShows(sts, 2));
    EXPECT_EQ(sts.panel(1)->iWidthTwips(), 4995);
    frm.resize(334, 100);  // 5010 twips
    vResizeStsBar(frm, sts);
    EXPECT_TRUE(bShows(sts, 2));
}

// Panels 4 and 5 carry the current date and time and a timer keeps them so.
TEST(StsBar, ClockShowsTheCurrentTime)
{
    CStsBar sts;
    const QLocale loc = QLocale::system();
    const QTime before = QTime::currentTime();
    sts.vUpdateClock();
    const QTime after = QTime::currentTime();
    EXPECT_EQ(sts.szPanelText(4), loc.toString(QDate::currentDate(), QLocale::ShortFormat));
    const QString t = sts.szPanelText(5);
    EXPECT_TRUE(t == loc.toString(before, QLocale::ShortFormat) || t == loc.toString(after, QLocale::ShortFormat)) << t.toStdString();
    EXPECT_TRUE(sts.findChild<QTimer *>() != nullptr);
}

namespace {
// Counts the layout requests a widget receives.
class LayoutRequests : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};
} // namespace

// A panel is as wide as its text needs, measured when the text or the font
// changes; the clock's tick that changes no text asks for no new layout, so
// a long company name is not measured again every second.
TEST(StsBar, PanelWidthFollowsItsTextAndTheClockLaysNothingOutAgain)
{
    CStsBar sts;
    CStsPanel *company = sts.panel(1);
    const QString longName(2000, QLatin1Char('W'));
    sts.vSetPanelText(1, longName);
    const int wide = company->sizeHint().width();
    EXPECT_GE(wide, company->fontMetrics().horizontalAdvance(longName));
    sts.vSetPanelText(1, QStringLiteral("ACME"));
    EXPECT_LT(company->sizeHint().width(), wide / 10);
    sts.vSetPanelText(1, longName);
    QFont big = company->font();
    big.setPointSize(big.pointSize() * 2);
    company->setFont(big);
    EXPECT_GT(company->sizeHint().width(), wide * 3 / 2);

    sts.vUpdateClock();
    for (int i = 0; i < 3; ++i) // the layout settles
        QCoreApplication::processEvents();
    LayoutRequests requests;
    sts.installEventFilter(&requests);
    const QString time = sts.szPanelText(5);
    sts.vUpdateClock();
    QCoreApplication::processEvents();
    if (sts.szPanelText(5) == time) { // not across the turn of a minute
        EXPECT_EQ(requests.count, 0);
    }
}
