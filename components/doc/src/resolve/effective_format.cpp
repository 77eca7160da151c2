// Completing merged run and paragraph records: defaults, clamps and derived values.
#include <doc/effective_format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <base/unicode.h>
#include <doc/text_effect_limits.h>

namespace inkwright::doc {

namespace {

constexpr float kMinFontSize = 1;
constexpr float kMaxFontSize = 1638;
constexpr float kMaxParaLength = 1584;
constexpr float kAutoSpacing = 14;
constexpr std::uint8_t kMaxDropCapLines = 10;
constexpr std::uint8_t kOutlineLevels = 9;

/// A range without a rule of its own for NaN: NaN passes unchanged, infinities
/// land on the bounds.
float clamp_range(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

/// A range whose non-finite values take a fixed value first.
float clamp_finite(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return clamp_range(v, lo, hi);
}

bool flag(const std::optional<bool>& v, bool fallback) { return v.value_or(fallback); }

bool blank(std::string_view text) { return base::trim_white_space(text).empty(); }

constexpr std::array<Rgb, 16> kHighlightColours = {{
    {0xFF, 0xFF, 0x00}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF}, {0xFF, 0x00, 0xFF},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x80},
    {0x00, 0x80, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x00, 0x00}, {0x80, 0x80, 0x00},
    {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF},
}};

LineSpacing effective_line_spacing(const std::optional<LineSpacing>& ls) {
  if (!ls) return LineSpacing::multiple(1.0f);
  switch (ls->rule) {
    case LineSpacing::Rule::Multiple:
      return LineSpacing::multiple(clamp_finite(ls->value, 0.06f, 132, 1.0f));
    case LineSpacing::Rule::AtLeast:
      return LineSpacing::at_least(clamp_finite(ls->value, 0, kMaxParaLength, 0));
    case LineSpacing::Rule::Exactly:
      return LineSpacing::exactly(clamp_finite(ls->value, 0.7f, kMaxParaLength, 12));
  }
  // A rule value outside the enumeration (from a cast) reads as the default.
  return LineSpacing::multiple(1.0f);
}

std::vector<TabStop> effective_tabs(const std::optional<std::vector<TabStop>>& tabs) {
  std::vector<TabStop> out;
  if (!tabs) return out;
  out.reserve(tabs->size());
  for (const TabStop& t : *tabs)
    if (t.align != TabAlign::Clear && std::isfinite(t.pos)) out.push_back(t);
  std::stable_sort(out.begin(), out.end(), [](const TabStop& a, const TabStop& b) { return a.pos < b.pos; });
  return out;
}

bool border_visible(const Border& b) { return b.style != BorderStyle::None && b.width > 0; }

bool any_side_visible(const Borders& b) {
  for (const auto* side : {&b.top, &b.left, &b.bottom, &b.right, &b.between, &b.inside_v})
    if (*side && border_visible(**side)) return true;
  return false;
}

}  // namespace

std::optional<Rgb> highlight_rgb(Highlight h) {
  auto i = static_cast<std::size_t>(h);
  if (i == 0 || i > kHighlightColours.size()) return std::nullopt;
  return kHighlightColours[i - 1];
}

EffectiveCharFormat effective_char_format(const CharProps& p) {
  EffectiveCharFormat f;
  if (p.sym_font && !blank(*p.sym_font))
    f.font = *p.sym_font;
  else
    f.font = p.font ? *p.font : std::string(kDefaultFontName);
  f.size = clamp_range(p.size.value_or(kDefaultFontSize), kMinFontSize, kMaxFontSize);
  f.bold = flag(p.bold, false);
  f.italic = flag(p.italic, false);
  f.underline = p.underline.value_or(Underline::None);
  f.underline_color = p.underline_color;
  f.strike = flag(p.strike, false);
  f.double_strike = flag(p.double_strike, false);
  f.color = p.color.value_or(Color::automatic());
  if (p.highlight) f.highlight = highlight_rgb(*p.highlight);
  f.shading = p.shading;
  if (p.border && border_visible(*p.border)) f.border = p.border;
  f.vert_align = p.vert_align.value_or(VertAlign::Baseline);
  f.caps = flag(p.caps, false);
  f.small_caps = flag(p.small_caps, false);
  f.hidden = flag(p.hidden, false);
  f.spacing = clamp_range(p.spacing.value_or(0), -100, 100);
  f.scale = clamp_range(p.scale.value_or(100), 1, 600);
  f.position = clamp_range(p.position.value_or(0), -800, 800);
  f.kern = clamp_finite(p.kern.value_or(0), 0, kMaxFontSize, 0);
  f.ligatures = p.ligatures;
  f.outline = flag(p.outline, false);
  f.shadow = flag(p.shadow, false);
  f.emboss = flag(p.emboss, false);
  f.engrave = flag(p.engrave, false);
  if (p.text_effects) {
    TextEffects fx = text_effects_normalized(*p.text_effects);
    if (!(fx == TextEffects{})) f.text_effects = std::move(fx);
  }
  f.lang = p.lang;
  f.no_proof = flag(p.no_proof, false);
  f.rtl = flag(p.rtl, false);
  f.cs = flag(p.cs, false);
  if (p.font_cs)
    f.font_cs = *p.font_cs;
  else
    f.font_cs = p.font ? *p.font : std::string(kDefaultFontName);
  f.font_ea = p.font_ea;
  f.size_cs = clamp_range(p.size_cs ? *p.size_cs : p.size.value_or(kDefaultFontSize), kMinFontSize, kMaxFontSize);
  f.bold_cs = p.bold_cs ? *p.bold_cs : f.bold;
  f.italic_cs = p.italic_cs ? *p.italic_cs : f.italic;
  f.lang_ea = p.lang_ea;
  f.link = p.link;
  f.ins = p.ins;
  f.del = p.del;
  if (p.fmt_change) f.fmt_change = p.fmt_change->rev;
  return f;
}

