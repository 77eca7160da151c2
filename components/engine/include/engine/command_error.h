// The error value of every command, and the result type handlers return.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <utility>

#include <base/json.h>

namespace inkwright::doc {
class EditError;
}

namespace inkwright::engine {

/// A command failure: one of four kinds, each carrying one text. The display
/// form is what users and automation clients see.
struct CommandError {
  enum class Kind : std::uint8_t { UnknownCommand, BadParameters, NotAvailable, Failed };

  Kind kind = Kind::Failed;
  std::string text;

  [[nodiscard]] static CommandError unknown_command(std::string id) { return {Kind::UnknownCommand, std::move(id)}; }
  [[nodiscard]] static CommandError bad_parameters(std::string what) { return {Kind::BadParameters, std::move(what)}; }
  /// `text` is the command id, a colon, a blank and the reason.
  [[nodiscard]] static CommandError not_available(std::string text) { return {Kind::NotAvailable, std::move(text)}; }
  [[nodiscard]] static CommandError failed(std::string sentence) { return {Kind::Failed, std::move(sentence)}; }

  /// "unknown command `{}`", "bad parameters: {}", "not available: {}" or the
  /// plain text of a failure.
  [[nodiscard]] std::string display() const;

  friend bool operator==(const CommandError&, const CommandError&) = default;
};

/// What a handler gives back: a JSON value, or the reason it failed.
using CommandResult = std::expected<base::JsonValue, CommandError>;

/// A document-model failure passed on as a `Failed` command error with the
/// model's text.
[[nodiscard]] CommandError cmd_error_from_edit(const doc::EditError& error);

}  // namespace inkwright::engine
