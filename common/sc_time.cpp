/*
 * Keeps a point in time and a difference of times as signed 32-bit counts of seconds, and uses the
 * C library for the calendar work. The constructors from calendar parts, packed words and system
 * structures all end in FromLocalParts, so their result depends on the process time zone. Values
 * from the calendar or the clock are narrowed by ToCount, which gives -1 out of range, while plain
 * counts and sums go through Wrap. No calendar part is stored: getters and formatting convert the
 * count anew on each call.
 */
#include "common/sc_time.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace {

// A count from a wider value; -1 when it does not fit in 32 bits (the value
// the run time's own conversion gives for a time it cannot represent).
std::int32_t ToCount(long long t) {
  // The -1 from a failed mktime passes through unchanged. It is also the true count for one second
  // before 1970 UTC, so -1 alone does not prove a failure.
  if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<std::int32_t>(t);
}

// Wraps like the 32-bit arithmetic of the count, without overflowing.
std::int32_t Wrap(long long t) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(t)); }

std::int32_t FromLocalParts(int year, int month, int day, int hour, int minute, int second, int dst) {
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0.
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // Only the sign of dst matters; a negative value lets mktime decide from the date and zone
  // rules.
  parts.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
  // mktime also normalizes parts in place, which is how second 62 carries into the next minute.
  const std::time_t t = std::mktime(&parts);
  return ToCount(static_cast<long long>(t));
}

std::tm LocalParts(std::int32_t count) {
  // localtime_r takes the address of a time_t, so the count is widened into a variable first.
  const std::time_t t = count;
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

SCString FormatParts(const std::tm& parts, const char* fmt) {
  if (!fmt) return SCString();
  char text[128];
  // strftime gives 0 when the result does not fit; an empty result from an
  // empty format is empty too.
  const std::size_t n = std::strftime(text, sizeof text, fmt, &parts);
  // The length must come from n: when strftime returns 0 for a result that is too long, the
  // contents of text are unspecified.
  return SCString(text, static_cast<int>(n));
}

}  // namespace

// Where long has 64 bits, only the low 32 are kept: 4294967301 becomes 5.
SCTime::SCTime(long t) : m_time(Wrap(t)) {}

SCTime::SCTime(int year, int month, int day, int hour, int minute, int second, int dst)
    : m_time(FromLocalParts(year, month, day, hour, minute, second, dst)) {}

