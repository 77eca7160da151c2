// The name tables of the native format: the keys of each record, the names of
// each enumerated value and the tags of each tagged family, as the format
// fixes them, and how an enumerated value is matched against its table on the
// text roads (exact names, the one alias set, the unknown-name message).
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <doc/chart.h>
#include <doc/freeform.h>
#include <doc/numbering.h>
#include <doc/section_props.h>
#include <doc/style_sheet.h>
#include <doc/table_props.h>

#include "read/read_special.h"
#include "read_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;
using read::NameTable;
using Names = std::vector<std::string_view>;

Names names_of(std::span<const std::string_view> names) { return {names.begin(), names.end()}; }

/// The unknown-name message built from the list alone.
std::string unknown(std::string_view name, const Names& listed) {
  std::string out = "unknown variant `" + std::string(name) + "`, expected ";
  if (listed.size() == 2) return out + "`" + std::string(listed[0]) + "` or `" + std::string(listed[1]) + "`";
  out += "one of ";
  for (std::size_t i = 0; i < listed.size(); ++i) out += (i ? ", `" : "`") + std::string(listed[i]) + "`";
  return out;
}

/// One name read from text on a road, by the table.
std::expected<std::size_t, std::string> read_named(Road road, std::string_view text, const NameTable& table) {
  auto run = [&](auto& c) -> std::expected<std::size_t, std::string> {
    std::size_t i = 0;
    if (!read::read_name(c, table, i) || !read::check(c, c.json.finish())) return std::unexpected(c.error.text());
    return i;
  };
  if (road == Road::Slice) {
    read::SliceCtx c(base::JsonSliceSource{text});
    return run(c);
  }
  std::istringstream in{std::string(text)};
  read::StreamCtx c(base::JsonStreamSource::from_istream(in, 3));
  return run(c);
}

struct EnumRow {
  std::string_view type;
  NameTable table;
  Names names;
  Names listed = {};  ///< what an unknown name's message lists, when not `names`
};

template <class E>
NameTable table_of() {
  return read::kNameTable<E>;
}

