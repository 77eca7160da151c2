// Output back end for the two text forms: pretty (two-space indent, for .json
// files) and compact (no white space, for recovery snapshots), either into a
// string or streamed to a sink.
//
// The record walk makes several calls per value, so every call is inline and
// writes through a raw cursor: each one asks once for the room it needs at
// most and then stores bytes without further checks. The form is a template
// parameter so that the compact writer carries no layout tests at all.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include <base/json_writer.h>

namespace inkwright::native {

enum class TextStyle : std::uint8_t { Compact, Pretty };

template <TextStyle S>
class TextOut {
  static constexpr bool kPretty = S == TextStyle::Pretty;

 public:
  /// Appends to `out`, which must outlive this object; the text is complete
  /// once finish() has been called (or this object is gone).
  explicit TextOut(std::string& out) : m_str(&out) {
    const std::size_t used = out.size();
    out.resize_and_overwrite(std::max(out.capacity(), used + 1), [](char*, std::size_t n) { return n; });
    attach(used);
  }
  /// Buffers about `threshold` bytes at a time and hands them to `sink`; the
  /// first sink error stops all further output.
  explicit TextOut(base::JsonSinkFn sink, std::size_t threshold = 64 * 1024)
      : m_str(&m_own), m_sink(std::move(sink)) {
    m_own.resize_and_overwrite(threshold == 0 ? 1 : threshold, [](char*, std::size_t n) { return n; });
    attach(0);
  }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut() {
    if (!m_sink) trim();
  }

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }

  /// A key taken from data: escaped like any string.
  void key(std::string_view name) {
    entry_prefix();
    put_quoted(name);
    key_suffix();
  }

  /// A key of a field table: a literal that needs no escapes. Inline at each
  /// field, where the key's length is a constant.
  [[gnu::always_inline]] void field_key(std::string_view name) {
    char* o = entry_prefix(name.size() + 4);
    *o++ = '"';
    std::memcpy(o, name.data(), name.size());
    o += name.size();
    *o++ = '"';
    *o++ = ':';
    if constexpr (kPretty) {
      *o++ = ' ';
      m_after_key = true;
    }
    m_pos = o;
    m_comma = false;
  }

  void write_null() { put_word("null", 4); }
  void write_bool(bool v) {
    if (v)
      put_word("true", 4);
    else
      put_word("false", 5);
  }
  void write_u64(std::uint64_t v) {
    char* o = value_prefix(24);
    m_pos = std::to_chars(o, o + 24, v).ptr;
    m_comma = true;
  }
  void write_i64(std::int64_t v) {
    char* o = value_prefix(24);
    m_pos = std::to_chars(o, o + 24, v).ptr;
    m_comma = true;
  }
  void write_f64(double v) {
    char* o = value_prefix(base::kJsonNumberRoom);
    m_pos = base::write_json_f64(o, v);
    m_comma = true;
  }
  void write_f32(float v) {
    char* o = value_prefix(base::kJsonNumberRoom);
    m_pos = base::write_json_f32(o, v);
    m_comma = true;
  }
  void write_string(std::string_view s) {
    value_prefix(0);
    put_quoted(s);
    m_comma = true;
  }

  /// True once the sink has refused a chunk.
  [[nodiscard]] bool failed() const { return m_failed; }

  /// Hands the rest to the sink (if any) and reports the first sink error;
  /// without a sink, sets the string to the text written.
  [[nodiscard]] std::expected<void, base::JsonWriteError> finish() {
    if (m_sink) {
      flush();
      if (m_failed) return std::unexpected(m_error);
    } else {
      trim();
    }
    return {};
  }

 private:
  // Pretty indents come from this run of spaces, copied whole (a fixed-size
  // copy is two stores) and then cut to the depth; deeper levels are filled.
  static constexpr std::size_t kIndentRun = 32;
  static constexpr char kSpaces[kIndentRun + 1] = "                                ";

  void attach(std::size_t used) {
    m_base = m_str->data();
    m_pos = m_base + used;
    m_end = m_base + m_str->size();
  }
  void trim() {
    if (m_str) m_str->resize(static_cast<std::size_t>(m_pos - m_base));
  }

