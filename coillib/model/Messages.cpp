#include "coillib/model/Messages.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace brumo {

namespace {
std::mutex sinkMutex;
MessageSink installedSink;
std::atomic<MessagePresenter> presenter{nullptr};
}

MessageSink setMessageSink(MessageSink sink)
{
    std::lock_guard lock(sinkMutex);
    std::swap(installedSink, sink);
    return sink;
}

void setMessagePresenter(MessagePresenter p) { presenter = p; }

void showMessage(const std::string &text, int type, const std::string &title)
{
    MessageSink sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = installedSink;
    }
    if (sink) {
        sink(text, type, title);
        return;
    }
    const MessagePresenter p = presenter.load();
    if (p && p(text, type, title))
        return;
    std::fprintf(stderr, "BrumoH2OS: %s: %s\n", title.c_str(), text.c_str());
}

} // namespace brumo
