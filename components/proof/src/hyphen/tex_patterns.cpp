// Liang's hyphenation over TeX pattern texts.
#include <array>
#include <unordered_map>

#include "base/unicode.h"
#include "proof/hyphenation.h"
#include "proof/proof_text.h"

namespace inkwright::proof {

namespace {
constexpr std::size_t kMaxSymbols = 20;
constexpr std::uint8_t kMaxCode = 62;
constexpr std::uint8_t kBoundary = 1;

__extension__ typedef unsigned __int128 PatternKey;

struct KeyHash {
  std::size_t operator()(PatternKey k) const {
    auto lo = static_cast<std::uint64_t>(k), hi = static_cast<std::uint64_t>(k >> 64);
    return static_cast<std::size_t>((lo ^ (hi * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL);
  }
};

PatternKey push_code(PatternKey key, std::uint8_t code) { return (key << 6) | code; }
}  // namespace

struct TexPatterns::Impl {
  std::array<std::uint8_t, 128> ascii_codes{};
  std::vector<std::pair<char32_t, std::uint8_t>> other_codes;
  std::uint8_t next_code = 2;
  // The key holds the codes, 6 bits each, and the length in the top bits.
  std::unordered_map<PatternKey, std::vector<std::uint8_t>, KeyHash> patterns;
  std::unordered_map<std::string, std::vector<std::size_t>> exceptions;
  std::size_t longest = 0;

  Impl() { ascii_codes['.'] = kBoundary; }

  std::uint8_t code_of(char32_t c) const {
    if (c < 128) return ascii_codes[c];
    for (auto [ch, code] : other_codes)
      if (ch == c) return code;
    return 0;
  }
  // 0 when no code is left.
  std::uint8_t assign(char32_t c) {
    if (std::uint8_t code = code_of(c)) return code;
    if (next_code > kMaxCode) return 0;
    std::uint8_t code = next_code++;
    if (c < 128) ascii_codes[c] = code;
    else other_codes.emplace_back(c, code);
    return code;
  }
  static PatternKey key_of(const std::uint8_t* codes, std::size_t n) {
    PatternKey key = n;
    for (std::size_t i = 0; i < n; ++i) key = push_code(key, codes[i]);
    return key;
  }

  void add_pattern(std::string_view text) {
    std::vector<std::uint8_t> codes;
    std::vector<std::uint8_t> values{0};
    for (char32_t c : base::decode_all(text)) {
      if (c >= '0' && c <= '9') {
        values.back() = static_cast<std::uint8_t>(c - '0');
        continue;
      }
      std::uint8_t code = assign(c);
      if (code == 0) return;
      codes.push_back(code);
      values.push_back(0);
    }
    if (codes.empty() || codes.size() > kMaxSymbols) return;
    patterns[key_of(codes.data(), codes.size())] = std::move(values);
    longest = std::max(longest, codes.size());
  }

  void add_exception(std::string_view text) {
    std::string key;
    std::vector<std::size_t> positions;
    std::size_t i = 0;
    for (char32_t c : base::decode_all(text)) {
      if (c == '-') {
        if (i != 0 && (positions.empty() || positions.back() != i)) positions.push_back(i);
        continue;
      }
      if (c >= 'A' && c <= 'Z') key += static_cast<char>(c + 32);
      else if (c >= 0xC0) key += base::lower_of(c);
      else base::append_utf8(key, c);
      ++i;
    }
    std::erase_if(positions, [&](std::size_t p) { return p >= i; });
    if (i == 0) return;
    exceptions[key] = std::move(positions);
  }
};

TexPatterns::TexPatterns() : m_impl(std::make_unique<Impl>()) {}
TexPatterns::~TexPatterns() = default;
TexPatterns::TexPatterns(TexPatterns&&) noexcept = default;
TexPatterns& TexPatterns::operator=(TexPatterns&&) noexcept = default;
std::size_t TexPatterns::pattern_count() const { return m_impl->patterns.size(); }
std::size_t TexPatterns::longest_pattern() const { return m_impl->longest; }

TexPatterns parse_tex_patterns(std::string_view text) {
  enum class Mode { Patterns, Exceptions, Skip };
  TexPatterns set;
  auto& impl = set.impl();
  Mode mode = Mode::Patterns;
  auto handle = [&](std::string_view t, Mode m) {
    while (t.ends_with('}')) t.remove_suffix(1);
    if (t.empty() || m == Mode::Skip) return;
    if (m == Mode::Exceptions || t.find('-') != std::string_view::npos) impl.add_exception(t);
    else impl.add_pattern(t);
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string_view trimmed = line;
    while (!trimmed.empty() && is_space_char(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    if (trimmed.starts_with('#')) continue;
    line = line.substr(0, line.find('%'));
    // Tokens at runs of white space.
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size()) {
        auto c = base::decode_utf8(line, i);
        if (!is_space_char(c.code_point)) break;
        i += c.length;
      }
      std::size_t start = i;
      while (i < line.size()) {
        auto c = base::decode_utf8(line, i);
        if (is_space_char(c.code_point)) break;
        i += c.length;
      }
      std::string_view token = line.substr(start, i - start);
      if (token.empty()) continue;
      if (token.starts_with('\\')) {
        std::size_t brace = token.find('{');
        std::string_view name = token.substr(1, brace == std::string_view::npos ? std::string_view::npos : brace - 1);
        Mode own = name == "hyphenation" ? Mode::Exceptions
                   : name == "patterns"  ? Mode::Patterns
                   : brace != std::string_view::npos ? Mode::Skip
                                                     : Mode::Patterns;
        std::string_view content = brace == std::string_view::npos ? std::string_view{} : token.substr(brace + 1);
        if (content.empty()) {
          mode = own;
          continue;
        }
        handle(content, own);
        mode = content.ends_with('}') ? Mode::Patterns : own;
        continue;
      }
      handle(token, mode);
      if (token.ends_with('}')) mode = Mode::Patterns;
    }
  }
  return set;
}

std::optional<std::vector<std::uint8_t>> tex_pattern_values(const TexPatterns& set, std::u32string_view word) {
  const auto& impl = set.impl();
  std::vector<std::uint8_t> seq{kBoundary};
  for (char32_t c : word) {
    std::uint8_t code = impl.code_of(c);
    if (code == 0 || code == kBoundary) return std::nullopt;
    seq.push_back(code);
  }
  seq.push_back(kBoundary);
  const std::size_t n = word.size();
  std::vector<std::uint8_t> values(n + 3, 0);
  const std::size_t max_len = std::min(impl.longest, kMaxSymbols);
  for (std::size_t j = 0; j < seq.size(); ++j) {
    PatternKey codes = 0;
    for (std::size_t len = 1; len <= max_len && j + len <= seq.size(); ++len) {
      codes = push_code(codes, seq[j + len - 1]);
      PatternKey key = (PatternKey{len} << (6 * len)) | codes;
      auto hit = impl.patterns.find(key);
      if (hit == impl.patterns.end()) continue;
      const auto& v = hit->second;
      for (std::size_t i = 0; i < v.size() && j + i < values.size(); ++i)
        values[j + i] = std::max(values[j + i], v[i]);
    }
  }
  return std::vector<std::uint8_t>(values.begin() + 1, values.begin() + static_cast<std::ptrdiff_t>(n) + 2);
}

std::optional<std::vector<std::size_t>> tex_exception_breaks(const TexPatterns& set, std::string_view word) {
  const auto& ex = set.impl().exceptions;
  auto it = ex.find(std::string(word));
  if (it == ex.end()) return std::nullopt;
  return it->second;
}

}  // namespace inkwright::proof
