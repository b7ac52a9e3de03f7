#pragma once
// The base of every window. Controls of one kind form indexed arrays
// (Txt, Lbl, Cmb, Opt, Chk, Cmd, Frm) addressed by their index in the
// window's layout: Txt(3)->text(). Pictures are Img. Windows are built from layout tables in
// twips (15 twips = 1 pixel); a control inside a frame is placed relative
// to that frame. Grids, tool bars and menus are added by the window itself.
//
// controls() lists every control in the order it was added, which is the
// window's own stable order (the translation walks it).
//
// The events of the arrays reach the handlers a window adds with on(), with
// the control's index: CmdClick, CmbClick (also when code selects an entry),
// OptClick (when an option button becomes set, also by code), ChkClick (when
// a check box changes), TxtChange (any change of the text), TxtGotFocus,
// TxtLostFocus. Handlers run under the top-level guard: a run-time error in
// one shows the standard critical box, ends that event and never unwinds
// through Qt; the window goes on taking events.
//
// A command button pressed by its access key, or by Return, leaves the focus
// in the field the user is typing; a click takes it away. Either way the
// field is left before the command acts: when the focus is still in one of
// the window's text boxes, its TxtLostFocus handlers run first (the window
// can tell by bLeavingForCommand), and a command whose leaving refused the
// field (vNoteRefusal) does not act. A button that acts without the fields
// (an exit, the help) is marked with vActsWithoutFields.

#include "platform/ComboBox.h"
#include "platform/ImageBox.h"
#include "platform/TextBox.h"

#include <QDialog>
#include <QList>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class DataGrid;
class ToolBar;

enum class Ctl { Label, TextBox, ComboBox, OptionButton, CheckBox, CommandButton, Frame, Image };

enum class FormEvent { CmdClick, CmbClick, OptClick, ChkClick, TxtChange, TxtGotFocus, TxtLostFocus };
using IndexHandler = std::function<void(int index)>;

// One line of a window's layout table.
struct CtlSpec
{
    Ctl kind;
    int index;
    int left, top, width, height; // twips
    const char *caption = "";     // UTF-8
    int frame = -1;               // index of the Frm that holds it, -1: the window
    const char *tag = "";         // text boxes: input mask
    int maxLength = 0;            // text boxes: 0 = unlimited
};

// Controls of one kind, by index. operator() throws std::out_of_range for an
// index the window does not have, like addressing a missing array element.
template <class T>
class ControlArray
{
public:
    T *operator()(int index) const
    {
        auto it = m_items.find(index);
        if (it == m_items.end())
            throw std::out_of_range("control index " + std::to_string(index) + " does not exist");
        return it->second;
    }
    T *value(int index) const
    {
        auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool contains(int index) const { return m_items.count(index) != 0; }
    int count() const { return int(m_items.size()); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    void insert(int index, T *control) { m_items[index] = control; }

private:
    std::map<int, T *> m_items;
};

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &text) { setWindowTitle(text); }

    // Size of the window's client area, in twips.
    void setDesignSize(int widthTw, int heightTw);

    // Creates the controls of a layout table, in its order. A frame must
    // come before the controls it holds. Throws std::invalid_argument for a
    // duplicate index or an unknown frame.
    void build(std::span<const CtlSpec> table);
    void build(std::initializer_list<CtlSpec> table) { build(std::span<const CtlSpec>(table.begin(), table.size())); }

    DataGrid *addGrid(int left, int top, int width, int height, int frame = -1);
    ToolBar *addToolBar();
    QMenu *addMenu(const QString &caption);
    QAction *addMenuItem(QMenu *menu, const QString &caption);
    // Any other control the window adds by hand, in its place in the order.
    void addControl(QObject *control) { m_controls.push_back(control); }

    const QList<QObject *> &controls() const { return m_controls; }
    QWidget *client() const { return m_client; }

    ControlArray<QLabel> Lbl;
    ControlArray<TextBox> Txt;
    ControlArray<ComboBox> Cmb;
    ControlArray<QRadioButton> Opt;
    ControlArray<QCheckBox> Chk;
    ControlArray<QPushButton> Cmd;
    ControlArray<QGroupBox> Frm;
    ControlArray<ImageBox> Img;

    // Adds a handler of an array event; an event's handlers run in the
    // order they were added, all under one guard.
    void on(FormEvent event, IndexHandler handler);

    // Cmd(index) acts without the field the user is in being left first.
    void vActsWithoutFields(int index) { m_actsWithoutFields.push_back(index); }
    // True while a field is left because a command was pressed with the
    // focus still in it (its handlers run before the command's).
    bool bLeavingForCommand() const { return m_bLeavingForCommand; }
    // A field's check has refused what the user typed (message shown, the
    // field emptied and given the focus): a command it was left for does not
    // act. Every refusal of a window's field says so.
    void vNoteRefusal() { m_bRefused = true; }

protected:
    // Return presses the button that has the focus; elsewhere it goes to
    // the window's default button, when it has one (QDialog).
    void keyPressEvent(QKeyEvent *e) override;
    // At the first show the focus goes to the window's first field (the
    // first control in tab order that is not a button: a push button, an
    // option or a check box, such as a selection window's "Selezione" /
    // "Verifica" mode ahead of its fields), else to its default button,
    // unless the window has put it somewhere itself: what the user types at
    // once goes into the window.
    void showEvent(QShowEvent *e) override;

private:
    QWidget *parentFor(int frame) const;
    // The relay of every array event: runs its handlers under the guard.
    void fire(FormEvent event, int index);
    // A click of Cmd(index): the field the focus is still in left first.
    void vCommand(int index);
    // Runs the leaving of the window's text box that has the focus, if one
    // has it; true when its check refused it.
    bool bLeaveFocusedField();

    static constexpr int kEventCount = int(FormEvent::TxtLostFocus) + 1;
    std::array<std::vector<IndexHandler>, kEventCount> m_handlers;

    QWidget *m_client;
    QMenuBar *m_menuBar = nullptr;
    bool m_bShown = false;
    bool m_bLeavingForCommand = false;
    bool m_bRefused = false;
    std::vector<int> m_actsWithoutFields;
    QList<QObject *> m_controls;
};

// The button Return presses in a window (its default button), when the
// window shows one; null otherwise.
QPushButton *defaultButtonOf(const QWidget *window);
