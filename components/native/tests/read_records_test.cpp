// Document-level records read back on both roads: story parts and text
// bodies, comments and revisions, glossary entries, note separators, the
// watermark, settings with their sub-records, document properties, and the
// tagged blocks and inline objects with their key order.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <doc/document.h>
#include <native/native_json.h>
#include <native/native_records.h>

#include "read_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;

template <class T>
T read_ok(Road road, std::string_view text) {
  auto r = read_as<T>(road, text);
  EXPECT_TRUE(r.has_value()) << road_name(road) << ": " << text << ": " << r.error().text();
  return r ? std::move(*r) : T{};
}

template <class T>
std::string read_error(Road road, std::string_view text) {
  auto r = read_as<T>(road, text);
  EXPECT_FALSE(r.has_value()) << road_name(road) << ": " << text;
  return r ? std::string() : r.error().message;
}

TEST(ReadRecords, TextBodyTakesItsDefaultsAndNames) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    for (std::string_view text : {"{}", "[]", R"({"next": null, "inset": null, "autoColor": null})"})
      EXPECT_TRUE(read_ok<doc::TextBody>(road, text).is_default()) << text;
    auto body = read_ok<doc::TextBody>(road, R"({"vert": "vert270", "anchor": {"bottom": null},
        "next": 4, "inset": [1, 2, 3, 4], "autoFit": true, "autoColor": "#FF0000"})");
    EXPECT_EQ(body.vert, 2);
    EXPECT_EQ(body.anchor, 2);
    EXPECT_EQ(body.next, 4u);
    EXPECT_EQ(body.inset, (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(body.autoFit);
    EXPECT_EQ(body.autoColor, (doc::Rgb{255, 0, 0}));
    EXPECT_EQ(read_ok<doc::TextBody>(road, R"({"autoColor": [255, 0, 0]})").autoColor, (doc::Rgb{255, 0, 0}));
    EXPECT_EQ(read_error<doc::TextBody>(road, R"({"inset": [1, 2, 3]})"),
              "invalid length 3, expected an array of length 4");
    EXPECT_EQ(read_error<doc::TextBody>(road, R"({"inset": [1, 2, 3, 4, 5]})"), "trailing characters");
    EXPECT_EQ(read_error<doc::TextBody>(road, R"({"inset": [1, 2.5, 3, 4]})"),
              "invalid type: floating point `2.5`, expected u32");
    EXPECT_EQ(read_error<doc::TextBody>(road, R"({"vert": "wordArtVert"})"),
              "unknown variant `wordArtVert`, expected one of `horz`, `vert`, `vert270`, `stacked`");
    EXPECT_EQ(read_error<doc::TextBody>(road, R"({"vert": null})"), "expected value");
  }
}

TEST(ReadRecords, CommentsAndRevisions) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::Comment>(road, "{}"), doc::Comment{});
    EXPECT_EQ(read_ok<doc::Comment>(road, "[]"), doc::Comment{});
    auto c = read_ok<doc::Comment>(road, R"(["A", "AB"])");
    EXPECT_EQ(c.author, "A");
    EXPECT_EQ(c.initials, "AB");
    auto d = read_ok<doc::Comment>(road, R"({"author": "A", "part": 5, "parent": null, "durableId": null})");
    EXPECT_EQ(d.part, 5u);
    EXPECT_FALSE(d.parent.has_value());
    EXPECT_FALSE(d.durableId.has_value());
    EXPECT_EQ(read_error<doc::Comment>(road, R"({"resolved": null})"), "invalid type: null, expected a boolean");
    EXPECT_EQ(read_error<doc::Comment>(road, R"({"part": 1.5})"),
              "invalid type: floating point `1.5`, expected u32");
    EXPECT_EQ(read_error<doc::Comment>(road, R"({"author": "A", "author": "B"})"), "duplicate field `author`");
    EXPECT_EQ(read_error<doc::Comment>(road, R"(["", "", "", null, false, 0, null, null, 1])"),
              "trailing characters");

    auto r = read_ok<doc::Revision>(road, R"({"kind": "delete", "moveName": "m"})");
    EXPECT_EQ(r.kind, doc::RevisionKind::Delete);
    EXPECT_FALSE(r.move_name.has_value());
    auto moved = read_ok<doc::Revision>(road, R"(["format", "Ann", "2024-01-01T00:00Z", null])");
    EXPECT_EQ(moved.kind, doc::RevisionKind::Format);
    EXPECT_EQ(moved.date, "2024-01-01T00:00Z");
    EXPECT_EQ(read_ok<doc::Revision>(road, R"({"move_name": "m1"})").move_name, "m1");
  }
}

