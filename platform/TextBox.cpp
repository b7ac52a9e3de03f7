#include "platform/TextBox.h"

#include <QFocusEvent>

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void TextBox::setMaxLen(int n)
{
    m_maxLen = n < 0 ? 0 : n;
    setMaxLength(m_maxLen == 0 ? 32767 : m_maxLen);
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
