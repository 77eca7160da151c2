// Adding and removing styles, and the small set-up helpers of a style sheet.
#include <doc/style_sheet.h>

#include <base/ascii.h>
#include <base/unicode.h>

#include <algorithm>

namespace inkwright::doc {

void style_sheet_put(StyleSheet& sheet, Style style) {
  for (auto& s : sheet.styles) {
    if (s.id == style.id) {
      s = std::move(style);
      return;
    }
  }
  sheet.styles.push_back(std::move(style));
}

std::optional<Style> style_sheet_remove(StyleSheet& sheet, std::string_view id) {
  auto it = std::find_if(sheet.styles.begin(), sheet.styles.end(), [&](const Style& s) { return s.id == id; });
  if (it == sheet.styles.end()) return std::nullopt;
  Style removed = std::move(*it);
  sheet.styles.erase(it);
  for (auto& s : sheet.styles) {
    if (s.basedOn && *s.basedOn == id) {
      // The child inherits the removed style's parent, but never itself.
      if (removed.basedOn && *removed.basedOn != s.id) {
        s.basedOn = removed.basedOn;
      } else {
        s.basedOn.reset();
      }
    }
    if (s.next && *s.next == id) s.next.reset();
    if (s.linked && *s.linked == id) s.linked.reset();
  }
  return removed;
}

StyleSheet empty_style_sheet() { return StyleSheet{}; }

StyleSheet style_sheet_new() { return StyleSheet{}; }

Style builtin_character_style(std::string id, std::string name, std::uint32_t priority, CharProps chr) {
  Style s;
  s.id = std::move(id);
  s.name = std::move(name);
  s.kind = StyleKind::Character;
  s.basedOn = "DefaultParagraphFont";
  s.chr = std::move(chr);
  s.priority = priority;
  s.quick = true;
  s.builtin = true;
  return s;
}

Style builtin_table_style(std::string id, std::string name, TableStyleParts table) {
  Style s;
  s.id = std::move(id);
  s.name = std::move(name);
  s.kind = StyleKind::Table;
  s.basedOn = "TableNormal";
  s.para.space_after = 0;
  s.para.line_spacing = LineSpacing::multiple(1);
  table.bandSize = 1;
  table.colBandSize = 1;
  s.table = std::move(table);
  s.priority = 60;
  s.builtin = true;
  return s;
}

namespace {

// Letters (any L category) and decimal digits of any script.
bool is_letter_or_digit(char32_t c) {
  using base::GeneralCategory;
  switch (base::general_category(c)) {
    case GeneralCategory::UppercaseLetter:
    case GeneralCategory::LowercaseLetter:
    case GeneralCategory::TitlecaseLetter:
    case GeneralCategory::ModifierLetter:
    case GeneralCategory::OtherLetter:
    case GeneralCategory::DecimalNumber:
      return true;
    default:
      return false;
  }
}

const Style* by_id(const StyleSheet& sheet, std::string_view id) {
  for (const auto& s : sheet.styles)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

void add_builtin_quick_styles(StyleSheet& sheet) {
  const StyleSheet builtins = default_style_sheet();
  for (const auto& b : builtins.styles) {
    if (!b.quick || b.kind == StyleKind::Table) continue;
    Style* counterpart = nullptr;
    for (auto& s : sheet.styles) {
      if (s.id == b.id) {
        counterpart = &s;
        break;
      }
    }
    if (!counterpart) {
      for (auto& s : sheet.styles) {
        if (base::ascii_iequals(s.name, b.name)) {
          counterpart = &s;
          break;
        }
      }
    }
    if (counterpart) {
      if (counterpart->builtin && counterpart->kind == b.kind) {
        counterpart->quick = true;
        if (!counterpart->priority) counterpart->priority = b.priority;
      }
      continue;
    }
    std::vector<std::string> ids{b.id};
    if (b.linked) ids.push_back(*b.linked);
    for (const auto& id : ids) {
      const Style* src = by_id(builtins, id);
      if (!src) continue;
      bool present = std::any_of(sheet.styles.begin(), sheet.styles.end(), [&](const Style& s) {
        return s.id == src->id || s.id == src->name || base::ascii_iequals(s.name, src->name);
      });
      if (!present) sheet.styles.push_back(*src);
    }
  }
}

std::string unique_style_id(const StyleSheet& sheet, std::string_view name) {
  std::string base;
  for (std::size_t i = 0; i < name.size();) {
    const auto ch = base::decode_utf8(name, i);
    if (ch.valid && is_letter_or_digit(ch.code_point)) base.append(name.substr(i, ch.length));
    i += ch.length;
  }
  if (base.empty()) base = "Style";
  auto taken = [&](const std::string& id) { return by_id(sheet, id) != nullptr; };
  if (!taken(base)) return base;
  for (std::uint32_t n = 1; n <= 9999; ++n) {
    std::string candidate = base + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
  // Every numbered id up to 9999 is taken: keep counting so the id is still unused.
  for (std::uint64_t n = 10000;; ++n) {
    std::string candidate = base + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
}

bool style_gallery_order(const Style& a, const Style& b) {
  std::uint32_t pa = a.priority.value_or(99), pb = b.priority.value_or(99);
  if (pa != pb) return pa < pb;
  return a.name < b.name;
}

}  // namespace inkwright::doc
