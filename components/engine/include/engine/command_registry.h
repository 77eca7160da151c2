// The command registry: every catalogue record paired with its availability
// test and its handler, in registry order, with an index by id.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <base/json.h>
#include <engine/command_catalogue.h>
#include <engine/command_error.h>

namespace inkwright::engine {

struct Session;

/// Answers whether a command can run now: none, or a static reason text.
using AvailabilityFn = std::optional<std::string_view> (*)(const Session& session);
/// Runs a command on the session with its JSON arguments.
using HandlerFn = CommandResult (*)(Session& session, const base::JsonValue& args);

/// One command: the static record's texts, its availability test, its handler
/// and whether it may change the document. Owns nothing; copied by value.
struct CommandSpec {
  std::string_view id;
  std::string_view label;
  std::string_view location;
  std::string_view shortcut;
  std::string_view params;
  AvailabilityFn available = nullptr;
  HandlerFn run = nullptr;
  bool edits = false;
};

/// The test shared by every command that can always run.
[[nodiscard]] std::optional<std::string_view> always_available(const Session& session);

/// The handler of a command whose family has not been built yet: fails with
/// "not implemented yet".
[[nodiscard]] CommandResult not_implemented_handler(Session& session, const base::JsonValue& args);

/// The test a catalogue record names.
[[nodiscard]] AvailabilityFn availability_test(AvailabilityTest test);

struct CommandRegistry {
  std::vector<CommandSpec> commands;
  std::unordered_map<std::string_view, std::size_t> index;

  /// The list as given and its index; a repeated id indexes its last record.
  [[nodiscard]] static CommandRegistry from_specs(std::vector<CommandSpec> specs);
  /// The record with this id, or null.
  [[nodiscard]] const CommandSpec* find(std::string_view id) const;
  /// Registry position of the id, or none.
  [[nodiscard]] std::optional<std::size_t> position(std::string_view id) const;
};

/// All catalogue records in registry order, each with its test and handler.
[[nodiscard]] CommandRegistry build_command_registry();

/// Puts one command family's handlers into a registry built from the catalogue.
using CommandInstaller = void (*)(CommandRegistry& registry);
/// Adds a family that lives outside the engine (process-wide, at start-up);
/// every registry built afterwards runs it. Adding the same one again does
/// nothing.
void add_command_installer(CommandInstaller installer);

/// The same registry behind a shared, immutable reference.
[[nodiscard]] std::shared_ptr<const CommandRegistry> shared_command_registry();

}  // namespace inkwright::engine
