// Records read from values held whole: a JSON value (command arguments) and a
// buffered value (members in written order, repeats kept), through the public
// readers. Both follow the text roads' rules except where a held value
// differs: no positions, the array-form surplus texts, empty-object content
// of names, and 32-bit float overflow.
#include <cmath>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <base/json.h>
#include <doc/block.h>
#include <doc/inline_object.h>
#include <doc/math.h>
#include <doc/drawing.h>
#include <doc/para_props.h>
#include <doc/pos.h>
#include <doc/prop_change.h>
#include <doc/section_props.h>
#include <native/native_read.h>
#include <native/native_value_read.h>

namespace inkwright::native {
namespace {

enum class Held { Value, Buffered };

template <class T>
using Reader = HeldRead<T> (*)(std::string_view);

/// Reads `text` as a JSON value or as a buffered value; a text that is no
/// JSON at all is a broken fixture.
template <class T, HeldRead<T> (*FromValue)(base::JsonValue), HeldRead<T> (*FromBuffered)(BufferedValue)>
HeldRead<T> read_held_text(Held road, std::string_view text) {
  if (road == Held::Value) {
    auto v = base::parse_json(text);
    EXPECT_TRUE(v.has_value()) << text;
    return FromValue(v ? std::move(*v) : base::JsonValue{});
  }
  auto b = buffer_json(text);
  EXPECT_TRUE(b.has_value()) << text;
  return FromBuffered(b ? std::move(*b) : BufferedValue{});
}

template <class T>
std::string outcome(const HeldRead<T>& r) {
  return r ? std::string("ok") : r.error();
}

struct Case {
  std::string_view text;
  std::string_view value;     ///< outcome from a JSON value
  std::string_view buffered;  ///< outcome from a buffered value
};

HeldRead<doc::TabStop> tab_stop(Held road, std::string_view text) {
  return read_held_text<doc::TabStop, tab_stop_from_value, tab_stop_from_buffered>(road, text);
}
HeldRead<doc::Columns> columns(Held road, std::string_view text) {
  return read_held_text<doc::Columns, columns_from_value, columns_from_buffered>(road, text);
}
HeldRead<doc::InlineObject> inline_object(Held road, std::string_view text) {
  return read_held_text<doc::InlineObject, inline_object_from_value, inline_object_from_buffered>(road, text);
}

template <class Fn>
void check_cases(Fn read, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(outcome(read(Held::Value, c.text)), c.value);
    EXPECT_EQ(outcome(read(Held::Buffered, c.text)), c.buffered);
  }
}

TEST(ReadHeld, RecordFormsAndTheirFailureTexts) {
  check_cases(tab_stop, {
      {R"({"pos": 36})", "ok", "ok"},
      {R"({"pos": 36, "other": {"deep": [1, {"x": null}]}})", "ok", "ok"},
      {R"({})", "missing field `pos`", "missing field `pos`"},
      {R"({"Pos": 36})", "missing field `pos`", "missing field `pos`"},
      {R"([36])", "ok", "ok"},
      {R"([])", "invalid length 0, expected struct TabStop with 3 elements",
       "invalid length 0, expected struct TabStop with 3 elements"},
      {R"([36, "left", "none", 4])", "invalid length 4, expected fewer elements in array",
       "invalid length 4, expected 3 elements in sequence"},
      {R"("36")", R"(invalid type: string "36", expected struct TabStop)",
       R"(invalid type: string "36", expected struct TabStop)"},
      {R"(null)", "invalid type: null, expected struct TabStop", "invalid type: null, expected struct TabStop"},
      // A JSON value holds each key once (the last one written); a buffered
      // value keeps both and refuses the second.
      {R"({"pos": 1, "pos": 2})", "ok", "duplicate field `pos`"},
      // Members of a JSON value come in key order: `align` fails first.
      {R"({"pos": "x", "align": 1})", "invalid type: integer `1`, expected string or map",
       R"(invalid type: string "x", expected f32)"},
  });
}

TEST(ReadHeld, NamesAsStringsOrOneMemberObjects) {
  check_cases(tab_stop, {
      {R"({"pos": 1, "align": "center"})", "ok", "ok"},
      {R"({"pos": 1, "align": {"center": null}})", "ok", "ok"},
      {R"({"pos": 1, "align": {"center": {}}})", "invalid type: map, expected unit", "ok"},
      {R"({"pos": 1, "align": {"center": 0}})", "invalid type: integer `0`, expected unit",
       "invalid type: integer `0`, expected unit"},
      {R"({"pos": 1, "align": {}})", "invalid value: map, expected map with a single key",
       "invalid value: map, expected map with a single key"},
      {R"({"pos": 1, "align": {"left": null, "right": null}})", "invalid value: map, expected map with a single key",
       "invalid value: map, expected map with a single key"},
      {R"({"pos": 1, "align": 5})", "invalid type: integer `5`, expected string or map",
       "invalid type: integer `5`, expected string or map"},
      {R"({"pos": 1, "align": "middle"})",
       "unknown variant `middle`, expected one of `left`, `center`, `right`, `decimal`, `bar`, `clear`",
       "unknown variant `middle`, expected one of `left`, `center`, `right`, `decimal`, `bar`, `clear`"},
  });
  auto centred = tab_stop(Held::Buffered, R"({"pos": 1, "align": {"center": {}}})");
  ASSERT_TRUE(centred.has_value());
  EXPECT_EQ(centred->align, doc::TabAlign::Center);
}

TEST(ReadHeld, NumbersKeepTheirWidths) {
  check_cases(columns, {
      {R"({"count": 4294967295})", "ok", "ok"},
      {R"({"count": 4294967296})", "invalid value: integer `4294967296`, expected u32",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"count": -1})", "invalid value: integer `-1`, expected u32", "invalid value: integer `-1`, expected u32"},
      {R"({"count": 3.0})", "invalid type: floating point `3.0`, expected u32",
       "invalid type: floating point `3.0`, expected u32"},
      {R"({"count": "3"})", R"(invalid type: string "3", expected u32)", R"(invalid type: string "3", expected u32)"},
      {R"({"space": true})", "invalid type: boolean `true`, expected f32",
       "invalid type: boolean `true`, expected f32"},
      // A command argument beyond the float range is an infinity for the
      // command to judge; inside a document it is refused.
      {R"({"space": 1e39})", "ok", "number out of range"},
      {R"({"widths": null})", "invalid type: null, expected a sequence", "invalid type: null, expected a sequence"},
      {R"({"widths": [[1, 2, 3]]})", "invalid length 3, expected fewer elements in array",
       "invalid length 3, expected 2 elements in sequence"},
  });
  auto big = columns(Held::Value, R"({"space": 16777217, "count": 2})");
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(big->space, 16777216.0f);
  EXPECT_EQ(big->count, 2u);
  auto inf = columns(Held::Value, R"({"space": -1e39})");
  ASSERT_TRUE(inf.has_value());
  EXPECT_TRUE(std::isinf(inf->space) && inf->space < 0);
}

