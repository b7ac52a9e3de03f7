#pragma once
// Drives a window as its user would: typing into a field key by key (the
// keystroke filter sees every key), pressing a key, clicking a button with
// the mouse, choosing an entry of a list, and acting on a modal window that
// a call is about to show.

#include <QString>

#include <functional>

class ComboBox;
class QAbstractButton;
class QWidget;
class TextBox;

// Gives the field the focus, deletes its text as a user selecting it and
// pressing Backspace would, and types the text one key at a time.
void vType(QWidget *field, const QString &text);
// The same, with the event loop run before and after each key, as it runs
// between the keys a user types: what the window does with a text half
// typed ("-" on the way to "-4") happens as it would for him.
void vTypeKeyByKey(QWidget *field, const QString &text);
// One key (Qt::Key_*) pressed and released on the widget.
void vPressKey(QWidget *w, int key);
// Types the text key by key into whatever has the focus, as a user who
// starts typing as soon as a window opens.
void vTypeAtFocus(const QString &text);
// A left click in the middle of the button (of a radio button or a check
// box: on its mark).
void vClick(QAbstractButton *button);
// Chooses an entry of a list as a pick from its drop-down would.
void vChoose(ComboBox *combo, int index);

// Runs act on the modal window that shows next (once the event loop runs),
// for a call that shows the window modally and waits for it. A window that
// is still open after act has run is closed, so a test never hangs on it;
// *stillOpen (when given) tells whether that was needed.
void vOnNextModal(std::function<void(QWidget *)> act, bool *stillOpen = nullptr);

// Leaves a field: with Tab to the next control, or with a click into
// another control when one is given.
void vLeave(TextBox *field, QWidget *clickInto = nullptr);
// vType, then vLeave.
void vTypeAndLeave(TextBox *field, const QString &text, QWidget *clickInto = nullptr);

// Shows the window, makes it the active one and lets pending events run.
void vShowActive(QWidget *window);
