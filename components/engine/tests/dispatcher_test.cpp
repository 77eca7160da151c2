// The dispatcher's order of steps, its error texts, rollback and upkeep.
#include <engine/dispatch.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include <engine/edit_primitives.h>
#include <engine/undo.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;
using testing::body_text;
using testing::session_with;
using testing::test_spec;

CommandResult insert_handler(Session& s, const base::JsonValue& args) {
  const auto* text = args.find("text") ? args.find("text")->as_string() : nullptr;
  if (!text) return std::unexpected(CommandError::bad_parameters("`text` must be a string"));
  auto done = insert_text_at_selection(s, *text, true);
  if (!done) return std::unexpected(done.error());
  return selection_result(s);
}

CommandResult failing_handler(Session& s, const base::JsonValue&) {
  (void)insert_text_at_selection(s, "X", true);
  s.selection = doc::Selection::caret(body_pos(1, 0));
  return std::unexpected(CommandError::failed("handler said no"));
}

CommandResult throwing_handler(Session& s, const base::JsonValue&) {
  (void)insert_text_at_selection(s, "X", true);
  throw std::runtime_error("boom");
}

CommandResult throwing_nothing_handler(Session& s, const base::JsonValue&) {
  (void)insert_text_at_selection(s, "Y", true);
  throw 42;
}

CommandResult caret_right(Session& s, const base::JsonValue&) {
  doc::Pos focus = s.selection.focus;
  focus.off += 1;
  s.selection = doc::Selection::caret(focus);
  return selection_result(s);
}

CommandResult mark_handler(Session& s, const base::JsonValue&) {
  auto done = insert_text_at_selection(s, "*", true);
  if (!done) return std::unexpected(done.error());
  return selection_result(s);
}

CommandResult outer_handler(Session& s, const base::JsonValue&) {
  s.join_undo = true;
  return session_execute(s, "para.promote", base::JsonValue::object());
}

CommandResult view_handler(Session& s, const base::JsonValue&) {
  s.view.ruler = !s.view.ruler;
  return base::JsonValue::object();
}

CommandResult stray_caret(Session& s, const base::JsonValue&) {
  s.selection = doc::Selection::caret(body_pos(7, 40));
  return base::JsonValue();
}

std::optional<std::string_view> never(const Session&) { return "nothing to see"; }

std::vector<CommandSpec> specs() {
  return {
      test_spec("text.insert", &insert_handler, true, &always_available, "Insert Text"),
      test_spec("edit.fail", &failing_handler, true),
      test_spec("edit.throw", &throwing_handler, true),
      test_spec("edit.throwNothing", &throwing_nothing_handler, true),
      test_spec("caret.right", &caret_right, false),
      test_spec("format.mark", &mark_handler, true, &always_available, "Mark"),
      test_spec("outline.promote", &outer_handler, true, &always_available, "Promote"),
      test_spec("para.promote", &mark_handler, true, &always_available, "Promote Paragraph"),
      test_spec("view.blocked", &view_handler, false, &never),
      test_spec("view.ruler", &view_handler, false),
      test_spec("edit.strayCaret", &stray_caret, true),
      test_spec("file.notYet", &not_implemented_handler, true),
  };
}

base::JsonValue text_args(std::string_view text) {
  base::JsonValue args = base::JsonValue::object();
  args.set("text", std::string(text));
  return args;
}

