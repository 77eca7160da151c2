// The paragraph properties writer: one ParaProps into the children of w:pPr,
// in the schema order of the paragraph-property base type.
#include "../../read/props/on_off_flags.h"
#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

constexpr std::size_t kMaxTabStops = 64;
constexpr double kMaxFrameDistance = 1584.0;

/// The position of a flag element in the shared table (checked at compile time).
consteval std::size_t flag_index(std::string_view name) {
  std::size_t i = 0;
  for (const auto& f : kParaOnOffFlags) {
    if (f.name == name) return i;
    ++i;
  }
  throw "unknown paragraph flag";
}

/// Writes the flag elements from `first` up to and including `last`.
void write_flags(std::string& out, const doc::ParaProps& p, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i <= to; ++i) {
    const auto& f = kParaOnOffFlags[i];
    const std::optional<bool>& v = p.*(f.field);
    if (!v) continue;
    if (*v) {
      xml_write_empty(out, f.name);
    } else {
      xml_write_val_element(out, f.name, "0");
    }
  }
}

void write_drop_cap_frame(std::string& out, const doc::ParaProps& p) {
  const std::string lines = num(std::min<int>(*p.drop_cap, 10));
  std::string h_space;
  std::vector<XmlAttrView> attrs;
  attrs.emplace_back("w:dropCap", p.drop_cap_margin.value_or(false) ? "margin" : "drop");
  attrs.emplace_back("w:lines", lines);
  if (p.drop_cap_distance && std::isfinite(*p.drop_cap_distance) && *p.drop_cap_distance > 0) {
    h_space = twips(std::min<double>(*p.drop_cap_distance, kMaxFrameDistance));
    attrs.emplace_back("w:hSpace", h_space);
  }
  attrs.emplace_back("w:wrap", "around");
  attrs.emplace_back("w:vAnchor", "text");
  attrs.emplace_back("w:hAnchor", "text");
  xml_write_empty(out, "w:framePr", std::span<const XmlAttrView>(attrs));
}

void write_text_frame(std::string& out, const doc::TextFrame& f) {
  // Every value is formed before the attribute list borrows it.
  const std::string w = f.w ? twips(*f.w) : std::string();
  const std::string h = f.h ? twips(*f.h) : std::string();
  const std::string h_space = twips(f.h_space);
  const std::string v_space = twips(f.v_space);
  const std::string x = twips(f.x);
  const std::string y = twips(f.y);
  std::vector<XmlAttrView> attrs;
  if (f.w) attrs.emplace_back("w:w", w);
  if (f.h) {
    attrs.emplace_back("w:h", h);
    attrs.emplace_back("w:hRule", f.h_exact ? "exact" : "atLeast");
  }
  if (f.h_space > 0) attrs.emplace_back("w:hSpace", h_space);
  if (f.v_space > 0) attrs.emplace_back("w:vSpace", v_space);
  attrs.emplace_back("w:wrap", f.wrap);
  attrs.emplace_back("w:vAnchor", f.v_anchor);
  attrs.emplace_back("w:hAnchor", f.h_anchor);
  if (f.x_align) {
    attrs.emplace_back("w:xAlign", *f.x_align);
  } else {
    attrs.emplace_back("w:x", x);
  }
  if (f.y_align) {
    attrs.emplace_back("w:yAlign", *f.y_align);
  } else {
    attrs.emplace_back("w:y", y);
  }
  xml_write_empty(out, "w:framePr", std::span<const XmlAttrView>(attrs));
}

void write_num_pr(std::string& out, const doc::NumRef& n, const ChangeAttrList* change) {
  xml_write_start(out, "w:numPr");
  xml_write_val_element(out, "w:ilvl", num(std::min<int>(n.level, 8)));
  xml_write_val_element(out, "w:numId", num(n.num));
  if (change != nullptr) {
    std::vector<XmlAttrView> attrs;
    for (const auto& a : *change) attrs.emplace_back(a.name, a.value);
    xml_write_empty(out, "w:numberingChange", std::span<const XmlAttrView>(attrs));
  }
  xml_write_end(out, "w:numPr");
}

void write_tabs(std::string& out, const std::vector<doc::TabStop>& tabs) {
  xml_write_start(out, "w:tabs");
  const std::size_t n = std::min(tabs.size(), kMaxTabStops);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& t = tabs[i];
    const std::string pos = twips(t.pos);
    std::vector<XmlAttrView> attrs;
    attrs.emplace_back("w:val", model_name(t.align));
    if (t.leader != doc::TabLeader::None) attrs.emplace_back("w:leader", model_name(t.leader));
    attrs.emplace_back("w:pos", pos);
    xml_write_empty(out, "w:tab", std::span<const XmlAttrView>(attrs));
  }
  xml_write_end(out, "w:tabs");
}

