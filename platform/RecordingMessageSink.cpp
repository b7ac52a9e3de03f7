#include "platform/RecordingMessageSink.h"

#include <QStringList>

int RecordingMessageSink::show(const MsgRequest &request)
{
    m_messages.append(request);
    if (!m_script.isEmpty()) {
        const Answer answer = m_script.takeFirst();
        if (answer.meanwhile)
            answer.meanwhile();
        return answer.code;
    }
    if (m_default != 0)
        return m_default;
    if (request.defaultButton != 0)
        return request.defaultButton;
    switch (request.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return kAnsYes;
    default: return kAnsOk;
    }
}

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const MsgRequest &m : m_messages)
        out << m.text;
    return out;
}
