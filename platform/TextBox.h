#pragma once
// A data-entry field. Its Tag names what the field accepts (an input mask such
// as "###,#", "x", "A", "D", "hh:mm"); the keystroke filter reads it. A
// maximum length of 0 means no limit, as in the window layouts.
// Like the fields the windows were written for, the maximum length limits
// what the user types or pastes; text set by the program is never cut (a
// computed value may be longer than the mask).

#include <QLineEdit>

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

signals:
    // The focus came from, or went to, another control of the same window;
    // a message box or another window taking the focus raises neither.
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Keeps of what the user just inserted only as much as fits.
    void limitEdit();

    QString m_tag;
    int m_maxLen = 0;
    QString m_before; // the text before the user's current edit
};

// A control's own "visible" flag: set unless the control itself was hidden,
// whether or not its window is on screen.
inline bool bVisible(const QWidget *w)
{
    return w && !w->isHidden();
}
