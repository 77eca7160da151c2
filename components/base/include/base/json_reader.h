// Pull reader of JSON text, over a byte slice (read in place) or a buffered
// byte stream, with line/column tracking, a nesting limit and the system's
// fixed error texts. Record readers are built on its steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace inkwright::base {

/// Bytes of one contiguous buffer, read where they lie. The buffer must
/// outlive the reader.
class JsonSliceSource {
public:
  static constexpr bool kContiguous = true;

  explicit JsonSliceSource(std::string_view bytes) noexcept
      : m_data(bytes.data()), m_size(bytes.size()) {}

  /// Next byte (0-255) or -1 at the end.
  int peek() noexcept {
    return m_pos < m_size ? static_cast<unsigned char>(m_data[m_pos]) : -1;
  }
  /// Steps over the byte that peek() returned.
  void bump() noexcept { ++m_pos; }
  /// The bytes available now without further reading; empty only at the end.
  std::string_view chunk() noexcept { return {m_data + m_pos, m_size - m_pos}; }
  void advance(std::size_t n) noexcept { m_pos += n; }
  /// Bytes consumed so far.
  std::uint64_t offset() const noexcept { return m_pos; }
  const char* data() const noexcept { return m_data; }
  /// Slices cannot fail.
  const std::string* io_error() const noexcept { return nullptr; }

private:
  const char* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

/// Fills `buffer` with up to `capacity` bytes; 0 means the end of the input.
/// An interrupted read must be retried by the function itself; any other
/// failure returns the system's text for it.
using JsonReadFn = std::function<std::expected<std::size_t, std::string>(char* buffer, std::size_t capacity)>;

/// A byte stream read through an owned buffer, one byte of look-ahead.
class JsonStreamSource {
public:
  static constexpr bool kContiguous = false;
  static constexpr std::size_t kDefaultBufferSize = 8192;

  explicit JsonStreamSource(JsonReadFn read, std::size_t buffer_size = kDefaultBufferSize);
  /// Reads from a standard stream; a stream that goes bad gives an I/O error.
  [[nodiscard]] static JsonStreamSource from_istream(std::istream& in,
                                                     std::size_t buffer_size = kDefaultBufferSize);
  /// Reads from an open file descriptor (not closed here), retrying reads
  /// interrupted by signals.
  [[nodiscard]] static JsonStreamSource from_fd(int fd, std::size_t buffer_size = kDefaultBufferSize);

  JsonStreamSource(JsonStreamSource&&) noexcept = default;
  JsonStreamSource& operator=(JsonStreamSource&&) noexcept = default;

  int peek() {
    if (m_pos < m_len) return static_cast<unsigned char>(m_buf[m_pos]);
    return refill() ? static_cast<unsigned char>(m_buf[m_pos]) : -1;
  }
  void bump() noexcept { ++m_pos; }
  std::string_view chunk() {
    if (m_pos == m_len && !refill()) return {};
    return {m_buf.get() + m_pos, m_len - m_pos};
  }
  void advance(std::size_t n) noexcept { m_pos += n; }
  std::uint64_t offset() const noexcept { return m_base + m_pos; }
  /// The I/O error that ended the input early, if any.
  const std::string* io_error() const noexcept { return m_failed ? &m_error : nullptr; }

private:
  bool refill();

