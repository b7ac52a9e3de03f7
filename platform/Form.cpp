#include "platform/Form.h"

#include "platform/DataGrid.h"
#include "platform/FreedMemory.h"
#include "platform/RuntimeError.h"
#include "platform/ToolBar.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

Form::Form(QWidget *parent)
    : QDialog(parent)
    , m_client(new QWidget(this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_client);
}

Form::~Form()
{
    // The controls outlive this part of the window while Qt tears it down
    // (a text box losing the focus then still reports it): cut them off.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children)
        disconnect(w, nullptr, this, nullptr);
    // What the closed window held goes back to the system.
    vGiveBackFreedMemorySoon();
}

void Form::on(FormEvent event, IndexHandler handler)
{
    m_handlers[std::size_t(event)].push_back(std::move(handler));
}

void Form::fire(FormEvent event, int index)
{
    // A copy: a handler may add handlers while it runs.
    const std::vector<IndexHandler> handlers = m_handlers[std::size_t(event)];
    if (handlers.empty())
        return;
    vGuard([&] {
        for (const IndexHandler &handler : handlers)
            handler(index);
    });
}

void Form::vCommand(int index)
{
    const bool withoutFields =
        std::find(m_actsWithoutFields.begin(), m_actsWithoutFields.end(), index) != m_actsWithoutFields.end();
    if (!withoutFields && bLeaveFocusedField())
        return;
    fire(FormEvent::CmdClick, index);
}

bool Form::bLeaveFocusedField()
{
    const QWidget *focus = QApplication::focusWidget();
    for (const auto &[index, box] : Txt) {
        if (box != focus)
            continue;
        m_bRefused = false;
        m_bLeavingForCommand = true;
        fire(FormEvent::TxtLostFocus, index);
        m_bLeavingForCommand = false;
        return m_bRefused;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto *button = qobject_cast<QPushButton *>(focusWidget());
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void Form::showEvent(QShowEvent *e)
{
    if (!m_bShown && !focusWidget()) {
        QWidget *first = nullptr;
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w->window() == this && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !qobject_cast<QAbstractButton *>(w)) {
                first = w;
                break;
            }
        }
        if (!first)
            first = defaultButtonOf(this);
        if (first)
            first->setFocus(Qt::TabFocusReason);
    }
    m_bShown = true;
    QDialog::showEvent(e);
}

QPushButton *defaultButtonOf(const QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->window() == window && b->isDefault() && b->isVisibleTo(window))
            return b;
    return nullptr;
}

void Form::setDesignSize(int widthTw, int heightTw)
{
    m_client->setFixedSize(twipsToPx(widthTw), twipsToPx(heightTw));
}

QWidget *Form::parentFor(int frame) const
{
    if (frame < 0)
        return m_client;
    QGroupBox *f = Frm.value(frame);
    if (!f)
        throw std::invalid_argument("frame " + std::to_string(frame) + " is not built before its controls");
    return f;
}

namespace {

template <class T>
void checkFree(const ControlArray<T> &arr, int index)
{
    if (arr.contains(index))
        throw std::invalid_argument("control index " + std::to_string(index) + " is used twice");
}

} // namespace

void Form::build(std::span<const CtlSpec> table)
{
    for (const CtlSpec &s : table) {
        QWidget *parent = parentFor(s.frame);
        const QString caption = QString::fromUtf8(s.caption);
        QWidget *w = nullptr;
        switch (s.kind) {
        case Ctl::Label: {
            checkFree(Lbl, s.index);
            auto *c = new QLabel(caption, parent);
            Lbl.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::TextBox: {
            checkFree(Txt, s.index);
            auto *c = new TextBox(parent);
            c->setText(caption);
            c->setTag(QString::fromUtf8(s.tag));
            c->setMaxLen(s.maxLength);
            const int i = s.index;
            connect(c, &QLineEdit::textChanged, this, [this, i] { fire(FormEvent::TxtChange, i); });
            connect(c, &TextBox::gotFocus, this, [this, i] { fire(FormEvent::TxtGotFocus, i); });
            connect(c, &TextBox::lostFocus, this, [this, i] { fire(FormEvent::TxtLostFocus, i); });
            Txt.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::ComboBox: {
            checkFree(Cmb, s.index);
            auto *c = new ComboBox(parent);
            const int i = s.index;
            connect(c, &ComboBox::click, this, [this, i] { fire(FormEvent::CmbClick, i); });
            Cmb.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::OptionButton: {
            checkFree(Opt, s.index);
            auto *c = new QRadioButton(caption, parent);
            // The option buttons of one container are one group, and only
            // they: without the group Qt would count those of the frames
            // inside the container too, and a click on the chosen button
            // could clear it.
            auto *group = parent->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly);
            if (!group)
                group = new QButtonGroup(parent);
            group->addButton(c);
            const int i = s.index;
            connect(c, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    fire(FormEvent::OptClick, i);
            });
            Opt.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::CheckBox: {
            checkFree(Chk, s.index);
            auto *c = new QCheckBox(caption, parent);
            const int i = s.index;
            connect(c, &QCheckBox::toggled, this, [this, i] { fire(FormEvent::ChkClick, i); });
            Chk.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::CommandButton: {
            checkFree(Cmd, s.index);
            auto *c = new QPushButton(caption, parent);
            c->setAutoDefault(false);
            const int i = s.index;
            connect(c, &QPushButton::clicked, this, [this, i] { vCommand(i); });
            Cmd.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::Image: {
            checkFree(Img, s.index);
            auto *c = new ImageBox(parent);
            Img.insert(s.index, c);
            w = c;
            break;
        }
        case Ctl::Frame: {
            checkFree(Frm, s.index);
            auto *c = new QGroupBox(caption, parent);
            Frm.insert(s.index, c);
            w = c;
            break;
        }
        }
        w->setGeometry(twipsRect(s.left, s.top, s.width, s.height));
        m_controls.push_back(w);
    }
}

DataGrid *Form::addGrid(int left, int top, int width, int height, int frame)
{
    auto *g = new DataGrid(parentFor(frame));
    g->setGeometry(twipsRect(left, top, width, height));
    m_controls.push_back(g);
    return g;
}

ToolBar *Form::addToolBar()
{
    auto *t = new ToolBar(this);
    auto *box = static_cast<QVBoxLayout *>(layout());
    box->insertWidget(0, t);
    m_controls.push_back(t);
    return t;
}

QMenu *Form::addMenu(const QString &caption)
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        static_cast<QVBoxLayout *>(layout())->setMenuBar(m_menuBar);
    }
    QMenu *m = m_menuBar->addMenu(caption);
    m_controls.push_back(m);
    return m;
}

QAction *Form::addMenuItem(QMenu *menu, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    m_controls.push_back(a);
    return a;
}
