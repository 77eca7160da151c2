// Translating the Find what language to an ICU regular expression. ICU has
// no word-start and word-end assertions, so those are spelled with
// look-arounds.
#include <commands/find_pattern.h>

#include <charconv>

#include "../support.h"

namespace inkwright::commands {

namespace {

constexpr std::string_view kWordStart = "(?<![\\p{L}\\p{N}_])(?=[\\p{L}\\p{N}_])";
constexpr std::string_view kWordEnd = "(?<=[\\p{L}\\p{N}_])(?![\\p{L}\\p{N}_])";
constexpr std::string_view kNotMark = "[^\\r\\x{1D}]";

std::u32string to_chars32(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, len] = decode_at(text, i);
    out += c;
    i += len;
  }
  return out;
}

bool is_punct(char32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E) ||
         (c >= 0x2010 && c <= 0x2027) || c == 0xA1 || c == 0xAB || c == 0xBB || c == 0xBF;
}

std::expected<std::optional<std::uint64_t>, std::string> parse_repeat_count(std::string_view side,
                                                                          std::string_view content) {
  const auto first = side.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::optional<std::uint64_t>{};
  side = side.substr(first, side.find_last_not_of(" \t") - first + 1);
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), value);
  if (side.find_first_not_of("0123456789") != std::string_view::npos)
    return std::unexpected("{" + std::string(content) + "} is not a valid count");
  if (error == std::errc::result_out_of_range || value > kMaxRepeatCount)
    return std::unexpected("counts go up to " + std::to_string(kMaxRepeatCount));
  return std::optional<std::uint64_t>{value};
}

// A caret code at `i` (the caret): appends its expression and returns the
// characters used, or 0 when it is no code.
std::size_t caret_code(std::u32string_view chars, std::size_t i, std::string& out, bool& spans) {
  if (i + 1 >= chars.size()) return 0;
  if (auto code = special_code_expression(chars[i + 1])) {
    out += *code;
    if (chars[i + 1] == U'p' || chars[i + 1] == U'b') spans = true;
    return 2;
  }
  if (auto parsed = parse_char_code(chars, i + 1)) {
    out += escape_pattern_char(parsed->first);
    if (parsed->first == U'\r') spans = true;
    return 1 + parsed->second;
  }
  return 0;
}

std::expected<TranslatedPattern, std::string> wildcard_translation(std::u32string_view chars) {
  TranslatedPattern result;
  std::string& out = result.expression;
  for (std::size_t i = 0; i < chars.size();) {
    const char32_t c = chars[i];
    switch (c) {
      case U'(':
      case U')':
        out += static_cast<char>(c);
        ++i;
        continue;
      case U'*':
        out += kNotMark;
        out += "*?";
        ++i;
        continue;
      case U'?':
        out += kNotMark;
        ++i;
        continue;
      case U'<':
        out += kWordStart;
        ++i;
        continue;
      case U'>':
        out += kWordEnd;
        ++i;
        continue;
      case U'@':
        out += '+';
        ++i;
        continue;
      case U'\\':
        if (i + 1 >= chars.size()) {
          out += "\\\\";
          ++i;
        } else if (chars[i + 1] >= U'0' && chars[i + 1] <= U'9') {
          return std::unexpected("back-references (\\1) work in Replace with, not in Find what");
        } else {
          out += escape_pattern_char(chars[i + 1]);
          i += 2;
        }
        continue;
      case U'^': {
        if (std::size_t used = caret_code(chars, i, out, result.spans_paragraphs)) {
          i += used;
        } else {
          out += "\\^";
          ++i;
        }
        continue;
      }
      case U'[': {
        const std::size_t close = chars.find(U']', i + 1);
        if (close == std::u32string_view::npos) return std::unexpected("a [ needs a closing ]");
        std::u32string_view body = chars.substr(i + 1, close - i - 1);
        const bool negated = !body.empty() && body[0] == U'!';
        if (negated) body.remove_prefix(1);
        if (body.empty()) return std::unexpected("[ ] needs at least one character");
        out += negated ? "[^\\r\\x{1D}" : "[";
        for (std::size_t k = 0; k < body.size();) {
          char32_t member = body[k];
          if (member == U'\\' && k + 1 < body.size()) member = body[++k];
          ++k;
          if (k + 1 < body.size() + 1 && k < body.size() && body[k] == U'-' && k + 1 < body.size()) {
            char32_t last = body[k + 1];
            std::size_t used = 2;
            if (last == U'\\' && k + 2 < body.size()) last = body[k + 2], used = 3;
            if (last < member)
              return std::unexpected("[" + utf8_of(member) + "-" + utf8_of(last) + "] is not in ascending order");
            out += escape_pattern_char(member) + "-" + escape_pattern_char(last);
            k += used;
          } else {
            out += escape_pattern_char(member);
          }
        }
        out += ']';
        i = close + 1;
        continue;
      }
      case U'{': {
        const std::size_t close = chars.find(U'}', i + 1);
        if (close == std::u32string_view::npos) return std::unexpected("a { needs a closing }");
        std::string content;
        for (char32_t ch : chars.substr(i + 1, close - i - 1)) content += utf8_of(ch);
        const auto sep = content.find_first_of(",;");
        if (sep == std::string::npos) {
          auto n = parse_repeat_count(content, content);
          if (!n) return std::unexpected(n.error());
          if (!*n) return std::unexpected("{" + content + "} is not a valid count");
          out += "{" + std::to_string(**n) + "}";
        } else {
          auto low = parse_repeat_count(std::string_view(content).substr(0, sep), content);
          if (!low) return std::unexpected(low.error());
          auto high = parse_repeat_count(std::string_view(content).substr(sep + 1), content);
          if (!high) return std::unexpected(high.error());
          const std::uint64_t lo = low->value_or(0);
          if (!*high) {
            out += "{" + std::to_string(lo) + ",}";
          } else {
            if (**high < lo) return std::unexpected("{" + content + "} is not a valid count");
            out += "{" + std::to_string(lo) + "," + std::to_string(**high) + "}";
          }
        }
        i = close + 1;
        continue;
      }
      default:
        out += escape_pattern_char(c);
        ++i;
    }
  }
  return result;
}

