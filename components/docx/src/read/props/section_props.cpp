// Section properties (w:sectPr) and note properties (w:footnotePr,
// w:endnotePr) readers.
#include <algorithm>
#include <cmath>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"

namespace inkwright::docx {
namespace {

constexpr float kMinPageSide = 36.0f;
constexpr std::size_t kMaxColumns = 45;
constexpr float kMaxGridPitch = 1584.0f;
constexpr std::int64_t kMaxCharSpace = 6488064;

std::optional<std::int64_t> attr_int(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  return parse_ooxml_int(*v);
}

bool off_word(std::string_view v) { return v == "false" || v == "off" || v == "0"; }

void read_page_size(const XmlElement& e, doc::SectionProps& s) {
  if (const auto w = xml_attr_length_pt(e, "w:w"); w && *w >= kMinPageSide) s.page_w = *w;
  if (const auto h = xml_attr_length_pt(e, "w:h"); h && *h >= kMinPageSide) s.page_h = *h;
  const auto orient = xml_attr(e, "w:orient");
  if (!orient) {
    s.landscape = s.page_w > s.page_h;
  } else {
    s.landscape = *orient == "landscape";
  }
}

void read_page_margins(const XmlElement& e, doc::SectionProps& s) {
  const float limit = std::max(s.page_w, s.page_h);
  const std::pair<std::string_view, float doc::SectionProps::*> sides[] = {
      {"w:top", &doc::SectionProps::margin_top},   {"w:bottom", &doc::SectionProps::margin_bottom},
      {"w:left", &doc::SectionProps::margin_left}, {"w:right", &doc::SectionProps::margin_right},
      {"w:header", &doc::SectionProps::header},    {"w:footer", &doc::SectionProps::footer},
      {"w:gutter", &doc::SectionProps::gutter},
  };
  for (const auto& [name, field] : sides) {
    if (const auto v = xml_attr_length_pt(e, name)) s.*field = std::fabs(*v);
    s.*field = std::min(s.*field, limit);
  }
}

doc::Columns read_columns(const XmlElement& e) {
  doc::Columns c;
  c.count = static_cast<std::uint32_t>(std::clamp<std::int64_t>(attr_int(e, "w:num").value_or(1), 1, kMaxColumns));
  c.space = std::max(xml_attr_length_pt(e, "w:space").value_or(36.0f), 0.0f);
  const auto sep = xml_attr(e, "w:sep");
  c.separator = sep && !off_word(*sep);
  const auto equal = xml_attr(e, "w:equalWidth");
  if (equal && off_word(*equal)) {
    c.widths = read_column_widths(e);
    if (!c.widths.empty()) c.count = static_cast<std::uint32_t>(c.widths.size());
  }
  return c;
}

doc::DocGrid read_doc_grid(const XmlElement& e) {
  doc::DocGrid g;
  if (const auto t = xml_attr(e, "w:type")) g.kind = doc::doc_grid_type_from_name(*t).value_or(doc::DocGridType::Default);
  const auto pitch = xml_attr_length_pt(e, "w:linePitch");
  g.line_pitch = pitch && *pitch > 0 ? std::min(*pitch, kMaxGridPitch) : 18.0f;
  g.char_space = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(attr_int(e, "w:charSpace").value_or(0), -kMaxCharSpace, kMaxCharSpace));
  return g;
}

doc::LineNumbering read_line_numbering(const XmlElement& e) {
  doc::LineNumbering n;
  const auto by = attr_int(e, "w:countBy");
  n.count_by = by ? static_cast<std::uint32_t>(std::clamp<std::int64_t>(*by, 1, 100)) : 1;
  const auto start = attr_int(e, "w:start");
  n.start = start ? static_cast<std::uint32_t>(std::clamp<std::int64_t>(*start, 0, 32767) + 1) : 1;
  n.distance = std::max(xml_attr_length_pt(e, "w:distance").value_or(0.0f), 0.0f);
  const std::string_view r = xml_attr(e, "w:restart").value_or("");
  n.restart = r == "newSection"   ? doc::LineNumberRestart::Section
              : r == "continuous" ? doc::LineNumberRestart::Continuous
                                  : doc::LineNumberRestart::Page;
  return n;
}

void read_page_numbers(const XmlElement& e, doc::SectionProps& s) {
  const auto start = attr_int(e, "w:start");
  s.page_num_start = start ? std::optional(static_cast<std::uint32_t>(std::clamp<std::int64_t>(*start, 0, 4294967295LL)))
                           : std::nullopt;
  if (const auto fmt = xml_attr(e, "w:fmt")) s.page_num_format = doc::num_fmt_from_name(*fmt);
  s.page_num_set = !s.page_num_start && s.page_num_format == doc::NumFormat::Decimal;
}

}  // namespace