void write_spacing(std::string& out, const doc::ParaProps& p) {
  if (!p.space_before && !p.space_after && !p.space_before_auto && !p.space_after_auto && !p.line_spacing) return;
  const std::string before = p.space_before ? positive_twips(*p.space_before) : std::string();
  const std::string after = p.space_after ? positive_twips(*p.space_after) : std::string();
  std::string line;
  std::string_view rule;
  if (p.line_spacing) {
    switch (p.line_spacing->rule) {
      case doc::LineSpacing::Rule::Multiple:
        line = num(scaled(p.line_spacing->value, 0.06, 132.0, 240.0));
        rule = "auto";
        break;
      case doc::LineSpacing::Rule::AtLeast:
        line = magnitude_twips(p.line_spacing->value);
        rule = "atLeast";
        break;
      case doc::LineSpacing::Rule::Exactly:
        line = magnitude_twips(p.line_spacing->value);
        rule = "exact";
        break;
    }
  }
  std::vector<XmlAttrView> attrs;
  if (p.space_before) attrs.emplace_back("w:before", before);
  if (p.space_before_auto) attrs.emplace_back("w:beforeAutospacing", flag01(*p.space_before_auto));
  if (p.space_after) attrs.emplace_back("w:after", after);
  if (p.space_after_auto) attrs.emplace_back("w:afterAutospacing", flag01(*p.space_after_auto));
  if (p.line_spacing) {
    attrs.emplace_back("w:line", line);
    attrs.emplace_back("w:lineRule", rule);
  }
  xml_write_empty(out, "w:spacing", std::span<const XmlAttrView>(attrs));
}

std::string chars(double v, bool magnitude) {
  if (std::isnan(v)) return "0";
  return num(magnitude ? scaled(std::fabs(v), 0.0, 1584.0, 100.0) : scaled(v, -1584.0, 1584.0, 100.0));
}

void write_indent(std::string& out, const doc::ParaProps& p) {
  if (!p.indent_left && !p.indent_right && !p.indent_first && !p.indent_left_chars && !p.indent_right_chars &&
      !p.indent_first_chars)
    return;
  const std::string left_chars = p.indent_left_chars ? chars(*p.indent_left_chars, false) : std::string();
  const std::string left = p.indent_left ? twips(*p.indent_left) : std::string();
  const std::string right_chars = p.indent_right_chars ? chars(*p.indent_right_chars, false) : std::string();
  const std::string right = p.indent_right ? twips(*p.indent_right) : std::string();
  const std::string first_chars = p.indent_first_chars ? chars(*p.indent_first_chars, true) : std::string();
  const std::string first = p.indent_first ? magnitude_twips(*p.indent_first) : std::string();
  std::vector<XmlAttrView> attrs;
  if (p.indent_left_chars) attrs.emplace_back("w:leftChars", left_chars);
  if (p.indent_left) attrs.emplace_back("w:left", left);
  if (p.indent_right_chars) attrs.emplace_back("w:rightChars", right_chars);
  if (p.indent_right) attrs.emplace_back("w:right", right);
  if (p.indent_first_chars) {
    // A NaN count is not below zero and so goes out as a first-line count.
    attrs.emplace_back(*p.indent_first_chars < 0 ? "w:hangingChars" : "w:firstLineChars", first_chars);
  }
  if (p.indent_first) attrs.emplace_back(*p.indent_first < 0 ? "w:hanging" : "w:firstLine", first);
  xml_write_empty(out, "w:ind", std::span<const XmlAttrView>(attrs));
}

}  // namespace

void write_para_props(std::string& out, const doc::ParaProps& p, bool allow_drop_cap,
                      const ChangeAttrList* numbering_change) {
  if (p.style) xml_write_val_element(out, "w:pStyle", *p.style);
  write_flags(out, p, flag_index("w:keepNext"), flag_index("w:pageBreakBefore"));
  if (allow_drop_cap && p.drop_cap && *p.drop_cap != 0) {
    write_drop_cap_frame(out, p);
  } else if (p.frame) {
    write_text_frame(out, *p.frame);
  }
  write_flags(out, p, flag_index("w:widowControl"), flag_index("w:widowControl"));
  if (p.numbering) write_num_pr(out, *p.numbering, numbering_change);
  write_flags(out, p, flag_index("w:suppressLineNumbers"), flag_index("w:suppressLineNumbers"));
  if (p.borders) write_border_set(out, "w:pBdr", *p.borders, "w:between");
  if (p.shading) write_shading(out, *p.shading);
  if (p.tabs && !p.tabs->empty()) write_tabs(out, *p.tabs);
  write_flags(out, p, flag_index("w:suppressAutoHyphens"), flag_index("w:snapToGrid"));
  write_spacing(out, p);
  write_indent(out, p);
  write_flags(out, p, flag_index("w:contextualSpacing"), flag_index("w:mirrorIndents"));
  if (p.align) xml_write_val_element(out, "w:jc", ooxml_name(kParaJcNames, *p.align));
  if (p.outline_level) xml_write_val_element(out, "w:outlineLvl", num(std::min<int>(*p.outline_level, 9)));
}

}  // namespace inkwright::docx
