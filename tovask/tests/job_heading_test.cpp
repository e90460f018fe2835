// The first line of every job: when it ran (local time) and the command line
// as a shell would take it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tests/support/job_heading_split.h"
#include "tovask/jobs/job_heading.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

// Checks the heading from two sides: job_heading is called with a fixed time and several argument
// lists, then real jobs run and their own headings must carry the command and a current time. The
// first test switches the process to UTC and restores the zone afterwards, because later tests
// share it.
TEST(JobHeading, TheTimeAndTheArgumentsQuotedWhereAShellNeedsIt) {
  const char* zone = std::getenv("TZ");
  // Copied at once, since the setenv below may invalidate the string getenv returned.
  const std::string saved = zone == nullptr ? "" : zone;
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  // A single-quoted shell string has no escapes, so the quote in IT'S closes the string, stands
  // escaped and opens it again.
  const Case cases[] = {
      {{"/PACK", "ALL"}, "2025-01-05 04:30:01 tovask /PACK ALL"},
      {{"/PACK", "3,7,10-20", "--dry-run"}, "2025-01-05 04:30:01 tovask /PACK 3,7,10-20 --dry-run"},
      {{"/MOVE", "23", "2", "*.ZIP", "A B.TXT"},
       "2025-01-05 04:30:01 tovask /MOVE 23 2 '*.ZIP' 'A B.TXT'"},
      {{"/MOVE", "1", "2", "IT'S"}, "2025-01-05 04:30:01 tovask /MOVE 1 2 'IT'\\''S'"},
      {{"/LIST", ""}, "2025-01-05 04:30:01 tovask /LIST ''"},
  };
  for (const Case& c : cases) EXPECT_EQ(job_heading(c.arguments, 1736051401), c.line);
  // An unset TZ differs from an empty one, so it is removed rather than set to "".
  if (zone == nullptr) {
    unsetenv("TZ");
  } else {
    setenv("TZ", saved.c_str(), 1);
  }
  tzset();
}

// Every job that starts writes it first, at the time it starts.
TEST(JobHeading, EveryJobThatStartsWritesItFirst) {
  MoveBbs bbs;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"/CHECK"}, {"/CHECK", "--problems"}, {"/PACK", "all"},
        {"/PACK", "1-3", "--dry-run"}, {"/MOVE", "1", "2", "*.ZIP"}, {"/FIX", "--dry-run"},
        {"/LIST"}}) {
    bbs.restart();
    const std::time_t before = std::time(nullptr);
    const ScriptRun run = run_script(*bbs.process, arguments);
    SCOPED_TRACE(run.heading);
    std::string command = "tovask";
    for (const std::string& argument : arguments) {
      // The star is the one character in these arguments that needs quoting.
      command += " " + (argument.find('*') == std::string::npos ? argument : "'" + argument + "'");
    }
    EXPECT_EQ(qx::testing::heading_command(run.heading), command);
    std::tm started{};
    ASSERT_NE(strptime(run.heading.c_str(), "%Y-%m-%d %H:%M:%S", &started), nullptr);
    // The heading has no daylight-saving mark; -1 makes mktime work it out.
    started.tm_isdst = -1;
    EXPECT_LE(std::abs(std::difftime(std::mktime(&started), before)), 2.0);
  }
}

}  // namespace
}  // namespace qx::tovask::testing