TEST(ReadRecords, GlossaryEntriesRefuseNullEverywhere) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    auto b = read_ok<doc::BuildingBlock>(road, R"({"name": "Title", "gallery": "docParts", "behaviours": ["x"]})");
    EXPECT_EQ(b.name, "Title");
    EXPECT_EQ(b.gallery, "docParts");
    EXPECT_TRUE(b.behaviors.empty());
    EXPECT_TRUE(b.blocks.empty());
    auto three = read_ok<doc::BuildingBlock>(road, R"(["n", "g", "c"])");
    EXPECT_EQ(three.category, "c");
    EXPECT_EQ(read_error<doc::BuildingBlock>(road, R"({"types": null})"), "invalid type: null, expected a sequence");
    EXPECT_EQ(read_error<doc::BuildingBlock>(road, R"({"guid": null})"), "invalid type: null, expected a string");
    EXPECT_EQ(read_error<doc::BuildingBlock>(road, R"({"types": [1]})"),
              "invalid type: integer `1`, expected a string");
  }
}

TEST(ReadRecords, NoteSeparatorsTellAbsentFromEmpty) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_TRUE(read_ok<doc::NoteSeparators>(road, "{}").empty());
    EXPECT_TRUE(read_ok<doc::NoteSeparators>(road, R"({"separator": null})").empty());
    auto s = read_ok<doc::NoteSeparators>(road, "[null, []]");
    EXPECT_FALSE(s.separator.has_value());
    ASSERT_TRUE(s.continuationSeparator.has_value());
    EXPECT_TRUE(s.continuationSeparator->empty());
    EXPECT_FALSE(s.continuationNotice.has_value());
    EXPECT_EQ(read_error<doc::NoteSeparators>(road, "[null, null, null, null]"), "trailing characters");
    EXPECT_EQ(read_error<doc::NoteSeparators>(road, R"({"separator": {}})"),
              "invalid type: map, expected a sequence");
  }
}

TEST(ReadRecords, WatermarkDefaultsAreThoseOfANewWatermark) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    for (std::string_view text : {"{}", "[]"}) {
      auto w = read_ok<doc::Watermark>(road, text);
      EXPECT_EQ(w.text, "DRAFT");
      EXPECT_EQ(w.font, "Aptos");
      EXPECT_EQ(w.color, (doc::Rgb{192, 192, 192}));
      EXPECT_TRUE(w.diagonal);
      EXPECT_TRUE(w.semitransparent);
      EXPECT_FALSE(w.size.has_value());
    }
    auto w = read_ok<doc::Watermark>(road, R"({"diagonal": false, "color": "#FF0000", "size": [200, 100],
        "semiTransparent": false})");
    EXPECT_FALSE(w.diagonal);
    EXPECT_TRUE(w.semitransparent);
    EXPECT_EQ(w.color, (doc::Rgb{255, 0, 0}));
    EXPECT_EQ(w.size, (std::pair{200.0f, 100.0f}));
    auto short_form = read_ok<doc::Watermark>(road, R"(["CONFIDENTIAL", "Arial"])");
    EXPECT_EQ(short_form.text, "CONFIDENTIAL");
    EXPECT_EQ(short_form.font, "Arial");
    EXPECT_TRUE(short_form.diagonal);
    EXPECT_EQ(read_error<doc::Watermark>(road, R"({"size": [200]})"),
              "invalid length 1, expected an array of length 2");
    EXPECT_EQ(read_error<doc::Watermark>(road, R"({"size": [1, 2, 3]})"), "trailing characters");
    EXPECT_EQ(read_error<doc::Watermark>(road, R"({"color": null})"),
              "invalid type: null, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`");
  }
}

