#pragma once

// Time values in whole seconds: SCTime, a point in time, and SCTimeSpan,
// the difference of two. Both are one signed 32-bit count, so they can sit
// in packed file records.

#include <cstdint>

#include "common/sc_string.h"
#include "common/zqcommon_api.h"

// A calendar date and time in parts, as the file system and callers hand
// them over (day of week 0 Sunday; milliseconds).
struct SYSTEMTIME {
  unsigned short wYear;
  unsigned short wMonth;
  unsigned short wDayOfWeek;
  unsigned short wDay;
  unsigned short wHour;
  unsigned short wMinute;
  unsigned short wSecond;
  unsigned short wMilliseconds;
};

// A point in time in 100-nanosecond steps since 1601-01-01 00:00:00 UTC,
// in two 32-bit halves.
struct FILETIME {
  std::uint32_t dwLowDateTime;
  std::uint32_t dwHighDateTime;
};

class SCTimeSpan;

// An absolute point in time: seconds since 1970-01-01 00:00:00 UTC. Its
// calendar parts are those of the local time zone (FormatGmt excepted).
// The daylight-saving argument of the constructors from calendar parts is
// -1 to let the date decide, 0 for standard time and 1 for daylight time.
// A calendar point that the 32-bit count cannot hold (after January 2038)
// becomes -1.
class ZQCOMMON_API SCTime {
 public:
  // The owner assigns a value before use; until then it is 0.
  SCTime() = default;
  SCTime(long t);
  // The local time of these parts (month 1-12); parts out of range are
  // carried over (minute 60 is the next hour).
  SCTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  // The local time of a file-system date word (day bits 0-4, month 5-8,
  // year - 1980 9-15) and time word (seconds / 2 bits 0-4, minute 5-10,
  // hour 11-15).
  SCTime(unsigned short dosDate, unsigned short dosTime, int dst = -1);
  // The parts of st (day of week and milliseconds ignored) as local time;
  // 0 when the year is below 1900.
  SCTime(const SYSTEMTIME& st, int dst = -1);
  // ft in local time, then as for SYSTEMTIME; 0 when it cannot be converted.
  SCTime(const FILETIME& ft, int dst = -1);

  SCTime& operator=(long t);

  // The current time.
  static SCTime GetTickCount();

  long GetTime() const { return m_time; }
  // Local calendar parts: year in full, month 1-12, day 1-31, hour 0-23,
  // minute and second 0-59, day of week 1 (Sunday) to 7.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;

  // The local time by the run time's strftime rules, at most 127
  // characters; an empty string when the result is longer.
  SCString Format(const char* fmt) const;
  // The same in UTC.
  SCString FormatGmt(const char* fmt) const;

  SCTimeSpan operator-(SCTime other) const;
  SCTime operator-(SCTimeSpan span) const;
  SCTime operator+(SCTimeSpan span) const;
  const SCTime& operator+=(SCTimeSpan span);
  const SCTime& operator-=(SCTimeSpan span);

  bool operator==(SCTime other) const { return m_time == other.m_time; }
  bool operator!=(SCTime other) const { return m_time != other.m_time; }
  bool operator<(SCTime other) const { return m_time < other.m_time; }
  bool operator>(SCTime other) const { return m_time > other.m_time; }
  bool operator<=(SCTime other) const { return m_time <= other.m_time; }
  bool operator>=(SCTime other) const { return m_time >= other.m_time; }

 private:
  std::int32_t m_time = 0;
};
static_assert(sizeof(SCTime) == 4, "a time is one 32-bit count");

// A difference of two times in seconds. Its parts divide towards zero, so
// a negative span has negative parts.
class ZQCOMMON_API SCTimeSpan {
 public:
  SCTimeSpan() = default;
  SCTimeSpan(long seconds);
  // seconds + 60 * (minutes + 60 * (hours + 24 * days))
  SCTimeSpan(long days, int hours, int minutes, int seconds);

  SCTimeSpan& operator=(long seconds);

  long GetDays() const { return m_span / 86400; }
  long GetTotalHours() const { return m_span / 3600; }
  int GetHours() const { return static_cast<int>(GetTotalHours() - 24 * GetDays()); }
  long GetTotalMinutes() const { return m_span / 60; }
  int GetMinutes() const { return static_cast<int>(GetTotalMinutes() - 60 * GetTotalHours()); }
  long GetTotalSeconds() const { return m_span; }
  int GetSeconds() const { return static_cast<int>(GetTotalSeconds() - 60 * GetTotalMinutes()); }

  // Copies fmt; %D writes the days, %H, %M and %S the hours, minutes and
  // seconds parts with two digits; '%' before any other character writes
  // that character, and a '%' at the end writes nothing.
  SCString Format(const char* fmt) const;

  SCTimeSpan operator-(SCTimeSpan other) const;
  SCTimeSpan operator+(SCTimeSpan other) const;
  SCTimeSpan operator-() const;
  const SCTimeSpan& operator+=(SCTimeSpan other);
  const SCTimeSpan& operator-=(SCTimeSpan other);

  bool operator==(SCTimeSpan other) const { return m_span == other.m_span; }
  bool operator!=(SCTimeSpan other) const { return m_span != other.m_span; }
  bool operator<(SCTimeSpan other) const { return m_span < other.m_span; }
  bool operator>(SCTimeSpan other) const { return m_span > other.m_span; }
  bool operator<=(SCTimeSpan other) const { return m_span <= other.m_span; }
  bool operator>=(SCTimeSpan other) const { return m_span >= other.m_span; }

 private:
  std::int32_t m_span = 0;
};
static_assert(sizeof(SCTimeSpan) == 4, "a span is one 32-bit count");