TEST(Dispatcher, ErrorTexts) {
  struct Case {
    const char* id;
    base::JsonValue args;
    CommandError::Kind kind;
    const char* display;
  };
  const Case cases[] = {
      {"nope.missing", base::JsonValue::object(), CommandError::Kind::UnknownCommand, "unknown command `nope.missing`"},
      {"text.insert", base::JsonValue::object(), CommandError::Kind::BadParameters, "bad parameters: `text` must be a string"},
      {"view.blocked", base::JsonValue::object(), CommandError::Kind::NotAvailable, "not available: view.blocked: nothing to see"},
      {"edit.fail", base::JsonValue::object(), CommandError::Kind::Failed, "handler said no"},
      {"edit.throw", base::JsonValue::object(), CommandError::Kind::Failed, "edit.throw panicked: boom"},
      {"edit.throwNothing", base::JsonValue::object(), CommandError::Kind::Failed, "edit.throwNothing panicked: "},
      {"file.notYet", base::JsonValue::object(), CommandError::Kind::Failed, "not implemented yet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Session s = session_with("one\ntwo", specs());
    auto result = session_execute(s, c.id, c.args);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, c.kind);
    EXPECT_EQ(result.error().display(), c.display);
  }
}

TEST(Dispatcher, RefusalsBeforeTheHandlerTouchNothing) {
  for (const char* id : {"nope.missing", "view.blocked"}) {
    SCOPED_TRACE(id);
    Session s = session_with("one", specs());
    s.join_undo = true;
    s.notice = "earlier";
    auto generation = s.generation;
    EXPECT_FALSE(session_execute(s, id, base::JsonValue::object()).has_value());
    EXPECT_FALSE(s.join_undo);
    EXPECT_EQ(s.generation, generation);
    EXPECT_TRUE(s.undo.empty());
    EXPECT_EQ(s.notice, "earlier");
    EXPECT_FALSE(s.modified);
  }
}

TEST(Dispatcher, FailingAndThrowingHandlersRollBackExactly) {
  for (const char* id : {"edit.fail", "edit.throw", "edit.throwNothing"}) {
    SCOPED_TRACE(id);
    Session s = session_with("one\ntwo", specs());
    ASSERT_TRUE(session_execute(s, "format.mark", base::JsonValue::object()));
    ASSERT_TRUE(session_undo(s));  // leaves one redo step
    s.selection = doc::Selection{body_pos(0, 1), body_pos(0, 2)};
    const doc::Document before = s.document;
    const doc::Selection selection = s.selection;
    const auto undo = s.undo;
    const auto redo = s.redo;
    const auto generation = s.generation;

    auto result = session_execute(s, id, base::JsonValue::object());
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(doc::blocks_equal(s.document.body, before.body));
    EXPECT_EQ(testing::body_texts(s.document), testing::body_texts(before));
    EXPECT_EQ(s.selection, selection);
    EXPECT_EQ(s.undo, undo);
    EXPECT_EQ(s.redo, redo);
    EXPECT_EQ(s.generation, generation);
    EXPECT_EQ(s.notice, result.error().display());
  }
}

TEST(Dispatcher, SuccessRaisesGenerationAndKeepsTheNotice) {
  Session s = session_with("one", specs());
  ASSERT_FALSE(session_execute(s, "edit.fail", base::JsonValue::object()));
  const auto generation = s.generation;
  auto result = session_execute(s, "text.insert", text_args("ab"));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(body_text(s, 0), "abone");
  EXPECT_EQ(s.generation, generation + 1);
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(s.notice, "handler said no");
  EXPECT_EQ(*result, selection_result(s));
}

TEST(Dispatcher, TypingMergesUntilAnotherCommandOrCaretMove) {
  struct Case {
    const char* name;
    std::vector<const char*> ids;
    std::vector<const char*> labels;
  };
  const Case cases[] = {
      {"five keystrokes", {"text.insert", "text.insert", "text.insert", "text.insert", "text.insert"}, {"Typing"}},
      {"other command between", {"text.insert", "format.mark", "text.insert"}, {"Typing", "Mark", "Typing"}},
      {"caret move between", {"text.insert", "caret.right", "text.insert"}, {"Typing", "Typing"}},
      {"view command keeps the run", {"text.insert", "view.ruler", "text.insert"}, {"Typing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = session_with("one", specs());
    for (const char* id : c.ids) ASSERT_TRUE(session_execute(s, id, text_args("x"))) << id;
    std::vector<std::string> labels;
    for (const auto& step : s.undo) labels.push_back(step->label);
    EXPECT_EQ(labels, std::vector<std::string>(c.labels.begin(), c.labels.end()));
  }
}

TEST(Dispatcher, UndoOfATypingRunRestoresTheStateBeforeTheFirstKey) {
  Session s = session_with("one", specs());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(session_execute(s, "text.insert", text_args("k")));
  EXPECT_EQ(body_text(s, 0), "kkkkkone");
  ASSERT_TRUE(session_undo(s));
  EXPECT_EQ(body_text(s, 0), "one");
  EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(0, 0)));
}

