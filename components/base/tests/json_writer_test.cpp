// Writing JSON: number forms, escapes, compact and pretty layout, the sink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/json.h"
#include "base/json_reader.h"
#include "base/json_writer.h"

namespace inkwright::base {
namespace {

TEST(JsonNumberText, Doubles) {
  struct Case {
    double value;
    std::string_view text;
  };
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {12.0, "12.0"},
      {100.0, "100.0"},
      {1.25, "1.25"},
      {-1.5, "-1.5"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {0.001, "0.001"},
      {0.30000000000000004, "0.30000000000000004"},
      {123456.789, "123456.789"},
      {1e15, "1000000000000000.0"},
      {1234567890123456.0, "1234567890123456.0"},
      {1e16, "1e+16"},
      {12345678901234567.0, "1.2345678901234568e+16"},
      {1.5e20, "1.5e+20"},
      {1e-5, "0.00001"},
      {0.000012345, "0.000012345"},
      {1e-6, "1e-6"},
      {2.5e-7, "2.5e-7"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_json_f64(c.value), c.text);
  }
}

TEST(JsonNumberText, Singles) {
  struct Case {
    float value;
    std::string_view text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.1f, "1.1"},
      {12.0f, "12.0"},
      {-0.0f, "-0.0"},
      {16777216.0f, "16777216.0"},
      {1e12f, "1000000000000.0"},
      {1e13f, "1e+13"},
      {1e-6f, "0.000001"},
      {1e-7f, "1e-7"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {-std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_json_f32(c.value), c.text);
  }
}

TEST(JsonNumberText, Integers) {
  std::string s;
  append_json_u64(s, std::numeric_limits<std::uint64_t>::max());
  s += ' ';
  append_json_i64(s, std::numeric_limits<std::int64_t>::min());
  s += ' ';
  append_json_u64(s, 0);
  EXPECT_EQ(s, "18446744073709551615 -9223372036854775808 0");
}

// Every finite double and single must read back to the same bits.
TEST(JsonNumberText, RandomValuesReadBackExactly) {
  std::mt19937_64 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    std::string text = format_json_f64(d);
    SCOPED_TRACE(text);
    JsonSliceReader reader{JsonSliceSource(text)};
    auto n = reader.read_number();
    ASSERT_TRUE(n) << n.error().text();
    double back = n->f;
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0);

    auto fbits = static_cast<std::uint32_t>(bits >> 32);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    std::string ftext = format_json_f32(f);
    JsonSliceReader freader{JsonSliceSource(ftext)};
    auto fn = freader.read_number(JsonFloatWidth::F32);
    ASSERT_TRUE(fn) << ftext;
    auto fback = static_cast<float>(fn->f);
    EXPECT_EQ(std::memcmp(&fback, &f, sizeof f), 0) << ftext;
  }
}

TEST(JsonStringText, Escapes) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"\"", R"("\"")"},
      {"\\", R"("\\")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string_view("\0", 1), R"("\u0000")"},
      {"\x01\x1f\x0b", R"("\u0001\u001f\u000b")"},
      {"a/b", R"("a/b")"},
      {"\x7f", "\"\x7f\""},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.json));
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.json);
    auto back = parse_json(out);
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(*back->as_string(), c.text);
  }
}

JsonValue sample_value() {
  JsonValue v;
  v.set("name", "x\"y");
  v.set("b", JsonValue::array());
  v.set("c", JsonValue::object());
  JsonValue d;
  d.push_back(1);
  JsonValue inner;
  inner.set("e", nullptr);
  d.push_back(std::move(inner));
  d.push_back(-2.5);
  v.set("d", std::move(d));
  v.set("a", true);
  return v;
}

TEST(JsonWriter, CompactAndPrettyText) {
  JsonValue v = sample_value();
  EXPECT_EQ(to_json_text(v, JsonStyle::Compact),
            R"({"a":true,"b":[],"c":{},"d":[1,{"e":null},-2.5],"name":"x\"y"})");
  EXPECT_EQ(to_json_text(v, JsonStyle::Pretty),
            "{\n"
            "  \"a\": true,\n"
            "  \"b\": [],\n"
            "  \"c\": {},\n"
            "  \"d\": [\n"
            "    1,\n"
            "    {\n"
            "      \"e\": null\n"
            "    },\n"
            "    -2.5\n"
            "  ],\n"
            "  \"name\": \"x\\\"y\"\n"
            "}");
  EXPECT_EQ(to_json_text(JsonValue::object(), JsonStyle::Pretty), "{}");
  EXPECT_EQ(to_json_text(JsonValue(3.0), JsonStyle::Pretty), "3.0");
}

TEST(JsonWriter, KeysStayInTheOrderWritten) {
  std::string out;
  JsonWriter w(out, JsonStyle::Pretty);
  w.begin_object();
  w.key("zeta");
  w.write_f32(12.0f);
  w.key("alpha");
  w.begin_array();
  w.write_u64(255);
  w.write_i64(-1);
  w.end_array();
  w.key("mid");
  w.write_value(JsonValue::object());
  w.end_object();
  EXPECT_EQ(out,
            "{\n  \"zeta\": 12.0,\n  \"alpha\": [\n    255,\n    -1\n  ],\n  \"mid\": {}\n}");
  EXPECT_EQ(w.depth(), 0u);
}

TEST(JsonWriter, ValuesReadBackEqual) {
  JsonValue big;
  big.set("u", std::numeric_limits<std::uint64_t>::max());
  big.set("i", std::numeric_limits<std::int64_t>::min());
  big.set("f", 1e-300);
  big.set("z", -0.0);
  big.set("s", std::string("\x01\xC3\xA9\"\\/"));
  big.set("nested", sample_value());
  for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Pretty}) {
    std::string text = to_json_text(big, style);
    SCOPED_TRACE(text);
    auto back = parse_json(text);
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(*back, big);
    EXPECT_EQ(to_json_text(*back, style), text);
  }
}

TEST(JsonWriter, SinkGetsAllTextInPieces) {
  std::string direct;
  {
    JsonWriter w(direct, JsonStyle::Compact);
    w.write_value(sample_value());
  }
  std::string pieces;
  int calls = 0;
  JsonWriter w(
      [&](std::string_view bytes) -> std::expected<void, JsonWriteError> {
        ++calls;
        pieces.append(bytes);
        return {};
      },
      JsonStyle::Compact, 8);
  w.write_value(sample_value());
  ASSERT_TRUE(w.finish());
  EXPECT_EQ(pieces, direct);
  EXPECT_GT(calls, 1);
}

TEST(JsonWriter, SinkErrorStopsOutput) {
  std::size_t taken = 0;
  JsonWriter w(
      [&](std::string_view bytes) -> std::expected<void, JsonWriteError> {
        if (taken + bytes.size() > 20)
          return std::unexpected(JsonWriteError{"recovery snapshot or folder size limit exceeded"});
        taken += bytes.size();
        return {};
      },
      JsonStyle::Compact, 4);
  w.begin_array();
  for (int i = 0; i < 1000; ++i) w.write_string("0123456789");
  w.end_array();
  EXPECT_TRUE(w.failed());
  auto r = w.finish();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "recovery snapshot or folder size limit exceeded");
  EXPECT_LE(taken, 20u);
}

}  // namespace
}  // namespace inkwright::base
