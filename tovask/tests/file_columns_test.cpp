// The numbers and dates as the screens write them: dates, download counts,
// thousands groups and percentages.
#include <gtest/gtest.h>

#include "platform/files/dos_date.h"
#include "tovask/tables/file_columns.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// A month outside 1 to 12 or a day 0 turns the whole date into 01-Jan-80, not just the bad part.
// 2107 is the last year a DOS date can hold and shows as 07.
TEST(DateTextTest, DayMonthNameAndTwoDigitYear) {
  struct Case {
    DosDateTime date;
    const char* text;
  };
  const Case cases[] = {
      {{1995, 3, 15}, "15-Mar-95"}, {{2003, 1, 2}, "02-Jan-03"},  {{1980, 12, 31}, "31-Dec-80"},
      {{2000, 6, 9}, "09-Jun-00"},  {{2107, 7, 1}, "01-Jul-07"},  {{1995, 0, 15}, "01-Jan-80"},
      {{1995, 13, 15}, "01-Jan-80"}, {{1995, 15, 1}, "01-Jan-80"}, {{1995, 5, 0}, "01-Jan-80"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(date_text(pack_dos_date_time(test.date)), test.text) << test.text;
  }
  // Packed zero has month 0 and day 0, so it takes the same way out.
  EXPECT_EQ(date_text(0), "01-Jan-80");
}

TEST(DownloadCountTextTest, AtLeastFourDigits) {
  struct Case {
    uint16_t count;
    const char* text;
  };
  const Case cases[] = {
      {0, "0000"}, {7, "0007"}, {9999, "9999"}, {12345, "12345"}, {65535, "65535"}};
  for (const Case& test : cases)
    EXPECT_EQ(download_count_text(test.count), test.text) << test.count;
}

TEST(FormatThousandsTest, CommasBetweenGroupsOfThree) {
  struct Case {
    int64_t value;
    const char* text;
  };
  const Case cases[] = {{0, "0"},        {999, "999"},           {1000, "1,000"},
                        {1234, "1,234"}, {1234567, "1,234,567"}, {4294967295, "4,294,967,295"}};
  for (const Case& test : cases) EXPECT_EQ(format_thousands(test.value), test.text) << test.value;
}

TEST(PercentTextTest, RoundsHalvesUpInItsWidth) {
  struct Case {
    uint64_t done;
    uint64_t total;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {1, 8, 3, " 13"},                                                            // 12.5
      {1, 3, 3, " 33"}, {2, 3, 3, " 67"},   {3, 3, 3, "100"}, {1, 200, 3, "  1"},  // 0.5
      {0, 0, 3, "  0"}, {5, 10, 4, "  50"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(percent_text(test.done, test.total, test.width), test.text)
        << test.done << " of " << test.total;
  }
}

// The record a figure starts at is the first one percent_of gives it for, for
// every figure of totals large and small: a progress line that waits for it
// draws each figure where a division per record would.
TEST(PercentTextTest, TheFirstRecordOfEachFigureIsWherePercentOfReachesIt) {
  for (const uint64_t total : {1ull, 2ull, 3ull, 7ull, 8ull, 40ull, 199ull, 200ull, 201ull, 1000ull,
                               65535ull, 4294967295ull}) {
    for (int percent = 0; percent <= 101; ++percent) {
      const uint64_t first = first_done_reaching(percent, total);
      if (percent > 100) {
        EXPECT_GT(first, total) << total;
        continue;
      }
      ASSERT_LE(first, total) << total << " " << percent;
      EXPECT_GE(percent_of(first, total), percent) << total << " " << percent;
      if (first > 0) {
        EXPECT_LT(percent_of(first - 1, total), percent) << total << " " << percent;
      }
    }
  }
  EXPECT_EQ(first_done_reaching(0, 0), 0u);
  EXPECT_EQ(first_done_reaching(1, 0), UINT64_MAX);
}

// A pass from record 0 or 1 hears of each figure once, at the record where
// percent_of first gives it, whatever its total.
TEST(PercentTextTest, APassHearsOfEachFigureOnceWhereItStarts) {
  for (const uint64_t total : {0ull, 1ull, 7ull, 200ull, 1000ull, 65535ull}) {
    for (const uint64_t first : {0ull, 1ull}) {
      PercentSteps figures;
      int last = -1;
      for (uint64_t done = first; done <= total; ++done) {
        const int percent = percent_of(done, total);
        EXPECT_EQ(figures.new_figure(done, total), percent != last) << total << " " << done;
        last = percent;
      }
    }
  }
}

}  // namespace
}  // namespace qx::tovask
