// Wall-clock and monotonic time, and their calendar forms.
#include "base/platform.h"

#include <time.h>

#include <cstdio>

namespace inkwright::base {
namespace {

// Days since 1970-01-01 to a proleptic Gregorian date; valid for every day an
// int64 millisecond count can reach.
void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int day_of_year(int y, int m, int d) {
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kBefore[m - 1] + d - 1 + ((m > 2 && is_leap(y)) ? 1 : 0);
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t unix_millis(SystemTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::string format_iso(const CivilTime& c, bool millis) {
  char buf[64];
  if (millis) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond);
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
  }
  return buf;
}

}  // namespace

SystemTime system_now() { return std::chrono::system_clock::now(); }
MonotonicTime monotonic_now() { return std::chrono::steady_clock::now(); }

CivilTime utc_civil(SystemTime t) {
  const std::int64_t ms = unix_millis(t);
  const std::int64_t secs = floor_div(ms, 1000);
  const std::int64_t days = floor_div(secs, 86400);
  const std::int64_t in_day = secs - days * 86400;
  CivilTime c;
  civil_from_days(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(in_day / 3600);
  c.minute = static_cast<int>(in_day / 60 % 60);
  c.second = static_cast<int>(in_day % 60);
  c.millisecond = static_cast<int>(ms - secs * 1000);
  // 1970-01-01 was a Thursday.
  c.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
  c.year_day = day_of_year(c.year, c.month, c.day);
  c.utc_offset_seconds = 0;
  return c;
}

CivilTime local_civil(SystemTime t) {
  const std::int64_t ms = unix_millis(t);
  const std::int64_t secs = floor_div(ms, 1000);
  const auto tt = static_cast<time_t>(secs);
  struct tm tm {};
  if (::localtime_r(&tt, &tm) == nullptr) return utc_civil(t);
  CivilTime c;
  c.year = tm.tm_year + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.second = tm.tm_sec;
  c.millisecond = static_cast<int>(ms - secs * 1000);
  c.weekday = tm.tm_wday;
  c.year_day = tm.tm_yday;
  c.utc_offset_seconds = static_cast<int>(tm.tm_gmtoff);
  return c;
}

CivilTime utc_now() { return utc_civil(system_now()); }
CivilTime local_now() { return local_civil(system_now()); }

std::string iso8601_utc(SystemTime t) { return format_iso(utc_civil(t), false); }
std::string iso8601_utc_millis(SystemTime t) { return format_iso(utc_civil(t), true); }

}  // namespace inkwright::base
