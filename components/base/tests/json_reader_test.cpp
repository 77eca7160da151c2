// Reading JSON text: failure texts with their positions on both roads, the
// nesting limit, UTF-8 checks, numbers, and the record-reader steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <random>
#include <ostream>
#include <sstream>
#include <string>

#include "base/json.h"
#include "base/json_reader.h"

namespace inkwright::base {

inline void PrintTo(const JsonReadError& e, std::ostream* os) { *os << e.text(); }

namespace {

// A stream source that hands out at most `chunk` bytes per read, so that
// every token straddles buffer refills somewhere.
JsonStreamSource chunked_source(std::string text, std::size_t chunk) {
  auto pos = std::make_shared<std::size_t>(0);
  auto data = std::make_shared<std::string>(std::move(text));
  return JsonStreamSource(
      [pos, data, chunk](char* buf, std::size_t cap) -> std::expected<std::size_t, std::string> {
        std::size_t n = std::min({cap, chunk, data->size() - *pos});
        std::memcpy(buf, data->data() + *pos, n);
        *pos += n;
        return n;
      },
      chunk);
}

struct FailCase {
  std::string input;
  std::string_view message;
  std::uint64_t line;
  std::uint64_t column;
};

const FailCase kFailures[] = {
    {"", "EOF while parsing a value", 1, 0},
    {"  \n  ", "EOF while parsing a value", 2, 2},
    {"[", "EOF while parsing a list", 1, 1},
    {"[1,2", "EOF while parsing a list", 1, 4},
    {"[1,", "EOF while parsing a value", 1, 3},
    {"{", "EOF while parsing an object", 1, 1},
    {"{\"a\"", "EOF while parsing an object", 1, 4},
    {"{\"a\":", "EOF while parsing a value", 1, 5},
    {"{\"a\":1", "EOF while parsing an object", 1, 6},
    {"{\"a\":1,", "EOF while parsing a value", 1, 7},
    {"\"abc", "EOF while parsing a string", 1, 4},
    {"\"ab\\", "EOF while parsing a string", 1, 4},
    {"\"\\u12", "EOF while parsing a string", 1, 5},
    {"{\"a\" 1}", "expected `:`", 1, 6},
    {"[1 2]", "expected `,` or `]`", 1, 4},
    {"{\"a\":1 \"b\":2}", "expected `,` or `}`", 1, 8},
    {"tru", "EOF while parsing a value", 1, 3},
    {"trux", "expected ident", 1, 4},
    {"nul}", "expected ident", 1, 4},
    {"[fals]", "expected ident", 1, 6},
    {"x", "expected value", 1, 1},
    {"\xEF\xBB\xBF{}", "expected value", 1, 1},
    {"[,1]", "expected value", 1, 2},
    {"{\"a\":}", "expected value", 1, 6},
    {"\"\\x\"", "invalid escape", 1, 3},
    {"\"\\u12G4\"", "invalid escape", 1, 6},
    {"01", "invalid number", 1, 2},
    {"-", "invalid number", 1, 1},
    {"-a", "invalid number", 1, 2},
    {"+1", "expected value", 1, 1},
    {".5", "expected value", 1, 1},
    {"1.", "EOF while parsing a value", 1, 2},
    {"1.a", "invalid number", 1, 3},
    {"1e", "EOF while parsing a value", 1, 2},
    {"1e+", "EOF while parsing a value", 1, 3},
    {"[1ex]", "invalid number", 1, 4},
    {"1e400", "number out of range", 1, 5},
    {"[-1.5e309]", "number out of range", 1, 9},
    {"\"\\uD800\"", "unexpected end of hex escape", 1, 8},
    {"\"\\uD800\\n\"", "unexpected end of hex escape", 1, 9},
    {"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape", 1, 13},
    {"\"\\uDC00\"", "lone leading surrogate in hex escape", 1, 7},
    {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string", 1, 3},
    {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string", 1, 3},
    {"[1,]", "trailing comma", 1, 4},
    {"{\"a\":1,}", "trailing comma", 1, 8},
    {"{1:2}", "key must be a string", 1, 2},
    {"{\"a\":1,2}", "key must be a string", 1, 8},
    {"{} x", "trailing characters", 1, 4},
    {"{}\n{}", "trailing characters", 2, 1},
    {"{}\f", "trailing characters", 1, 3},
    {"1 2", "trailing characters", 1, 3},
    // Not valid UTF-8: each stands at the first byte of the bad sequence.
    {"\"ab\xC3\x28\"", "invalid unicode code point", 1, 4},
    {"\"\x80\"", "invalid unicode code point", 1, 2},
    {"\"\xC0\xAF\"", "invalid unicode code point", 1, 2},
    {"\"\xE0\x80\xAF\"", "invalid unicode code point", 1, 2},
    {"\"\xED\xA0\x80\"", "invalid unicode code point", 1, 2},
    {"\"\xF4\x90\x80\x80\"", "invalid unicode code point", 1, 2},
    {"\"\xFF\"", "invalid unicode code point", 1, 2},
    {"{\"k\xE2\x82\":1}", "invalid unicode code point", 1, 4},
    {"\"\xE2\x82", "EOF while parsing a string", 1, 3},
    {"[\n  {\"a\": tx}\n]", "expected ident", 2, 10},
};

TEST(JsonReader, FailureTextsAndPositionsOnBothRoads) {
  for (const auto& c : kFailures) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    JsonReadError want{std::string(c.message), c.line, c.column};
    auto slice = parse_json(c.input);
    ASSERT_FALSE(slice.has_value());
    EXPECT_EQ(slice.error(), want);
    for (std::size_t chunk : {1u, 3u, 4096u}) {
      SCOPED_TRACE(chunk);
      auto stream = parse_json_stream(chunked_source(std::string(c.input), chunk));
      ASSERT_FALSE(stream.has_value());
      EXPECT_EQ(stream.error(), want);
    }
  }
}

TEST(JsonReader, ErrorTextCarriesPosition) {
  auto r = parse_json("[1,]");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), "trailing comma at line 1 column 4");
  EXPECT_EQ((JsonReadError{"disk gone", 0, 0}.text()), "disk gone");
}

TEST(JsonReader, WhiteSpaceAroundTopValue) {
  auto r = parse_json(" \t\r\n {\"a\" : [ 1 , 2 ] } \r\n\t ");
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(to_json_text(*r), "{\"a\":[1,2]}");
}

std::string nested(int levels, char open, char close) {
  return std::string(static_cast<std::size_t>(levels), open) +
         std::string(static_cast<std::size_t>(levels), close);
}

std::string nested_objects(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "{\"a\":";
  s += "1";
  for (int i = 0; i < levels; ++i) s += "}";
  return s;
}

TEST(JsonReader, DepthLimit) {
  struct Case {
    std::string input;
    bool ok;
  };
  const Case cases[] = {
      {nested(127, '[', ']'), true},
      {nested(128, '[', ']'), false},
      {nested_objects(127), true},
      {nested_objects(128), false},
      {nested(100000, '[', ']'), false},  // no stack exhaustion on hostile input
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.size());
    auto r = parse_json(c.input);
    EXPECT_EQ(r.has_value(), c.ok);
    if (!c.ok) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().message, "recursion limit exceeded");
      EXPECT_EQ(r.error().line, 1u);
      // The 128th opening bracket.
      std::size_t bracket = c.input[0] == '[' ? 128 : 127 * 5 + 1;
      EXPECT_EQ(r.error().column, bracket);
    }
  }
}