TEST(ReadRecords, SettingsTakeTheNewDocumentsValues) {
  const doc::Settings fresh;
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::Settings>(road, "{}"), fresh);
    EXPECT_EQ(read_ok<doc::Settings>(road, "[]"), fresh);
    auto first = read_ok<doc::Settings>(road, "[true]");
    EXPECT_TRUE(first.trackChanges);
    EXPECT_TRUE(first.trackMoves);
    auto s = read_ok<doc::Settings>(road, R"({"trackMoves": false, "themeColors": [], "pageColor": null,
        "zoom": null, "math": {"wrapIndent": 36}, "romanFonts": ["A"], "protectHash": [["n", "v"]]})");
    EXPECT_FALSE(s.trackMoves);
    EXPECT_TRUE(s.hyphenateCaps);
    EXPECT_TRUE(s.themeColors.empty());
    ASSERT_TRUE(s.math.has_value());
    EXPECT_EQ(s.math->wrapIndent, 36.0f);
    EXPECT_EQ(s.math->brkBinSub, doc::BrkBinSub::MinusMinus);
    EXPECT_EQ(s.protectHash.at(0), (std::pair<std::string, std::string>{"n", "v"}));
    EXPECT_EQ(read_ok<doc::Settings>(road, R"({"themeColors": ["#0E2841"]})").themeColors,
              (std::vector<doc::Rgb>{{0x0E, 0x28, 0x41}}));
    EXPECT_EQ(read_error<doc::Settings>(road, R"({"protectHash": [["n"]]})"),
              "invalid length 1, expected a tuple of size 2");
    EXPECT_EQ(read_error<doc::Settings>(road, R"({"protectHash": [["n", "v", "w"]]})"), "trailing characters");
    EXPECT_EQ(read_error<doc::Settings>(road, R"({"footnotePr": null})"),
              "invalid type: null, expected struct NoteProps");
    EXPECT_EQ(read_error<doc::Settings>(road, R"({"themeName": null})"), "invalid type: null, expected a string");
    EXPECT_EQ(read_error<doc::Settings>(road, R"({"compatMode": 1.5})"),
              "invalid type: floating point `1.5`, expected u32");
    EXPECT_EQ(read_error<doc::Settings>(road, R"({"footnoteFormat": "roman"})").substr(0, 45),
              "unknown variant `roman`, expected one of `dec");

    const std::string all = R"([true, false, 12, true, true, true, 9, false, 3, [1, 2, 3], null, null, "Major",
        "Minor", [], "Theme", "upperRoman", "decimal", {}, {}, "readOnly", true, [], 14, [], true, true, 1, 2,
        null, "APA", null, true, {"percent": 80}, true, true])";
    auto full = read_ok<doc::Settings>(road, all);
    EXPECT_EQ(full.zoom->percent, 80u);
    EXPECT_TRUE(full.removeDateTime);
    EXPECT_EQ(read_error<doc::Settings>(road, all.substr(0, all.size() - 1) + ", 1]"), "trailing characters");
  }
}

TEST(ReadRecords, SettingsSubRecords) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    for (std::string_view text : {"{}", "[]"}) {
      auto m = read_ok<doc::MathProps>(road, text);
      EXPECT_EQ(m.brkBin, doc::BrkBin::Before);
      EXPECT_EQ(m.wrapIndent, 72.0f);
      EXPECT_FALSE(m.wrapRight);
    }
    EXPECT_EQ(read_ok<doc::MathProps>(road, R"({"brkBin": {"repeat": null}})").brkBin, doc::BrkBin::Repeat);
    EXPECT_EQ(read_error<doc::MathProps>(road, R"({"brkBin": null})"), "expected value");
    EXPECT_EQ(read_ok<doc::PagePicture>(road, R"({"fillType": "tile"})").fill_type, "");
    EXPECT_EQ(read_ok<doc::PagePicture>(road, R"(["image1.png"])").media, "image1.png");
    EXPECT_EQ(read_error<doc::PagePicture>(road, R"({"title": null})"), "invalid type: null, expected a string");
    auto z = read_ok<doc::Zoom>(road, R"({"percent": 120, "fit": null})");
    EXPECT_EQ(z.percent, 120u);
    EXPECT_FALSE(z.fit.has_value());
  }
}

