// The rules every native record reader follows, on both roads: the input
// around the top record, object and array forms, unknown, repeated and
// missing keys, value kinds with their messages and positions, the nesting
// limit, cut-off input, and the two entry points.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

#include <doc/document.h>
#include <native/native_json.h>
#include <native/native_read.h>

#include "read_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;

struct Case {
  std::string_view text;
  std::string_view want;  ///< "ok" or the error's text
};

template <class T>
void expect_outcomes(std::span<const Case> cases) {
  for (const Case& c : cases) {
    for (Road road : kRoads) {
      SCOPED_TRACE(std::string(road_name(road)) + ": " + std::string(c.text));
      EXPECT_EQ(outcome(read_as<T>(road, c.text)), c.want);
    }
  }
}

TEST(ReadRules, InputAroundTheTopRecord) {
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  \n\t", "EOF while parsing a value at line 2 column 1"},
      {"{} \t\r\n \n", "ok"},
      {"{}\f", "trailing characters at line 1 column 3"},
      {"{}\n{}", "trailing characters at line 2 column 1"},
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {"null", "invalid type: null, expected struct Document at line 1 column 4"},
      {"\"doc\"", "invalid type: string \"doc\", expected struct Document at line 1 column 5"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"{\"a\":tru}", "expected ident at line 1 column 9"},
  };
  expect_outcomes<doc::Document>(cases);
}

TEST(ReadRules, CutOffInputNamesTheInnermostOpenConstruct) {
  const Case cases[] = {
      {"{", "EOF while parsing an object at line 1 column 1"},
      {"[", "EOF while parsing a list at line 1 column 1"},
      {"{\"core\":", "EOF while parsing a value at line 1 column 8"},
      {"{\"core\":{\"title\":\"ab", "EOF while parsing a string at line 1 column 20"},
      {"{\"body\":[", "EOF while parsing a list at line 1 column 9"},
      {"{\"body\":[{\"kind\":\"para\",\"text\":\"x\",", "EOF while parsing a value at line 1 column 35"},
      {"{\"settings\":{\"zoom\":{\"percent\":1", "EOF while parsing an object at line 1 column 32"},
      {"{\"unknown\":[[[{\"a\":", "EOF while parsing a value at line 1 column 19"},
  };
  expect_outcomes<doc::Document>(cases);
}

TEST(ReadRules, KeysAreExactUnknownOnesSkippedRepeatsRefused) {
  const Case cases[] = {
      // A key differing in case is unknown: skipped, the field keeps its default.
      {R"({"Body": 5, "CORE": {"title": 1}})", "ok"},
      // An unknown key's value may nest without limit; it is only checked.
      {R"({"extra": {"a": [1, {"b": null}, "x"], "a": 2}, "core": {}})", "ok"},
      {R"({"body": [], "body": []})", "duplicate field `body` at line 1 column 20"},
      {R"({"core": {"title": "a", "title": "a"}})", "duplicate field `title` at line 1 column 32"},
      {R"({"settings": {"zoom": null, "zoom": null}})", "duplicate field `zoom` at line 1 column 35"},
      // Escapes are decoded before keys are matched.
      {R"({"b\u006fdy": [], "body": []})", "duplicate field `body` at line 1 column 25"},
      {R"({"core": {"extra": 1, "extra": [2]}})", "ok"},
  };
  expect_outcomes<doc::Document>(cases);
}

TEST(ReadRules, MissingFieldsAreNamedAtTheClosingBrace) {
  const Case info[] = {
      {R"({"name": "n", "savedAt": "t"})", "missing field `id` at line 1 column 29"},
      {R"({"id": "i", "name": "n"})", "missing field `savedAt` at line 1 column 24"},
      {"{\n}", "missing field `id` at line 2 column 1"},
      {R"({"id": "i", "name": "n", "savedAt": "t", "Id": 4})", "ok"},
      {R"(["i", "n"])", "invalid length 2, expected struct RecoveryInfo with 3 elements at line 1 column 10"},
      {R"(["i", "n", "t", "x"])", "trailing characters at line 1 column 17"},
      {R"(["i", "n", "t",])", "trailing comma at line 1 column 16"},
      {R"("id")", "invalid type: string \"id\", expected struct RecoveryInfo at line 1 column 4"},
      {R"({"id": null, "name": "n", "savedAt": "t"})", "invalid type: null, expected a string at line 1 column 11"},
  };
  expect_outcomes<RecoveryInfo>(info);
}

