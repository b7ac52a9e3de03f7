#include "foundation/StdMessages.h"

#include "platform/MessageSink.h"

#include <cerrno>

namespace {

TranslateFn g_translate = nullptr;

} // namespace

QString szMsgTranslated(const QString &text)
{
    return g_translate ? g_translate(text) : text;
}

void vSetMessageTranslator(TranslateFn translate)
{
    g_translate = translate;
}

void vMsgErr(const QString &text)
{
    iMsgBox(szMsgTranslated(text), MsgButtons::Ok, MsgIcon::Critical, kMsgTitle);
}

void vMsgErrTxt(const QString &text)
{
    iMsgBox(text, MsgButtons::Ok, MsgIcon::Critical, kMsgTitle);
}

void vMsgInfo(const QString &text)
{
    iMsgBox(szMsgTranslated(text), MsgButtons::Ok, MsgIcon::Information, kMsgTitle);
}

std::int16_t iAskYesNo(const QString &text, AskDefault byDefault)
{
    const MsgRequest question{szMsgTranslated(text), kMsgTitle, MsgIcon::Question, MsgButtons::YesNo,
                              byDefault == AskDefault::No ? int(kAnsNo) : 0};
    const int answer = messageSink().show(question);
    return answer == kAnsYes ? std::int16_t(kAnsYes) : std::int16_t(kAnsNo);
}

QString szWriteFailureCause(int systemError)
{
    switch (systemError) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return szMsgTranslated(QStringLiteral("Il disco è pieno."));
    case EROFS:
        return szMsgTranslated(QStringLiteral("Il disco è di sola lettura."));
    case EACCES:
    case EPERM:
        return szMsgTranslated(QStringLiteral("La cartella o il file non possono essere scritti."));
    case EIO:
        return szMsgTranslated(QStringLiteral("Il disco ha risposto con un errore di lettura o scrittura"));
    default:
        return qt_error_string(systemError);
    }
}
