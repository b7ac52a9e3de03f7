// The keystroke filter on a real text box: keys typed as key events.
#include "foundation/FieldTable.h"
#include "foundation/Globals.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"

#include "platform/Form.h"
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

void type(QWidget *w, const QString &keys)
{
    for (QChar ch : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

void press(QWidget *w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w, &e);
}

struct DecSep
{
    explicit DecSep(const char *s) : m_old(gszDecSep) { gszDecSep = QString::fromUtf8(s); }
    ~DecSep() { gszDecSep = m_old; }
    QString m_old;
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
    vBuildUnitTable(0, QStringLiteral(","));
}
