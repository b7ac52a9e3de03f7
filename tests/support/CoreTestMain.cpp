// Entry point of the tests that need no window: a core application (no
// display, no platform plugin) for the SQL drivers and the event loop, and a
// recording message sink underneath every test, so that nothing can ever
// wait for an answer. Tests that look at their messages install their own
// ScopedRecordingSink on top.
#include "platform/RecordingMessageSink.h"
#include "support/SkipReport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RecordingMessageSink quiet;
    setMessageSink(&quiet);
    ::testing::InitGoogleTest(&argc, argv);
    vReportSkips();
    const int rc = RUN_ALL_TESTS();
    setMessageSink(nullptr);
    return iTestExitCode(rc);
}