TEST(ReadRules, ArrayFormTakesDefaultsOnlyWhereTheyExist) {
  const Case parts[] = {
      {R"(["footnote", []])", "ok"},
      {R"(["footnote"])", "invalid length 1, expected struct Part with 3 elements at line 1 column 12"},
      {"[]", "invalid length 0, expected struct Part with 3 elements at line 1 column 2"},
      {R"(["footnote", [], {}, 1])", "trailing characters at line 1 column 22"},
      {R"({"kind": "textBox", "blocks": [], "body": null})",
       "invalid type: null, expected struct TextBody at line 1 column 46"},
      {R"({"blocks": []})", "missing field `kind` at line 1 column 14"},
      {"{}", "missing field `kind` at line 1 column 2"},
      {R"({"kind": "header"})", "missing field `blocks` at line 1 column 18"},
      {R"({"kind": "TextBox", "blocks": []})",
       "unknown variant `TextBox`, expected one of `header`, `footer`, `footnote`, `endnote`, `comment`, `textBox` "
       "at line 1 column 18"},
      {R"({"kind": {"header": null}, "blocks": []})", "ok"},
      {R"({"kind": {"header": {}}, "blocks": []})", "invalid type: map, expected unit at line 1 column 20"},
      {R"({"kind": {"header": null, "footer": null}, "blocks": []})", "expected value at line 1 column 25"},
      {R"({"kind": {}, "blocks": []})", "expected value at line 1 column 11"},
      {R"({"kind": 1, "blocks": []})", "expected value at line 1 column 10"},
      {R"({"kind": null, "blocks": []})", "expected value at line 1 column 10"},
  };
  expect_outcomes<doc::Part>(parts);

  const Case zooms[] = {
      {R"({"percent": 120})", "ok"},
      {R"({"fit": "pageWidth"})", "missing field `percent` at line 1 column 20"},
      {"[120]", "invalid length 1, expected struct Zoom with 2 elements at line 1 column 5"},
      {"[120, null]", "ok"},
      {R"([120, "onePage"])", "ok"},
      {R"({"percent": 1, "fit": "fullPage"})",
       "unknown variant `fullPage`, expected one of `onePage`, `pageWidth`, `textWidth` at line 1 column 32"},
  };
  expect_outcomes<doc::Zoom>(zooms);
}

