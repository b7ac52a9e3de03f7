#pragma once
// A message sink for tests: records every message and answers from a script
// (first in, first out). With the script empty it gives the default answer
// when one is set, else the box's own default button (what Return presses),
// else OK to an OK box and the first button of any other set (Yes, OK); it
// never blocks.

#include "platform/MessageSink.h"

#include <QList>

#include <functional>

class RecordingMessageSink : public IMessageSink
{
public:
    int show(const MsgRequest &request) override;

    // Queues the answer of a coming message box; `meanwhile`, when given,
    // runs while that box is open, before the answer is given.
    void answer(int code, std::function<void()> meanwhile = {}) { m_script.append({code, std::move(meanwhile)}); }
    // The answer to every message once the script is used up (0: the first
    // button of each box).
    void setDefaultAnswer(int code) { m_default = code; }

    const QList<MsgRequest> &messages() const { return m_messages; }
    int count() const { return int(m_messages.size()); }
    // Text of the last message, empty when none was shown.
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    QStringList texts() const;
    void clear() { m_messages.clear(); m_script.clear(); }

private:
    struct Answer
    {
        int code;
        std::function<void()> meanwhile;
    };
    QList<MsgRequest> m_messages;
    QList<Answer> m_script;
    int m_default = 0;
};

// Installs a recording sink for the lifetime of the object and puts the
// previous sink back afterwards.
class ScopedRecordingSink : public RecordingMessageSink
{
public:
    ScopedRecordingSink() : m_previous(setMessageSink(this)) {}
    ~ScopedRecordingSink() override { setMessageSink(m_previous); }
    ScopedRecordingSink(const ScopedRecordingSink &) = delete;
    ScopedRecordingSink &operator=(const ScopedRecordingSink &) = delete;

private:
    IMessageSink *m_previous;
};
