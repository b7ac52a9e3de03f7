#pragma once
// A selection window after a real start-up of the program on a temporary
// copy of its folder, in the language and unit system a test chooses, with
// the recording message sink: what every window's tests share.

#include "shell/StartupFixture.h"

#include "catalogue/Loaders.h"
#include "catalogue/Records.h"
#include "foundation/Database.h"
#include "foundation/Recordset.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "selection/ProgramFiles.h"
#include "selection/SelWindow.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QKeySequence>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>
#include <memory>

// The rows of the cart.
inline int iCartRows()
{
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT COUNT(*) AS n FROM TbCart"), rs) || rs.Eof())
        return -1;
    return rs.Value(QStringLiteral("n")).toInt();
}

// Closes, and counts, every modal window that opens while it lives: a
// test that expects none never waits on one that came.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                ++m_opened;
                modal->hide();
            }
        });
        m_timer.start();
    }
    int opened() const { return m_opened; }

private:
    QTimer m_timer;
    int m_opened = 0;
};

// Presses a button's access key as a user does, in the window (made the
// active one, as it is for a user who types in it; a window that closed
// over it does not give the activation back on the offscreen platform),
// the focus where it was in it, and lets what the key does happen: a shown
// button answers its key with a click a moment later (it stays down until
// then), which is waited for with what the click runs; a hidden button
// does nothing.
inline void vPressAccessKey(QWidget &window, QAbstractButton *button)
{
    vShowActive(&window);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    QWidget *focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : &window, QKeySequence::mnemonic(button->text()));
    if (button->isDown()) {
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 10000)) << button->text().toStdString();
    }
    QApplication::processEvents();
}

// Nothing of an earlier result is left to act on: the grid is empty, the
// buttons that need a row are hidden, and none of the four result actions,
// asked for by its button's access key or by the window's dispatch, opens
// a window (sheet, file name, customer, cart) or adds a row to the cart.
inline void vExpectNoResultLeft(CSelWindow &frm)
{
    EXPECT_EQ(frm.xaGrid.rowCount(), 0);
    for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile})
        EXPECT_TRUE(frm.Cmd(i)->isHidden()) << i;
    const ModalCloser closer;
    const int cart = iCartRows();
    for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile}) {
        vPressAccessKey(frm, frm.Cmd(i));
        frm.vCmdClick(i);
        QApplication::processEvents();
    }
    EXPECT_EQ(closer.opened(), 0);
    EXPECT_EQ(iCartRows(), cart);
}

template <typename Frm>
class SelWindowTest : public StartupTest
{
protected:
    using F = Frm;
    std::unique_ptr<Frm> frm;

    void TearDown() override
    {
        frm.reset();
        vResetCell(gstCell);
        StartupTest::TearDown();
    }

    // Starts the program in a language (0 Italian, 1 English) and unit
    // system (0 metric, 1 imperial) and opens the window.
    void open(const char *lang = "0", const char *unitSys = "0")
    {
        setKey("LINGUA", lang);
        setKey("SISTEMA METRICO", unitSys);
        ASSERT_TRUE(shell::bStartUp());
        vRecordProgramFiles(); // as the program does once started
        reopen();
    }

    // Opens the window again (after the cold-room record changed).
    void reopen()
    {
        frm.reset();
        frm = std::make_unique<Frm>();
        vShowActive(frm.get());
        sink.clear();
    }

    TextBox *txt(int i) const { return frm->Txt(i); }
    ComboBox *cmb(int i) const { return frm->Cmb(i); }

    // Chooses, as a pick from the drop-down, the entry whose shown text
    // starts with the text.
    bool choose(int list, const QString &start) const
    {
        ComboBox *c = cmb(list);
        for (int i = 0; i < c->listCount(); ++i)
            if (ComboBox::visiblePart(c->list(i)).startsWith(start)) {
                vChoose(c, i);
                return true;
            }
        return false;
    }

    QStringList shownEntries(int list) const
    {
        QStringList out;
        for (int i = 0; i < cmb(list)->listCount(); ++i)
            out << ComboBox::visiblePart(cmb(list)->list(i));
        return out;
    }

    void calcolo() const { vClick(frm->Cmd(CSelWindow::cmdCalc)); }

    // A value typed into a field and what its check says: the message, or
    // nothing (null) when the value is accepted.
    struct FieldCase
    {
        int field;
        const char *typed;
        const char *message;
    };

    // Types each value into its field and checks the field, in order: a
    // refused value gets its message alone, an accepted one no word.
    void expectFieldChecks(std::initializer_list<FieldCase> cases)
    {
        for (const FieldCase &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " in field " + std::to_string(c.field));
            sink.clear();
            vType(txt(c.field), QString::fromUtf8(c.typed));
            EXPECT_EQ(frm->iChkField(c.field), c.message != nullptr);
            EXPECT_EQ(sink.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        }
    }

    QString cell(int row, int col) const { return frm->TG->cellText(row, col); }

    // A Calcolo that lists a result, then refuse() and a Calcolo it makes
    // refused: one message, holding the text given, and nothing of the
    // result left.
    void expectRefusalLeavesNoResult(const std::function<void()> &refuse, const QString &message)
    {
        sink.clear();
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(frm->Cmd(CSelWindow::cmdFile)->isHidden());
        refuse();
        sink.clear();
        calcolo();
        ASSERT_EQ(sink.count(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(sink.lastText().contains(message)) << sink.lastText().toStdString();
        expectNoResultLeft();
    }

    // Nothing of an earlier result is left to act on (vExpectNoResultLeft).
    void expectNoResultLeft() const { vExpectNoResultLeft(*frm); }

    // The texts of "TbPrt0" (the printed list), row by row in the order
    // written: the columns sz0 to sz9, then szA.
    static QList<QStringList> prt0Rows()
    {
        QList<QStringList> rows;
        CRecordset rs;
        if (!goDatabase().RSOpen(QStringLiteral("TOVIRA"), QStringLiteral("SELECT * FROM TbPrt0 ORDER BY iPri_Key"), rs))
            return rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const char *c : {"sz0", "sz1", "sz2", "sz3", "sz4", "sz5", "sz6", "sz7", "sz8", "sz9", "szA"})
                r << rs.Value(QString::fromLatin1(c)).toString();
            rows << r;
        }
        return rows;
    }
};
