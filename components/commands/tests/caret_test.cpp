// Caret movement and selection by character, word, sentence and paragraph.
#include "test_session.h"

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(Caret, LeftAndRightCollapseOrExtend) {
  auto s = session_over("abcdefgh");
  s.selection = doc::Selection{at(0, 2), at(0, 5)};
  run(s, "caret.left");
  EXPECT_EQ(s.selection, doc::Selection::caret(at(0, 2)));
  s.selection = doc::Selection{at(0, 2), at(0, 5)};
  run(s, "caret.right");
  EXPECT_EQ(s.selection, doc::Selection::caret(at(0, 5)));
  s.selection = doc::Selection{at(0, 2), at(0, 5)};
  run(s, "caret.left", args({{"extend", true}}));
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 2), at(0, 4)}));
  // Only the boolean counts as extending.
  run(s, "caret.left", args({{"extend", "true"}}));
  EXPECT_TRUE(s.selection.is_caret());
}

TEST(Caret, StepsOverParagraphEdges) {
  auto s = session_over("ab\ncd");
  s.selection = doc::Selection::caret(at(0, 2));
  run(s, "caret.right");
  EXPECT_EQ(s.selection.focus, at(1, 0));
  run(s, "caret.left");
  EXPECT_EQ(s.selection.focus, at(0, 2));
  s.selection = doc::Selection::caret(at(0, 0));
  run(s, "caret.left");
  EXPECT_EQ(s.selection.focus, at(0, 0));
  s.selection = doc::Selection::caret(at(1, 2));
  run(s, "caret.right");
  EXPECT_EQ(s.selection.focus, at(1, 2));
}

TEST(Caret, WordSteps) {
  auto s = session_over("foo, bar");
  const std::tuple<std::string_view, std::uint64_t, std::uint64_t> cases[] = {
      {"caret.wordRight", 0, 3}, {"caret.wordRight", 3, 5}, {"caret.wordLeft", 5, 0}};
  for (const auto& [id, from, to] : cases) {
    s.selection = doc::Selection::caret(at(0, from));
    run(s, id);
    EXPECT_EQ(s.selection.focus.off, to) << id << " from " << from;
  }
}

TEST(Caret, ParagraphAndStoryMoves) {
  auto s = session_over("one\ntwo\nthree");
  s.selection = doc::Selection::caret(at(1, 2));
  run(s, "caret.paraUp");
  EXPECT_EQ(s.selection.focus, at(1, 0));
  run(s, "caret.paraUp");
  EXPECT_EQ(s.selection.focus, at(0, 0));
  s.selection = doc::Selection::caret(at(2, 1));
  run(s, "caret.paraDown");
  EXPECT_EQ(s.selection.focus, at(2, 5));
  run(s, "caret.docStart", args({{"extend", true}}));
  EXPECT_EQ(s.selection, (doc::Selection{at(2, 5), at(0, 0)}));
  run(s, "caret.docEnd");
  EXPECT_EQ(s.selection, doc::Selection::caret(at(2, 5)));
}

TEST(Caret, DownKeepsItsGoalAcrossAShortLine) {
  auto s = session_over("long line\nab\nanother long");
  s.selection = doc::Selection::caret(at(0, 6));
  run(s, "caret.down");
  EXPECT_EQ(s.selection.focus, at(1, 2));
  run(s, "caret.down");
  EXPECT_EQ(s.selection.focus, at(2, 6));
  run(s, "caret.down");
  EXPECT_EQ(s.selection.focus, at(2, 12));
}

TEST(Caret, SetChecksItsArguments) {
  auto s = session_over("abc");
  EXPECT_EQ(error_of(s, "caret.set", args({{"x", 1}, {"y", 2}})), "bad parameters: `pos` or `page`/`x`/`y` required");
  EXPECT_EQ(error_of(s, "caret.set", args({{"pos", 3}})), "bad parameters: bad `pos`");
  run(s, "caret.set", args({{"pos", engine::pos_to_json(at(0, 9))}}));
  EXPECT_EQ(s.selection.focus, at(0, 3));
}

TEST(Select, Units) {
  auto s = session_over("Hello, world.  Next one.\nsecond\nthird");
  const std::tuple<std::string_view, std::uint64_t, std::uint64_t, std::uint64_t> cases[] = {
      {"select.word", 2, 0, 5}, {"select.word", 6, 6, 7}, {"select.sentence", 2, 0, 15}};
  for (const auto& [id, from, start, end] : cases) {
    s.selection = doc::Selection::caret(at(0, from));
    run(s, id);
    EXPECT_EQ(s.selection, (doc::Selection{at(0, start), at(0, end)})) << id << " at " << from;
  }
  s.selection = doc::Selection::caret(at(1, 2));
  run(s, "select.paragraph");
  EXPECT_EQ(s.selection, (doc::Selection{at(1, 0), at(2, 0)}));
  s.selection = doc::Selection::caret(at(2, 2));
  run(s, "select.paragraph");
  EXPECT_EQ(s.selection, (doc::Selection{at(2, 0), at(2, 5)}));
  run(s, "select.all");
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 0), at(2, 5)}));
}

TEST(Select, TextOccurrencesDoNotOverlap) {
  auto s = session_over("aaaa");
  run(s, "select.text", args({{"text", "aa"}, {"occurrence", 2}}));
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 2), at(0, 4)}));
  run(s, "select.text", args({{"text", "aa"}, {"occurrence", -3}}));
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 0), at(0, 2)}));
  EXPECT_EQ(error_of(s, "select.text", args({{"text", "b"}})), "`b` not found");
  EXPECT_EQ(error_of(s, "select.text", args({{"text", ""}})), "bad parameters: `text` is empty");
}

TEST(Select, DragUnitGrowsByWholeWords) {
  auto s = session_over("alpha beta gamma delta");
  auto drag = [&](std::uint64_t pos) {
    run(s, "select.dragUnit",
        args({{"end", engine::pos_to_json(at(0, 17))},
              {"pos", engine::pos_to_json(at(0, pos))},
              {"start", engine::pos_to_json(at(0, 11))},
              {"unit", "word"}}));
  };
  drag(7);
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 17), at(0, 6)}));
  drag(19);
  EXPECT_EQ(s.selection, (doc::Selection{at(0, 11), at(0, 22)}));
}

TEST(Select, CollapseToEitherEnd) {
  auto s = session_over("0123456789");
  s.selection = doc::Selection{at(0, 9), at(0, 4)};
  run(s, "select.collapse", args({{"end", true}}));
  EXPECT_EQ(s.selection, doc::Selection::caret(at(0, 9)));
  s.selection = doc::Selection{at(0, 9), at(0, 4)};
  run(s, "select.collapse");
  EXPECT_EQ(s.selection, doc::Selection::caret(at(0, 4)));
}

}  // namespace
}  // namespace inkwright::commands
