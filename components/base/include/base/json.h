// The dynamic JSON value shared by command arguments and results, automation
// messages, settings and the native format, with parsing and printing.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace inkwright::base {

class JsonValue;

/// Kind of a JSON value. Integers keep their exact 64-bit value: a
/// non-negative integer is always U64, a negative one I64.
enum class JsonKind : std::uint8_t { Null, Bool, U64, I64, F64, String, Array, Object };

using JsonArray = std::vector<JsonValue>;

/// An object whose members are kept ordered by the bytes of their keys, each
/// key at most once.
class JsonObject {
public:
  using Member = std::pair<std::string, JsonValue>;
  using const_iterator = std::vector<Member>::const_iterator;
  using iterator = std::vector<Member>::iterator;

  JsonObject() = default;

  /// Builds an object from members in any order; of repeated keys the last
  /// one given wins.
  [[nodiscard]] static JsonObject from_members(std::vector<Member> members);

  [[nodiscard]] const JsonValue* find(std::string_view key) const;
  [[nodiscard]] JsonValue* find(std::string_view key);
  [[nodiscard]] bool contains(std::string_view key) const { return find(key) != nullptr; }

  /// Sets the member `key`, replacing an earlier value; returns the stored value.
  JsonValue& insert_or_assign(std::string key, JsonValue value);
  /// Removes the member `key`; false when there was none.
  bool erase(std::string_view key);

  // Defined below JsonValue: a member's type must be complete first.
  [[nodiscard]] std::size_t size() const;
  [[nodiscard]] bool empty() const;
  [[nodiscard]] const_iterator begin() const;
  [[nodiscard]] const_iterator end() const;
  /// Values may be changed through these; keys must not be.
  [[nodiscard]] iterator begin();
  [[nodiscard]] iterator end();

  friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
  std::vector<Member> m_members;
};

/// One JSON value: null, boolean, unsigned or signed 64-bit integer, 64-bit
/// float, UTF-8 text, array or object. Cheap to move.
class JsonValue {
public:
  JsonValue() noexcept = default;
  JsonValue(std::nullptr_t) noexcept {}
  JsonValue(bool b) noexcept : m_v(b) {}
  /// Integers are stored as U64 when non-negative and as I64 otherwise, the
  /// same way the parser stores them, so equal numbers compare equal.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  JsonValue(T n) noexcept {
    if constexpr (std::is_signed_v<T>) {
      if (n < 0)
        m_v = static_cast<std::int64_t>(n);
      else
        m_v = static_cast<std::uint64_t>(n);
    } else {
      m_v = static_cast<std::uint64_t>(n);
    }
  }
  JsonValue(double d) noexcept : m_v(d) {}
  JsonValue(float f) noexcept : m_v(static_cast<double>(f)) {}
  JsonValue(std::string s) noexcept : m_v(std::move(s)) {}
  JsonValue(std::string_view s) : m_v(std::string(s)) {}
  JsonValue(const char* s) : m_v(std::string(s)) {}
  JsonValue(JsonArray a) noexcept : m_v(std::move(a)) {}
  JsonValue(JsonObject o) noexcept : m_v(std::move(o)) {}

  [[nodiscard]] static JsonValue array() { return JsonValue(JsonArray{}); }
  [[nodiscard]] static JsonValue object() { return JsonValue(JsonObject{}); }

  [[nodiscard]] JsonKind kind() const { return static_cast<JsonKind>(m_v.index()); }
  [[nodiscard]] bool is_null() const { return kind() == JsonKind::Null; }
  [[nodiscard]] bool is_bool() const { return kind() == JsonKind::Bool; }
  [[nodiscard]] bool is_number() const {
    auto k = kind();
    return k == JsonKind::U64 || k == JsonKind::I64 || k == JsonKind::F64;
  }
  [[nodiscard]] bool is_integer() const { return kind() == JsonKind::U64 || kind() == JsonKind::I64; }
  [[nodiscard]] bool is_string() const { return kind() == JsonKind::String; }
  [[nodiscard]] bool is_array() const { return kind() == JsonKind::Array; }
  [[nodiscard]] bool is_object() const { return kind() == JsonKind::Object; }

  [[nodiscard]] std::optional<bool> as_bool() const;
  /// An integer that fits the type; floats are not converted.
  [[nodiscard]] std::optional<std::uint64_t> as_u64() const;
  [[nodiscard]] std::optional<std::int64_t> as_i64() const;
  /// Any number, integers converted to the nearest double.
  [[nodiscard]] std::optional<double> as_f64() const;

  [[nodiscard]] const std::string* as_string() const { return std::get_if<std::string>(&m_v); }
  [[nodiscard]] std::string* as_string() { return std::get_if<std::string>(&m_v); }
  [[nodiscard]] const JsonArray* as_array() const { return std::get_if<JsonArray>(&m_v); }
  [[nodiscard]] JsonArray* as_array() { return std::get_if<JsonArray>(&m_v); }
  [[nodiscard]] const JsonObject* as_object() const { return std::get_if<JsonObject>(&m_v); }
  [[nodiscard]] JsonObject* as_object() { return std::get_if<JsonObject>(&m_v); }

  /// The member `key` of an object; null pointer when this is no object or
  /// has no such member.
  [[nodiscard]] const JsonValue* find(std::string_view key) const;
  [[nodiscard]] JsonValue* find(std::string_view key);
  /// The element `index` of an array; null pointer when out of range or no array.
  [[nodiscard]] const JsonValue* at_index(std::size_t index) const;

  /// Appends to an array; a null value becomes an empty array first. Throws
  /// std::logic_error on any other kind (a broken invariant of the caller).
  JsonValue& push_back(JsonValue element);
  /// Sets an object member; a null value becomes an empty object first.
  /// Throws std::logic_error on any other kind.
  JsonValue& set(std::string key, JsonValue value);

  friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
  std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, JsonArray,
               JsonObject>
      m_v;
};

inline std::size_t JsonObject::size() const { return m_members.size(); }
inline bool JsonObject::empty() const { return m_members.empty(); }
inline JsonObject::const_iterator JsonObject::begin() const { return m_members.begin(); }
inline JsonObject::const_iterator JsonObject::end() const { return m_members.end(); }
inline JsonObject::iterator JsonObject::begin() { return m_members.begin(); }
inline JsonObject::iterator JsonObject::end() { return m_members.end(); }

/// The error of JSON reading: a message and the position where it arose.
/// Line 0 means no position (input/output errors).
struct JsonReadError {
  std::string message;
  std::uint64_t line = 0;
  std::uint64_t column = 0;

  /// "{message} at line {line} column {column}", or the message alone when
  /// the line is 0.
  [[nodiscard]] std::string text() const;
  friend bool operator==(const JsonReadError&, const JsonReadError&) = default;
};

enum class JsonStyle : std::uint8_t {
  Compact,  ///< no white space at all
  Pretty,   ///< two-space indent, `": "`, `[]`/`{}` when empty, no final newline
};

/// Parses one JSON text (white space around it allowed, nothing else) with a
/// nesting limit of 127 levels. Never throws on bad input.
[[nodiscard]] std::expected<JsonValue, JsonReadError> parse_json(std::string_view text);

/// Prints a value; object members come out in key byte order.
[[nodiscard]] std::string to_json_text(const JsonValue& value, JsonStyle style = JsonStyle::Compact);

}  // namespace inkwright::base
