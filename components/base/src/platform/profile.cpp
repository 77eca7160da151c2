// Where the per-user profile folder lies.
#include "base/platform.h"

#include <cstdlib>

namespace inkwright::base {

std::optional<std::string> env_var(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> profile_dir_from(const EnvLookup& env) {
  namespace fs = std::filesystem;
  if (auto dir = env("INKWRIGHT_PROFILE_DIR"); dir && !dir->empty()) return fs::path(*dir);
  // An empty APPDATA still names a folder (the relative "Quillet"), as on the
  // system this rule comes from.
  if (auto appdata = env("APPDATA")) return fs::path(*appdata) / "Quillet";
  // Relative XDG_CONFIG_HOME values are to be ignored by convention.
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
    return fs::path(*xdg) / "Quillet";
  if (auto home = env("HOME"); home && !home->empty())
    return fs::path(*home) / ".config" / "Quillet";
  return std::nullopt;
}

std::optional<std::filesystem::path> profile_dir() {
  return profile_dir_from([](const char* name) { return env_var(name); });
}

}  // namespace inkwright::base