TEST(ReadRules, IntegersAndFloatsKeepTheirRangesAndTypeNames) {
  const Case cases[] = {
      {R"({"revision": 4294967295})", "ok"},
      {R"({"revision": 4294967296})", "invalid value: integer `4294967296`, expected u32 at line 1 column 23"},
      {R"({"revision": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 15"},
      {R"({"revision": 1.5})", "invalid type: floating point `1.5`, expected u32 at line 1 column 16"},
      {R"({"revision": 1e2})", "invalid type: floating point `100.0`, expected u32 at line 1 column 16"},
      {R"({"revision": -0})", "invalid type: floating point `-0.0`, expected u32 at line 1 column 15"},
      {R"({"revision": 18446744073709551616})",
       "invalid type: floating point `1.8446744073709552e+19`, expected u32 at line 1 column 33"},
      {R"({"revision": "1"})", "invalid type: string \"1\", expected u32 at line 1 column 16"},
      {R"({"revision": true})", "invalid type: boolean `true`, expected u32 at line 1 column 17"},
      {R"({"revision": []})", "invalid type: sequence, expected u32 at line 1 column 13"},
      {R"({"title": 5})", "invalid type: integer `5`, expected a string at line 1 column 11"},
  };
  expect_outcomes<doc::CoreProps>(cases);

  const Case floats[] = {
      {R"({"defaultTab": 36})", "ok"},
      {R"({"defaultTab": 1e38})", "ok"},
      {R"({"defaultTab": 1e39})", "number out of range at line 1 column 19"},
      {R"({"defaultTab": -3.5e38})", "number out of range at line 1 column 22"},
      {R"({"defaultTab": 1e400})", "number out of range at line 1 column 20"},
      {R"({"defaultTab": 1e-50})", "ok"},
      {R"({"defaultTab": 340282356779733661637539395458142568448})", "number out of range at line 1 column 54"},
      {R"({"defaultTab": "36"})", "invalid type: string \"36\", expected f32 at line 1 column 19"},
      {R"({"defaultTab": null})", "invalid type: null, expected f32 at line 1 column 19"},
      {R"({"consecutiveHyphenLimit": 1.0})",
       "invalid type: floating point `1.0`, expected u32 at line 1 column 30"},
      {R"({"trackChanges": 1})", "invalid type: integer `1`, expected a boolean at line 1 column 18"},
      {R"({"trackChanges": nul})", "expected ident at line 1 column 21"},
  };
  expect_outcomes<doc::Settings>(floats);
}

// A chain of tracked changes nests two levels per change: `count` changes
// under the style sheet's default run properties of a document.
std::string nested_changes(int count) {
  std::string text = R"({"styles":{"defaultChr":)";
  for (int i = 0; i < count; ++i) text += R"({"fmtChange":{"rev":0,"old":)";
  text += "{}";
  for (int i = 0; i < count; ++i) text += "}}";
  text += "}}";
  return text;
}

TEST(ReadRules, NestingLimitCountsTheTopRecord) {
  // Document 1, styles 2, defaultChr 3, then each change 2: 62 changes end at
  // level 127; with 63 the 63rd change's own object is the 128th level.
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(outcome(read_as<doc::Document>(road, nested_changes(62))), "ok");
    const std::string deep = nested_changes(63);
    const std::size_t column = deep.rfind(R"({"rev")") + 1;
    EXPECT_EQ(outcome(read_as<doc::Document>(road, deep)),
              "recursion limit exceeded at line 1 column " + std::to_string(column));
  }
}

TEST(ReadRules, NestingLimitCoversValuesReadWholeButNotSkippedOnes) {
  auto nested_color = [](int levels) {
    // Document 1, styles 2, defaultChr 3; the colour's arrays from level 4.
    return R"({"styles":{"defaultChr":{"color":)" + std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']') + "}}}";
  };
  const std::string skipped = R"({"unknown":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    EXPECT_EQ(outcome(read_as<doc::Document>(road, nested_color(124))),
              "invalid type: sequence, expected string or map at line 1 column 281");
    EXPECT_EQ(outcome(read_as<doc::Document>(road, nested_color(125))),
              "recursion limit exceeded at line 1 column 158");
    EXPECT_EQ(outcome(read_as<doc::Document>(road, skipped)), "ok");
  }
}

TEST(ReadRules, DocumentFormsAndDefaults) {
  const doc::Document fresh = doc::document_new();
  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    for (std::string_view text : {"{}", "[]", R"({"Body": [1, 2]})"}) {
      auto d = read_as<doc::Document>(road, text);
      ASSERT_TRUE(d.has_value()) << d.error().text();
      EXPECT_TRUE(*d == fresh) << text;
      EXPECT_EQ(d->body.size(), 1u);
    }
    auto empty_body = read_as<doc::Document>(road, R"([[]])");
    ASSERT_TRUE(empty_body.has_value());
    EXPECT_TRUE(empty_body->body.empty());
    EXPECT_TRUE(empty_body->styles == fresh.styles);

    const std::string seventeen = "[[]" + std::string(15 * 3, ' ') + ",1]";
    auto full = read_as<doc::Document>(road, R"([[], {}, {}, {}, {}, {}, [], {}, {}, [], [], {}, {}, {}, {}, []])");
    EXPECT_TRUE(full.has_value()) << full.error().text();
    EXPECT_EQ(outcome(read_as<doc::Document>(
                  road, R"([[], {}, {}, {}, {}, {}, [], {}, {}, [], [], {}, {}, {}, {}, [], 0])")),
              "trailing characters at line 1 column 66");
  }
}