  // Makes room for `n` more bytes and returns the cursor.
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(m_end - m_pos) < n) [[unlikely]]
      make_room(n);
    return m_pos;
  }
  [[gnu::noinline]] void make_room(std::size_t n) {
    if (m_sink) {
      flush();
      if (static_cast<std::size_t>(m_end - m_pos) >= n) return;
    }
    const std::size_t used = static_cast<std::size_t>(m_pos - m_base);
    const std::size_t want = std::max(2 * m_str->size(), used + n);
    m_str->resize(used);
    m_str->reserve(want);
    m_str->resize_and_overwrite(want, [](char*, std::size_t k) { return k; });
    attach(used);
  }
  void flush() {
    if (!m_failed && m_pos != m_base) {
      auto r = m_sink(std::string_view(m_base, static_cast<std::size_t>(m_pos - m_base)));
      if (!r) {
        m_failed = true;
        m_error = std::move(r.error());
      }
    }
    m_pos = m_base;
  }

  // The separator before an entry of an object or an array (with the pretty
  // line break and indent), then room for `n` more bytes.
  char* entry_prefix(std::size_t n = 0) {
    if constexpr (kPretty) {
      const std::size_t indent = 2 * m_depth;
      char* o = room(n + indent + kIndentRun + 2);
      if (m_comma) *o++ = ',';
      *o++ = '\n';
      if (indent <= kIndentRun) {
        std::memcpy(o, kSpaces, kIndentRun);
      } else {
        std::memset(o, ' ', indent);
      }
      m_pos = o + indent;
      return m_pos;
    } else {
      char* o = room(n + 1);
      if (m_comma) *o++ = ',';
      m_pos = o;
      return o;
    }
  }
  // Before a value: nothing after a key or at the root; in an array, the
  // entry separator.
  char* value_prefix(std::size_t n) {
    if constexpr (kPretty) {
      if (m_after_key) {
        m_after_key = false;
        return room(n);
      }
      if (m_depth == 0) return room(n);
      return entry_prefix(n);
    } else {
      return entry_prefix(n);
    }
  }
  void key_suffix() {
    char* o = room(2);
    *o++ = ':';
    if constexpr (kPretty) {
      *o++ = ' ';
      m_after_key = true;
    }
    m_pos = o;
    m_comma = false;
  }
  void put_word(const char* word, std::size_t n) {
    char* o = value_prefix(n);
    std::memcpy(o, word, n);
    m_pos = o + n;
    m_comma = true;
  }
  void open(char bracket) {
    char* o = value_prefix(1);
    *o++ = bracket;
    m_pos = o;
    m_comma = false;
    if constexpr (kPretty) ++m_depth;
  }
  void close(char bracket) {
    if constexpr (kPretty) {
      --m_depth;
      if (m_comma) {
        // The container had entries: its closing bracket goes on a line of its own.
        const std::size_t indent = 2 * m_depth;
        char* o = room(indent + kIndentRun + 2);
        *o++ = '\n';
        if (indent <= kIndentRun)
          std::memcpy(o, kSpaces, kIndentRun);
        else
          std::memset(o, ' ', indent);
        m_pos = o + indent;
      }
    }
    char* o = room(1);
    *o++ = bracket;
    m_pos = o;
    m_comma = true;
  }
  // The quoted, escaped text; runs of bytes that need no escape are copied whole.
  void put_quoted(std::string_view s) {
    const char* p = s.data();
    std::size_t left = s.size();
    char* o = room(left + 2 + base::kJsonCopySlack);
    *o++ = '"';
    for (;;) {
      const std::size_t plain = base::json_copy_plain(o, p, left);
      o += plain;
      p += plain;
      left -= plain;
      if (left == 0) break;
      m_pos = o;
      // This escape, the rest unescaped, the closing mark and the copy slack.
      o = room(left + 7 + base::kJsonCopySlack);
      o = base::write_json_escape(o, static_cast<unsigned char>(*p));
      ++p;
      --left;
    }
    *o++ = '"';
    m_pos = o;
  }

  std::string* m_str;
  char* m_base = nullptr;
  char* m_pos = nullptr;
  char* m_end = nullptr;
  // Set after a value or a closed container: the next entry at this level
  // needs a comma, and (pretty) the enclosing container is not empty.
  bool m_comma = false;
  bool m_after_key = false;
  bool m_failed = false;
  std::size_t m_depth = 0;
  std::string m_own;
  base::JsonSinkFn m_sink;
  base::JsonWriteError m_error;
};

using CompactOut = TextOut<TextStyle::Compact>;
using PrettyOut = TextOut<TextStyle::Pretty>;

}  // namespace inkwright::native
