// Small platform services every component needs: the profile folder,
// secure random bytes, wall-clock and monotonic time.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace inkwright::base {

/// The value of an environment variable: none when it is not set, the (possibly
/// empty) text when it is.
[[nodiscard]] std::optional<std::string> env_var(const char* name);

/// Looks up one environment variable by name; used to test the folder rules
/// against a fixed environment.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

/// The per-user profile folder, or none. In order: `INKWRIGHT_PROFILE_DIR` when
/// set and not empty (taken as is); `APPDATA` joined with "Quillet" when set
/// (an empty value gives the relative folder "Quillet"); `XDG_CONFIG_HOME`
/// joined with "Quillet" when it is an absolute path; `HOME` joined with
/// ".config/Quillet" when `HOME` is set and not empty. The environment is read
/// on every call; the folder is not created.
[[nodiscard]] std::optional<std::filesystem::path> profile_dir();
[[nodiscard]] std::optional<std::filesystem::path> profile_dir_from(const EnvLookup& env);

/// Fills `out` with bytes from the system's secure random source. Fails only
/// when the source itself fails; the text names the system error.
[[nodiscard]] std::expected<void, std::string> random_bytes(std::span<std::byte> out);

/// A calendar date and time of day, either in UTC or in local time.
struct CivilTime {
  int year = 1970;
  int month = 1;   ///< 1 to 12
  int day = 1;     ///< 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;  ///< 0 to 60 (a leap second only from the local-time source)
  int millisecond = 0;
  int weekday = 4;   ///< 0 = Sunday
  int year_day = 0;  ///< 0 = 1 January
  int utc_offset_seconds = 0;  ///< local time minus UTC; 0 for UTC

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

using SystemTime = std::chrono::system_clock::time_point;
using MonotonicTime = std::chrono::steady_clock::time_point;

[[nodiscard]] SystemTime system_now();
/// A clock that never goes backwards, for measuring intervals.
[[nodiscard]] MonotonicTime monotonic_now();

/// Broken-down UTC time; works for instants before 1970 too.
[[nodiscard]] CivilTime utc_civil(SystemTime t);
/// Broken-down local time in the process's time zone (UTC when it is unknown).
[[nodiscard]] CivilTime local_civil(SystemTime t);
[[nodiscard]] CivilTime utc_now();
[[nodiscard]] CivilTime local_now();

/// "2026-12-17T18:55:46Z": ISO 8601 UTC to the second.
[[nodiscard]] std::string iso8601_utc(SystemTime t);
/// "2026-12-17T18:55:46.123Z": the same with milliseconds.
[[nodiscard]] std::string iso8601_utc_millis(SystemTime t);

}  // namespace inkwright::base