TEST(ReadRecords, DocumentPropertiesAndSources) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(read_ok<doc::CoreProps>(road, "[]"), doc::CoreProps{});
    auto core = read_ok<doc::CoreProps>(road, R"(["T", "S"])");
    EXPECT_EQ(core.subject, "S");
    EXPECT_EQ(read_ok<doc::CoreProps>(road, R"({"Title": "x"})").title, "");
    auto source = read_ok<doc::Source>(road, R"({"tag": "Smi20", "year": "2020"})");
    EXPECT_EQ(source.tag, "Smi20");
    EXPECT_EQ(source.year, "2020");
    EXPECT_EQ(read_error<doc::Source>(road, R"({"year": 2020})"), "invalid type: integer `2020`, expected a string");
    EXPECT_EQ(read_error<doc::Source>(road, R"(["", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
        "", "", ""])"),
              "trailing characters");
    EXPECT_EQ(read_error<doc::CustomProp>(road, R"({"kind": "bool", "value": true})"),
              "invalid type: boolean `true`, expected a string");
  }
}

std::string para_block(std::string_view text) {
  return R"({"kind": "para", "text": ")" + std::string(text) + R"(", "runs": [{"len": )" +
         std::to_string(text.size()) + "}]}";
}

TEST(ReadRecords, BlocksAreTaggedByKindWhereverItStands) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    const auto written = read_ok<doc::Document>(road, R"({"body": [)" + para_block("ab") + "]}");
    const auto later = read_ok<doc::Document>(road, R"({"body": [{"runs": [{"len": 2}], "text": "ab",
        "objects": [], "kind": "para"}]})");
    const auto array = read_ok<doc::Document>(road, R"({"body": [["para", "ab", [[2]]]]})");
    EXPECT_TRUE(block_list_eq(written.body, later.body));
    EXPECT_TRUE(block_list_eq(written.body, array.body));
    ASSERT_EQ(written.body.size(), 1u);
    EXPECT_EQ(written.body[0]->paragraph()->text, "ab");

    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": "Para"}]})"),
              "unknown variant `Para`, expected `para` or `table`");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": 1}]})"),
              "invalid type: integer `1`, expected variant identifier");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": {"para": null}}]})"),
              "invalid type: map, expected variant identifier");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"text": "a", "runs": []}]})"), "missing field `kind`");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [[]]})"), "missing field `kind`");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"runs": [], "kind": "para", "kind": "para"}]})"),
              "duplicate field `kind`");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": "para", "runs": []}]})"),
              "missing field `text`");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": "para", "text": "", "runs": [{"len": -1}]}]})"),
              "invalid value: integer `-1`, expected usize");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": "para", "text": "", "runs": [], "props": null}]})"),
              "invalid type: null, expected struct ParaProps");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [["para", "a"]]})"),
              "invalid length 1, expected struct Paragraph with 6 elements");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": "table", "rows": []}]})"),
              "missing field `grid`");
    EXPECT_EQ(read_error<doc::Document>(road, R"({"body": [{"kind": "para", "text": "", "runs": [], "kind": 1}]})"),
              "duplicate field `kind`");
  }
}

TEST(ReadRecords, EveryParagraphTakesAStampOfItsOwn) {
  for (Road road : kRoads) {
    auto d = read_ok<doc::Document>(road, R"({"body": [)" + para_block("a") + ", " + para_block("b") + "]}");
    ASSERT_EQ(d.body.size(), 2u);
    EXPECT_LT(d.body[0]->paragraph()->rev, d.body[1]->paragraph()->rev);
  }
}