// Date word 22633 splits into 44, 3 and 9, which is 9 March 2024. Seven year bits reach 2107, so
// late years overflow the count and give -1. Seconds are stored halved and always come out even.
SCTime::SCTime(unsigned short dosDate, unsigned short dosTime, int dst)
    : m_time(FromLocalParts(1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F, dosTime >> 11,
                            (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2, dst)) {}

SCTime::SCTime(const SYSTEMTIME& st, int dst) {
  m_time = st.wYear < 1900 ? 0 : FromLocalParts(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst);
}

SCTime::SCTime(const FILETIME& ft, int dst) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  const std::uint64_t ticks = (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // Set first so that the early returns below leave 0.
  m_time = 0;
  // A file time with the top bit set is no valid time.
  if (ticks > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return;
  constexpr long long kSecondsFrom1601To1970 = 11644473600LL;
  // Ticks become whole seconds, dropping the fraction, and turn signed before the subtraction so
  // that dates before 1970 come out negative.
  const std::time_t t = static_cast<std::time_t>(static_cast<long long>(ticks / 10000000ULL) - kSecondsFrom1601To1970);
  std::tm parts{};
  if (!localtime_r(&t, &parts)) return;
  if (parts.tm_year + 1900 < 1900) return;
  // Going back through the local parts lets dst apply; the tm_isdst found by localtime_r is not
  // passed on.
  m_time = FromLocalParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                          parts.tm_sec, dst);
}

SCTime& SCTime::operator=(long t) {
  m_time = Wrap(t);
  return *this;
}

// Reads the wall clock in seconds since 1970, not a counter of ticks.
SCTime SCTime::GetTickCount() { return SCTime(static_cast<long>(ToCount(static_cast<long long>(std::time(nullptr))))); }

int SCTime::GetYear() const { return LocalParts(m_time).tm_year + 1900; }
int SCTime::GetMonth() const { return LocalParts(m_time).tm_mon + 1; }
int SCTime::GetDay() const { return LocalParts(m_time).tm_mday; }
int SCTime::GetHour() const { return LocalParts(m_time).tm_hour; }
int SCTime::GetMinute() const { return LocalParts(m_time).tm_min; }
int SCTime::GetSecond() const { return LocalParts(m_time).tm_sec; }
// tm_wday runs from 0 for Sunday, hence the 1 added.
int SCTime::GetDayOfWeek() const { return LocalParts(m_time).tm_wday + 1; }

SCString SCTime::Format(const char* fmt) const { return FormatParts(LocalParts(m_time), fmt); }

SCString SCTime::FormatGmt(const char* fmt) const {
  const std::time_t t = m_time;
  std::tm parts{};
  gmtime_r(&t, &parts);
  return FormatParts(parts, fmt);
}

// Widened before subtracting, because signed 32-bit overflow is undefined. 2147483647 minus -1
// wraps to -2147483648.
SCTimeSpan SCTime::operator-(SCTime other) const {
  return SCTimeSpan(static_cast<long>(Wrap(static_cast<long long>(m_time) - other.m_time)));
}

SCTime SCTime::operator-(SCTimeSpan span) const {
  return SCTime(static_cast<long>(Wrap(static_cast<long long>(m_time) - span.GetTotalSeconds())));
}

SCTime SCTime::operator+(SCTimeSpan span) const {
  return SCTime(static_cast<long>(Wrap(static_cast<long long>(m_time) + span.GetTotalSeconds())));
}

const SCTime& SCTime::operator+=(SCTimeSpan span) { return *this = *this + span; }

const SCTime& SCTime::operator-=(SCTimeSpan span) { return *this = *this - span; }

SCTimeSpan::SCTimeSpan(long seconds) : m_span(Wrap(seconds)) {}

// The LL constants keep every product in 64 bits until Wrap. For 1, 2, 3, 4 the steps give 26
// hours, 1563 minutes and 93784 seconds.
SCTimeSpan::SCTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(Wrap(seconds + 60LL * (minutes + 60LL * (hours + 24LL * days)))) {}

SCTimeSpan& SCTimeSpan::operator=(long seconds) {
  m_span = Wrap(seconds);
  return *this;
}

SCString SCTimeSpan::Format(const char* fmt) const {
  if (!fmt) return SCString();
  // Built aside and handed over once: appending to the string one character
  // at a time would take a new buffer for every character.
  std::string out;
  out.reserve(std::strlen(fmt) + 16);
  char number[32];
  for (const char* p = fmt; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    // Leaving here also keeps the loop's ++p from stepping past the terminator.
    if (*p == '\0') break;  // a '%' at the very end writes nothing
    switch (*p) {
      case 'D':
        std::snprintf(number, sizeof number, "%ld", GetDays());
        out += number;
        break;
      case 'H':
        // The width of two includes a minus sign, and each part carries its own: -93784 seconds
        // with "%D %H:%M:%S" gives "-1 -2:-3:-4".
        std::snprintf(number, sizeof number, "%02d", GetHours());
        out += number;
        break;
      case 'M':
        std::snprintf(number, sizeof number, "%02d", GetMinutes());
        out += number;
        break;
      case 'S':
        std::snprintf(number, sizeof number, "%02d", GetSeconds());
        out += number;
        break;
      default:
        out += *p;
        break;
    }
  }
  return SCString(out.data(), static_cast<int>(out.size()));
}

SCTimeSpan SCTimeSpan::operator-(SCTimeSpan other) const {
  return SCTimeSpan(static_cast<long>(Wrap(static_cast<long long>(m_span) - other.m_span)));
}

SCTimeSpan SCTimeSpan::operator+(SCTimeSpan other) const {
  return SCTimeSpan(static_cast<long>(Wrap(static_cast<long long>(m_span) + other.m_span)));
}

// The lowest count has no positive counterpart in 32 bits, so negating it wraps back to itself.
SCTimeSpan SCTimeSpan::operator-() const { return SCTimeSpan(static_cast<long>(Wrap(-static_cast<long long>(m_span)))); }

const SCTimeSpan& SCTimeSpan::operator+=(SCTimeSpan other) { return *this = *this + other; }

const SCTimeSpan& SCTimeSpan::operator-=(SCTimeSpan other) { return *this = *this - other; }
