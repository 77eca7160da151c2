// The shared view layout is rebuilt only when its key changes.
#include <engine/session_layout.h>

#include <gtest/gtest.h>

#include <engine/dispatch.h>
#include <engine/edit_primitives.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

int g_layouts = 0;

struct CountingLayout {
  CountingLayout() {
    g_layouts = 0;
    set_layout_function([](const doc::Document&, LayoutCache&, const LayoutOptions&) {
      ++g_layouts;
      return std::make_shared<const LaidOutDocument>();
    });
  }
  ~CountingLayout() { set_layout_function(nullptr); }
};

CommandResult type_a(Session& s, const base::JsonValue&) {
  auto done = insert_text_at_selection(s, "a", true);
  if (!done) return std::unexpected(done.error());
  return selection_result(s);
}

TEST(SessionLayout, ReusedUntilTheKeyChanges) {
  CountingLayout counting;
  Session s = testing::session_with("hello", {testing::test_spec("text.insert", &type_a, true)});
  auto first = session_layout(s);
  EXPECT_EQ(session_layout(s), first);
  s.view.zoom = 2.0f;  // outside the key
  EXPECT_EQ(session_layout(s), first);
  EXPECT_EQ(g_layouts, 1);
  s.view.proofing = false;
  EXPECT_NE(session_layout(s), first);
  EXPECT_EQ(g_layouts, 2);
  ASSERT_TRUE(session_execute(s, "text.insert", base::JsonValue::object()));
  (void)session_layout(s);
  EXPECT_EQ(g_layouts, 3);
  auto view = s.view_layout->layout;
  (void)session_relayout(s, false);
  EXPECT_EQ(g_layouts, 4);
  EXPECT_EQ(s.view_layout->layout, view);
  session_invalidate_layout(s);
  EXPECT_FALSE(s.view_layout);
}

TEST(SessionLayout, TheTypingHintFollowsTheWordAtTheCaret) {
  CountingLayout counting;
  Session s = testing::session_with("", {testing::test_spec("text.insert", &type_a, true)});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(session_execute(s, "text.insert", base::JsonValue::object()));
  ASSERT_TRUE(s.typing_hint);
  EXPECT_EQ(s.typing_hint->start, 0u);
  EXPECT_EQ(s.typing_hint->end, 3u);
  (void)session_layout(s);
  EXPECT_EQ(s.view_layout->typing, 1);
  // The caret leaves the word's end: the hint no longer describes it.
  s.selection = doc::Selection::caret(testing::body_pos(0, 2));
  (void)session_layout(s);
  EXPECT_FALSE(s.typing_hint);
  EXPECT_EQ(g_layouts, 2);
}

}  // namespace
}  // namespace inkwright::engine
