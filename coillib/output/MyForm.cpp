/*
 * Runs the single result window. myForm() creates the window, loads it and keeps it in a guarded
 * static pointer; unload() and the destructor clear that pointer. The constructor draws the
 * pictures and builds the controls from the sheet layout. Each control is placed through place(),
 * which stores its rectangle in twips in m_tw and sets the pixel geometry from it; m_byName finds
 * a control by name and index. Labels are not widgets: a SheetLabel reads and writes the caption
 * and visibility held by the PrtSheet, then repaints the page or frame that draws the label. The
 * scroll bar moves fraStampa by the change since its last value. Losing the activation, closing
 * the window or pressing Escape unloads it.
 */
#include "coillib/output/MyForm.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/output/Pictures.h"
#include "coillib/output/WindowGuard.h"
#include "platform/print/PainterSurface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <cmath>
#include <memory>

namespace brumo::output {

namespace {

// 1440 twips per inch at 96 pixels per inch gives 15 twips per pixel; every twip to pixel step of
// the window uses this.
constexpr int kTwipsPerPixel = 15;
int px(int twips) { return int(std::lround(twips / double(kTwipsPerPixel))); }

// The loaded window.
QPointer<MyForm> &loaded()
{
    // A QPointer goes null when its window is deleted, so after the deferred deletion in unload()
    // the pointer does not name a destroyed window.
    static QPointer<MyForm> form;
    return form;
}

// The page (fraStampa) or one of its frames: a control of the window that
// draws its part of the sheet, with the labels' design borders until the
// window has loaded.
class SheetBlock : public QWidget
{
public:
    // m_frame is kPrtPageFrame for the page and otherwise the layout's index of the frame.
    SheetBlock(const MyForm &form, int frame, QWidget *parent) : QWidget(parent), m_form(form), m_frame(frame)
    {
        // The background is filled with the palette's Window colour before paintEvent runs: white
        // for the frames, the button colour for the page.
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The surface works in twips: the widget's pixel size times 15, with a scale of 1/15 back
        // to pixels.
        const QSize twips = size() * kTwipsPerPixel;
        PainterSurface surface(&p, 1.0 / kTwipsPerPixel, twips);
        const PrtSheet &sheet = m_form.sheet();
        // The page renders the screen form of the whole sheet; a frame renders only what lies in
        // that frame.
        if (m_frame == kPrtPageFrame)
            sheet.render(surface, PrtSheet::Target::Screen);
        else
            sheet.renderFrame(surface, m_frame);
        p.setPen(Qt::black);
        // The logo has a border of its own.
        if (m_frame == kPrtPageFrame)
            for (const PrtImageSpec &img : sheet.layout().images)
                p.drawRect(pixels(img.rect));
        // The design borders stay until HideBorderStyle clears the flag; the load step does that.
        if (!m_form.labelBorders())
            return;
        // Text boxes are real QLineEdit controls and get no drawn border. Hidden labels and labels
        // of other blocks are skipped too.
        for (const PrtLabelSpec &l : sheet.layout().labels)
            if (l.frame == m_frame && !l.textBox && sheet.labelVisible(l.name))
                p.drawRect(pixels(l.rect));
    }

private:
    // A box in twips as the rectangle drawn around it, in pixels.
    static QRect pixels(const QRect &twips)
    {
        // Shrunk by one pixel on the right and bottom, so a one-pixel pen stays inside the box: a
        // 100-twip box (7 pixels) is drawn over pixels 0 to 6.
        return QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height())).adjusted(0, 0, -1, -1);
    }

    const MyForm &m_form;
    int m_frame;
};

// "MS Sans Serif" 8.25 of the design, with the sans face installed.
QFont screenFont()
{
    // 8.25 points at 96 pixels per inch is 11 pixels (8.25 * 96 / 72).
    QFont f(PainterSurface::installedFamily(QStringLiteral("MS Sans Serif")));
    f.setPixelSize(11);
    return f;
}

// The layout text built into the resources; the constructor gives it to m_sheet.
const PrtLayout &myFormLayout() { return loadPrtLayout(QStringLiteral(":/brumo/MyForm.txt")); }

