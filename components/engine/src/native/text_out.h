// Output back end for the two text forms: pretty (two-space indent, for .json
// files) and compact (no white space, for recovery snapshots), either into a
// string or streamed to a sink. Number and string texts are the base JSON
// writer's; the layout calls are inline because the record walk makes
// several of them per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include <base/json_writer.h>

namespace inkwright::engine::native {

class TextOut {
 public:
  enum class Style : std::uint8_t { Compact, Pretty };

  /// Appends to `out`, which must outlive this object.
  TextOut(std::string& out, Style style) : m_out(&out), m_pretty(style == Style::Pretty) { m_has.reserve(64); }
  /// Buffers about `threshold` bytes at a time and hands them to `sink`; the
  /// first sink error stops all further output.
  TextOut(base::JsonSinkFn sink, Style style, std::size_t threshold = 64 * 1024)
      : m_out(&m_own), m_sink(std::move(sink)), m_threshold(threshold == 0 ? 1 : threshold),
        m_pretty(style == Style::Pretty) {
    m_own.reserve(m_threshold + 1024);
    m_has.reserve(64);
  }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }

  void key(std::string_view name) {
    entry_prefix();
    base::append_json_string(*m_out, name);
    if (m_pretty)
      m_out->append(": ", 2);
    else
      m_out->push_back(':');
    m_after_key = true;
  }

  /// A key of a field table: a literal that needs no escapes.
  void field_key(std::string_view name) {
    entry_prefix();
    m_out->push_back('"');
    m_out->append(name);
    if (m_pretty)
      m_out->append("\": ", 3);
    else
      m_out->append("\":", 2);
    m_after_key = true;
  }

  void write_null() { value_prefix(); m_out->append("null", 4); }
  void write_bool(bool v) {
    value_prefix();
    if (v)
      m_out->append("true", 4);
    else
      m_out->append("false", 5);
  }
  void write_u64(std::uint64_t v) { value_prefix(); base::append_json_u64(*m_out, v); }
  void write_i64(std::int64_t v) { value_prefix(); base::append_json_i64(*m_out, v); }
  void write_f64(double v) { value_prefix(); base::append_json_f64(*m_out, v); }
  void write_f32(float v) { value_prefix(); base::append_json_f32(*m_out, v); }
  void write_string(std::string_view s) {
    value_prefix();
    base::append_json_string(*m_out, s);
    if (m_sink && m_out->size() >= m_threshold) flush();
  }

  /// True once the sink has refused a chunk.
  [[nodiscard]] bool failed() const { return m_failed; }

  /// Hands the rest to the sink (if any) and reports the first sink error.
  [[nodiscard]] std::expected<void, base::JsonWriteError> finish() {
    if (m_sink && !m_failed && !m_out->empty()) flush();
    if (m_failed) return std::unexpected(m_error);
    return {};
  }

 private:
  void open(char bracket) {
    value_prefix();
    m_out->push_back(bracket);
    m_has.push_back(0);
  }
  void close(char bracket) {
    bool had = m_has.back() != 0;
    m_has.pop_back();
    if (m_pretty && had) {
      m_out->push_back('\n');
      m_out->append(2 * m_has.size(), ' ');
    }
    m_out->push_back(bracket);
    if (m_sink && m_out->size() >= m_threshold) flush();
  }
  // Before a value: nothing after a key; inside an array, the separator.
  void value_prefix() {
    if (m_after_key) {
      m_after_key = false;
      return;
    }
    if (!m_has.empty()) entry_prefix();
  }
  void entry_prefix() {
    char& has = m_has.back();
    if (m_pretty) {
      if (has)
        m_out->append(",\n", 2);
      else
        m_out->push_back('\n');
      m_out->append(2 * m_has.size(), ' ');
    } else if (has) {
      m_out->push_back(',');
    }
    has = 1;
  }
  void flush() {
    if (!m_failed) {
      auto r = m_sink(*m_out);
      if (!r) {
        m_failed = true;
        m_error = std::move(r.error());
      }
    }
    m_out->clear();
  }

  std::string* m_out;
  std::string m_own;
  base::JsonSinkFn m_sink;
  std::size_t m_threshold = 0;
  bool m_pretty;
  bool m_after_key = false;
  bool m_failed = false;
  base::JsonWriteError m_error;
  std::string m_has;  // one byte per open container: 1 once it has an entry
};

}  // namespace inkwright::engine::native
