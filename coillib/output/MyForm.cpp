#include "coillib/output/MyForm.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/output/MyFormLayout.h"
#include "coillib/output/Pictures.h"
#include "coillib/output/WindowGuard.h"
#include "platform/print/PainterSurface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <cmath>
#include <cstring>
#include <memory>

namespace brumo::output {

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return int(std::lround(twips / double(kTwipsPerPixel))); }

// The loaded window.
QPointer<MyForm> &loaded()
{
    static QPointer<MyForm> form;
    return form;
}

bool has(const char *flags, char c) { return std::strchr(flags, c) != nullptr; }

// A line of the sheet: drawn across its own widget, which spans the line.
class SheetLine : public QWidget
{
public:
    SheetLine(QWidget *parent, QLine line) : QWidget(parent), m_line(line) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        const QPoint origin(std::min(m_line.x1(), m_line.x2()), std::min(m_line.y1(), m_line.y2()));
        p.drawLine((m_line.p1() - origin) / kTwipsPerPixel, (m_line.p2() - origin) / kTwipsPerPixel);
    }

private:
    QLine m_line;
};

// "MS Sans Serif" 8.25 of the design, with the sans face installed.
QFont screenFont(const char *flags)
{
    QFont f(PainterSurface::installedFamily(QStringLiteral("MS Sans Serif")));
    f.setPixelSize(11);
    f.setBold(has(flags, 'b'));
    f.setItalic(has(flags, 'i'));
    return f;
}

void requireDisplay()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        raise(errInvalidCall, "The result window needs a widget application and its thread");
}

} // namespace

QString libraryVersionText()
{
    return QStringLiteral("V%1R%2M%3").arg(BRUMO_VERSION_MAJOR).arg(BRUMO_VERSION_MINOR).arg(BRUMO_VERSION_PATCH);
}

QString makerName() { return QStringLiteral("VEK"); }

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

MyForm::MyForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Ouput Video"));
    setAttribute(Qt::WA_QuitOnClose, false);
    m_logo = drawMakerLogo();
    m_icon = drawWorkingIcon();
    setWindowIcon(QIcon(QPixmap::fromImage(m_icon)));
    // The desktop colour behind the sheet.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(58, 110, 165));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(px(kMyFormWidthTw), px(kMyFormDesignHeightTw));
    build();
}

MyForm::~MyForm()
{
    if (loaded() == this)
        loaded() = nullptr;
}

void MyForm::build()
{
    for (const CtlDef &d : myFormLayout()) {
        QWidget *parent = *d.container ? control(QString::fromLatin1(d.container)) : this;
        QWidget *w = nullptr;
        switch (d.kind) {
        case CtlKind::Frame: {
            auto *f = new QWidget(parent);
            f->setAutoFillBackground(true);
            w = f;
            break;
        }
        case CtlKind::Label: {
            auto *l = new QLabel(QString::fromUtf8(d.caption), parent);
            l->setTextFormat(Qt::PlainText);
            l->setFrameShape(QFrame::Box);   // a single border at design
            l->setAlignment((has(d.flags, 'R') ? Qt::AlignRight : has(d.flags, 'C') ? Qt::AlignHCenter : Qt::AlignLeft)
                            | Qt::AlignTop);
            w = l;
            break;
        }
        case CtlKind::TextBox: {
            auto *t = new QLineEdit(parent);
            t->installEventFilter(this);
            w = t;
            break;
        }
        case CtlKind::Image: {
            auto *img = new QLabel(parent);
            img->setFrameShape(QFrame::Box);
            img->setScaledContents(true);
            img->setPixmap(QPixmap::fromImage(m_logo));
            w = img;
            break;
        }
        case CtlKind::Picture: {
            auto *pic = new QLabel(parent);
            pic->setPixmap(QPixmap::fromImage(m_icon));
            w = pic;
            break;
        }
        case CtlKind::Line: {
            const QLine line(d.left, d.top, d.width, d.height);
            w = new SheetLine(parent, line);
            const QRect span = QRect(line.p1(), line.p2()).normalized();
            m_tw[w] = span;
            w->setGeometry(px(span.left()), px(span.top()), std::max(1, px(span.width())), std::max(1, px(span.height())));
            break;
        }
        case CtlKind::Button: {
            auto *b = new QPushButton(QString::fromUtf8(d.caption), parent);
            const int index = d.index;
            connect(b, &QPushButton::clicked, this, [this, index] {
                guarded([&] {
                    if (index == 0)
                        printSheet();
                    else
                        unload();
                });
            });
            w = b;
            break;
        }
        case CtlKind::ScrollBar: {
            auto *s = new QScrollBar(Qt::Vertical, parent);
            // Change and Scroll both move the sheet.
            connect(s, &QScrollBar::valueChanged, this, [this] { guarded([&] { scrollStampa(); }); });
            w = s;
            break;
        }
        }
        w->setObjectName(d.index < 0 ? QString::fromLatin1(d.name) : QStringLiteral("%1(%2)").arg(QString::fromLatin1(d.name)).arg(d.index));
        w->setFont(screenFont(d.flags));
        if (d.kind != CtlKind::Line)
            place(w, QRect(d.left, d.top, d.width, d.height));
        w->setVisible(!has(d.flags, 'h'));
        m_controls.push_back({&d, w, parent});
        m_byName[{QString::fromLatin1(d.name), d.index}] = w;
    }
    // The sheet scrolls below the buttons and the scroll bar, never over them.
    for (QWidget *w : {static_cast<QWidget *>(Command1(0)), static_cast<QWidget *>(Command1(1)),
                       static_cast<QWidget *>(VScroll1())})
        w->raise();
    // The sheet in the colour of a frame, its blocks white.
    QWidget *sheet = frame(QStringLiteral("fraStampa"));
    QPalette sheetPalette = sheet->palette();
    sheetPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    sheet->setPalette(sheetPalette);
    for (const char *name : {"fraBase", "fraVentil", "fraDatiMat", "fraUltDati", "fraPippo"}) {
        QWidget *f = frame(QString::fromLatin1(name));
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, Qt::white);
        f->setPalette(pal);
    }
}