TEST(JsonReader, DepthIsGivenBackWhenContainersClose) {
  // Many siblings at depth 127 must not use up the count.
  std::string s = std::string(126, '[');
  for (int i = 0; i < 1000; ++i) s += "[],";
  s += "[]" + std::string(126, ']');
  EXPECT_TRUE(parse_json(s));
}

TEST(JsonReader, SkipValueFollowsDeepNestingWithoutLimit) {
  std::string deep = nested(5000, '[', ']');
  std::string text = "{\"x\":" + deep + ",\"y\":[{\"z\":\"\\u00e9\"}, -1.5e999, true, null],\"w\":7}";
  JsonSliceReader reader{JsonSliceSource(text)};
  ASSERT_TRUE(reader.begin_object());
  std::string scratch;
  std::vector<std::string> keys;
  for (bool first = true;; first = false) {
    auto more = reader.object_step(first);
    ASSERT_TRUE(more) << more.error().text();
    if (!*more) break;
    auto key = reader.read_key(scratch);
    ASSERT_TRUE(key);
    keys.emplace_back(*key);
    if (*key == "w") {
      auto n = reader.read_number();
      ASSERT_TRUE(n);
      EXPECT_EQ(n->u, 7u);
    } else {
      auto skipped = reader.skip_value();
      ASSERT_TRUE(skipped) << skipped.error().text();
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"x", "y", "w"}));
  EXPECT_EQ(reader.remaining_depth(), 128);
  EXPECT_TRUE(reader.finish());
}

