// The small elements every property writer shares: border lines, border sets,
// four-sided margins, shading and the start tags of tracked-change elements.
#include <vector>

#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

void xml_write_start_with(std::string& out, std::string_view name, std::span<const ChangeAttr> attrs) {
  // The values stay with the caller; the writer only borrows them.
  std::vector<XmlAttrView> views;
  views.reserve(attrs.size());
  for (const auto& a : attrs) views.emplace_back(a.name, a.value);
  xml_write_start(out, name, std::span<const XmlAttrView>(views));
}

void write_border(std::string& out, std::string_view name, const doc::Border& border) {
  const std::string sz = num(scaled(border.width, 0.0, 12.0, 8.0));
  const std::string space = num(scaled(border.space, 0.0, 31.0, 1.0));
  const std::string color = border.color ? hex(*border.color) : std::string("auto");
  xml_write_empty(out, name,
                  {{"w:val", border_style_ooxml_name(border.style)},
                   {"w:sz", sz},
                   {"w:space", space},
                   {"w:color", color}});
}

void write_border_set(std::string& out, std::string_view name, const doc::Borders& borders,
                      std::string_view fifth_name, std::span<const ChangeAttr> attrs) {
  xml_write_start_with(out, name, attrs);
  if (borders.top) write_border(out, "w:top", *borders.top);
  if (borders.left) write_border(out, "w:left", *borders.left);
  if (borders.bottom) write_border(out, "w:bottom", *borders.bottom);
  if (borders.right) write_border(out, "w:right", *borders.right);
  if (!fifth_name.empty() && borders.between) write_border(out, fifth_name, *borders.between);
  if (fifth_name == "w:insideH" && borders.inside_v) write_border(out, "w:insideV", *borders.inside_v);
  xml_write_end(out, name);
}

void write_table_borders(std::string& out, std::string_view name, const doc::Borders& borders,
                         std::string_view between_name) {
  write_border_set(out, name, borders, between_name, {});
}

void write_cell_margins(std::string& out, std::string_view name, const doc::PartialMargins& margins) {
  static constexpr std::string_view kSides[] = {"w:top", "w:left", "w:bottom", "w:right"};
  xml_write_start(out, name);
  for (std::size_t i = 0; i < 4; ++i) {
    if (!margins[i]) continue;
    const std::string w = twips(*margins[i], 0.0, 1584.0);
    xml_write_empty(out, kSides[i], {{"w:w", w}, {"w:type", "dxa"}});
  }
  xml_write_end(out, name);
}

void write_cell_margins(std::string& out, std::string_view name, const doc::Margins& margins) {
  write_cell_margins(out, name, doc::PartialMargins{margins[0], margins[1], margins[2], margins[3]});
}

void write_shading(std::string& out, doc::Rgb fill) {
  const std::string f = hex(fill);
  xml_write_empty(out, "w:shd", {{"w:val", "clear"}, {"w:color", "auto"}, {"w:fill", f}});
}

}  // namespace inkwright::docx
