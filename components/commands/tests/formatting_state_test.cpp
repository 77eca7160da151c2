// The formatting state query: agreeing values, mixed selections, flags and
// the caret paragraph's style.
#include "formatting_fixture.h"

namespace inkwright::commands {
namespace {

using namespace testing;

const base::JsonValue& key(const base::JsonValue& state, std::string_view name) {
  const base::JsonValue* v = state.find(name);
  if (!v) throw std::out_of_range(std::string(name));
  return *v;
}

TEST(FormatState, CaretInsideABoldWord) {
  auto s = formatting_session("hello world");
  select(s, at(0, 0), at(0, 5));
  run(s, "format.bold");
  run(s, "format.size", args({{"size", 11}}));
  s.selection = doc::Selection::caret(at(0, 2));
  const auto state = run(s, "format.state");
  EXPECT_EQ(key(state, "bold"), base::JsonValue(true));
  EXPECT_EQ(key(state, "size"), base::JsonValue(11.0));
  EXPECT_EQ(key(state, "font"), base::JsonValue("Aptos"));
  EXPECT_EQ(key(state, "style"), base::JsonValue("Normal"));
  EXPECT_EQ(key(state, "color"), base::JsonValue("auto"));
  EXPECT_TRUE(key(state, "highlight").is_null());
  EXPECT_EQ(key(state, "superscript"), base::JsonValue(false));
  EXPECT_EQ(state.as_object()->size(), 22U);
}

TEST(FormatState, MixedSelectionGivesFalseFlagsAndNullValues) {
  auto s = formatting_session("abcdef");
  select(s, at(0, 0), at(0, 3));
  run(s, "format.bold");
  run(s, "format.size", args({{"size", 20}}));
  run(s, "format.color", args({{"color", "FF0000"}}));
  run(s, "format.superscript");
  select(s, at(0, 0), at(0, 6));
  const auto state = run(s, "format.state");
  EXPECT_EQ(key(state, "bold"), base::JsonValue(false));
  EXPECT_TRUE(key(state, "size").is_null());
  EXPECT_TRUE(key(state, "color").is_null());
  EXPECT_EQ(key(state, "font"), base::JsonValue("Aptos"));
  EXPECT_EQ(key(state, "superscript"), base::JsonValue(false));

  select(s, at(0, 0), at(0, 3));
  const auto left = run(s, "format.state");
  EXPECT_EQ(key(left, "color"), base::JsonValue("FF0000"));
  EXPECT_EQ(key(left, "size"), base::JsonValue(20.0));
  EXPECT_EQ(key(left, "superscript"), base::JsonValue(true));
  EXPECT_EQ(key(left, "subscript"), base::JsonValue(false));
}

TEST(FormatState, StyleOfTheCaretParagraph) {
  auto s = formatting_session("title\nbody");
  s.selection = doc::Selection::caret(at(0, 1));
  run(s, "para.set", json(R"({"props": {"style": "Heading1"}})"));
  auto state = run(s, "format.state");
  EXPECT_EQ(key(state, "style"), base::JsonValue("Heading1"));
  EXPECT_EQ(key(state, "styleName"), base::JsonValue("Heading 1"));
  run(s, "para.set", json(R"({"props": {"style": "NoSuchStyle"}})"));
  state = run(s, "format.state");
  EXPECT_EQ(key(state, "styleName"), base::JsonValue("NoSuchStyle"));
}

TEST(FormatState, NeverChangesTheDocument) {
  auto s = formatting_session("abc");
  select(s, at(0, 0), at(0, 3));
  const auto before = s.document;
  const auto undo_depth = s.undo.size();
  run(s, "format.state");
  EXPECT_EQ(s.document, before);
  EXPECT_EQ(s.undo.size(), undo_depth);
}

}  // namespace
}  // namespace inkwright::commands
