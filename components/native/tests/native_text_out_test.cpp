// The text back end of the native writers: the same bytes as the streaming
// JSON writer for the same calls, in both forms; escapes wherever they fall
// in a string; the number texts; the chunks handed to a sink.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <base/json_writer.h>
#include <doc/block.h>
#include <doc/document.h>

#include "write/describe_records.h"
#include <native/record_writer.h>
#include "write/text_out.h"

namespace inkwright::native {
namespace {

// A sequence of writer calls, run on each back end.
struct Script {
  std::string_view name;
  std::function<void(PrettyOut&)> pretty;
  std::function<void(CompactOut&)> compact;
  std::function<void(base::JsonWriter&)> writer;
};

#define SCRIPT(name, ...)                                               \
  Script {                                                              \
    name, [](PrettyOut& out) { __VA_ARGS__ },                   \
        [](CompactOut& out) { __VA_ARGS__ },                    \
        [](base::JsonWriter& out) { __VA_ARGS__ }                       \
  }

template <class Out>
void nest(Out& out, int depth) {
  if (depth == 0) {
    out.write_u64(7);
    return;
  }
  out.begin_object();
  out.key(depth % 2 == 0 ? "even" : "odd");
  out.begin_array();
  out.write_bool(depth % 3 == 0);
  nest(out, depth - 1);
  out.end_array();
  out.end_object();
}

doc::Document rich_document() {
  doc::Document d;
  doc::CharProps styled;
  styled.bold = true;
  styled.size = 10.5f;
  styled.font = "Quote \" and \\ back";
  styled.color = doc::Color::from_rgb({1, 2, 3});
  for (int i = 0; i < 40; ++i) {
    doc::Paragraph p;
    p.text = "Line " + std::to_string(i) + " with a tab\there, a newline\nand \x01 a control, caf\xC3\xA9.";
    p.runs = {doc::Run{5, {}}, doc::Run{p.text.size() - 5, styled}};
    p.props.space_after = 0.1f * static_cast<float>(i);
    p.props.style = i % 2 == 0 ? "Heading1" : "Body";
    d.body.push_back(doc::make_block(std::move(p)));
  }
  doc::Table t;
  t.grid = {100.25f, 0.5f};
  for (int r = 0; r < 3; ++r) {
    doc::Row row;
    for (int c = 0; c < 2; ++c) {
      doc::Cell cell;
      doc::Paragraph cp;
      cp.text = "cell";
      cp.runs = {doc::Run{4, {}}};
      cell.blocks.push_back(doc::make_block(std::move(cp)));
      row.cells.push_back(std::move(cell));
    }
    t.rows.push_back(std::move(row));
  }
  d.body.push_back(doc::make_block(std::move(t)));
  d.media["image1.png"] = doc::SharedBytes(doc::Bytes{1, 2, 3, 4, 5});
  return d;
}

TEST(NativeTextOut, SameBytesAsTheStreamingWriter) {
  const Script scripts[] = {
      SCRIPT("empty containers", out.begin_object(); out.key("a"); out.begin_array(); out.end_array();
             out.key("b"); out.begin_object(); out.end_object(); out.end_object();),
      SCRIPT("root scalar", out.write_string("just text");),
      SCRIPT("every scalar in an array", out.begin_array(); out.write_null(); out.write_bool(true);
             out.write_bool(false); out.write_u64(std::numeric_limits<std::uint64_t>::max());
             out.write_i64(std::numeric_limits<std::int64_t>::min()); out.write_f64(-2.5e-7);
             out.write_f32(5.65f); out.write_f32(std::numeric_limits<float>::quiet_NaN());
             out.write_f64(std::numeric_limits<double>::infinity()); out.end_array();),
      SCRIPT("keys taken from data are escaped", out.begin_object(); out.key("say \"hi\"\n"); out.write_u64(1);
             out.key(""); out.write_u64(2); out.end_object();),
      SCRIPT("nesting deeper than the indent run", nest(out, 40);),
      SCRIPT("a whole document", put(out, rich_document());),
  };
  for (const auto& s : scripts) {
    SCOPED_TRACE(s.name);
    std::string pretty_text;
    {
      PrettyOut out(pretty_text);
      s.pretty(out);
      ASSERT_TRUE(out.finish().has_value());
    }
    std::string compact_text;
    {
      CompactOut out(compact_text);
      s.compact(out);
      ASSERT_TRUE(out.finish().has_value());
    }
    std::string expected_pretty;
    {
      base::JsonWriter w(expected_pretty, base::JsonStyle::Pretty);
      s.writer(w);
    }
    std::string expected_compact;
    {
      base::JsonWriter w(expected_compact, base::JsonStyle::Compact);
      s.writer(w);
    }
    EXPECT_EQ(pretty_text, expected_pretty);
    EXPECT_EQ(compact_text, expected_compact);
  }
}

TEST(NativeTextOut, AppendsToTextAlreadyThere) {
  std::string text = "prefix:";
  CompactOut out(text);
  out.begin_array();
  out.write_u64(1);
  out.end_array();
  ASSERT_TRUE(out.finish().has_value());
  EXPECT_EQ(text, "prefix:[1]");
}

// Byte by byte, as the escape rules read.
std::string escaped(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 8: out += "\\b"; break;
      case 9: out += "\\t"; break;
      case 10: out += "\\n"; break;
      case 12: out += "\\f"; break;
      case 13: out += "\\r"; break;
      default:
        if (c < 32) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

TEST(NativeTextOut, EscapesWhereverTheyFallInAString) {
  // Plain runs are copied sixteen bytes at a time: put each special byte at
  // every place around those blocks, in strings shorter and longer than one.
  const std::string specials[] = {"\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\x7f", "\xC3\xA9", " "};
  for (const auto& special : specials) {
    for (std::size_t length : {1u, 15u, 16u, 17u, 33u, 48u}) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string s(length, 'x');
        s.replace(at, 1, special);
        s += special;  // and one at the very end
        std::string text;
        {
          CompactOut out(text);
          out.write_string(s);
        }
        ASSERT_EQ(text, escaped(s)) << "length " << length << " at " << at;
      }
    }
  }
  std::string all_bytes;
  for (int c = 0; c < 256; ++c) all_bytes.push_back(static_cast<char>(c));
  std::string text;
  {
    CompactOut out(text);
    out.write_string(all_bytes);
  }
  EXPECT_EQ(text, escaped(all_bytes));
}

TEST(NativeTextOut, NumbersTakeTheirShortestText) {
  struct SingleCase {
    float value;
    std::string_view text;
  };
  const SingleCase singles[] = {
      {0.5f, "0.5"},
      {5.65f, "5.65"},
      {-5.65f, "-5.65"},
      {1.15f, "1.15"},
      {1.1f, "1.1"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {0.125f, "0.125"},
      {100.25f, "100.25"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {12.0f, "12.0"},
      {16777215.0f, "16777215.0"},
      {16777216.0f, "16777216.0"},
      {33554432.0f, "33554432.0"},
      {8388607.5f, "8388607.5"},
      {4194304.5f, "4194304.5"},
      {0.99999994f, "0.99999994"},
      {0.00048828125f, "0.00048828125"},
      {1e-5f, "0.00001"},
      {9.999999e-6f, "0.000009999999"},
      {1e-6f, "0.000001"},
      {1e-7f, "1e-7"},
      {2.5e-7f, "2.5e-7"},
      {1e12f, "1000000000000.0"},
      {1e13f, "1e+13"},
      {3.4028235e38f, "3.4028235e+38"},
      {1.17549435e-38f, "1.1754944e-38"},
  };
  for (const auto& c : singles) {
    std::string text;
    {
      CompactOut out(text);
      out.write_f32(c.value);
    }
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(base::format_json_f32(c.value), c.text);
  }
  struct DoubleCase {
    double value;
    std::string_view text;
  };
  const DoubleCase doubles[] = {
      {0.1, "0.1"},
      {0.5, "0.5"},
      {-0.0, "-0.0"},
      {1e15, "1000000000000000.0"},
      {999999999999999.9, "999999999999999.9"},
      {123456789012345.0, "123456789012345.0"},
      {1e16, "1e+16"},
      {1.5e20, "1.5e+20"},
      {1e-5, "0.00001"},
      {1e-6, "1e-6"},
      {2.5e-7, "2.5e-7"},
      {static_cast<double>(1.1f), "1.100000023841858"},
  };
  for (const auto& c : doubles) {
    std::string text;
    {
      CompactOut out(text);
      out.write_f64(c.value);
    }
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(base::format_json_f64(c.value), c.text);
  }
}

TEST(NativeTextOut, SinkGetsEveryByteInChunksAndStopsAtItsError) {
  const doc::Document d = rich_document();
  std::string whole;
  {
    CompactOut out(whole);
    put(out, d);
  }
  for (std::size_t threshold : {1u, 7u, 100u, 1u << 20}) {
    SCOPED_TRACE(threshold);
    std::string streamed;
    int calls = 0;
    CompactOut out(
        [&](std::string_view chunk) -> std::expected<void, base::JsonWriteError> {
          EXPECT_FALSE(chunk.empty());
          streamed.append(chunk);
          ++calls;
          return {};
        },
        threshold);
    put(out, d);
    ASSERT_TRUE(out.finish().has_value());
    EXPECT_EQ(streamed, whole);
    if (threshold < whole.size()) {
      EXPECT_GT(calls, 1);
    }
  }

  int calls = 0;
  CompactOut refused(
      [&](std::string_view) -> std::expected<void, base::JsonWriteError> {
        ++calls;
        return std::unexpected(base::JsonWriteError{"recovery snapshot or folder size limit exceeded"});
      },
      64);
  put(refused, d);
  EXPECT_TRUE(refused.failed());
  auto r = refused.finish();
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message, "recovery snapshot or folder size limit exceeded");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace inkwright::native
