// Field results at layout time and the small texts around fields.
#include "layout/fields.h"

#include <algorithm>

#include "layout/break_rules.h"
#include "layout/styleref.h"
#include "lines/utf8.h"

namespace inkwright::layout {

using detail::next_char;

namespace {

/// Tokens split at Unicode white space.
std::vector<std::string_view> tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0, start = 0;
  bool in_token = false;
  while (i < s.size()) {
    const std::size_t at = i;
    const char32_t c = next_char(s, i);
    const bool ws = is_unicode_white_space(c);
    if (ws && in_token) {
      out.push_back(s.substr(start, at - start));
      in_token = false;
    } else if (!ws && !in_token) {
      start = at;
      in_token = true;
    }
  }
  if (in_token) out.push_back(s.substr(start));
  return out;
}

std::string_view trim_ws(std::string_view s) {
  std::size_t i = 0, first = s.size(), last = 0;
  while (i < s.size()) {
    const std::size_t at = i;
    if (!is_unicode_white_space(next_char(s, i))) {
      if (first == s.size()) first = at;
      last = i;
    }
  }
  return first == s.size() ? std::string_view{} : s.substr(first, last - first);
}

bool ascii_ieq(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::optional<doc::NumFmt> format_by_name(std::string_view n) {
  using F = doc::NumFmt;
  struct Row {
    std::string_view name;
    F fmt;
  };
  static constexpr Row kRows[] = {
      {"Arabic", F::Decimal},        {"arabic", F::Decimal},         {"ROMAN", F::UpperRoman},
      {"Roman", F::UpperRoman},      {"roman", F::LowerRoman},       {"ALPHABETIC", F::UpperLetter},
      {"Alphabetic", F::UpperLetter}, {"alphabetic", F::LowerLetter}, {"Ordinal", F::Ordinal},
      {"ordinal", F::Ordinal},       {"CardText", F::CardinalText},  {"cardtext", F::CardinalText},
      {"OrdText", F::OrdinalText},   {"ordtext", F::OrdinalText}};
  for (const auto& r : kRows)
    if (r.name == n) return r.fmt;
  if (ascii_ieq(n, "CHINESENUM1")) return F::ChineseCountingThousand;
  if (ascii_ieq(n, "CHINESENUM2")) return F::ChineseLegalSimplified;
  if (ascii_ieq(n, "CHINESENUM3")) return F::IdeographDigital;
  return std::nullopt;
}

std::string stored(std::string_view s) { return std::string(s); }

std::string shared_or(const std::shared_ptr<const std::string>& s) { return s ? *s : std::string(); }

}  // namespace

std::string field_name(std::string_view instr) {
  const auto t = tokens(instr);
  if (t.empty()) return {};
  std::string_view first = t.front();
  while (!first.empty() && first.front() == '=') first.remove_prefix(1);
  std::string out(first);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return out;
}

std::optional<doc::NumFmt> field_number_format(std::string_view instr) {
  const auto t = tokens(instr);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].size() < 2 || t[i].substr(0, 2) != "\\*") continue;
    std::string_view name;
    if (t[i] == "\\*") {
      if (i + 1 >= t.size()) return std::nullopt;
      name = t[++i];
    } else {
      name = t[i].substr(2);
    }
    name = name.substr(0, name.find('\\'));
    if (auto f = format_by_name(name)) return f;
  }
  return std::nullopt;
}

bool field_has_p_switch(std::string_view instr) {
  for (std::size_t i = instr.find('\\'); i != std::string_view::npos; i = instr.find('\\', i + 1)) {
    if (i + 1 >= instr.size() || (instr[i + 1] != 'p' && instr[i + 1] != 'P')) continue;
    if (i + 2 >= instr.size()) return true;
    std::size_t j = i + 2;
    if (!is_letter_or_digit(next_char(instr, j))) return true;
  }
  return false;
}

std::string field_code_display_text(std::string_view instr) { return "{ " + std::string(trim_ws(instr)) + " }"; }

std::optional<std::string> ref_hyperlink_target(std::string_view instr) {
  const auto t = tokens(instr);
  if (field_name(instr) != "REF" || t.size() < 2) return std::nullopt;
  bool h = false;
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i] == "\\h" || t[i] == "\\H") h = true;
  if (!h || t[1].starts_with('\\')) return std::nullopt;
  std::string_view name = t[1];
  while (!name.empty() && name.front() == '"') name.remove_prefix(1);
  while (!name.empty() && name.back() == '"') name.remove_suffix(1);
  if (name.empty()) return std::nullopt;
  return "#" + std::string(name);
}

std::string note_reference_text(const FieldContext& ctx, std::uint32_t note_id, doc::NumFmt fallback) {
  if (ctx.note_numbers) {
    if (auto it = ctx.note_numbers->find(note_id); it != ctx.note_numbers->end())
      return doc::format_number(it->second.second, it->second.first);
  }
  return doc::format_number(fallback, 1);
}

std::uint32_t field_page_at(const FieldContext& ctx, std::uint64_t offset) {
  std::uint32_t page = ctx.page;
  for (const auto& [off, p] : ctx.page_by_offset)
    if (off <= offset) page = p;
  return page;
}

