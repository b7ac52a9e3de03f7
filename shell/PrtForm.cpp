#include "shell/PrtForm.h"

#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "platform/AppFolder.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/print/PainterSurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace shell {

namespace {

// Twips of the window's title bar and borders: the client area is the
// window's height less these.
constexpr int kFrameTw = 405;
// The window's place on the screen.
constexpr QPoint kFormPlace{405, 360};
// The system's desktop colour behind the page.
const QColor kDesktop(58, 110, 165);
// The logos shipped in the program folder.
const char *const kaszLogo[][2] = {{"LogoTov", "Img/Prt/LogoTov.png"}, {"LogoVek", "Img/Prt/LogoVek.png"}};
// The two buttons, at the same places on every preview.
const CtlSpec kaButtons[] = {
    {Ctl::CommandButton, PrtForm::cmdPrint, 5760, 0, 1935, 315, "&Stampa"},
    {Ctl::CommandButton, PrtForm::cmdExit, 8640, 0, 1935, 315, "&Uscita"},
};

// The keys that scroll the page, as in a document viewer.
bool bScrollKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// A page frame: white, drawing its page of the sheet.
class PrtPage : public QWidget
{
public:
    PrtPage(const PrtSheet &sheet, int page, QWidget *parent) : QWidget(parent), m_sheet(sheet), m_page(page)
    {
        setObjectName(page == 0 ? QStringLiteral("fraTop") : QStringLiteral("fraTop%1").arg(page + 1));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::white);
        PainterSurface s(&p, 1.0 / kTwipsPerPixel, m_sheet.layout().page);
        m_sheet.render(s, PrtSheet::Target::Screen, m_page);
    }

private:
    const PrtSheet &m_sheet;
    int m_page;
};

} // namespace

