// Typing, deleting and the AutoFormat rules through the dispatcher.
#include <gtest/gtest.h>

#include <commands/install.h>
#include <doc/content_control.h>
#include <doc/document.h>
#include <doc/inline_object.h>
#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/session.h>
#include <engine/undo.h>

namespace inkwright::commands {
namespace {

engine::Session session_over(std::string_view text) {
  auto registry = std::make_shared<engine::CommandRegistry>(engine::build_command_registry());
  install_editing_commands(*registry);
  return engine::session_new_with_registry(doc::document_from_plain_text(text), std::move(registry));
}

std::string para_text(const engine::Session& s, std::uint32_t index) {
  const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{index});
  return p ? p->text : "<none>";
}

base::JsonValue args(std::vector<base::JsonObject::Member> members) {
  return base::JsonValue(base::JsonObject::from_members(std::move(members)));
}

void run(engine::Session& s, std::string_view id, const base::JsonValue& a = base::JsonValue::object()) {
  auto result = engine::session_execute(s, id, a);
  ASSERT_TRUE(result) << id << ": " << result.error().display();
}

void type(engine::Session& s, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) run(s, "text.insert", args({{"text", std::string(1, text[i])}}));
}

void caret(engine::Session& s, std::uint32_t para, std::uint64_t off) {
  s.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {para}, off});
}

TEST(Typing, SmartQuotesFollowWhatIsBeforeTheCaret) {
  struct Case {
    std::string before;
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {"", "\"", "\u201C"},           {"a", "\"", "a\u201D"},           {"(", "\"", "(\u201C"},
      {"\u2014", "\"", "\u2014\u201C"}, {"\u2018", "\"", "\u2018\u201C"}, {"a", "'", "a\u2019"},
      {"\u201C", "'", "\u201C\u2018"},
  };
  for (const Case& c : cases) {
    auto s = session_over(c.before);
    caret(s, 0, c.before.size());
    run(s, "text.insert", args({{"text", c.typed}}));
    EXPECT_EQ(para_text(s, 0), c.expected) << "after [" << c.before << "]";
  }
  auto s = session_over("");
  run(s, "text.insert", args({{"text", "\""}, {"raw", true}}));
  EXPECT_EQ(para_text(s, 0), "\"");
}

TEST(Typing, SelectionReplacedOrKeptByTheOption) {
  auto s = session_over("hello world");
  s.selection = doc::Selection{doc::Pos{doc::StoryRef::body(), {0}, 6}, doc::Pos{doc::StoryRef::body(), {0}, 11}};
  run(s, "text.insert", args({{"text", "X"}}));
  EXPECT_EQ(para_text(s, 0), "hello X");
  s.prefs.typing_replaces_selection = false;
  s.selection = doc::Selection{doc::Pos{doc::StoryRef::body(), {0}, 0}, doc::Pos{doc::StoryRef::body(), {0}, 5}};
  run(s, "text.insert", args({{"text", "Y"}}));
  EXPECT_EQ(para_text(s, 0), "Yhello X");
}

TEST(Typing, OvertypeNeverTakesObjectsOrLineBreaks) {
  auto s = session_over("abcd");
  s.prefs.overtype = true;
  caret(s, 0, 1);
  run(s, "text.insert", args({{"text", "xy"}}));
  EXPECT_EQ(para_text(s, 0), "axyd");
  run(s, "text.insert", args({{"text", "\n"}}));
  EXPECT_EQ(para_text(s, 0), "axy\nd");
}

TEST(Typing, DashRule) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"well -- known", "well \u2013 known "}, {"a - b", "a \u2013 b "},   {"word--word", "word\u2014word "},
      {"a -- b c", "a -- b c "},               {"x --y", "x --y "},        {"--x", "--x "},
  };
  for (const Case& c : cases) {
    auto s = session_over(c.text);
    caret(s, 0, c.text.size());
    run(s, "text.insert", args({{"text", " "}}));
    EXPECT_EQ(para_text(s, 0), c.expected) << c.text;
  }
}

TEST(Typing, AutoFormatChangeIsItsOwnUndoStep) {
  auto s = session_over("");
  type(s, "a--b ");
  EXPECT_EQ(para_text(s, 0), "a\u2014b ");
  ASSERT_GE(s.undo.size(), 2u);
  EXPECT_EQ(s.undo.back()->label, "AutoFormat");
  run(s, "edit.undo");
  EXPECT_EQ(para_text(s, 0), "a--b ");
  run(s, "edit.undo");
  EXPECT_EQ(para_text(s, 0), "");
}

