// The registry built on the catalogue: order, counts, lookup and the handler
// every command has until its family lands.
#include <engine/command_registry.h>

#include <gtest/gtest.h>

#include <engine/dispatch.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

TEST(Registry, OrderAndCounts) {
  const CommandRegistry registry = build_command_registry();
  ASSERT_EQ(registry.commands.size(), 646u);
  struct Case {
    std::size_t position;
    std::string_view id;
  };
  const Case cases[] = {{0, "text.insert"}, {46, "select.column"}, {76, "edit.pasteSpecial"},
                        {77, "document.markdown"}, {620, "review.restrict"}, {645, "developer.removeControl"}};
  for (const auto& c : cases) EXPECT_EQ(registry.commands[c.position].id, c.id);

  std::size_t edits = 0, always = 0, shortcuts = 0, no_params = 0;
  for (const auto& spec : registry.commands) {
    edits += spec.edits;
    always += spec.available == &always_available;
    shortcuts += !spec.shortcut.empty();
    no_params += spec.params == "{}";
    EXPECT_NE(spec.run, nullptr) << spec.id;
  }
  EXPECT_EQ(edits, 406u);
  EXPECT_EQ(shortcuts, 164u);
  EXPECT_EQ(no_params, 248u);
  EXPECT_EQ(always, 503u);
}

TEST(Registry, EveryIdFindsItsOwnPosition) {
  const CommandRegistry registry = build_command_registry();
  for (std::size_t i = 0; i < registry.commands.size(); ++i) {
    ASSERT_EQ(registry.position(registry.commands[i].id), i);
    ASSERT_EQ(registry.find(registry.commands[i].id), &registry.commands[i]);
  }
  EXPECT_EQ(registry.find("text.nothing"), nullptr);
  EXPECT_EQ(registry.find(""), nullptr);
}

TEST(Registry, ARepeatedIdIndexesTheLaterRecord) {
  auto registry = CommandRegistry::from_specs({testing::test_spec("a.one", nullptr, false, &always_available, "First"),
                                               testing::test_spec("a.two", nullptr, false),
                                               testing::test_spec("a.one", nullptr, true, &always_available, "Second")});
  EXPECT_EQ(registry.commands.size(), 3u);
  EXPECT_EQ(registry.position("a.one"), 2u);
  EXPECT_EQ(registry.find("a.one")->label, "Second");
}

TEST(Registry, ShortcutAlternativesKeepTheirStoredOrder) {
  const CommandRegistry registry = build_command_registry();
  EXPECT_EQ(registry.find("edit.findNext")->shortcut, "Mod+G / F3 / Shift+F4 / Mod+PageDown");
}

TEST(Registry, UnbuiltFamiliesFailThroughTheNormalErrorRoad) {
  Session s = session_new(doc::document_new());
  auto result = session_execute(s, "format.bold", base::JsonValue::object());
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().display(), "not implemented yet");
  EXPECT_EQ(s.notice, "not implemented yet");
  EXPECT_TRUE(s.undo.empty());
}

}  // namespace
}  // namespace inkwright::engine
