#include "support.h"

#include <cmath>
#include <limits>

#include <doc/story.h>

namespace inkwright::commands {

void install_rows(engine::CommandRegistry& registry, std::span<const HandlerRow> rows) {
  for (const HandlerRow& row : rows) {
    auto at = registry.position(row.id);
    if (at) registry.commands[*at].run = row.run;
  }
}

const base::JsonValue* member(const base::JsonValue& args, std::string_view key) {
  return args.is_object() ? args.find(key) : nullptr;
}

bool flag(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = member(args, key);
  return value && value->is_bool() && *value->as_bool();
}

std::optional<std::string> string_arg(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = member(args, key);
  if (!value || !value->as_string()) return std::nullopt;
  return *value->as_string();
}

std::expected<std::string, engine::CommandError> required_string(const base::JsonValue& args, std::string_view key) {
  auto text = string_arg(args, key);
  if (!text) return bad("`" + std::string(key) + "` (string) is required");
  return std::move(*text);
}

std::optional<std::uint64_t> count_arg(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = member(args, key);
  if (!value || !value->is_number()) return std::nullopt;
  if (value->is_integer()) {
    if (auto u = value->as_u64()) return *u;
    return std::nullopt;
  }
  auto f = value->as_f64();
  if (!f || !std::isfinite(*f) || *f < 0) return std::nullopt;
  if (*f >= static_cast<double>(std::numeric_limits<std::uint64_t>::max()))
    return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(*f);
}

const doc::Paragraph* paragraph_of(const engine::Session& session, const doc::Pos& pos) {
  return doc::paragraph_at(session.document, pos.story, pos.path);
}

base::JsonValue object(std::vector<base::JsonObject::Member> members) {
  return base::JsonValue(base::JsonObject::from_members(std::move(members)));
}

std::unexpected<engine::CommandError> bad(std::string text) {
  return std::unexpected(engine::CommandError::bad_parameters(std::move(text)));
}

std::unexpected<engine::CommandError> failed(std::string text) {
  return std::unexpected(engine::CommandError::failed(std::move(text)));
}

std::string utf8_of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::pair<char32_t, std::size_t> decode_at(std::string_view text, std::size_t off) {
  if (off >= text.size()) return {0, 0};
  const auto b0 = static_cast<unsigned char>(text[off]);
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len == 0 || off + len > text.size()) return {0xFFFD, 1};
  char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[off + i]);
    if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
    c = (c << 6) | (b & 0x3F);
  }
  return {c, len};
}

std::pair<char32_t, std::size_t> decode_before(std::string_view text, std::size_t off) {
  if (off == 0 || off > text.size()) return {0, 0};
  std::size_t start = off - 1;
  while (start > 0 && off - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  auto [c, len] = decode_at(text, start);
  if (start + len != off) return {0xFFFD, 1};
  return {c, len};
}

bool on_boundary(std::string_view text, std::uint64_t off) {
  if (off == 0 || off == text.size()) return true;
  if (off > text.size()) return false;
  return (static_cast<unsigned char>(text[off]) & 0xC0) != 0x80;
}

}  // namespace inkwright::commands
