// Reads Hunspell affix and word texts into a compact, immutable dictionary.
#include "proof/hunspell_dict.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <map>
#include <unordered_map>

#include "base/unicode.h"

namespace inkwright::proof {
namespace {

constexpr char32_t kVariationSelector16 = 0xFE0F;
constexpr std::size_t kMaxFlags = 128;
constexpr std::size_t kMaxFlagSets = 65536;
constexpr std::size_t kMaxWordBytes = 120;
constexpr std::uint64_t kHashMul = 0x517CC1B727220A95ULL;

template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
  std::vector<std::string> parts{args...};
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next < parts.size()) {
      out += parts[next++];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string_view skip_bom(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// Calls `fn(line)` for each line, a carriage return before the line feed removed.
template <typename Fn>
void for_each_line(std::string_view text, Fn&& fn) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!fn(line)) return;
    pos = end + 1;
  }
}

std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  std::size_t start = std::string_view::npos;
  while (pos < line.size()) {
    auto c = base::decode_utf8(line, pos);
    bool space = c.valid && (c.code_point < 0x80 ? (c.code_point == ' ' || (c.code_point >= 9 && c.code_point <= 13))
                                                 : base::is_white_space(c.code_point));
    if (space) {
      if (start != std::string_view::npos) fields.push_back(line.substr(start, pos - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = pos;
    }
    pos += c.length;
  }
  if (start != std::string_view::npos) fields.push_back(line.substr(start));
  return fields;
}

std::u32string chars_of(std::string_view text) { return base::decode_all(text); }

std::u32string flag_chars(std::string_view text) {
  std::u32string out = chars_of(text);
  std::erase(out, kVariationSelector16);
  return out;
}

bool is_unsigned_number(std::string_view s) {
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return false;
  std::uint64_t value = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && p == s.data() + s.size();
}

std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    auto c = base::decode_utf8(s, i);
    i += c.length ? c.length : 1;
  }
  return n;
}

struct RawRule {
  std::string strip;
  std::string append;
  std::string cont_text;
  char32_t flag = 0;
  bool cross_product = false;
  std::string condition_text;
};

struct AffixPass {
  std::vector<RawRule> prefixes;
  std::vector<RawRule> suffixes;
  std::u32string try_chars;
  std::string key;
  std::vector<std::u32string> map_groups;
  std::vector<std::pair<std::string, std::string>> replacements;
  char32_t forbidden = 0;
  char32_t nosuggest = 0;
};

constexpr std::string_view kUnsupported[] = {
    "AF", "AM", "COMPOUNDFLAG", "COMPOUNDBEGIN", "COMPOUNDMIDDLE", "COMPOUNDEND",
    "COMPOUNDMIN", "COMPOUNDRULE", "COMPOUNDPERMITFLAG", "ONLYINCOMPOUND", "CIRCUMFIX",
    "NEEDAFFIX", "KEEPCASE", "PSEUDOROOT", "LEMMA_PRESENT", "SUBSTANDARD", "CHECKSHARPS",
    "FULLSTRIP", "COMPLEXPREFIXES", "ICONV", "OCONV", "IGNORE"};

std::string underscores_to_spaces(std::string_view s) {
  std::string out(s);
  std::ranges::replace(out, '_', ' ');
  return out;
}

