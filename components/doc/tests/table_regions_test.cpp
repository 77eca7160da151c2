// Table-style regions: names, reading and writing region formats through the
// flat fields and the region map, and merging table formatting.
#include <doc/table_regions.h>

#include <string>

#include <gtest/gtest.h>

#include <doc/style_resolution.h>

namespace inkwright::doc {
namespace {

Border line(std::uint8_t shade, float width = 0.5f) { return Border{BorderStyle::Single, width, Rgb{shade, shade, shade}, 0}; }

constexpr TableRegion kAllRegions[] = {
    TableRegion::WholeTable, TableRegion::FirstRow,  TableRegion::LastRow,   TableRegion::FirstCol,
    TableRegion::LastCol,    TableRegion::Band1Vert, TableRegion::Band2Vert, TableRegion::Band1Horz,
    TableRegion::Band2Horz,  TableRegion::NeCell,    TableRegion::NwCell,    TableRegion::SeCell,
    TableRegion::SwCell};

TEST(TableRegion, Names) {
  const char* names[] = {"wholeTable", "firstRow", "lastRow",   "firstCol",  "lastCol", "band1Vert", "band2Vert",
                         "band1Horz",  "band2Horz", "neCell",   "nwCell",    "seCell",  "swCell"};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(table_region_from_name(names[i]), kAllRegions[i]);
    EXPECT_EQ(table_region_name(kAllRegions[i]), names[i]);
    EXPECT_EQ(static_cast<int>(kAllRegions[i]), i);
  }
  for (const char* bad : {"WholeTable", "firstrow", "totalRow", "bandedRows", "", "nwCell "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(table_region_from_name(bad));
  }
}

/// A format that sets every member, distinct per region.
PartFormat full_format(std::uint8_t tag) {
  PartFormat f;
  f.chr.size = 10.0f + tag;
  f.chr.bold = true;
  f.fill = Rgb{tag, tag, tag};
  Borders b;
  b.top = line(tag);
  b.bottom = line(static_cast<std::uint8_t>(tag + 1));
  f.borders = b;
  f.align = Align::Center;
  f.vAlign = CellVAlign::Bottom;
  return f;
}

TEST(TableRegionFormat, EveryRegionRoundTrips) {
  for (TableRegion r : kAllRegions) {
    SCOPED_TRACE(std::string(table_region_name(r)));
    auto tag = static_cast<std::uint8_t>(static_cast<int>(r) * 10 + 1);
    PartFormat f = full_format(tag);

    Style style;
    style.kind = StyleKind::Table;
    set_style_region_format(style, r, f);
    EXPECT_EQ(style_region_format(style, r), f);
    ASSERT_TRUE(style.table);

    // The other regions stay untouched.
    for (TableRegion other : kAllRegions) {
      if (other == r) continue;
      PartFormat got = style_region_format(style, other);
      EXPECT_EQ(got, PartFormat{}) << table_region_name(other);
    }

    // An all-unset write clears everything again.
    set_style_region_format(style, r, PartFormat{});
    EXPECT_FALSE(style.table);
    EXPECT_EQ(style_region_format(style, r), PartFormat{});
  }
}

TEST(TableRegionFormat, FlatRegionsStoreOutsideTheMap) {
  struct Case {
    TableRegion region;
    CharProps TableStyleParts::*chr;
    std::optional<Rgb> TableStyleParts::*fill;
  };
  const Case cases[] = {
      {TableRegion::FirstRow, &TableStyleParts::headerChr, &TableStyleParts::headerFill},
      {TableRegion::LastRow, &TableStyleParts::totalChr, &TableStyleParts::totalFill},
      {TableRegion::FirstCol, &TableStyleParts::firstColChr, &TableStyleParts::firstColFill},
      {TableRegion::LastCol, &TableStyleParts::lastColChr, &TableStyleParts::lastColFill},
      {TableRegion::Band1Vert, &TableStyleParts::colBandChr, &TableStyleParts::colBandFill},
      {TableRegion::Band1Horz, &TableStyleParts::bandChr, &TableStyleParts::bandFill},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(table_region_name(c.region)));
    TableStyleParts parts;
    PartFormat f = full_format(7);
    set_table_style_region_format(parts, c.region, f);
    EXPECT_EQ(parts.*(c.chr), f.chr);
    EXPECT_EQ(parts.*(c.fill), f.fill);
    ASSERT_EQ(parts.regions.count(c.region), 1u);
    PartFormat entry;
    entry.align = f.align;
    entry.vAlign = f.vAlign;
    EXPECT_EQ(parts.regions.at(c.region), entry) << "the map keeps only the alignments";
  }
}

TEST(TableRegionFormat, FirstRowWithOnlyVerticalAlignment) {
  TableStyleParts parts;
  set_table_style_region_format(parts, TableRegion::FirstRow, full_format(3));
  PartFormat f;
  f.vAlign = CellVAlign::Center;
  set_table_style_region_format(parts, TableRegion::FirstRow, f);
  EXPECT_TRUE(char_props_is_default(parts.headerChr));
  EXPECT_FALSE(parts.headerFill);
  EXPECT_FALSE(parts.headerBorders);
  ASSERT_EQ(parts.regions.size(), 1u);
  EXPECT_EQ(parts.regions.at(TableRegion::FirstRow), f);
  EXPECT_EQ(table_style_region_format(parts, TableRegion::FirstRow), f);
}

TEST(TableRegionFormat, StaleMapContentOfFlatRegionIgnored) {
  TableStyleParts parts;
  PartFormat stale = full_format(9);
  parts.regions[TableRegion::Band1Horz] = stale;
  parts.regions[TableRegion::WholeTable] = stale;
  PartFormat band = table_style_region_format(parts, TableRegion::Band1Horz);
  PartFormat expected;
  expected.align = stale.align;
  expected.vAlign = stale.vAlign;
  EXPECT_EQ(band, expected);

  Style style;
  style.para.align = Align::Right;
  style.chr.italic = true;
  style.table = parts;
  PartFormat whole = style_region_format(style, TableRegion::WholeTable);
  EXPECT_EQ(whole.align, Align::Right) << "the style's alignment, not the map's";
  EXPECT_EQ(whole.chr, style.chr);
  EXPECT_EQ(whole.vAlign, stale.vAlign);
  EXPECT_FALSE(whole.fill);
}

TEST(TableRegionFormat, WholeTableWritesToTheStyle) {
  Style style;
  style.kind = StyleKind::Table;
  PartFormat f;
  f.chr.color = Color::from_rgb({1, 2, 3});
  f.align = Align::Center;
  set_style_region_format(style, TableRegion::WholeTable, f);
  EXPECT_EQ(style.chr, f.chr);
  EXPECT_EQ(style.para.align, Align::Center);
  EXPECT_FALSE(style.table) << "run properties and alignment leave nothing in the table record";

  Style bare;
  bare.chr.bold = true;
  bare.para.align = Align::Justify;
  PartFormat read = style_region_format(bare, TableRegion::WholeTable);
  EXPECT_EQ(read.chr.bold, true);
  EXPECT_EQ(read.align, Align::Justify);
}

TEST(TableRegionFormat, TotalRowBorders) {
  Border top = line(1), bottom = line(2), own_top = line(3), left = line(4);
  struct Case {
    const char* name;
    std::optional<Border> write_top, write_bottom;
    std::optional<Border> expect_border_top;
    bool expect_total_borders;
  };
  const Case cases[] = {
      {"top and bottom split", top, bottom, top, true},
      {"top only", top, std::nullopt, top, false},
      {"bottom only", std::nullopt, bottom, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableStyleParts parts;
    PartFormat f;
    Borders b;
    b.top = c.write_top;
    b.bottom = c.write_bottom;
    f.borders = b;
    set_table_style_region_format(parts, TableRegion::LastRow, f);
    EXPECT_EQ(parts.totalBorderTop, c.expect_border_top);
    ASSERT_EQ(parts.totalBorders.has_value(), c.expect_total_borders);
    if (parts.totalBorders) {
      EXPECT_FALSE(parts.totalBorders->top);
      EXPECT_EQ(parts.totalBorders->bottom, c.write_bottom);
    }
    EXPECT_EQ(table_style_region_format(parts, TableRegion::LastRow).borders, f.borders);
  }

  TableStyleParts stored;
  Borders with_top;
  with_top.top = own_top;
  with_top.left = left;
  stored.totalBorders = with_top;
  stored.totalBorderTop = top;
  EXPECT_EQ(table_style_region_format(stored, TableRegion::LastRow).borders, with_top)
      << "a top side inside totalBorders wins";

  stored.totalBorders.reset();
  auto read = table_style_region_format(stored, TableRegion::LastRow).borders;
  ASSERT_TRUE(read);
  EXPECT_EQ(read->top, top);
  EXPECT_FALSE(read->left);

  PartFormat none;
  set_table_style_region_format(stored, TableRegion::LastRow, none);
  EXPECT_FALSE(stored.totalBorderTop);
  EXPECT_FALSE(stored.totalBorders);
}

TEST(TableRegionFormat, MapOnlyRegionsKeepWholeFormat) {
  for (TableRegion r : {TableRegion::Band2Vert, TableRegion::Band2Horz, TableRegion::NeCell, TableRegion::NwCell,
                        TableRegion::SeCell, TableRegion::SwCell}) {
    SCOPED_TRACE(std::string(table_region_name(r)));
    TableStyleParts parts;
    PartFormat f = full_format(5);
    set_table_style_region_format(parts, r, f);
    EXPECT_EQ(parts.regions.at(r), f);
    EXPECT_EQ(parts.regions.size(), 1u);
    set_table_style_region_format(parts, r, PartFormat{});
    EXPECT_TRUE(table_style_parts_is_empty(parts));
  }
}

TEST(BordersOverlay, SideBySide) {
  Border t = line(1), l = line(2), x = line(3);
  Borders target;
  target.top = t;
  target.left = l;
  Borders other;
  other.left = x;

  std::optional<Borders> a = target;
  borders_overlay(a, other);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->top, t);
  EXPECT_EQ(a->left, x);

  std::optional<Borders> unset;
  borders_overlay(unset, other);
  EXPECT_EQ(unset, other);

  std::optional<Borders> kept = target;
  borders_overlay(kept, std::nullopt);
  EXPECT_EQ(kept, target);
}

TEST(TableStylePartsMerge, FieldsAndRegions) {
  TableStyleParts target;
  target.bandSize = 1;
  target.headerFill = Rgb{1, 1, 1};
  target.headerChr.bold = true;
  target.headerChr.size = 9;
  target.cellMargins = Margins{1, 2, 3, 4};
  Borders tb;
  tb.top = line(1);
  tb.left = line(2);
  target.borders = tb;
  PartFormat ne;
  ne.fill = Rgb{5, 5, 5};
  ne.chr.italic = true;
  target.regions[TableRegion::NeCell] = ne;

  TableStyleParts other;
  other.colBandSize = 3;
  other.headerChr.size = 14;
  other.cellMargins = Margins{9, 9, 9, 9};
  Borders ob;
  ob.left = line(3);
  other.borders = ob;
  PartFormat ne_other;
  ne_other.vAlign = CellVAlign::Center;
  ne_other.chr.bold = true;
  other.regions[TableRegion::NeCell] = ne_other;
  PartFormat sw;
  sw.align = Align::Right;
  other.regions[TableRegion::SwCell] = sw;

  table_style_parts_merge(target, other);
  EXPECT_EQ(target.bandSize, 1u);
  EXPECT_EQ(target.colBandSize, 3u);
  EXPECT_EQ(target.headerFill, (Rgb{1, 1, 1}));
  EXPECT_EQ(target.headerChr.bold, true);
  EXPECT_EQ(target.headerChr.size, 14);
  EXPECT_EQ(target.cellMargins, (Margins{9, 9, 9, 9})) << "margins replaced whole";
  ASSERT_TRUE(target.borders);
  EXPECT_EQ(target.borders->top, line(1));
  EXPECT_EQ(target.borders->left, line(3));
  PartFormat merged_ne = target.regions.at(TableRegion::NeCell);
  EXPECT_EQ(merged_ne.fill, (Rgb{5, 5, 5}));
  EXPECT_EQ(merged_ne.vAlign, CellVAlign::Center);
  EXPECT_EQ(merged_ne.chr.italic, true);
  EXPECT_EQ(merged_ne.chr.bold, true);
  EXPECT_EQ(target.regions.at(TableRegion::SwCell), sw) << "a region only the other has is copied";
}

TEST(TableStylePartsMerge, ThroughResolvedChain) {
  StyleSheet sheet;
  Style base;
  base.id = "Base";
  base.kind = StyleKind::Table;
  PartFormat header;
  header.fill = Rgb{10, 10, 10};
  header.chr.bold = true;
  set_style_region_format(base, TableRegion::FirstRow, header);
  PartFormat corner;
  corner.fill = Rgb{1, 1, 1};
  set_style_region_format(base, TableRegion::NwCell, corner);
  Style derived;
  derived.id = "Derived";
  derived.kind = StyleKind::Table;
  derived.basedOn = "Base";
  PartFormat derived_header;
  derived_header.chr.italic = true;
  derived_header.vAlign = CellVAlign::Bottom;
  // Written through the table record directly, so that its unset fill does not
  // wipe anything: a merge only lays set values over.
  derived.table = TableStyleParts{};
  derived.table->headerChr = derived_header.chr;
  derived.table->regions[TableRegion::FirstRow].vAlign = derived_header.vAlign;
  sheet.styles = {base, derived};

  auto resolved = resolve_table_style(sheet, "Derived");
  ASSERT_TRUE(resolved);
  PartFormat got = table_style_region_format(resolved->parts, TableRegion::FirstRow);
  EXPECT_EQ(got.fill, (Rgb{10, 10, 10}));
  EXPECT_EQ(got.chr.bold, true);
  EXPECT_EQ(got.chr.italic, true);
  EXPECT_EQ(got.vAlign, CellVAlign::Bottom);
  EXPECT_EQ(table_style_region_format(resolved->parts, TableRegion::NwCell), corner);
}

}  // namespace
}  // namespace inkwright::doc
