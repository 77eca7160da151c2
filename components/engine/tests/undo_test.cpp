// Undo and redo snapshots: the cap, typing runs, redo clearing, the
// AutoCorrect exception learned by undo, checkpoint and rollback.
#include <engine/undo.h>

#include <gtest/gtest.h>

#include <engine/edit_primitives.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;
using testing::body_text;

Session plain(std::string_view text) { return testing::session_with(text, {}); }

// A change the test can see: one more character at the start.
void edit(Session& s, std::string_view label, std::string_view text = "x") {
  session_push_undo(s, label);
  s.selection = doc::Selection::caret(body_pos(0, 0));
  ASSERT_TRUE(insert_text_at_selection(s, text, true));
}

TEST(Undo, TheFiveHundredAndFirstPushDropsTheOldest) {
  Session s = plain("");
  for (int i = 0; i < 501; ++i) session_push_undo(s, "Step " + std::to_string(i));
  EXPECT_EQ(s.undo.size(), kMaxUndoSteps);
  EXPECT_EQ(s.undo_dropped, 1u);
  EXPECT_EQ(s.undo.front()->label, "Step 1");
  EXPECT_EQ(s.undo.back()->label, "Step 500");
}

TEST(Undo, TypingLabelsMergeOnlyWithinARun) {
  struct Case {
    std::vector<const char*> labels;
    std::size_t steps;
  };
  const Case cases[] = {
      {{"Typing", "Typing", "Typing"}, 1},
      {{"Typing", "Bold", "Typing"}, 3},
      {{"typing", "typing"}, 2},  // the merge is case-sensitive
  };
  for (const auto& c : cases) {
    Session s = plain("");
    for (const char* label : c.labels) session_push_undo(s, label);
    EXPECT_EQ(s.undo.size(), c.steps);
  }
}

TEST(Undo, UndoThenRedoRestoresDocumentAndSelection) {
  Session s = plain("one");
  edit(s, "Edit", "ab");
  const auto after_text = body_text(s, 0);
  const auto after_selection = s.selection;
  const auto generation = s.generation;
  ASSERT_TRUE(session_undo(s));
  EXPECT_EQ(body_text(s, 0), "one");
  ASSERT_TRUE(session_redo(s));
  EXPECT_EQ(body_text(s, 0), after_text);
  EXPECT_EQ(s.selection, after_selection);
  EXPECT_EQ(s.generation, generation + 2);
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(s.undo.size(), 1u);
  EXPECT_TRUE(s.redo.empty());
}

TEST(Undo, ANewPushEmptiesRedoButAnAutoFormatStateDoesNot) {
  Session s = plain("one");
  edit(s, "Edit");
  ASSERT_TRUE(session_undo(s));
  ASSERT_EQ(s.redo.size(), 1u);
  session_push_undo_state(s, "AutoFormat", s.document, s.selection);
  EXPECT_EQ(s.redo.size(), 1u);
  session_push_undo(s, "Edit");
  EXPECT_TRUE(s.redo.empty());
}

TEST(Undo, EmptyListsReportNothingAndStillDropTheCorrection) {
  Session s = plain("one");
  s.typing_run = true;
  s.last_autocorrect = AutoCorrectEvent{"word", std::nullopt, 99};
  EXPECT_FALSE(session_undo(s));
  EXPECT_FALSE(s.last_autocorrect);
  EXPECT_FALSE(s.typing_run);
  EXPECT_FALSE(session_redo(s));
  EXPECT_EQ(s.generation, 1u);
}

TEST(Undo, UndoingTheCorrectionStepTeachesAnException) {
  struct Case {
    const char* name;
    bool right_after;
    std::size_t expected;
  };
  const Case cases[] = {{"right after the correction", true, 1}, {"one command later", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = plain("one");
    session_push_undo_state(s, "AutoFormat", s.document, s.selection);
    AutoCorrectEvent event;
    event.initial_caps_word = "THe";
    event.undo_position = s.undo.size() + s.undo_dropped;
    s.last_autocorrect = event;
    if (!c.right_after) session_push_undo(s, "Other");
    ASSERT_TRUE(session_undo(s));
    EXPECT_EQ(s.prefs.autocorrect.initial_caps_exceptions.size(), c.expected);
  }
}

TEST(Undo, RollbackRestoresStepsThatFellOffDuringAPreview) {
  Session s = plain("one");
  for (int i = 0; i < 499; ++i) session_push_undo(s, "Step " + std::to_string(i));
  const auto before = s.undo;
  const auto checkpoint = session_checkpoint(s);
  for (int i = 0; i < 3; ++i) edit(s, "Preview");
  EXPECT_EQ(s.undo_dropped, 2u);
  session_rollback(s, checkpoint);
  EXPECT_EQ(s.undo, before);
  EXPECT_EQ(s.undo_dropped, 0u);
  EXPECT_EQ(body_text(s, 0), "one");
}

TEST(Undo, ReplacingTheDocumentClearsHistory) {
  Session s = plain("one");
  edit(s, "Edit");
  ASSERT_TRUE(session_undo(s));
  edit(s, "Edit");
  const auto serial = s.document_serial;
  const auto generation = s.generation;
  s.path = "/tmp/kept.docx";
  s.password = SecretBytes({1, 2, 3});
  session_replace_document(s, doc::document_from_plain_text("new\ntext"));
  EXPECT_TRUE(s.undo.empty());
  EXPECT_TRUE(s.redo.empty());
  EXPECT_FALSE(s.modified);
  EXPECT_EQ(s.document_serial, serial + 1);
  EXPECT_EQ(s.generation, generation + 1);
  EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(0, 0)));
  EXPECT_EQ(s.path, std::optional<std::string>("/tmp/kept.docx"));
  EXPECT_FALSE(s.password);
}

TEST(Undo, SnapshotsShareUnchangedBlocks) {
  Session s = plain("a\nb\nc\nd");
  edit(s, "Edit");
  const auto& snapshot = s.undo.back()->document;
  // Only the edited paragraph was copied.
  EXPECT_NE(snapshot.body[0], s.document.body[0]);
  for (std::size_t i = 1; i < s.document.body.size(); ++i) EXPECT_EQ(snapshot.body[i], s.document.body[i]);
}

}  // namespace
}  // namespace inkwright::engine