std::expected<void, std::string> read_affix_line(std::string_view line, std::size_t number,
                                                  AffixPass& pass,
                                                  std::map<std::pair<bool, char32_t>, bool>& headers,
                                                  bool& map_count_seen) {
  auto fields = split_fields(line);
  if (fields.empty() || fields[0].starts_with('#')) return {};
  std::string_view keyword = fields[0];
  const std::string line_no = std::to_string(number);

  if (keyword == "PFX" || keyword == "SFX") {
    const bool suffix = keyword == "SFX";
    std::string_view flag_field = fields.size() > 1 ? fields[1] : std::string_view{};
    std::u32string flag = flag_chars(flag_field);
    if (flag.size() != 1)
      return std::unexpected(format("line {}: flag `{}` is not one character", line_no, std::string(flag_field)));
    if (fields.size() < 4) return std::unexpected(format("line {}: short affix rule", line_no));
    auto key = std::make_pair(suffix, flag[0]);
    if ((fields[2] == "Y" || fields[2] == "N") && is_unsigned_number(fields[3]) && !headers.contains(key)) {
      headers[key] = fields[2] == "Y";
      return {};
    }
    RawRule rule;
    rule.flag = flag[0];
    rule.strip = fields[2] == "0" ? std::string() : std::string(fields[2]);
    std::string_view fourth = fields[3];
    std::size_t slash = fourth.find('/');
    std::string_view append = fourth.substr(0, slash);
    rule.append = append == "0" ? std::string() : std::string(append);
    if (slash != std::string_view::npos) rule.cont_text = std::string(fourth.substr(slash + 1));
    rule.condition_text = fields.size() > 4 ? std::string(fields[4]) : std::string(".");
    auto cond = parse_condition(rule.condition_text);
    if (!cond) return std::unexpected(format("line {}: {}", line_no, cond.error()));
    auto it = headers.find(key);
    rule.cross_product = it != headers.end() && it->second;
    (suffix ? pass.suffixes : pass.prefixes).push_back(std::move(rule));
    return {};
  }
  if (keyword == "TRY") {
    pass.try_chars.clear();
    if (fields.size() > 1) {
      for (char32_t c : chars_of(fields[1])) {
        if (pass.try_chars.size() >= kMaxFlags) break;
        if (pass.try_chars.find(c) == std::u32string::npos) pass.try_chars.push_back(c);
      }
    }
    return {};
  }
  if (keyword == "KEY") {
    pass.key = fields.size() > 1 ? std::string(fields[1]) : std::string();
    return {};
  }
  if (keyword == "MAP") {
    if (!map_count_seen && fields.size() > 1 && is_unsigned_number(fields[1])) {
      map_count_seen = true;
      return {};
    }
    if (fields.size() > 1 && fields[1].find('(') != std::string_view::npos) return {};
    pass.map_groups.push_back(fields.size() > 1 ? chars_of(fields[1]) : std::u32string());
    return {};
  }
  if (keyword == "REP") {
    if (fields.size() < 3) return {};
    pass.replacements.emplace_back(underscores_to_spaces(fields[1]), underscores_to_spaces(fields[2]));
    return {};
  }
  if (keyword == "FORBIDDENWORD" || keyword == "NOSUGGEST") {
    std::u32string flag = fields.size() > 1 ? flag_chars(fields[1]) : std::u32string();
    if (flag.size() != 1)
      return std::unexpected(format("line {}: {} needs one flag character", line_no, std::string(keyword)));
    (keyword == "FORBIDDENWORD" ? pass.forbidden : pass.nosuggest) = flag[0];
    return {};
  }
  if (keyword == "FLAG") {
    if (fields.size() < 2) return {};
    std::string_view v = fields[1];
    if (v == "UTF-8" || v == "utf-8" || v == "UTF8" || v == "DEFAULT" || v == "default") return {};
    return std::unexpected(
        format("line {}: FLAG {} is not supported (one-character flags only)", line_no, std::string(v)));
  }
  for (std::string_view bad : kUnsupported) {
    if (keyword == bad) return std::unexpected(format("line {}: {} is not supported", line_no, std::string(keyword)));
  }
  return {};
}

struct WordEntry {
  std::string word;
  std::u32string flags;
};

// Splits one word-file field into its word and flag text; "\/" puts a slash
// into the word, which the caller then drops.
WordEntry split_word_field(std::string_view field) {
  WordEntry entry;
  std::size_t i = 0;
  while (i < field.size()) {
    char b = field[i];
    if (b == '/') {
      entry.flags = flag_chars(field.substr(i + 1));
      return entry;
    }
    if (b == '\\') {
      if (i + 1 < field.size() && field[i + 1] == '/') {
        entry.word += '/';
        i += 2;
      } else {
        entry.word += '\\';
        ++i;
      }
      continue;
    }
    entry.word += b;
    ++i;
  }
  return entry;
}

std::vector<WordEntry> read_words(std::string_view dic_text) {
  std::vector<WordEntry> entries;
  bool first = true;
  for_each_line(skip_bom(dic_text), [&](std::string_view line) {
    bool was_first = first;
    first = false;
    auto fields = split_fields(line);
    if (fields.empty()) return true;
    if (was_first && is_unsigned_number(fields[0])) return true;
    WordEntry entry = split_word_field(fields[0]);
    if (entry.word.empty() || entry.word.size() > kMaxWordBytes) return true;
    if (entry.word.find('/') != std::string::npos || entry.word.find('\n') != std::string::npos) return true;
    entries.push_back(std::move(entry));
    return true;
  });
  return entries;
}

