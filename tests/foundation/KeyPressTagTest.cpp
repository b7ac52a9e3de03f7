// The keystroke filter on a real text box: keys typed as key events.
#include "foundation/FieldTable.h"
#include "foundation/Globals.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"

#include "platform/Form.h"
#include "platform/RegionalSettings.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// One key per character, a character beyond U+FFFF in one key as a
// keyboard sends it.
void type(QWidget *w, const QString &keys)
{
    for (const char32_t ch : keys.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
        QApplication::sendEvent(w, &press);
    }
}

void press(QWidget *w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w, &e);
}

// The decimal symbol in use, as the start sets it from the regional
// settings, which name it with no thousands separator.
struct DecSep
{
    explicit DecSep(const char *s) : m_old(gszDecSep), m_regional(QString::fromUtf8(s), QString())
    {
        gszDecSep = QString::fromUtf8(s);
    }
    ~DecSep() { gszDecSep = m_old; }
    QString m_old;
    ScopedRegionalSettings m_regional;
};

} // namespace

TEST(KeyPressTag, FiltersTypedKeysInABox)
{
    DecSep sep(",");
    Form f;
    f.build({
        {Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "###,##", 6},
        {Ctl::TextBox, 1, 0, 400, 900, 300, "", -1, "X", 0},
        {Ctl::TextBox, 2, 0, 800, 900, 300, "", -1, "###,#", 5},
    });
    vAttachKeyFilter(f);
    type(f.Txt(0), QStringLiteral("12a3,4.56"));
    EXPECT_EQ(f.Txt(0)->text(), "123,45");
    type(f.Txt(1), QStringLiteral("l'aria"));
    EXPECT_EQ(f.Txt(1)->text(), QString::fromUtf8("L´ARIA"));
    type(f.Txt(2), QStringLiteral("'"));
    EXPECT_EQ(f.Txt(2)->text(), QString::fromUtf8("´")); // not refused in a number field
    // Backspace and the arrows still work.
    press(f.Txt(0), Qt::Key_Backspace);
    EXPECT_EQ(f.Txt(0)->text(), "123,4");
    press(f.Txt(0), Qt::Key_Left);
    type(f.Txt(0), QStringLiteral("9"));
    EXPECT_EQ(f.Txt(0)->text(), "123,94");
}

TEST(KeyPressTag, EnterMovesToTheNextField)
{
    Form f;
    f.build({
        {Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "x", 0},
        {Ctl::TextBox, 1, 0, 400, 900, 300, "", -1, "x", 0},
    });
    vAttachKeyFilter(f);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Txt(0)->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != f.Txt(0))
        GTEST_SKIP() << "no keyboard focus on this display";
    type(f.Txt(0), QStringLiteral("ab"));
    press(f.Txt(0), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.Txt(0)->text(), "ab");
    EXPECT_EQ(QApplication::focusWidget(), f.Txt(1));

    int key = kKeyEnter;
    vKeyPressTag(f.Txt(1), key);
    EXPECT_EQ(key, 0);
}

