#include "platform/MessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

QMessageBoxSink &defaultSink()
{
    static QMessageBoxSink sink;
    return sink;
}

IMessageSink *g_sink = nullptr;

QMessageBoxSink::Translate g_translateButton = nullptr;

QString szButtonText(const char *source)
{
    const QString text = QString::fromUtf8(source);
    return g_translateButton ? g_translateButton(text) : text;
}

} // namespace

IMessageSink &messageSink()
{
    return g_sink ? *g_sink : defaultSink();
}

IMessageSink *setMessageSink(IMessageSink *sink)
{
    IMessageSink *previous = g_sink;
    g_sink = sink;
    return previous;
}

int iMsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    return messageSink().show(MsgRequest{text, title, icon, buttons});
}

void QMessageBoxSink::vSetButtonTranslation(Translate translate)
{
    g_translateButton = translate;
}

int QMessageBoxSink::show(const MsgRequest &request)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.icon) {
    case MsgIcon::None: icon = QMessageBox::NoIcon; break;
    case MsgIcon::Critical: icon = QMessageBox::Critical; break;
    case MsgIcon::Question: icon = QMessageBox::Question; break;
    case MsgIcon::Exclamation: icon = QMessageBox::Warning; break;
    case MsgIcon::Information: icon = QMessageBox::Information; break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (request.buttons) {
    case MsgButtons::Ok: buttons = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(icon, request.title, request.text, buttons, QApplication::activeWindow());
    // A file name or an address in a message can be copied from it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Yes, "&Sì"}, {QMessageBox::No, "&No"}, {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annulla"}};
    for (const auto &[which, source] : captions)
        if (QAbstractButton *b = box.button(which))
            b->setText(szButtonText(source));
    const std::pair<int, QMessageBox::StandardButton> defaults[] = {
        {kAnsYes, QMessageBox::Yes}, {kAnsNo, QMessageBox::No}, {kAnsOk, QMessageBox::Ok}, {kAnsCancel, QMessageBox::Cancel}};
    for (const auto &[answer, which] : defaults)
        if (answer == request.defaultButton && box.button(which))
            box.setDefaultButton(which);
    switch (box.exec()) {
    case QMessageBox::Yes: return kAnsYes;
    case QMessageBox::No: return kAnsNo;
    case QMessageBox::Cancel: return kAnsCancel;
    case QMessageBox::Ok: return kAnsOk;
    default:
        // Closed with Escape or the close box: the gentlest answer of the set.
        switch (request.buttons) {
        case MsgButtons::Ok: return kAnsOk;
        case MsgButtons::YesNo: return kAnsNo;
        default: return kAnsCancel;
        }
    }
}
