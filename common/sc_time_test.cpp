/*
 * Checks span arithmetic and formatting, and the conversions between counts, calendar parts and
 * file times. Tests of points in time run under a fixture that sets TZ to UTC, so the expected
 * counts hold on any machine; some switch to Central European rules midway. Span tests need no
 * zone and use plain TEST.
 */
#include "common/sc_time.h"

#include "common/misc_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Runs each test in a fixed time zone and restores the process's own after.
class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into savedTz_ because the setenv in UseZone may invalidate the pointer
    // from getenv.
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (hadTz_) savedTz_ = tz;
    UseZone("UTC0");
  }
  // An unset TZ and an empty one are different settings, so hadTz_ decides between restoring and
  // removing the variable.
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", savedTz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    // localtime_r need not reread TZ by itself, so each change of the variable is followed by
    // tzset.
    tzset();
  }
  // Central European time with its summer rule, spelled out so that no
  // zone database is needed.
  static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

 private:
  bool hadTz_ = false;
  std::string savedTz_;
};

using SCTimeTest = TimeZoneTest;

TEST(SCTimeSpan, PartsAndFormat) {
  const SCTimeSpan span(1, 2, 3, 4);
  EXPECT_EQ(span.GetTotalSeconds(), 86400 + 2 * 3600 + 3 * 60 + 4);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 2);
  EXPECT_EQ(span.GetMinutes(), 3);
  EXPECT_EQ(span.GetSeconds(), 4);
  EXPECT_EQ(span.GetTotalHours(), 26);
  EXPECT_EQ(span.GetTotalMinutes(), 26 * 60 + 3);
  EXPECT_STREQ(span.Format("%D %H:%M:%S"), "1 02:03:04");
  // "%%" gives a percent sign, "%x" falls to the default case and gives x, and the last '%' writes
  // nothing.
  EXPECT_STREQ(span.Format("100%% %x%"), "100% x");
  EXPECT_STREQ(span.Format(""), "");
  EXPECT_STREQ(SCTimeSpan(0, 0, 0, 0).Format("%D-%H-%M-%S"), "0-00-00-00");
}

TEST(SCTimeSpan, FormatTakesOneBufferForTheWholeResult) {
  const SCTimeSpan span(3, 4, 5, 6);
  const std::string label(200, '.');
  const std::string fmt = label + "%D:%H:%M:%S";
  // Read after label and fmt are built, so that the difference covers only the call to Format.
  const long before = zq_misc_heap_allocations();
  const SCString text = span.Format(fmt.c_str());
  EXPECT_EQ(zq_misc_heap_allocations() - before, 1);
  EXPECT_EQ(std::string(text), label + "3:04:05:06");
}

TEST(SCTimeSpan, NegativeSpansHaveNegativeParts) {
  // The total is -93784. Division towards zero gives -26 hours and -1 day, so the hours part is
  // -26 + 24 = -2.
  const SCTimeSpan span = -SCTimeSpan(1, 2, 3, 4);
  EXPECT_EQ(span.GetDays(), -1);
  EXPECT_EQ(span.GetHours(), -2);
  EXPECT_EQ(span.GetMinutes(), -3);
  EXPECT_EQ(span.GetSeconds(), -4);
}

TEST(SCTimeSpan, Arithmetic) {
  SCTimeSpan a(100);
  const SCTimeSpan b(30);
  EXPECT_EQ((a - b).GetTotalSeconds(), 70);
  EXPECT_EQ((a + b).GetTotalSeconds(), 130);
  a += b;
  EXPECT_EQ(a.GetTotalSeconds(), 130);
  // 130 - 200 takes the span below zero, so the comparisons that follow also cover a negative
  // operand.
  a -= SCTimeSpan(200);
  EXPECT_EQ(a.GetTotalSeconds(), -70);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a < b && a <= b && b >= a && a != b);
  EXPECT_TRUE(SCTimeSpan(5) == SCTimeSpan(0, 0, 0, 5));
  // The int converts to long and goes to operator=(long) without building a temporary span.
  a = 12;
  EXPECT_EQ(a.GetTotalSeconds(), 12);
}

TEST_F(SCTimeTest, CalendarPartsOfLocalTime) {
  const SCTime t(1998, 12, 31, 23, 59, 58, -1);
  // Two seconds before 1999 begins in UTC, at 915148800.
  EXPECT_EQ(t.GetTime(), 915148798);
  EXPECT_EQ(t.GetYear(), 1998);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 31);
  EXPECT_EQ(t.GetHour(), 23);
  EXPECT_EQ(t.GetMinute(), 59);
  EXPECT_EQ(t.GetSecond(), 58);
  EXPECT_EQ(t.GetDayOfWeek(), 5);  // a Thursday
  // Out-of-range parts carry over.
  EXPECT_EQ(SCTime(1998, 12, 31, 23, 59, 62, -1), SCTime(1999, 1, 1, 0, 0, 2, -1));
}

TEST_F(SCTimeTest, SundayIsDayOne) {
  // All five Sundays of March 2024; the streamed day tells which one failed.
  for (int day : {3, 10, 17, 24, 31}) EXPECT_EQ(SCTime(2024, 3, day, 12, 0, 0, -1).GetDayOfWeek(), 1) << day;
  EXPECT_EQ(SCTime(2024, 3, 9, 12, 0, 0, -1).GetDayOfWeek(), 7);
}

