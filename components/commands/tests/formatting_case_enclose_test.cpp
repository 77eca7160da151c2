// Change case and enclosed characters.
#include "formatting_fixture.h"

#include <doc/enclosed.h>

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(ChangeCase, Modes) {
  struct Case {
    std::string_view text;
    std::uint64_t from;
    std::string_view mode;  ///< empty: automatic
    std::string_view want;
  };
  constexpr Case kCases[] = {
      {"hello world", 0, "", "HELLO WORLD"},
      {"HELLO WORLD", 0, "", "Hello World"},
      {"Hello World", 0, "", "hello world"},
      {"straße", 0, "upper", "STRASSE"},
      {"ΟΔΟΣ", 0, "lower", "οδο\xCF\x82"},
      {"hello. the value 3.5 is ok! yes", 0, "sentence", "Hello. The value 3.5 is ok! Yes"},
      {"xx hello", 3, "sentence", "xx hello"},
      {"jean-luc picard", 0, "title", "Jean-luc Picard"},
      {"Hello", 0, "toggle", "hELLO"},
      {"Hello", 0, "sideways", "Hello"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::string(c.mode));
    auto s = formatting_session(c.text);
    const std::uint64_t end = c.text.size();
    select(s, at(0, c.from), at(0, end));
    run(s, "format.changeCase", c.mode.empty() ? json("{}") : json(R"({"mode": ")" + std::string(c.mode) + "\"}"));
    EXPECT_EQ(para_of(s, 0).text, c.want);
    // The selection still covers the same text, whatever its new length.
    EXPECT_EQ(s.selection.focus.off, para_of(s, 0).text.size());
    EXPECT_EQ(s.selection.anchor.off, c.from);
  }
}

TEST(ChangeCase, TurkicLanguageAndFormatting) {
  auto s = formatting_session("istanbul");
  select(s, at(0, 0), at(0, 8));
  run(s, "format.set", json(R"({"props": {"lang": "tr-TR", "bold": true}})"));
  run(s, "format.changeCase", json(R"({"mode": "upper"})"));
  EXPECT_EQ(para_of(s, 0).text, "\xC4\xB0STANBUL");
  EXPECT_EQ(props_at(s, 0, 0).bold, true);
  EXPECT_EQ(props_at(s, 0, 8).bold, true);
}

TEST(ChangeCase, TrackedRewriteKeepsTheOldTextAsADeletion) {
  auto s = formatting_session("abc");
  s.document.settings.trackChanges = true;
  select(s, at(0, 0), at(0, 3));
  run(s, "format.changeCase", json(R"({"mode": "upper"})"));
  EXPECT_EQ(para_of(s, 0).text, "abcABC");
  EXPECT_TRUE(props_at(s, 0, 0).del.has_value());
  EXPECT_TRUE(props_at(s, 0, 3).ins.has_value());
  EXPECT_FALSE(props_at(s, 0, 3).del.has_value());
}

TEST(ChangeCase, CaretBetweenSpacesChangesNothing) {
  auto s = formatting_session("a  b");
  select(s, at(0, 2), at(0, 2));
  const auto before = s.document;
  run(s, "format.changeCase");
  EXPECT_EQ(s.document, before);
}

std::optional<doc::EnclosedChars> enclosure_at(const engine::Session& s, std::uint64_t off) {
  const doc::InlineObject* object = doc::para_object_at(para_of(s, 0), off);
  const auto* field = object ? object->get<doc::InlineObject::Field>() : nullptr;
  return field ? doc::parse_enclosure_field(field->instr) : std::nullopt;
}

TEST(EncloseChars, EnclosesRemovesAndReshapes) {
  auto s = formatting_session("a\xE4\xB8\xADz");  // a中z
  select(s, at(0, 1), at(0, 4));
  run(s, "format.enclose", json(R"({"shape": "Circle"})"));
  auto chars = enclosure_at(s, 1);
  ASSERT_TRUE(chars);
  EXPECT_EQ(chars->text, "\xE4\xB8\xAD");
  EXPECT_EQ(chars->shape, doc::EnclosureShape::Circle);
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 1), at(0, 4)}));

  select(s, at(0, 4), at(0, 4));
  run(s, "format.enclose", json(R"({"shape": "diamond", "style": "enlarge"})"));
  chars = enclosure_at(s, 1);
  ASSERT_TRUE(chars);
  EXPECT_EQ(chars->shape, doc::EnclosureShape::Diamond);
  EXPECT_TRUE(chars->enlarge);

  select(s, at(0, 4), at(0, 4));
  run(s, "format.enclose", json(R"({"shape": null})"));
  EXPECT_EQ(para_of(s, 0).text, "a\xE4\xB8\xADz");
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 1), at(0, 4)}));
}

TEST(EncloseChars, Errors) {
  struct Case {
    std::string_view text;
    std::uint64_t from, to;
    std::string_view args;
    std::string_view want;
  };
  constexpr Case kCases[] = {
      {"ab", 0, 2, "{}", "bad parameters: `shape` is required: circle, square, triangle, diamond, or null to remove"},
      {"ab", 0, 2, R"({"shape": "star"})", "bad parameters: shape: circle|square|triangle|diamond|null"},
      {"ab", 0, 2, R"({"shape": "circle", "style": "big"})", "bad parameters: style: shrink|enlarge"},
      {"ab", 0, 2, R"({"shape": "circle", "text": "abc"})",
       "bad parameters: text: one full-width character or up to two half-width characters"},
      {"\xE4\xB8\xAD\xE6\x96\x87", 0, 6, R"({"shape": "circle"})",
       "select one full-width character or up to two half-width characters"},
      {"ab", 1, 1, R"({"shape": "circle"})", "select the characters to enclose"},
      {"ab", 0, 2, R"({"shape": null})", "no enclosed characters at the selection"},
      {"ab", 0, 2, R"({"shape": "square"})", "<succeeded>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    auto s = formatting_session(c.text);
    select(s, at(0, c.from), at(0, c.to));
    const auto before = s.document;
    EXPECT_EQ(error_of(s, "format.enclose", json(c.args)), c.want);
    if (c.want != "<succeeded>") {
      EXPECT_EQ(s.document, before);
    }
  }
}

TEST(EncloseChars, NewEnclosureAtTheCaret) {
  auto s = formatting_session("ab");
  select(s, at(0, 1), at(0, 1));
  run(s, "format.enclose", json(R"({"shape": "circle", "text": "1"})"));
  auto chars = enclosure_at(s, 1);
  ASSERT_TRUE(chars);
  EXPECT_EQ(chars->text, "1");
}

}  // namespace
}  // namespace inkwright::commands
