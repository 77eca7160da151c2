// Rollback and undo of the document tables that copies share (secondary
// stories and list definitions): a change made through the live document
// never reaches the backup or an undo step.
#include <engine/dispatch.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <engine/edit_primitives.h>
#include <engine/undo.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::session_with;
using testing::test_spec;

// Changes an existing part and list definition in place, adds one of each,
// and types into the body.
void change_tables(Session& s) {
  auto& parts = s.document.parts;
  auto para = doc::locate_paragraph(s.document, doc::StoryRef::of_part(parts.begin()->first), doc::Path{0});
  if (para) (*para)->text += " changed";
  s.document.numbering.abstracts[0].levels[0].start = 7;
  s.document.numbering.abstracts.push_back(doc::AbstractNum{});
  (void)doc::add_part_id(s.document, doc::PartKind::Footnote, doc::BlockList{});
  (void)insert_text_at_selection(s, "typed", true);
}

CommandResult change_then_fail(Session& s, const base::JsonValue&) {
  change_tables(s);
  return std::unexpected(CommandError::failed("no"));
}

CommandResult change_then_throw(Session& s, const base::JsonValue&) {
  change_tables(s);
  throw std::runtime_error("boom");
}

CommandResult change(Session& s, const base::JsonValue&) {
  change_tables(s);
  return selection_result(s);
}

CommandResult type_key(Session& s, const base::JsonValue&) {
  (void)insert_text_at_selection(s, "k", true);
  return selection_result(s);
}

std::vector<CommandSpec> specs() {
  return {
      test_spec("edit.changeFail", &change_then_fail, true),
      test_spec("edit.changeThrow", &change_then_throw, true),
      test_spec("edit.change", &change, true, &always_available, "Change"),
      test_spec("text.insert", &type_key, true),
      test_spec("equation.type", &change_then_fail, true),
  };
}

// A session whose document has a header story and one list definition.
Session session_with_tables() {
  Session s = session_with("body text", specs());
  const auto header = doc::add_part_id(s.document, doc::PartKind::Header,
                                       doc::BlockList{doc::make_block(doc::paragraph_with_text("header", {}))});
  EXPECT_NE(header, 0u);
  doc::AbstractNum list;
  list.id = 1;
  list.levels.resize(3);
  s.document.numbering.abstracts.push_back(list);
  return s;
}

TEST(DispatchSharedTables, FailureRestoresEveryTable) {
  struct Case {
    std::string_view name;
    std::vector<std::string_view> before;  // commands that succeed first
    std::string_view failing;
  };
  const Case cases[] = {
      {"failing handler", {}, "edit.changeFail"},
      {"throwing handler", {}, "edit.changeThrow"},
      {"after a change step", {"edit.change"}, "edit.changeFail"},
      // Within a typing run the backup is a copy of the document, not a step.
      {"inside a typing run", {"text.insert", "text.insert"}, "equation.type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = session_with_tables();
    for (auto id : c.before) ASSERT_TRUE(session_execute(s, id, base::JsonValue::object()));
    const doc::Document before = s.document;
    const auto undo = s.undo;
    ASSERT_FALSE(session_execute(s, c.failing, base::JsonValue::object()));
    EXPECT_TRUE(s.document == before);
    EXPECT_EQ(s.document.parts.size(), before.parts.size());
    EXPECT_EQ(s.document.numbering.abstracts.size(), before.numbering.abstracts.size());
    EXPECT_EQ(s.undo, undo);
    // The steps still hold what they held.
    for (const auto& step : s.undo) EXPECT_EQ(step->document.numbering.abstracts[0].levels[0].start, 1u);
  }
}

TEST(DispatchSharedTables, UndoAndRedoOfAChange) {
  Session s = session_with_tables();
  const doc::Document original = s.document;
  ASSERT_TRUE(session_execute(s, "text.insert", base::JsonValue::object()));
  ASSERT_TRUE(session_execute(s, "edit.change", base::JsonValue::object()));
  const doc::Document changed = s.document;
  EXPECT_FALSE(changed == original);
  ASSERT_TRUE(session_execute(s, "edit.change", base::JsonValue::object()));
  const doc::Document twice = s.document;

  ASSERT_TRUE(session_undo(s));
  EXPECT_TRUE(s.document == changed);
  ASSERT_TRUE(session_undo(s));
  ASSERT_TRUE(session_undo(s));
  EXPECT_TRUE(s.document == original);
  ASSERT_TRUE(session_redo(s));
  ASSERT_TRUE(session_redo(s));
  EXPECT_TRUE(s.document == changed);
  ASSERT_TRUE(session_redo(s));
  EXPECT_TRUE(s.document == twice);
  EXPECT_EQ(s.document.numbering.abstracts.size(), original.numbering.abstracts.size() + 2);
  EXPECT_EQ(s.document.parts.size(), original.parts.size() + 2);
}

}  // namespace
}  // namespace inkwright::engine