const std::vector<EnumRow>& enum_rows() {
  static const std::vector<EnumRow> rows = {
      {"PartKind", table_of<doc::PartKind>(), {"header", "footer", "footnote", "endnote", "comment", "textBox"}},
      {"RevisionKind", table_of<doc::RevisionKind>(), {"insert", "delete", "format"}},
      {"ZoomFit", table_of<doc::ZoomFit>(), {"onePage", "pageWidth", "textWidth"}},
      {"StyleKind", table_of<doc::StyleKind>(), {"paragraph", "character", "table", "numbering"}},
      {"TableRegion",
       table_of<doc::TableRegion>(),
       {"wholeTable", "firstRow", "lastRow", "firstCol", "lastCol", "band1Vert", "band2Vert", "band1Horz", "band2Horz",
        "neCell", "nwCell", "seCell", "swCell"}},
      {"Underline",
       table_of<doc::Underline>(),
       {"none", "single", "words", "double", "thick", "dotted", "dash", "dotDash", "dotDotDash", "wave",
        "doubleWave"}},
      {"VertAlign", table_of<doc::VertAlign>(), {"baseline", "superscript", "subscript"}},
      {"Highlight",
       table_of<doc::Highlight>(),
       {"none", "yellow", "brightGreen", "turquoise", "pink", "blue", "red", "darkBlue", "teal", "green", "violet",
        "darkRed", "darkYellow", "gray50", "gray25", "black", "white"}},
      {"CombineBrackets", table_of<doc::CombineBrackets>(), {"none", "round", "square", "angle", "curly"}},
      {"Align", table_of<doc::Align>(), {"left", "center", "right", "justify", "distribute"}},
      {"LineSpacing", table_of<doc::LineSpacing::Rule>(), {"multiple", "atLeast", "exactly"}},
      {"TabAlign", table_of<doc::TabAlign>(), {"left", "center", "right", "decimal", "bar", "clear"}},
      {"TabLeader", table_of<doc::TabLeader>(), {"none", "dot", "hyphen", "underscore", "middleDot"}},
      {"BorderStyle",
       table_of<doc::BorderStyle>(),
       {"none", "single", "double", "dotted", "dashed", "thick", "triple", "dotDash", "wave"}},
      {"VAlign", table_of<doc::CellVAlign>(), {"top", "center", "bottom"}},
      {"VAlign of a text body", NameTable{kVAlignNames}, {"top", "center", "bottom"}},
      {"TextDirection", table_of<doc::TextDirection>(), {"horizontal", "down", "up"}},
      {"VMerge", table_of<doc::VMerge>(), {"none", "restart", "continue"}},
      {"RowHeightRule", table_of<doc::HeightRule>(), {"auto", "atLeast", "exact"}},
      {"TextVert", NameTable{kTextBoxDirectionNames}, {"horz", "vert", "vert270", "stacked"}},
      {"SectionStart", table_of<doc::SectionStart>(), {"nextPage", "continuous", "evenPage", "oddPage", "nextColumn"}},
      {"PageVAlign",
       table_of<doc::PageVAlign>(),
       {"top", "center", "justify", "bottom"},
       {"top", "center", "both", "justified", "justify", "bottom"}},
      {"NumFormat",
       table_of<doc::NumFormat>(),
       {"decimal",
        "upperRoman",
        "lowerRoman",
        "upperLetter",
        "lowerLetter",
        "ordinal",
        "cardinalText",
        "ordinalText",
        "decimalZero",
        "bullet",
        "none",
        "hex",
        "chicago",
        "ideographDigital",
        "japaneseCounting",
        "aiueo",
        "iroha",
        "decimalFullWidth",
        "decimalHalfWidth",
        "japaneseLegal",
        "japaneseDigitalTenThousand",
        "decimalEnclosedCircle",
        "decimalFullWidth2",
        "aiueoFullWidth",
        "irohaFullWidth",
        "ganada",
        "chosung",
        "decimalEnclosedFullstop",
        "decimalEnclosedParen",
        "decimalEnclosedCircleChinese",
        "ideographEnclosedCircle",
        "ideographTraditional",
        "ideographZodiac",
        "ideographZodiacTraditional",
        "taiwaneseCounting",
        "ideographLegalTraditional",
        "taiwaneseCountingThousand",
        "taiwaneseDigital",
        "chineseCounting",
        "chineseLegalSimplified",
        "chineseCountingThousand",
        "koreanDigital",
        "koreanCounting",
        "koreanLegal",
        "koreanDigital2",
        "vietnameseCounting",
        "russianLower",
        "russianUpper",
        "numberInDash",
        "hebrew1",
        "hebrew2",
        "arabicAlpha",
        "arabicAbjad",
        "hindiVowels",
        "hindiConsonants",
        "hindiNumbers",
        "hindiCounting",
        "thaiLetters",
        "thaiNumbers",
        "thaiCounting",
        "bahtText",
        "dollarText"}},
      {"NotePos", table_of<doc::NotePos>(), {"pageBottom", "beneathText", "sectEnd", "docEnd"}},
      {"NoteRestart", table_of<doc::NoteRestart>(), {"continuous", "eachSect", "eachPage"}},
      {"LineNumberRestart", table_of<doc::LineNumberRestart>(), {"page", "section", "continuous"}},
      {"DocGridType", table_of<doc::DocGridType>(), {"default", "lines", "linesAndChars", "snapToChars"}},
      {"LevelSuffix", table_of<doc::LevelSuffix>(), {"tab", "space", "nothing"}},
      {"BreakBin", table_of<doc::BrkBin>(), {"before", "after", "repeat"}},
      {"BreakBinSub", table_of<doc::BrkBinSub>(), {"minusMinus", "minusPlus", "plusMinus"}},
      {"MathJc", table_of<doc::MathJc>(), {"centerGroup", "center", "left", "right"}},
      {"MathSty", table_of<doc::MathSty>(), {"plain", "bold", "italic", "boldItalic"}},
      {"MathScr", table_of<doc::MathScr>(), {"roman", "script", "fraktur", "doubleStruck", "sansSerif", "monospace"}},
      {"FracKind", table_of<doc::FracKind>(), {"bar", "skewed", "linear", "noBar"}},
      {"ScriptKind", table_of<doc::ScriptKind>(), {"sup", "sub", "subSup", "pre"}},
      {"LimLoc", table_of<doc::LimLoc>(), {"undOvr", "subSup"}},
      {"ColJc", table_of<doc::ColJc>(), {"center", "left", "right"}},
      {"PathShape", table_of<doc::PathGradientShape>(), {"circle", "rect", "shape"}},
      {"GradientFlip", table_of<doc::TileFlip>(), {"none", "x", "y", "xy"}},
      {"ShapeKind",
       table_of<doc::ShapeKind>(),
       {"rectangle", "roundedRectangle", "ellipse", "flowchartOr", "triangle", "rightTriangle", "diamond", "line",
        "arrow", "star", "heart", "textBox", "freeform", "straightConnector", "elbowConnector", "curvedConnector"}},
      {"GraphicKind", table_of<doc::GraphicKind>(), {"chart", "diagram", "ink"}},
      {"TextItemAlign", table_of<doc::GraphicTextAlign>(), {"left", "center", "right"}},
      {"PathSeg", NameTable{read::ReadSpecial<doc::PathSeg>::kNames}, {"move", "line", "cubic", "close"}},
      {"InkTool", table_of<doc::InkTool>(), {"pen", "pencil", "highlighter"}},
      {"DashStyle",
       table_of<doc::DashStyle>(),
       {"solid", "dot", "dash", "longDash", "dashDot", "longDashDot", "longDashDotDot", "systemDash", "systemDot",
        "systemDashDot", "systemDashDotDot", "custom"}},
      {"SmartArtLayout",
       table_of<doc::SmartArtLayout>(),
       {"basicList", "process", "cycle", "hierarchy", "pyramid", "radial", "matrix", "venn"}},
      {"SmartArtColors",
       table_of<doc::SmartArtColors>(),
       {"accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "colorful"}},
      {"ChartKind",
       table_of<doc::ChartKind>(),
       {"column", "columnStacked", "bar", "barStacked", "line", "area", "pie", "doughnut", "scatter"}},
      {"LegendPos", table_of<doc::LegendPos>(), {"right", "left", "top", "bottom"}},
      {"WrapStyle",
       table_of<doc::WrapKind>(),
       {"inline", "square", "tight", "through", "topAndBottom", "behindText", "inFrontOfText"}},
      {"WrapSide", table_of<doc::WrapSide>(), {"bothSides", "left", "right", "largest"}},
      {"RelativeFrom",
       table_of<doc::AnchorRel>(),
       {"column", "margin", "page", "paragraph", "leftMargin", "rightMargin", "topMargin", "bottomMargin",
        "insideMargin", "outsideMargin", "character", "line"}},
      {"PosAlign", table_of<doc::AnchorAlign>(), {"start", "center", "end", "inside", "outside"}},
      {"NoteKind", table_of<doc::NoteKind>(), {"footnote", "endnote"}},
      {"PTabAlign", table_of<doc::PtabAlign>(), {"left", "center", "right"}},
      {"PTabRelative", table_of<doc::PtabRelative>(), {"margin", "indent"}},
      {"RubyAlign",
       table_of<doc::RubyAlign>(),
       {"center", "distributeLetter", "distributeSpace", "left", "right", "rightVertical"}},
      {"ControlLock", table_of<doc::ControlLock>(), {"unlocked", "sdtLocked", "contentLocked", "sdtContentLocked"}},
  };
  return rows;
}

TEST(ReadNames, EnumeratedValuesTakeExactlyTheirNames) {
  for (const EnumRow& row : enum_rows()) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(names_of(row.table.names), row.names);
    const Names& listed = row.listed.empty() ? row.names : row.listed;
    for (Road road : kRoads) {
      SCOPED_TRACE(road_name(road));
      for (std::size_t i = 0; i < row.names.size(); ++i) {
        const std::string name(row.names[i]);
        EXPECT_EQ(read_named(road, "\"" + name + "\"", row.table), i) << name;
        EXPECT_EQ(read_named(road, "{ \"" + name + "\" :\n null }", row.table), i) << name;
      }
      // Names are exact: another case, a prefix or a trailing blank is unknown.
      const std::string first(row.names.front());
      std::string upper = first;
      upper.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(upper.front())));
      for (const std::string& other : {upper, first.substr(0, first.size() - 1), first + " "}) {
        auto r = read_named(road, "\"" + other + "\"", row.table);
        ASSERT_FALSE(r.has_value()) << other;
        EXPECT_EQ(r.error().substr(0, r.error().find(" at line ")), unknown(other, listed));
      }
    }
  }
}

