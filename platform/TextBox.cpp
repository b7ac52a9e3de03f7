#include "platform/TextBox.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBoundaryFinder>

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // A user's edit reports textEdited before textChanged: by then m_before
    // still holds the text before it.
    connect(this, &QLineEdit::textEdited, this, [this] { limitEdit(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_before = text();
        if (m_bHeld && text() != m_heldText)
            m_bHeld = false;
    });
}

void TextBox::setShownValue(const QString &text, double value)
{
    m_bHeld = true;
    m_held = value;
    m_heldText = text;
    setText(text);
}

bool TextBox::heldValue(double *value) const
{
    if (!m_bHeld || text() != m_heldText)
        return false;
    if (value)
        *value = m_held;
    return true;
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
    // Never half a character: what the user sees as one character (a pair
    // of surrogates, a letter with its combining accent, a flag) goes whole
    // or not at all; the text that was there before stays as it was.
    int from = caret - excess;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, now);
    graphemes.setPosition(from);
    if (!graphemes.isAtBoundary()) {
        const int inserted = caret - qMax(0, int(now.size() - m_before.size()));
        from = qMax(int(graphemes.toPreviousBoundary()), inserted);
    }
    QString kept = now;
    kept.remove(from, caret - from);
    setText(kept);
    setCursorPosition(from);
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

// ------------------------------------------------------------------ pasted text

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (m_insertHandler && !isReadOnly() && event->matches(QKeySequence::Paste)) {
        m_insertHandler(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // A key held with Ctrl, Alt or Meta is a command (copy, undo, a window's
    // mnemonic that no control answers), never a character: the box acts on
    // the key but types none of its text. AltGr is no such modifier: X11
    // reports it as the group switch, with the character it selects.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty()) {
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                          event->count());
        QLineEdit::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_insertHandler) {
        // The standard menu's "Paste" entry ("&Paste", a tab and its keys).
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction *action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) != paste)
                continue;
            disconnect(action, nullptr, this, nullptr); // the box's own paste
            connect(action, &QAction::triggered, this,
                    [this] { m_insertHandler(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(event->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_insertHandler && !isReadOnly() && event->button() == Qt::MiddleButton
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        m_insertHandler(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::dropEvent(QDropEvent *event)
{
    if (!m_insertHandler || isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The text goes in where it is dropped; what was dragged stays where it
    // was (a copy, never a move out of another field).
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_insertHandler(event->mimeData()->text());
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const bool edits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (!m_insertHandler || isReadOnly() || !edits) {
        // A composition alone is shown, not yet the box's text.
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The text the input method commits, over the range it replaces, goes
    // in as a paste does; what it still composes is shown after it.
    const QString before = text();
    const int caret = cursorPosition();
    const int from = qBound(0, caret + event->replacementStart(), int(before.size()));
    const int to = qBound(from, from + event->replacementLength(), int(before.size()));
    if (to > from)
        setSelection(from, to - from);
    else if (from != caret)
        setCursorPosition(from);
    if (!event->commitString().isEmpty())
        m_insertHandler(event->commitString());
    else if (hasSelectedText())
        del(); // a replaced range with nothing in its place
    if (text() == before)
        setCursorPosition(caret); // refused: the box stays as it was
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
}
