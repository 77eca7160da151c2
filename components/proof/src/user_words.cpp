// The user's word sets, each behind its own lock.
#include "proof/user_words.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>
#include <unistd.h>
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
constexpr std::size_t kMaxUserWordChars = 64;
constexpr std::size_t kMaxFileBytes = 1000000;
constexpr std::size_t kMaxLines = 100000;
constexpr std::size_t kMaxCustomWords = 100000;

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

std::optional<std::string> normalize_user_word(std::string_view text) {
  while (!text.empty()) {
    auto c = base::decode_utf8(text, 0);
    if (!base::is_white_space(c.code_point)) break;
    text.remove_prefix(c.length);
  }
  while (!text.empty()) {
    auto c = base::decode_utf8_before(text, text.size());
    if (!base::is_white_space(c.code_point)) break;
    text.remove_suffix(c.length ? c.length : 1);
  }
  if (text.empty()) return std::nullopt;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++chars) {
    auto c = base::decode_utf8(text, i);
    char32_t cp = c.code_point;
    if (!c.valid || base::is_white_space(cp) || cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFD)
      return std::nullopt;
    i += c.length;
  }
  if (chars > kMaxUserWordChars) return std::nullopt;
  return base::to_lower(text);
}

std::vector<std::string> read_custom_dictionary(const std::filesystem::path& path) {
  std::vector<std::string> words;
  std::ifstream in(path, std::ios::binary);
  if (!in) return words;
  std::string bytes(kMaxFileBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return {};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::string text = base::sanitize_utf8(bytes);
  std::size_t pos = 0, lines = 0;
  while (pos < text.size() && lines < kMaxLines) {
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string::npos ? text.size() : nl;
    std::string_view line = std::string_view(text).substr(pos, end - pos);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lines;
    if (auto word = normalize_user_word(line)) words.push_back(std::move(*word));
    pos = end + 1;
  }
  return words;
}

std::vector<std::string> load_custom_dictionary(const std::filesystem::path& path) {
  std::vector<std::string> words = read_custom_dictionary(path);
  std::vector<std::string> added;
  {
    std::unique_lock lock(custom_set().lock);
    for (auto& w : words) {
      if (custom_set().words.size() >= kMaxCustomWords) break;
      if (custom_set().words.insert(w).second) added.push_back(w);
    }
  }
  if (!added.empty()) bump_proofing_generation();
  return added;
}

std::expected<void, std::string> save_custom_dictionary(const std::filesystem::path& path,
                                                        const std::vector<std::string>& removed) {
  std::unordered_set<std::string> gone;
  for (const auto& w : removed) gone.insert(base::to_lower(w));
  std::vector<std::string> on_disk = read_custom_dictionary(path);
  bool changed = false;
  {
    std::unique_lock lock(custom_set().lock);
    auto& words = custom_set().words;
    for (auto& w : on_disk) {
      if (words.size() >= kMaxCustomWords) break;
      if (gone.contains(w)) continue;
      changed |= words.insert(w).second;
    }
    for (const auto& w : gone) changed |= words.erase(w) > 0;
  }
  if (changed) bump_proofing_generation();
  std::string content;
  for (const auto& w : custom_words()) content += w + "\n";

  std::error_code ec;
  if (path.has_parent_path() && !path.parent_path().empty()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return std::unexpected(path.parent_path().string() + ": " + ec.message());
  }
  std::string name = path.has_filename() ? path.filename().string() : std::string("custom-dictionary.txt");
  std::filesystem::path tmp = path.parent_path() / ("." + name + "." + std::to_string(::getpid()) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
      std::filesystem::remove(tmp, ec);
      return std::unexpected(tmp.string() + ": cannot be written");
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::string message = path.string() + ": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    return std::unexpected(message);
  }
  return {};
}

}  // namespace inkwright::proof
