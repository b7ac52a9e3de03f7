#pragma once
// The cold-room windows after a real start-up (configuration, databases,
// dictionary, catalogues) in a temporary copy of the program folder, with
// what a user does to a window: typing into a field, moving the focus,
// clicking, answering the dialogs a window opens modally.

#include "shell/StartupFixture.h"

#include "catalogue/Records.h"
#include "foundation/Globals.h"
#include "platform/TextBox.h"
#include "shell/DialogResult.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

// Texts in the test's messages as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class ColdRoomTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        vResetCell(gstCell);
        vResetCell(gstCellLast);
        giLastCmd = 0;
    }

    // The program started in a language (0 Italian, 1 English) and unit
    // system (0 metric, 1 imperial).
    void start(int lang = 0, int unitSys = 0)
    {
        setKey("LINGUA", QByteArray::number(lang).constData());
        setKey("SISTEMA METRICO", QByteArray::number(unitSys).constData());
        ASSERT_TRUE(shell::bStartUp());
        sink.clear();
    }

    // The program started in Italian with metric units on a machine whose
    // decimal symbol is ",", or in English with imperial units and ".".
    void startIn(bool imperial)
    {
        m_symbol.reset();
        m_symbol = std::make_unique<ScopedRegionalSettings>(QString::fromLatin1(imperial ? "." : ","),
                                                            QString::fromLatin1(imperial ? "," : "."));
        start(imperial ? 1 : 0, imperial ? 1 : 0);
        ASSERT_EQ(gszDecSep, QString::fromLatin1(imperial ? "." : ","));
    }

private:
    std::unique_ptr<ScopedRegionalSettings> m_symbol;
};

// Types the text into a field key by key, as the keyboard does (the
// keystroke filter sees every key). The field's old text is replaced.
inline void typeInto(TextBox *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(box, &del);
        return;
    }
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

// Moves the keyboard focus to a control, as a click or Tab does (the
// window first made the active one, waiting a moment for a display that
// maps windows late).
inline void focusTo(QWidget *w)
{
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != w->window() && waited.elapsed() < 1000) {
        QApplication::setActiveWindow(w->window());
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Runs act on the next modal dialog, from within its own event loop. A
// dialog that act leaves open is closed after a while and the test fails,
// so a test never hangs on it.
inline void onNextModal(const std::function<void(QDialog &)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        QPointer<QDialog> guard(dlg);
        QTimer::singleShot(10000, dlg, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "dialog " << guard->objectName().toStdString() << " left open";
                guard->reject();
            }
        });
        act(*dlg);
    });
}