TEST(Dispatcher, NestedCommandJoinsTheCallersStep) {
  Session s = session_with("one", specs());
  ASSERT_TRUE(session_execute(s, "outline.promote", base::JsonValue::object()));
  ASSERT_EQ(s.undo.size(), 1u);
  EXPECT_EQ(s.undo.front()->label, "Promote");
  EXPECT_FALSE(s.join_undo);

  // With an empty undo list the inner command pushes its own step.
  Session t = session_with("one", specs());
  t.join_undo = true;
  ASSERT_TRUE(session_execute(t, "para.promote", base::JsonValue::object()));
  EXPECT_EQ(t.undo.size(), 1u);
}

TEST(Dispatcher, TrackedChangesProtectionSwitchesTrackingOnEvenWhenTheHandlerFails) {
  Session s = session_with("one", specs());
  s.document.settings.protection = "trackedChanges";
  EXPECT_FALSE(session_execute(s, "edit.fail", base::JsonValue::object()));
  EXPECT_TRUE(s.document.settings.trackChanges);
}

TEST(Dispatcher, MacroStepAndRepeatMemorySurviveAFailure) {
  Session s = session_with("one", specs());
  s.macro_recording = MacroRecording{};
  EXPECT_FALSE(session_execute(s, "edit.fail", base::JsonValue::object()));
  ASSERT_TRUE(session_execute(s, "caret.right", base::JsonValue::object()));
  ASSERT_TRUE(session_execute(s, "view.ruler", base::JsonValue::object()));
  ASSERT_EQ(s.macro_recording->steps.size(), 2u);
  EXPECT_EQ(s.macro_recording->steps[0].id, "edit.fail");
  EXPECT_EQ(s.macro_recording->steps[1].id, "caret.right");
  ASSERT_TRUE(s.last_repeatable);
  EXPECT_EQ(s.last_repeatable->id, "edit.fail");
}

TEST(Dispatcher, EditPositionsKeepFourNewestOnePerParagraph) {
  Session s = session_with("a\nb\nc\nd\ne\nf", specs());
  for (std::uint32_t p : {0u, 0u, 1u, 2u, 3u, 4u, 4u}) {
    s.selection = doc::Selection::caret(body_pos(p, 0));
    ASSERT_TRUE(session_execute(s, "format.mark", base::JsonValue::object()));
  }
  ASSERT_EQ(s.edit_positions.size(), 4u);
  EXPECT_EQ(s.edit_positions.front().path, doc::Path{1});
  EXPECT_EQ(s.edit_positions.back(), body_pos(4, 1));
}

TEST(Dispatcher, SelectionIsClampedAfterAnEdit) {
  Session s = session_with("one\ntwo", specs());
  ASSERT_TRUE(session_execute(s, "edit.strayCaret", base::JsonValue::object()));
  EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(1, 3)));
}

TEST(Dispatcher, CommandsWithoutEditsTakeNoBackupOrStep) {
  Session s = session_with("one", specs());
  ASSERT_TRUE(session_execute(s, "caret.right", base::JsonValue::object()));
  EXPECT_TRUE(s.undo.empty());
  EXPECT_FALSE(s.modified);
  EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(0, 1)));
}

}  // namespace
}  // namespace inkwright::engine