// The Load step.
void MyForm::load()
{
    setFixedSize(px(kMyFormWidthTw), px(kMyFormHeightTw));
    setTopTw(frame(QStringLiteral("fraStampa")), 360);
    m_lastScroll = 0;
    HideBorderStyle();

    QScrollBar *scroll = VScroll1();
    place(scroll, QRect(geometryTw(scroll).left(), 0, geometryTw(scroll).width(), height() * kTwipsPerPixel));
    scroll->setRange(0, 8520);
    scroll->setSingleStep(10 * kTwipsPerPixel);
    scroll->setPageStep(10 * kTwipsPerPixel);
    scroll->setValue(1650);   // the sheet starts scrolled up by 1650 twips

    Calcoli &calc = current();
    txtCustomer()->setText(QString::fromStdString(calc.Customer()));
    label(QStringLiteral("lblCustomer"))->setText(makerName());
    lblOutPutB(1)->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    txtProject()->setText(QString::fromStdString(calc.Project()));
    label(QStringLiteral("lblBrumo"))->setText(libraryVersionText());

    // Centred on the screen's working area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *MyForm::control(const QString &name, int index) const
{
    const auto it = m_byName.find({name, index});
    return it == m_byName.end() ? nullptr : it->second;
}

QLabel *MyForm::label(const QString &name, int index) const { return qobject_cast<QLabel *>(control(name, index)); }
QLineEdit *MyForm::txtCustomer() const { return qobject_cast<QLineEdit *>(control(QStringLiteral("txtCustomer"))); }
QLineEdit *MyForm::txtProject() const { return qobject_cast<QLineEdit *>(control(QStringLiteral("txtProject"))); }
QPushButton *MyForm::Command1(int i) const { return qobject_cast<QPushButton *>(control(QStringLiteral("Command1"), i)); }
QScrollBar *MyForm::VScroll1() const { return qobject_cast<QScrollBar *>(control(QStringLiteral("VScroll1"))); }

QRect MyForm::geometryTw(const QWidget *w) const
{
    const auto it = m_tw.find(w);
    return it == m_tw.end() ? QRect() : it->second;
}

void MyForm::place(QWidget *w, const QRect &tw)
{
    m_tw[w] = tw;
    w->setGeometry(px(tw.left()), px(tw.top()), px(tw.width()), px(tw.height()));
}

void MyForm::setTopTw(QWidget *w, int top)
{
    QRect tw = geometryTw(w);
    tw.moveTop(top);
    place(w, tw);
}

void MyForm::setHeightTw(QWidget *w, int height)
{
    QRect tw = geometryTw(w);
    tw.setHeight(height);
    place(w, tw);
}

void MyForm::HideBorderStyle()
{
    for (const Control &c : m_controls)
        if (c.def->kind == CtlKind::Label)
            static_cast<QLabel *>(c.widget)->setFrameShape(QFrame::NoFrame);
}

// The sheet follows the scroll bar: up as the thumb goes down.
void MyForm::scrollStampa()
{
    const int value = VScroll1()->value();
    QWidget *sheet = frame(QStringLiteral("fraStampa"));
    setTopTw(sheet, geometryTw(sheet).top() + m_lastScroll - value);
    m_lastScroll = value;
}

void MyForm::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    exec();
}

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

void MyForm::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}

void MyForm::reject() { unload(); }

void MyForm::wheelEvent(QWheelEvent *e) { QCoreApplication::sendEvent(VScroll1(), e); }

// Leaving the customer or project box writes it into the calculation.
bool MyForm::eventFilter(QObject *watched, QEvent *e)
{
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