  JsonReadFn m_read;
  std::unique_ptr<char[]> m_buf;
  std::size_t m_cap;
  std::size_t m_pos = 0;
  std::size_t m_len = 0;
  std::uint64_t m_base = 0;
  bool m_done = false;
  bool m_failed = false;
  std::string m_error;
};

/// A number as read from the text.
struct JsonNumber {
  enum class Kind : std::uint8_t {
    Unsigned,  ///< integer literal without minus that fits 64 bits: `u`
    Negative,  ///< integer literal below zero that fits 64 bits: `i`
    Float,     ///< anything else, minus zero and too-long integers included: `f`
  };
  Kind kind = Kind::Unsigned;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  /// Every kind: the nearest float of the width asked for, widened exactly
  /// (a 32-bit float comes straight from the decimal text, not through a
  /// 64-bit one).
  double f = 0.0;
};

enum class JsonFloatWidth : std::uint8_t { F64, F32 };

/// What kind of value starts at the reader's position, judged from its first
/// byte (a misspelt literal is still reported by its first letter).
enum class JsonPeek : std::uint8_t { End, Null, True, False, Number, String, Array, Object, Other };

/// The pull reader. All state of one read lives here; instantiated for
/// JsonSliceSource and JsonStreamSource.
///
/// Positions: the line starts at 1 and grows after each line feed; the
/// column counts the bytes read since the last line feed. An error found at
/// a byte stands at that byte (its column counts it); an error at the end of
/// the input stands at the end. Depth: opening an array or object lowers the
/// remaining depth, which starts at 128, and fails with "recursion limit
/// exceeded" when it reaches 0, so 127 levels nest.
///
/// A record reader in map form, for example:
///
///   if (r.peek_value() != JsonPeek::Object) -> invalid type ("struct X")
///   if (auto ok = r.begin_object(); !ok) return error
///   for (bool first = true;; first = false) {
///     auto more = r.object_step(first);      // errors: trailing comma, ...
///     if (!more) return error; if (!*more) break;   // "}" taken
///     auto key = r.read_key(scratch);        // key and colon
///     match *key -> read the field's value, or r.skip_value()
///   }
///   missing fields -> r.error_here(json_missing_field(...)) (at the "}")
template <class Source>
class BasicJsonReader {
public:
  static constexpr std::uint8_t kDefaultDepth = 128;

  explicit BasicJsonReader(Source source, std::uint8_t depth = kDefaultDepth)
      : m_src(std::move(source)), m_depth(depth) {}

  Source& source() { return m_src; }

  // --- Position and errors -------------------------------------------------
  [[nodiscard]] std::uint64_t line() const { return m_line; }
  /// Column after the bytes consumed so far.
  [[nodiscard]] std::uint64_t column() const { return m_src.offset() - m_line_start; }
  [[nodiscard]] std::uint8_t remaining_depth() const { return m_depth; }

  /// An error standing at the bytes consumed so far.
  [[nodiscard]] JsonReadError error_here(std::string message) const;
  /// An error standing at the next, not yet consumed byte.
  [[nodiscard]] JsonReadError error_at_next(std::string message) const;
  /// An error at the end of the input; an I/O error that ended the input
  /// early takes its place.
  [[nodiscard]] JsonReadError error_at_end(std::string message) const;

  // --- Bytes ----------------------------------------------------------------
  /// Skips white space (space, tab, line feed, carriage return) and returns
  /// the next byte, or -1 at the end.
  int skip_ws();
  /// Next byte without skipping white space, or -1 at the end.
  int peek() { return m_src.peek(); }
  /// Consumes the byte last peeked (never a line feed; use skip_ws for those).
  void bump() { m_src.bump(); }
  /// Skips white space and classifies the value that starts there.
  JsonPeek peek_value();

  // --- Containers -----------------------------------------------------------
  /// At "[" or "{" (after peek_value): counts one level and consumes it.
  [[nodiscard]] std::expected<void, JsonReadError> begin_array();
  [[nodiscard]] std::expected<void, JsonReadError> begin_object();
  /// Asked before each element: true when an element follows (not yet read),
  /// false when "]" was consumed and the level closed. `first` is true before
  /// the first element.
  [[nodiscard]] std::expected<bool, JsonReadError> array_step(bool first);
  /// For readers that want a fixed count, after the last wanted element:
  /// consumes "]" and closes the level, or fails ("trailing comma",
  /// "trailing characters", "EOF while parsing a list").
  [[nodiscard]] std::expected<void, JsonReadError> array_end();
  /// Asked before each member: true when a key follows (the reader stands at
  /// its opening quote), false when "}" was consumed and the level closed.
  [[nodiscard]] std::expected<bool, JsonReadError> object_step(bool first);
  /// Reads a member key and its colon. The view lives in `scratch` or in the
  /// input and is valid until the next read.
  [[nodiscard]] std::expected<std::string_view, JsonReadError> read_key(std::string& scratch);
  /// Reads a key that holds only a number ("12") and its colon.
  [[nodiscard]] std::expected<JsonNumber, JsonReadError> read_numeric_key();
  /// Closes a level opened with begin_* without reading to its end (after an
  /// error the reader is dead anyway; this is for custom walkers).
  void leave_level() { ++m_depth; }