TEST(ReadNames, PageAlignmentAliasesReadAsJustify) {
  const NameTable table = table_of<doc::PageVAlign>();
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    for (std::string_view name : {"justify", "both", "justified"}) {
      EXPECT_EQ(read_named(road, "\"" + std::string(name) + "\"", table), 2u) << name;
      EXPECT_EQ(read_named(road, "{\"" + std::string(name) + "\":null}", table), 2u) << name;
    }
    EXPECT_EQ(read_named(road, "\"Both\"", table).error(),
              "unknown variant `Both`, expected one of `top`, `center`, `both`, `justified`, `justify`, `bottom` "
              "at line 1 column 6");
  }
}

struct TagRow {
  std::string_view family;
  read::TagInfo info;
  std::string_view key;
  Names tags;
};

TEST(ReadNames, TaggedFamiliesTakeExactlyTheirTags) {
  const TagRow rows[] = {
      {"InlineObject",
       read::tag_info<doc::InlineObject::Value>(),
       "type",
       {"image", "graphic", "shape", "group", "field", "fieldStart", "fieldEnd", "controlStart", "controlEnd",
        "noteRef", "bookmarkStart", "bookmarkEnd", "commentStart", "commentEnd", "permStart", "permEnd", "equation",
        "ruby", "positionalTab", "opaque"}},
      {"MNode",
       read::tag_info<doc::MNode::Value>(),
       "t",
       {"run", "frac", "script", "rad", "nary", "delim", "func", "lim", "acc", "bar", "borderBox", "boxed", "groupChr",
        "eqArr", "matrix", "phant"}},
      {"GraphicItem", read::tag_info<doc::GraphicItem>(), "type", {"shape", "path", "text", "image"}},
      {"ControlKind",
       read::tag_info<doc::ControlKind>(),
       "type",
       {"richText", "text", "checkBox", "comboBox", "dropDown", "date", "picture", "gallery", "repeatingSection",
        "repeatingSectionItem"}},
      {"GradientKind", read::tag_info<doc::GradientKind>(), "type", {"linear", "path"}},
      {"Tagged", read::tag_info<read::FillForm>(), "type", {"solid", "gradient"}},
  };
  for (const TagRow& row : rows) {
    SCOPED_TRACE(row.family);
    EXPECT_EQ(row.info.key, row.key);
    EXPECT_EQ(names_of(row.info.tags), row.tags);
    EXPECT_EQ(row.info.expectation, "internally tagged enum " + std::string(row.family));
  }
}