TEST(ReadHeld, TaggedRecordsSplitTheirTagWhereverItStands) {
  check_cases(inline_object, {
      {R"({"type": "bookmarkStart", "name": "a"})", "ok", "ok"},
      {R"({"name": "a", "type": "bookmarkStart"})", "ok", "ok"},
      {R"({"name": "a"})", "missing field `type`", "missing field `type`"},
      {R"({"type": "bookmarkStart", "name": "a", "type": "bookmarkStart"})", "ok", "duplicate field `type`"},
      {R"({"type": 3, "name": "a"})", "invalid type: integer `3`, expected variant identifier",
       "invalid type: integer `3`, expected variant identifier"},
      {R"({"type": "bookmarkBegin"})", "unknown variant `bookmarkBegin`, expected one of `image`, `graphic`, "
       "`shape`, `group`, `field`, `fieldStart`, `fieldEnd`, `controlStart`, `controlEnd`, `noteRef`, "
       "`bookmarkStart`, `bookmarkEnd`, `commentStart`, `commentEnd`, `permStart`, `permEnd`, `equation`, "
       "`ruby`, `positionalTab`, `opaque`",
       "unknown variant `bookmarkBegin`, expected one of `image`, `graphic`, "
       "`shape`, `group`, `field`, `fieldStart`, `fieldEnd`, `controlStart`, `controlEnd`, `noteRef`, "
       "`bookmarkStart`, `bookmarkEnd`, `commentStart`, `commentEnd`, `permStart`, `permEnd`, `equation`, "
       "`ruby`, `positionalTab`, `opaque`"},
      {R"([])", "missing field `type`", "missing field `type`"},
      {R"(["bookmarkStart", "a"])", "ok", "ok"},
      // The rest of a tagged record is read by the buffered rules on every road.
      {R"(["fieldEnd", 1, 2])", "invalid length 2, expected 0 elements in sequence",
       "invalid length 2, expected 0 elements in sequence"},
      {R"({"type": "fieldEnd", "anything": [1]})", "ok", "ok"},
      {R"(["bookmarkStart"])", "invalid length 0, expected struct variant InlineObject::BookmarkStart with 1 element",
       "invalid length 0, expected struct variant InlineObject::BookmarkStart with 1 element"},
      {R"(7)", "invalid type: integer `7`, expected internally tagged enum InlineObject",
       "invalid type: integer `7`, expected internally tagged enum InlineObject"},
  });
}

