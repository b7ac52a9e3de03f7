/*
 * Sends key and mouse events straight to widgets with QApplication::sendEvent, so each is handled
 * before the call returns, and runs the event loop only where a step needs a user's pace. vType
 * and vTypeKeyByKey share vTypeKeys, which clears a line edit with vPressKey first. vOnNextModal
 * arms a timer that waits for the next modal window, so it must be called before the call that
 * opens that window.
 */
#include "support/UserInput.h"

#include "platform/ComboBox.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace {

void vTypeKeys(QWidget *field, const QString &text, bool paced)
{
    field->setFocus();
    // Only a QLineEdit that holds text is cleared; any other widget keeps its text and the keys
    // are added to it.
    if (auto *edit = qobject_cast<QLineEdit *>(field); edit && !edit->text().isEmpty()) {
        edit->selectAll();
        vPressKey(field, Qt::Key_Backspace);
    }
    for (QChar ch : text) {
        if (paced)
            QApplication::processEvents();
        // Each character goes out with key code 0 and the character as its text, so the receiver
        // reads what was typed from the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &release);
    }
    if (paced)
        QApplication::processEvents();
}

} // namespace

void vType(QWidget *field, const QString &text)
{
    vTypeKeys(field, text, false);
}

void vTypeKeyByKey(QWidget *field, const QString &text)
{
    vTypeKeys(field, text, true);
}

void vPressKey(QWidget *w, int key)
{
    // Return and Enter carry "\r" as their text, as a real press of them does; other keys carry
    // none.
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void vTypeAtFocus(const QString &text)
{
    // The window that has just opened is the active one by now.
    QApplication::processEvents();
    // Split into code points so that a character outside the basic plane goes out as one key, not
    // as two surrogate halves.
    for (const char32_t ch : text.toUcs4()) {
        // The focus is read again before each key, since a key may move it; typing stops when
        // nothing has it.
        QWidget *at = QApplication::focusWidget();
        if (!at)
            return;
        const QString key = QString::fromUcs4(&ch, 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(at, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QApplication::sendEvent(at, &release);
    }
}

void vClick(QAbstractButton *button)
{
    QPointF at = QRectF(button->rect()).center();
    // A radio button or a check box answers a click on its mark and its text
    // only, not on the rest of its width (a short translated caption leaves
    // the middle empty): the click goes on the mark.
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    // Only x moves, to half the mark's width; y stays in the middle of the button.
    if (radio || qobject_cast<QCheckBox *>(button))
        at.setX(button->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                             nullptr, button) / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

void vChoose(ComboBox *combo, int index)
{
    combo->setFocus();
    combo->setListIndex(index);
}

void vOnNextModal(std::function<void(QWidget *)> act, bool *stillOpen)
{
    if (stillOpen)
        *stillOpen = false;
    // Polled until the modal window is up (its opener enters the modal loop
    // after this call returns); given up after a few seconds.
    auto *timer = new QTimer;
    // Interval 0 fires on every pass of the event loop; the parentless timer deletes itself on
    // both exits, and stillOpen must outlive it.
    timer->setInterval(0);
    QElapsedTimer since;
    since.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, since, act = std::move(act), stillOpen] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            // Five seconds without a visible modal window ends the wait: act never runs and
            // *stillOpen stays false.
            if (since.elapsed() > 5000) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        // Stopped before act, so an event loop run inside act cannot fire it again for the same
        // window.
        timer->stop();
        timer->deleteLater();
        act(modal);
        // The QPointer turns null when act destroys the window, which then needs no closing.
        if (modal && modal->isVisible()) {
            if (stillOpen)
                *stillOpen = true;
            modal->hide();
        }
    });
    timer->start();
}

void vLeave(TextBox *field, QWidget *clickInto)
{
    if (clickInto) {
        clickInto->setFocus(Qt::MouseFocusReason);
    } else {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(field, &tab);
    }
    // Runs what the focus change posted, so the field's handling of being left is done when the
    // caller looks.
    QApplication::processEvents();
}

void vTypeAndLeave(TextBox *field, const QString &text, QWidget *clickInto)
{
    vType(field, text);
    vLeave(field, clickInto);
}

void vShowActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // Sets Qt's active window directly as well, without waiting for the window system to carry out
    // activateWindow.
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}
