// The section and note property writers: the children of w:sectPr after the
// header and footer references, and the children of w:footnotePr/w:endnotePr.
#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

constexpr std::uint32_t kMaxColumns = 45;
constexpr std::int32_t kMaxCharSpace = 6488064;

bool note_props_set(const doc::NoteProps& n) { return n.pos || n.num_fmt || n.num_start || n.num_restart; }

void write_note_element(std::string& out, std::string_view name, const doc::NoteProps& n) {
  if (!note_props_set(n)) return;
  xml_write_start(out, name);
  write_note_props(out, n);
  xml_write_end(out, name);
}

void write_page_margins(std::string& out, const doc::SectionProps& s) {
  const std::string top = twips(s.margin_top);
  const std::string right = twips(s.margin_right, 0.0, 14400.0);
  const std::string bottom = twips(s.margin_bottom);
  const std::string left = twips(s.margin_left, 0.0, 14400.0);
  const std::string header = twips(s.header, 0.0, 14400.0);
  const std::string footer = twips(s.footer, 0.0, 14400.0);
  const std::string gutter = twips(s.gutter, 0.0, 14400.0);
  xml_write_empty(out, "w:pgMar",
                  {{"w:top", top},
                   {"w:right", right},
                   {"w:bottom", bottom},
                   {"w:left", left},
                   {"w:header", header},
                   {"w:footer", footer},
                   {"w:gutter", gutter}});
}

void write_line_numbers(std::string& out, const doc::LineNumbering& l) {
  static constexpr std::array<std::string_view, 3> kRestart = {"newPage", "newSection", "continuous"};
  const std::string count_by = num(l.count_by == 0 ? 1 : std::min<std::uint32_t>(l.count_by, 100));
  const std::string start = num(l.start == 0 ? 0 : std::min<std::uint32_t>(l.start - 1, 32767));
  const std::string distance = twips(l.distance, 0.0, 14400.0);
  std::vector<XmlAttrView> attrs = {
      {"w:countBy", count_by}, {"w:start", start}, {"w:restart", ooxml_name(kRestart, l.restart)}};
  if (l.distance > 0) attrs.emplace_back("w:distance", distance);
  xml_write_empty(out, "w:lnNumType", std::span<const XmlAttrView>(attrs));
}

void write_page_numbers(std::string& out, const doc::SectionProps& s) {
  if (!s.page_num_start && !s.page_num_set && s.page_num_format == doc::NumFormat::Decimal) return;
  const std::string start = s.page_num_start ? num(*s.page_num_start) : std::string();
  std::vector<XmlAttrView> attrs = {{"w:fmt", doc::num_fmt_name(s.page_num_format)}};
  if (s.page_num_start) attrs.emplace_back("w:start", start);
  xml_write_empty(out, "w:pgNumType", std::span<const XmlAttrView>(attrs));
}

void write_columns(std::string& out, const doc::Columns& c) {
  const std::uint32_t n = c.count == 0 ? 1 : std::min(c.count, kMaxColumns);
  const bool unequal = !c.widths.empty() && c.widths.size() == n;
  const std::string space = twips(c.space, 0.0, 14400.0);
  const std::string count = num(n);
  std::vector<XmlAttrView> attrs = {{"w:space", space}, {"w:num", count}};
  if (c.separator) attrs.emplace_back("w:sep", "1");
  if (unequal) attrs.emplace_back("w:equalWidth", "0");
  if (!unequal) {
    xml_write_empty(out, "w:cols", std::span<const XmlAttrView>(attrs));
    return;
  }
  xml_write_start(out, "w:cols", std::span<const XmlAttrView>(attrs));
  for (const auto& [width, after] : c.widths) {
    const std::string w = twips(width, 0.0, 14400.0);
    const std::string sp = twips(after, 0.0, 14400.0);
    xml_write_empty(out, "w:col", {{"w:w", w}, {"w:space", sp}});
  }
  xml_write_end(out, "w:cols");
}

void write_doc_grid(std::string& out, const doc::DocGrid& g) {
  const double pitch = std::isfinite(g.line_pitch) ? std::clamp<double>(g.line_pitch, 1.0, 1584.0) : 18.0;
  const std::string line_pitch = twips(pitch, 0.0, 14400.0);
  const std::string char_space = num(std::clamp(g.char_space, -kMaxCharSpace, kMaxCharSpace));
  std::vector<XmlAttrView> attrs;
  if (g.kind != doc::DocGridType::Default) attrs.emplace_back("w:type", model_name(g.kind));
  attrs.emplace_back("w:linePitch", line_pitch);
  if (g.char_space != 0) attrs.emplace_back("w:charSpace", char_space);
  xml_write_empty(out, "w:docGrid", std::span<const XmlAttrView>(attrs));
}

}  // namespace

void write_note_props(std::string& out, const doc::NoteProps& n) {
  if (n.pos) xml_write_val_element(out, "w:pos", model_name(*n.pos));
  if (n.num_fmt) xml_write_val_element(out, "w:numFmt", doc::num_fmt_name(*n.num_fmt));
  if (n.num_start)
    xml_write_val_element(out, "w:numStart", num(*n.num_start == 0 ? 1 : std::min<std::uint32_t>(*n.num_start, 32767)));
  if (n.num_restart) xml_write_val_element(out, "w:numRestart", model_name(*n.num_restart));
}

void write_section_props(std::string& out, const doc::SectionProps& s) {
  write_note_element(out, "w:footnotePr", s.footnote_pr);
  write_note_element(out, "w:endnotePr", s.endnote_pr);
  xml_write_val_element(out, "w:type", model_name(s.start));
  {
    const std::string w = twips(s.page_w, 36.0, 14400.0);
    const std::string h = twips(s.page_h, 36.0, 14400.0);
    if (s.landscape) {
      xml_write_empty(out, "w:pgSz", {{"w:w", w}, {"w:h", h}, {"w:orient", "landscape"}});
    } else {
      xml_write_empty(out, "w:pgSz", {{"w:w", w}, {"w:h", h}});
    }
  }
  write_page_margins(out, s);
  if (s.page_borders) {
    const ChangeAttr offset[] = {{"w:offsetFrom", "text"}};
    write_border_set(out, "w:pgBorders", *s.page_borders, {}, offset);
  }
  if (s.line_numbers) write_line_numbers(out, *s.line_numbers);
  write_page_numbers(out, s);
  write_columns(out, s.columns);
  if (s.form_prot) {
    if (*s.form_prot) {
      xml_write_empty(out, "w:formProt");
    } else {
      xml_write_val_element(out, "w:formProt", "0");
    }
  }
  static constexpr std::array<std::string_view, 4> kVAlign = {"top", "center", "both", "bottom"};
  if (s.valign != doc::PageVAlign::Top) xml_write_val_element(out, "w:vAlign", ooxml_name(kVAlign, s.valign));
  if (s.title_page) xml_write_empty(out, "w:titlePg");
  if (s.text_direction != doc::TextDirection::Horizontal || s.text_direction_set) {
    xml_write_val_element(out, "w:textDirection", ooxml_name(kTextDirectionOoxmlNames, s.text_direction));
  }
  if (s.rtl) xml_write_empty(out, "w:bidi");
  if (s.doc_grid) write_doc_grid(out, *s.doc_grid);
}

}  // namespace inkwright::docx
