// The shared argument readers: type tests, float range and whole-number rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include <base/json.h>
#include <commands/args.h>

namespace inkwright::commands {
namespace {

base::JsonValue parse(std::string_view text) { return *base::parse_json(text); }

TEST(ArgReaders, NonObjectsAndWrongTypesCountAsMissing) {
  for (std::string_view text : {"null", "[1]", "\"size\"", "{}", "{\"Size\": 1}", "{\"size\": null}"}) {
    SCOPED_TRACE(text);
    const auto v = parse(text);
    EXPECT_FALSE(json_get_str(v, "size"));
    EXPECT_FALSE(json_get_bool(v, "size"));
    EXPECT_FALSE(json_get_f32(v, "size"));
    EXPECT_FALSE(json_get_u64(v, "size"));
    EXPECT_EQ(json_require_f32(v, "size").error(), "`size` (number) is required");
    EXPECT_EQ(json_require_str(v, "size").error(), "`size` (string) is required");
  }
}

TEST(ArgReaders, StrictTypeTests) {
  const auto v = parse(R"({"s": "12", "b": "true", "n": 1, "t": true})");
  EXPECT_EQ(json_get_str(v, "s"), "12");
  EXPECT_FALSE(json_get_f32(v, "s"));
  EXPECT_FALSE(json_get_bool(v, "b"));
  EXPECT_FALSE(json_get_bool(v, "n"));
  EXPECT_EQ(json_get_bool(v, "t"), true);
  EXPECT_FALSE(json_get_str(v, "n"));
}

TEST(ArgReaders, FloatMustBeFiniteAsFloat) {
  struct Case {
    std::string_view text;
    std::optional<float> want;
  };
  const Case cases[] = {{R"({"x": 12})", 12.0F},  {R"({"x": -2.5})", -2.5F}, {R"({"x": 1e39})", std::nullopt},
                        {R"({"x": -1e39})", std::nullopt}, {R"({"x": 3e38})", 3e38F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(json_get_f32(parse(c.text), "x"), c.want);
  }
}

TEST(ArgReaders, WholeNumbers) {
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::string_view text;
    std::optional<std::uint64_t> want;
  };
  const Case cases[] = {{R"({"i": 7})", 7},      {R"({"i": -1})", std::nullopt}, {R"({"i": 2.9})", 2},
                        {R"({"i": -0.0})", 0},   {R"({"i": 1e30})", kMax},       {R"({"i": -0.5})", std::nullopt},
                        {R"({"i": 18446744073709551615})", kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(json_get_u64(parse(c.text), "i"), c.want);
  }
}

TEST(ArgReaders, RequiredReadersAsCommandErrors) {
  EXPECT_EQ(require_number(parse(R"({"points": "3"})"), "points").error().display(),
            "bad parameters: `points` (number) is required");
  EXPECT_EQ(require_string(parse("{}"), "style").error().display(), "bad parameters: `style` (string) is required");
  EXPECT_EQ(object_not_laid_out_error().display(), "the object isn't laid out");
}

}  // namespace
}  // namespace inkwright::commands
