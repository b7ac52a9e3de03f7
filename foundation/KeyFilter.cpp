#include "foundation/KeyFilter.h"

#include "foundation/FieldChecks.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "platform/Form.h"
#include "platform/TextBox.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool isAsciiLower(int k) { return k >= 'a' && k <= 'z'; }
bool isAsciiUpper(int k) { return k >= 'A' && k <= 'Z'; }
bool isDigit(int k) { return k >= '0' && k <= '9'; }

bool isNumberTag(const QString &tag)
{
    return tag.startsWith(QLatin1Char('#')) || tag.startsWith(QLatin1Char('-'));
}

int filterNumber(const KeyContext &c, int key)
{
    const int intDigits = iMaskIntDigits(c.tag, c.maxLength, c.decSep);
    const QChar sep = c.decSep.isEmpty() ? QChar() : c.decSep.at(0);
    // "." and "," both mean the decimal symbol in use: a user types the
    // one of his keyboard, whichever the program was set up with.
    const bool pointOrComma = sep == u'.' || sep == u',';
    if (pointOrComma && (key == '.' || key == ','))
        key = sep.unicode();
    // What stays of the text once the key replaces the selection.
    QString rest = c.text;
    rest.remove(c.selStart, c.selLength);
    const bool isSep = !c.decSep.isEmpty() && key == sep.unicode();
    if (isSep) {
        // One separator, whatever the mask's decimals: in a field without
        // decimals it is the field's check that takes or refuses it. A
        // separator in the selection goes with it: ",5" typed over a
        // selected ",022" is 0,5, never 5.
        if (rest.contains(sep))
            return 0;
    } else if (key != '-' && !isDigit(key)) {
        return 0;
    }
    // A sign only in front, and only one; nothing typed in front of it.
    // (Accepting it anywhere in a one-character field would let "1-" or
    // "--5" through, and a digit before it "9-5": none reads as a number.)
    if (key == '-' && (c.selStart != 0 || rest.contains(QLatin1Char('-'))))
        return 0;
    if (c.selStart == 0 && rest.startsWith(QLatin1Char('-')))
        return 0;
    if (c.selLength > 0)
        return key; // the key replaces the selection
    QString after = c.text;
    after.insert(qBound(0, c.selStart, int(after.size())), QChar(key));
    if (after.startsWith(QLatin1Char('-')))
        after.remove(0, 1);
    after.remove(QLatin1Char('-'));
    // The integer digits are the mask's; the decimals only the box's length
    // limits (the field rounds a value to its own).
    const qsizetype p = sep.isNull() ? -1 : after.indexOf(sep);
    const int integers = p < 0 ? int(after.size()) : int(p);
    if (integers > intDigits)
        return 0;
    return key;
}

// Two-digit years 00-29 are 20xx, 30-99 are 19xx.
bool validDate(const QString &text)
{
    if (text.size() < 8)
        return false;
    const int day = text.mid(0, 2).toInt();
    const int month = text.mid(3, 2).toInt();
    const QString y = text.mid(6);
    int year = y.toInt();
    if (y.size() == 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, month, day).isValid();
}

