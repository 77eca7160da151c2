// Character (run) formatting: every field optional, unset means inherited from the
// layer below; the records it uses (Border, Ligatures, EastAsianLayout) and the
// copy, equality and overlay operations on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include <doc/colour.h>
#include <doc/prop_change.h>
#include <doc/record_fields.h>
#include <doc/text_effects.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class Underline : std::uint8_t {
  None, Single, Words, Double, Thick, Dotted, Dash, DotDash, DotDotDash, Wave, DoubleWave,
};
inline constexpr std::array<std::string_view, 11> kUnderlineNames = {
    "none", "single", "words", "double", "thick", "dotted", "dash", "dotDash", "dotDotDash",
    "wave", "doubleWave"};
constexpr std::span<const std::string_view> enum_names(Underline) { return kUnderlineNames; }

enum class VertAlign : std::uint8_t { Baseline, Superscript, Subscript };
inline constexpr std::array<std::string_view, 3> kVertAlignNames = {"baseline", "superscript", "subscript"};
constexpr std::span<const std::string_view> enum_names(VertAlign) { return kVertAlignNames; }

enum class BorderStyle : std::uint8_t { None, Single, Double, Dotted, Dashed, Thick, Triple, DotDash, Wave };
inline constexpr std::array<std::string_view, 9> kBorderStyleNames = {
    "none", "single", "double", "dotted", "dashed", "thick", "triple", "dotDash", "wave"};
constexpr std::span<const std::string_view> enum_names(BorderStyle) { return kBorderStyleNames; }

enum class CombineBrackets : std::uint8_t { None, Round, Square, Angle, Curly };
inline constexpr std::array<std::string_view, 5> kCombineBracketsNames = {"none", "round", "square", "angle", "curly"};
constexpr std::span<const std::string_view> enum_names(CombineBrackets) { return kCombineBracketsNames; }

/// One border line, for runs, paragraphs, tables, cells and pages.
struct Border {
  BorderStyle style = BorderStyle::None;
  float width = 0;             ///< points
  std::optional<Rgb> color;    ///< unset: automatic
  float space = 0;             ///< distance to the text, points
  static constexpr auto fields = FieldList{
      field("style", &Border::style), field("width", &Border::width),
      field("color", &Border::color), field("space", &Border::space)};
  friend bool operator==(const Border& a, const Border& b);
};

struct Ligatures {
  bool standard = false;
  bool contextual = false;
  bool historical = false;
  bool discretional = false;
  static constexpr auto fields = FieldList{
      field("standard", &Ligatures::standard), field("contextual", &Ligatures::contextual),
      field("historical", &Ligatures::historical), field("discretional", &Ligatures::discretional)};
  friend bool operator==(const Ligatures&, const Ligatures&) = default;
};

struct EastAsianLayout {
  std::optional<std::uint32_t> id;
  std::optional<bool> combine;
  std::optional<CombineBrackets> combine_brackets;
  std::optional<bool> vert;
  std::optional<bool> vert_compress;
  static constexpr auto fields = FieldList{
      field<kJsonOmitUnset>("id", &EastAsianLayout::id),
      field<kJsonOmitUnset>("combine", &EastAsianLayout::combine),
      field<kJsonOmitUnset>("combineBrackets", &EastAsianLayout::combine_brackets),
      field<kJsonOmitUnset>("vert", &EastAsianLayout::vert),
      field<kJsonOmitUnset>("vertCompress", &EastAsianLayout::vert_compress)};
  friend bool operator==(const EastAsianLayout&, const EastAsianLayout&) = default;
};

