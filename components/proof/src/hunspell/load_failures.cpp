// The record of dictionaries that were found but failed to load.
#include <mutex>
#include <shared_mutex>

#include "proof/language_modules.h"

namespace inkwright::proof {
namespace {

std::shared_mutex g_failures_lock;
std::vector<DictionaryLoadFailure> g_failures;

void remove_code(std::string_view code) {
  std::erase_if(g_failures, [&](const DictionaryLoadFailure& f) { return f.code == code; });
}

}  // namespace

void record_load_failure(std::string_view code, const std::filesystem::path& dic_path,
                         const std::optional<std::string>& failure) {
  std::unique_lock lock(g_failures_lock);
  remove_code(code);
  if (failure) g_failures.push_back({std::string(code), dic_path, *failure});
}

void forget_load_failure(std::string_view code) {
  std::unique_lock lock(g_failures_lock);
  remove_code(code);
}

void clear_load_failures() {
  std::unique_lock lock(g_failures_lock);
  g_failures.clear();
}

std::optional<std::pair<std::filesystem::path, std::string>> load_failure_for(std::string_view code) {
  std::shared_lock lock(g_failures_lock);
  for (const auto& f : g_failures)
    if (f.code == code) return std::pair{f.dic_path, f.message};
  return std::nullopt;
}

}  // namespace inkwright::proof
