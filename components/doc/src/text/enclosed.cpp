// Enclosed characters as EQ overstrike fields, and the ligature and
// combine-bracket value texts.
#include "doc/enclosed.h"

#include <array>

#include "base/unicode.h"

namespace inkwright::doc {
namespace {

constexpr std::array<char32_t, 4> kShapeSymbols = {0x25CB, 0x25A1, 0x25B3, 0x25C7};

struct ShapeChar {
  char32_t c;
  EnclosureShape shape;
};
constexpr std::array<ShapeChar, 17> kShapeChars = {{
    {0x25CB, EnclosureShape::Circle},   {0x25E6, EnclosureShape::Circle},
    {0x25EF, EnclosureShape::Circle},   {0x2B58, EnclosureShape::Circle},
    {0x3007, EnclosureShape::Circle},   {0x25A1, EnclosureShape::Square},
    {0x25A2, EnclosureShape::Square},   {0x25FB, EnclosureShape::Square},
    {0x25FD, EnclosureShape::Square},   {0x2B1C, EnclosureShape::Square},
    {0x25B3, EnclosureShape::Triangle}, {0x25B5, EnclosureShape::Triangle},
    {0x22BF, EnclosureShape::Triangle}, {0x25C7, EnclosureShape::Diamond},
    {0x25CA, EnclosureShape::Diamond},  {0x2B26, EnclosureShape::Diamond},
    {0x22C4, EnclosureShape::Diamond},
}};

char32_t ascii_lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool is_wide_east_asian(char32_t c) {
  struct Range {
    char32_t lo, hi;
  };
  constexpr std::array<Range, 12> kWide = {{{0x1100, 0x115F},
                                            {0x2E80, 0x303E},
                                            {0x3041, 0x33FF},
                                            {0x3400, 0x4DBF},
                                            {0x4E00, 0x9FFF},
                                            {0xA000, 0xA4CF},
                                            {0xAC00, 0xD7A3},
                                            {0xF900, 0xFAFF},
                                            {0xFE30, 0xFE4F},
                                            {0xFF00, 0xFF60},
                                            {0xFFE0, 0xFFE6},
                                            {0x20000, 0x3FFFD}}};
  for (auto r : kWide)
    if (c >= r.lo && c <= r.hi) return true;
  return false;
}

bool is_escapable(char32_t c) { return c == '(' || c == ')' || c == ',' || c == ';' || c == '\\'; }

}  // namespace

std::string enclosure_eq_instr(const EnclosedChars& chars) {
  std::string out = "eq \\o\\ac(";
  base::append_utf8(out, kShapeSymbols.at(static_cast<std::size_t>(chars.shape)));
  out += ',';
  for (char c : chars.text) {
    if (is_escapable(static_cast<unsigned char>(c))) out += '\\';
    out += c;
  }
  out += ')';
  return out;
}

std::string enclosure_field_instr(const EnclosedChars& chars) {
  std::string out = enclosure_eq_instr(chars);
  if (chars.enlarge) out += " \\* enlarge";
  return out;
}

std::optional<OverstrikeField> parse_overstrike_field(std::string_view instr) {
  const std::u32string t = base::decode_all(instr);
  std::size_t i = 0;
  auto skip_ws = [&] {
    while (i < t.size() && base::is_white_space(t[i])) ++i;
  };
  skip_ws();
  const std::size_t word_start = i;
  while (i < t.size() && !base::is_white_space(t[i]) && t[i] != '\\') ++i;
  if (i - word_start != 2 || ascii_lower(t[word_start]) != 'e' || ascii_lower(t[word_start + 1]) != 'q')
    return std::nullopt;
  skip_ws();
  if (i + 1 >= t.size() || t[i] != '\\' || ascii_lower(t[i + 1]) != 'o') return std::nullopt;
  i += 2;

  OverstrikeField field;
  for (;;) {
    skip_ws();
    if (i >= t.size()) return std::nullopt;
    if (t[i] == '(') break;
    if (t[i] != '\\' || i + 2 >= t.size() || ascii_lower(t[i + 1]) != 'a') return std::nullopt;
    const char32_t which = ascii_lower(t[i + 2]);
    if (which == 'l')
      field.align = OverstrikeAlign::Left;
    else if (which == 'c')
      field.align = OverstrikeAlign::Center;
    else if (which == 'r')
      field.align = OverstrikeAlign::Right;
    else
      return std::nullopt;
    i += 3;
  }

  ++i;  // the opening parenthesis
  int depth = 0;
  std::u32string current;
  auto end_arg = [&] {
    if (field.args.size() < kMaxOverstrikeArgs) field.args.push_back(strip_eq_switches(base::encode_all(current)));
    current.clear();
  };
  for (; i < t.size(); ++i) {
    const char32_t c = t[i];
    if (c == '\\') {
      current += c;
      if (i + 1 < t.size()) current += t[++i];
    } else if (c == '(') {
      current += c;
      ++depth;
    } else if (c == ')') {
      if (depth == 0) {
        end_arg();
        return field;
      }
      current += c;
      --depth;
    } else if ((c == ',' || c == ';') && depth == 0) {
      end_arg();
    } else {
      current += c;
    }
  }
  return std::nullopt;
}

std::string strip_eq_switches(std::string_view arg) {
  const std::u32string t = base::decode_all(arg);
  std::u32string out;
  std::size_t i = 0;
  while (i < t.size()) {
    const char32_t c = t[i];
    if (c == '(' || c == ')') {
      ++i;
    } else if (c == '\\') {
      if (i + 1 < t.size() && is_escapable(t[i + 1])) {
        out += t[i + 1];
        i += 2;
        continue;
      }
      ++i;  // a switch: its letters, spaces, then a numeric argument
      while (i < t.size() && ((t[i] >= 'a' && t[i] <= 'z') || (t[i] >= 'A' && t[i] <= 'Z'))) ++i;
      while (i < t.size() && t[i] == ' ') ++i;
      while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '-' || t[i] == '.')) ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return base::encode_all(out);
}

std::optional<EnclosedChars> parse_enclosure_field(std::string_view instr) {
  auto field = parse_overstrike_field(instr);
  if (!field || field->args.size() != 2) return std::nullopt;
  EnclosedChars result;
  if (auto shape = enclosure_from_char(field->args[0])) {
    result.shape = *shape;
    result.text = field->args[1];
  } else if (auto shape2 = enclosure_from_char(field->args[1])) {
    result.shape = *shape2;
    result.text = field->args[0];
  } else {
    return std::nullopt;
  }
  if (base::trim_white_space(result.text).empty()) return std::nullopt;
  const auto close = instr.rfind(')');
  const auto tail = base::trim_white_space(instr.substr(close + 1));
  result.enlarge = lower_ascii(tail) == "\\* enlarge";
  return result;
}

std::optional<EnclosureShape> enclosure_from_char(std::string_view text) {
  const auto trimmed = base::trim_white_space(text);
  const auto ch = base::decode_utf8(trimmed, 0);
  if (ch.length == 0 || ch.length != trimmed.size() || !ch.valid) return std::nullopt;
  for (auto entry : kShapeChars)
    if (entry.c == ch.code_point) return entry.shape;
  return std::nullopt;
}

std::optional<EnclosureShape> enclosure_from_name(std::string_view text) {
  const auto name = lower_ascii(base::trim_white_space(text));
  if (name == "circle") return EnclosureShape::Circle;
  if (name == "square") return EnclosureShape::Square;
  if (name == "triangle") return EnclosureShape::Triangle;
  if (name == "diamond") return EnclosureShape::Diamond;
  return std::nullopt;
}

std::optional<bool> enclosure_style_from_name(std::string_view text) {
  const auto name = lower_ascii(base::trim_white_space(text));
  if (name == "enlarge") return true;
  if (name == "shrink") return false;
  return std::nullopt;
}

bool enclosure_text_valid(std::string_view text) {
  const std::u32string t = base::decode_all(text);
  for (char32_t c : t)
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFC) return false;
  if (t.size() == 1) return true;
  if (t.size() == 2) return !is_wide_east_asian(t[0]) && !is_wide_east_asian(t[1]);
  return false;
}