TEST(ReadHeld, ValuesMadeInCodeAreBoundedByTheNestingBudget) {
  base::JsonValue deep = base::JsonValue(std::string("x"));
  for (int i = 0; i < 1000; ++i) {
    base::JsonArray a;
    a.push_back(std::move(deep));
    deep = base::JsonValue(std::move(a));
  }
  base::JsonValue props = base::JsonValue::object();
  props.set("pos", 1);
  props.set("align", std::move(deep));
  EXPECT_EQ(outcome(tab_stop_from_value(std::move(props))),
            "invalid type: sequence, expected string or map");
  base::JsonValue children = base::JsonValue::array();
  base::JsonValue* at = &children;
  for (int i = 0; i < 300; ++i) {
    base::JsonValue group = base::JsonValue::object();
    group.set("type", "group");
    group.set("w", 1);
    group.set("h", 1);
    group.set("ch_w", 1);
    group.set("ch_h", 1);
    group.set("children", base::JsonValue::array());
    base::JsonValue child = base::JsonValue::object();
    child.set("x", 0);
    child.set("y", 0);
    child.set("obj", std::move(group));
    at->push_back(std::move(child));
    at = at->as_array()->back().find("obj")->find("children");
  }
  base::JsonValue top = base::JsonValue::object();
  top.set("type", "group");
  top.set("w", 1);
  top.set("h", 1);
  top.set("ch_w", 1);
  top.set("ch_h", 1);
  top.set("children", std::move(children));
  EXPECT_EQ(outcome(inline_object_from_value(std::move(top))), "recursion limit exceeded");
}

TEST(ReadHeld, WholeDocumentsReadTheSameOnEveryRoad) {
  const std::string_view text =
      R"({"body": [{"kind": "para", "text": "a\ufffcb", "runs": [{"len": 3, "props": {"bold": true}}],
          "objects": [{"name": "m", "type": "bookmarkStart"}]},
         {"kind": "table", "grid": [72], "rows": [{"cells": [{"blocks": [{"text": "", "runs": [], "kind": "para"}]}]}]}]})";
  auto from_text = read_document_json(text);
  ASSERT_TRUE(from_text.has_value()) << from_text.error().text();
  auto parsed = base::parse_json(text);
  ASSERT_TRUE(parsed.has_value());
  auto from_value = document_from_value(std::move(*parsed));
  ASSERT_TRUE(from_value.has_value()) << from_value.error();
  auto buffered = buffer_json(text);
  ASSERT_TRUE(buffered.has_value());
  auto from_buffered = document_from_buffered(std::move(*buffered));
  ASSERT_TRUE(from_buffered.has_value()) << from_buffered.error();
  EXPECT_TRUE(*from_value == *from_text);
  EXPECT_TRUE(*from_buffered == *from_text);
}

