// The run properties writer: one CharProps into the children of w:rPr, in the
// schema order of that element.
#include <doc/enclosed.h>

#include "../../read/props/on_off_flags.h"
#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

/// Unset writes nothing; true the bare element; false the element with w:val "0".
template <class Props>
void write_toggles(std::string& out, const Props& props, std::span<const OnOffFlag<Props>> flags) {
  for (const auto& f : flags) {
    const std::optional<bool>& v = props.*(f.field);
    if (!v) continue;
    if (*v) {
      xml_write_empty(out, f.name);
    } else {
      xml_write_val_element(out, f.name, "0");
    }
  }
}

void write_fonts(std::string& out, const doc::CharProps& p) {
  if (!p.font && !p.font_ea && !p.font_cs) return;
  std::vector<XmlAttrView> attrs;
  if (p.font) {
    attrs.emplace_back("w:ascii", *p.font);
    attrs.emplace_back("w:hAnsi", *p.font);
  }
  if (p.font_ea) attrs.emplace_back("w:eastAsia", *p.font_ea);
  if (p.font_cs) attrs.emplace_back("w:cs", *p.font_cs);
  xml_write_empty(out, "w:rFonts", std::span<const XmlAttrView>(attrs));
}

/// Font sizes in half-points; a result below 3 (or NaN) is written as 2.
std::string half_point_size(float v) {
  if (std::isnan(v)) return "2";
  const std::int64_t h = scaled(v, 1.0, 1638.0, 2.0);
  return num(h < 3 ? 2 : h);
}

void write_underline(std::string& out, const doc::CharProps& p) {
  if (!p.underline && !p.underline_color) return;
  std::string color;
  std::vector<XmlAttrView> attrs;
  if (p.underline) attrs.emplace_back("w:val", ooxml_name(kUnderlineOoxmlNames, *p.underline));
  if (p.underline_color) {
    color = hex(*p.underline_color);
    attrs.emplace_back("w:color", color);
  }
  xml_write_empty(out, "w:u", std::span<const XmlAttrView>(attrs));
}

void write_lang(std::string& out, const doc::CharProps& p) {
  if (!p.lang && !p.lang_ea && !p.lang_bidi) return;
  std::vector<XmlAttrView> attrs;
  if (p.lang) attrs.emplace_back("w:val", *p.lang);
  if (p.lang_ea) attrs.emplace_back("w:eastAsia", *p.lang_ea);
  if (p.lang_bidi) attrs.emplace_back("w:bidi", *p.lang_bidi);
  xml_write_empty(out, "w:lang", std::span<const XmlAttrView>(attrs));
}

void write_east_asian_layout(std::string& out, const doc::EastAsianLayout& l) {
  std::string id;
  std::vector<XmlAttrView> attrs;
  if (l.id) {
    // Written as the signed 32-bit value the file format holds.
    id = num(static_cast<std::int32_t>(*l.id));
    attrs.emplace_back("w:id", id);
  }
  if (l.combine) attrs.emplace_back("w:combine", flag01(*l.combine));
  if (l.combine_brackets) attrs.emplace_back("w:combineBrackets", model_name(*l.combine_brackets));
  if (l.vert) attrs.emplace_back("w:vert", flag01(*l.vert));
  if (l.vert_compress) attrs.emplace_back("w:vertCompress", flag01(*l.vert_compress));
  xml_write_empty(out, "w:eastAsianLayout", std::span<const XmlAttrView>(attrs));
}

}  // namespace

void write_run_props(std::string& out, const doc::CharProps& p) {
  const std::span<const OnOffFlag<doc::CharProps>> flags(kRunOnOffFlags);
  if (p.style) xml_write_val_element(out, "w:rStyle", *p.style);
  write_fonts(out, p);
  write_toggles(out, p, flags.first(kRunToggleCount));
  if (p.color) xml_write_val_element(out, "w:color", p.color->is_auto() ? std::string("auto") : hex(p.color->rgb));
  if (p.spacing) xml_write_val_element(out, "w:spacing", twips(*p.spacing, -1584.0, 1584.0));
  if (p.scale) xml_write_val_element(out, "w:w", num(scaled(*p.scale, 1.0, 600.0, 1.0)));
  if (p.kern) xml_write_val_element(out, "w:kern", num(scaled(*p.kern, 0.0, 1638.0, 2.0)));
  if (p.position) xml_write_val_element(out, "w:position", num(scaled(*p.position, -1584.0, 1584.0, 2.0)));
  if (p.size) xml_write_val_element(out, "w:sz", half_point_size(*p.size));
  if (p.size_cs) xml_write_val_element(out, "w:szCs", half_point_size(*p.size_cs));
  if (p.highlight) xml_write_val_element(out, "w:highlight", ooxml_name(kHighlightOoxmlNames, *p.highlight));
  write_underline(out, p);
  if (p.border) write_border(out, "w:bdr", *p.border);
  if (p.shading) write_shading(out, *p.shading);
  if (p.vert_align) xml_write_val_element(out, "w:vertAlign", model_name(*p.vert_align));
  write_toggles(out, p, flags.subspan(kRunToggleCount));
  write_lang(out, p);
  if (p.east_asian_layout) write_east_asian_layout(out, *p.east_asian_layout);
  if (p.text_effects) write_w14_effects(out, *p.text_effects);
  if (p.ligatures) {
    const std::string v = doc::ligatures_to_str(*p.ligatures);
    xml_write_empty(out, "w14:ligatures", {{"w14:val", v}});
  }
}

void write_rpr(std::string& out, const doc::CharProps& props) {
  if (doc::char_props_is_default(doc::char_props_without_marks(props))) return;
  xml_write_start(out, "w:rPr");
  write_run_props(out, props);
  xml_write_end(out, "w:rPr");
}

}  // namespace inkwright::docx
