// Message texts that record readers build.
#include <gtest/gtest.h>

#include <array>

#include "base/json_messages.h"

namespace inkwright::base {
namespace {

TEST(JsonMessages, Texts) {
  constexpr std::array<std::string_view, 3> kThree = {"left", "center", "right"};
  struct Case {
    std::string got;
    std::string_view want;
  };
  const Case cases[] = {
      {json_invalid_type(json_found_string("abc"), "u32"), R"(invalid type: string "abc", expected u32)"},
      {json_invalid_type(json_found_float(1.0), "u8"), "invalid type: floating point `1.0`, expected u8"},
      {json_invalid_value(json_found_integer(std::uint64_t{256}), "u8"),
       "invalid value: integer `256`, expected u8"},
      {json_invalid_value(json_found_integer(std::int64_t{-1}), "u32"),
       "invalid value: integer `-1`, expected u32"},
      {json_invalid_type(std::string(kJsonFoundSequence), "string or map"),
       "invalid type: sequence, expected string or map"},
      {json_invalid_type(json_found_bool(false), "a string"), "invalid type: boolean `false`, expected a string"},
      {json_invalid_length(2, json_struct_expectation("RecoveryInfo", 3)),
       "invalid length 2, expected struct RecoveryInfo with 3 elements"},
      {json_struct_expectation("X", 1), "struct X with 1 element"},
      {json_missing_field("id"), "missing field `id`"},
      {json_duplicate_field("kind"), "duplicate field `kind`"},
      {json_unknown_variant("up", std::span(kThree)),
       "unknown variant `up`, expected one of `left`, `center`, `right`"},
      {json_unknown_variant("up", std::span(kThree).first(2)), "unknown variant `up`, expected `left` or `center`"},
      {json_unknown_variant("up", std::span(kThree).first(1)), "unknown variant `up`, expected `left`"},
      {json_unknown_variant("up", {}), "unknown variant `up`, there are no variants"},
      {json_found_string("q\"b\\s\t\x01\x7f\xC3\xA9"), "string \"q\\\"b\\\\s\\t\\u{1}\\u{7f}\xC3\xA9\""},
      {json_found_float(1e16), "floating point `1e+16`"},
      {json_found(JsonValue::object()), "map"},
      {json_found(JsonValue()), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.got, c.want);
  }
}

}  // namespace
}  // namespace inkwright::base