// A tagged record whose tag is not its first member is held whole before it
// is read: a key repeated inside it is still refused, as it is when the tag
// comes first, and the message stands where the record ends.
TEST(ReadHeld, TextRecordsHeldForALateTagKeepRepeatedKeys) {
  const auto first = read_document_json(R"({"body":[{"kind":"para","text":"","runs":[{"len":0,"len":0}]}]})");
  ASSERT_FALSE(first.has_value());
  EXPECT_EQ(first.error().message, "duplicate field `len`");
  const std::string late = R"({"body":[{"text":"","runs":[{"len":0,"len":0}],"kind":"para"}]})";
  const auto held = read_document_json(late);
  ASSERT_FALSE(held.has_value());
  EXPECT_EQ(held.error().text(), "duplicate field `len` at line 1 column " + std::to_string(late.size() - 2));
}

/// Reads a JSON value by one of the command readers.
template <class T>
HeldRead<T> from_text(HeldRead<T> (*read)(base::JsonValue), std::string_view text) {
  auto v = base::parse_json(text);
  EXPECT_TRUE(v.has_value()) << text;
  return read(v ? std::move(*v) : base::JsonValue{});
}

struct ValueCase {
  std::string_view text;
  std::string_view want;  ///< "ok" or the failure text
};

template <class T>
void check_value_cases(HeldRead<T> (*read)(base::JsonValue), std::initializer_list<ValueCase> cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(outcome(from_text(read, c.text)), c.want);
  }
}

TEST(ReadHeld, FormattingChanges) {
  check_value_cases(char_prop_change_from_value, {
      {R"({"rev": 2, "old": {}})", "ok"},
      {R"([2, {}])", "ok"},
      {R"({"old": {}})", "missing field `rev`"},
      {R"({"rev": 2})", "missing field `old`"},
      {R"({})", "missing field `rev`"},
      {R"([2])", "invalid length 1, expected struct PropChange with 2 elements"},
      {R"([2, {}, 0])", "invalid length 3, expected fewer elements in array"},
      {R"({"rev": -1, "old": {}})", "invalid value: integer `-1`, expected u32"},
      {R"({"rev": 4294967296, "old": {}})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"rev": 4294967295, "old": {}})", "ok"},
      {R"({"rev": 2.0, "old": {}})", "invalid type: floating point `2.0`, expected u32"},
      {R"({"rev": 2, "old": null})", "invalid type: null, expected struct CharProps"},
      {R"({"rev": 2, "old": {}, "note": {"not": ["read"]}})", "ok"},
      {R"("change")", R"(invalid type: string "change", expected struct PropChange)"},
  });
  check_value_cases(para_prop_change_from_value, {
      {R"({"rev": 1, "old": null})", "invalid type: null, expected struct ParaProps"},
  });
  check_value_cases(section_prop_change_from_value, {
      {R"({"rev": 1, "old": null})", "invalid type: null, expected struct SectionProps"},
  });
  check_value_cases(num_change_from_value, {
      {R"({})", "ok"},
      {R"([])", "ok"},
      {R"([0])", "ok"},
      {R"(["1."])", R"(invalid type: string "1.", expected u32)"},
      {R"({"original": null})", "invalid type: null, expected a string"},
      {R"([1, "a", 2])", "invalid length 3, expected fewer elements in array"},
      {R"(null)", "invalid type: null, expected struct NumChange"},
  });

  auto change = from_text(char_prop_change_from_value, R"({"rev": 2, "old": {"bold": true,
      "fmtChange": {"rev": 1, "old": {"italic": true}}}})");
  ASSERT_TRUE(change.has_value()) << change.error();
  EXPECT_EQ(change->rev, 2u);
  EXPECT_EQ(change->old.bold, true);
  ASSERT_TRUE(change->old.fmt_change);
  EXPECT_EQ(change->old.fmt_change->rev, 1u);
  EXPECT_EQ(change->old.fmt_change->old.italic, true);
}

