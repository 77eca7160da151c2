// Table, row and cell property readers (w:tblPr / w:tblPrEx, w:trPr, w:tcPr)
// and the cell-margin container readers.
#include <algorithm>
#include <cmath>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxCaptionChars = 10000;
constexpr std::int64_t kMaxGridSpan = 63;
constexpr float kMaxCellMargin = 1584.0f;

std::optional<std::int64_t> attr_int(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  return parse_ooxml_int(*v);
}

/// The first `limit` Unicode scalar values of a UTF-8 text.
std::string first_chars(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (count == limit) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

/// A percentage width: "50%" in percent, a bare number in fiftieths of a percent.
std::optional<float> pct_width(const XmlElement& e, float max) {
  const std::string_view w = xml_attr(e, "w:w").value_or("0");
  std::optional<float> v;
  if (!w.empty() && w.back() == '%') {
    v = parse_length_pt(w.substr(0, w.size() - 1), 1.0f);
  } else {
    v = parse_length_pt(w, 50.0f);
  }
  if (!v) return std::nullopt;
  const float c = std::clamp(*v, 0.0f, max);
  if (!(c > 0)) return std::nullopt;
  return c;
}

std::optional<float> positive_twips(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr_length_pt(e, name);
  if (!v || !(*v > 0)) return std::nullopt;
  return v;
}

/// Flags of w:tblLook attributes: only "false", "off" and "0" are false.
bool look_attr_flag(std::string_view v) { return !(v == "false" || v == "off" || v == "0"); }

doc::TableLook read_look(const XmlElement& e) {
  doc::TableLook look = default_table_look();
  if (const auto val = xml_attr(e, "w:val")) {
    const std::uint32_t bits = parse_ooxml_hex(*val).value_or(0x04A0u);
    look.header_row = (bits & 0x0020u) != 0;
    look.total_row = (bits & 0x0040u) != 0;
    look.first_column = (bits & 0x0080u) != 0;
    look.last_column = (bits & 0x0100u) != 0;
    look.banded_rows = (bits & 0x0200u) == 0;
    look.banded_columns = (bits & 0x0400u) == 0;
  }
  if (const auto v = xml_attr(e, "w:firstRow")) look.header_row = look_attr_flag(*v);
  if (const auto v = xml_attr(e, "w:lastRow")) look.total_row = look_attr_flag(*v);
  if (const auto v = xml_attr(e, "w:firstColumn")) look.first_column = look_attr_flag(*v);
  if (const auto v = xml_attr(e, "w:lastColumn")) look.last_column = look_attr_flag(*v);
  if (const auto v = xml_attr(e, "w:noHBand")) look.banded_rows = !look_attr_flag(*v);
  if (const auto v = xml_attr(e, "w:noVBand")) look.banded_columns = !look_attr_flag(*v);
  return look;
}

doc::TableFloat read_float(const XmlElement& e) {
  doc::TableFloat f;
  const std::string_view h = xml_attr(e, "w:horzAnchor").value_or("");
  f.h_rel = h == "margin" ? doc::AnchorRel::Margin : h == "page" ? doc::AnchorRel::Page : doc::AnchorRel::Column;
  const std::string_view v = xml_attr(e, "w:vertAnchor").value_or("");
  f.v_rel = v == "margin" ? doc::AnchorRel::Margin : v == "page" ? doc::AnchorRel::Page : doc::AnchorRel::Paragraph;
  f.x = xml_attr_length_pt(e, "w:tblpX").value_or(0.0f);
  f.y = xml_attr_length_pt(e, "w:tblpY").value_or(0.0f);
  if (const auto s = xml_attr(e, "w:tblpXSpec")) f.h_align = table_pos_spec_from_str(*s);
  if (const auto s = xml_attr(e, "w:tblpYSpec")) f.v_align = table_pos_spec_from_str(*s);
  constexpr std::string_view kDist[] = {"w:leftFromText", "w:topFromText", "w:rightFromText", "w:bottomFromText"};
  for (std::size_t i = 0; i < 4; ++i)
    f.dist[i] = std::clamp(xml_attr_length_pt(e, kDist[i]).value_or(0.0f), 0.0f, kMaxCellMargin);
  f.overlap = true;
  return f;
}

std::optional<float> margin_side(const XmlElement* side) {
  if (side == nullptr) return std::nullopt;
  const auto v = xml_attr_length_pt(*side, "w:w");
  if (!v) return std::nullopt;
  return std::clamp(*v, 0.0f, kMaxCellMargin);
}

/// A row's width before or after: only dxa (or no type), 0..14400.
std::optional<float> row_side_width(const XmlElement& e) {
  const auto type = xml_attr(e, "w:type");
  if (type && *type != "dxa") return std::nullopt;
  const auto v = xml_attr_length_pt(e, "w:w");
  if (!v || *v < 0) return std::nullopt;
  return std::min(*v, kMaxLengthPt);
}

std::uint32_t grid_count(const XmlElement& e) {
  const auto v = attr_int(e, "w:val");
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v.value_or(0), 0, kMaxGridSpan));
}

}  // namespace

