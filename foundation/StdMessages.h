#pragma once
// The four standard message boxes, titled "Tovira", and the translator of
// their texts.

#include <QString>

#include <cstdint>

// vMsgErr, vMsgInfo and iAskYesNo pass their Italian text through the
// translator; vMsgErrTxt shows a finished text unchanged.
void vMsgErr(const QString &text);
void vMsgErrTxt(const QString &text);
void vMsgInfo(const QString &text);
// 6 for Yes, 7 for No. The button Return presses: Yes, or No for a question
// whose Yes deletes or replaces the user's data.
enum class AskDefault { Yes, No };
std::int16_t iAskYesNo(const QString &text, AskDefault byDefault = AskDefault::Yes);

// The translator of the messages, and of the texts the configuration and
// the database connections put into theirs: the dictionary installs
// szTranslate at start-up; until then texts are shown as written.
using TranslateFn = QString (*)(const QString &);
void vSetMessageTranslator(TranslateFn translate);

// A text through the installed translator (unchanged when none is).
QString szMsgTranslated(const QString &text);

// Why a file could not be written, from the system's error of the call that
// failed, as a line of a message (translated): a full disk, a read-only
// disk, a folder or file that may not be written, a disk that failed; the
// system's own text for any other error; empty for 0.
QString szWriteFailureCause(int systemError);
