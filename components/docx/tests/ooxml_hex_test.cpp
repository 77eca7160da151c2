// The hexadecimal reader behind w:tblLook bits, tint/shade bytes and w:sym
// characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

TEST(ParseOoxmlHex, ReadsTrimmedDigitsAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    std::optional<std::uint32_t> want;
  };
  const Case cases[] = {
      {"04A0", 0x04A0u},        {" ff ", 0xFFu},           {"+F020", 0xF020u},      {"FFFFFFFF", 0xFFFFFFFFu},
      {"00000000001", 1u},      {"100000000", std::nullopt}, {"", std::nullopt},   {"+", std::nullopt},
      {"-1", std::nullopt},     {"0x10", std::nullopt},    {"1g", std::nullopt},    {"+-1", std::nullopt},
      {"12 34", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_ooxml_hex(c.text), c.want);
  }
}

}  // namespace
}  // namespace inkwright::docx