struct FieldRow {
  std::string_view record;
  Names keys;
  Names want;
};

template <class T>
Names keys_of() {
  return names_of(read::kKeys<T>);
}

TEST(ReadNames, RecordsTakeExactlyTheirKeys) {
  namespace o = doc::object;
  const FieldRow rows[] = {
      {"Graphic", keys_of<doc::Graphic>(), {"kind", "items", "w", "h", "source", "smartArt", "chart"}},
      {"Math", keys_of<doc::Math>(), {"nodes", "omml", "jc", "linear"}},
      {"MRun", keys_of<doc::MRun>(), {"text", "sty", "scr", "nor", "lit", "size", "color", "font", "brk"}},
      {"MNode::Nary", keys_of<doc::MNary>(), {"chr", "lim_loc", "grow", "sub_hide", "sup_hide", "sub", "sup", "e"}},
      {"MNode::Rad", keys_of<doc::MRad>(), {"deg", "deg_hide", "e"}},
      {"MNode::Delim", keys_of<doc::MDelim>(), {"beg", "end", "sep", "grow", "shp_match", "elems"}},
      {"MNode::Phant", keys_of<doc::MPhant>(), {"show", "zero_wid", "zero_asc", "zero_desc", "e"}},
      {"Float",
       keys_of<doc::Float>(),
       {"wrap", "wrapText", "hRel", "vRel", "x", "y", "hAlign", "vAlign", "dist", "distTop", "distBottom", "effect",
        "rot", "flipH", "flipV", "wrapPolygon", "alt", "hidden", "outsideCell", "z"}},
      {"AltText", keys_of<doc::AltText>(), {"text", "title", "decorative"}},
      {"InlineObject::Image", keys_of<o::Image>(), {"media", "w", "h", "alt", "float", "crop", "ole"}},
      {"InlineObject::Graphic", keys_of<o::Graphic>(), {"w", "h", "alt", "float", "graphic"}},
      {"InlineObject::Shape",
       keys_of<o::Shape>(),
       {"kind", "w", "h", "fill", "stroke", "stroke_width", "float", "story", "freeform", "effects", "extra"}},
      {"InlineObject::Group", keys_of<o::Group>(), {"w", "h", "float", "ch_w", "ch_h", "children", "canvas"}},
      {"InlineObject::Field", keys_of<o::Field>(), {"instr", "result", "locked", "dirty", "code", "form"}},
      {"InlineObject::FieldStart", keys_of<o::FieldStart>(), {"instr", "locked", "dirty"}},
      {"InlineObject::NoteRef", keys_of<o::NoteRef>(), {"kind", "id", "custom"}},
      {"InlineObject::PermStart", keys_of<o::PermStart>(), {"id", "group", "editor"}},
      {"InlineObject::Equation", keys_of<o::Equation>(), {"linear", "display", "math"}},
      {"InlineObject::Ruby",
       keys_of<o::Ruby>(),
       {"base", "ruby", "align", "size", "raise", "base_size", "lang", "props"}},
      {"InlineObject::PositionalTab", keys_of<o::PositionalTab>(), {"align", "relative_to", "leader"}},
      {"InlineObject::Opaque", keys_of<o::Opaque>(), {"format", "xml", "text"}},
      {"CanvasStyle", keys_of<doc::CanvasStyle>(), {"fill", "stroke", "strokeWidth"}},
      {"Paragraph", keys_of<doc::Paragraph>(), {"text", "runs", "props", "mark", "objects", "section"}},
      {"Table", keys_of<doc::Table>(), {"props", "grid", "rows", "controls"}},
      {"Row", keys_of<doc::Row>(), {"props", "cells", "controls"}},
      {"Cell", keys_of<doc::Cell>(), {"props", "blocks", "controls"}},
      {"ListItem", keys_of<doc::ListItem>(), {"display", "value"}},
      {"ContentControl",
       keys_of<doc::ContentControl>(),
       {"id", "tag", "title", "lock", "placeholder", "showingPlaceholder", "temporary", "kind", "placeholderText",
        "block", "rprXml", "runProps", "extra", "endPrXml"}},
      {"ControlKind::CheckBox",
       keys_of<doc::ControlCheckBox>(),
       {"checked", "checkedChar", "checkedFont", "uncheckedChar", "uncheckedFont"}},
      {"ControlKind::ComboBox", keys_of<doc::ControlComboBox>(), {"items", "lastValue"}},
      {"ControlKind::DropDown", keys_of<doc::ControlDropDown>(), {"items", "lastValue"}},
      {"ControlKind::Date", keys_of<doc::ControlDate>(), {"fullDate", "format", "lid", "calendar", "storeAs"}},
      {"ControlKind::Gallery", keys_of<doc::ControlGallery>(), {"list", "gallery", "category", "unique"}},
      {"ControlKind::RepeatingSection", keys_of<doc::ControlRepeatingSection>(), {"title", "noInsertDelete"}},
      {"Style",
       keys_of<doc::Style>(),
       {"id", "name", "kind", "basedOn", "next", "linked", "para", "chr", "priority", "quick", "hidden", "builtin",
        "locked", "default", "table"}},
      {"TableStyleParts",
       keys_of<doc::TableStyleParts>(),
       {"borders", "fill", "cellMargins", "headerFill", "headerChr", "headerBorders", "bandFill", "bandChr",
        "bandBorders", "bandSize", "colBandSize", "firstColChr", "totalChr", "totalBorderTop", "firstColFill",
        "firstColBorders", "lastColFill", "lastColChr", "lastColBorders", "totalFill", "totalBorders", "colBandFill",
        "colBandChr", "colBandBorders", "regions"}},
      {"Level",
       keys_of<doc::Level>(),
       {"start", "format", "text", "align", "indent", "hanging", "suffix", "chr", "restart", "restartAfter", "tab",
        "legal", "style"}},
  };
  for (const FieldRow& row : rows) {
    SCOPED_TRACE(row.record);
    EXPECT_EQ(row.keys, row.want);
  }
}

}  // namespace
}  // namespace inkwright::native
