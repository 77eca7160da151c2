// Key bindings with the user's changes over the registry's defaults.
#include <engine/keyboard.h>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

const CommandRegistry& registry() {
  static const CommandRegistry r = build_command_registry();
  return r;
}

std::string owner(const KeyboardChanges& changes, std::string_view text) {
  const CommandSpec* spec = shortcut_owner(changes, registry(), text);
  return spec ? std::string(spec->id) : std::string("-");
}

TEST(Keyboard, DefaultsCanonicaliseStoredSpellings) {
  KeyboardChanges none;
  EXPECT_EQ(owner(none, "mod+alt+shift+v"), "edit.pasteText");
  EXPECT_EQ(owner(none, "F3"), "edit.findNext");
  EXPECT_EQ(owner(none, "Ctrl + K"), "-");
  EXPECT_EQ(command_shortcuts(none, registry(), "edit.findNext"),
            (std::vector<std::string>{"Mod+G", "F3", "Shift+F4", "Mod+PageDown"}));
}

TEST(Keyboard, AssignAndRemove) {
  KeyboardChanges changes;
  // Taking another command's default moves it and remembers the removal.
  auto previous = assign_shortcut(changes, registry(), "edit.copy", "f3");
  ASSERT_TRUE(previous);
  EXPECT_EQ(*previous, std::optional<std::string>("edit.findNext"));
  EXPECT_EQ(owner(changes, "F3"), "edit.copy");
  EXPECT_TRUE(changes.removed.contains("F3"));
  EXPECT_EQ(command_shortcuts(changes, registry(), "edit.findNext"),
            (std::vector<std::string>{"Mod+G", "Shift+F4", "Mod+PageDown"}));
  // Giving it back restores the default binding.
  auto back = assign_shortcut(changes, registry(), "edit.findNext", "F3");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, std::optional<std::string>("edit.copy"));
  EXPECT_TRUE(changes.assigned.empty());
  EXPECT_TRUE(changes.removed.empty());
  // Removing a default switches it off.
  auto removed = remove_shortcut(changes, registry(), "edit.findNext", "F3");
  ASSERT_TRUE(removed);
  EXPECT_TRUE(*removed);
  EXPECT_EQ(owner(changes, "F3"), "-");
  auto not_owner = remove_shortcut(changes, registry(), "edit.copy", "Mod+G");
  ASSERT_TRUE(not_owner);
  EXPECT_FALSE(*not_owner);
}

TEST(Keyboard, Errors) {
  KeyboardChanges changes;
  EXPECT_EQ(assign_shortcut(changes, registry(), "no.such", "bogus key").error(), "unknown command `no.such`");
  EXPECT_EQ(assign_shortcut(changes, registry(), "edit.copy", "Esc").error(),
            "`Esc` isn't a key (e.g. Mod+Shift+K, Alt+F7, F2)");
  EXPECT_EQ(remove_shortcut(changes, registry(), "no.such", "F25").error(), "`F25` isn't a key");
}

TEST(Keyboard, ReadsLenientlyAndPrunes) {
  auto value = base::parse_json(R"({"assigned": {"mod+shift+k": "edit.copy", "Ctrl+J": "no.such", "bad key": "edit.copy",
                                   "F9": 5, "F10": ""}, "removed": ["f3", "Mod+Shift+Z", 7, "Esc"]})");
  ASSERT_TRUE(value);
  KeyboardChanges changes = read_keyboard_changes(*value);
  EXPECT_EQ(changes.assigned.size(), 2u);
  EXPECT_EQ(changes.removed, (std::set<std::string>{"F3", "Mod+Shift+Z"}));
  prune_keyboard_changes(changes, registry());
  EXPECT_EQ(changes.assigned, (std::map<std::string, std::string>{{"Mod+Shift+K", "edit.copy"}}));
  EXPECT_TRUE(changes.removed.contains("F3"));
  EXPECT_EQ(read_keyboard_changes(base::JsonValue("text")), KeyboardChanges{});
  EXPECT_EQ(read_keyboard_changes(keyboard_changes_to_json(changes)), changes);
}

}  // namespace
}  // namespace inkwright::engine
