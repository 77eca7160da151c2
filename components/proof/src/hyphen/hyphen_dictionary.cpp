// The built-in English hyphenation dictionary and the built-in pattern sets.
#include <zlib.h>

#include <mutex>

#include "base/log.h"
#include "base/unicode.h"
#include "proof/hyphenation.h"

extern "C" {
extern const char inkwright_proof_patterns_en_us[], inkwright_proof_patterns_en_us_end[];
extern const char inkwright_proof_patterns_de[], inkwright_proof_patterns_de_end[];
extern const char inkwright_proof_patterns_it[], inkwright_proof_patterns_it_end[];
extern const char inkwright_proof_patterns_pl[], inkwright_proof_patterns_pl_end[];
extern const char inkwright_proof_patterns_pt[], inkwright_proof_patterns_pt_end[];
extern const char inkwright_proof_hyphen_dictionary[], inkwright_proof_hyphen_dictionary_end[];
}

namespace inkwright::proof {
namespace {

constexpr std::string_view kHeader = "IWHYPH1\n";

std::string_view span_of(const char* begin, const char* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

std::expected<std::string, std::string> inflate_raw(std::string_view block) {
  z_stream zs{};
  if (inflateInit2(&zs, -15) != Z_OK) return std::unexpected(std::string("hyphenation dictionary: inflate failed: init"));
  std::string out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
  zs.avail_in = static_cast<uInt>(block.size());
  int status = Z_OK;
  char buf[65536];
  while (status == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    status = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
    if (status == Z_BUF_ERROR && zs.avail_in == 0) break;
  }
  inflateEnd(&zs);
  if (status != Z_STREAM_END)
    return std::unexpected("hyphenation dictionary: inflate failed: status " + std::to_string(status) + " after " +
                           std::to_string(out.size()) + " bytes");
  return out;
}

bool byte_less(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return a.size() < b.size();
}

}  // namespace

std::pair<std::string, std::uint64_t> parse_dictionary_entry(std::string_view entry) {
  std::string word;
  std::uint64_t mask = 0;
  std::size_t k = 0;
  for (std::size_t i = 0; i < entry.size();) {
    auto c = base::decode_utf8(entry, i);
    std::size_t len = c.length ? c.length : 1;
    if (c.code_point == '-') {
      if (k >= 1 && k <= 63) mask |= std::uint64_t{1} << k;
    } else {
      word.append(entry.substr(i, len));
      ++k;
    }
    i += len;
  }
  return {std::move(word), mask};
}

std::optional<std::pair<std::size_t, std::uint64_t>> HyphenDictionary::find(std::string_view word) const {
  std::size_t lo = 0, hi = masks.size();
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    std::string_view w = std::string_view(text).substr(offsets[mid], offsets[mid + 1] - offsets[mid]);
    if (byte_less(w, word)) lo = mid + 1;
    else if (byte_less(word, w)) hi = mid;
    else return std::pair{mid, masks[mid]};
  }
  return std::nullopt;
}

std::expected<HyphenDictionary, std::string> load_hyphenation_dictionary(std::string_view block) {
  auto inflated = inflate_raw(block);
  if (!inflated) return std::unexpected(std::move(inflated.error()));
  std::string_view data = *inflated;
  if (data.size() < kHeader.size() || data.substr(0, kHeader.size()) != kHeader)
    return std::unexpected(std::string("hyphenation dictionary: bad header"));
  std::string_view body = data.substr(kHeader.size());
  HyphenDictionary dict;
  dict.text.reserve(body.size());
  std::string prev;
  std::size_t pos = 0;
  while (pos < body.size()) {
    if (body.size() - pos == 1) return std::unexpected(std::string("hyphenation dictionary: truncated"));
    auto p = static_cast<unsigned char>(body[pos]);
    std::size_t nl = body.find('\n', pos + 1);
    if (nl == std::string_view::npos) return std::unexpected(std::string("hyphenation dictionary: truncated"));
    if (p > prev.size()) return std::unexpected(std::string("hyphenation dictionary: bad prefix"));
    prev.resize(p);
    prev.append(body.substr(pos + 1, nl - pos - 1));
    if (!base::is_valid_utf8(prev)) return std::unexpected(std::string("hyphenation dictionary: bad utf-8"));
    auto [word, mask] = parse_dictionary_entry(prev);
    dict.text += word;
    if (dict.text.size() > 0xFFFFFFFFu) return std::unexpected(std::string("hyphenation dictionary: too large"));
    dict.offsets.push_back(static_cast<std::uint32_t>(dict.text.size()));
    dict.masks.push_back(mask);
    pos = nl + 1;
  }
  return dict;
}

const HyphenDictionary& english_hyphenation_dictionary() {
  static const HyphenDictionary dict = [] {
    auto loaded = load_hyphenation_dictionary(
        span_of(inkwright_proof_hyphen_dictionary, inkwright_proof_hyphen_dictionary_end));
    if (loaded) return std::move(*loaded);
    base::log_error("inkwright_proof::hyphen", loaded.error());
    return HyphenDictionary{};
  }();
  return dict;
}

const TexPatterns& tex_patterns(TexPatternSet set) {
  // Function-local statics: each set is parsed once, on first use, and
  // concurrent first users wait for it.
  switch (set) {
    case TexPatternSet::German: {
      static const TexPatterns p = parse_tex_patterns(span_of(inkwright_proof_patterns_de, inkwright_proof_patterns_de_end));
      return p;
    }
    case TexPatternSet::Italian: {
      static const TexPatterns p = parse_tex_patterns(span_of(inkwright_proof_patterns_it, inkwright_proof_patterns_it_end));
      return p;
    }
    case TexPatternSet::Polish: {
      static const TexPatterns p = parse_tex_patterns(span_of(inkwright_proof_patterns_pl, inkwright_proof_patterns_pl_end));
      return p;
    }
    case TexPatternSet::Portuguese: {
      static const TexPatterns p = parse_tex_patterns(span_of(inkwright_proof_patterns_pt, inkwright_proof_patterns_pt_end));
      return p;
    }
    case TexPatternSet::UsEnglish: break;
  }
  static const TexPatterns p =
      parse_tex_patterns(span_of(inkwright_proof_patterns_en_us, inkwright_proof_patterns_en_us_end));
  return p;
}

}  // namespace inkwright::proof