TEST_F(SCTimeTest, FileSystemDateAndTimeWords) {
  // The year field holds 18, for 1980 + 18 = 1998.
  const unsigned short date = (18 << 9) | (12 << 5) | 31;
  const SCTime t(date, 0, -1);
  EXPECT_EQ(t.GetYear(), 1998);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 31);
  EXPECT_EQ(t.GetHour(), 0);
  EXPECT_EQ(t.GetTime(), 915062400);
  // Seconds are stored halved, so 29 stands for 58.
  const unsigned short time = (13 << 11) | (45 << 5) | 29;  // 13:45:58
  const SCTime u(date, time, -1);
  EXPECT_EQ(u.GetHour(), 13);
  EXPECT_EQ(u.GetMinute(), 45);
  EXPECT_EQ(u.GetSecond(), 58);
}

TEST_F(SCTimeTest, SystemTime) {
  SYSTEMTIME st{};
  st.wYear = 1899;
  st.wMonth = 12;
  st.wDay = 31;
  // Years below 1900 give 0 before mktime is reached, unlike the -1 for a count out of range.
  EXPECT_EQ(SCTime(st, -1).GetTime(), 0);
  // The third value is the day of the week, so the first 9 is the month and the second the day.
  st = {2001, 9, 0, 9, 1, 46, 40, 999};  // day of week and milliseconds are ignored
  EXPECT_EQ(SCTime(st, -1).GetTime(), 1000000000);
}

TEST_F(SCTimeTest, FileTime) {
  // 1970-01-01 in 100-nanosecond steps since 1601.
  constexpr unsigned long long kEpoch = 116444736000000000ULL;
  // One second is 10000000 steps, so this is one billion seconds after 1970 began.
  const unsigned long long billion = kEpoch + 1000000000ULL * 10000000ULL;
  FILETIME ft{static_cast<std::uint32_t>(billion), static_cast<std::uint32_t>(billion >> 32)};
  EXPECT_EQ(SCTime(ft, -1).GetTime(), 1000000000);
  UseZone(kCentralEurope);
  // The parts read 03:46:40 in summer time, and mktime takes the same two hours off again.
  EXPECT_EQ(SCTime(ft, -1).GetTime(), 1000000000);  // local time there and back
  // Only the top bit of the 64-bit value is set, the smallest value refused.
  FILETIME bad{0, 0x80000000u};
  EXPECT_EQ(SCTime(bad, -1).GetTime(), 0);
  // This one converts to a valid calendar date, but its year is below 1900, so the result is 0 as
  // well.
  FILETIME early{0, 0};  // the year 1601
  EXPECT_EQ(SCTime(early, -1).GetTime(), 0);
}

TEST_F(SCTimeTest, DaylightSavingArgument) {
  UseZone(kCentralEurope);
  // Noon on 1 July is summer time (UTC+2) unless standard time is forced.
  EXPECT_EQ(SCTime(2024, 7, 1, 12, 0, 0, -1).GetTime(), 1719828000);
  EXPECT_EQ(SCTime(2024, 7, 1, 12, 0, 0, 1).GetTime(), 1719828000);
  // Noon read as standard time is 11:00 UTC instead of 10:00, so the count is 3600 higher.
  EXPECT_EQ(SCTime(2024, 7, 1, 12, 0, 0, 0).GetTime(), 1719831600);
  const SCTime t(1719828000L);
  EXPECT_EQ(t.GetHour(), 12);
  EXPECT_STREQ(t.Format("%H:%M"), "12:00");
  EXPECT_STREQ(t.FormatGmt("%H:%M"), "10:00");
}

TEST_F(SCTimeTest, FormatIsLimitedTo127Characters) {
  const SCTime t(1000000000L);
  EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2001-09-09 01:46:40");
  EXPECT_STREQ(t.FormatGmt("%d.%m.%Y"), "09.09.2001");
  // With its terminator this fills the 128-byte buffer exactly; one more character no longer fits.
  const std::string fits(127, 'x');
  EXPECT_EQ(t.Format(fits.c_str()).GetLength(), 127);
  const std::string tooLong(128, 'x');
  EXPECT_EQ(t.Format(tooLong.c_str()).GetLength(), 0);
  // The limit applies to the expanded text: each two-character %Y becomes four digits, so a format
  // below 127 characters still overflows.
  EXPECT_EQ(t.Format("%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y").GetLength(), 0);
  EXPECT_EQ(t.Format(nullptr).GetLength(), 0);
}

TEST_F(SCTimeTest, BeyondThe32BitCount) {
  EXPECT_EQ(SCTime(2040, 1, 1, 0, 0, 0, -1).GetTime(), -1);
  // The largest count itself is accepted, since ToCount refuses only values above it.
  EXPECT_EQ(SCTime(2038, 1, 19, 3, 14, 7, -1).GetTime(), 2147483647);
}

TEST_F(SCTimeTest, ArithmeticAndCurrentTime) {
  const SCTime a(1000L);
  const SCTime b(4600L);
  EXPECT_EQ((b - a).GetTotalHours(), 1);
  EXPECT_EQ(a + SCTimeSpan(3600), b);
  EXPECT_EQ(b - SCTimeSpan(3600), a);
  SCTime c = a;
  c += SCTimeSpan(10);
  EXPECT_EQ(c.GetTime(), 1010);
  c -= SCTimeSpan(20);
  EXPECT_EQ(c.GetTime(), 990);
  EXPECT_TRUE(c < a && a <= a && b > a && b >= a && a != b);
  c = 5L;
  EXPECT_EQ(c.GetTime(), 5);
  const long now = static_cast<long>(std::time(nullptr));
  const long tick = SCTime::GetTickCount().GetTime();
  // The clock is read twice, so the second may change in between; the check allows a difference of
  // up to two.
  EXPECT_LE(std::labs(tick - now), 2);
}

}  // namespace
