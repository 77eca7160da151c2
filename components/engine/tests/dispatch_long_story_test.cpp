// The dispatcher's per-command checks on stories long enough to span many
// list chunks: protection regions, control locks and undo snapshots must see
// marks and changes far from the first blocks.
#include <engine/dispatch.h>

#include <gtest/gtest.h>

#include <string>

#include <doc/story.h>
#include <engine/edit_primitives.h>
#include <engine/undo.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;

constexpr std::uint32_t kParagraphs = 400;

CommandResult mark(Session& s, const base::JsonValue&) {
  auto done = insert_text_at_selection(s, "*", true);
  if (!done) return std::unexpected(done.error());
  return selection_result(s);
}

Session long_session() {
  std::string text;
  for (std::uint32_t i = 0; i < kParagraphs; ++i) {
    if (i > 0) text += "\n";
    text += "line " + std::to_string(i);
  }
  return testing::session_with(text, {testing::test_spec("format.bold", &mark, true)});
}

void wrap_in_perm_range(Session& s, std::uint32_t para) {
  auto p = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{para});
  ASSERT_TRUE(p);
  ASSERT_TRUE(doc::para_insert_object(**p, (*p)->text.size(), doc::InlineObject::PermEnd{3}, {}));
  ASSERT_TRUE(doc::para_insert_object(**p, 0, doc::InlineObject::PermStart{3, "everyone", ""}, {}));
}

void wrap_in_control(Session& s, std::uint32_t para, doc::ControlLock lock) {
  auto p = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{para});
  ASSERT_TRUE(p);
  doc::ContentControl control;
  control.lock = lock;
  ASSERT_TRUE(doc::para_insert_object(**p, (*p)->text.size(), doc::InlineObject::ControlEnd{}, {}));
  ASSERT_TRUE(doc::para_insert_object(**p, 0, doc::InlineObject::ControlStart{control}, {}));
}

TEST(DispatchLongStory, EditableRegionFarDown) {
  struct Case {
    const char* name;
    doc::Pos caret;
    bool allowed;
  };
  const Case cases[] = {{"inside the range", body_pos(300, 6), true},
                        {"before it", body_pos(10, 2), false},
                        {"just after it", body_pos(301, 0), false},
                        {"near the end", body_pos(kParagraphs - 1, 2), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = long_session();
    wrap_in_perm_range(s, 300);
    s.document.settings.protection = "readOnly";
    s.selection = doc::Selection::caret(c.caret);
    const auto before = testing::body_texts(s.document);
    auto result = session_execute(s, "format.bold", base::JsonValue::object());
    EXPECT_EQ(result.has_value(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(testing::body_texts(s.document), before);
    }
  }
}

TEST(DispatchLongStory, LockedControlFarDown) {
  struct Case {
    const char* name;
    doc::Pos caret;
    bool allowed;
  };
  const Case cases[] = {{"inside the locked control", body_pos(350, 5), false},
                        {"outside it", body_pos(349, 2), true},
                        {"at the top", body_pos(0, 0), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = long_session();
    wrap_in_control(s, 350, doc::ControlLock::ContentLocked);
    s.selection = doc::Selection::caret(c.caret);
    auto result = session_execute(s, "format.bold", base::JsonValue::object());
    EXPECT_EQ(result.has_value(), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(result.error().display(), "The contents of this content control can't be edited.");
    }
  }
}

TEST(DispatchLongStory, UndoStepsKeepTheirDocuments) {
  Session s = long_session();
  std::vector<std::vector<std::string>> states;
  for (std::uint32_t i = 0; i < 30; ++i) {
    states.push_back(testing::body_texts(s.document));
    s.selection = doc::Selection::caret(body_pos((i * 137) % kParagraphs, 1));
    ASSERT_TRUE(session_execute(s, "format.bold", base::JsonValue::object()));
  }
  ASSERT_EQ(s.undo.size(), states.size());
  for (std::size_t k = 0; k < states.size(); ++k) EXPECT_EQ(testing::body_texts(s.undo[k]->document), states[k]) << k;
  // Undoing walks back through the same states.
  for (std::size_t k = states.size(); k-- > 0;) {
    ASSERT_TRUE(session_undo(s));
    EXPECT_EQ(testing::body_texts(s.document), states[k]) << k;
  }
}

}  // namespace
}  // namespace inkwright::engine
