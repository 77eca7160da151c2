// Output back end that builds an in-memory JSON value with the same calls the
// streaming text writer takes, so one record walk serves every output form.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <base/json.h>

namespace inkwright::native {

/// Collects one JSON value. Objects keep their keys in byte order (the JSON
/// value's own rule); single-precision numbers are widened to doubles.
class ValueOut {
 public:
  void begin_object() { open(base::JsonValue::object()); }
  void end_object() { close(); }
  void begin_array() { open(base::JsonValue::array()); }
  void end_array() { close(); }
  void key(std::string_view name) { m_key.assign(name); }

  void write_null() { put(base::JsonValue{}); }
  void write_bool(bool v) { put(base::JsonValue{v}); }
  void write_u64(std::uint64_t v) { put(base::JsonValue{v}); }
  void write_i64(std::int64_t v) { put(base::JsonValue{v}); }
  void write_f64(double v) {
    if (std::isfinite(v))
      put(base::JsonValue{v});
    else
      write_null();
  }
  void write_f32(float v) {
    if (std::isfinite(v))
      put(base::JsonValue{static_cast<double>(v)});
    else
      write_null();
  }
  void write_string(std::string_view s) { put(base::JsonValue{std::string(s)}); }

  [[nodiscard]] bool failed() const { return false; }

  /// The finished value (null when nothing was written).
  [[nodiscard]] base::JsonValue take() { return std::move(m_root); }

 private:
  struct Level {
    base::JsonValue value;
    std::string key;  // the key this container goes under in its parent
  };

  void open(base::JsonValue v) {
    m_stack.push_back(Level{std::move(v), std::move(m_key)});
    m_key.clear();
  }
  void close() {
    Level done = std::move(m_stack.back());
    m_stack.pop_back();
    m_key = std::move(done.key);
    put(std::move(done.value));
  }
  void put(base::JsonValue v) {
    if (m_stack.empty()) {
      m_root = std::move(v);
      return;
    }
    base::JsonValue& top = m_stack.back().value;
    if (top.is_array())
      top.push_back(std::move(v));
    else
      top.set(std::move(m_key), std::move(v));
    m_key.clear();
  }

  std::vector<Level> m_stack;
  std::string m_key;
  base::JsonValue m_root;
};

}  // namespace inkwright::native