  // --- Scalars (the reader stands at the value, as peek_value reported) ----
  /// A string with its escapes resolved; the view lives in `scratch` or in
  /// the input and is valid until the next read.
  [[nodiscard]] std::expected<std::string_view, JsonReadError> read_string(std::string& scratch);
  [[nodiscard]] std::expected<JsonNumber, JsonReadError> read_number(
      JsonFloatWidth width = JsonFloatWidth::F64);
  [[nodiscard]] std::expected<void, JsonReadError> read_null();
  [[nodiscard]] std::expected<bool, JsonReadError> read_bool();

  // --- Whole values ---------------------------------------------------------
  /// Reads one value whole (white space first); counts against the depth.
  [[nodiscard]] std::expected<JsonValue, JsonReadError> read_value();
  /// Reads one value for well-formedness and drops it; its nesting is not
  /// counted against the depth and has no limit.
  [[nodiscard]] std::expected<void, JsonReadError> skip_value();
  /// Reads the value at the position for an error message and renders it
  /// ("string \"x\"", "integer `5`", "sequence", ...). Scalars are consumed,
  /// arrays and objects are not.
  [[nodiscard]] std::expected<std::string, JsonReadError> read_found();
  /// After the top value: only white space may follow ("trailing characters").
  [[nodiscard]] std::expected<void, JsonReadError> finish();

private:
  // skip_ws with the common case, no white space, inline.
  int next_byte() {
    int c = m_src.peek();
    return c > ' ' ? c : skip_ws();
  }
  std::expected<bool, JsonReadError> array_step_raw(bool first);
  std::expected<bool, JsonReadError> object_step_raw(bool first);
  std::expected<void, JsonReadError> read_colon();
  std::expected<std::string_view, JsonReadError> scan_string(std::string* scratch);
  std::expected<std::string_view, JsonReadError> string_body(std::string* out, bool view_ok);
  std::expected<void, JsonReadError> read_literal(std::string_view rest);
  std::expected<JsonNumber, JsonReadError> scan_number(JsonFloatWidth width, bool convert);
  std::expected<JsonNumber, JsonReadError> scan_number_slow(JsonFloatWidth width, bool convert);
  std::expected<JsonNumber, JsonReadError> make_number(std::string_view text, bool negative,
                                                       std::uint64_t mantissa, bool is_float,
                                                       JsonFloatWidth width, bool convert);
  std::expected<void, JsonReadError> read_escape(std::string& out);
  std::expected<void, JsonReadError> read_utf8_sequence(std::string* out);
  template <class Put>
  std::expected<void, JsonReadError> read_scalar(int c, Put&& put);
  std::expected<JsonArray, JsonReadError> read_array_value();
  std::expected<JsonObject, JsonReadError> read_object_value();

  Source m_src;
  std::uint64_t m_line = 1;
  std::uint64_t m_line_start = 0;
  std::uint8_t m_depth;
  std::string m_num;      // number text on the stream road
  std::string m_scratch;  // strings read for error messages
  std::vector<char> m_skip_stack;
  // Per nesting level: how many items the last array/object there held.
  std::array<std::uint8_t, 256> m_array_hint{};
  std::array<std::uint8_t, 256> m_object_hint{};
};

using JsonSliceReader = BasicJsonReader<JsonSliceSource>;
using JsonStreamReader = BasicJsonReader<JsonStreamSource>;

extern template class BasicJsonReader<JsonSliceSource>;
extern template class BasicJsonReader<JsonStreamSource>;

/// Parses one JSON text from a stream, like parse_json on a slice.
[[nodiscard]] std::expected<JsonValue, JsonReadError> parse_json_stream(JsonStreamSource source);

}  // namespace inkwright::base