int filterDate(const KeyContext &c, int key)
{
    if (c.selStart == 2 || c.selStart == 5)
        return (key == '/' || key == '-') ? key : 0;
    if (!isDigit(key))
        return 0;
    // The date as it would read with the digit added. A selected part is
    // replaced by the key, so a field whose text is all selected (as every
    // field is when it gets the focus) can be typed over.
    QString base = c.text;
    if (c.selLength > 0)
        base.remove(c.selStart, c.selLength);
    const QString t = base + QChar(key);
    switch (t.size()) {
    case 1:
        return key <= '3' ? key : 0;
    case 2: {
        const int day = t.toInt();
        return day >= 1 && day <= 31 ? key : 0;
    }
    case 4:
        return (key == '0' || key == '1') ? key : 0;
    case 5: {
        const int day = t.left(2).toInt();
        const int month = t.mid(3, 2).toInt();
        if (month < 1 || month > 12)
            return 0;
        if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
            return 0;
        if (month == 2 && day > 29)
            return 0;
        return key;
    }
    case 7:
    case 8:
    case 9:
    case 10: {
        const QString y = t.mid(6);
        bool ok = false;
        const int year = y.toInt(&ok);
        if (!ok)
            return 0;
        if (y.size() == 1 || y.size() == 3)
            return key;
        if (y.size() == 2) {
            const bool century = year >= 19 && year <= 21;
            if (!century && !(year >= 80 && year <= 99))
                return 0;
            // 19, 20 and 21 may be the start of a four-digit year: 29/02
            // must stay open for 1984 even though 2019 is no leap year.
            if (century && !validDate(t))
                return QDate(2000, t.mid(3, 2).toInt(), t.left(2).toInt()).isValid() ? key : 0;
            return validDate(t) ? key : 0;
        }
        if (year < 1900 || year > 2035)
            return 0;
        return validDate(t) ? key : 0;
    }
    default: // 3, 6 and beyond 10
        return 0;
    }
}

int filterTime(const KeyContext &c, int key)
{
    if (c.selStart == 2)
        return (key == ':' || key == '.') ? key : 0;
    return isDigit(key) ? key : 0;
}

// The field's maximum length leaves room for so many UTF-16 units in place
// of the selection.
bool bRoomFor(const KeyContext &c, qsizetype units)
{
    return c.maxLength <= 0 || c.text.size() - c.selLength + units <= c.maxLength;
}

} // namespace

int iMaskIntDigits(const QString &tag, int maxLength, const QString &decSep)
{
    const qsizetype p = decSep.isEmpty() ? -1 : tag.indexOf(decSep);
    int intDigits = p >= 0 ? int(p) : maxLength; // separator position (from 1) minus 1
    if (tag.startsWith(QLatin1Char('-')))
        intDigits -= 1;
    return intDigits;
}

int filterKey(const KeyContext &c, int key)
{
    if (key == kKeyBack)
        return key;
    if (key == kKeyEnter)
        return 0;
    if (key == kKeyApostrophe)
        key = kKeyAcute;
    else {
        const QString &tag = c.tag;
        const QChar first = tag.isEmpty() ? QChar() : tag.at(0);
        if (first == QLatin1Char('a'))
            key = (isAsciiLower(key) || isAsciiUpper(key)) ? key : 0;
        else if (first == QLatin1Char('A'))
            key = isAsciiLower(key) ? key - 32 : (isAsciiUpper(key) ? key : 0);
        else if (first == QLatin1Char('x')) {
            // free text
        } else if (first == QLatin1Char('X'))
            key = isAsciiLower(key) ? key - 32 : key;
        else if (isNumberTag(tag))
            key = filterNumber(c, key);
        else if (tag == QLatin1String("D") || tag == QLatin1String("d"))
            key = filterDate(c, key);
        else if (tag == QLatin1String("hh:mm"))
            key = filterTime(c, key);
    }
    if (key == 0)
        return 0;
    // The field never grows beyond its maximum length, counted as the box
    // counts it (a character beyond U+FFFF takes two): a character that
    // does not fit whole is refused, never half of it kept.
    return bRoomFor(c, QChar::requiresSurrogates(char32_t(key)) ? 2 : 1) ? key : 0;
}

// --- the filter on a text box ---

namespace {

// A field of the box's window follows it in tab order: Return moves on to
// the next control, as in every field; from the last field it presses the
// window's default button.
bool bFieldFollows(const TextBox *box)
{
    const QWidget *window = box->window();
    bool after = false;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w == box) {
            after = true;
            continue;
        }
        if (after && w->window() == window && w->isVisibleTo(window) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<QPushButton *>(w))
            return true;
    }
    return false;
}

} // namespace

