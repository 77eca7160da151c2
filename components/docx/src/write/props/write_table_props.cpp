// Writers of the table, row and cell property elements (w:tblPr, w:tblPrEx,
// w:trPr, w:tcPr) with their tracked formatting changes, in the schema order
// of each element.
#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

/// w:jc of tables: justified and distributed tables are written as left.
constexpr std::array<std::string_view, 5> kTableJcNames = {"left", "center", "right", "left", "left"};

std::string table_pct(float p) { return num(scaled(p, 0.0, 1000.0, 50.0)); }
std::string cell_pct(float p) { return num(scaled(p, 0.0, 100.0, 50.0)); }

void write_width(std::string& out, std::string_view name, std::string_view w, std::string_view type) {
  xml_write_empty(out, name, {{"w:w", w}, {"w:type", type}});
}

std::string_view anchor_name(doc::AnchorRel rel) {
  switch (rel) {
    case doc::AnchorRel::Page:
      return "page";
    case doc::AnchorRel::Margin:
      return "margin";
    default:
      return "text";
  }
}


/// Finite values only; anything else is written as 0.
double finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0; }

void write_float(std::string& out, const doc::TableFloat& f) {
  std::array<std::string, 4> dist;  // left, top, right, bottom
  for (std::size_t i = 0; i < 4; ++i) dist[i] = twips(finite_or_zero(f.dist[i]), 0.0, 1584.0);
  const std::string x = twips(finite_or_zero(f.x));
  const std::string y = twips(finite_or_zero(f.y));
  std::vector<XmlAttrView> attrs = {
      {"w:leftFromText", dist[0]},   {"w:rightFromText", dist[2]},        {"w:topFromText", dist[1]},
      {"w:bottomFromText", dist[3]}, {"w:vertAnchor", anchor_name(f.v_rel)}, {"w:horzAnchor", anchor_name(f.h_rel)},
  };
  if (f.h_align) {
    attrs.emplace_back("w:tblpXSpec", ooxml_name(kTableXSpecNames, *f.h_align));
  } else {
    attrs.emplace_back("w:tblpX", x);
  }
  if (f.v_align) {
    attrs.emplace_back("w:tblpYSpec", ooxml_name(kTableYSpecNames, *f.v_align));
  } else {
    attrs.emplace_back("w:tblpY", y);
  }
  xml_write_empty(out, "w:tblpPr", std::span<const XmlAttrView>(attrs));
  if (!f.overlap) xml_write_val_element(out, "w:tblOverlap", "never");
}

void write_look(std::string& out, const doc::TableLook& look) {
  unsigned mask = 0;
  if (look.header_row) mask |= 0x0020u;
  if (look.total_row) mask |= 0x0040u;
  if (look.first_column) mask |= 0x0080u;
  if (look.last_column) mask |= 0x0100u;
  if (!look.banded_rows) mask |= 0x0200u;
  if (!look.banded_columns) mask |= 0x0400u;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::string val = {kDigits[(mask >> 12) & 0xF], kDigits[(mask >> 8) & 0xF], kDigits[(mask >> 4) & 0xF],
                           kDigits[mask & 0xF]};
  xml_write_empty(out, "w:tblLook",
                  {{"w:val", val},
                   {"w:firstRow", flag01(look.header_row)},
                   {"w:lastRow", flag01(look.total_row)},
                   {"w:firstColumn", flag01(look.first_column)},
                   {"w:lastColumn", flag01(look.last_column)},
                   {"w:noHBand", flag01(!look.banded_rows)},
                   {"w:noVBand", flag01(!look.banded_columns)}});
}

/// w:tblW with the percentage first; `always` writes "0"/"auto" when neither is set.
void write_table_width(std::string& out, const doc::TableProps& p, bool always) {
  if (p.width_pct) {
    write_width(out, "w:tblW", table_pct(*p.width_pct), "pct");
  } else if (p.width) {
    write_width(out, "w:tblW", positive_twips(*p.width), "dxa");
  } else if (always) {
    write_width(out, "w:tblW", "0", "auto");
  }
}

void write_exceptions(std::string& out, const doc::TableProps& p) {
  xml_write_start(out, "w:tblPrEx");
  write_table_width(out, p, false);
  if (p.align) xml_write_val_element(out, "w:jc", ooxml_name(kTableJcNames, *p.align));
  if (p.indent) write_width(out, "w:tblInd", twips(*p.indent), "dxa");
  if (p.borders) write_border_set(out, "w:tblBorders", *p.borders, "w:insideH");
  if (p.shading) write_shading(out, *p.shading);
  if (p.fixed) xml_write_empty(out, "w:tblLayout", {{"w:type", "fixed"}});
  if (p.cell_margins) write_cell_margins(out, "w:tblCellMar", *p.cell_margins);
  xml_write_end(out, "w:tblPrEx");
}

bool row_has_props(const doc::RowProps& p) {
  return p.grid_before != 0 || p.grid_after != 0 || p.height || p.w_before || p.w_after || p.header ||
         p.cant_split;
}

}  // namespace