EffectiveParaFormat effective_para_format(const ParaProps& p, std::string_view style_id) {
  EffectiveParaFormat f;
  f.style = std::string(style_id);
  f.align = p.align.value_or(Align::Left);
  f.indent_left = clamp_range(p.indent_left.value_or(0), -kMaxParaLength, kMaxParaLength);
  f.indent_right = clamp_range(p.indent_right.value_or(0), -kMaxParaLength, kMaxParaLength);
  f.indent_first = clamp_range(p.indent_first.value_or(0), -kMaxParaLength, kMaxParaLength);
  f.indent_left_chars = clamp_finite(p.indent_left_chars.value_or(0), -kMaxParaLength, kMaxParaLength, 0);
  f.indent_right_chars = clamp_finite(p.indent_right_chars.value_or(0), -kMaxParaLength, kMaxParaLength, 0);
  f.indent_first_chars = clamp_finite(p.indent_first_chars.value_or(0), -kMaxParaLength, kMaxParaLength, 0);
  f.space_before_auto = flag(p.space_before_auto, false);
  f.space_after_auto = flag(p.space_after_auto, false);
  f.space_before = f.space_before_auto ? kAutoSpacing : clamp_range(p.space_before.value_or(0), 0, kMaxParaLength);
  f.space_after = f.space_after_auto ? kAutoSpacing : clamp_range(p.space_after.value_or(0), 0, kMaxParaLength);
  f.line_spacing = effective_line_spacing(p.line_spacing);
  f.contextual_spacing = flag(p.contextual_spacing, false);
  f.mirror_indents = flag(p.mirror_indents, false);
  f.keep_next = flag(p.keep_next, false);
  f.keep_lines = flag(p.keep_lines, false);
  f.page_break_before = flag(p.page_break_before, false);
  f.widow_control = flag(p.widow_control, true);
  if (p.outline_level && *p.outline_level < kOutlineLevels) f.outline_level = p.outline_level;
  if (p.numbering && p.numbering->num != 0) f.numbering = p.numbering;
  f.tabs = effective_tabs(p.tabs);
  f.shading = p.shading;
  if (p.borders && any_side_visible(*p.borders)) f.borders = p.borders;
  f.suppress_hyphens = flag(p.suppress_hyphens, false);
  f.suppress_line_numbers = flag(p.suppress_line_numbers, false);
  f.bidi = flag(p.bidi, false);
  f.drop_cap = p.drop_cap ? std::min(*p.drop_cap, kMaxDropCapLines) : std::uint8_t{0};
  f.drop_cap_margin = flag(p.drop_cap_margin, false);
  f.drop_cap_distance = clamp_finite(p.drop_cap_distance.value_or(0), 0, kMaxParaLength, 0);
  if (p.drop_cap_font && !blank(*p.drop_cap_font)) f.drop_cap_font = p.drop_cap_font;
  if (p.frame && p.drop_cap.value_or(0) == 0) f.frame = p.frame;
  f.kinsoku = flag(p.kinsoku, true);
  f.word_wrap = flag(p.word_wrap, true);
  f.overflow_punct = flag(p.overflow_punct, true);
  f.top_line_punct = flag(p.top_line_punct, false);
  f.auto_space_de = flag(p.auto_space_de, true);
  f.auto_space_dn = flag(p.auto_space_dn, true);
  f.snap_to_grid = flag(p.snap_to_grid, true);
  return f;
}

EffectiveCharFormat complex_script_char_format(const EffectiveCharFormat& format) {
  EffectiveCharFormat out = format;
  out.font = format.font_cs;
  out.size = format.size_cs;
  out.bold = format.bold_cs;
  out.italic = format.italic_cs;
  return out;
}

}  // namespace inkwright::doc
