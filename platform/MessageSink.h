#pragma once
// Every message box of the program goes through one replaceable sink: the
// program shows a QMessageBox, the tests install a recording sink with
// scripted answers (RecordingMessageSink.h), so nothing ever blocks on a
// dialog in a test.

#include <QString>

// Icons and button sets of a message box, with the answer codes the callers
// compare against (OK 1, Cancel 2, Yes 6, No 7).
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum MsgAnswer : int {
    kAnsOk = 1,
    kAnsCancel = 2,
    kAnsYes = 6,
    kAnsNo = 7,
};

// The title of every message box of the program.
inline const QString kMsgTitle = QStringLiteral("Tovira");

struct MsgRequest
{
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // The button that Return presses, as its answer code (kAnsNo for a
    // question whose Yes destroys something); 0: the first of the set.
    int defaultButton = 0;
};

class IMessageSink
{
public:
    virtual ~IMessageSink() = default;
    // Shows the message and returns the answer (an MsgAnswer code).
    virtual int show(const MsgRequest &request) = 0;
};

// The sink in use; the QMessageBox sink until another one is installed.
IMessageSink &messageSink();
// Installs a sink (nullptr restores the QMessageBox sink) and returns the
// previous one. The caller keeps ownership.
IMessageSink *setMessageSink(IMessageSink *sink);

// Shows one message through the sink in use.
int iMsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title = kMsgTitle);

// The sink of the program: a modal QMessageBox. Its buttons read "&Sì",
// "&No", "OK" and "Annulla" in the language of the user interface, through
// the translation the start-up installs (none: those Italian texts): a
// question's answers have access keys, as the windows' buttons have.
class QMessageBoxSink : public IMessageSink
{
public:
    using Translate = QString (*)(const QString &);
    static void vSetButtonTranslation(Translate translate);

    int show(const MsgRequest &request) override;
};