void write_table_props(std::string& out, const doc::TableProps& p) {
  if (p.style) xml_write_val_element(out, "w:tblStyle", *p.style);
  if (p.floating) write_float(out, *p.floating);
  if (p.bidi_visual) xml_write_empty(out, "w:bidiVisual");
  write_table_width(out, p, true);
  if (p.align) xml_write_val_element(out, "w:jc", ooxml_name(kTableJcNames, *p.align));
  if (p.indent) write_width(out, "w:tblInd", twips(*p.indent), "dxa");
  if (p.borders) write_border_set(out, "w:tblBorders", *p.borders, "w:insideH");
  if (p.shading) write_shading(out, *p.shading);
  if (p.fixed) xml_write_empty(out, "w:tblLayout", {{"w:type", "fixed"}});
  if (p.cell_margins) write_cell_margins(out, "w:tblCellMar", *p.cell_margins);
  write_look(out, p.look);
  if (p.caption) xml_write_val_element(out, "w:tblCaption", *p.caption);
  if (p.description) xml_write_val_element(out, "w:tblDescription", *p.description);
}

void write_table_props(std::string& out, const doc::TableProps& p, const ChangeAttrList* change) {
  xml_write_start(out, "w:tblPr");
  write_table_props(out, p);
  if (change != nullptr && p.fmt_change) {
    xml_write_start_with(out, "w:tblPrChange", *change);
    xml_write_start(out, "w:tblPr");
    write_table_props(out, p.fmt_change->old);
    xml_write_end(out, "w:tblPr");
    xml_write_end(out, "w:tblPrChange");
  }
  xml_write_end(out, "w:tblPr");
}

void write_row_props(std::string& out, const doc::RowProps& p) {
  if (p.grid_before != 0) xml_write_val_element(out, "w:gridBefore", num(p.grid_before));
  if (p.grid_after != 0) xml_write_val_element(out, "w:gridAfter", num(p.grid_after));
  if (p.w_before) write_width(out, "w:wBefore", twips(*p.w_before), "dxa");
  if (p.w_after) write_width(out, "w:wAfter", twips(*p.w_after), "dxa");
  if (p.cant_split) xml_write_empty(out, "w:cantSplit");
  if (p.height) {
    const std::string h = magnitude_twips(*p.height);
    xml_write_empty(out, "w:trHeight", {{"w:val", h}, {"w:hRule", model_name(p.height_rule)}});
  }
  if (p.header) xml_write_empty(out, "w:tblHeader");
}

void write_row_props(std::string& out, const doc::RowProps& p, const ChangeAttrList* change) {
  if (p.exceptions) write_exceptions(out, *p.exceptions);
  const bool with_change = change != nullptr && p.fmt_change;
  if (!row_has_props(p) && !with_change) return;
  xml_write_start(out, "w:trPr");
  write_row_props(out, p);
  if (with_change) {
    xml_write_start_with(out, "w:trPrChange", *change);
    xml_write_start(out, "w:trPr");
    write_row_props(out, p.fmt_change->old);
    xml_write_end(out, "w:trPr");
    xml_write_end(out, "w:trPrChange");
  }
  xml_write_end(out, "w:trPr");
}

void write_cell_props(std::string& out, const doc::CellProps& p) {
  if (p.width) {
    write_width(out, "w:tcW", positive_twips(*p.width), "dxa");
  } else if (p.width_pct) {
    write_width(out, "w:tcW", cell_pct(*p.width_pct), "pct");
  } else {
    write_width(out, "w:tcW", "0", "auto");
  }
  if (p.span > 1) xml_write_val_element(out, "w:gridSpan", num(std::min<std::uint32_t>(p.span, 63)));
  if (p.vmerge == doc::VMerge::Restart) {
    xml_write_val_element(out, "w:vMerge", "restart");
  } else if (p.vmerge == doc::VMerge::Continue) {
    xml_write_empty(out, "w:vMerge");
  }
  if (p.borders) write_border_set(out, "w:tcBorders", *p.borders, "w:insideH");
  if (p.shading) write_shading(out, *p.shading);
  if (p.no_wrap) xml_write_empty(out, "w:noWrap");
  if (p.margins) {
    write_cell_margins(out, "w:tcMar", *p.margins);
  } else if (p.partial_margins) {
    write_cell_margins(out, "w:tcMar", *p.partial_margins);
  }
  if (p.text_direction != doc::TextDirection::Horizontal || p.text_direction_set) {
    xml_write_val_element(out, "w:textDirection", ooxml_name(kTextDirectionOoxmlNames, p.text_direction));
  }
  if (p.valign) xml_write_val_element(out, "w:vAlign", model_name(*p.valign));
  if (p.hide_mark) xml_write_empty(out, "w:hideMark");
}

void write_cell_props(std::string& out, const doc::CellProps& p, const ChangeAttrList* change) {
  xml_write_start(out, "w:tcPr");
  write_cell_props(out, p);
  if (change != nullptr && p.fmt_change) {
    xml_write_start_with(out, "w:tcPrChange", *change);
    xml_write_start(out, "w:tcPr");
    write_cell_props(out, p.fmt_change->old);
    xml_write_end(out, "w:tcPr");
    xml_write_end(out, "w:tcPrChange");
  }
  xml_write_end(out, "w:tcPr");
}

}  // namespace inkwright::docx
