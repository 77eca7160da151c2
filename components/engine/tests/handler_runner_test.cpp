// The handler runner's branches: column mode, per-row formatting, column
// deletion and copy, cell blocks and Shift extension into cells.
#include <engine/dispatch.h>

#include <gtest/gtest.h>

#include <doc/block.h>
#include <doc/story.h>
#include <engine/edit_primitives.h>
#include <engine/selection_ranges.h>

#include "dispatch/neighbour_services.h"
#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;
using testing::body_texts;

struct Calls {
  std::vector<std::string> ids;
  std::vector<doc::Selection> selections;
  std::vector<base::JsonValue> args;
};
Calls g_calls;

CommandResult record(Session& s, const base::JsonValue& args, std::string id) {
  g_calls.ids.push_back(std::move(id));
  g_calls.selections.push_back(s.selection);
  g_calls.args.push_back(args);
  return selection_result(s);
}

// Moves the focus one byte, or to the start of the next paragraph of the story.
CommandResult caret_right(Session& s, const base::JsonValue& args) {
  (void)record(s, args, "caret.right");
  doc::Pos focus = s.selection.focus;
  const doc::Paragraph* p = doc::paragraph_at(s.document, focus.story, focus.path);
  if (p && focus.off < p->text.size()) {
    focus.off += 1;
  } else {
    auto paths = doc::story_paragraph_paths(s.document, focus.story);
    auto it = std::find(paths.begin(), paths.end(), focus.path);
    if (it != paths.end() && it + 1 != paths.end()) focus = doc::Pos{focus.story, *(it + 1), 0};
  }
  const base::JsonValue* extend = args.find("extend");
  s.selection = (extend && extend->as_bool() == true) ? doc::Selection{s.selection.anchor, focus}
                                                      : doc::Selection::caret(focus);
  return selection_result(s);
}

CommandResult upper_case(Session& s, const base::JsonValue& args) {
  (void)record(s, args, "format.changeCase");
  return base::JsonValue("ignored");
}
CommandResult plain_edit(Session& s, const base::JsonValue& args) { return record(s, args, "edit"); }
CommandResult table_delete_row(Session& s, const base::JsonValue& args) { return record(s, args, "table.deleteRow"); }
CommandResult insert_x(Session& s, const base::JsonValue& args) {
  (void)record(s, args, "text.insert");
  auto done = insert_text_at_selection(s, "x", true);
  if (!done) return std::unexpected(done.error());
  return selection_result(s);
}

std::vector<CommandSpec> specs() {
  using testing::test_spec;
  return {test_spec("caret.right", &caret_right, false),   test_spec("format.changeCase", &upper_case, true),
          test_spec("format.bold", &plain_edit, true),     test_spec("text.delete", &plain_edit, true),
          test_spec("text.backspace", &plain_edit, true),  test_spec("edit.copy", &plain_edit, false),
          test_spec("edit.cut", &plain_edit, true),        test_spec("text.insert", &insert_x, true),
          test_spec("table.deleteRow", &table_delete_row, true),
          test_spec("table.deleteColumn", &plain_edit, true)};
}

// Three lines with a column selection over bytes 1 to 3 of each.
Session column_session() {
  g_calls = {};
  Session s = testing::session_with("abcd\nefgh\nijkl", specs());
  column_select_corners(s, body_pos(0, 1), body_pos(2, 3), 10.0f, 30.0f);
  return s;
}

TEST(HandlerRunner, ColumnModeCaretCommandsExtendTheBlock) {
  Session s = column_session();
  s.column_select = true;
  auto result = session_execute(s, "caret.right", base::JsonValue());
  ASSERT_TRUE(result);
  ASSERT_EQ(g_calls.args.size(), 1u);
  EXPECT_EQ(g_calls.args[0].find("extend")->as_bool(), true);
  for (const char* key : {"anchor", "focus", "rows", "columnMode"}) EXPECT_NE(result->find(key), nullptr) << key;
  EXPECT_EQ(result->find("rows")->as_array()->size(), 3u);
  EXPECT_EQ(s.selection.focus, body_pos(2, 4));
}

TEST(HandlerRunner, CaseChangesRunPerRowLastFirst) {
  Session s = column_session();
  const auto primary = s.selection;
  auto result = session_execute(s, "format.changeCase", base::JsonValue::object());
  ASSERT_TRUE(result);
  ASSERT_EQ(g_calls.selections.size(), 3u);
  EXPECT_EQ(g_calls.selections[0], (doc::Selection{body_pos(2, 1), body_pos(2, 3)}));
  EXPECT_EQ(g_calls.selections[2], (doc::Selection{body_pos(0, 1), body_pos(0, 3)}));
  EXPECT_EQ(s.selection, primary);
  ASSERT_TRUE(s.multi_selection);
  EXPECT_NE(result->find("rows"), nullptr);
}

