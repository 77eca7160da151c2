// Small routines every editing family shares: installing rows of handlers,
// reading arguments leniently and looking paragraphs up.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <base/json.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <engine/command_error.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::commands {

/// One handler of a family, found in the registry by id.
struct HandlerRow {
  std::string_view id;
  engine::HandlerFn run;
};

/// Puts each row's handler on the registry record with its id; rows whose id
/// the registry lacks are skipped.
void install_rows(engine::CommandRegistry& registry, std::span<const HandlerRow> rows);

/// The member when `args` is an object holding it.
[[nodiscard]] const base::JsonValue* member(const base::JsonValue& args, std::string_view key);
/// True only for the JSON value true.
[[nodiscard]] bool flag(const base::JsonValue& args, std::string_view key);
/// The string member, or none for any other type.
[[nodiscard]] std::optional<std::string> string_arg(const base::JsonValue& args, std::string_view key);
/// The string member or the required-string error for the key.
[[nodiscard]] std::expected<std::string, engine::CommandError> required_string(const base::JsonValue& args,
                                                                               std::string_view key);
/// A whole number: non-negative integers unchanged, finite non-negative
/// floats truncated; none otherwise.
[[nodiscard]] std::optional<std::uint64_t> count_arg(const base::JsonValue& args, std::string_view key);

/// The paragraph at the position, or null.
[[nodiscard]] const doc::Paragraph* paragraph_of(const engine::Session& session, const doc::Pos& pos);
/// An object built from members given in sorted key order.
[[nodiscard]] base::JsonValue object(std::vector<base::JsonObject::Member> members);
/// A bad-parameters error.
[[nodiscard]] std::unexpected<engine::CommandError> bad(std::string text);
/// A plain failure.
[[nodiscard]] std::unexpected<engine::CommandError> failed(std::string text);

/// UTF-8 of one scalar value.
[[nodiscard]] std::string utf8_of(char32_t c);
/// The scalar value starting at `off` and its byte length; (U+FFFD, 1) for a
/// broken sequence.
[[nodiscard]] std::pair<char32_t, std::size_t> decode_at(std::string_view text, std::size_t off);
/// The scalar value ending at `off` and its byte length; (0, 0) at 0.
[[nodiscard]] std::pair<char32_t, std::size_t> decode_before(std::string_view text, std::size_t off);
/// True when `off` is 0, the text length, or the first byte of a character.
[[nodiscard]] bool on_boundary(std::string_view text, std::uint64_t off);

}  // namespace inkwright::commands