TranslatedPattern special_translation(std::u32string_view chars, const FindOptions& options) {
  TranslatedPattern result;
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < chars.size();) {
    const char32_t c = chars[i];
    if (c == U'^') {
      std::string piece;
      if (std::size_t used = caret_code(chars, i, piece, result.spans_paragraphs)) {
        pieces.push_back(std::move(piece));
        i += used;
        continue;
      }
    }
    ++i;
    if (options.ignorePunct && is_punct(c)) continue;
    if (options.ignoreSpace && (c == U'\t' || c == U' ' || c == 0xA0)) continue;
    pieces.push_back(escape_pattern_char(c));
  }
  std::string separator;
  if (options.ignorePunct && options.ignoreSpace)
    separator = "[\\p{P} \\t\\x{A0}]*";
  else if (options.ignorePunct)
    separator = "\\p{P}*";
  else if (options.ignoreSpace)
    separator = "[ \\t\\x{A0}]*";
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0) result.expression += separator;
    result.expression += pieces[k];
  }
  return result;
}

}  // namespace

std::optional<std::string_view> special_code_expression(char32_t letter) {
  switch (letter) {
    case U'p': return "\\r";
    case U't': return "\\t";
    case U'#': return "[0-9]";
    case U'$': return "\\p{L}";
    case U'?': return "[^\\r\\x{1D}]";
    case U'^': return "\\^";
    case U'b': return "\\x{1D}";
    case U'g': return "\\x{FFFC}";
    case U'l': return "\\n";
    case U'm': return "\\x{0C}";
    case U'n': return "\\x{0E}";
    case U's': return "\\x{A0}";
    case U'w': return "[ \\t\\x{A0}]+";
    case U'~': return "\\x{2011}";
    case U'-': return "\\x{AD}";
    case U'+': return "\\x{2014}";
    case U'=': return "\\x{2013}";
    case U'%': return "\u00A7";
    case U'v': return "\u00B6";
    default: return std::nullopt;
  }
}

std::optional<std::pair<char32_t, std::size_t>> parse_char_code(std::u32string_view chars, std::size_t index) {
  std::size_t at = index;
  const bool unicode = at < chars.size() && chars[at] == U'u';
  if (unicode) ++at;
  const std::size_t limit = unicode ? 5 : 4;
  std::size_t digits = 0;
  std::uint32_t value = 0;
  while (digits < limit && at + digits < chars.size() && chars[at + digits] >= U'0' && chars[at + digits] <= U'9') {
    value = value * 10 + static_cast<std::uint32_t>(chars[at + digits] - U'0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  static constexpr char16_t kCp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  if (!unicode && value >= 128 && value <= 159 && chars[at] == U'0') value = kCp1252[value - 128];
  char32_t c = 0;
  switch (value) {
    case 11: c = U'\n'; break;
    case 12: c = 0x0C; break;
    case 13: c = U'\r'; break;
    case 14: c = 0x0E; break;
    case 30: c = 0x2011; break;
    case 31: c = 0xAD; break;
    default:
      if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
      if (!(value == 9 || (value >= 32 && !(value >= 127 && value <= 159)))) return std::nullopt;
      c = static_cast<char32_t>(value);
  }
  return std::make_pair(c, (unicode ? 1 : 0) + digits);
}

std::string escape_pattern_char(char32_t c) {
  if (c == U'\r') return "\\r";
  static constexpr std::string_view kMeta = "#$&()*+-.?[\\]^{|}~";
  std::string out;
  if (c < 0x80 && kMeta.find(static_cast<char>(c)) != std::string_view::npos) out += '\\';
  out += utf8_of(c);
  return out;
}

std::expected<TranslatedPattern, std::string> find_pattern_to_regex(std::string_view text, const FindOptions& options) {
  const std::u32string chars = to_chars32(text);
  if (chars.size() > kMaxFindChars)
    return std::unexpected("the Find what text is longer than " + std::to_string(kMaxFindChars) + " characters");
  TranslatedPattern result;
  if (options.regex) {
    result.expression = std::string(text);
  } else if (!options.special) {
    for (char32_t c : chars) result.expression += escape_pattern_char(c);
    if (options.wildcards) return result;
  } else if (options.wildcards) {
    return wildcard_translation(chars);
  } else {
    result = special_translation(chars, options);
  }
  const bool whole = options.wholeWord || (options.matchPrefix && options.matchSuffix);
  if (whole || options.matchPrefix || options.matchSuffix) {
    std::string group = "(?:" + result.expression + ")";
    if (whole)
      result.expression = "\\b" + group + "\\b";
    else if (options.matchPrefix)
      result.expression = "\\b" + group;
    else
      result.expression = group + "\\b";
  }
  result.case_insensitive = !options.matchCase;
  return result;
}

}  // namespace inkwright::commands