TEST(HandlerRunner, DeletionAndCopyOfAColumnSelection) {
  {
    Session s = column_session();
    ASSERT_TRUE(session_execute(s, "text.delete", base::JsonValue::object()));
    EXPECT_TRUE(g_calls.ids.empty());
    EXPECT_EQ(body_texts(s.document), (std::vector<std::string>{"ad", "eh", "il"}));
    EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(0, 1)));
    EXPECT_FALSE(s.multi_selection);
  }
  {
    Session s = column_session();
    auto result = session_execute(s, "edit.copy", base::JsonValue::object());
    ASSERT_TRUE(result);
    EXPECT_TRUE(g_calls.ids.empty());
    EXPECT_EQ(s.clipboard_text, "bc\nfg\njk");
    EXPECT_EQ(body_texts(s.document), (std::vector<std::string>{"abcd", "efgh", "ijkl"}));
  }
  {
    Session s = column_session();
    ASSERT_TRUE(session_execute(s, "edit.cut", base::JsonValue::object()));
    EXPECT_EQ(s.clipboard_text, "bc\nfg\njk");
    EXPECT_EQ(body_texts(s.document), (std::vector<std::string>{"ad", "eh", "il"}));
  }
}

TEST(HandlerRunner, ColumnModeSurvivesFormattingButNotTyping) {
  Session s = column_session();
  s.column_select = true;
  ASSERT_TRUE(session_execute(s, "format.bold", base::JsonValue::object()));
  EXPECT_TRUE(s.column_select);
  ASSERT_TRUE(session_execute(s, "text.insert", base::JsonValue::object()));
  EXPECT_FALSE(s.column_select);
  // Typing replaced the block, then the handler ran once.
  EXPECT_EQ(body_texts(s.document), (std::vector<std::string>{"axd", "eh", "il"}));
}

TEST(HandlerRunner, AMovedSelectionDropsTheColumnSelection) {
  Session s = column_session();
  s.column_select = true;
  s.selection = doc::Selection::caret(body_pos(1, 0));
  ASSERT_TRUE(session_execute(s, "text.delete", base::JsonValue::object()));
  EXPECT_EQ(g_calls.ids, std::vector<std::string>{"edit"});
  EXPECT_FALSE(s.multi_selection);
  EXPECT_FALSE(s.column_select);
}

// A one-row table of three cells holding a, b and c, then a paragraph.
Session table_session() {
  g_calls = {};
  doc::Table table;
  table.grid = {100.0f, 100.0f, 100.0f};
  doc::Row row;
  for (const char* text : {"a", "b", "c"}) {
    doc::Cell cell;
    cell.blocks.push_back(doc::make_block(doc::paragraph_with_text(text, {})));
    row.cells.push_back(std::move(cell));
  }
  table.rows.push_back(std::move(row));
  doc::Document document = doc::document_new();
  document.body.insert(document.body.begin(), doc::make_block(std::move(table)));
  auto registry = std::make_shared<const CommandRegistry>(CommandRegistry::from_specs(specs()));
  return session_new_with_registry(std::move(document), std::move(registry));
}

std::string cell_text(const Session& s, std::uint32_t cell) {
  const doc::Table* t = doc::table_at(s.document, doc::StoryRef::body(), doc::Path{0});
  std::string out;
  for (const auto& block : t->rows[0].cells[cell].blocks) out += block->paragraph()->text + "|";
  return out;
}

TEST(HandlerRunner, DeleteClearsACellBlockWithoutTheHandler) {
  Session s = table_session();
  ASSERT_TRUE(select_cell_block(s, doc::StoryRef::body(), doc::Path{0}, 0, 0, 0, 1));
  ASSERT_TRUE(session_execute(s, "text.delete", base::JsonValue::object()));
  EXPECT_TRUE(g_calls.ids.empty());
  EXPECT_EQ(cell_text(s, 0), "|");
  EXPECT_EQ(cell_text(s, 1), "|");
  EXPECT_EQ(cell_text(s, 2), "c|");
  EXPECT_EQ(s.selection, doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {0, 0, 0, 0}, 0}));
}

TEST(HandlerRunner, BackspaceOverWholeRowsRunsTheRowDeletion) {
  Session s = table_session();
  ASSERT_TRUE(select_cell_block(s, doc::StoryRef::body(), doc::Path{0}, 0, 0, 0, 2));
  ASSERT_TRUE(session_execute(s, "text.backspace", base::JsonValue::object()));
  EXPECT_EQ(g_calls.ids, std::vector<std::string>{"table.deleteRow"});
}

TEST(HandlerRunner, TrackedDeleteOnACellBlockDoesNotClearCells) {
  Session s = table_session();
  s.document.settings.trackChanges = true;
  ASSERT_TRUE(select_cell_block(s, doc::StoryRef::body(), doc::Path{0}, 0, 0, 0, 1));
  ASSERT_TRUE(session_execute(s, "text.delete", base::JsonValue::object()));
  // The ranges went through the column deletion instead.
  EXPECT_TRUE(g_calls.ids.empty());
  EXPECT_EQ(cell_text(s, 2), "c|");
}

TEST(HandlerRunner, ShiftRightOutOfACellSelectsTheWholeCell) {
  Session s = table_session();
  s.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {0, 0, 0, 0}, 1});
  base::JsonValue extend = base::JsonValue::object();
  extend.set("extend", true);
  auto result = session_execute(s, "caret.right", extend);
  ASSERT_TRUE(result);
  const CellBlock* block = matching_cell_block(s);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->first_col, 0u);
  EXPECT_EQ(block->last_col, 0u);
  ASSERT_TRUE(s.selection_extension);
  // Extending further continues from the selection the keys made.
  ASSERT_TRUE(session_execute(s, "caret.right", extend));
  block = matching_cell_block(s);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->last_col, 1u);
}

}  // namespace
}  // namespace inkwright::engine