void vKeyPressTag(TextBox *box, int &key)
{
    if (!box)
        return;
    const int typed = key;
    KeyContext c{box->tag(), box->text(), box->selStart(), box->selLength(), box->maxLen(), gszDecSep};
    key = filterKey(c, typed);
    if (typed == kKeyEnter) {
        // Enter moves on to the next field, as Tab does.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(box, &tab);
    }
}

void vInsertFiltered(TextBox *box, const QString &text)
{
    if (!box)
        return;
    const bool number = isNumberTag(box->tag());
    // A number copied from elsewhere often comes with blanks or a line end.
    const QString pasted = number ? text.trimmed() : text;
    KeyContext c{box->tag(), box->text(), box->selStart(), box->selLength(), box->maxLen(), gszDecSep};
    QString accepted;
    // Character by character as the user sees them: a letter with its
    // combining accent, a flag or a character beyond U+FFFF goes in whole or
    // not at all.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, pasted);
    for (qsizetype from = 0, to = graphemes.toNextBoundary(); to > from; from = to, to = graphemes.toNextBoundary()) {
        const QString character = pasted.mid(from, to - from);
        const QList<uint> points = character.toUcs4();
        // Line ends, tabs and the other control characters are never typed
        // into a field.
        const bool control = std::any_of(points.begin(), points.end(),
                                         [](uint p) { return QChar::category(char32_t(p)) == QChar::Other_Control; });
        // The text ends at its first character that does not fit (the filter
        // turns a character into one of the same length): nothing after it
        // goes in, as nothing typed into a full field does. A number field
        // refuses such a text whole, through the filter below.
        if (!control && !number && !bRoomFor(c, character.size()))
            break;
        KeyContext next = c;
        QString typed;
        for (const uint point : points) {
            const int key = control ? 0 : filterKey(next, int(point));
            if (key == 0) {
                typed.clear();
                break;
            }
            const char32_t k = char32_t(key);
            const QString one = QString::fromUcs4(&k, 1);
            next.text = next.text.left(next.selStart) + one + next.text.mid(next.selStart + next.selLength);
            next.selStart += int(one.size());
            next.selLength = 0;
            typed += one;
        }
        if (typed.isEmpty()) {
            if (!number)
                continue;
            vMsgErrTxt(szInvalidValueText(pasted));
            box->setFocus();
            return;
        }
        c = next;
        accepted += typed;
    }
    if (!accepted.isEmpty())
        box->insert(accepted);
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *box = qobject_cast<TextBox *>(watched);
    auto *ke = static_cast<QKeyEvent *>(event);
    if (!box)
        return false;
    int key = 0;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        // Return moves on to the next control; from a window's last field it
        // presses the window's default button (a dialog's "&Ok").
        if (defaultButtonOf(box->window()) && !bFieldFollows(box))
            return false;
        key = kKeyEnter;
    } else if (ke->key() == Qt::Key_Backspace)
        key = kKeyBack;
    else if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // a command (copy, paste, ...): the box acts on it and types nothing
    else {
        const QString t = ke->text();
        if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
            return false; // arrows, Delete, Home, ...: not filtered
        if (box->isReadOnly())
            return false;
        const QList<uint> chars = t.toUcs4();
        if (chars.size() != 1) {
            // Several characters in one key: as a paste.
            vInsertFiltered(box, t);
            return true;
        }
        key = int(chars.front());
    }
    const int typed = key;
    vKeyPressTag(box, key);
    if (key == 0)
        return true; // refused (Enter has moved the focus)
    if (key == typed)
        return false; // passes as typed
    const char32_t k = char32_t(key);
    box->insert(QString::fromUcs4(&k, 1));
    return true;
}

void vAttachKeyFilter(TextBox *box)
{
    if (!box)
        return;
    static KeyFilter *filter = new KeyFilter(QCoreApplication::instance());
    box->installEventFilter(filter);
    box->setInsertHandler([box](const QString &text) { vInsertFiltered(box, text); });
}

void vAttachKeyFilter(Form &form)
{
    for (const auto &[index, box] : form.Txt)
        vAttachKeyFilter(box);
}
