// Joining the catalogue records with their availability tests and handlers.
#include <engine/command_registry.h>
#include <engine/file_commands.h>

#include "availability_tests.h"

#include <algorithm>
#include <mutex>

#include <doc/story.h>
#include <engine/session.h>

namespace inkwright::engine {

namespace {

using Reason = std::optional<std::string_view>;

Reason undo_to_available(const Session& s) {
  if (s.undo.empty()) return "there is nothing to undo";
  return std::nullopt;
}

Reason selection_not_empty(const Session& s) {
  if (s.selection.is_caret()) return "nothing is selected";
  return std::nullopt;
}

Reason insert_spike_available(const Session& s) {
  if (s.equation_edit) return "leave the equation first";
  auto spike = s.building_blocks.find("Spike");
  if (spike == s.building_blocks.end() || spike->second.empty()) return "the Spike is empty";
  return std::nullopt;
}

Reason clipboard_items_available(const Session& s) {
  if (s.clipboard_history.empty()) return "the Clipboard pane is empty";
  return std::nullopt;
}

Reason outline_view_available(const Session& s) {
  if (s.view.mode != ViewMode::Outline) return "only in Outline view";
  return std::nullopt;
}

Reason equation_editing_available(const Session& s) {
  if (!s.equation_edit) return "not editing an equation";
  return std::nullopt;
}

// A focus path longer than one step runs through a table cell.
Reason table_command_available(const Session& s) {
  if (s.selection.focus.path.size() < 4) return "the cursor isn't in a table";
  return std::nullopt;
}

Reason comment_text_available(const Session& s) {
  if (s.document.settings.protection && *s.document.settings.protection == "readOnly") return "the document is protected";
  return std::nullopt;
}

std::mutex g_installers_lock;
std::vector<CommandInstaller>& installers() {
  static std::vector<CommandInstaller> list;
  return list;
}

}  // namespace

void add_command_installer(CommandInstaller installer) {
  if (!installer) return;
  std::lock_guard guard(g_installers_lock);
  auto& list = installers();
  if (std::ranges::find(list, installer) == list.end()) list.push_back(installer);
}

std::optional<std::string_view> always_available(const Session&) { return std::nullopt; }

CommandResult not_implemented_handler(Session&, const base::JsonValue&) {
  return std::unexpected(CommandError::failed("not implemented yet"));
}

AvailabilityFn availability_test(AvailabilityTest test) {
  switch (test) {
    case AvailabilityTest::Always:
      return &always_available;
    case AvailabilityTest::UndoTo:
      return &undo_to_available;
    case AvailabilityTest::SelectionNotEmpty:
      return &selection_not_empty;
    case AvailabilityTest::InsertSpike:
      return &insert_spike_available;
    case AvailabilityTest::ClipboardItems:
      return &clipboard_items_available;
    case AvailabilityTest::OutlineView:
      return &outline_view_available;
    case AvailabilityTest::EquationEditing:
      return &equation_editing_available;
    case AvailabilityTest::TableCommand:
      return &table_command_available;
    case AvailabilityTest::CommentText:
      return &comment_text_available;
    default:
      if (AvailabilityFn object_test = object_availability_test(test)) return object_test;
      return &always_available;
  }
}

CommandRegistry CommandRegistry::from_specs(std::vector<CommandSpec> specs) {
  CommandRegistry registry;
  registry.commands = std::move(specs);
  registry.index.reserve(registry.commands.size());
  for (std::size_t i = 0; i < registry.commands.size(); ++i) registry.index.insert_or_assign(registry.commands[i].id, i);
  return registry;
}

const CommandSpec* CommandRegistry::find(std::string_view id) const {
  auto it = index.find(id);
  if (it == index.end() || it->second >= commands.size()) return nullptr;
  return &commands[it->second];
}

std::optional<std::size_t> CommandRegistry::position(std::string_view id) const {
  auto it = index.find(id);
  if (it == index.end() || it->second >= commands.size()) return std::nullopt;
  return it->second;
}

CommandRegistry build_command_registry() {
  std::vector<CommandSpec> specs;
  auto catalogue = command_catalogue();
  specs.reserve(catalogue.size());
  for (const CommandInfo& info : catalogue) {
    specs.push_back(CommandSpec{info.id, info.label, info.location, info.shortcut, info.params,
                                availability_test(info.available), &not_implemented_handler, info.edits});
  }
  CommandRegistry registry = CommandRegistry::from_specs(std::move(specs));
  // Each family that has its handlers puts them in here.
  install_file_command_handlers(registry);
  std::vector<CommandInstaller> families;
  {
    std::lock_guard guard(g_installers_lock);
    families = installers();
  }
  for (CommandInstaller install : families) install(registry);
  return registry;
}

std::shared_ptr<const CommandRegistry> shared_command_registry() {
  return std::make_shared<const CommandRegistry>(build_command_registry());
}

}  // namespace inkwright::engine
