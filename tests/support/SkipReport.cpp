/*
 * When TOVIRA_SKIPPED_LOG names a file, registers a GoogleTest listener that appends one line per
 * skipped test with its skip messages. A run that passes but has skips ends with TOVIRA_SKIP_EXIT.
 */
#include "support/SkipReport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class SkipLog : public ::testing::EmptyTestEventListener
{
public:
    explicit SkipLog(std::string path) : m_path(std::move(path)) {}

    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        const ::testing::TestResult &result = *info.result();
        if (!result.Skipped())
            return;
        std::string why;
        // Concatenates the messages of all skipped parts, with no separator.
        for (int i = 0; i < result.total_part_count(); ++i) {
            const ::testing::TestPartResult &part = result.GetTestPartResult(i);
            if (part.skipped())
                why += part.message();
        }
        // Newlines become blanks so each skip stays one line of the log.
        for (char &c : why)
            if (c == '\n' || c == '\r')
                c = ' ';
        const std::string line = std::string(info.test_suite_name()) + '.' + info.name() + ": "
                                 + (why.empty() ? std::string("(no reason given)") : why) + '\n';
        // One append per line: tests running in parallel never mix their lines.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        // A short or failed write is ignored, since the log is only a report.
        const ssize_t written = ::write(fd, line.data(), line.size());
        (void)written;
        ::close(fd);
    }

private:
    std::string m_path;
};

} // namespace

void vReportSkips()
{
    const char *path = std::getenv("TOVIRA_SKIPPED_LOG");
    if (path && *path)
        ::testing::UnitTest::GetInstance()->listeners().Append(new SkipLog(path));
}

int iTestExitCode(int runResult)
{
    // Only a passing run becomes a skip; a failing run keeps its own code.
    if (runResult == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return TOVIRA_SKIP_EXIT;
    return runResult;
}