TEST(ReadRecords, InlineObjectsAndFills) {
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    auto tagged_last = read_ok<doc::InlineObject>(road, R"({"media": "m", "w": 10, "h": 20, "type": "image"})");
    auto tagged_first = read_ok<doc::InlineObject>(road, R"({"type": "image", "media": "m", "w": 10, "h": 20})");
    EXPECT_TRUE(tagged_last == tagged_first);
    ASSERT_TRUE(tagged_first.is<doc::InlineObject::Image>());
    EXPECT_EQ(tagged_first.get<doc::InlineObject::Image>()->h, 20.0f);
    EXPECT_EQ(read_error<doc::InlineObject>(road, R"({"type": "image", "w": 1, "h": 1})"), "missing field `media`");
    // A record whose tag comes late is gathered whole and read again; so are
    // the tagged records inside it, and its errors stand where it ends.
    auto group_late = read_ok<doc::InlineObject>(road, R"({"w": 1, "h": 1, "ch_w": 2, "ch_h": 2, "children": [
        {"x": 0, "y": 0, "obj": {"media": "m", "w": 1, "h": 1, "type": "image"}}], "type": "group"})");
    auto group_first = read_ok<doc::InlineObject>(road, R"({"type": "group", "w": 1, "h": 1, "ch_w": 2, "ch_h": 2,
        "children": [{"x": 0, "y": 0, "obj": {"type": "image", "media": "m", "w": 1, "h": 1}}]})");
    EXPECT_TRUE(group_late == group_first);
    EXPECT_EQ(outcome(read_as<doc::InlineObject>(road, "{\"w\": 1,\n \"type\": \"image\", \"h\": 2}")),
              "missing field `media` at line 2 column 25");
    EXPECT_EQ(outcome(read_as<doc::InlineObject>(road, R"({"w": 1, "type": "image", "type": "image"})")),
              "duplicate field `type` at line 1 column 33");
    EXPECT_EQ(read_error<doc::InlineObject>(road, R"(["noteRef", "footnote"])"),
              "invalid length 1, expected struct variant InlineObject::NoteRef with 3 elements");
    EXPECT_EQ(read_error<doc::InlineObject>(road, R"("image")"),
              "invalid type: string \"image\", expected internally tagged enum InlineObject");
    EXPECT_TRUE(read_ok<doc::InlineObject>(road, R"({"type": "fieldEnd", "extra": 1})").is<doc::InlineObject::FieldEnd>());
    EXPECT_EQ(read_error<doc::InlineObject>(road, R"(["fieldEnd", 1])"), "trailing characters");

    auto shape = read_ok<doc::InlineObject>(road, R"({"type": "shape", "kind": "ellipse", "w": 1, "h": 1,
        "fill": [255, 0, 0], "extra": {"outlineFill": {"color": [0, 0, 255], "transparency": 50, "type": "solid"},
        "dash": {"custom": [[1, 2]]}}})");
    const auto* s = shape.get<doc::InlineObject::Shape>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->fill.has_value());
    EXPECT_EQ(std::get<doc::SolidFill>(*s->fill).color, (doc::Rgb{255, 0, 0}));
    ASSERT_TRUE(s->extra.outline_fill.has_value());
    EXPECT_EQ(std::get<doc::SolidFill>(*s->extra.outline_fill).transparency, 50.0f);
    EXPECT_EQ(s->extra.dash.style, doc::DashStyle::Custom);
    EXPECT_EQ(read_error<doc::InlineObject>(road, R"({"type": "shape", "kind": "ellipse", "w": 1, "h": 1,
        "fill": "red"})"),
              "data did not match any variant of untagged enum AnyForm");
    EXPECT_EQ(read_error<doc::InlineObject>(road, R"(["shape", "ellipse", 1, 1])"),
              "invalid length 3, expected struct variant InlineObject::Shape with 11 elements");
  }
}

}  // namespace
}  // namespace inkwright::native