TEST(JsonReader, SkipValueStillChecksWellFormedness) {
  const FailCase cases[] = {
      {"[1,]", "trailing comma", 1, 4},
      {"{\"a\" 1}", "expected `:`", 1, 6},
      {"[\"\xFF\"]", "invalid unicode code point", 1, 3},
      {"[[[", "EOF while parsing a list", 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    JsonSliceReader reader{JsonSliceSource(c.input)};
    auto r = reader.skip_value();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), (JsonReadError{std::string(c.message), c.line, c.column}));
  }
}

TEST(JsonReader, Strings) {
  struct Case {
    std::string_view input;
    std::string_view text;
  };
  const Case cases[] = {
      {R"("")", ""},
      {R"("plain")", "plain"},
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\u0000")", std::string_view("\0", 1)},
      {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
      {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F"},
      {"\"a long string of plain ascii text that spans several words\\n\"",
       "a long string of plain ascii text that spans several words\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    auto slice = parse_json(c.input);
    ASSERT_TRUE(slice) << slice.error().text();
    ASSERT_TRUE(slice->as_string());
    EXPECT_EQ(*slice->as_string(), c.text);
    auto stream = parse_json_stream(chunked_source(std::string(c.input), 1));
    ASSERT_TRUE(stream) << stream.error().text();
    EXPECT_EQ(*stream, *slice);
  }
}

// Strings, numbers and literals are read from the buffer in place when they
// lie whole in it and byte by byte otherwise: the same text must come out
// wherever a token is cut by the stream buffer's end, and from the slice.
TEST(JsonReader, TokensCutByTheStreamBufferReadAlike) {
  struct Case {
    std::string inner;  // JSON text of the middle of a long string
    std::string text;   // what it stands for
  };
  const Case cases[] = {
      {"\\n", "\n"},
      {"\\\\\\\"", "\\\""},
      {"\\u00e9", "\xC3\xA9"},
      {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  constexpr std::size_t kBuffer = JsonStreamSource::kDefaultBufferSize;
  for (const Case& c : cases) {
    for (std::size_t shift = 0; shift < 14; ++shift) {
      SCOPED_TRACE(testing::PrintToString(c.inner) + " shift " + std::to_string(shift));
      // The middle part starts `shift` bytes before the buffer's end; a
      // number and a literal follow, each cut somewhere for some shift.
      std::string head(kBuffer - 2 - shift, 'a');
      std::string tail(20, 'b');
      std::string text = "[\"" + head + c.inner + tail + "\",-12.5e-1,true,{\"k\\tk\":[]}]";
      JsonValue want = JsonValue::array();
      want.push_back(head + c.text + tail);
      want.push_back(-1.25);
      want.push_back(true);
      JsonValue object;
      object.set("k\tk", JsonValue::array());
      want.push_back(std::move(object));
      auto slice = parse_json(text);
      ASSERT_TRUE(slice) << slice.error().text();
      EXPECT_EQ(*slice, want);
      for (std::size_t chunk : {std::size_t{1}, kBuffer}) {
        auto stream = parse_json_stream(chunked_source(text, chunk));
        ASSERT_TRUE(stream) << stream.error().text();
        EXPECT_EQ(*stream, want);
      }
      // The record readers' string step: left in place until the escape.
      JsonSliceReader reader{JsonSliceSource(std::string_view(text).substr(1))};
      std::string scratch;
      auto s = reader.read_string(scratch);
      ASSERT_TRUE(s) << s.error().text();
      EXPECT_EQ(*s, head + c.text + tail);
    }
  }
}

// Errors found just after a span read in place stand where the byte-wise
// reading puts them; line feeds inside strings (escaped) move no line.
TEST(JsonReader, PositionsAfterLongTokens) {
  const std::string a40(40, 'a');
  const std::string k20(20, 'k');
  const FailCase cases[] = {
      {"[\n\"" + a40 + "\\n" + a40 + "\",\n  tx]", "expected ident", 3, 4},
      {"\"" + a40 + "\x01\"", "control character (\\u0000-\\u001F) found while parsing a string", 1, 42},
      {"\"" + a40 + "\n\"", "control character (\\u0000-\\u001F) found while parsing a string", 1, 42},
      {"\"\xC3\xA9\xC3\xA9\xC3\xA9" + a40 + "\xC3\x28\"", "invalid unicode code point", 1, 48},
      {"\"" + a40 + "\xE2\x82\"", "invalid unicode code point", 1, 42},
      {"\"" + a40 + "\\x\"", "invalid escape", 1, 43},
      {"\"" + a40 + "\\t\\u00G0\"", "invalid escape", 1, 48},
      {"{\"" + k20 + "\":1,\n\"" + k20 + "\\n\" 2}", "expected `:`", 2, 26},
      {"{\"" + k20 + "\":1,\n\"" + k20 + "\\n\":1 \"x\":2}", "expected `,` or `}`", 2, 28},
      {"[\"" + a40 + "\",\n   -0.25e+", "EOF while parsing a value", 2, 10},
      {"[\"" + a40 + "\",\n   -0.25e+x]", "invalid number", 2, 11},
      {"[\"" + a40 + "\",\n 0012]", "invalid number", 2, 3},
      {"[\"" + a40 + "\",\n 1e999 ]", "number out of range", 2, 6},
      {"[\"" + a40 + "\",\n trux]", "expected ident", 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    JsonReadError want{std::string(c.message), c.line, c.column};
    auto slice = parse_json(c.input);
    ASSERT_FALSE(slice.has_value());
    EXPECT_EQ(slice.error(), want);
    for (std::size_t chunk : {1u, 5u, 4096u}) {
      SCOPED_TRACE(chunk);
      auto stream = parse_json_stream(chunked_source(std::string(c.input), chunk));
      ASSERT_FALSE(stream.has_value());
      EXPECT_EQ(stream.error(), want);
    }
  }
}

TEST(JsonReader, NumbersAsFreeValues) {
  struct Case {
    std::string_view input;
    JsonValue value;
  };
  const Case cases[] = {
      {"0", JsonValue(std::uint64_t{0})},
      {"18446744073709551615", JsonValue(UINT64_MAX)},
      {"18446744073709551616", JsonValue(18446744073709551616.0)},
      {"-1", JsonValue(std::int64_t{-1})},
      {"-9223372036854775808", JsonValue(INT64_MIN)},
      {"-9223372036854775809", JsonValue(-9223372036854775809.0)},
      {"1.0", JsonValue(1.0)},
      {"1e2", JsonValue(100.0)},
      {"1E+2", JsonValue(100.0)},
      {"-2.5e-3", JsonValue(-0.0025)},
      {"0.1", JsonValue(0.1)},
      {"1e-400", JsonValue(0.0)},
      {"4.9e-324", JsonValue(4.9e-324)},
      {"1.7976931348623157e308", JsonValue(1.7976931348623157e308)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    auto r = parse_json(c.input);
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_EQ(r->kind(), c.value.kind());
    EXPECT_EQ(*r, c.value);
  }
  auto minus_zero = parse_json("-0");
  ASSERT_TRUE(minus_zero);
  ASSERT_EQ(minus_zero->kind(), JsonKind::F64);
  EXPECT_TRUE(std::signbit(*minus_zero->as_f64()));
}

TEST(JsonReader, ThirtyTwoBitFloatsComeStraightFromTheText) {
  struct Case {
    std::string_view input;
    float value;
  };
  const Case cases[] = {
      {"0.1", 0.1f},
      {"12", 12.0f},
      {"16777217", 16777216.0f},
      {"-16777217", -16777216.0f},
      {"3.4028235e38", 3.4028235e38f},
      {"1e-50", 0.0f},
      // Just above the midpoint between 1 and the next single: through a
      // double it would round to the midpoint and then down to 1.
      {"1.000000059604644775390625000001", 1.0000001192092896f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    JsonSliceReader reader{JsonSliceSource(c.input)};
    auto n = reader.read_number(JsonFloatWidth::F32);
    ASSERT_TRUE(n) << n.error().text();
    EXPECT_EQ(static_cast<float>(n->f), c.value);
  }
  JsonSliceReader too_big{JsonSliceSource("3.5e38")};
  auto r = too_big.read_number(JsonFloatWidth::F32);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (JsonReadError{"number out of range", 1, 6}));
}

TEST(JsonReader, ArrayEndForFixedCounts) {
  const FailCase cases[] = {
      {"[1,2,3]", "trailing characters", 1, 6},
      {"[1,2,]", "trailing comma", 1, 6},
      {"[1,2", "EOF while parsing a list", 1, 4},
      {"[1,2 x", "trailing characters", 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    JsonSliceReader reader{JsonSliceSource(c.input)};
    ASSERT_TRUE(reader.begin_array());
    for (int i = 0; i < 2; ++i) {
      auto more = reader.array_step(i == 0);
      ASSERT_TRUE(more && *more);
      ASSERT_TRUE(reader.read_number());
    }
    auto end = reader.array_end();
    ASSERT_FALSE(end);
    EXPECT_EQ(end.error(), (JsonReadError{std::string(c.message), c.line, c.column}));
  }
  JsonSliceReader ok{JsonSliceSource("[1] ")};
  ASSERT_TRUE(ok.begin_array());
  ASSERT_TRUE(ok.array_step(true));
  ASSERT_TRUE(ok.read_number());
  EXPECT_TRUE(ok.array_end());
  EXPECT_EQ(ok.remaining_depth(), 128);
  EXPECT_TRUE(ok.finish());
}

TEST(JsonReader, NumericKeys) {
  struct Case {
    std::string_view input;
    std::string_view message;  // empty: reads 12
    std::uint64_t column;
  };
  const Case cases[] = {
      {R"({"12": 1})", "", 0},
      {R"({"a": 1})", "invalid value: expected key to be a number in quotes", 2},
      {R"({"12a": 1})", "expected `\"`", 5},
      {R"({"012": 1})", "invalid number", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    JsonSliceReader reader{JsonSliceSource(c.input)};
    ASSERT_TRUE(reader.begin_object());
    ASSERT_TRUE(reader.object_step(true));
    auto key = reader.read_numeric_key();
    if (c.message.empty()) {
      ASSERT_TRUE(key) << key.error().text();
      EXPECT_EQ(key->u, 12u);
    } else {
      ASSERT_FALSE(key);
      EXPECT_EQ(key.error(), (JsonReadError{std::string(c.message), 1, c.column}));
    }
  }
}

TEST(JsonReader, FoundDescriptions) {
  struct Case {
    std::string_view input;
    std::string_view found;
  };
  const Case cases[] = {
      {"null", "null"},
      {"true", "boolean `true`"},
      {"12", "integer `12`"},
      {"-3", "integer `-3`"},
      {"1.0", "floating point `1.0`"},
      {"-0", "floating point `-0.0`"},
      {"1e20", "floating point `1e+20`"},
      {R"("a\"b\n")", R"(string "a\"b\n")"},
      {"[1]", "sequence"},
      {"{}", "map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    JsonSliceReader reader{JsonSliceSource(c.input)};
    auto found = reader.read_found();
    ASSERT_TRUE(found) << found.error().text();
    EXPECT_EQ(*found, c.found);
  }
}

TEST(JsonReader, StreamReportsIoErrorsWithoutPosition) {
  int calls = 0;
  JsonStreamSource source(
      [&calls](char* buf, std::size_t) -> std::expected<std::size_t, std::string> {
        if (calls++ == 0) {
          std::memcpy(buf, "[1,", 3);
          return 3;
        }
        return std::unexpected(std::string("Input/output error"));
      },
      16);
  auto r = parse_json_stream(std::move(source));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (JsonReadError{"Input/output error", 0, 0}));
  EXPECT_EQ(r.error().text(), "Input/output error");
}

// Damaged inputs: both roads must give the same result, without crashing.
TEST(JsonReader, DamagedInputsGiveTheSameResultOnBothRoads) {
  const std::string seeds[] = {
      R"({"body":[{"kind":"para","text":"caf\u00e9 \"x\"","runs":[[1,2.5e-3,-0]]}],"n":null,"t":true})",
      "[\"\xC3\xA9\xF0\x9F\x98\x80\", 18446744073709551616, -9223372036854775809, 1E+2, {\"\":[]}]",
      "\n\t{ \"a\" : [ { } , [ ] , \"\\uD83D\\uDE00\" ] }\r\n",
  };
  const char kBytes[] = "{}[],:\"\\-+.eE0123456789tfnul \n\x01\x80\xC3\xFF";
  std::mt19937 rng(2024);
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 400; ++round) {
      std::string text = seed;
      int edits = 1 + static_cast<int>(rng() % 3);
      for (int e = 0; e < edits && !text.empty(); ++e) {
        std::size_t at = rng() % text.size();
        switch (rng() % 3) {
          case 0: text[at] = kBytes[rng() % (sizeof kBytes - 1)]; break;
          case 1: text.erase(at, 1); break;
          default: text.resize(at); break;
        }
      }
      SCOPED_TRACE(testing::PrintToString(text));
      auto slice = parse_json(text);
      for (std::size_t chunk : {1u, 7u}) {
        auto stream = parse_json_stream(chunked_source(text, chunk));
        ASSERT_EQ(slice.has_value(), stream.has_value());
        if (slice)
          EXPECT_EQ(*slice, *stream);
        else
          EXPECT_EQ(slice.error(), stream.error());
      }
      // Skipping checks the same well-formedness as reading whole.
      JsonSliceReader skipper{JsonSliceSource(text)};
      auto skipped = skipper.skip_value();
      if (skipped) skipped = skipper.finish();
      if (slice) {
        EXPECT_TRUE(skipped);
      } else if (slice.error().message != "number out of range") {
        // Range errors aside (skipping converts no numbers), the same error.
        ASSERT_FALSE(skipped);
        EXPECT_EQ(slice.error(), skipped.error());
      }
    }
  }
}

TEST(JsonReader, StreamFromFileDescriptor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string text = "[1, \"two\", {\"three\": 3.0}]  ";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  auto r = parse_json_stream(JsonStreamSource::from_fd(fds[0], 4));
  ::close(fds[0]);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(to_json_text(*r), R"([1,"two",{"three":3.0}])");
}

TEST(JsonReader, StreamFromIstream) {
  std::istringstream in("{\"b\": [true, false, null], \"a\": \"x\"}\n");
  auto r = parse_json_stream(JsonStreamSource::from_istream(in, 5));
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(to_json_text(*r), R"({"a":"x","b":[true,false,null]})");
}

}  // namespace
}  // namespace inkwright::base
