// Buffered values: made from JSON text (members kept in written order) or
// from a JSON value, and walked by the held roads' pull reader.
#include "read/read_tree.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <base/json_messages.h>

namespace inkwright::native {

namespace {

using base::JsonPeek;
using base::JsonReadError;

}  // namespace

// One value of the text; the reader's nesting budget bounds the recursion.
template <class Reader>
std::expected<BufferedValue, JsonReadError> buffer_text_value(Reader& r, std::string& scratch) {
  switch (r.peek_value()) {
    case JsonPeek::Null:
      if (auto n = r.read_null(); !n) return std::unexpected(std::move(n.error()));
      return BufferedValue{};
    case JsonPeek::True:
    case JsonPeek::False: {
      auto b = r.read_bool();
      if (!b) return std::unexpected(std::move(b.error()));
      return BufferedValue{*b};
    }
    case JsonPeek::Number: {
      auto n = r.read_number();
      if (!n) return std::unexpected(std::move(n.error()));
      switch (n->kind) {
        case base::JsonNumber::Kind::Unsigned: return BufferedValue{n->u};
        case base::JsonNumber::Kind::Negative: return BufferedValue{n->i};
        case base::JsonNumber::Kind::Float: break;
      }
      return BufferedValue{n->f};
    }
    case JsonPeek::String: {
      auto s = r.read_string(scratch);
      if (!s) return std::unexpected(std::move(s.error()));
      return BufferedValue{std::string(*s)};
    }
    case JsonPeek::Array: {
      if (auto open = r.begin_array(); !open) return std::unexpected(std::move(open.error()));
      BufferedArray items;
      for (bool first = true;; first = false) {
        auto more = r.array_step(first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) break;
        auto item = buffer_text_value(r, scratch);
        if (!item) return item;
        items.push_back(std::move(*item));
      }
      return BufferedValue{std::move(items)};
    }
    case JsonPeek::Object: {
      if (auto open = r.begin_object(); !open) return std::unexpected(std::move(open.error()));
      BufferedMap members;
      for (bool first = true;; first = false) {
        auto more = r.object_step(first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) break;
        auto key = r.read_key(scratch);
        if (!key) return std::unexpected(std::move(key.error()));
        std::string name(*key);
        auto value = buffer_text_value(r, scratch);
        if (!value) return value;
        members.emplace_back(std::move(name), std::move(*value));
      }
      return BufferedValue{std::move(members)};
    }
    case JsonPeek::End: return std::unexpected(r.error_at_end("EOF while parsing a value"));
    case JsonPeek::Other: break;
  }
  return std::unexpected(r.error_at_next("expected value"));
}

template std::expected<BufferedValue, JsonReadError> buffer_text_value(base::JsonSliceReader&, std::string&);
template std::expected<BufferedValue, JsonReadError> buffer_text_value(base::JsonStreamReader&, std::string&);

std::expected<BufferedValue, base::JsonReadError> buffer_json(std::string_view text) {
  base::JsonSliceReader r(base::JsonSliceSource{text});
  std::string scratch;
  auto value = buffer_text_value(r, scratch);
  if (!value) return value;
  if (auto end = r.finish(); !end) return std::unexpected(std::move(end.error()));
  return value;
}

BufferedValue buffer_value(base::JsonValue value) {
  switch (value.kind()) {
    case base::JsonKind::Null: return {};
    case base::JsonKind::Bool: return BufferedValue{*value.as_bool()};
    case base::JsonKind::U64: return BufferedValue{*value.as_u64()};
    case base::JsonKind::I64: return BufferedValue{*value.as_i64()};
    case base::JsonKind::F64: return BufferedValue{*value.as_f64()};
    case base::JsonKind::String: return BufferedValue{std::move(*value.as_string())};
    case base::JsonKind::Array: {
      BufferedArray items;
      items.reserve(value.as_array()->size());
      for (base::JsonValue& item : *value.as_array()) items.push_back(buffer_value(std::move(item)));
      return BufferedValue{std::move(items)};
    }
    case base::JsonKind::Object: {
      BufferedMap members;
      members.reserve(value.as_object()->size());
      for (auto& [key, member] : *value.as_object())
        members.emplace_back(key, buffer_value(std::move(member)));
      return BufferedValue{std::move(members)};
    }
  }
  return {};
}

base::JsonValue json_from_buffered(const BufferedValue& value) {
  using K = BufferedValue::Kind;
  switch (value.kind()) {
    case K::Null: return {};
    case K::Bool: return base::JsonValue(value.as_bool());
    case K::U64: return base::JsonValue(value.as_u64());
    case K::I64: return base::JsonValue(value.as_i64());
    case K::F64: return base::JsonValue(value.as_f64());
    case K::String: return base::JsonValue(value.as_string());
    case K::Array: {
      base::JsonArray items;
      items.reserve(value.as_array().size());
      for (const BufferedValue& item : value.as_array()) items.push_back(json_from_buffered(item));
      return base::JsonValue(std::move(items));
    }
    case K::Map: {
      std::vector<base::JsonObject::Member> members;
      members.reserve(value.as_map().size());
      for (const auto& [key, member] : value.as_map()) members.emplace_back(key, json_from_buffered(member));
      return base::JsonValue(base::JsonObject::from_members(std::move(members)));
    }
  }
  return {};
}

std::string describe_buffered(const BufferedValue& value) {
  using K = BufferedValue::Kind;
  switch (value.kind()) {
    case K::Null: return std::string(base::kJsonFoundNull);
    case K::Bool: return base::json_found_bool(value.as_bool());
    case K::U64: return base::json_found_integer(value.as_u64());
    case K::I64: return base::json_found_integer(value.as_i64());
    case K::F64: return base::json_found_float(value.as_f64());
    case K::String: return base::json_found_string(value.as_string());
    case K::Array: return std::string(base::kJsonFoundSequence);
    case K::Map: return std::string(base::kJsonFoundMap);
  }
  return {};
}

namespace read {

using base::JsonNumber;
using K = BufferedValue::Kind;

base::JsonPeek TreeReader::peek_value() const {
  if (!m_next) return JsonPeek::End;
  switch (m_next->kind()) {
    case K::Null: return JsonPeek::Null;
    case K::Bool: return m_next->as_bool() ? JsonPeek::True : JsonPeek::False;
    case K::U64:
    case K::I64:
    case K::F64: return JsonPeek::Number;
    case K::String: return JsonPeek::String;
    case K::Array: return JsonPeek::Array;
    case K::Map: return JsonPeek::Object;
  }
  return JsonPeek::Other;
}

std::expected<void, JsonReadError> TreeReader::open(BufferedValue::Kind kind) {
  if (!m_next || m_next->kind() != kind) return std::unexpected(misuse());
  // A value made in code may nest deeper than parsed text can: the same
  // budget keeps the walk's recursion bounded.
  if (m_depth <= 1) return std::unexpected(error_here("recursion limit exceeded"));
  --m_depth;
  m_frames.push_back(Frame{m_next});
  m_next = nullptr;
  return {};
}

std::expected<void, JsonReadError> TreeReader::begin_array() { return open(K::Array); }
std::expected<void, JsonReadError> TreeReader::begin_object() { return open(K::Map); }

void TreeReader::leave_level() {
  if (!m_frames.empty()) m_frames.pop_back();
  ++m_depth;
}

std::expected<bool, JsonReadError> TreeReader::array_step(bool) {
  if (m_frames.empty() || m_frames.back().node->kind() != K::Array) return std::unexpected(misuse());
  Frame& f = m_frames.back();
  const BufferedArray& items = f.node->as_array();
  if (f.next < items.size()) {
    m_next = &items[f.next++];
    return true;
  }
  leave_level();
  return false;
}

std::expected<void, JsonReadError> TreeReader::array_end() {
  if (m_frames.empty() || m_frames.back().node->kind() != K::Array) return std::unexpected(misuse());
  const Frame& f = m_frames.back();
  const std::size_t size = f.node->as_array().size();
  if (f.next < size) {
    const std::size_t taken = f.next - f.base;
    if (m_rules->surplus == Surplus::FewerElements)
      return std::unexpected(error_here(base::json_invalid_length(size - f.base, "fewer elements in array")));
    return std::unexpected(error_here(base::json_invalid_length(
        size - f.base,
        std::to_string(taken) + (taken == 1 ? " element in sequence" : " elements in sequence"))));
  }
  leave_level();
  return {};
}

std::expected<bool, JsonReadError> TreeReader::object_step(bool) {
  if (m_frames.empty() || m_frames.back().node->kind() != K::Map) return std::unexpected(misuse());
  Frame& f = m_frames.back();
  const BufferedMap& members = f.node->as_map();
  if (f.next == f.hidden) ++f.next;
  if (f.next < members.size()) {
    take_member(f.next++);
    return true;
  }
  leave_level();
  return false;
}

void TreeReader::take_member(std::size_t index) {
  const BufferedMember& m = m_frames.back().node->as_map()[index];
  m_key = &m.first;
  m_next = &m.second;
}

std::expected<std::string_view, JsonReadError> TreeReader::read_key(std::string&) {
  if (!m_key) return std::unexpected(misuse());
  return std::string_view(*m_key);
}

std::expected<JsonNumber, JsonReadError> TreeReader::read_numeric_key() {
  if (!m_key) return std::unexpected(misuse());
  const std::string& k = *m_key;
  JsonNumber n;
  const char* end = k.data() + k.size();
  if (!k.empty() && k.front() == '-') {
    n.kind = JsonNumber::Kind::Negative;
    if (auto [p, ec] = std::from_chars(k.data(), end, n.i); ec == std::errc{} && p == end && n.i < 0) return n;
  } else {
    n.kind = JsonNumber::Kind::Unsigned;
    if (auto [p, ec] = std::from_chars(k.data(), end, n.u); ec == std::errc{} && p == end) return n;
  }
  return std::unexpected(error_here("invalid value: expected key to be a number in quotes"));
}

std::expected<std::string_view, JsonReadError> TreeReader::read_string(std::string&) {
  if (!m_next || m_next->kind() != K::String) return std::unexpected(misuse());
  const std::string& s = m_next->as_string();
  m_next = nullptr;
  return std::string_view(s);
}

std::expected<JsonNumber, JsonReadError> TreeReader::read_number(base::JsonFloatWidth width) {
  if (!m_next) return std::unexpected(misuse());
  const bool f32 = width == base::JsonFloatWidth::F32;
  JsonNumber n;
  // An integer goes to a 32-bit float in one rounding, not through a double.
  switch (m_next->kind()) {
    case K::U64:
      n.kind = JsonNumber::Kind::Unsigned;
      n.u = m_next->as_u64();
      n.f = f32 ? static_cast<double>(static_cast<float>(n.u)) : static_cast<double>(n.u);
      break;
    case K::I64:
      n.kind = JsonNumber::Kind::Negative;
      n.i = m_next->as_i64();
      n.f = f32 ? static_cast<double>(static_cast<float>(n.i)) : static_cast<double>(n.i);
      break;
    case K::F64:
      n.kind = JsonNumber::Kind::Float;
      n.f = m_next->as_f64();
      break;
    default: return std::unexpected(misuse());
  }
  m_next = nullptr;
  return n;
}

std::expected<void, JsonReadError> TreeReader::read_null() {
  if (!m_next || m_next->kind() != K::Null) return std::unexpected(misuse());
  m_next = nullptr;
  return {};
}

std::expected<bool, JsonReadError> TreeReader::read_bool() {
  if (!m_next || m_next->kind() != K::Bool) return std::unexpected(misuse());
  const bool b = m_next->as_bool();
  m_next = nullptr;
  return b;
}

std::expected<base::JsonValue, JsonReadError> TreeReader::read_value() {
  if (!m_next) return std::unexpected(misuse());
  base::JsonValue v = json_from_buffered(*m_next);
  m_next = nullptr;
  return v;
}

std::expected<void, JsonReadError> TreeReader::skip_value() {
  if (!m_next) return std::unexpected(misuse());
  m_next = nullptr;
  return {};
}

std::expected<std::string, JsonReadError> TreeReader::read_found() {
  if (!m_next) return std::unexpected(misuse());
  std::string found = describe_buffered(*m_next);
  if (m_next->kind() != K::Array && m_next->kind() != K::Map) m_next = nullptr;
  return found;
}

}  // namespace read

}  // namespace inkwright::native
