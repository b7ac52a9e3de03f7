// The library's message box: registered with the library's messages when
// the library is loaded.
#include "coillib/model/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace brumo {

namespace {

QMessageBox::Icon iconOf(int type)
{
    switch (type & 0x70) {
    case msgCritical: return QMessageBox::Critical;
    case msgQuestion: return QMessageBox::Question;
    case msgExclamation: return QMessageBox::Warning;
    case msgInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box needs a widget application with a display, on the application's
// thread: not a process without one, the headless "offscreen" platform or
// another thread.
bool showBox(const std::string &text, int type, const std::string &title)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()
        || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QMessageBox box(iconOf(type), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    return true;
}

const bool registered = (setMessagePresenter(&showBox), true);

} // namespace

} // namespace brumo