std::vector<std::pair<float, float>> read_column_widths(const XmlElement& cols) {
  std::vector<std::pair<float, float>> out;
  for (const auto& node : cols.children) {
    const XmlElement* col = node.element();
    if (col == nullptr || col->name != "w:col") continue;
    if (out.size() >= kMaxColumns) break;
    const float w = std::max(xml_attr_length_pt(*col, "w:w").value_or(0.0f), 0.0f);
    const float sp = std::max(xml_attr_length_pt(*col, "w:space").value_or(0.0f), 0.0f);
    out.emplace_back(w, sp);
  }
  return out;
}

doc::NoteProps read_note_props(const XmlElement& note_pr, NoteNumFormats formats) {
  doc::NoteProps n;
  if (const XmlElement* pos = xml_child(note_pr, "w:pos")) {
    const std::string_view v = xml_attr(*pos, "w:val").value_or("");
    if (v == "pageBottom") {
      n.pos = doc::NotePos::PageBottom;
    } else if (v == "beneathText") {
      n.pos = doc::NotePos::BeneathText;
    } else if (v == "sectEnd") {
      n.pos = doc::NotePos::SectEnd;
    } else if (v == "docEnd") {
      n.pos = doc::NotePos::DocEnd;
    }
  }
  if (formats == NoteNumFormats::Read) {
    if (const XmlElement* fmt = xml_child(note_pr, "w:numFmt")) {
      if (const auto v = xml_attr(*fmt, "w:val")) n.num_fmt = doc::num_fmt_from_name(*v);
    }
  }
  if (const XmlElement* start = xml_child(note_pr, "w:numStart")) {
    if (const auto v = attr_int(*start, "w:val"))
      n.num_start = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*v, 1, 32767));
  }
  if (const XmlElement* restart = xml_child(note_pr, "w:numRestart")) {
    const std::string_view v = xml_attr(*restart, "w:val").value_or("");
    if (v == "continuous") {
      n.num_restart = doc::NoteRestart::Continuous;
    } else if (v == "eachSect") {
      n.num_restart = doc::NoteRestart::EachSect;
    } else if (v == "eachPage") {
      n.num_restart = doc::NoteRestart::EachPage;
    }
  }
  return n;
}

SectionPropsRead read_section_props(const XmlElement& sect_pr) {
  SectionPropsRead out;
  doc::SectionProps& s = out.props;
  for (const auto& node : sect_pr.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;
    if (name == "w:type") {
      const std::string_view v = xml_attr(e, "w:val").value_or("");
      s.start = v == "continuous" ? doc::SectionStart::Continuous
                : v == "evenPage" ? doc::SectionStart::EvenPage
                : v == "oddPage"  ? doc::SectionStart::OddPage
                : v == "nextColumn" ? doc::SectionStart::NextColumn
                                    : doc::SectionStart::NextPage;
    } else if (name == "w:pgSz") {
      read_page_size(e, s);
    } else if (name == "w:pgMar") {
      read_page_margins(e, s);
    } else if (name == "w:cols") {
      s.columns = read_columns(e);
    } else if (name == "w:docGrid") {
      s.doc_grid = read_doc_grid(e);
    } else if (name == "w:lnNumType") {
      s.line_numbers = read_line_numbering(e);
    } else if (name == "w:pgNumType") {
      read_page_numbers(e, s);
    } else if (name == "w:vAlign") {
      const std::string_view v = xml_attr(e, "w:val").value_or("");
      s.valign = v == "center" ? doc::PageVAlign::Center
                 : v == "both" ? doc::PageVAlign::Justify
                 : v == "bottom" ? doc::PageVAlign::Bottom
                                 : doc::PageVAlign::Top;
    } else if (name == "w:textDirection") {
      const std::string_view v = xml_attr(e, "w:val").value_or("");
      s.text_direction = doc::text_direction_from_name(v);
      s.text_direction_set = v == "lrTb";
    } else if (name == "w:bidi") {
      s.rtl = ooxml_on_off(e);
    } else if (name == "w:titlePg") {
      s.title_page = ooxml_on_off(e);
    } else if (name == "w:formProt") {
      s.form_prot = ooxml_on_off(e);
    } else if (name == "w:pgBorders") {
      s.page_borders = read_borders(e);
    } else if (name == "w:footnotePr") {
      s.footnote_pr = read_note_props(e, NoteNumFormats::Read);
    } else if (name == "w:endnotePr") {
      s.endnote_pr = read_note_props(e, NoteNumFormats::Read);
    } else if (name == "w:headerReference" || name == "w:footerReference") {
      const auto id = xml_attr(e, "r:id");
      if (!id) continue;
      out.refs.push_back(HeaderFooterRef{std::string(xml_attr(e, "w:type").value_or("default")), std::string(*id),
                                         name == "w:footerReference"});
    }
  }
  return out;
}

}  // namespace inkwright::docx
