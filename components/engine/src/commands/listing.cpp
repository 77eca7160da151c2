// Text of the command listings.
#include "engine/command_listing.h"

#include "base/unicode.h"

namespace inkwright::engine {
namespace {

constexpr std::size_t kIdWidth = 32;
constexpr std::size_t kLabelWidth = 36;
constexpr std::size_t kShortcutWidth = 24;

// Appends the text and spaces up to `width` characters.
void append_padded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  std::size_t chars = base::decode_all(text).size();
  if (chars < width) out.append(width - chars, ' ');
}

}  // namespace

std::string commands_table_text(std::span<const CommandInfo> commands) {
  std::string out;
  for (const CommandInfo& info : commands) {
    append_padded(out, info.id, kIdWidth);
    out += ' ';
    append_padded(out, info.label, kLabelWidth);
    out += ' ';
    append_padded(out, info.shortcut, kShortcutWidth);
    out += ' ';
    out += info.location;
    out += '\n';
  }
  return out;
}

base::JsonValue engine_commands_listing(std::span<const CommandInfo> commands) {
  base::JsonArray list;
  list.reserve(commands.size());
  for (const CommandInfo& info : commands) {
    base::JsonObject entry;
    entry.insert_or_assign("id", base::JsonValue(info.id));
    entry.insert_or_assign("label", base::JsonValue(info.label));
    entry.insert_or_assign("location", base::JsonValue(info.location));
    entry.insert_or_assign("shortcut", base::JsonValue(info.shortcut));
    entry.insert_or_assign("params", base::JsonValue(info.params));
    entry.insert_or_assign("mutates", base::JsonValue(info.edits));
    list.push_back(base::JsonValue(std::move(entry)));
  }
  return base::JsonValue(std::move(list));
}

std::string commands_json_text(std::span<const CommandInfo> commands) {
  std::string out = base::to_json_text(engine_commands_listing(commands), base::JsonStyle::Pretty);
  out += '\n';
  return out;
}

}  // namespace inkwright::engine