TEST(ReadHeld, DocumentPositions) {
  check_value_cases(pos_from_value, {
      {R"({"story": "body", "path": [0], "off": 0})", "ok"},
      {R"({"story": {"body": null}, "path": [], "off": 0})", "ok"},
      {R"({"story": {"part": 7}, "path": [9, 9, 9], "off": 99})", "ok"},
      {R"(["body", [0], 4])", "ok"},
      {R"(["body", [0]])", "invalid length 2, expected struct Pos with 3 elements"},
      {R"(["body", [0], 4, 5])", "invalid length 4, expected fewer elements in array"},
      {R"({})", "missing field `story`"},
      {R"({"story": "body", "off": 0})", "missing field `path`"},
      {R"({"story": "body", "path": []})", "missing field `off`"},
      {R"({"story": "part", "path": [], "off": 0})", "invalid type: unit variant, expected newtype variant"},
      {R"({"story": "Body", "path": [], "off": 0})", "unknown variant `Body`, expected `body` or `part`"},
      {R"({"story": {"part": 1, "body": null}, "path": [], "off": 0})",
       "invalid value: map, expected map with a single key"},
      {R"({"story": 0, "path": [], "off": 0})", "invalid type: integer `0`, expected string or map"},
      {R"({"story": {"part": -1}, "path": [], "off": 0})", "invalid value: integer `-1`, expected u32"},
      {R"({"story": {"body": 0}, "path": [], "off": 0})", "invalid type: integer `0`, expected unit"},
      {R"({"story": "body", "path": "0", "off": 0})", R"(invalid type: string "0", expected a sequence)"},
      {R"({"story": "body", "path": [-1], "off": 0})", "invalid value: integer `-1`, expected u32"},
      {R"({"story": "body", "path": [], "off": -1})", "invalid value: integer `-1`, expected usize"},
      {R"({"story": "body", "path": [], "off": null})", "invalid type: null, expected usize"},
      {R"(3)", "invalid type: integer `3`, expected struct Pos"},
  });
  auto part = from_text(pos_from_value, R"({"story": {"part": 7}, "path": [1, 2], "off": 3})");
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(*part, (doc::Pos{doc::StoryRef::of_part(7), {1, 2}, 3}));
  auto body = from_text(pos_from_value, R"(["body", [0], 4])");
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, (doc::Pos{doc::StoryRef::body(), {0}, 4}));
}

TEST(ReadHeld, EquationCaretPositions) {
  check_value_cases(math_pos_from_value, {
      {R"({})", "ok"},
      {R"({"path": [[0, 1]], "off": 2})", "ok"},
      {R"([[[0, 1]]])", "ok"},
      {R"({"path": [[0]]})", "invalid length 1, expected a tuple of size 2"},
      {R"({"path": [[0, 1, 2]]})", "invalid length 3, expected fewer elements in array"},
      {R"({"path": [0]})", "invalid type: integer `0`, expected a tuple of size 2"},
      {R"({"path": {}})", "invalid type: map, expected a sequence"},
      {R"([[], 0, 1])", "invalid length 3, expected fewer elements in array"},
  });
  auto pos = from_text(math_pos_from_value, R"({"path": [[0, 1]], "off": 2})");
  ASSERT_TRUE(pos.has_value());
  EXPECT_EQ(pos->path, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}}));
  EXPECT_EQ(pos->off, 2u);
  auto short_form = from_text(math_pos_from_value, R"([[[3, 0]]])");
  ASSERT_TRUE(short_form.has_value());
  EXPECT_EQ(short_form->path.size(), 1u);
  EXPECT_EQ(short_form->off, 0u);
}

TEST(ReadHeld, NamesCommandsGive) {
  check_value_cases(wrap_from_value, {
      {R"("square")", "ok"},
      {R"({"square": null})", "ok"},
      {R"({"square": 1})", "invalid type: integer `1`, expected unit"},
      {R"({"square": {}})", "invalid type: map, expected unit"},
      {R"({})", "invalid value: map, expected map with a single key"},
      {R"("Square")",
       "unknown variant `Square`, expected one of `inline`, `square`, `tight`, `through`, `topAndBottom`, "
       "`behindText`, `inFrontOfText`"},
      {R"(1)", "invalid type: integer `1`, expected string or map"},
  });
  check_value_cases(unit_from_value, {
      {R"({"points": null})", "ok"},
      {R"({"points": {}})", "invalid type: map, expected unit"},
      {R"("pt")",
       "unknown variant `pt`, expected one of `inches`, `centimeters`, `millimeters`, `points`, `picas`"},
  });
  check_value_cases(shape_kind_from_value, {
      {R"("curvedConnector")", "ok"},
      {R"(["ellipse"])", "invalid type: sequence, expected string or map"},
  });
  EXPECT_EQ(from_text(unit_from_value, R"({"points": null})"), Unit::Points);
  EXPECT_EQ(from_text(unit_from_value, R"("picas")"), Unit::Picas);
  EXPECT_EQ(from_text(wrap_from_value, R"({"square": null})"), doc::WrapKind::Square);
  EXPECT_EQ(from_text(shape_kind_from_value, R"("curvedConnector")"), doc::ShapeKind::CurvedConnector);
}