std::optional<CombineBrackets> combine_brackets_from_str(std::string_view text) {
  for (std::size_t k = 0; k < kCombineBracketsNames.size(); ++k)
    if (kCombineBracketsNames[k] == text) return static_cast<CombineBrackets>(k);
  return std::nullopt;
}

std::string ligatures_to_str(const Ligatures& lig) {
  const std::array<bool, 4> on = {lig.standard, lig.contextual, lig.historical, lig.discretional};
  constexpr std::array<std::string_view, 4> kNames = {"standard", "contextual", "historical", "discretional"};
  std::string out;
  int count = 0;
  for (std::size_t k = 0; k < on.size(); ++k) {
    if (!on[k]) continue;
    std::string name(kNames[k]);
    if (count > 0) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    out += name;
    ++count;
  }
  if (count == 0) return "none";
  if (count == 4) return "all";
  return out;
}

std::optional<Ligatures> ligatures_from_str(std::string_view text) {
  for (unsigned n = 0; n < 16; ++n) {
    Ligatures lig;
    lig.standard = (n & 1u) != 0;
    lig.contextual = (n & 2u) != 0;
    lig.historical = (n & 4u) != 0;
    lig.discretional = (n & 8u) != 0;
    if (ligatures_to_str(lig) == text) return lig;
  }
  return std::nullopt;
}

}  // namespace inkwright::doc
