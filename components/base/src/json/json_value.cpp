// The JSON value: sorted objects, accessors, equality, and the text entry points.
#include "base/json.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/json_reader.h"
#include "base/json_writer.h"

namespace inkwright::base {

namespace {

bool key_less(const JsonObject::Member& a, const JsonObject::Member& b) { return a.first < b.first; }

}  // namespace

JsonObject JsonObject::from_members(std::vector<Member> members) {
  JsonObject object;
  // Parsed objects are often already in order; only sort when needed.
  bool strictly_sorted = true;
  for (std::size_t i = 1; i < members.size(); ++i) {
    if (!(members[i - 1].first < members[i].first)) {
      strictly_sorted = false;
      break;
    }
  }
  if (!strictly_sorted) {
    // Stable, so that among equal keys the one given last stays last. Most
    // objects are small: an insertion sort needs no buffer and moves little.
    if (members.size() <= 48) {
      for (std::size_t i = 1; i < members.size(); ++i) {
        if (!key_less(members[i], members[i - 1])) continue;
        JsonObject::Member held = std::move(members[i]);
        std::size_t j = i;
        for (; j > 0 && key_less(held, members[j - 1]); --j) members[j] = std::move(members[j - 1]);
        members[j] = std::move(held);
      }
    } else {
      std::stable_sort(members.begin(), members.end(), key_less);
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i + 1 < members.size() && members[i].first == members[i + 1].first) continue;
      if (out != i) members[out] = std::move(members[i]);
      ++out;
    }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(out), members.end());
  }
  object.m_members = std::move(members);
  return object;
}

const JsonValue* JsonObject::find(std::string_view key) const {
  auto it = std::lower_bound(m_members.begin(), m_members.end(), key,
                             [](const Member& m, std::string_view k) { return m.first < k; });
  if (it == m_members.end() || it->first != key) return nullptr;
  return &it->second;
}

JsonValue* JsonObject::find(std::string_view key) {
  return const_cast<JsonValue*>(std::as_const(*this).find(key));
}

JsonValue& JsonObject::insert_or_assign(std::string key, JsonValue value) {
  auto it = std::lower_bound(m_members.begin(), m_members.end(), key,
                             [](const Member& m, std::string_view k) { return m.first < k; });
  if (it != m_members.end() && it->first == key) {
    it->second = std::move(value);
    return it->second;
  }
  it = m_members.emplace(it, std::move(key), std::move(value));
  return it->second;
}

bool JsonObject::erase(std::string_view key) {
  auto it = std::lower_bound(m_members.begin(), m_members.end(), key,
                             [](const Member& m, std::string_view k) { return m.first < k; });
  if (it == m_members.end() || it->first != key) return false;
  m_members.erase(it);
  return true;
}

bool operator==(const JsonObject& a, const JsonObject& b) { return a.m_members == b.m_members; }

std::optional<bool> JsonValue::as_bool() const {
  if (const bool* b = std::get_if<bool>(&m_v)) return *b;
  return std::nullopt;
}

std::optional<std::uint64_t> JsonValue::as_u64() const {
  if (const auto* u = std::get_if<std::uint64_t>(&m_v)) return *u;
  return std::nullopt;  // I64 values are always negative
}

std::optional<std::int64_t> JsonValue::as_i64() const {
  if (const auto* i = std::get_if<std::int64_t>(&m_v)) return *i;
  if (const auto* u = std::get_if<std::uint64_t>(&m_v)) {
    if (*u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return static_cast<std::int64_t>(*u);
  }
  return std::nullopt;
}

std::optional<double> JsonValue::as_f64() const {
  switch (kind()) {
    case JsonKind::U64: return static_cast<double>(std::get<std::uint64_t>(m_v));
    case JsonKind::I64: return static_cast<double>(std::get<std::int64_t>(m_v));
    case JsonKind::F64: return std::get<double>(m_v);
    default: return std::nullopt;
  }
}

const JsonValue* JsonValue::find(std::string_view key) const {
  const JsonObject* o = as_object();
  return o ? o->find(key) : nullptr;
}

JsonValue* JsonValue::find(std::string_view key) {
  JsonObject* o = as_object();
  return o ? o->find(key) : nullptr;
}

const JsonValue* JsonValue::at_index(std::size_t index) const {
  const JsonArray* a = as_array();
  if (!a || index >= a->size()) return nullptr;
  return &(*a)[index];
}

JsonValue& JsonValue::push_back(JsonValue element) {
  if (is_null()) m_v = JsonArray{};
  JsonArray* a = as_array();
  if (!a) throw std::logic_error("JsonValue::push_back on a value that is not an array");
  a->push_back(std::move(element));
  return a->back();
}

JsonValue& JsonValue::set(std::string key, JsonValue value) {
  if (is_null()) m_v = JsonObject{};
  JsonObject* o = as_object();
  if (!o) throw std::logic_error("JsonValue::set on a value that is not an object");
  return o->insert_or_assign(std::move(key), std::move(value));
}

bool operator==(const JsonValue& a, const JsonValue& b) {
  if (a.m_v.index() != b.m_v.index()) return false;
  switch (a.kind()) {
    case JsonKind::Null: return true;
    case JsonKind::Bool: return std::get<bool>(a.m_v) == std::get<bool>(b.m_v);
    case JsonKind::U64: return std::get<std::uint64_t>(a.m_v) == std::get<std::uint64_t>(b.m_v);
    case JsonKind::I64: return std::get<std::int64_t>(a.m_v) == std::get<std::int64_t>(b.m_v);
    case JsonKind::F64: return std::get<double>(a.m_v) == std::get<double>(b.m_v);
    case JsonKind::String: return std::get<std::string>(a.m_v) == std::get<std::string>(b.m_v);
    case JsonKind::Array: return std::get<JsonArray>(a.m_v) == std::get<JsonArray>(b.m_v);
    case JsonKind::Object: return std::get<JsonObject>(a.m_v) == std::get<JsonObject>(b.m_v);
  }
  return false;
}

std::string JsonReadError::text() const {
  if (line == 0) return message;
  std::string out = message;
  out += " at line ";
  out += std::to_string(line);
  out += " column ";
  out += std::to_string(column);
  return out;
}

std::expected<JsonValue, JsonReadError> parse_json(std::string_view text) {
  JsonSliceReader reader{JsonSliceSource(text)};
  auto value = reader.read_value();
  if (!value) return std::unexpected(std::move(value.error()));
  auto end = reader.finish();
  if (!end) return std::unexpected(std::move(end.error()));
  return std::move(*value);
}

std::string to_json_text(const JsonValue& value, JsonStyle style) {
  std::string out;
  JsonWriter writer(out, style);
  writer.write_value(value);
  return out;
}

}  // namespace inkwright::base
