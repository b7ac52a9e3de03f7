#pragma once
// The keystroke filter of every data-entry field. The field's Tag says what
// it accepts:
//   "a..."  letters A-Z, a-z            "A..."  letters, turned to capitals
//   "x..."  any character               "X..."  any, a-z turned to capitals
//   "#..." or "-..."  a number: "-", digits within the mask's integer
//           digits ("###,##") and one decimal separator; where the
//           separator is "." or ",", the other of the two is taken as it.
//           The separator goes in even where the mask has no decimals, and
//           decimals beyond the mask's go in too: the field rounds a typed
//           value and refuses a decimal in a count, never joins its digits
//           or cuts them
//   "D"/"d" a date dd/mm/yy or dd/mm/yyyy   "hh:mm"  a time
//   anything else (or empty): any character.
// Whatever the Tag, Backspace passes, Enter moves to the next field and an
// apostrophe becomes the acute accent "´" (the form the database stores).
// In a window with a default button (a dialog's "&Ok") Return in its last
// field presses that button instead of moving on. A field's maximum length counts UTF-16 units,
// as the box does; a character that does not fit whole is refused.
//
// filterKey() is the whole decision as a pure function, on one character
// (a code point); vKeyPressTag() applies it to a text box and KeyFilter
// applies it to every key typed. Every other way text enters a field (a
// paste, a drop, an input method's commit with or without a composition or
// a replaced range, a key that carries several characters) goes through the
// same filter, character by character (vInsertFiltered): a number field
// takes it whole or refuses it with a message, another field takes what
// passes up to its first character that does not fit; control characters
// never go in. A key held with Ctrl, Alt or Meta passes to the box, which
// acts on it as a command and types nothing.

#include <QObject>
#include <QString>

class Form;
class TextBox;

constexpr int kKeyBack = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyApostrophe = 0x27;
constexpr int kKeyAcute = 0xB4;

struct KeyContext
{
    QString tag;
    QString text;      // the field's text before the key
    int selStart = 0;  // caret position, or start of the selection
    int selLength = 0; // characters selected
    int maxLength = 0; // 0 = unlimited
    QString decSep = QStringLiteral(",");
};

// The key (a character's code point) after filtering: the same code, a
// changed code, or 0 (refused). Enter gives 0; the caller moves the focus.
int filterKey(const KeyContext &ctx, int key);

// The integer digits a number Tag allows (its decimals only the box's length
// limits: the field rounds a value to its own).
int iMaskIntDigits(const QString &tag, int maxLength, const QString &decSep);

// Filters a key typed into a box with the decimal separator in force
// (gszDecSep); Enter sends a Tab to the window. key is changed in place.
void vKeyPressTag(TextBox *box, int &key);

// Inserts a text into a box as if it were typed key by key; into a number
// field only as a whole, else the box keeps its text and the message
// "Valore non valido" names what was refused.
void vInsertFiltered(TextBox *box, const QString &text);

// Event filter that runs vKeyPressTag on every key typed into a text box.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs the keystroke filter on one box, or on every text box of a window.
void vAttachKeyFilter(TextBox *box);
void vAttachKeyFilter(Form &form);
