#pragma once
// The selection tests that rate with the coil library itself: a copy of the
// program folder (SelectionFixture.h) whose registry file names the
// library, and a library object made afresh for each test.

#include "SelectionFixture.h"

#include "selection/H2OLibrary.h"

#include <cstdlib>

class LibrarySelectionTest : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // A library of its own: the hard-linked one of an earlier test's
        // folder is the same file, which the process has loaded already
        // and which would look for its data in that folder, now gone.
        ASSERT_TRUE(session.folder().ownCopy(QStringLiteral("libBrumoH2OS.so")));
        setenv("TOVIRA_REGISTRY", session.file(QStringLiteral("Components.reg")).toUtf8().constData(), 1);
        vSetCalcoli(nullptr);
    }
    void TearDown() override
    {
        vSetCalcoli(nullptr);
        unsetenv("TOVIRA_REGISTRY");
        SelectionTest::TearDown();
    }
};