std::uint64_t hash_steps(std::string_view bytes) {
  std::uint64_t h = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w = 0;
    for (int k = 7; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
    h = (std::rotl(h, 5) ^ w) * kHashMul;
  }
  for (; i < bytes.size(); ++i) h = (std::rotl(h, 5) ^ static_cast<unsigned char>(bytes[i])) * kHashMul;
  return h;
}

FlagMask mask_of(const std::u32string& flags, std::u32string_view chars) {
  FlagMask mask = 0;
  for (char32_t c : chars) {
    auto it = std::lower_bound(flags.begin(), flags.end(), c);
    if (it != flags.end() && *it == c) mask |= FlagMask{1} << static_cast<unsigned>(it - flags.begin());
  }
  return mask;
}

struct MaskHash {
  std::size_t operator()(FlagMask m) const {
    return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(m) ^ (static_cast<std::uint64_t>(m >> 64) * kHashMul));
  }
};

}  // namespace

std::uint64_t stem_hash(std::string_view bytes) { return hash_steps(bytes); }

std::size_t detail::SuffixKeyHash::operator()(std::string_view key) const {
  return static_cast<std::size_t>((std::rotl(hash_steps(key), 5) ^ 0xFFu) * kHashMul);
}

FlagMask HunspellDict::bit_of(char32_t flag) const { return mask_of(flags, std::u32string_view(&flag, 1)); }

std::expected<std::vector<CondElem>, std::string> parse_condition(std::string_view text) {
  std::vector<CondElem> out;
  if (text == ".") return out;
  std::u32string chars = chars_of(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == '.') {
      out.push_back(CondElem{});
    } else if (c == '[') {
      CondElem elem;
      elem.kind = CondElem::Kind::Class;
      std::size_t j = i + 1;
      if (j < chars.size() && chars[j] == '^') {
        elem.negated = true;
        ++j;
      }
      while (j < chars.size() && chars[j] != ']') elem.chars.push_back(chars[j++]);
      if (j >= chars.size()) return std::unexpected(format("unclosed `[` in condition `{}`", std::string(text)));
      out.push_back(std::move(elem));
      i = j;
    } else if (c == ']') {
      return std::unexpected(format("stray `]` in condition `{}`", std::string(text)));
    } else {
      CondElem elem;
      elem.kind = CondElem::Kind::Char;
      elem.ch = c;
      out.push_back(std::move(elem));
    }
  }
  return out;
}