TEST(ReadRules, DocumentCollections) {
  const Case cases[] = {
      {R"({"body": null})", "invalid type: null, expected a sequence at line 1 column 13"},
      {R"({"glossary": null})", "invalid type: null, expected a sequence at line 1 column 17"},
      {R"({"footnoteSeparators": null})", "invalid type: null, expected struct NoteSeparators at line 1 column 27"},
      {R"({"parts": []})", "invalid type: sequence, expected a map at line 1 column 10"},
      {R"({"parts": {"x1": {}}})", "invalid value: expected key to be a number in quotes at line 1 column 12"},
      {R"({"parts": {"1x": {}}})", "expected `\"` at line 1 column 14"},
      {R"({"parts": {"4294967296": {}}})", "invalid value: integer `4294967296`, expected u32 at line 1 column 24"},
      {R"({"comments": {"-1": {}}})", "invalid value: integer `-1`, expected u32 at line 1 column 19"},
      {R"({"media": []})", "invalid type: sequence, expected a map of part names to base64 text or byte arrays at "
                        "line 1 column 10"},
      {R"({"media": {"a": 5}})", "invalid type: integer `5`, expected base64 text or an array of bytes at line 1 "
                              "column 17"},
      {R"({"media": {"a": [0, 256]}})", "invalid value: integer `256`, expected u8 at line 1 column 23"},
      {R"({"media": {"a": nul}})", "expected ident at line 1 column 20"},
      {R"({"revisions": [{"kind": "Insert"}]})",
       "unknown variant `Insert`, expected one of `insert`, `delete`, `format` at line 1 column 32"},
      {R"({"revisions": [{"kind": {"format": null}, "moveName": 1}]})", "ok"},
  };
  expect_outcomes<doc::Document>(cases);

  for (Road road : kRoads) {
    SCOPED_TRACE(road_name(road));
    auto d = read_as<doc::Document>(road, R"({"parts": {"7": {"kind": "header", "blocks": []},
      "3": {"kind": "footer", "blocks": []}, "3": {"kind": "comment", "blocks": []}},
      "media": {"a": "AAH/", "b": [0, 1, 255], "b": [], "c": ""}})");
    ASSERT_TRUE(d.has_value()) << d.error().text();
    ASSERT_EQ(d->parts.size(), 2u);
    EXPECT_EQ(d->parts.begin()->first, 3u);
    EXPECT_EQ(d->parts.at(3).kind, doc::PartKind::Comment);
    EXPECT_EQ(*d->media.at("a"), (doc::Bytes{0, 1, 255}));
    EXPECT_TRUE(d->media.at("b")->empty());
    EXPECT_TRUE(d->media.at("c")->empty());
  }
}

