// Searching stories and replacing, through the commands.
#include <commands/find_pattern.h>
#include <doc/range_edit.h>

#include "test_session.h"

namespace inkwright::commands {
namespace {

using namespace testing;

std::size_t count_of(const base::JsonValue& result) { return *result.find("count")->as_u64(); }

TEST(Find, MarksBetweenParagraphs) {
  auto s = session_over("ax\nab\nc");
  auto result = run(s, "edit.find", args({{"text", "x^p"}}));
  EXPECT_EQ(count_of(result), 1u);
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 1), at(1, 0)}));
  run(s, "edit.find", args({{"text", "^pa"}}));
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 2), at(1, 1)}));
  // Never after the last paragraph.
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", "c^p"}}))), 0u);
}

TEST(Find, EmptyMatchesAndEmptyTextFindNothing) {
  auto s = session_over("aaa");
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", "x*"}, {"regex", true}}))), 0u);
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", ""}}))), 0u);
  EXPECT_EQ(error_of(s, "edit.findNext", base::JsonValue::object()), "no matches");
}

TEST(Find, TrackedDeletionSplitsTheSearchButNotWordTests) {
  auto s = session_over("concat axb");
  // "cat" is cut off from "con" by a deleted "x"-free run boundary: mark "t"
  // of "concat"... here the deleted run is the x of "axb".
  auto revision = engine::revision_for_author(s, doc::RevisionKind::Delete);
  ASSERT_TRUE(doc::format_range(s.document, at(0, 8), at(0, 9), [&](doc::CharProps& p) { p.del = revision; }));
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", "ab"}}))), 0u);
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", "x"}}))), 0u);
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", "b"}}))), 1u);
  EXPECT_EQ(count_of(run(s, "edit.find", args({{"text", "cat"}, {"wholeWord", true}}))), 0u);
}

TEST(Find, StepsWrapBothWays) {
  auto s = session_over("x1 x2 x3");
  run(s, "edit.find", args({{"text", "x"}}));
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 0), at(0, 1)}));
  run(s, "edit.findNext");
  run(s, "edit.findNext");
  EXPECT_EQ(s.selection.anchor, at(0, 6));
  run(s, "edit.findNext");
  EXPECT_EQ(s.selection.anchor, at(0, 0));
  run(s, "edit.findPrevious");
  EXPECT_EQ(s.selection.anchor, at(0, 6));
}

TEST(Find, BadPatternsAreBadParameters) {
  auto s = session_over("text");
  EXPECT_EQ(error_of(s, "edit.find", args({{"text", "[z-a]"}, {"wildcards", true}})),
            "bad parameters: [z-a] is not in ascending order");
  EXPECT_TRUE(error_of(s, "edit.find", args({{"text", "(a"}, {"regex", true}})).starts_with("bad parameters: bad pattern: "));
}

TEST(Find, PathologicalPatternGivesUp) {
  auto s = session_over(std::string(200, 'a') + "b");
  EXPECT_EQ(error_of(s, "edit.find", args({{"text", "(a*)*c"}, {"regex", true}})),
            "bad parameters: the search took too long; try a simpler pattern");
}