PrtForm::PrtForm(PrtKind kind, QWidget *parent)
    : Form(parent), m_kind(kind), m_sheet(prtLayout(kind))
{
    const PrtLayout &lay = m_sheet.layout();
    setObjectName(lay.name);
    setCaption(QStringLiteral("Ouput Video"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window paints its whole background itself (paintEvent).
    setAttribute(Qt::WA_OpaquePaintEvent);

    build(kaButtons);
    for (const auto &[index, button] : Cmd)
        button->installEventFilter(this);
    // The page scrolls in the part of the window below the buttons.
    m_pView = new QWidget(client());
    fraTop = new PrtPage(m_sheet, 0, m_pView);
    fraTop->installEventFilter(this);
    addControl(fraTop);
    m_aPages.push_back(fraTop);
    VScroll1 = new QScrollBar(Qt::Vertical, client());
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    addControl(VScroll1);
    if (QPushButton *print = Cmd.value(cmdPrint))
        print->setDefault(true);

    for (const auto &logo : kaszLogo)
        m_sheet.setPicture(QString::fromLatin1(logo[0]), QImage(szResolvePath(QString::fromLatin1(logo[1]))));

    on(FormEvent::CmdClick, [this](int index) { vCmdClick(index); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            guardedSlot([this] { m_iLastScroll = iPrtScroll(m_iLastScroll); }));

    // Load.
    m_iLastScroll = 0;
    vPrtFormSetup();
    move(twipsToPx(kFormPlace.x()), twipsToPx(kFormPlace.y()));
}

void PrtForm::vPrtFormSetup()
{
    const int clientHeight = kFormHeight - kFrameTw;
    // The scroll bar's right edge lies a little beyond the designed width.
    const int scrollRight = m_sheet.layout().scrollLeft + 195;
    setDesignSize(std::max(kFormWidth, scrollRight), clientHeight);
    const int scrollLeft = m_sheet.layout().scrollLeft;
    m_pView->setGeometry(twipsRect(0, PrtSheet::kPageHome.y(), scrollLeft, clientHeight - PrtSheet::kPageHome.y()));
    m_iPageTop = PrtSheet::kPageHome.y();
    const QSize page = m_sheet.layout().page;
    fraTop->resize(twipsToPx(page.width()), twipsToPx(page.height()));
    VScroll1->setGeometry(twipsRect(scrollLeft, PrtSheet::kPageHome.y(), 195,
                                    clientHeight - PrtSheet::kPageHome.y()));
    vShowPages();
    // A small step of ten pixels; a large one of what the window shows of
    // the page.
    VScroll1->setSingleStep(10 * kTwipsPerPixel);
    VScroll1->setPageStep(clientHeight - PrtSheet::kPageHome.y());
    VScroll1->setValue(0);
    adjustSize();
    setFixedSize(size());
}

int PrtForm::iPrtScroll(int previous)
{
    const int now = VScroll1->value();
    m_iPageTop += previous - now;
    vPlacePage();
    return now;
}

void PrtForm::vPlacePage()
{
    // In window coordinates the first page lies at (60, m_iPageTop), each
    // further one a page and a gap lower.
    const int step = m_sheet.layout().page.height() + kPageGap;
    for (size_t k = 0; k < m_aPages.size(); ++k)
        m_aPages[k]->move(twipsToPx(PrtSheet::kPageHome.x()), twipsToPx(m_iPageTop + int(k) * step) - m_pView->y());
}

void PrtForm::vShowPages()
{
    const int count = m_sheet.pageCount();
    const QSize page = m_sheet.layout().page;
    while (int(m_aPages.size()) > count) {
        delete m_aPages.back();
        m_aPages.pop_back();
    }
    while (int(m_aPages.size()) < count) {
        QWidget *next = new PrtPage(m_sheet, int(m_aPages.size()), m_pView);
        next->installEventFilter(this);
        next->resize(twipsToPx(page.width()), twipsToPx(page.height()));
        next->show();
        m_aPages.push_back(next);
    }
    VScroll1->setRange(0, kScrollMax + (count - 1) * (page.height() + kPageGap));
    vPlacePage();
    for (QWidget *p : m_aPages)
        p->update();
}

bool PrtForm::setCaption(const QString &name, const QString &text)
{
    if (!m_sheet.setCaption(name, text))
        return false;
    vShowPages();
    return true;
}

void PrtForm::setRows(std::vector<QStringList> rows)
{
    m_sheet.setRows(std::move(rows));
    vShowPages();
}

bool PrtForm::setLabelVisible(const QString &name, bool visible)
{
    if (!m_sheet.setLabelVisible(name, visible))
        return false;
    vShowPages();
    return true;
}

bool PrtForm::setPicture(const QString &name, const QString &path)
{
    const QImage picture(path);
    if (!m_sheet.setPicture(name, picture))
        return false;
    vShowPages();
    return !picture.isNull();
}

void PrtForm::vCmdClick(int index)
{
    if (index == cmdPrint)
        vPrint();
    else
        reject();
}

void PrtForm::vPrint()
{
    if (m_bPrinting)
        return;
    m_bPrinting = true;
    VScroll1->setValue(0);
    // A PDF (no printer of the configured name) goes into the program
    // folder itself, whatever it is named by then.
    auto surface = openPrintSurface({gszPrinter, szAppFile(QString()), m_sheet.layout().name});
    surface->setOffset(QPoint((surface->pageSize().width() - kFormWidth) / 2, 0));
    for (int page = 0; page < m_sheet.pageCount(); ++page) {
        if (page > 0)
            surface->newPage();
        m_sheet.render(*surface, PrtSheet::Target::Paper, page);
    }
    if (!surface->endDocument())
        iMsgBox(szTranslate(QStringLiteral("Stampa non riuscita")) + QLatin1Char('\n') + surface->errorText(),
                MsgButtons::Ok, MsgIcon::Critical);
    else if (!surface->outputFile().isEmpty())
        iMsgBox(szTranslate(QStringLiteral("Stampante non trovata: il foglio è stato salvato nel file"))
                    + QLatin1Char('\n') + QDir::toNativeSeparators(surface->outputFile()),
                MsgButtons::Ok, MsgIcon::Information);
    m_bPrinting = false;
}

bool PrtForm::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Wheel:
        QCoreApplication::sendEvent(VScroll1, e);
        return true;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(e);
        if (bScrollKey(key->key()) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            QCoreApplication::sendEvent(VScroll1, key);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, e);
}

void PrtForm::paintEvent(QPaintEvent *e)
{
    // The desktop colour is painted rather than set in the window's palette:
    // a palette of its own would give the buttons and the scroll bar a new
    // palette key in every preview, and the style would keep new pictures of
    // them for each one in its cache.
    QPainter(this).fillRect(e->rect(), kDesktop);
}

bool PrtForm::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (QPushButton *print = Cmd.value(cmdPrint))
            print->setFocus();
        break;
    case QEvent::WindowDeactivate:
        // Our own message after a print takes the focus for a moment; any
        // other window that does closes the preview.
        if (!m_bPrinting && isVisible())
            reject();
        break;
    default:
        break;
    }
    return Form::event(e);
}

void vPrtFormReset(PrtForm &form)
{
    form.Cmd(PrtForm::cmdExit)->setText(szTranslate(QStringLiteral("&Uscita")));
    form.Cmd(PrtForm::cmdPrint)->setText(szTranslate(QStringLiteral("&Stampa")));
    form.sheet().clearCaptions();
    form.vShowPages();
}

} // namespace shell
