#include "platform/TextBox.h"

#include <QFocusEvent>

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // A user's edit reports textEdited before textChanged: by then m_before
    // still holds the text before it.
    connect(this, &QLineEdit::textEdited, this, [this] { limitEdit(); });
    connect(this, &QLineEdit::textChanged, this, [this] { m_before = text(); });
}

void TextBox::setMaxLen(int n)
{
    m_maxLen = n < 0 ? 0 : n;
}

void TextBox::limitEdit()
{
    const QString now = text();
    // Text the program set may be longer than the limit: it is not cut, the
    // user only cannot make it longer.
    const int allowed = qMax(m_maxLen, int(m_before.size()));
    if (m_maxLen == 0 || now.size() <= allowed)
        return;
    // What was inserted ends at the caret.
    const int caret = cursorPosition();
    const int excess = int(now.size()) - allowed;
    if (excess > caret) {
        setText(m_before);
        return;
    }
    QString kept = now;
    kept.remove(caret - excess, excess);
    setText(kept);
    setCursorPosition(caret - excess);
}

int TextBox::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::selLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

namespace {

// The focus moves between the controls of the window, not to or from another
// window (a message box, a pop-up list, another program): only such moves
// are the field's GotFocus and LostFocus, as the windows were written for.
bool withinWindow(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

void TextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (withinWindow(event))
        emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (withinWindow(event))
        emit lostFocus();
}
