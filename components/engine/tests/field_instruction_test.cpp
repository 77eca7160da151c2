// Field codes split into name, arguments and switches.
#include <engine/field_instruction.h>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

using Switches = std::vector<std::pair<char32_t, std::optional<std::string>>>;

TEST(FieldInstruction, Parses) {
  struct Case {
    std::string code;
    FieldInstruction expected;
  };
  const Case cases[] = {
      {"", {}},
      {" \t\n ", {}},
      {"REF  _Ref123 \\h \\* MERGEFORMAT", {"REF", {"_Ref123"}, Switches{{U'h', std::nullopt}, {U'*', "MERGEFORMAT"}}}},
      {"= 1 + 2", {"", {"1", "+", "2"}, {}}},
      {"=SUM(ABOVE)", {"SUM(ABOVE)", {}, {}}},
      {"\"quoted name\" arg", {"QUOTED NAME", {"arg"}, {}}},
      {"seq Figure \\H", {"SEQ", {"Figure"}, Switches{{U'h', std::nullopt}}}},
      {"XE \\f \"\\x\"", {"XE", {}, Switches{{U'f', "\\x"}}}},
      {"TOC \\o \"1-3\"", {"TOC", {}, Switches{{U'o', "1-3"}}}},
      {"REF \"open quote rest", {"REF", {"open quote rest"}, {}}},
      {"A \"say \\\"hi\\\" \\\\ \\n\"", {"A", {"say \"hi\" \\ \\n"}, {}}},
      {"A \\ b", {"A", {"\\", "b"}, {}}},
      {"A x\"y\"", {"A", {"x", "y"}, {}}},
      {"A \"\"", {"A", {""}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(parse_field_instruction(c.code), c.expected);
  }
}

TEST(FieldInstruction, TableOfFiguresAndPSwitch) {
  EXPECT_TRUE(is_table_of_figures(parse_field_instruction("TOC \\c \"Figure\"")));
  EXPECT_TRUE(is_table_of_figures(parse_field_instruction("toc \\a")));
  EXPECT_FALSE(is_table_of_figures(parse_field_instruction("TOC \\o \"1-3\"")));
  struct Case {
    const char* code;
    bool has;
  };
  const Case cases[] = {{"PAGEREF x \\p", true}, {"PAGEREF x \\p \\h", true}, {"REF x \\P\\h", true},
                        {"REF x \\pp", false},   {"REF x \\p1", false},       {"p REF", false},
                        {"REF \\h", false}};
  for (const auto& c : cases) EXPECT_EQ(field_has_p_switch(c.code), c.has) << c.code;
}

}  // namespace
}  // namespace inkwright::engine
