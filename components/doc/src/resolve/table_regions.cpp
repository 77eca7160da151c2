// Table-style regions: names, region formats over the split storage, merges.
#include <doc/table_regions.h>

#include <utility>

namespace inkwright::doc {

namespace {

/// Where a region with flat fields keeps its run properties, fill and borders.
/// wholeTable has no run-property slot: its run properties live on the style.
struct FlatSlots {
  CharProps TableStyleParts::*chr = nullptr;
  std::optional<Rgb> TableStyleParts::*fill = nullptr;
  std::optional<Borders> TableStyleParts::*borders = nullptr;
};

std::optional<FlatSlots> flat_slots(TableRegion region) {
  using P = TableStyleParts;
  switch (region) {
    case TableRegion::WholeTable: return FlatSlots{nullptr, &P::fill, &P::borders};
    case TableRegion::FirstRow: return FlatSlots{&P::headerChr, &P::headerFill, &P::headerBorders};
    case TableRegion::LastRow: return FlatSlots{&P::totalChr, &P::totalFill, &P::totalBorders};
    case TableRegion::FirstCol: return FlatSlots{&P::firstColChr, &P::firstColFill, &P::firstColBorders};
    case TableRegion::LastCol: return FlatSlots{&P::lastColChr, &P::lastColFill, &P::lastColBorders};
    case TableRegion::Band1Vert: return FlatSlots{&P::colBandChr, &P::colBandFill, &P::colBandBorders};
    case TableRegion::Band1Horz: return FlatSlots{&P::bandChr, &P::bandFill, &P::bandBorders};
    default: return std::nullopt;
  }
}

/// The total row keeps its top line apart from its other sides; a top side
/// stored inside totalBorders (as files may have it) wins.
std::optional<Borders> total_row_borders(const TableStyleParts& parts) {
  if (parts.totalBorders) {
    Borders b = *parts.totalBorders;
    if (!b.top) b.top = parts.totalBorderTop;
    return b;
  }
  if (parts.totalBorderTop) {
    Borders b;
    b.top = parts.totalBorderTop;
    return b;
  }
  return std::nullopt;
}

void store_total_row_borders(TableStyleParts& parts, const std::optional<Borders>& borders) {
  if (!borders) {
    parts.totalBorderTop.reset();
    parts.totalBorders.reset();
    return;
  }
  parts.totalBorderTop = borders->top;
  Borders rest = *borders;
  rest.top.reset();
  if (rest.left || rest.bottom || rest.right || rest.between || rest.inside_v)
    parts.totalBorders = rest;
  else
    parts.totalBorders.reset();
}

template <class T>
void replace_if_set(std::optional<T>& target, const std::optional<T>& other) {
  if (other) target = other;
}

}  // namespace

std::optional<TableRegion> table_region_from_name(std::string_view name) {
  return enum_from_name<TableRegion>(name);
}

std::string_view table_region_name(TableRegion region) { return enum_name(region); }

PartFormat table_style_region_format(const TableStyleParts& parts, TableRegion region) {
  PartFormat out;
  if (auto it = parts.regions.find(region); it != parts.regions.end()) out = it->second;
  auto slots = flat_slots(region);
  if (!slots) return out;
  out.chr = slots->chr ? parts.*(slots->chr) : CharProps{};
  out.fill = parts.*(slots->fill);
  out.borders = region == TableRegion::LastRow ? total_row_borders(parts) : parts.*(slots->borders);
  if (region == TableRegion::WholeTable) out.align.reset();
  return out;
}

void set_table_style_region_format(TableStyleParts& parts, TableRegion region, const PartFormat& format) {
  PartFormat entry;
  if (auto slots = flat_slots(region)) {
    if (slots->chr) parts.*(slots->chr) = format.chr;
    parts.*(slots->fill) = format.fill;
    if (region == TableRegion::LastRow)
      store_total_row_borders(parts, format.borders);
    else
      parts.*(slots->borders) = format.borders;
    if (region != TableRegion::WholeTable) entry.align = format.align;
    entry.vAlign = format.vAlign;
  } else {
    entry = format;
  }
  if (part_format_is_empty(entry))
    parts.regions.erase(region);
  else
    parts.regions.insert_or_assign(region, std::move(entry));
}

PartFormat style_region_format(const Style& style, TableRegion region) {
  PartFormat out = style.table ? table_style_region_format(*style.table, region) : PartFormat{};
  if (region == TableRegion::WholeTable) {
    out.chr = style.chr;
    out.align = style.para.align;
  }
  return out;
}

void set_style_region_format(Style& style, TableRegion region, const PartFormat& format) {
  if (region == TableRegion::WholeTable) {
    style.chr = format.chr;
    style.para.align = format.align;
  }
  TableStyleParts parts = style.table ? std::move(*style.table) : TableStyleParts{};
  set_table_style_region_format(parts, region, format);
  if (table_style_parts_is_empty(parts))
    style.table.reset();
  else
    style.table = std::move(parts);
}

void borders_overlay(std::optional<Borders>& target, const std::optional<Borders>& upper) {
  if (!upper) return;
  if (!target) {
    target = upper;
    return;
  }
  replace_if_set(target->top, upper->top);
  replace_if_set(target->left, upper->left);
  replace_if_set(target->bottom, upper->bottom);
  replace_if_set(target->right, upper->right);
  replace_if_set(target->between, upper->between);
  replace_if_set(target->inside_v, upper->inside_v);
}

void table_style_parts_merge(TableStyleParts& t, const TableStyleParts& o) {
  borders_overlay(t.borders, o.borders);
  borders_overlay(t.headerBorders, o.headerBorders);
  borders_overlay(t.bandBorders, o.bandBorders);
  borders_overlay(t.firstColBorders, o.firstColBorders);
  borders_overlay(t.lastColBorders, o.lastColBorders);
  borders_overlay(t.totalBorders, o.totalBorders);
  borders_overlay(t.colBandBorders, o.colBandBorders);

  replace_if_set(t.bandSize, o.bandSize);
  replace_if_set(t.colBandSize, o.colBandSize);
  replace_if_set(t.fill, o.fill);
  replace_if_set(t.headerFill, o.headerFill);
  replace_if_set(t.bandFill, o.bandFill);
  replace_if_set(t.firstColFill, o.firstColFill);
  replace_if_set(t.lastColFill, o.lastColFill);
  replace_if_set(t.totalFill, o.totalFill);
  replace_if_set(t.colBandFill, o.colBandFill);
  replace_if_set(t.cellMargins, o.cellMargins);
  replace_if_set(t.totalBorderTop, o.totalBorderTop);

  char_props_apply(t.headerChr, o.headerChr);
  char_props_apply(t.bandChr, o.bandChr);
  char_props_apply(t.firstColChr, o.firstColChr);
  char_props_apply(t.totalChr, o.totalChr);
  char_props_apply(t.lastColChr, o.lastColChr);
  char_props_apply(t.colBandChr, o.colBandChr);

  for (const auto& [region, format] : o.regions) part_format_merge(t.regions[region], format);
}

void part_format_merge(PartFormat& target, const PartFormat& other) {
  char_props_apply(target.chr, other.chr);
  replace_if_set(target.fill, other.fill);
  borders_overlay(target.borders, other.borders);
  replace_if_set(target.align, other.align);
  replace_if_set(target.vAlign, other.vAlign);
}

bool part_format_is_empty(const PartFormat& f) {
  return char_props_is_default(f.chr) && !f.fill && !f.borders && !f.align && !f.vAlign;
}

bool table_style_parts_is_empty(const TableStyleParts& p) {
  bool flat_unset = !p.borders && !p.fill && !p.cellMargins && !p.headerFill && !p.headerBorders && !p.bandFill &&
                    !p.bandBorders && !p.bandSize && !p.colBandSize && !p.totalBorderTop && !p.firstColFill &&
                    !p.firstColBorders && !p.lastColFill && !p.lastColBorders && !p.totalFill && !p.totalBorders &&
                    !p.colBandFill && !p.colBandBorders;
  bool chr_unset = char_props_is_default(p.headerChr) && char_props_is_default(p.bandChr) &&
                   char_props_is_default(p.firstColChr) && char_props_is_default(p.totalChr) &&
                   char_props_is_default(p.lastColChr) && char_props_is_default(p.colBandChr);
  return flat_unset && chr_unset && p.regions.empty();
}

}  // namespace inkwright::doc
