// Availability for the interface and the protection gate of the dispatcher.
#include <engine/availability.h>

#include <gtest/gtest.h>

#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;

CommandResult mark(Session& s, const base::JsonValue&) {
  auto done = insert_text_at_selection(s, "*", true);
  if (!done) return std::unexpected(done.error());
  return selection_result(s);
}

std::vector<CommandSpec> specs() {
  using testing::test_spec;
  return {test_spec("format.bold", &mark, true),         test_spec("review.editComment", &mark, true),
          test_spec("review.reply", &mark, true),        test_spec("review.acceptAll", &mark, true),
          test_spec("text.insert", &mark, true),         test_spec("developer.checkBox", &mark, true),
          test_spec("file.inspect", &mark, true),        test_spec("file.setAuthor", &mark, true),
          test_spec("edit.undo", &mark, true),           test_spec("view.ruler", &mark, false)};
}

// Wraps the text of the first body paragraph in a permission range.
void add_perm_range(Session& s, std::string group, std::string editor) {
  auto para = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0});
  ASSERT_TRUE(para);
  std::uint64_t end = (*para)->text.size();
  ASSERT_TRUE(doc::para_insert_object(**para, end, doc::InlineObject::PermEnd{7}, {}));
  ASSERT_TRUE(doc::para_insert_object(**para, 0, doc::InlineObject::PermStart{7, std::move(group), std::move(editor)}, {}));
}

void add_control(Session& s, doc::ControlLock lock) {
  auto para = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{1});
  ASSERT_TRUE(para);
  doc::ContentControl control;
  control.lock = lock;
  std::uint64_t end = (*para)->text.size();
  ASSERT_TRUE(doc::para_insert_object(**para, end, doc::InlineObject::ControlEnd{}, {}));
  ASSERT_TRUE(doc::para_insert_object(**para, 0, doc::InlineObject::ControlStart{control}, {}));
}

TEST(Availability, ProtectionModes) {
  struct Case {
    const char* name;
    const char* mode;
    const char* id;
    std::string author;
    std::optional<std::pair<std::string, std::string>> range;  // group, editor
    std::optional<doc::ControlLock> control;
    std::optional<std::string_view> reason;
  };
  const std::optional<std::string_view> ok;
  const Case cases[] = {
      {"unknown id", "readOnly", "nope.nothing", "Ann", {}, {}, ok},
      {"no edits flag", "readOnly", "view.ruler", "Ann", {}, {}, ok},
      {"undo exempt", "readOnly", "edit.undo", "Ann", {}, {}, ok},
      {"file exempt", "readOnly", "file.inspect", "Ann", {}, {}, ok},
      {"set author not exempt", "readOnly", "file.setAuthor", "Ann", {}, {}, "the document is protected (read only)"},
      {"read only", "readOnly", "format.bold", "Ann", {}, {}, "the document is protected (read only)"},
      {"everyone any case", "readOnly", "format.bold", "Ann", std::pair<std::string, std::string>{"EveryOne", ""}, {}, ok},
      {"editor trimmed", "readOnly", "format.bold", "  team editor ", std::pair<std::string, std::string>{"", "Team Editor"}, {}, ok},
      {"editor prefix only", "readOnly", "format.bold", "Team", std::pair<std::string, std::string>{"", "Team Editor"}, {}, "the document is protected (read only)"},
      {"editor with blank", "readOnly", "format.bold", "Team Editor", std::pair<std::string, std::string>{"", " Team Editor"}, {}, "the document is protected (read only)"},
      {"comments allow comment", "comments", "review.editComment", "Ann", {}, {}, ok},
      {"comments allow reply", "comments", "review.reply", "Ann", {}, {}, ok},
      {"comments refuse bold", "comments", "format.bold", "Ann", {}, {}, "only comments are allowed in this document"},
      {"tracked refuses decision", "trackedChanges", "review.acceptAll", "Ann", {}, {}, "changes to this document are tracked"},
      {"tracked allows typing", "trackedChanges", "text.insert", "Ann", {}, {}, ok},
      {"forms control insert", "forms", "developer.checkBox", "Ann", {}, doc::ControlLock::Unlocked, "stop protection before inserting a content control"},
      {"forms editable control", "forms", "format.bold", "Ann", {}, doc::ControlLock::SdtLocked, ok},
      {"forms locked control", "forms", "format.bold", "Ann", {}, doc::ControlLock::ContentLocked, "the document is protected (read only)"},
      {"other mode", "somethingElse", "format.bold", "Ann", {}, {}, ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = testing::session_with("first\nsecond", specs());
    s.author = c.author;
    if (c.range) add_perm_range(s, c.range->first, c.range->second);
    if (c.control) add_control(s, *c.control);
    s.document.settings.protection = c.mode;
    EXPECT_EQ(command_availability(s, c.id), c.reason);
  }
}

TEST(Availability, TheGateRefusesWithTheIdAndTheReason) {
  Session s = testing::session_with("first\nsecond", specs());
  s.document.settings.protection = "comments";
  auto result = session_execute(s, "format.bold", base::JsonValue::object());
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().display(), "not available: format.bold: only comments are allowed in this document");
  EXPECT_EQ(testing::body_text(s, 0), "first");
}

TEST(Availability, ChangesOutsideTheEditableRegionsAreRolledBack) {
  struct Case {
    const char* name;
    doc::Pos caret;
    bool allowed;
  };
  const Case cases[] = {{"inside the range", body_pos(0, 5), true}, {"outside the range", body_pos(1, 2), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = testing::session_with("first\nsecond", specs());
    add_perm_range(s, "everyone", "");
    s.document.settings.protection = "readOnly";
    s.selection = doc::Selection::caret(c.caret);
    const auto before = testing::body_texts(s.document);
    auto result = session_execute(s, "format.bold", base::JsonValue::object());
    EXPECT_EQ(result.has_value(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(result.error().display(),
                "not available: format.bold: only the editable regions of this protected document can change");
      EXPECT_EQ(testing::body_texts(s.document), before);
    }
  }
}

TEST(Availability, RegionsAreComputedOncePerState) {
  Session s = testing::session_with("first\nsecond", specs());
  s.document.settings.protection = "readOnly";
  (void)command_availability(s, "format.bold");
  (void)command_availability(s, "format.bold");
  EXPECT_EQ(s.editable_regions_cache->computed, 1u);
  s.generation++;
  (void)command_availability(s, "format.bold");
  EXPECT_EQ(s.editable_regions_cache->computed, 2u);
  s.author = "Someone Else";
  (void)command_availability(s, "format.bold");
  EXPECT_EQ(s.editable_regions_cache->computed, 3u);
}

TEST(Availability, ExemptionsOfTheGate) {
  base::JsonValue remove = base::JsonValue::object();
  remove.set("remove", base::JsonValue(base::JsonArray{base::JsonValue("comments")}));
  base::JsonValue empty_remove = base::JsonValue::object();
  empty_remove.set("remove", base::JsonValue::array());
  struct Case {
    const char* id;
    base::JsonValue args;
    bool exempt;
  };
  const Case cases[] = {
      {"edit.undo", {}, true},          {"edit.redo", {}, true},          {"review.restrict", {}, true},
      {"file.save", {}, true},          {"file.setAuthor", {}, false},    {"file.properties", {}, false},
      {"file.privacyOptions", {}, false}, {"file.inspect", {}, true},     {"file.inspect", remove, false},
      {"file.inspect", empty_remove, true}, {"format.bold", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(protection_exempt(c.id, c.args), c.exempt);
  }
}

}  // namespace
}  // namespace inkwright::engine