// Raises errInvalidCall without a QApplication or off its thread. Unlike the message box, the
// offscreen platform is not refused here.
void requireDisplay()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        raise(errInvalidCall, "The result window needs a widget application and its thread");
}

} // namespace

QString libraryVersionText()
{
    // Built from the version macros at compile time, in the form the sheet shows.
    return QStringLiteral("V%1R%2M%3").arg(BRUMO_VERSION_MAJOR).arg(BRUMO_VERSION_MINOR).arg(BRUMO_VERSION_PATCH);
}

QString makerName() { return QStringLiteral("VEK"); }

// Returns the loaded window if there is one. Otherwise it checks for the display, constructs a
// window and runs load. The unique_ptr frees the window if load throws, and loaded() is set only
// after load has succeeded. Ownership then passes to the window itself, which ends in unload's
// deleteLater.
MyForm &myForm()
{
    if (MyForm *form = loaded())
        return *form;
    requireDisplay();
    std::unique_ptr<MyForm> form(new MyForm);
    form->load();
    loaded() = form.get();
    return *form.release();
}

MyForm *loadedMyForm() { return loaded(); }

// A fixed-size dialog with only a title and a close button, and no parent widget.
MyForm::MyForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint),
      m_sheet(myFormLayout())
{
    setWindowTitle(QStringLiteral("Ouput Video"));
    // Closing this window does not end the host application's event loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_logo = drawMakerLogo();
    m_icon = drawWorkingIcon();
    // The logo is given to the sheet under the image name imgLogo, so that the screen and paper
    // renderings draw it.
    m_sheet.setPicture(QStringLiteral("imgLogo"), m_logo);
    setWindowIcon(QIcon(QPixmap::fromImage(m_icon)));
    // The desktop colour behind the sheet.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(58, 110, 165));
    setPalette(pal);
    setAutoFillBackground(true);
    // The design size first, 722 x 585 pixels; load then cuts the height to 8415 twips, 561
    // pixels.
    setFixedSize(px(kMyFormWidthTw), px(kMyFormDesignHeightTw));
    // build runs last, because the SheetBlocks it creates read m_sheet and the logo set above.
    build();
}

// Clears the loaded pointer when this is the loaded window, so myForm() builds a new window
// afterwards.
MyForm::~MyForm()
{
    if (loaded() == this)
        loaded() = nullptr;
}

// Array controls get object names like "Command1(0)". m_byName is keyed by name and index, and
// place records the twip rectangle.
QWidget *MyForm::add(QWidget *w, const QString &name, int index, const QRect &tw)
{
    w->setObjectName(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    w->setFont(screenFont());
    place(w, tw);
    m_byName[{name, index}] = w;
    return w;
}

// Each button's index is captured by value: index 0 prints, any other index unloads. Each handler
// runs inside guarded.
void MyForm::build()
{
    const PrtLayout &lay = m_sheet.layout();
    for (const PrtButtonSpec &b : lay.buttons) {
        auto *button = new QPushButton(b.index == 0 ? QStringLiteral("Print Form") : QStringLiteral("&Exit"), this);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] {
            guarded([&] {
                if (index == 0)
                    printSheet();
                else
                    unload();
            });
        });
        add(button, QStringLiteral("Command1"), b.index, b.rect);
    }
    // The scroll bar gets its design place, 195 x 9495 twips at the layout's scrollLeft; load
    // stretches it to the window's height.
    auto *scroll = new QScrollBar(Qt::Vertical, this);
    // Change and Scroll both move the sheet.
    connect(scroll, &QScrollBar::valueChanged, this, [this] { guarded([&] { scrollStampa(); }); });
    add(scroll, QStringLiteral("VScroll1"), -1, QRect(lay.scrollLeft, 0, 195, 9495));

    // The sheet in the colour of a frame, its frames white.
    m_page = add(new SheetBlock(*this, kPrtPageFrame, this), QStringLiteral("fraStampa"), -1,
                 QRect(PrtSheet::kPageHome, lay.page));
    // The page takes the application's button colour, so the parts of the sheet outside the white
    // frames read as a frame.
    QPalette sheetPalette = m_page->palette();
    sheetPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    m_page->setPalette(sheetPalette);
    // The frames are children of the page, so they move with it when it scrolls. m_frames is in
    // the layout's frame order, which the labels' frame numbers refer to.
    for (size_t i = 0; i < lay.frames.size(); ++i) {
        const PrtFrameSpec &spec = lay.frames[i];
        QWidget *f = add(new SheetBlock(*this, int(i), m_page), spec.name, -1, spec.rect);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, Qt::white);
        f->setPalette(pal);
        // A frame marked hidden in the layout starts hidden.
        f->setVisible(!spec.hidden);
        m_frames.push_back(f);
    }
    for (const PrtLabelSpec &l : lay.labels) {
        if (!l.textBox)
            continue;
        // Each text box goes into its page or frame; this loop needs m_frames, so it follows the
        // frame loop. The event filter catches the box's focus-out.
        auto *box = new QLineEdit(l.frame == kPrtPageFrame ? m_page : m_frames[size_t(l.frame)]);
        box->installEventFilter(this);
        add(box, l.name, -1, l.rect);
    }
    // The sheet scrolls below the buttons and the scroll bar, never over them.
    for (QWidget *w : {static_cast<QWidget *>(Command1(0)), static_cast<QWidget *>(Command1(1)),
                       static_cast<QWidget *>(VScroll1())})
        w->raise();
}

