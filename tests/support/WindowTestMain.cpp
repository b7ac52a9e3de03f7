// Entry point of the window tests: a headless application for the widgets and SQL drivers
// (the program's own, with the top-level guard around every event), and a
// recording message sink underneath every test, so that no message box can
// ever wait for an answer. Tests that look at their messages install their
// own ScopedRecordingSink on top.
#include "platform/GuardedApplication.h"
#include "platform/RecordingMessageSink.h"
#include "support/SkipReport.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CGuardedApplication app(argc, argv);
    RecordingMessageSink quiet;
    setMessageSink(&quiet);
    ::testing::InitGoogleTest(&argc, argv);
    vReportSkips();
    const int rc = RUN_ALL_TESTS();
    setMessageSink(nullptr);
    return iTestExitCode(rc);
}