struct CharProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(CharProps);
  std::optional<std::string> style;
  std::optional<std::string> font;
  std::optional<std::string> sym_font;
  std::optional<float> size;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<Underline> underline;
  std::optional<Rgb> underline_color;
  std::optional<bool> strike;
  std::optional<bool> double_strike;
  std::optional<Color> color;
  std::optional<Highlight> highlight;
  std::optional<Rgb> shading;
  std::optional<Border> border;
  std::optional<VertAlign> vert_align;
  std::optional<bool> caps;
  std::optional<bool> small_caps;
  std::optional<bool> hidden;
  std::optional<float> spacing;
  std::optional<float> scale;
  std::optional<float> position;
  std::optional<float> kern;
  std::optional<Ligatures> ligatures;
  std::optional<bool> outline;
  std::optional<bool> shadow;
  std::optional<bool> emboss;
  std::optional<bool> engrave;
  Box<TextEffects> text_effects;
  std::optional<std::string> lang;
  std::optional<bool> no_proof;
  std::optional<bool> rtl;
  std::optional<bool> cs;
  std::optional<std::string> font_cs;
  std::optional<std::string> font_ea;
  std::optional<float> size_cs;
  std::optional<bool> bold_cs;
  std::optional<bool> italic_cs;
  std::optional<std::string> lang_bidi;
  std::optional<std::string> lang_ea;
  std::optional<EastAsianLayout> east_asian_layout;
  std::optional<std::string> link;  ///< "#name" targets a bookmark, anything else an address
  std::optional<std::uint32_t> ins;
  std::optional<std::uint32_t> del;
  Box<PropChange<CharProps>> fmt_change;

  static constexpr std::uint32_t kOpt = kJsonOmitUnset;
  static constexpr auto fields = FieldList{
      field<kOpt>("style", &CharProps::style),
      field<kOpt>("font", &CharProps::font),
      field<kOpt>("symFont", &CharProps::sym_font),
      field<kOpt>("size", &CharProps::size),
      field<kOpt>("bold", &CharProps::bold),
      field<kOpt>("italic", &CharProps::italic),
      field<kOpt>("underline", &CharProps::underline),
      field<kOpt>("underlineColor", &CharProps::underline_color),
      field<kOpt>("strike", &CharProps::strike),
      field<kOpt>("doubleStrike", &CharProps::double_strike),
      field<kOpt>("color", &CharProps::color),
      field<kOpt>("highlight", &CharProps::highlight),
      field<kOpt>("shading", &CharProps::shading),
      field<kOpt>("border", &CharProps::border),
      field<kOpt>("vertAlign", &CharProps::vert_align),
      field<kOpt>("caps", &CharProps::caps),
      field<kOpt>("smallCaps", &CharProps::small_caps),
      field<kOpt>("hidden", &CharProps::hidden),
      field<kOpt>("spacing", &CharProps::spacing),
      field<kOpt>("scale", &CharProps::scale),
      field<kOpt>("position", &CharProps::position),
      field<kOpt>("kern", &CharProps::kern),
      field<kOpt>("ligatures", &CharProps::ligatures),
      field<kOpt>("outline", &CharProps::outline),
      field<kOpt>("shadow", &CharProps::shadow),
      field<kOpt>("emboss", &CharProps::emboss),
      field<kOpt>("engrave", &CharProps::engrave),
      field<kOpt | kOverlayMembers | kNoDiff>("textEffects", &CharProps::text_effects),
      field<kOpt>("lang", &CharProps::lang),
      field<kOpt>("noProof", &CharProps::no_proof),
      field<kOpt>("rtl", &CharProps::rtl),
      field<kOpt>("cs", &CharProps::cs),
      field<kOpt>("fontCs", &CharProps::font_cs),
      field<kOpt>("fontEa", &CharProps::font_ea),
      field<kOpt>("sizeCs", &CharProps::size_cs),
      field<kOpt>("boldCs", &CharProps::bold_cs),
      field<kOpt>("italicCs", &CharProps::italic_cs),
      field<kOpt>("langBidi", &CharProps::lang_bidi),
      field<kOpt>("langEa", &CharProps::lang_ea),
      field<kOpt>("eastAsianLayout", &CharProps::east_asian_layout),
      field<kOpt>("link", &CharProps::link),
      field<kOpt>("ins", &CharProps::ins),
      field<kOpt>("del", &CharProps::del),
      doc::field<kOpt | kNoDiff>("fmtChange", &CharProps::fmt_change)};

  /// Model equality (NaN never equal, unset differs from any set value).
  friend bool operator==(const CharProps& a, const CharProps& b);
};

[[nodiscard]] inline CharProps char_props_clone(const CharProps& p) { return p; }
[[nodiscard]] bool char_props_eq(const CharProps& a, const CharProps& b);
/// True when no field is set (text_effects and fmt_change included).
[[nodiscard]] bool char_props_is_default(const CharProps& p);
/// Every field set in `upper` replaces the base's; text_effects merge member by member.
void char_props_apply(CharProps& base, const CharProps& upper);
[[nodiscard]] CharProps char_props_overlaid(CharProps base, const CharProps& upper);
/// A copy without link, ins, del and fmt_change.
[[nodiscard]] CharProps char_props_without_marks(const CharProps& p);
/// Only sym_font, link, ins, del and fmt_change kept: what clearing direct formatting leaves.
[[nodiscard]] CharProps char_props_marks_only(const CharProps& p);
/// Properties for text typed after a hyperlink: link unset and, only then, a style
/// of exactly "Hyperlink" unset too.
[[nodiscard]] CharProps char_props_drop_hyperlink(const CharProps& p);
[[nodiscard]] CharProps char_props_without_sym_font(CharProps p);
/// Unsets every field equal in both (text_effects and fmt_change left alone).
[[nodiscard]] CharProps char_props_diff(CharProps p, const CharProps& base);
[[nodiscard]] bool border_eq(const Border& a, const Border& b);

/// DOCX underline value names (exact); unlisted names give Single.
[[nodiscard]] Underline underline_from_ooxml(std::string_view text);
/// DOCX border style names (exact); unlisted names, art borders included, give Single.
[[nodiscard]] BorderStyle border_style_from_ooxml(std::string_view text);

}  // namespace inkwright::doc
