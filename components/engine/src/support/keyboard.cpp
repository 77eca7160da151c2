// Key bindings: defaults from the registry, the user's assignments and
// removals on top.
#include <engine/keyboard.h>

#include <algorithm>

namespace inkwright::engine {

namespace {

constexpr std::size_t kMaxReadEntries = 2000;
constexpr std::size_t kMaxIdBytes = 128;

std::vector<std::string> canonical_defaults(const CommandSpec& spec) {
  std::vector<std::string> out;
  for (auto alternative : shortcut_alternatives(spec.shortcut)) {
    auto canonical = normalize_shortcut(alternative);
    if (canonical && std::find(out.begin(), out.end(), *canonical) == out.end()) out.push_back(std::move(*canonical));
  }
  return out;
}

}  // namespace

const CommandSpec* default_shortcut_owner(const CommandRegistry& registry, std::string_view canonical) {
  for (const auto& spec : registry.commands) {
    if (spec.shortcut.empty()) continue;
    for (const auto& text : canonical_defaults(spec))
      if (text == canonical) return &spec;
  }
  return nullptr;
}

const CommandSpec* shortcut_owner(const KeyboardChanges& changes, const CommandRegistry& registry,
                                  std::string_view text) {
  auto canonical = normalize_shortcut(text);
  if (!canonical) return nullptr;
  if (auto it = changes.assigned.find(*canonical); it != changes.assigned.end()) {
    if (const CommandSpec* spec = registry.find(it->second)) return spec;
  }
  if (changes.removed.contains(*canonical)) return nullptr;
  return default_shortcut_owner(registry, *canonical);
}

std::vector<std::string> command_shortcuts(const KeyboardChanges& changes, const CommandRegistry& registry,
                                           std::string_view id) {
  std::vector<std::string> out;
  const bool customised = !changes.assigned.empty() || !changes.removed.empty();
  if (const CommandSpec* spec = registry.find(id)) {
    for (auto& text : canonical_defaults(*spec)) {
      if (customised) {
        const CommandSpec* owner = shortcut_owner(changes, registry, text);
        if (!owner || owner->id != id) continue;
      }
      out.push_back(std::move(text));
    }
  }
  for (const auto& [text, command] : changes.assigned)
    if (command == id && std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
  return out;
}

std::expected<std::optional<std::string>, std::string> assign_shortcut(KeyboardChanges& changes,
                                                                       const CommandRegistry& registry,
                                                                       std::string_view id, std::string_view text) {
  if (!registry.find(id)) return std::unexpected("unknown command `" + std::string(id) + "`");
  auto canonical = normalize_shortcut(text);
  if (!canonical) return std::unexpected("`" + std::string(text) + "` isn't a key (e.g. Mod+Shift+K, Alt+F7, F2)");
  std::optional<std::string> previous;
  if (const CommandSpec* owner = shortcut_owner(changes, registry, *canonical); owner && owner->id != id)
    previous = std::string(owner->id);
  const CommandSpec* default_owner = default_shortcut_owner(registry, *canonical);
  if (default_owner && default_owner->id == id) {
    changes.assigned.erase(*canonical);
    changes.removed.erase(*canonical);
  } else if (default_owner) {
    changes.assigned.insert_or_assign(*canonical, std::string(id));
    changes.removed.insert(*canonical);
  } else {
    changes.assigned.insert_or_assign(*canonical, std::string(id));
  }
  return previous;
}

std::expected<bool, std::string> remove_shortcut(KeyboardChanges& changes, const CommandRegistry& registry,
                                                 std::string_view id, std::string_view text) {
  auto canonical = normalize_shortcut(text);
  if (!canonical) return std::unexpected("`" + std::string(text) + "` isn't a key");
  const CommandSpec* owner = shortcut_owner(changes, registry, *canonical);
  if (!owner || owner->id != id) return false;
  changes.assigned.erase(*canonical);
  if (default_shortcut_owner(registry, *canonical)) changes.removed.insert(*canonical);
  return true;
}

KeyboardChanges read_keyboard_changes(const base::JsonValue& value) {
  KeyboardChanges changes;
  if (!value.is_object()) return changes;
  if (const auto* assigned = value.find("assigned"); assigned && assigned->as_object()) {
    std::size_t seen = 0;
    for (const auto& [name, id] : *assigned->as_object()) {
      if (seen++ >= kMaxReadEntries) break;
      auto canonical = normalize_shortcut(name);
      const std::string* text = id.as_string();
      if (!canonical || !text || text->empty() || text->size() > kMaxIdBytes) continue;
      changes.assigned.insert_or_assign(*canonical, *text);
    }
  }
  if (const auto* removed = value.find("removed"); removed && removed->as_array()) {
    std::size_t seen = 0;
    for (const auto& element : *removed->as_array()) {
      if (seen++ >= kMaxReadEntries) break;
      if (const std::string* text = element.as_string())
        if (auto canonical = normalize_shortcut(*text)) changes.removed.insert(*canonical);
    }
  }
  return changes;
}

base::JsonValue keyboard_changes_to_json(const KeyboardChanges& changes) {
  base::JsonValue assigned = base::JsonValue::object();
  for (const auto& [text, id] : changes.assigned) assigned.set(text, id);
  base::JsonValue removed = base::JsonValue::array();
  for (const auto& text : changes.removed) removed.push_back(text);
  base::JsonValue value = base::JsonValue::object();
  value.set("assigned", std::move(assigned));
  value.set("removed", std::move(removed));
  return value;
}

void prune_keyboard_changes(KeyboardChanges& changes, const CommandRegistry& registry) {
  std::erase_if(changes.assigned, [&](const auto& entry) { return registry.find(entry.second) == nullptr; });
  std::erase_if(changes.removed, [&](const std::string& text) { return default_shortcut_owner(registry, text) == nullptr; });
}

}  // namespace inkwright::engine
