#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "doc/enclosed.h"

namespace inkwright::doc {
namespace {

TEST(Enclosed, BuildInstruction) {
  struct Case {
    EnclosedChars chars;
    std::string_view expected;
  };
  const Case cases[] = {
      {{"a(b", false, EnclosureShape::Diamond}, "eq \\o\\ac(\u25C7,a\\(b)"},
      {{"1", true, EnclosureShape::Circle}, "eq \\o\\ac(\u25CB,1) \\* enlarge"},
      {{"\u5B57", false, EnclosureShape::Square}, "eq \\o\\ac(\u25A1,\u5B57)"},
      {{",;\\)", false, EnclosureShape::Triangle}, "eq \\o\\ac(\u25B3,\\,\\;\\\\\\))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(enclosure_field_instr(c.chars), c.expected);
    // Every instruction built here reads back to the same enclosed character.
    EXPECT_EQ(parse_enclosure_field(enclosure_field_instr(c.chars)), c.chars);
  }
  EXPECT_EQ(enclosure_eq_instr({"1", true, EnclosureShape::Circle}), "eq \\o\\ac(\u25CB,1)");
}

TEST(Enclosed, ParseEnclosure) {
  struct Case {
    std::string_view instr;
    std::optional<EnclosedChars> expected;
  };
  const Case cases[] = {
      {"EQ \\O\\AC(\u25A1,A)", EnclosedChars{"A", false, EnclosureShape::Square}},
      {"eq \\o\\ac(A,\u25EF)", EnclosedChars{"A", false, EnclosureShape::Circle}},
      {"eq \\o\\ac(A,B)", std::nullopt},
      {" eq  \\o \\al (\u25B5, x ) \\* ENLARGE ", EnclosedChars{" x ", true, EnclosureShape::Triangle}},
      {"eq \\o\\ac(\u25C7, )", std::nullopt},  // blank text
      {"eq \\o\\ac(\u25C7,x,y)", std::nullopt},  // three arguments
      {"eq \\o\\ac(\u25C7,x) \\* enlarged", EnclosedChars{"x", false, EnclosureShape::Diamond}},
      {"eq \\o\\ac(\u25C7,x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instr);
    EXPECT_EQ(parse_enclosure_field(c.instr), c.expected);
  }
}

TEST(Enclosed, ParseOverstrike) {
  struct Case {
    std::string_view instr;
    std::optional<OverstrikeField> expected;
  };
  const Case cases[] = {
      {"eq \\o(a,b)", OverstrikeField{{"a", "b"}, OverstrikeAlign::Center}},
      {"eq \\o\\al(a;b)", OverstrikeField{{"a", "b"}, OverstrikeAlign::Left}},
      {"Eq\\o \\AR \\ac \\ar(x)", OverstrikeField{{"x"}, OverstrikeAlign::Right}},
      {"eq \\o(f(a,b),c) tail", OverstrikeField{{"fa,b", "c"}, OverstrikeAlign::Center}},
      {"eq \\o(\\up 5x,\\,)", OverstrikeField{{"x", ","}, OverstrikeAlign::Center}},
      {"eq \\o()", OverstrikeField{{""}, OverstrikeAlign::Center}},
      {"eqn \\o(a)", std::nullopt},
      {"e \\o(a)", std::nullopt},
      {"eq \\x(a)", std::nullopt},
      {"eq \\o\\ab(a)", std::nullopt},
      {"eq \\o x(a)", std::nullopt},
      {"eq \\o(a,(b)", std::nullopt},
      {"eq \\o", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instr);
    EXPECT_EQ(parse_overstrike_field(c.instr), c.expected);
  }
}

TEST(Enclosed, OverstrikeKeepsSixteenArguments) {
  std::string instr = "eq \\o(";
  for (int k = 0; k < 20; ++k) instr += (k ? "," : "") + std::to_string(k);
  instr += ")";
  const auto field = parse_overstrike_field(instr);
  ASSERT_TRUE(field);
  ASSERT_EQ(field->args.size(), 16u);
  EXPECT_EQ(field->args.front(), "0");
  EXPECT_EQ(field->args.back(), "15");
}

TEST(Enclosed, StripSwitches) {
  struct Case {
    std::string_view arg;
    std::string_view expected;
  };
  const Case cases[] = {
      {"\\up 5x", "x"},       {"\\,", ","},         {"\\\\", "\\"},     {"(a)", "a"},
      {"a\\", "a"},           {"\\s\\up-3.5 y", " y"}, {"\\ 7z", "z"},  {"\\do10\\(q", "(q"},
      {"\u25CB", "\u25CB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(strip_eq_switches(c.arg), c.expected);
  }
}

TEST(Enclosed, ShapesAndStyles) {
  EXPECT_EQ(enclosure_from_char(" \u3007 "), EnclosureShape::Circle);
  EXPECT_EQ(enclosure_from_char("\u2B1C"), EnclosureShape::Square);
  EXPECT_EQ(enclosure_from_char("\u22BF"), EnclosureShape::Triangle);
  EXPECT_EQ(enclosure_from_char("\u22C4"), EnclosureShape::Diamond);
  EXPECT_EQ(enclosure_from_char("\u25CB\u25CB"), std::nullopt);
  EXPECT_EQ(enclosure_from_char(""), std::nullopt);
  EXPECT_EQ(enclosure_from_name(" Diamond "), EnclosureShape::Diamond);
  EXPECT_EQ(enclosure_from_name("CIRCLE"), EnclosureShape::Circle);
  EXPECT_EQ(enclosure_from_name("oval"), std::nullopt);
  EXPECT_EQ(enclosure_style_from_name(" Enlarge"), true);
  EXPECT_EQ(enclosure_style_from_name("shrink"), false);
  EXPECT_EQ(enclosure_style_from_name("grow"), std::nullopt);
}

TEST(Enclosed, TextValid) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"ab", true},           {"\u5B57\u5B57", false}, {"\u5B57a", false}, {"abc", false}, {"\u5B57", true},
      {"", false},            {"a\t", false},          {"\uFFFC", false},  {"a\u0085", false},
      {"\uAC00", true},       {"1\uFF21", false},      {"\U00020000", true}, {"a\U00020001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(enclosure_text_valid(c.text), c.valid);
  }
}

TEST(Enclosed, CombineBracketsAndLigatures) {
  EXPECT_EQ(combine_brackets_from_str("curly"), CombineBrackets::Curly);
  EXPECT_EQ(combine_brackets_from_str("none"), CombineBrackets::None);
  EXPECT_EQ(combine_brackets_from_str("Round"), std::nullopt);
  EXPECT_EQ(combine_brackets_from_str(" round"), std::nullopt);

  struct Case {
    Ligatures lig;
    std::string_view text;
  };
  const Case cases[] = {
      {{false, false, false, false}, "none"},
      {{true, true, true, true}, "all"},
      {{true, false, true, false}, "standardHistorical"},
      {{false, true, true, true}, "contextualHistoricalDiscretional"},
      {{false, false, false, true}, "discretional"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ligatures_to_str(c.lig), c.text);
    EXPECT_EQ(ligatures_from_str(c.text), c.lig);
  }
  EXPECT_EQ(ligatures_from_str("Standard"), std::nullopt);
  EXPECT_EQ(ligatures_from_str("historicalStandard"), std::nullopt);
  EXPECT_EQ(ligatures_from_str(""), std::nullopt);
  // All sixteen combinations read back.
  for (unsigned n = 0; n < 16; ++n) {
    Ligatures lig{(n & 1u) != 0, (n & 2u) != 0, (n & 4u) != 0, (n & 8u) != 0};
    EXPECT_EQ(ligatures_from_str(ligatures_to_str(lig)), lig);
  }
}

}  // namespace
}  // namespace inkwright::doc
