#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/platform.h"

namespace inkwright::base {
namespace {

// Sets or unsets environment variables for one scope and restores them after.
class EnvGuard {
 public:
  void set(const char* name, const std::optional<std::string>& value) {
    if (std::none_of(m_saved.begin(), m_saved.end(), [&](const auto& s) { return s.first == name; }))
      m_saved.emplace_back(name, env_var(name));
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~EnvGuard() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

using Env = std::optional<std::string>;

struct ProfileCase {
  const char* name;
  Env profile, appdata, xdg, home;
  std::optional<std::string> expected;
};

TEST(ProfileDir, FollowsTheVariablesInOrder) {
  const ProfileCase cases[] = {
      {"explicit folder wins", "/p/prof", "/a", "/x", "/h", "/p/prof"},
      {"relative explicit folder kept as is", "rel/prof", std::nullopt, std::nullopt, "/h",
       "rel/prof"},
      {"empty explicit folder counts as unset", "", "/a", "/x", "/h", "/a/Quillet"},
      {"appdata before xdg", std::nullopt, "/a", "/x", "/h", "/a/Quillet"},
      {"empty appdata gives the relative folder", std::nullopt, "", "/x", "/h", "Quillet"},
      {"xdg before home", std::nullopt, std::nullopt, "/x/cfg", "/h", "/x/cfg/Quillet"},
      {"relative xdg is ignored", std::nullopt, std::nullopt, "cfg", "/h", "/h/.config/Quillet"},
      {"empty xdg is ignored", std::nullopt, std::nullopt, "", "/h", "/h/.config/Quillet"},
      {"home only", std::nullopt, std::nullopt, std::nullopt, "/home/u",
       "/home/u/.config/Quillet"},
      {"empty home", std::nullopt, std::nullopt, std::nullopt, "", std::nullopt},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvGuard env;
    env.set("INKWRIGHT_PROFILE_DIR", c.profile);
    env.set("APPDATA", c.appdata);
    env.set("XDG_CONFIG_HOME", c.xdg);
    env.set("HOME", c.home);
    const auto dir = profile_dir();
    ASSERT_EQ(dir.has_value(), c.expected.has_value());
    if (dir) {
      EXPECT_EQ(dir->string(), *c.expected);
    }
  }
}

TEST(ProfileDir, EnvironmentIsRestoredByTheGuard) {
  const auto before = env_var("HOME");
  {
    EnvGuard env;
    env.set("HOME", "/elsewhere");
    env.set("HOME", std::nullopt);
    EXPECT_FALSE(env_var("HOME"));
  }
  EXPECT_EQ(env_var("HOME"), before);
}

struct CivilCase {
  long long unix_ms;
  CivilTime expected;
  const char* iso;
  const char* iso_millis;
};

TEST(Clock, UtcCalendarFields) {
  const CivilCase cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0, 4, 0, 0}, "1970-01-01T00:00:00Z", "1970-01-01T00:00:00.000Z"},
      {-1, {1969, 12, 31, 23, 59, 59, 999, 3, 364, 0}, "1969-12-31T23:59:59Z",
       "1969-12-31T23:59:59.999Z"},
      {1797533746007LL, {2026, 12, 17, 18, 55, 46, 7, 4, 350, 0}, "2026-12-17T18:55:46Z",
       "2026-12-17T18:55:46.007Z"},
      {951825600000LL, {2000, 2, 29, 12, 0, 0, 0, 2, 59, 0}, "2000-02-29T12:00:00Z",
       "2000-02-29T12:00:00.000Z"},
      {4107542400000LL, {2100, 3, 1, 0, 0, 0, 0, 1, 59, 0}, "2100-03-01T00:00:00Z",
       "2100-03-01T00:00:00.000Z"},
      {-14182940000LL, {1969, 7, 20, 20, 17, 40, 0, 0, 200, 0}, "1969-07-20T20:17:40Z",
       "1969-07-20T20:17:40.000Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    const SystemTime t{std::chrono::milliseconds(c.unix_ms)};
    EXPECT_EQ(utc_civil(t), c.expected);
    EXPECT_EQ(iso8601_utc(t), c.iso);
    EXPECT_EQ(iso8601_utc_millis(t), c.iso_millis);
  }
}

TEST(Clock, LocalTimeFollowsTheTimeZone) {
  EnvGuard env;
  const SystemTime t{std::chrono::milliseconds(1797533746250LL)};  // 2026-12-17T18:55:46.250Z
  env.set("TZ", "UTC0");
  ::tzset();
  EXPECT_EQ(local_civil(t), utc_civil(t));
  // A fixed zone one hour east of UTC, written in the POSIX form so no zone
  // database is needed.
  env.set("TZ", "XYZ-1");
  ::tzset();
  const CivilTime local = local_civil(t);
  EXPECT_EQ(local.hour, 19);
  EXPECT_EQ(local.minute, 55);
  EXPECT_EQ(local.millisecond, 250);
  EXPECT_EQ(local.utc_offset_seconds, 3600);
  env.set("TZ", std::nullopt);
  ::tzset();
}

TEST(Clock, MonotonicNeverGoesBack) {
  MonotonicTime last = monotonic_now();
  for (int i = 0; i < 1000; ++i) {
    const MonotonicTime now = monotonic_now();
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(Random, FillsBuffersOfAnySize) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{255}, std::size_t{257},
                           std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    std::vector<std::byte> a(size), b(size);
    ASSERT_TRUE(random_bytes(a));
    ASSERT_TRUE(random_bytes(b));
    if (size >= 16) {
      EXPECT_NE(a, b);
      // A large buffer must be filled to its end, not just its first chunk.
      const auto tail_zero = std::all_of(a.end() - 16, a.end(), [](std::byte x) { return x == std::byte{0}; });
      EXPECT_FALSE(tail_zero);
    }
  }
}

}  // namespace
}  // namespace inkwright::base
