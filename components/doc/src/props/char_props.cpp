// Character property operations: equality, overlay and the derived copies editing uses.
#include <doc/char_props.h>

namespace inkwright::doc {

bool char_props_eq(const CharProps& a, const CharProps& b) { return value_eq(a, b); }

bool char_props_is_default(const CharProps& p) { return record_is_empty(p); }

void char_props_apply(CharProps& base, const CharProps& upper) { record_overlay(base, upper); }

CharProps char_props_overlaid(CharProps base, const CharProps& upper) {
  record_overlay(base, upper);
  return base;
}

CharProps char_props_without_marks(const CharProps& p) {
  CharProps out = p;
  out.link.reset();
  out.ins.reset();
  out.del.reset();
  out.fmt_change.reset();
  return out;
}

CharProps char_props_marks_only(const CharProps& p) {
  CharProps out;
  out.sym_font = p.sym_font;
  out.link = p.link;
  out.ins = p.ins;
  out.del = p.del;
  out.fmt_change = p.fmt_change;
  return out;
}

CharProps char_props_drop_hyperlink(const CharProps& p) {
  CharProps out = p;
  if (out.link) {
    out.link.reset();
    if (out.style && *out.style == "Hyperlink") out.style.reset();
  }
  return out;
}

CharProps char_props_without_sym_font(CharProps p) {
  p.sym_font.reset();
  return p;
}

CharProps char_props_diff(CharProps p, const CharProps& base) {
  for_each_field<CharProps>([&](const auto& fd) {
    using F = std::decay_t<decltype(fd)>;
    if constexpr (!(F::kFlags & kNoDiff)) {
      auto& mine = p.*(fd.member);
      if (value_eq(mine, base.*(fd.member))) mine.reset();
    }
  });
  return p;
}

bool border_eq(const Border& a, const Border& b) { return value_eq(a, b); }

Underline underline_from_ooxml(std::string_view t) {
  struct Entry { std::string_view name; Underline value; };
  static constexpr Entry kTable[] = {
      {"none", Underline::None},          {"words", Underline::Words},
      {"double", Underline::Double},      {"thick", Underline::Thick},
      {"dotted", Underline::Dotted},      {"dottedHeavy", Underline::Dotted},
      {"dash", Underline::Dash},          {"dashLong", Underline::Dash},
      {"dashedHeavy", Underline::Dash},   {"dashLongHeavy", Underline::Dash},
      {"thickDash", Underline::Dash},     {"dotDash", Underline::DotDash},
      {"dashDotHeavy", Underline::DotDash}, {"dotDotDash", Underline::DotDotDash},
      {"dashDotDotHeavy", Underline::DotDotDash}, {"wave", Underline::Wave},
      {"wavyHeavy", Underline::Wave},     {"wavyDouble", Underline::DoubleWave},
  };
  for (const auto& e : kTable)
    if (e.name == t) return e.value;
  return Underline::Single;
}

BorderStyle border_style_from_ooxml(std::string_view t) {
  struct Entry { std::string_view name; BorderStyle value; };
  static constexpr Entry kTable[] = {
      {"nil", BorderStyle::None},       {"none", BorderStyle::None},
      {"double", BorderStyle::Double},  {"dotted", BorderStyle::Dotted},
      {"dashed", BorderStyle::Dashed},  {"dashSmallGap", BorderStyle::Dashed},
      {"thick", BorderStyle::Thick},    {"triple", BorderStyle::Triple},
      {"dotDash", BorderStyle::DotDash}, {"dotDotDash", BorderStyle::DotDash},
      {"wave", BorderStyle::Wave},      {"doubleWave", BorderStyle::Wave},
  };
  for (const auto& e : kTable)
    if (e.name == t) return e.value;
  return BorderStyle::Single;
}

}  // namespace inkwright::doc
