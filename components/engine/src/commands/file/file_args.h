// Reading the members of a file command's JSON arguments, and building its
// small result objects.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <base/json.h>

namespace inkwright::engine::file_args {

/// The member when the arguments are an object holding the exact key.
[[nodiscard]] inline const base::JsonValue* member(const base::JsonValue& args, std::string_view key) {
  const base::JsonObject* object = args.as_object();
  return object ? object->find(key) : nullptr;
}

[[nodiscard]] inline const std::string* string(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = member(args, key);
  return value ? value->as_string() : nullptr;
}

[[nodiscard]] inline std::optional<bool> boolean(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = member(args, key);
  if (!value || !value->is_bool()) return std::nullopt;
  return value->as_bool();
}

[[nodiscard]] inline base::JsonValue object(std::initializer_list<base::JsonObject::Member> members) {
  return base::JsonValue(base::JsonObject::from_members(std::vector<base::JsonObject::Member>(members)));
}

/// Characters of a UTF-8 text, as length limits count them: every byte but
/// the continuation bytes.
[[nodiscard]] inline std::size_t scalar_count(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

/// The text after the last "." of the file name, ASCII letters lower-cased;
/// a "." that starts the file name does not count, so ".." has none.
[[nodiscard]] inline std::string extension(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace inkwright::engine::file_args
