// The library's message sink: installed sinks record, the default one never
// waits on a box without a display.
#include "coillib/model/Messages.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace brumo;

TEST(LibraryMessages, AnInstalledSinkReceivesTextTypeAndTitle)
{
    std::string seen;
    MessageSink previous = setMessageSink([&](const std::string &text, int type, const std::string &title) {
        seen = title + "|" + std::to_string(type) + "|" + text;
    });
    showMessage("The fluid is not set.", msgCritical, "Error");
    EXPECT_EQ(seen, "Error|16|The fluid is not set.");
    setMessageSink(previous);
}

TEST(LibraryMessages, WithoutADisplayTheDefaultWritesToStandardError)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    MessageSink previous = setMessageSink({});
    testing::internal::CaptureStderr();
    showMessage("Run-time error", msgCritical, "Error Calculate");
    const std::string err = testing::internal::GetCapturedStderr();
    setMessageSink(previous);
    EXPECT_NE(err.find("Error Calculate: Run-time error"), std::string::npos) << err;
}
