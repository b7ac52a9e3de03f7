#include "coillib/model/Messages.h"

#include "platform/MessageSink.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <mutex>

namespace brumo {

namespace {

std::mutex sinkMutex;
MessageSink installedSink;

MsgIcon iconOf(int type)
{
    switch (type & 0x70) {
    case msgCritical: return MsgIcon::Critical;
    case msgQuestion: return MsgIcon::Question;
    case msgExclamation: return MsgIcon::Exclamation;
    case msgInformation: return MsgIcon::Information;
    default: return MsgIcon::None;
    }
}

// A box needs a widget application with a display, on the application's
// thread; anywhere else (a caller without a display, the headless
// "offscreen" platform, another thread) the message goes to stderr.
bool canShowBox()
{
    const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread()
           && QGuiApplication::platformName() != QLatin1String("offscreen");
}

void defaultSink(const std::string &text, int type, const std::string &title)
{
    if (canShowBox()) {
        QMessageBoxSink box;
        box.show(MsgRequest{QString::fromStdString(text), QString::fromStdString(title), iconOf(type), MsgButtons::Ok});
        return;
    }
    std::fprintf(stderr, "BrumoH2OS: %s: %s\n", title.c_str(), text.c_str());
}

} // namespace

MessageSink setMessageSink(MessageSink sink)
{
    std::lock_guard lock(sinkMutex);
    std::swap(installedSink, sink);
    return sink;
}

void showMessage(const std::string &text, int type, const std::string &title)
{
    MessageSink sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = installedSink;
    }
    if (sink)
        sink(text, type, title);
    else
        defaultSink(text, type, title);
}

} // namespace brumo
