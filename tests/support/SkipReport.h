#pragma once
// Skipped tests made visible. A test executable whose tests passed but some
// of them skipped ends with TOVIRA_SKIP_EXIT, which CTest shows as
// "Skipped" (SKIP_RETURN_CODE, cmake/FolderLibrary.cmake), so a core
// executable that runs many tests as one CTest entry never shows a skip as
// a pass. Where the environment variable TOVIRA_SKIPPED_LOG names a file,
// each skipped test adds one line to it, "<Suite.Test>: <why>": ./test.sh
// prints them at the end, and .ci/run holds them against its list of the
// skips it allows.

// Call once GoogleTest is initialised.
void vReportSkips();

// The exit code of the executable for the result of RUN_ALL_TESTS.
int iTestExitCode(int runResult);
