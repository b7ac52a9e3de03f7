#pragma once
// A data-entry field. Its Tag names what the field accepts (an input mask such
// as "###,#", "x", "A", "D", "hh:mm"); the keystroke filter reads it. A
// maximum length of 0 means no limit, as in the window layouts.
// Like the fields the windows were written for, the maximum length limits
// what the user types or pastes; text set by the program is never cut (a
// computed value may be longer than the mask).
//
// A value the program shows rounded (a default, a value taken from a list or
// derived from others) is held whole behind the box's text for as long as
// the text is the one shown; once the user edits the text, the text alone is
// the box's value.
//
// What the user pastes (keys, the context menu, the middle button), drops or
// commits through an input method (also with a composition still going on,
// or over a range of the text it replaces) goes to the box's insert handler
// when it has one (the keystroke filter installs it), which inserts what it
// accepts; a composition is only shown until it is committed. The maximum
// length never keeps half of a character beyond U+FFFF. A key held with
// Ctrl, Alt or Meta types nothing: it is a command, and the box only acts
// on the commands it knows (copy, paste, undo, select all, ...).

#include <QLineEdit>

#include <functional>

class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // 0 = unlimited.
    int maxLen() const { return m_maxLen; }
    void setMaxLen(int n);

    // Caret position and selection as the keystroke filter sees them.
    int selStart() const;
    int selLength() const;

    // Shows the text of a value and holds the value behind it.
    void setShownValue(const QString &text, double value);
    // The value held behind the text, while the text is the one shown.
    bool heldValue(double *value) const;

    // Receives the text of a paste, a drop or an input method's commit
    // instead of the box (null: the text is inserted as it is).
    using InsertHandler = std::function<void(const QString &)>;
    void setInsertHandler(InsertHandler handler) { m_insertHandler = std::move(handler); }

signals:
    // The focus came from, or went to, another control of the same window;
    // a message box or another window taking the focus raises neither.
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Keeps of what the user just inserted only as much as fits.
    void limitEdit();

    QString m_tag;
    int m_maxLen = 0;
    QString m_before; // the text before the user's current edit
    bool m_bHeld = false;
    double m_held = 0;
    QString m_heldText;
    InsertHandler m_insertHandler;
};

// A control's own "visible" flag: set unless the control itself was hidden,
// whether or not its window is on screen.
inline bool bVisible(const QWidget *w)
{
    return w && !w->isHidden();
}
