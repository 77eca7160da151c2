// Enclosed characters: the canonical instruction and the enlarge switch
// decided from the sizes of the instruction pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/read_fields.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kCircle = "\xE2\x97\x8B";  // U+25CB

TEST(EnclosedField, EnlargedSymbolRule) {
  struct Case {
    std::optional<float> s, t, z;
    bool enlarged;
  };
  const Case cases[] = {
      {std::nullopt, 10.5f, 10.5f, false},   // symbol size unknown: never
      {16.0f, 10.5f, std::nullopt, true},    // bigger than the text, field size unknown
      {16.0f, 10.5f, 10.5f, true},           // text at the field's size
      {16.0f, 10.5f, 12.0f, false},          // text smaller than the field: the text shrank
      {10.5f, 10.5f, 10.5f, false},          // same size
      {10.515f, 10.5f, std::nullopt, true},  // beyond the slack
      {10.505f, 10.5f, std::nullopt, false}, // within the slack
      {16.0f, std::nullopt, 10.5f, true},    // text unknown: compare with the field
      {10.5f, std::nullopt, 10.5f, false},
      {16.0f, std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.s.value_or(-1) << " " << c.t.value_or(-1) << " " << c.z.value_or(-1));
    EXPECT_EQ(enclosure_symbol_enlarged(c.s, c.t, c.z), c.enlarged);
  }
}

TEST(EnclosedField, CanonicalFormFromPieceSizes) {
  // "eq \o\ac(" | symbol | "," | text ")" as three instruction texts of their own runs.
  const std::string head = " eq \\o\\ac(";
  const std::string instr = head + std::string(kCircle) + ",A)";
  const std::size_t symbol_at = head.size();
  const std::size_t text_at = symbol_at + kCircle.size() + 1;
  struct Case {
    std::vector<InstrPiece> pieces;
    std::optional<float> field;
    bool enlarged;
  };
  const Case cases[] = {
      {{{0, 10.5f}, {symbol_at, 16.0f}, {text_at - 1, 10.5f}}, 10.5f, true},
      {{{0, 10.5f}, {symbol_at, 10.5f}, {text_at - 1, 7.5f}}, 10.5f, false},
      {{{0, 10.5f}}, 10.5f, false},
      {{{0, std::nullopt}, {symbol_at, 16.0f}, {text_at - 1, std::nullopt}}, std::nullopt, true},
      {{{0, std::nullopt}, {symbol_at, 16.0f}}, std::nullopt, false},  // the text shares the symbol's piece
      {{}, 10.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces.size());
    const auto form = enclosed_field_form(instr, c.pieces, c.field, "");
    ASSERT_TRUE(form);
    const std::string canonical = "eq \\o\\ac(" + std::string(kCircle) + ",A)";
    EXPECT_EQ(form->first, c.enlarged ? canonical + " \\* enlarge" : canonical);
    EXPECT_EQ(form->second, "A");
  }
}

TEST(EnclosedField, SymbolSecondEscapesAndResults) {
  const std::string instr = "EQ \\o\\ac(\\,," + std::string(kCircle) + ")";
  const std::size_t symbol_at = instr.find(kCircle);
  const std::vector<InstrPiece> pieces = {{0, 10.5f}, {symbol_at, 16.0f}};
  const auto form = enclosed_field_form(instr, pieces, 10.5f, "x");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->first, "eq \\o\\ac(" + std::string(kCircle) + ",\\,) \\* enlarge");
  EXPECT_EQ(form->second, "x");  // a collected result wins over the enclosed text
}

TEST(EnclosedField, OtherInstructionsAreLeftAlone) {
  for (std::string_view instr : {"PAGE", "eq \\f(1,2)", "eq \\o(a,b)", "eq \\o\\ac(x,y)", ""}) {
    SCOPED_TRACE(instr);
    EXPECT_FALSE(enclosed_field_form(instr, {}, std::nullopt, "r"));
  }
}

}  // namespace
}  // namespace inkwright::docx
