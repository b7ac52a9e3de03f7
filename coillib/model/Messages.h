#pragma once
// The library's message boxes go through one sink that the library owns.
// Without an installed sink a message goes to the presenter that the result
// output registers (a modal box, when the process has a widget application
// with a display and the message comes from its thread) and, when no
// presenter shows it, to the standard error stream: a caller without a
// display, or a headless test, never waits on a box. Tests install a
// recording sink.

#include <functional>
#include <string>

namespace brumo {

// Message-box type values (icon), as the library passes them.
enum MessageType : int {
    msgCritical = 16,
    msgQuestion = 32,
    msgExclamation = 48,
    msgInformation = 64,
};

using MessageSink = std::function<void(const std::string &text, int type, const std::string &title)>;

// Installs a sink and returns the one it replaces (empty for the default).
MessageSink setMessageSink(MessageSink sink);
void showMessage(const std::string &text, int type, const std::string &title);

// Shows a message and answers true, or answers false when it cannot.
using MessagePresenter = bool (*)(const std::string &text, int type, const std::string &title);
void setMessagePresenter(MessagePresenter presenter);

} // namespace brumo