namespace {

void paste(QWidget *w, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(w, &e);
}

void drop(QWidget *w, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(w->width() - 2, w->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The "Paste" entry of the box's own context menu.
void pasteFromMenu(QWidget *w, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
    QMenu *menu = w->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste")))
            paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void commit(QWidget *w, const QString &text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

} // namespace

// A text pasted (keys or menu), dropped or committed by an input method
// goes through the keystroke filter: a number field takes it whole, as its
// keys would go in, or keeps its text and says what it refused; another
// field takes what its filter lets through.
TEST(KeyPressTag, PastedAndDroppedTextsAreFiltered)
{
    DecSep sep(",");
    ScopedRecordingSink sink;
    Form f;
    f.build({
        {Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "###,##", 9},
        {Ctl::TextBox, 1, 0, 400, 900, 300, "", -1, "X", 0},
    });
    vAttachKeyFilter(f);
    TextBox *number = f.Txt(0);
    const std::function<void(QWidget *, const QString &)> ways[] = {paste, drop, pasteFromMenu, commit};
    for (const auto &put : ways) {
        number->setText(QStringLiteral("12"));
        sink.clear();
        put(number, QStringLiteral("abc"));
        EXPECT_EQ(number->text(), "12");
        EXPECT_EQ(sink.texts(), QStringList(QStringLiteral("Valore non valido: \"abc\"")));
        sink.clear();
        number->clear();
        put(number, QStringLiteral(" 7.5\n")); // blanks and the line end of a copied cell
        EXPECT_EQ(number->text(), "7,5");
        EXPECT_EQ(sink.count(), 0);
        put(number, QStringLiteral("1,5")); // a second separator: no number
        EXPECT_EQ(number->text(), "7,5");
        EXPECT_EQ(sink.count(), 1);
    }
    // Into a text field the letters go in as the filter turns them.
    paste(f.Txt(1), QStringLiteral("l'aria\tfresca"));
    EXPECT_EQ(f.Txt(1)->text(), QString::fromUtf8("L´ARIAFRESCA"));
}

// A value the program shows rounded is read back whole until the user types
// over it; then the text alone is the field's value.
TEST(KeyPressTag, ShownValueIsHeldUntilTypedOver)
{
    vBuildUnitTable(1, QStringLiteral("."));
    DecSep sep(".");
    Form f;
    f.build({{Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "", 0}});
    vSetUmTxt(f.Txt(0), umConduct);
    vAttachKeyFilter(f);
    TextBox *box = f.Txt(0);
    vShowFieldValue(box, 0.022, umConduct); // PUR: 0.01272 Btu*ft/h*ft2*F
    EXPECT_EQ(box->text(), ".0127");
    EXPECT_DOUBLE_EQ(flFieldValue(box, umConduct), 0.022);
    const FieldRow row{0, umConduct};
    EXPECT_DOUBLE_EQ(FieldTable::read(row, *box, QString()).value, 0.022);
    // Typed over, even back to the same text: the text is the value.
    press(box, Qt::Key_End);
    press(box, Qt::Key_Backspace);
    type(box, QStringLiteral("7"));
    EXPECT_EQ(box->text(), ".0127");
    EXPECT_NEAR(flFieldValue(box, umConduct), 0.0127 * 1055.05585262 / 3600 / (0.3048 * 5.0 / 9.0), 1e-12);
    // A value selected whole, as entering the field selects it, and typed
    // over from its separator: the separator replaces the selected one.
    box->selectAll();
    type(box, QStringLiteral(".034"));
    EXPECT_EQ(box->text(), ".034");
    EXPECT_NEAR(flFieldValue(box, umConduct), 0.034 * 1055.05585262 / 3600 / (0.3048 * 5.0 / 9.0), 1e-12);
    vBuildUnitTable(0, QStringLiteral(","));
}

namespace {

// An input method's event: what it commits, over the range of the text it
// replaces (from the caret), and what it still composes.
void inputMethod(QWidget *w, const QString &commit, int replaceFrom = 0, int replaceLength = 0,
                 const QString &composing = QString())
{
    QInputMethodEvent e(composing, {});
    e.setCommitString(commit, replaceFrom, replaceLength);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Whatever form an input method's text takes, it goes through the filter:
// a commit that comes with a composition, a commit over a range it
// replaces, a range replaced by nothing; the composition is only shown
// until it is committed, and then it is filtered as well.
TEST(KeyPressTag, InputMethodTextIsFilteredInEveryForm)
{
    DecSep sep(",");
    ScopedRecordingSink sink;
    Form f;
    f.build({
        {Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "###,##", 9},
        {Ctl::TextBox, 1, 0, 400, 900, 300, "", -1, "x", 100},
    });
    vAttachKeyFilter(f);
    TextBox *number = f.Txt(0);
    number->setText(QStringLiteral("1"));
    // "1e5" over the "1" before the caret: refused whole, the "1" kept.
    inputMethod(number, QStringLiteral("1e5"), -1, 1);
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(number->cursorPosition(), 1);
    EXPECT_EQ(sink.texts(), QStringList(QStringLiteral("Valore non valido: \"1e5\"")));
    // A commit with a composition going on.
    sink.clear();
    inputMethod(number, QStringLiteral("e5"), 0, 0, QStringLiteral("7"));
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(sink.count(), 1);
    inputMethod(number, QStringLiteral("2.5"), 0, 0, QStringLiteral("7"));
    EXPECT_EQ(number->text(), "12,5"); // the composition is not the box's text
    inputMethod(number, QStringLiteral("7"));
    EXPECT_EQ(number->text(), "12,57");
    // A number over the whole text goes in as typed; a range replaced by
    // nothing is deleted.
    inputMethod(number, QStringLiteral("3.25"), -5, 5);
    EXPECT_EQ(number->text(), "3,25");
    inputMethod(number, QString(), -2, 2);
    EXPECT_EQ(number->text(), "3,");
    EXPECT_EQ(sink.count(), 1);

    // Into a text field line ends, NUL and the other control characters
    // never go in, and an apostrophe is stored as "´".
    TextBox *text = f.Txt(1);
    const QString withControls = QStringLiteral("Ro\r\nssi") + QChar(0) + QStringLiteral("\td'A");
    inputMethod(text, withControls, 0, 0, QStringLiteral("ng"));
    EXPECT_EQ(text->text(), QString::fromUtf8("Rossid´A"));
    inputMethod(text, QStringLiteral("ngelo's"), 0, 0);
    EXPECT_EQ(text->text(), QString::fromUtf8("Rossid´Angelo´s"));
    inputMethod(text, QStringLiteral("Bianchi"), -15, 15, QStringLiteral("x"));
    EXPECT_EQ(text->text(), "Bianchi");
}

// A key that carries several characters at once goes through the filter as
// a paste does.
TEST(KeyPressTag, KeyWithSeveralCharactersIsFiltered)
{
    DecSep sep(",");
    ScopedRecordingSink sink;
    Form f;
    f.build({
        {Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "###,##", 9},
        {Ctl::TextBox, 1, 0, 400, 900, 300, "", -1, "X", 0},
    });
    vAttachKeyFilter(f);
    type(f.Txt(0), QStringLiteral("1"));
    QKeyEvent twoChars(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("e5"));
    QApplication::sendEvent(f.Txt(0), &twoChars);
    EXPECT_EQ(f.Txt(0)->text(), "1");
    EXPECT_EQ(sink.count(), 1);
    QKeyEvent letters(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("o'\n"));
    QApplication::sendEvent(f.Txt(1), &letters);
    EXPECT_EQ(f.Txt(1)->text(), QString::fromUtf8("O´"));
}

// A field's length limit counts as the field does (a character beyond
// U+FFFF takes two) and never keeps half of such a character, however it
// comes: typed, pasted, dropped or committed.
TEST(KeyPressTag, LengthLimitNeverSplitsACharacter)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
    ScopedRecordingSink sink;
    Form f;
    f.build({{Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "x", 5}});
    vAttachKeyFilter(f);
    TextBox *box = f.Txt(0);
    const std::function<void(QWidget *, const QString &)> ways[] = {paste, drop, commit, type};
    for (const auto &put : ways) {
        box->setText(QStringLiteral("abc"));
        box->end(false);
        put(box, QStringLiteral("d") + emoji);
        EXPECT_EQ(box->text(), "abcd"); // the emoji would make six
        box->setText(QStringLiteral("abc"));
        box->end(false);
        put(box, emoji + QStringLiteral("d"));
        EXPECT_EQ(box->text(), QStringLiteral("abc") + emoji); // whole, and nothing after it
    }
    // What is seen as one character but written with several: a letter with
    // a combining accent, a flag of two regional indicators (four units).
    // Pasted, dropped or committed at once, it goes whole or not at all.
    const QString eAcute = QStringLiteral("e") + QChar(0x0301);
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9");
    for (const auto &put : {paste, drop, commit}) {
        box->setText(QStringLiteral("abc"));
        box->end(false);
        put(box, QStringLiteral("d") + eAcute);
        EXPECT_EQ(box->text(), "abcd");
        box->setText(QStringLiteral("a"));
        box->end(false);
        put(box, flag);
        EXPECT_EQ(box->text(), QStringLiteral("a") + flag); // five units: it fits
        box->setText(QStringLiteral("ab"));
        box->end(false);
        put(box, flag);
        EXPECT_EQ(box->text(), "ab");
    }
    // A box without the filter keeps no half character either.
    TextBox bare;
    bare.setMaxLen(5);
    bare.setText(QStringLiteral("abcd"));
    bare.end(false);
    bare.insert(emoji);
    EXPECT_EQ(bare.text(), "abcd");
    bare.setText(QStringLiteral("abc"));
    bare.end(false);
    bare.insert(QStringLiteral("x") + emoji + QStringLiteral("y"));
    EXPECT_EQ(bare.text(), "abcx");
    bare.setText(QStringLiteral("abc"));
    bare.end(false);
    bare.insert(QStringLiteral("d") + eAcute);
    EXPECT_EQ(bare.text(), "abcd");
    EXPECT_EQ(sink.count(), 0);
}

namespace {

// A key that carries the whole text at once, as some keyboards and
// input tools send several characters in one key.
void keyWithText(QWidget *w, const QString &text)
{
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Text that does not fit a field's limit ends at its first character that
// does not fit: nothing after that character goes in, however the text
// comes (a 100-character field, as the company's name in the settings).
TEST(KeyPressTag, TextBeyondTheLimitEndsAtTheFirstCharacterThatDoesNotFit)
{
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9"); // four UTF-16 units
    const QString eAcute = QStringLiteral("e") + QChar(0x0301);                 // two units, one character
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");               // U+1F600, two units
    struct Case
    {
        int letters;  // already in the field, caret at the end
        QString put;
        QString kept; // what goes in after the letters
    };
    const Case cases[] = {
        {99, flag + QStringLiteral("b"), QString()},
        {99, eAcute + QStringLiteral("b"), QString()},
        {99, emoji + QStringLiteral("b"), QString()},
        {97, flag + QStringLiteral("bc"), QString()}, // three units left: the flag takes four
        {99, QStringLiteral("xy"), QStringLiteral("x")},
        {96, flag + QStringLiteral("b"), flag},
        {98, eAcute + QStringLiteral("b") + emoji, eAcute},
        {97, QStringLiteral("b") + emoji + QStringLiteral("c"), QStringLiteral("b") + emoji},
        {98, QStringLiteral("b") + flag + QStringLiteral("c"), QStringLiteral("b")},
    };
    ScopedRecordingSink sink;
    Form f;
    // Wide enough for the whole text: a drop at its right end goes there.
    f.build({{Ctl::TextBox, 0, 0, 0, 30000, 300, "", -1, "x", 100}});
    vAttachKeyFilter(f);
    TextBox *box = f.Txt(0);
    const std::pair<const char *, std::function<void(QWidget *, const QString &)>> ways[] = {
        {"paste", paste}, {"menu", pasteFromMenu}, {"drop", drop}, {"commit", commit}, {"key", keyWithText}};
    for (const auto &[way, put] : ways) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(way) + " after " + std::to_string(c.letters) + ": " + c.put.toStdString());
            const QString letters(c.letters, QLatin1Char('a'));
            box->setText(letters);
            box->end(false);
            put(box, c.put);
            EXPECT_EQ(box->text().toStdString(), (letters + c.kept).toStdString());
        }
    }
    EXPECT_EQ(sink.count(), 0);
}

namespace {

// A key as the desktop sends it: its code, the modifiers held, the text.
void key(QWidget *w, int code, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(w, &release);
}

} // namespace

// A key held with Ctrl, Alt or Meta is a command, never a character: it
// types nothing, whatever text it carries. AltGr, which X11 reports as the
// group switch (an Italian keyboard's "@", "#", "[", "€"), Shift and the
// keypad type as ever; the editing commands still act.
TEST(KeyPressTag, KeysWithCommandModifiersNeverType)
{
    DecSep sep(",");
    ScopedRecordingSink sink;
    Form f;
    f.build({
        {Ctl::TextBox, 0, 0, 0, 900, 300, "", -1, "x", 0},
        {Ctl::TextBox, 1, 0, 400, 900, 300, "", -1, "###,##", 6},
    });
    vAttachKeyFilter(f);
    struct Case
    {
        const char *what;
        int field;
        int code;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        const char *typed; // what the field holds after "1" and the key
    };
    const Case cases[] = {
        {"Alt+Q", 0, Qt::Key_Q, Qt::AltModifier, "q", "1"},
        {"Alt+Z", 1, Qt::Key_Z, Qt::AltModifier, "z", "1"},
        {"Alt+Shift+Q", 0, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "Q", "1"},
        {"Alt+5", 1, Qt::Key_5, Qt::AltModifier, "5", "1"},
        {"Meta+Q", 0, Qt::Key_Q, Qt::MetaModifier, "q", "1"},
        {"Ctrl+Alt+ò", 0, Qt::Key_Ograve, Qt::ControlModifier | Qt::AltModifier, "ò", "1"},
        {"Ctrl+Alt+Q", 0, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "q", "1"},
        {"AltGr+ò", 0, Qt::Key_At, Qt::GroupSwitchModifier, "@", "1@"},
        {"AltGr+E", 0, 0x20AC, Qt::GroupSwitchModifier, "€", "1€"},
        {"AltGr+Shift+è", 0, Qt::Key_BraceLeft, Qt::GroupSwitchModifier | Qt::ShiftModifier, "{", "1{"},
        {"Shift+Q", 0, Qt::Key_Q, Qt::ShiftModifier, "Q", "1Q"},
        {"keypad 5", 1, Qt::Key_5, Qt::KeypadModifier, "5", "15"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextBox *box = f.Txt(c.field);
        box->setText(QStringLiteral("1"));
        box->end(false);
        key(box, c.code, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(box->text().toStdString(), c.typed);
    }

    // Select all, copy, cut, paste, undo: the keys as X11 sends them (Ctrl
    // turns a letter's text into a control character) and as a test tool
    // sends them (the letter itself).
    for (const bool controlText : {true, false}) {
        SCOPED_TRACE(controlText ? "control characters" : "letters");
        const auto ctrl = [&](int code, char letter) {
            key(f.Txt(0), code, Qt::ControlModifier,
                controlText ? QString(QChar(letter - 'a' + 1)) : QString(QLatin1Char(letter)));
        };
        TextBox *box = f.Txt(0);
        box->setText(QStringLiteral("aria"));
        box->end(false);
        QApplication::clipboard()->clear();
        ctrl(Qt::Key_A, 'a');
        EXPECT_EQ(box->selectedText(), "aria");
        ctrl(Qt::Key_C, 'c');
        EXPECT_EQ(QApplication::clipboard()->text(), "aria");
        ctrl(Qt::Key_X, 'x');
        EXPECT_EQ(box->text(), "");
        ctrl(Qt::Key_V, 'v');
        ctrl(Qt::Key_V, 'v');
        EXPECT_EQ(box->text(), "ariaaria");
        ctrl(Qt::Key_Z, 'z');
        EXPECT_EQ(box->text(), "aria");
    }
    EXPECT_EQ(sink.count(), 0);
}