doc::TableLook default_table_look() {
  doc::TableLook look;
  look.header_row = true;
  look.banded_rows = true;
  look.first_column = true;
  return look;
}

doc::PartialMargins read_margin_set(const XmlElement& container) {
  doc::PartialMargins m;
  const XmlElement* left = xml_child(container, "w:left");
  if (left == nullptr) left = xml_child(container, "w:start");
  const XmlElement* right = xml_child(container, "w:right");
  if (right == nullptr) right = xml_child(container, "w:end");
  m[0] = margin_side(xml_child(container, "w:top"));
  m[1] = margin_side(left);
  m[2] = margin_side(xml_child(container, "w:bottom"));
  m[3] = margin_side(right);
  return m;
}

doc::Margins read_margin_array(const XmlElement& container) {
  const auto set = read_margin_set(container);
  doc::Margins m{};
  for (std::size_t i = 0; i < 4; ++i) m[i] = set[i].value_or(0.0f);
  return m;
}

doc::TableProps read_table_props(const DocxReadContext& ctx, const XmlElement& tbl_pr) {
  doc::TableProps p;
  p.look = default_table_look();
  for (const auto& node : tbl_pr.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;
    if (name == "w:tblStyle") {
      const auto v = xml_attr(e, "w:val");
      p.style = v && !v->empty() ? std::optional(map_style_id(ctx, *v)) : std::nullopt;
    } else if (name == "w:tblW") {
      const std::string_view type = xml_attr(e, "w:type").value_or("dxa");
      if (type == "auto" || type == "nil") continue;
      if (type == "pct") {
        p.width_pct = pct_width(e, 1000.0f);
      } else {
        const std::string_view w = xml_attr(e, "w:w").value_or("0");
        const auto v = parse_length_pt(w, 20.0f);
        p.width = v && *v > 0 ? v : std::nullopt;
      }
    } else if (name == "w:jc") {
      const auto v = xml_attr(e, "w:val");
      p.align = v ? std::optional(para_align_from_jc(*v)) : std::nullopt;
    } else if (name == "w:tblInd") {
      p.indent = xml_attr_length_pt(e, "w:w");
    } else if (name == "w:tblpPr") {
      p.floating = read_float(e);
    } else if (name == "w:tblOverlap") {
      if (p.floating) {
        const auto v = xml_attr(e, "w:val");
        p.floating->overlap = !(v && *v == "never");
      }
    } else if (name == "w:bidiVisual") {
      p.bidi_visual = ooxml_on_off(e);
    } else if (name == "w:tblBorders") {
      p.borders = read_borders(e);
    } else if (name == "w:shd") {
      p.shading = read_shading(ctx, e);
    } else if (name == "w:tblLayout") {
      const auto t = xml_attr(e, "w:type");
      p.fixed = t && *t == "fixed";
    } else if (name == "w:tblCellMar") {
      p.cell_margins = read_margin_array(e);
    } else if (name == "w:tblLook") {
      p.look = read_look(e);
    } else if (name == "w:tblCaption" || name == "w:tblDescription") {
      const auto v = xml_attr(e, "w:val");
      auto& field = name == "w:tblCaption" ? p.caption : p.description;
      field = v ? std::optional(first_chars(*v, kMaxCaptionChars)) : std::nullopt;
    }
  }
  return p;
}

