// Streaming JSON writer in the compact and pretty forms, and the number and
// string texts of the system's JSON output.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "base/json.h"

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

namespace inkwright::base {

// --- Texts of single values, appended to `out` --------------------------------
void append_json_u64(std::string& out, std::uint64_t value);
void append_json_i64(std::string& out, std::int64_t value);
/// Shortest digits that read back to the same double; plain text when the
/// decimal exponent of the first digit lies in -5..15 (whole values end in
/// ".0"), exponent form ("1e+16", "2.5e-7") otherwise; NaN and infinities
/// as `null`; -0.0 stays "-0.0".
void append_json_f64(std::string& out, double value);
/// The same for a single: shortest single digits, plain in -6..12.
void append_json_f32(std::string& out, float value);
/// The text between quotation marks; `"` and `\` escaped, 8, 9, 10, 12, 13 as
/// \b \t \n \f \r, other bytes below 32 as \u00xx; everything else unchanged.
void append_json_string(std::string& out, std::string_view text);

[[nodiscard]] std::string format_json_f64(double value);
[[nodiscard]] std::string format_json_f32(float value);

// --- The same texts written into a buffer the caller has made room in -------
/// Room the number writers below need at most.
inline constexpr std::size_t kJsonNumberRoom = 32;
/// The text of append_json_f64 written at `out`, which has kJsonNumberRoom
/// bytes of room; returns the end of the text.
char* write_json_f64(char* out, double value);
/// The text of append_json_f32, likewise.
char* write_json_f32(char* out, float value);
/// The escape of one byte that needs one (2 or 6 bytes written); returns the end.
char* write_json_escape(char* out, unsigned char byte);

/// True for the bytes a JSON string must escape: below 32, `"` and `\`.
inline constexpr std::array<bool, 256> kJsonNeedsEscape = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 32; ++c) t[static_cast<std::size_t>(c)] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
/// One bit per byte of the sixteen in `x` that needs an escape.
inline unsigned json_escape_mask(__m128i x) {
  const __m128i below = _mm_set1_epi8(0x1F);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  // min(x, 31) == x exactly for the unsigned bytes up to 31.
  const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, below), x),
                                   _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, backslash)));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#endif

/// How many bytes from the start of `text` need no escape. Sixteen bytes are
/// tested at a time where the processor allows it, since texts are mostly
/// long runs of plain bytes.
inline std::size_t json_plain_prefix(const char* text, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
  for (; i + 16 <= size; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const unsigned mask = json_escape_mask(x);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  while (i < size && !kJsonNeedsEscape[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

/// Bytes of room beyond the text that json_copy_plain may write over.
inline constexpr std::size_t kJsonCopySlack = 16;
/// Copies the bytes of `text` up to the first that needs an escape to `out`,
/// which has room for `size + kJsonCopySlack` bytes, and returns how many
/// that is. Scanning and copying go together sixteen bytes at a time.
inline std::size_t json_copy_plain(char* out, const char* text, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
  for (; i + 16 <= size; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
    const unsigned mask = json_escape_mask(x);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  for (; i < size; ++i) {
    const char c = text[i];
    if (kJsonNeedsEscape[static_cast<unsigned char>(c)]) return i;
    out[i] = c;
  }
  return i;
}

/// The failure of an output sink.
struct JsonWriteError {
  std::string message;
};

/// Takes the next piece of output; an error stops the writer.
using JsonSinkFn = std::function<std::expected<void, JsonWriteError>(std::string_view bytes)>;

/// Writes JSON text piece by piece. Keys are written in the order given (it
/// never sorts); a JsonValue object comes out in its own key order.
///
/// Usage: begin_object(); key("a"); write_u64(1); end_object(); Inside an
/// object every value must follow a key; inside an array values follow each
/// other. Misuse is not checked. With a sink, call finish() at the end: text
/// still buffered is dropped otherwise.
class JsonWriter {
public:
  /// Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out, JsonStyle style = JsonStyle::Compact);
  /// Buffers up to about `flush_threshold` bytes and hands them to `sink`; the
  /// first sink error stops all further output.
  JsonWriter(JsonSinkFn sink, JsonStyle style, std::size_t flush_threshold = 64 * 1024);

  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view name);

  void write_null();
  void write_bool(bool value);
  void write_u64(std::uint64_t value);
  void write_i64(std::int64_t value);
  void write_f64(double value);
  void write_f32(float value);
  void write_string(std::string_view text);
  /// Any value; object members in key byte order.
  void write_value(const JsonValue& value);

  /// Current nesting depth (0 at the root).
  [[nodiscard]] std::size_t depth() const { return m_has_entry.size(); }
  /// True once the sink has refused a piece.
  [[nodiscard]] bool failed() const { return m_failed; }
  /// Hands the rest to the sink (if any) and reports the first sink error.
  [[nodiscard]] std::expected<void, JsonWriteError> finish();

private:
  void open(char bracket);
  void close(char bracket);
  void before_value() {
    if (m_after_key) {
      m_after_key = false;
      return;
    }
    if (!m_has_entry.empty()) entry_prefix();
  }
  void entry_prefix();
  void after_write() {
    if (m_sink && m_out->size() >= m_flush_threshold) flush();
  }
  void flush();

  std::string* m_out;
  std::string m_own;
  JsonSinkFn m_sink;
  std::size_t m_flush_threshold = 0;
  bool m_pretty;
  bool m_after_key = false;
  bool m_failed = false;
  JsonWriteError m_error;
  std::string m_has_entry;  // one byte per open container: 1 once it has an entry
};

}  // namespace inkwright::base
