// Style lookup, basedOn chains and the layered merge into effective formats.
#include <doc/style_resolution.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <base/ascii.h>
#include <doc/table_regions.h>

namespace inkwright::doc {

namespace {

constexpr std::string_view kNormalStyle = "Normal";
constexpr float kFallbackCharUnitSize = 12;
constexpr float kMinFontSize = 1;
constexpr float kMaxFontSize = 1638;
constexpr float kMaxIndent = 1584;
/// Stops closer than this to an upper layer's stop are replaced by it.
constexpr float kTabMergeDistance = 0.5f;

CharProps without_style(CharProps p) {
  p.style.reset();
  return p;
}

/// Lays an upper paragraph record over a lower one, merging the tab lists when
/// both have one.
void overlay_para_merging_tabs(ParaProps& lower, const ParaProps& upper) {
  // The upper record is copied only when its tabs must be merged: this runs
  // for every style of every resolved paragraph.
  if (lower.tabs && upper.tabs) {
    ParaProps merged = upper;
    merged.tabs = merge_tab_stops(*lower.tabs, *upper.tabs);
    para_props_apply(lower, merged);
    return;
  }
  para_props_apply(lower, upper);
}

/// Run properties of the paragraph styles in the chain, root first: the run half
/// of the paragraph-style walk, without building the paragraph half.
void overlay_para_style_chr(const StyleSheet& sheet, std::string_view id, CharProps& chr) {
  for (const Style* s : style_chain(sheet, id))
    if (s->kind == StyleKind::Paragraph) char_props_apply(chr, s->chr);
}

bool chars_set(const std::optional<float>& v) { return v && *v != 0; }  // NaN counts as set

}  // namespace

const Style* style_by_id(const StyleSheet& sheet, std::string_view id) {
  for (const Style& s : sheet.styles)
    if (s.id == id) return &s;
  return nullptr;
}

const Style* find_style(const StyleSheet& sheet, std::string_view key) {
  if (const Style* s = style_by_id(sheet, key)) return s;
  for (const Style& s : sheet.styles)
    if (base::ascii_iequals(s.name, key)) return &s;
  return nullptr;
}

StyleChain style_chain(const StyleSheet& sheet, std::string_view id) {
  StyleChain chain;
  const Style* current = style_by_id(sheet, id);
  while (current) {
    bool repeat = std::any_of(chain.begin(), chain.end(), [&](const Style* s) { return s->id == current->id; });
    if (repeat) break;
    chain.push_back(current);
    if (!current->basedOn) break;
    const Style* parent = style_by_id(sheet, *current->basedOn);
    if (!parent || chain.size() >= kMaxStyleChain) break;
    current = parent;
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

std::vector<TabStop> merge_tab_stops(const std::vector<TabStop>& inherited, const std::vector<TabStop>& upper) {
  std::vector<TabStop> out;
  out.reserve(inherited.size() + upper.size());
  for (const TabStop& t : inherited) {
    bool replaced = std::any_of(upper.begin(), upper.end(),
                                [&](const TabStop& u) { return std::fabs(t.pos - u.pos) < kTabMergeDistance; });
    if (!replaced) out.push_back(t);
  }
  out.insert(out.end(), upper.begin(), upper.end());
  return out;
}

std::pair<ParaProps, CharProps> resolve_para_style_chain(const StyleSheet& sheet, std::string_view id,
                                                         ParaProps base_para, CharProps base_chr) {
  for (const Style* s : style_chain(sheet, id)) {
    if (s->kind != StyleKind::Paragraph) continue;
    overlay_para_merging_tabs(base_para, s->para);
    char_props_apply(base_chr, s->chr);
  }
  base_para.style.reset();
  return {std::move(base_para), std::move(base_chr)};
}

EffectiveCharFormat resolve_char_props(const StyleSheet& sheet, std::optional<std::string_view> para_style,
                                       const CharProps* table_chr, const CharProps& run) {
  CharProps chr = sheet.defaultChr;
  if (table_chr) char_props_apply(chr, without_style(*table_chr));
  // Only a missing reference means "Normal"; an unknown id contributes nothing.
  overlay_para_style_chr(sheet, para_style.value_or(kNormalStyle), chr);
  if (run.style) {
    for (const Style* s : style_chain(sheet, *run.style))
      if (s->kind == StyleKind::Paragraph || s->kind == StyleKind::Character) char_props_apply(chr, s->chr);
  }
  // A symbol font belongs to the characters it was typed with, never to a style.
  chr.sym_font.reset();
  char_props_apply(chr, without_style(run));
  return effective_char_format(chr);
}

EffectiveParaFormat resolve_para_props(const StyleSheet& sheet, const ParaProps& para, const ParaProps* table_para) {
  std::string style_id = para.style ? *para.style : std::string(kNormalStyle);
  ParaProps base = sheet.defaultPara;
  // The table's style reference is dropped with the others' below.
  if (table_para) para_props_apply(base, *table_para);
  // The paragraph half of the style walk alone: the run half is not needed here.
  ParaProps merged = std::move(base);
  for (const Style* s : style_chain(sheet, style_id))
    if (s->kind == StyleKind::Paragraph) overlay_para_merging_tabs(merged, s->para);
  merged.style.reset();
  overlay_para_merging_tabs(merged, para);
  EffectiveParaFormat f = effective_para_format(merged, style_id);

  if (f.indent_left_chars == 0 && f.indent_right_chars == 0 && f.indent_first_chars == 0) return f;
  float size = resolve_char_props(sheet, std::string_view(style_id), nullptr, CharProps{}).size;
  size = std::isfinite(size) ? std::clamp(size, kMinFontSize, kMaxFontSize) : kFallbackCharUnitSize;
  auto to_points = [&](float chars, float& points) {
    if (chars != 0) points = std::clamp(chars * size, -kMaxIndent, kMaxIndent);
  };
  to_points(f.indent_left_chars, f.indent_left);
  to_points(f.indent_right_chars, f.indent_right);
  to_points(f.indent_first_chars, f.indent_first);
  return f;
}

std::optional<EffectiveTableStyle> resolve_table_style(const StyleSheet& sheet, std::string_view id) {
  StyleChain kept;
  for (const Style* s : style_chain(sheet, id))
    if (s->kind == StyleKind::Table) kept.push_back(s);
  if (kept.empty() || kept.back()->id != id) return std::nullopt;
  EffectiveTableStyle out;
  for (const Style* s : kept) {
    para_props_apply(out.para, s->para);
    char_props_apply(out.chr, s->chr);
    if (s->table) table_style_parts_merge(out.parts, *s->table);
  }
  out.para.style.reset();
  out.chr.style.reset();
  return out;
}

IndentOverrides style_indent_overrides(const StyleSheet& sheet, std::string_view id) {
  StyleChain chain = style_chain(sheet, id);
  auto numbered = std::find_if(chain.rbegin(), chain.rend(), [](const Style* s) { return s->para.numbering.has_value(); });
  IndentOverrides out;
  if (numbered == chain.rend()) return out;
  for (auto it = numbered.base() - 1; it != chain.end(); ++it) {
    const ParaProps& p = (*it)->para;
    if (p.indent_left || chars_set(p.indent_left_chars)) out.left = true;
    if (p.indent_first || chars_set(p.indent_first_chars)) out.first = true;
  }
  return out;
}

}  // namespace inkwright::doc