FieldResult evaluate_field(std::string_view instr, std::string_view result, const FieldContext& ctx,
                           std::uint32_t page) {
  const std::string name = field_name(instr);
  const auto fmt = field_number_format(instr);
  auto number = [&](std::uint32_t v, doc::NumFmt def) { return FieldResult{doc::format_number(fmt.value_or(def), v), true}; };
  if (name == "ASK" || name == "SET") return {};
  if (name == "PAGE") return number(page, ctx.page_format);
  if (name == "NUMPAGES") return number(ctx.page_count, doc::NumFmt::Decimal);
  if (name == "SECTIONPAGES") return number(ctx.section_page_count, doc::NumFmt::Decimal);
  if (name == "SECTION") return number(ctx.section, doc::NumFmt::Decimal);
  if (name == "TITLE") return {result.empty() ? shared_or(ctx.title) : stored(result), false};
  if (name == "AUTHOR") return {result.empty() ? shared_or(ctx.author) : stored(result), false};
  if (name == "FILENAME") {
    if (!result.empty()) return {stored(result), false};
    const std::string path = shared_or(ctx.file_path), file = shared_or(ctx.file_name);
    if (field_has_p_switch(instr) && !path.empty()) return {path, false};
    return {file.empty() ? std::string("Document1") : file, false};
  }
  if (name == "PAGEREF") {
    const auto t = tokens(instr);
    std::string bookmark;
    if (!t.empty()) {
      std::string_view rest = instr.substr(static_cast<std::size_t>(t[0].data() + t[0].size() - instr.data()));
      std::size_t i = 0;
      while (i < rest.size()) {
        std::size_t j = i;
        if (!is_unicode_white_space(next_char(rest, j))) break;
        i = j;
      }
      rest.remove_prefix(i);
      if (rest.starts_with('"')) {
        const auto close = rest.find('"', 1);
        bookmark = std::string(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      }
      if (bookmark.empty() && t.size() > 1) {
        std::string_view tok = t[1].substr(0, t[1].find('\\'));
        while (!tok.empty() && tok.front() == '"') tok.remove_prefix(1);
        while (!tok.empty() && tok.back() == '"') tok.remove_suffix(1);
        bookmark = std::string(tok);
      }
    }
    if (bookmark.empty() || field_has_p_switch(instr) || !ctx.bookmark_pages || ctx.bookmark_pages->empty())
      return {stored(result), false};
    const auto it = ctx.bookmark_pages->find(bookmark);
    if (it == ctx.bookmark_pages->end()) return {stored(result), false};
    return number(it->second.first, it->second.second);
  }
  if (name == "STYLEREF" && ctx.scope) {
    static const FieldIndex kEmpty;
    return {evaluate_styleref(ctx.index ? *ctx.index : kEmpty, instr, *ctx.scope), true};
  }
  // STYLEREF without a search scope, and every other field, shows its stored result.
  return {stored(result), false};
}

std::string_view num_fmt_json_name(doc::NumFmt f) {
  const auto i = static_cast<std::size_t>(f);
  return i < doc::kNumFormatCount ? doc::kNumFormatNames[i] : std::string_view("decimal");
}

std::optional<std::uint8_t> enclosure_shape_of(std::string_view arg) {
  const std::string_view t = trim_ws(arg);
  std::size_t i = 0;
  if (t.empty()) return std::nullopt;
  const char32_t c = next_char(t, i);
  if (i != t.size()) return std::nullopt;
  switch (c) {
    case 0x25CB: case 0x25E6: case 0x25EF: case 0x2B58: case 0x3007: return 0;
    case 0x25A1: case 0x25A2: case 0x25FB: case 0x25FD: case 0x2B1C: return 1;
    case 0x22BF: case 0x25B3: case 0x25B5: return 2;
    case 0x22C4: case 0x25C7: case 0x25CA: case 0x2B26: return 3;
    default: return std::nullopt;
  }
}

std::vector<std::uint8_t> enclosure_shapes(const std::vector<std::string>& args) {
  std::vector<std::uint8_t> out;
  for (const auto& a : args)
    if (auto k = enclosure_shape_of(a)) out.push_back(*k);
  return out;
}

std::vector<std::string_view> enclosure_texts(const std::vector<std::string>& args) {
  std::vector<std::string_view> out;
  for (const auto& a : args)
    if (!a.empty() && !enclosure_shape_of(a)) out.push_back(a);
  return out;
}

std::vector<std::string_view> words_containing_any(std::string_view text, const std::vector<LevelText>& levels) {
  std::vector<std::string_view> out;
  for (const auto w : tokens(text)) {
    const bool hit = std::any_of(levels.begin(), levels.end(), [&](const LevelText& l) {
      return !l.text.empty() && w.find(l.text) != std::string_view::npos;
    });
    if (hit) out.push_back(w);
  }
  return out;
}

std::vector<std::string_view> styleref_level_texts(const std::vector<LevelText>& levels, std::size_t n) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < n && i < levels.size(); ++i)
    if (!levels[i].skip) out.push_back(levels[i].text);
  return out;
}

}  // namespace inkwright::layout