doc::RowProps read_row_props(const XmlElement& tr_pr) {
  doc::RowProps p;
  for (const auto& node : tr_pr.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;
    if (name == "w:trHeight") {
      const auto v = xml_attr_length_pt(e, "w:val");
      p.height = v ? std::optional(std::fabs(*v)) : std::nullopt;
      const auto rule = xml_attr(e, "w:hRule");
      const std::string r = rule ? ascii_lower(*rule) : std::string();
      p.height_rule = !rule ? doc::HeightRule::AtLeast
                      : r == "auto" ? doc::HeightRule::Auto
                      : r == "exact" ? doc::HeightRule::Exact
                                     : doc::HeightRule::AtLeast;
    } else if (name == "w:cantSplit") {
      p.cant_split = ooxml_on_off(e);
    } else if (name == "w:tblHeader") {
      p.header = ooxml_on_off(e);
    } else if (name == "w:gridBefore") {
      p.grid_before = grid_count(e);
    } else if (name == "w:gridAfter") {
      p.grid_after = grid_count(e);
    } else if (name == "w:wBefore") {
      p.w_before = row_side_width(e);
    } else if (name == "w:wAfter") {
      p.w_after = row_side_width(e);
    }
  }
  return p;
}

CellPropsRead read_cell_props(const DocxReadContext& ctx, const XmlElement& tc_pr) {
  CellPropsRead out;
  doc::CellProps& p = out.props;
  for (const auto& node : tc_pr.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;
    if (name == "w:tcW") {
      const auto type = xml_attr(e, "w:type");
      if (!type || *type == "dxa") {
        p.width = positive_twips(e, "w:w");
      } else if (*type == "pct") {
        p.width_pct = pct_width(e, 100.0f);
      }
    } else if (name == "w:gridSpan") {
      const auto v = attr_int(e, "w:val");
      p.span = static_cast<std::uint32_t>(std::clamp<std::int64_t>(v.value_or(1), 1, kMaxGridSpan));
    } else if (name == "w:hMerge") {
      const auto v = xml_attr(e, "w:val");
      out.h_merge_continue = !(v && *v == "restart");
    } else if (name == "w:vMerge") {
      const auto v = xml_attr(e, "w:val");
      p.vmerge = v && *v == "restart" ? doc::VMerge::Restart : doc::VMerge::Continue;
    } else if (name == "w:vAlign") {
      const std::string_view v = xml_attr(e, "w:val").value_or("");
      p.valign = v == "center" ? doc::CellVAlign::Center : v == "bottom" ? doc::CellVAlign::Bottom : doc::CellVAlign::Top;
    } else if (name == "w:noWrap") {
      p.no_wrap = ooxml_on_off(e);
    } else if (name == "w:hideMark") {
      p.hide_mark = ooxml_on_off(e);
    } else if (name == "w:tcMar") {
      const auto set = read_margin_set(e);
      if (set[0] && set[1] && set[2] && set[3]) {
        p.margins = doc::Margins{*set[0], *set[1], *set[2], *set[3]};
      } else {
        p.partial_margins = set;
      }
    } else if (name == "w:tcBorders") {
      p.borders = read_borders(e);
    } else if (name == "w:shd") {
      p.shading = read_shading(ctx, e);
    } else if (name == "w:textDirection") {
      const std::string_view v = xml_attr(e, "w:val").value_or("");
      p.text_direction = doc::text_direction_from_name(v);
      p.text_direction_set = v == "lrTb";
    }
  }
  return out;
}

}  // namespace inkwright::docx
