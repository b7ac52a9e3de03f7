#include "platform/TextBox.h"

#include <QFocusEvent>

namespace {

// Focus that comes or goes with the window's activation, not with a move
// between controls.
bool isWindowFocusChange(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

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

void TextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!isWindowFocusChange(event))
        emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!isWindowFocusChange(event))
        emit lostFocus();
}