TEST(ReadRules, Base64TextIsStrictAndItsMessageDependsOnTheRoad) {
  struct B64 {
    std::string_view text;
    std::string_view decoder;  ///< the decoder's message
  };
  const B64 cases[] = {
      {"QUJD", ""},
      {"QUI=", ""},
      {"QQ==", ""},
      {"QUI", "Invalid padding"},
      {"Q", "Invalid input length: 1"},
      {"QUJDR", "Invalid input length: 5"},
      {"QR==", "Invalid last symbol 82, offset 1."},
      {"QUJ=", "Invalid last symbol 74, offset 2."},
      {"Q===", "Invalid symbol 61, offset 1."},
      {"QU=J", "Invalid symbol 61, offset 2."},
      {"QU==QUJD", "Invalid symbol 61, offset 2."},
      {"QU J", "Invalid symbol 32, offset 2."},
      {"QUJD\n", "Invalid symbol 10, offset 4."},
  };
  for (const B64& c : cases) {
    const std::string text = R"({"media": {"m": ")" + std::string(c.text) + R"("}})";
    const std::string escaped = text.find('\n') == std::string::npos ? text : R"({"media": {"m": "QUJD\n"}})";
    const std::size_t column = escaped.find("\"}}") + 1;
    for (Road road : kRoads) {
      SCOPED_TRACE(std::string(road_name(road)) + " " + std::string(c.text));
      auto d = read_as<doc::Document>(road, escaped);
      if (c.decoder.empty()) {
        EXPECT_TRUE(d.has_value());
        continue;
      }
      const std::string prefix = road == Road::Slice ? "bytes are not valid base64: " : "";
      EXPECT_EQ(outcome(d), prefix + std::string(c.decoder) + " at line 1 column " + std::to_string(column));
    }
  }
}

TEST(ReadRules, NamesAndTheirObjectForm) {
  const Case cases[] = {
      {R"({"underline": "single"})", "ok"},
      {R"({"underline": {"single": null}})", "ok"},
      {R"({"underline": { "single" : null }})", "ok"},
      {R"({"underline": null})", "ok"},
      {R"({"underline": "Single"})",
       "unknown variant `Single`, expected one of `none`, `single`, `words`, `double`, `thick`, `dotted`, `dash`, "
       "`dotDash`, `dotDotDash`, `wave`, `doubleWave` at line 1 column 22"},
      {R"({"underline": 1})", "expected value at line 1 column 15"},
      {R"({"underline": [1]})", "expected value at line 1 column 15"},
      {R"({"underline": {"single": 1}})", "invalid type: integer `1`, expected unit at line 1 column 26"},
      {R"({"underline": {"single": null, "double": null}})", "expected value at line 1 column 30"},
      {R"({"underline": {"single" 1}})", "expected `:` at line 1 column 25"},
      {R"({"underline": {"single": null)", "EOF while parsing an object at line 1 column 29"},
      {R"({"vertAlign": {"baseline": null}})", "ok"},
      {R"({"highlight": "Yellow"})",
       "unknown variant `Yellow`, expected one of `none`, `yellow`, `brightGreen`, `turquoise`, `pink`, `blue`, "
       "`red`, `darkBlue`, `teal`, `green`, `violet`, `darkRed`, `darkYellow`, `gray50`, `gray25`, `black`, "
       "`white` at line 1 column 22"},
  };
  expect_outcomes<doc::CharProps>(cases);

  const Case aliases[] = {
      {R"({"valign": "both"})", "ok"},
      {R"({"valign": "justified"})", "ok"},
      {R"({"valign": "middle"})",
       "unknown variant `middle`, expected one of `top`, `center`, `both`, `justified`, `justify`, `bottom` at line "
       "1 column 19"},
  };
  expect_outcomes<doc::SectionProps>(aliases);
  for (Road road : kRoads) {
    auto s = read_as<doc::SectionProps>(road, R"({"valign": {"both": null}})");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->valign, doc::PageVAlign::Justify);
  }
}