TEST(Typing, ListPrefixesStartLists) {
  auto s = session_over("");
  type(s, "* ");
  const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{0});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->text, "");
  ASSERT_TRUE(p->props.numbering);
  EXPECT_NE(p->props.numbering->num, 0u);
  EXPECT_EQ(p->props.style.value_or(""), "ListParagraph");
  // Numbered prefixes in two paragraphs give two lists.
  auto t = session_over("\n");
  type(t, "1. ");
  caret(t, 1, 0);
  type(t, "1. ");
  const doc::Paragraph* a = doc::paragraph_at(t.document, doc::StoryRef::body(), doc::Path{0});
  const doc::Paragraph* b = doc::paragraph_at(t.document, doc::StoryRef::body(), doc::Path{1});
  ASSERT_TRUE(a && b && a->props.numbering && b->props.numbering);
  EXPECT_NE(a->props.numbering->num, b->props.numbering->num);
}

TEST(Typing, EnterTurnsARowOfHyphensIntoABorder) {
  auto s = session_over("");
  type(s, "---");
  run(s, "text.newParagraph");
  const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{0});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->text, "");
  ASSERT_TRUE(p->props.borders && p->props.borders->bottom);
  run(s, "edit.undo");
  EXPECT_EQ(para_text(s, 0), "---");
  EXPECT_EQ(para_text(s, 1), "");
}

TEST(Deleting, BackspaceDeleteAndWords) {
  auto s = session_over("foo, bar\nnext");
  caret(s, 0, 8);
  run(s, "text.deleteWordBack");
  EXPECT_EQ(para_text(s, 0), "foo, ");
  run(s, "text.deleteWordBack");
  EXPECT_EQ(para_text(s, 0), "");
  run(s, "text.delete");
  EXPECT_EQ(para_text(s, 0), "next");
  caret(s, 0, 0);
  run(s, "text.deleteWordForward");
  EXPECT_EQ(para_text(s, 0), "");
  auto t = session_over("ab\ncd");
  caret(t, 1, 0);
  run(t, "text.backspace");
  EXPECT_EQ(para_text(t, 0), "abcd");
  run(t, "text.backspace");
  EXPECT_EQ(para_text(t, 0), "acd");
}

TEST(Deleting, BackspaceTakesACombiningMarkWithItsLetter) {
  auto s = session_over("e\u0301");
  caret(s, 0, 3);
  run(s, "text.backspace");
  EXPECT_EQ(para_text(s, 0), "");
}

TEST(Deleting, AnEmptiedControlShowsItsPlaceholderAgain) {
  auto s = session_over("");
  auto para = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0});
  ASSERT_TRUE(para);
  doc::ContentControl control = doc::new_content_control(doc::ControlKind{});
  control.placeholder_text = "Type here";
  ASSERT_TRUE(doc::para_insert_object(**para, 0, doc::InlineObject(doc::InlineObject::ControlStart{control}), {}));
  ASSERT_TRUE(doc::para_insert_object(**para, 3, doc::InlineObject(doc::InlineObject::ControlEnd{}), {}));
  ASSERT_TRUE(doc::para_insert_text(**para, 3, "x", {}));
  caret(s, 0, 4);
  run(s, "text.backspace");
  EXPECT_EQ(para_text(s, 0), "\uFFFCType here\uFFFC");
  EXPECT_EQ(s.selection, doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {0}, 3}));
}

TEST(Symbols, InsertTheirCharacters) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"text.nbsp", "\u00A0"},      {"text.emDash", "\u2014"},     {"text.copyright", "\u00A9"},
      {"text.trademark", "\u2122"}, {"text.ellipsis", "\u2026"},   {"text.nbHyphen", "\u2011"},
      {"text.insertTab", "\t"},     {"text.lineBreak", "\n"},      {"text.pageBreak", "\f"}};
  for (const auto& [id, expected] : cases) {
    auto s = session_over("");
    run(s, id);
    EXPECT_EQ(para_text(s, 0), expected) << id;
  }
  auto s = session_over("00e9");
  caret(s, 0, 4);
  run(s, "text.toggleUnicode");
  EXPECT_EQ(para_text(s, 0), "\u00E9");
  run(s, "text.toggleUnicode");
  EXPECT_EQ(para_text(s, 0), "00E9");
  auto t = session_over("");
  run(t, "text.typeCode", args({{"code", "0150"}}));
  EXPECT_EQ(para_text(t, 0), "\u2013");
}

TEST(Typing, MissingTextIsABadParameter) {
  auto s = session_over("");
  auto result = engine::session_execute(s, "text.insert", args({{"text", 5}}));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().display(), "bad parameters: `text` (string) is required");
}

}  // namespace
}  // namespace inkwright::commands