// The Load step.
void MyForm::load()
{
    // The loaded height: 8415 twips, 561 pixels.
    setFixedSize(px(kMyFormWidthTw), px(kMyFormHeightTw));
    // The page starts 360 twips, 24 pixels, below the top of the window.
    setTopTw(frame(QStringLiteral("fraStampa")), 360);
    // With m_lastScroll at 0, the first scroll move shifts the page by the full value.
    m_lastScroll = 0;
    HideBorderStyle();

    QScrollBar *scroll = VScroll1();
    // The scroll bar keeps its left edge and width and spans the window's height in twips: 561 *
    // 15 = 8415.
    place(scroll, QRect(geometryTw(scroll).left(), 0, geometryTw(scroll).width(), height() * kTwipsPerPixel));
    // The range and steps are in twips, so a step of 150 twips moves the sheet 10 pixels.
    scroll->setRange(0, 8520);
    scroll->setSingleStep(10 * kTwipsPerPixel);
    scroll->setPageStep(10 * kTwipsPerPixel);
    // The value changes from 0, so valueChanged runs scrollStampa, which moves the page top from
    // 360 to 360 + 0 - 1650 = -1290 twips.
    scroll->setValue(1650);   // the sheet starts scrolled up by 1650 twips

    // The customer and project come from the current calculation; eventFilter writes edits back to
    // it.
    Calcoli &calc = current();
    txtCustomer()->setText(QString::fromStdString(calc.Customer()));
    label(QStringLiteral("lblCustomer")).setText(makerName());
    // Today's date in the system's short format.
    lblOutPutB(1).setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    txtProject()->setText(QString::fromStdString(calc.Project()));
    label(QStringLiteral("lblBrumo")).setText(libraryVersionText());

    // Centred on the screen's working area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Returns nullptr for a name and index pair that add never registered.
QWidget *MyForm::control(const QString &name, int index) const
{
    const auto it = m_byName.find({name, index});
    return it == m_byName.end() ? nullptr : it->second;
}

// Builds the name the same way add does, so label("lblOutput", 3) reads the layout label
// "lblOutput(3)".
SheetLabel MyForm::label(const QString &name, int index)
{
    return SheetLabel(this, index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
}

// A name the layout lacks (labelIndex below 0) repaints the whole page.
void MyForm::labelChanged(const QString &name)
{
    const int i = m_sheet.layout().labelIndex(name);
    const int frame = i < 0 ? kPrtPageFrame : m_sheet.layout().labels[size_t(i)].frame;
    (frame == kPrtPageFrame ? m_page : m_frames[size_t(frame)])->update();
}

// The caption the sheet holds for the name.
QString SheetLabel::text() const { return m_form->m_sheet.caption(m_name); }

void SheetLabel::setText(const QString &text)
{
    // A repaint follows only when setCaption reports a change.
    if (m_form->m_sheet.setCaption(m_name, text))
        m_form->labelChanged(m_name);
}

// Hidden when the sheet reports the label as not visible.
bool SheetLabel::isHidden() const { return !m_form->m_sheet.labelVisible(m_name); }

void SheetLabel::setVisible(bool visible)
{
    // As with setText, a repaint follows only when the sheet reports a change.
    if (m_form->m_sheet.setLabelVisible(m_name, visible))
        m_form->labelChanged(m_name);
}
// qobject_cast gives nullptr when the control is missing or is of another type.
QLineEdit *MyForm::txtCustomer() const { return qobject_cast<QLineEdit *>(control(QStringLiteral("txtCustomer"))); }
QLineEdit *MyForm::txtProject() const { return qobject_cast<QLineEdit *>(control(QStringLiteral("txtProject"))); }
QPushButton *MyForm::Command1(int i) const { return qobject_cast<QPushButton *>(control(QStringLiteral("Command1"), i)); }
QScrollBar *MyForm::VScroll1() const { return qobject_cast<QScrollBar *>(control(QStringLiteral("VScroll1"))); }

// A control never placed gives an empty QRect.
QRect MyForm::geometryTw(const QWidget *w) const
{
    const auto it = m_tw.find(w);
    return it == m_tw.end() ? QRect() : it->second;
}

// The twip rectangle is the record and the pixel geometry is derived from it, so repeated moves
// through setTopTw do not add up pixel rounding.
void MyForm::place(QWidget *w, const QRect &tw)
{
    m_tw[w] = tw;
    w->setGeometry(px(tw.left()), px(tw.top()), px(tw.width()), px(tw.height()));
}

// Only the top changes; the left, width and height stay as recorded.
void MyForm::setTopTw(QWidget *w, int top)
{
    QRect tw = geometryTw(w);
    tw.moveTop(top);
    place(w, tw);
}

// Only the height changes; the top edge stays where it is.
void MyForm::setHeightTw(QWidget *w, int height)
{
    QRect tw = geometryTw(w);
    tw.setHeight(height);
    place(w, tw);
}

// The page and every frame are repainted, so their drawn borders go at once.
void MyForm::HideBorderStyle()
{
    m_labelBorders = false;
    m_page->update();
    for (QWidget *f : m_frames)
        f->update();
}

// The sheet follows the scroll bar: up as the thumb goes down.
void MyForm::scrollStampa()
{
    // The page moves by the difference from the last value: going from 1650 to 1800 moves its top
    // 150 twips up.
    const int value = VScroll1()->value();
    QWidget *sheet = frame(QStringLiteral("fraStampa"));
    setTopTw(sheet, geometryTw(sheet).top() + m_lastScroll - value);
    m_lastScroll = value;
}

void MyForm::showModal()
{
    // Blocks the whole application until done() ends exec.
    setWindowModality(Qt::ApplicationModal);
    exec();
}

// m_unloading lets a second call, such as one from the close or activation events, return at once.
// done() ends exec, and deleteLater deletes the window once control is back in the event loop.
void MyForm::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    if (loaded() == this)
        loaded() = nullptr;
    done(QDialog::Rejected);
    deleteLater();
}

// Losing the activation unloads the window only after it has once been active and while it is
// still visible. Gaining the activation puts the focus on the Exit button.
void MyForm::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        m_wasActive = true;
        Command1(1)->setFocus();
    } else if (m_wasActive && isVisible()) {
        unload();   // the window goes when it loses the activation
    }
}

// The close is accepted, and the window is unloaded rather than just hidden.
void MyForm::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}

// Escape leads to reject, so it unloads the window like the Exit button.
void MyForm::reject() { unload(); }

// The mouse wheel goes to the scroll bar, so wheel turns scroll the sheet through scrollStampa.
void MyForm::wheelEvent(QWheelEvent *e) { QCoreApplication::sendEvent(VScroll1(), e); }

// Leaving the customer or project box writes it into the calculation.
bool MyForm::eventFilter(QObject *watched, QEvent *e)
{
    // A text box losing the focus writes its text into the current calculation inside guarded. The
    // event then goes on to the base class.
    if (e->type() == QEvent::FocusOut) {
        guarded([&] {
            if (watched == txtCustomer())
                current().set_Customer(txtCustomer()->text().toStdString());
            else if (watched == txtProject())
                current().set_Project(txtProject()->text().toStdString());
        });
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace brumo::output