/// Damaged text never becomes a held value: the text reader's message, with
/// its position, is what a caller gets, for a JSON value and a buffered value
/// alike; a value made in code that is too deep or holds bytes that are not
/// UTF-8 is judged by the record reader.
TEST(ReadHeld, DamagedInput) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::string deep_tag = R"({"type": "group", "w": 1, "h": 1, "ch_w": 1, "ch_h": 1, "children": )" +
                               std::string(130, '[') + std::string(130, ']') + "}";
  const struct {
    std::string_view name;
    std::string text;
    std::string_view want;
  } cases[] = {
      {"cut inside a string", R"({"type": "bookmarkStart", "name": "a)", "EOF while parsing a string at line 1 column 36"},
      {"cut after a member", R"({"type": "bookmarkStart", )", "EOF while parsing a value at line 1 column 26"},
      {"cut inside an object", R"({"type": "bookmarkStart")", "EOF while parsing an object at line 1 column 24"},
      {"cut after an element", R"(["bookmarkStart", )", "EOF while parsing a value at line 1 column 18"},
      {"cut inside an array", R"(["bookmarkStart")", "EOF while parsing a list at line 1 column 16"},
      {"nothing at all", "", "EOF while parsing a value at line 1 column 0"},
      {"a trailing comma", R"({"type": "bookmarkStart",})", "trailing comma at line 1 column 26"},
      {"a second value", R"({} {})", "trailing characters at line 1 column 4"},
      {"a bare word", R"({"type": bookmarkStart})", "expected value at line 1 column 10"},
      {"a broken escape", R"({"type": "\q"})", "invalid escape at line 1 column 12"},
      {"a lone surrogate", R"({"name": "\ud800", "type": "bookmarkStart"})",
       "unexpected end of hex escape at line 1 column 17"},
      {"bytes that are not UTF-8", "{\"name\": \"\xC3\x28\", \"type\": \"bookmarkStart\"}",
       "invalid unicode code point at line 1 column 11"},
      {"nesting past the budget", deep, "recursion limit exceeded at line 1 column 128"},
      {"nesting past the budget inside a record", deep_tag, "recursion limit exceeded at line 1 column 195"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto value = base::parse_json(c.text);
    ASSERT_FALSE(value.has_value());
    EXPECT_EQ(value.error().text(), c.want);
    auto held = buffer_json(c.text);
    ASSERT_FALSE(held.has_value());
    EXPECT_EQ(held.error().text(), c.want);
  }

  // Text made in code is not checked for UTF-8 on its way into a value; the
  // record keeps it as given, and the writers replace what is not UTF-8.
  base::JsonValue mark = base::JsonValue::object();
  mark.set("type", "bookmarkStart");
  mark.set("name", std::string("a\xFF"));
  auto read = inline_object_from_value(std::move(mark));
  ASSERT_TRUE(read.has_value()) << read.error();

  // A deep value made in code is skipped where its key is unknown and read
  // where it stands for a record.
  base::JsonValue list = base::JsonValue::array();
  for (int i = 0; i < 200; ++i) {
    base::JsonValue outer = base::JsonValue::array();
    outer.push_back(std::move(list));
    list = std::move(outer);
  }
  base::JsonValue stops = base::JsonValue::object();
  stops.set("pos", 1);
  stops.set("unknown", list);
  EXPECT_EQ(outcome(tab_stop_from_value(std::move(stops))), "ok");
  // As a list of tab stops its first element is the array form of a stop,
  // whose first field is a number.
  EXPECT_EQ(outcome(tab_stops_from_value(std::move(list))), "invalid type: sequence, expected f32");
}

}  // namespace
}  // namespace inkwright::native