TEST(ReadRules, SnapshotEnvelope) {
  const std::string doc_text = docjson_document_compact_text(doc::document_new());
  const std::string info = R"({"id": "0123456789abcdef0123456789abcdef", "name": "Report", "savedAt": "2024-05-06T07:08:09Z"})";
  const std::string full = R"({"version": 1, "info": )" + info + R"(, "generation": 18446744073709551615, "document": )" +
                           doc_text + "}";
  const Case cases[] = {
      {full, "ok"},
      {R"({"version": 1, "info": {"id": "a", "name": "b", "savedAt": "c"}})",
       "missing field `generation` at line 1 column 64"},
      {R"({"version": 1, "version": 2})", "duplicate field `version` at line 1 column 25"},
      {R"([1, ["a", "b", "c"], 2])", "invalid length 3, expected struct Snapshot with 4 elements at line 1 column 23"},
      {"[]", "invalid length 0, expected struct Snapshot with 4 elements at line 1 column 2"},
      {R"({"version": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 14"},
      {R"({"generation": 18446744073709551616})",
       "invalid type: floating point `1.8446744073709552e+19`, expected u64 at line 1 column 35"},
      {R"({"info": null})", "invalid type: null, expected struct RecoveryInfo at line 1 column 13"},
      {R"([2, ["a", "b", "c"], 0, null])", "invalid type: null, expected struct Document at line 1 column 28"},
  };
  expect_outcomes<Snapshot>(cases);

  for (Road road : kRoads) {
    auto s = read_as<Snapshot>(road, full);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->version, 1u);
    EXPECT_EQ(s->info, (RecoveryInfo{"0123456789abcdef0123456789abcdef", "Report", "2024-05-06T07:08:09Z"}));
    EXPECT_EQ(s->generation, UINT64_MAX);
    EXPECT_TRUE(s->document == doc::document_new());
  }
}

// A stream whose reads are counted, and whose owner is released with it.
struct CountingStream {
  std::shared_ptr<int> owner = std::make_shared<int>(0);
  base::JsonStreamSource source(std::string text, std::size_t fail_after = SIZE_MAX) {
    auto shared = std::make_shared<std::string>(std::move(text));
    auto pos = std::make_shared<std::size_t>(0);
    return base::JsonStreamSource(
        [shared, pos, fail_after, token = owner](char* buffer, std::size_t capacity)
            -> std::expected<std::size_t, std::string> {
          if (*pos >= fail_after) return std::unexpected(std::string("disk went away"));
          const std::size_t n = std::min({capacity, shared->size() - *pos, fail_after - *pos});
          shared->copy(buffer, n, *pos);
          *pos += n;
          return n;
        },
        4);
  }
};

TEST(ReadSnapshotJson, ReadsAndReleasesItsSourceWhateverTheOutcome) {
  const std::string doc_text = docjson_document_compact_text(doc::document_new());
  const std::string good = R"({"version":1,"info":["i","n","t"],"generation":2,"document":)" + doc_text + "}\n";
  {
    CountingStream stream;
    auto s = read_snapshot_json(stream.source(good));
    EXPECT_TRUE(s.has_value()) << s.error().text();
    EXPECT_EQ(stream.owner.use_count(), 1);
  }
  {
    CountingStream stream;
    auto s = read_snapshot_json(stream.source(R"({"version":1})"));
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error().text(), "missing field `info` at line 1 column 13");
    EXPECT_EQ(stream.owner.use_count(), 1);
  }
  {
    // An input/output error has no position; its text is the system's.
    CountingStream stream;
    auto s = read_snapshot_json(stream.source(good, 30));
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), (base::JsonReadError{"disk went away", 0, 0}));
    EXPECT_EQ(s.error().text(), "disk went away");
    EXPECT_EQ(stream.owner.use_count(), 1);
  }
  {
    CountingStream stream;
    auto s = read_snapshot_json(stream.source(good + "x"));
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error().text(), "trailing characters at line 2 column 1");
  }
}

TEST(ReadDocumentJson, ReadsTheWholeTextAndHandsOutNothingOnFailure) {
  doc::Document d = doc::document_new();
  d.core.title = "T\u00e9st \"quoted\"";
  d.settings.trackChanges = true;
  const std::string text = docjson_write_document_pretty(d);
  auto back = read_document_json(text);
  ASSERT_TRUE(back.has_value()) << back.error().text();
  EXPECT_TRUE(*back == d);

  auto broken = read_document_json(text + "\n}");
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error().message, "trailing characters");
}

}  // namespace
}  // namespace inkwright::native