std::expected<HunspellDict, std::string> parse_hunspell(std::string_view aff_text, std::string_view dic_text,
                                                        const std::vector<std::string_view>& notes) {
  AffixPass pass;
  std::map<std::pair<bool, char32_t>, bool> headers;
  bool map_count_seen = false;
  std::size_t number = 0;
  std::string error;
  for_each_line(skip_bom(aff_text), [&](std::string_view line) {
    ++number;
    auto r = read_affix_line(line, number, pass, headers, map_count_seen);
    if (!r) {
      error = std::move(r.error());
      return false;
    }
    return true;
  });
  if (!error.empty()) return std::unexpected(std::move(error));

  std::vector<WordEntry> entries = read_words(dic_text);

  HunspellDict dict;
  std::u32string& flags = dict.flags;
  for (const auto& r : pass.prefixes) flags.push_back(r.flag);
  for (const auto& r : pass.suffixes) flags.push_back(r.flag);
  {
    // Collect word flags through a small seen-set so a huge word file does not
    // build a huge temporary string of repeated flags.
    std::u32string seen;
    for (const auto& e : entries) {
      for (char32_t c : e.flags) {
        if (seen.find(c) == std::u32string::npos) {
          seen.push_back(c);
          if (seen.size() > kMaxFlags * 4) break;
        }
      }
    }
    flags += seen;
  }
  std::ranges::sort(flags);
  flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
  if (flags.size() > kMaxFlags) {
    // The count names every distinct flag, so finish counting first.
    std::u32string all = flags;
    for (const auto& e : entries) all += e.flags;
    std::ranges::sort(all);
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return std::unexpected(format("{} distinct flags; at most 128 are supported", std::to_string(all.size())));
  }
  if (pass.forbidden) dict.forbidden = dict.bit_of(pass.forbidden);
  if (pass.nosuggest) dict.nosuggest = dict.bit_of(pass.nosuggest);

  std::stable_sort(entries.begin(), entries.end(),
                   [](const WordEntry& a, const WordEntry& b) { return a.word < b.word; });
  std::unordered_map<FlagMask, std::uint16_t, MaskHash> set_ids;
  dict.stem_ends.push_back(0);
  for (std::size_t i = 0; i < entries.size();) {
    std::size_t j = i;
    FlagMask mask = 0;
    while (j < entries.size() && entries[j].word == entries[i].word) mask |= mask_of(flags, entries[j++].flags);
    if (dict.flag_sets.size() >= kMaxFlagSets) return std::unexpected(std::string("too many distinct flag sets"));
    auto [it, inserted] = set_ids.try_emplace(mask, static_cast<std::uint16_t>(dict.flag_sets.size()));
    if (inserted) dict.flag_sets.push_back(mask);
    dict.stem_text += entries[i].word;
    if (dict.stem_text.size() >= (std::uint64_t{1} << 32)) return std::unexpected(std::string("stems too large"));
    dict.stem_ends.push_back(static_cast<std::uint32_t>(dict.stem_text.size()));
    dict.stem_flag_set.push_back(it->second);
    i = j;
  }
  entries.clear();
  entries.shrink_to_fit();

  auto convert = [&](const RawRule& raw) -> std::expected<AffixRule, std::string> {
    AffixRule rule;
    rule.strip = raw.strip;
    rule.append = raw.append;
    rule.condition_text = raw.condition_text;
    auto cond = parse_condition(raw.condition_text);
    if (!cond) return std::unexpected(std::move(cond.error()));
    rule.condition = std::move(*cond);
    rule.flag = raw.flag;
    rule.flag_bit = dict.bit_of(raw.flag);
    rule.cont_flags = mask_of(flags, chars_of(raw.cont_text));
    rule.cross_product = raw.cross_product;
    return rule;
  };
  for (const auto& raw : pass.prefixes) {
    auto rule = convert(raw);
    if (!rule) return std::unexpected(std::move(rule.error()));
    dict.prefixes.push_back(std::move(*rule));
  }
  for (const auto& raw : pass.suffixes) {
    auto rule = convert(raw);
    if (!rule) return std::unexpected(std::move(rule.error()));
    dict.suffixes.push_back(std::move(*rule));
  }

  for (std::size_t i = 0; i < dict.suffixes.size(); ++i) {
    const AffixRule& rule = dict.suffixes[i];
    auto& groups = dict.suffix_index[rule.append];
    auto group = std::ranges::find_if(groups, [&](const SuffixGroup& g) { return g.strip == rule.strip; });
    if (group == groups.end()) {
      groups.push_back(SuffixGroup{{static_cast<std::uint32_t>(i)}, rule.strip});
    } else {
      group->rule_ids.push_back(static_cast<std::uint32_t>(i));
    }
    dict.max_suffix_append_chars = std::max(dict.max_suffix_append_chars, char_count(rule.append));
  }

  const std::size_t n = dict.stem_count();
  std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * std::max<std::size_t>(n, 1), 2));
  dict.stem_slots.assign(slots, 0xFFFFFFFFu);
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view stem(dict.stem_text.data() + dict.stem_ends[i], dict.stem_ends[i + 1] - dict.stem_ends[i]);
    std::size_t s = static_cast<std::size_t>(stem_hash(stem)) & (slots - 1);
    while (dict.stem_slots[s] != 0xFFFFFFFFu) s = (s + 1) & (slots - 1);
    dict.stem_slots[s] = static_cast<std::uint32_t>(i);
  }

  dict.try_chars = std::move(pass.try_chars);
  dict.key = std::move(pass.key);
  dict.map_groups = std::move(pass.map_groups);
  dict.replacements = std::move(pass.replacements);
  for (auto note : notes) dict.notes.emplace_back(note);
  return dict;
}

}  // namespace inkwright::proof
