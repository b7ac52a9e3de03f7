#include "shell/StsBar.h"

#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>

namespace shell {

CStsPanel::CStsPanel(QWidget *parent) : QLabel(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
    setIndent(3);
    vMeasure();
}

void CStsPanel::vSetWidthTwips(int twips)
{
    m_iTwips = qMax(0, twips);
    updateGeometry();
}

void CStsPanel::vSetText(const QString &text)
{
    if (text == this->text())
        return;
    setText(text);
    vMeasure();
}

void CStsPanel::vMeasure()
{
    m_iTextWidth = fontMetrics().horizontalAdvance(text()) + 2 * (indent() + frameWidth());
    m_iShownWidth = -1;
    updateGeometry();
}

void CStsPanel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    const QRect area = contentsRect().adjusted(indent(), 0, -indent(), 0);
    if (m_iShownWidth != area.width()) {
        m_iShownWidth = area.width();
        const bool fits = m_iTextWidth - 2 * (indent() + frameWidth()) <= area.width();
        m_szShown = fits ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    }
    QPainter p(this);
    style()->drawItemText(&p, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), m_szShown,
                          foregroundRole());
}

void CStsPanel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        vMeasure();
}

QSize CStsPanel::sizeHint() const
{
    // The designed width, unless the text needs more: a title, a help key or
    // a date is shown in full, and the company panel gives up the room.
    return QSize(qMax(m_iTwips / kTwipsPerPixel, m_iTextWidth), QLabel::sizeHint().height());
}

QSize CStsPanel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

CStsBar::CStsBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setFixedHeight(kHeight / kTwipsPerPixel);
    for (int i = 0; i < 5; ++i) {
        m_apPanel[i] = new CStsPanel(this);
        m_apPanel[i]->setObjectName(QStringLiteral("StsPanel%1").arg(i + 1));
        // Panel 1 takes what the others leave.
        addWidget(m_apPanel[i], i == 0 ? 1 : 0);
    }
    m_apPanel[1]->vSetWidthTwips(kWidthTitle);
    m_apPanel[2]->vSetWidthTwips(kWidthKey);
    m_apPanel[3]->vSetWidthTwips(kWidthDate);
    m_apPanel[4]->vSetWidthTwips(kWidthTime);
    m_apPanel[3]->setAlignment(Qt::AlignCenter);
    m_apPanel[4]->setAlignment(Qt::AlignCenter);

    vUpdateClock();
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CStsBar::vUpdateClock);
    m_pTimer->start();
}

void CStsBar::vUpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale loc = QLocale::system();
    vSetPanelText(4, loc.toString(now.date(), QLocale::ShortFormat));
    vSetPanelText(5, loc.toString(now.time(), QLocale::ShortFormat));
}

void vResizeStsBar(const QWidget &frm, CStsBar &sts)
{
    vResizeStsBarTwips(frm.width() * kTwipsPerPixel, sts);
}

void vResizeStsBarTwips(int iFormWidth, CStsBar &sts)
{
    const bool bWide = iFormWidth > CStsBar::kNarrowForm;
    int iOthers = 0;
    for (int i = 2; i <= 5; ++i) {
        sts.panel(i)->setVisible(bWide);
        iOthers += sts.panel(i)->iWidthTwips();
    }
    // Between 5000 twips and the width of panels 2 to 5 nothing is left
    // for panel 1: it shrinks to nothing rather than to a negative width.
    sts.panel(1)->vSetWidthTwips(bWide ? iFormWidth - iOthers : iFormWidth);
}

} // namespace shell