TEST(Replace, AllWithCodesAndGroups) {
  struct Case {
    std::string text;
    std::vector<base::JsonObject::Member> options;
    std::vector<std::string> after;
    std::size_t replaced;
  };
  const Case cases[] = {
      {"one two one", {{"text", "one"}, {"with", "1"}}, {"1 two 1"}, 2},
      {"ab", {{"text", "(a)(b)"}, {"with", "\\2\\1"}, {"wildcards", true}}, {"ba"}, 1},
      {"ab", {{"text", "(a)(b)"}, {"with", "\\2\\1"}, {"regex", true}}, {"\\2\\1"}, 1},
      {"xMy", {{"text", "M"}, {"with", "a^pb"}}, {"xa", "by"}, 1},
      {"a b", {{"text", " "}, {"with", "^p"}}, {"a", "b"}, 1},
      {"cat concat", {{"text", "<cat>"}, {"with", "dog"}, {"wildcards", true}}, {"dog concat"}, 1},
      {"a1 b22", {{"text", "^#"}, {"with", "[^&]"}}, {"a[1] b[2][2]"}, 3},
      {"nothing", {{"text", "zz"}, {"with", "y"}}, {"nothing"}, 0},
  };
  for (const Case& c : cases) {
    auto s = session_over(c.text);
    auto result = run(s, "edit.replaceAll", args(c.options));
    EXPECT_EQ(*result.find("replaced")->as_u64(), c.replaced) << c.text;
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(para_text(s, static_cast<std::uint32_t>(i)), c.after[i]) << c.text;
    EXPECT_EQ(s.notice, "All done. We made " + std::to_string(c.replaced) + " replacements.");
  }
}

TEST(Replace, OneAtATimeReplacesOnlyAnExactSelection) {
  auto s = session_over("a a a");
  auto first = run(s, "edit.replace", args({{"text", "a"}, {"with", "b"}}));
  EXPECT_EQ(para_text(s, 0), "a a a");
  EXPECT_EQ(*first.find("remaining")->as_u64(), 3u);
  run(s, "edit.replace");
  EXPECT_EQ(para_text(s, 0), "b a a");
}

TEST(Replace, UndoRestoresTheDocument) {
  auto s = session_over("one two one\nthree one");
  const doc::Document before = s.document;
  run(s, "edit.replaceAll", args({{"text", "one"}, {"with", "1^p"}}));
  EXPECT_NE(s.document, before);
  run(s, "edit.undo");
  EXPECT_EQ(s.document, before);
}

TEST(Replace, ClipboardCodeMakesParagraphs) {
  auto s = session_over("X");
  s.clipboard_text = "a\r\nb\nc";
  run(s, "edit.replaceAll", args({{"text", "X"}, {"with", "^c"}}));
  EXPECT_EQ(para_text(s, 0), "a");
  EXPECT_EQ(para_text(s, 1), "b");
  EXPECT_EQ(para_text(s, 2), "c");
}

TEST(GoTo, ParagraphsBookmarksAndTheDialog) {
  auto s = session_over("one\ntwo\nthree");
  run(s, "edit.goto", args({{"paragraph", 3}}));
  EXPECT_EQ(s.selection, doc::Selection::caret(at(2, 0)));
  run(s, "edit.goto", args({{"paragraph", 9}}));
  EXPECT_EQ(s.selection, doc::Selection::caret(at(2, 0)));
  EXPECT_EQ(error_of(s, "edit.goto", args({{"bookmark", "nowhere"}})), "no bookmark `nowhere`");
  run(s, "edit.goto", args({{"bookmark", "_top"}}));
  EXPECT_EQ(s.selection, doc::Selection::caret(at(0, 0)));
  s.ui_requests.clear();
  run(s, "edit.goto");
  ASSERT_EQ(s.ui_requests.size(), 1u);
  EXPECT_EQ(*s.ui_requests[0].find("open")->as_string(), "goto");
}

TEST(GoBack, WalksTheRecentEditPlaces) {
  auto s = session_over("one\ntwo\nthree");
  EXPECT_EQ(error_of(s, "edit.goBack", base::JsonValue::object()), "no edits to go back to yet");
  s.selection = doc::Selection::caret(at(0, 3));
  run(s, "text.insert", args({{"text", "!"}}));
  s.selection = doc::Selection::caret(at(2, 5));
  run(s, "text.insert", args({{"text", "?"}}));
  run(s, "caret.docStart");
  run(s, "edit.goBack");
  EXPECT_EQ(s.selection, doc::Selection::caret(at(2, 6)));
  run(s, "edit.goBack");
  EXPECT_EQ(s.selection, doc::Selection::caret(at(0, 4)));
}

}  // namespace
}  // namespace inkwright::commands
