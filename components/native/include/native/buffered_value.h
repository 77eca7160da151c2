// One JSON value held whole before a record is read from it: the members of
// a tagged record once its tag is known, or a command argument. Unlike
// `base::JsonValue`, an object keeps its members in the order written and a
// key written twice stays twice, so the record readers can refuse it.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <base/json.h>

namespace inkwright::native {

class BufferedValue;
using BufferedArray = std::vector<BufferedValue>;
using BufferedMember = std::pair<std::string, BufferedValue>;
using BufferedMap = std::vector<BufferedMember>;

/// Null, boolean, non-negative or negative whole number, float, text,
/// sequence or map (members in written order, repeats kept).
class BufferedValue {
public:
  enum class Kind : std::uint8_t { Null, Bool, U64, I64, F64, String, Array, Map };

  BufferedValue() noexcept = default;
  BufferedValue(std::nullptr_t) noexcept {}
  BufferedValue(bool b) noexcept : m_v(b) {}
  BufferedValue(std::uint64_t u) noexcept : m_v(u) {}
  /// Negative numbers only; a non-negative one is stored unsigned.
  BufferedValue(std::int64_t i) noexcept {
    if (i < 0)
      m_v = i;
    else
      m_v = static_cast<std::uint64_t>(i);
  }
  BufferedValue(double f) noexcept : m_v(f) {}
  BufferedValue(std::string s) noexcept : m_v(std::move(s)) {}
  BufferedValue(const char* s) : m_v(std::string(s)) {}
  BufferedValue(BufferedArray a) noexcept : m_v(std::move(a)) {}
  BufferedValue(BufferedMap m) noexcept : m_v(std::move(m)) {}

  [[nodiscard]] Kind kind() const { return static_cast<Kind>(m_v.index()); }
  [[nodiscard]] bool as_bool() const { return std::get<bool>(m_v); }
  [[nodiscard]] std::uint64_t as_u64() const { return std::get<std::uint64_t>(m_v); }
  [[nodiscard]] std::int64_t as_i64() const { return std::get<std::int64_t>(m_v); }
  [[nodiscard]] double as_f64() const { return std::get<double>(m_v); }
  [[nodiscard]] const std::string& as_string() const { return std::get<std::string>(m_v); }
  [[nodiscard]] const BufferedArray& as_array() const { return std::get<BufferedArray>(m_v); }
  [[nodiscard]] const BufferedMap& as_map() const { return std::get<BufferedMap>(m_v); }

  friend bool operator==(const BufferedValue&, const BufferedValue&) = default;

private:
  std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, BufferedArray, BufferedMap> m_v;
};

/// Reads one JSON text whole (white space around it allowed, nothing else),
/// keeping every member of every object in the order written.
[[nodiscard]] std::expected<BufferedValue, base::JsonReadError> buffer_json(std::string_view text);

/// The same value as a buffered one; strings and arrays are moved, not copied.
[[nodiscard]] BufferedValue buffer_value(base::JsonValue value);

/// A buffered value as a JSON value (of repeated keys the last one stays).
[[nodiscard]] base::JsonValue json_from_buffered(const BufferedValue& value);

/// How a buffered value is described in a message: "integer `5`", "map", ...
[[nodiscard]] std::string describe_buffered(const BufferedValue& value);

}  // namespace inkwright::native
