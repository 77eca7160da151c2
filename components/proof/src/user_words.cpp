// The user's word sets, each behind its own lock.
#include "proof/user_words.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

#include "base/unicode.h"

namespace inkwright::proof {
namespace {

struct WordSet {
  std::shared_mutex lock;
  std::unordered_set<std::string> words;
};

WordSet& custom_set() {
  static WordSet set;
  return set;
}
WordSet& ignored_set() {
  static WordSet set;
  return set;
}
std::atomic<std::uint64_t> g_generation{0};

bool contains(WordSet& set, std::string_view word) {
  std::shared_lock lock(set.lock);
  return set.words.contains(std::string(word));
}

void change(WordSet& set, std::string_view word, bool add) {
  std::string lower = base::to_lower(word);
  bool changed = false;
  {
    std::unique_lock lock(set.lock);
    changed = add ? set.words.insert(lower).second : set.words.erase(lower) > 0;
  }
  if (changed) bump_proofing_generation();
}

}  // namespace

bool user_words_contain(std::string_view word) {
  return contains(custom_set(), word) || contains(ignored_set(), word);
}
void add_custom_word(std::string_view word) { change(custom_set(), word, true); }
void remove_custom_word(std::string_view word) { change(custom_set(), word, false); }
void add_ignored_word(std::string_view word) { change(ignored_set(), word, true); }

std::vector<std::string> custom_words() {
  std::vector<std::string> out;
  {
    std::shared_lock lock(custom_set().lock);
    out.assign(custom_set().words.begin(), custom_set().words.end());
  }
  std::ranges::sort(out);
  return out;
}

std::uint64_t proofing_generation() { return g_generation.load(); }
void bump_proofing_generation() { g_generation.fetch_add(1); }

}  // namespace inkwright::proof
