// The pull reader over slices and streams.
#include "base/json_reader.h"

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <limits>
#include <system_error>
#include <tuple>
#include <utility>

#include "base/json_messages.h"
#include "base/unicode.h"

namespace inkwright::base {

namespace {

constexpr std::string_view kEofValue = "EOF while parsing a value";
constexpr std::string_view kEofList = "EOF while parsing a list";
constexpr std::string_view kEofObject = "EOF while parsing an object";
constexpr std::string_view kEofString = "EOF while parsing a string";
constexpr std::string_view kExpectedValue = "expected value";
constexpr std::string_view kInvalidNumber = "invalid number";
constexpr std::string_view kInvalidEscape = "invalid escape";
constexpr std::string_view kInvalidCodePoint = "invalid unicode code point";
constexpr std::string_view kControlChar =
    "control character (\\u0000-\\u001F) found while parsing a string";

// Bytes that end the plain run of a string: controls, quote, backslash and
// every non-ASCII byte (which goes through UTF-8 checking).
constexpr std::array<bool, 256> kStringSpecial = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 32; ++c) t[static_cast<std::size_t>(c)] = true;
  for (int c = 128; c < 256; ++c) t[static_cast<std::size_t>(c)] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

// The first byte in [p, end) that needs special handling in a string, or
// `end`: sixteen bytes at a time with SSE2, eight with plain words elsewhere.
const char* skip_plain(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  // Signed compare: controls and every byte >= 0x80 are below 0x20.
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                               _mm_cmplt_epi8(v, space));
    if (int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#else
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  for (; end - p >= 8; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    std::uint64_t q = w ^ (kOnes * '"');
    std::uint64_t b = w ^ (kOnes * '\\');
    std::uint64_t hit =
        ((w - kOnes * 0x20) & ~w) | ((q - kOnes) & ~q) | ((b - kOnes) & ~b) | w;
    if (hit & kHigh) break;
  }
#endif
  while (p < end && !kStringSpecial[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// Length of the well-formed multi-byte UTF-8 character at `p` (a byte >=
// 0x80) when it lies whole before `end`; 0 when it is malformed or cut off,
// which the byte-wise check then reports or reads on.
int utf8_length(const char* p, const char* end) {
  auto lead = static_cast<unsigned char>(p[0]);
  int len;
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (end - p < len) return 0;
  auto second = static_cast<unsigned char>(p[1]);
  if (second < lo || second > hi) return 0;
  for (int k = 2; k < len; ++k) {
    auto c = static_cast<unsigned char>(p[k]);
    if (c < 0x80 || c > 0xBF) return 0;
  }
  return len;
}

// The character a one-letter escape stands for; 0 for `u` and bad escapes.
constexpr std::array<char, 256> kSimpleEscape = [] {
  std::array<char, 256> t{};
  t['"'] = '"';
  t['\\'] = '\\';
  t['/'] = '/';
  t['b'] = '\b';
  t['f'] = '\f';
  t['n'] = '\n';
  t['r'] = '\r';
  t['t'] = '\t';
  return t;
}();

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a decimal text that the float conversion refused as out of range
// lies above the range (true) or below it (false, read as zero). Looks at the
// decimal exponent of the first significant digit.
bool decimal_is_too_large(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::int64_t lead = 0;  // exponent of the first significant digit, before 'e'
  bool seen = false;
  std::int64_t int_digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    if (seen || text[i] != '0') {
      seen = true;
      ++int_digits;
    }
  }
  if (seen) {
    lead = int_digits - 1;
  } else if (i < text.size() && text[i] == '.') {
    std::int64_t pos = 0;
    for (++i; i < text.size() && is_digit(text[i]); ++i) {
      ++pos;
      if (!seen && text[i] != '0') {
        seen = true;
        lead = -pos;
      }
    }
  }
  while (i < text.size() && text[i] != 'e' && text[i] != 'E') ++i;
  std::int64_t exp = 0;
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
      if (exp < 100000000) exp = exp * 10 + (text[i] - '0');
    }
    if (negative) exp = -exp;
  }
  return lead + exp > 0;
}

}  // namespace

// --- Stream source -----------------------------------------------------------

JsonStreamSource::JsonStreamSource(JsonReadFn read, std::size_t buffer_size)
    : m_read(std::move(read)),
      m_buf(new char[buffer_size == 0 ? 1 : buffer_size]),
      m_cap(buffer_size == 0 ? 1 : buffer_size) {}

JsonStreamSource JsonStreamSource::from_istream(std::istream& in, std::size_t buffer_size) {
  return JsonStreamSource(
      [&in](char* buffer, std::size_t capacity) -> std::expected<std::size_t, std::string> {
        if (in.bad()) return std::unexpected(std::string("input stream read failed"));
        in.read(buffer, static_cast<std::streamsize>(capacity));
        auto n = static_cast<std::size_t>(in.gcount());
        if (n == 0 && in.bad()) return std::unexpected(std::string("input stream read failed"));
        return n;
      },
      buffer_size);
}

JsonStreamSource JsonStreamSource::from_fd(int fd, std::size_t buffer_size) {
  return JsonStreamSource(
      [fd](char* buffer, std::size_t capacity) -> std::expected<std::size_t, std::string> {
        for (;;) {
          ssize_t n = ::read(fd, buffer, capacity);
          if (n >= 0) return static_cast<std::size_t>(n);
          if (errno == EINTR) continue;
          return std::unexpected(std::generic_category().message(errno));
        }
      },
      buffer_size);
}

bool JsonStreamSource::refill() {
  if (m_done) return false;
  m_base += m_len;
  m_pos = 0;
  m_len = 0;
  auto n = m_read(m_buf.get(), m_cap);
  if (!n) {
    m_done = true;
    m_failed = true;
    m_error = std::move(n.error());
    return false;
  }
  if (*n == 0) {
    m_done = true;
    return false;
  }
  m_len = *n > m_cap ? m_cap : *n;
  return true;
}

// --- Reader: positions and errors ----------------------------------------------

template <class Source>
JsonReadError BasicJsonReader<Source>::error_here(std::string message) const {
  return JsonReadError{std::move(message), m_line, m_src.offset() - m_line_start};
}

template <class Source>
JsonReadError BasicJsonReader<Source>::error_at_next(std::string message) const {
  return JsonReadError{std::move(message), m_line, m_src.offset() - m_line_start + 1};
}

template <class Source>
JsonReadError BasicJsonReader<Source>::error_at_end(std::string message) const {
  if (const std::string* io = m_src.io_error()) return JsonReadError{*io, 0, 0};
  return error_here(std::move(message));
}

template <class Source>
int BasicJsonReader<Source>::skip_ws() {
  int first = m_src.peek();
  if (first > ' ') return first;  // compact text: no white space at all
  for (;;) {
    int c = m_src.peek();
    if (c == ' ' || c == '\t' || c == '\r') {
      m_src.bump();
    } else if (c == '\n') {
      m_src.bump();
      ++m_line;
      m_line_start = m_src.offset();
    } else {
      return c;
    }
  }
}

template <class Source>
JsonPeek BasicJsonReader<Source>::peek_value() {
  int c = next_byte();
  switch (c) {
    case -1: return JsonPeek::End;
    case 'n': return JsonPeek::Null;
    case 't': return JsonPeek::True;
    case 'f': return JsonPeek::False;
    case '"': return JsonPeek::String;
    case '[': return JsonPeek::Array;
    case '{': return JsonPeek::Object;
    case '-': return JsonPeek::Number;
    default: return is_digit(c) ? JsonPeek::Number : JsonPeek::Other;
  }
}

// --- Containers -------------------------------------------------------------------

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::begin_array() {
  if (next_byte() != '[') return std::unexpected(error_at_next(std::string(kExpectedValue)));
  if (m_depth <= 1) return std::unexpected(error_at_next("recursion limit exceeded"));
  --m_depth;
  m_src.bump();
  return {};
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::begin_object() {
  if (next_byte() != '{') return std::unexpected(error_at_next(std::string(kExpectedValue)));
  if (m_depth <= 1) return std::unexpected(error_at_next("recursion limit exceeded"));
  --m_depth;
  m_src.bump();
  return {};
}

template <class Source>
std::expected<bool, JsonReadError> BasicJsonReader<Source>::array_step_raw(bool first) {
  int c = next_byte();
  if (c == ']') {
    m_src.bump();
    return false;
  }
  if (first) {
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofList)));
    return true;
  }
  if (c == ',') {
    m_src.bump();
    c = next_byte();
    if (c == ']') return std::unexpected(error_at_next("trailing comma"));
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofValue)));
    return true;
  }
  if (c == -1) return std::unexpected(error_at_end(std::string(kEofList)));
  return std::unexpected(error_at_next("expected `,` or `]`"));
}

template <class Source>
std::expected<bool, JsonReadError> BasicJsonReader<Source>::array_step(bool first) {
  auto more = array_step_raw(first);
  if (more && !*more) ++m_depth;
  return more;
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::array_end() {
  int c = next_byte();
  if (c == ']') {
    m_src.bump();
    ++m_depth;
    return {};
  }
  if (c == ',') {
    m_src.bump();
    c = next_byte();
    if (c == ']') return std::unexpected(error_at_next("trailing comma"));
    if (c == -1) return std::unexpected(error_at_end("trailing characters"));
    return std::unexpected(error_at_next("trailing characters"));
  }
  if (c == -1) return std::unexpected(error_at_end(std::string(kEofList)));
  return std::unexpected(error_at_next("trailing characters"));
}

template <class Source>
std::expected<bool, JsonReadError> BasicJsonReader<Source>::object_step_raw(bool first) {
  int c = next_byte();
  if (c == '}') {
    m_src.bump();
    return false;
  }
  if (first) {
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofObject)));
    if (c != '"') return std::unexpected(error_at_next("key must be a string"));
    return true;
  }
  if (c == ',') {
    m_src.bump();
    c = next_byte();
    if (c == '}') return std::unexpected(error_at_next("trailing comma"));
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofValue)));
    if (c != '"') return std::unexpected(error_at_next("key must be a string"));
    return true;
  }
  if (c == -1) return std::unexpected(error_at_end(std::string(kEofObject)));
  return std::unexpected(error_at_next("expected `,` or `}`"));
}

template <class Source>
std::expected<bool, JsonReadError> BasicJsonReader<Source>::object_step(bool first) {
  auto more = object_step_raw(first);
  if (more && !*more) ++m_depth;
  return more;
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::read_colon() {
  int c = next_byte();
  if (c == ':') {
    m_src.bump();
    return {};
  }
  if (c == -1) return std::unexpected(error_at_end(std::string(kEofObject)));
  return std::unexpected(error_at_next("expected `:`"));
}

template <class Source>
std::expected<std::string_view, JsonReadError> BasicJsonReader<Source>::read_key(std::string& scratch) {
  auto key = read_string(scratch);
  if (!key) return key;
  auto colon = read_colon();
  if (!colon) return std::unexpected(std::move(colon.error()));
  return key;
}

template <class Source>
std::expected<JsonNumber, JsonReadError> BasicJsonReader<Source>::read_numeric_key() {
  if (skip_ws() != '"') return std::unexpected(error_at_next("key must be a string"));
  m_src.bump();
  int c = m_src.peek();
  if (c != '-' && !is_digit(c)) {
    if (c == -1 && m_src.io_error()) return std::unexpected(error_at_end(""));
    return std::unexpected(error_here("invalid value: expected key to be a number in quotes"));
  }
  auto number = scan_number(JsonFloatWidth::F64, true);
  if (!number) return number;
  c = m_src.peek();
  if (c != '"') {
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofString)));
    return std::unexpected(error_at_next("expected `\"`"));
  }
  m_src.bump();
  auto colon = read_colon();
  if (!colon) return std::unexpected(std::move(colon.error()));
  return number;
}

// --- Scalars ---------------------------------------------------------------------

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::read_literal(std::string_view rest) {
  // Whole in the buffer: one compare. Otherwise (or on a misspelling) byte
  // by byte, which finds the failing byte.
  std::string_view chunk = m_src.chunk();
  if (chunk.size() > rest.size() && chunk.substr(1, rest.size()) == rest) {
    m_src.advance(rest.size() + 1);
    return {};
  }
  m_src.bump();  // the first letter, already classified
  for (char want : rest) {
    int c = m_src.peek();
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofValue)));
    if (c != static_cast<unsigned char>(want)) return std::unexpected(error_at_next("expected ident"));
    m_src.bump();
  }
  return {};
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::read_null() {
  if (skip_ws() != 'n') return std::unexpected(error_at_next(std::string(kExpectedValue)));
  return read_literal("ull");
}

template <class Source>
std::expected<bool, JsonReadError> BasicJsonReader<Source>::read_bool() {
  int c = next_byte();
  if (c == 't') {
    auto r = read_literal("rue");
    if (!r) return std::unexpected(std::move(r.error()));
    return true;
  }
  if (c == 'f') {
    auto r = read_literal("alse");
    if (!r) return std::unexpected(std::move(r.error()));
    return false;
  }
  if (c == -1) return std::unexpected(error_at_end(std::string(kEofValue)));
  return std::unexpected(error_at_next(std::string(kExpectedValue)));
}

template <class Source>
std::expected<JsonNumber, JsonReadError> BasicJsonReader<Source>::read_number(JsonFloatWidth width) {
  int c = next_byte();
  if (c != '-' && !is_digit(c)) {
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofValue)));
    return std::unexpected(error_at_next(std::string(kExpectedValue)));
  }
  return scan_number(width, true);
}

// Reads the number that starts at the next byte by the JSON grammar. With
// `convert` false only the grammar is checked (skipping), so no range error.
// A well-formed number that ends inside the buffer is read from it in place;
// anything else (a bad form, the end of the buffer) is left to the byte-wise
// road, which also gives every error its text and position.
template <class Source>
std::expected<JsonNumber, JsonReadError> BasicJsonReader<Source>::scan_number(JsonFloatWidth width,
                                                                              bool convert) {
  std::string_view chunk = m_src.chunk();
  const char* p = chunk.data();
  const char* end = p + chunk.size();
  const char* q = p;
  auto digit_at = [&end](const char* at) { return at < end && *at >= '0' && *at <= '9'; };
  bool negative = q < end && *q == '-';
  if (negative) ++q;
  std::uint64_t mantissa = 0;
  if (digit_at(q) && *q == '0') {
    ++q;
    if (digit_at(q)) return scan_number_slow(width, convert);
  } else if (digit_at(q)) {
    const char* digits = q;
    do {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
      ++q;
    } while (digit_at(q));
    // Twenty digits may not fit 64 bits: the careful road counts overflow.
    if (q - digits > 19) return scan_number_slow(width, convert);
  } else {
    return scan_number_slow(width, convert);
  }
  bool is_float = false;
  if (q < end && *q == '.') {
    ++q;
    if (!digit_at(q)) return scan_number_slow(width, convert);
    while (digit_at(q)) ++q;
    is_float = true;
  }
  if (q < end && (*q == 'e' || *q == 'E')) {
    ++q;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    if (!digit_at(q)) return scan_number_slow(width, convert);
    while (digit_at(q)) ++q;
    is_float = true;
  }
  // The number might go on after the buffer.
  if (q == end) return scan_number_slow(width, convert);
  auto length = static_cast<std::size_t>(q - p);
  m_src.advance(length);
  // The text stays in the buffer until the next read from the source.
  return make_number(std::string_view(p, length), negative, mantissa, is_float, width, convert);
}

template <class Source>
std::expected<JsonNumber, JsonReadError> BasicJsonReader<Source>::scan_number_slow(JsonFloatWidth width,
                                                                                   bool convert) {
  [[maybe_unused]] std::uint64_t start = m_src.offset();
  if constexpr (!Source::kContiguous) m_num.clear();
  auto take = [this](int ch) {
    if constexpr (!Source::kContiguous) m_num.push_back(static_cast<char>(ch));
    m_src.bump();
  };
  // A missing digit: at the end of the input the value is cut short.
  auto missing_digit = [this](int ch, std::string_view eof_message) {
    if (ch == -1) return error_at_end(std::string(eof_message));
    return error_at_next(std::string(kInvalidNumber));
  };

  bool negative = false;
  int c = m_src.peek();
  if (c == '-') {
    negative = true;
    take(c);
    c = m_src.peek();
  }
  std::uint64_t mantissa = 0;
  bool overflow = false;
  if (c == '0') {
    take(c);
    c = m_src.peek();
    if (is_digit(c)) return std::unexpected(error_at_next(std::string(kInvalidNumber)));
  } else if (is_digit(c)) {
    do {
      auto d = static_cast<std::uint64_t>(c - '0');
      if (!overflow) {
        if (mantissa > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
          overflow = true;
        else
          mantissa = mantissa * 10 + d;
      }
      take(c);
      c = m_src.peek();
    } while (is_digit(c));
  } else {
    return std::unexpected(missing_digit(c, kInvalidNumber));
  }

  bool is_float = overflow;
  if (c == '.') {
    take(c);
    c = m_src.peek();
    if (!is_digit(c)) return std::unexpected(missing_digit(c, kEofValue));
    do {
      take(c);
      c = m_src.peek();
    } while (is_digit(c));
    is_float = true;
  }
  if (c == 'e' || c == 'E') {
    take(c);
    c = m_src.peek();
    if (c == '+' || c == '-') {
      take(c);
      c = m_src.peek();
    }
    if (!is_digit(c)) return std::unexpected(missing_digit(c, kEofValue));
    do {
      take(c);
      c = m_src.peek();
    } while (is_digit(c));
    is_float = true;
  }

  std::string_view text;
  if constexpr (Source::kContiguous)
    text = std::string_view(m_src.data() + start, m_src.offset() - start);
  else
    text = m_num;
  return make_number(text, negative, mantissa, is_float, width, convert);
}

// The value of a number whose text (just consumed) is `text`; `mantissa` is
// its integer part when it has no fraction or exponent and fits 64 bits.
template <class Source>
std::expected<JsonNumber, JsonReadError> BasicJsonReader<Source>::make_number(
    std::string_view text, bool negative, std::uint64_t mantissa, bool is_float, JsonFloatWidth width,
    bool convert) {
  JsonNumber number;
  if (!is_float) {
    if (!negative) {
      number.kind = JsonNumber::Kind::Unsigned;
      number.u = mantissa;
      number.f = width == JsonFloatWidth::F32 ? static_cast<double>(static_cast<float>(mantissa))
                                              : static_cast<double>(mantissa);
      return number;
    }
    constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
    if (mantissa != 0 && mantissa <= kMinMagnitude) {
      number.kind = JsonNumber::Kind::Negative;
      number.i = mantissa == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(mantissa);
      number.f = width == JsonFloatWidth::F32 ? static_cast<double>(static_cast<float>(number.i))
                                              : static_cast<double>(number.i);
      return number;
    }
    if (mantissa == 0) {
      number.kind = JsonNumber::Kind::Float;
      number.f = -0.0;
      return number;
    }
  }

  number.kind = JsonNumber::Kind::Float;
  if (!convert) return number;
  const char* first = text.data();
  const char* last = first + text.size();
  std::errc ec;
  if (width == JsonFloatWidth::F32) {
    float f = 0;
    ec = std::from_chars(first, last, f).ec;
    number.f = f;
  } else {
    double d = 0;
    ec = std::from_chars(first, last, d).ec;
    number.f = d;
  }
  if (ec == std::errc::result_out_of_range) {
    if (decimal_is_too_large(text)) return std::unexpected(error_here("number out of range"));
    number.f = negative ? -0.0 : 0.0;
  } else if (ec != std::errc()) {
    return std::unexpected(error_here(std::string(kInvalidNumber)));
  }
  return number;
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::read_escape(std::string& out) {
  m_src.bump();  // the backslash
  int c = m_src.peek();
  if (c == -1) return std::unexpected(error_at_end(std::string(kEofString)));
  char simple = 0;
  switch (c) {
    case '"': simple = '"'; break;
    case '\\': simple = '\\'; break;
    case '/': simple = '/'; break;
    case 'b': simple = '\b'; break;
    case 'f': simple = '\f'; break;
    case 'n': simple = '\n'; break;
    case 'r': simple = '\r'; break;
    case 't': simple = '\t'; break;
    case 'u': break;
    default: return std::unexpected(error_at_next(std::string(kInvalidEscape)));
  }
  m_src.bump();
  if (simple) {
    out.push_back(simple);
    return {};
  }
  auto hex4 = [this]() -> std::expected<std::uint32_t, JsonReadError> {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      int h = m_src.peek();
      if (h == -1) return std::unexpected(error_at_end(std::string(kEofString)));
      int d = hex_value(h);
      if (d < 0) return std::unexpected(error_at_next(std::string(kInvalidEscape)));
      m_src.bump();
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
  };
  auto first = hex4();
  if (!first) return std::unexpected(std::move(first.error()));
  std::uint32_t cp = *first;
  if (cp >= 0xDC00 && cp <= 0xDFFF)
    return std::unexpected(error_here("lone leading surrogate in hex escape"));
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    for (int want : {'\\', 'u'}) {
      int n = m_src.peek();
      if (n == -1) return std::unexpected(error_at_end(std::string(kEofString)));
      if (n != want) return std::unexpected(error_at_next("unexpected end of hex escape"));
      m_src.bump();
    }
    auto second = hex4();
    if (!second) return std::unexpected(std::move(second.error()));
    if (*second < 0xDC00 || *second > 0xDFFF)
      return std::unexpected(error_here("lone leading surrogate in hex escape"));
    cp = 0x10000 + ((cp - 0xD800) << 10) + (*second - 0xDC00);
  }
  // The escape was checked above: `cp` is a scalar value, never a surrogate.
  append_utf8(out, static_cast<char32_t>(cp));
  return {};
}

// Checks one multi-byte UTF-8 character at the next byte (a byte >= 0x80),
// copying it to `out` when given. A malformed one stands at its first byte.
template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::read_utf8_sequence(std::string* out) {
  auto lead = static_cast<unsigned char>(m_src.peek());
  JsonReadError bad = error_at_next(std::string(kInvalidCodePoint));
  int len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return std::unexpected(std::move(bad));
  }
  if (out) out->push_back(static_cast<char>(lead));
  m_src.bump();
  for (int k = 1; k < len; ++k) {
    int c = m_src.peek();
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofString)));
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return std::unexpected(std::move(bad));
    if (out) out->push_back(static_cast<char>(c));
    m_src.bump();
  }
  return {};
}

template <class Source>
std::expected<std::string_view, JsonReadError> BasicJsonReader<Source>::read_string(std::string& scratch) {
  return scan_string(&scratch);
}

// Reads a string, its text resolved into `scratch` when that is needed; with
// no scratch only its well-formedness is checked and nothing is copied.
template <class Source>
std::expected<std::string_view, JsonReadError> BasicJsonReader<Source>::scan_string(std::string* scratch) {
  int c = next_byte();
  if (c != '"') {
    if (c == -1) return std::unexpected(error_at_end(std::string(kEofValue)));
    return std::unexpected(error_at_next(std::string(kExpectedValue)));
  }
  m_src.bump();
  if (scratch) scratch->clear();
  return string_body(scratch, true);
}

// The text of a string after its opening quote, up to and over the closing
// one. With `view_ok` on a slice the text is left in the input until the
// first escape; otherwise it is resolved into `out` (when given). Plain
// bytes, whole UTF-8 characters and one-letter escapes are taken from the
// buffer in place; the rest (\u escapes, anything malformed, a character cut
// by the end of the buffer) goes byte by byte, which also words every error.
// No line feed can be taken here: a raw one is a control character.
template <class Source>
std::expected<std::string_view, JsonReadError> BasicJsonReader<Source>::string_body(std::string* out,
                                                                                    bool view_ok) {
  bool copying = out && !(Source::kContiguous && view_ok);
  [[maybe_unused]] const std::uint64_t start = m_src.offset();
  for (;;) {
    std::string_view chunk = m_src.chunk();
    if (chunk.empty()) return std::unexpected(error_at_end(std::string(kEofString)));
    const char* p = chunk.data();
    const char* end = p + chunk.size();
    const char* run = p;  // first byte not yet copied
    const char* q = p;
    for (;;) {
      q = skip_plain(q, end);
      if (q == end) break;
      auto b = static_cast<unsigned char>(*q);
      if (b == '"') {
        if (copying) out->append(run, static_cast<std::size_t>(q - run));
        m_src.advance(static_cast<std::size_t>(q - p) + 1);
        if (copying) return std::string_view(*out);
        if constexpr (Source::kContiguous) {
          return std::string_view(m_src.data() + start, m_src.offset() - 1 - start);
        } else {
          return std::string_view();
        }
      }
      if (b >= 0x80) {
        int len = utf8_length(q, end);
        if (len == 0) break;
        q += len;
        continue;
      }
      if (b != '\\' || end - q < 2) break;
      char simple = kSimpleEscape[static_cast<unsigned char>(q[1])];
      if (simple == 0) break;
      if constexpr (Source::kContiguous) {
        if (out && !copying) {
          // The text so far was left in the input; from here on it is copied.
          out->assign(m_src.data() + start, static_cast<std::size_t>(q - (m_src.data() + start)));
          copying = true;
          run = q;
        }
      }
      if (copying) {
        out->append(run, static_cast<std::size_t>(q - run));
        out->push_back(simple);
      }
      q += 2;
      run = q;
    }
    if (copying) out->append(run, static_cast<std::size_t>(q - run));
    m_src.advance(static_cast<std::size_t>(q - p));
    if (q == end) continue;
    auto b = static_cast<unsigned char>(*q);
    if (b == '\\') {
      if constexpr (Source::kContiguous) {
        if (out && !copying) {
          out->assign(m_src.data() + start, m_src.offset() - start);
          copying = true;
        }
      }
      std::string dropped;  // at most four bytes: no allocation
      auto r = read_escape(copying ? *out : dropped);
      if (!r) return std::unexpected(std::move(r.error()));
      continue;
    }
    if (b < 0x20) return std::unexpected(error_at_next(std::string(kControlChar)));
    auto r = read_utf8_sequence(copying ? out : nullptr);
    if (!r) return std::unexpected(std::move(r.error()));
  }
}

// --- Whole values ----------------------------------------------------------------

template <class Source>
std::expected<JsonValue, JsonReadError> BasicJsonReader<Source>::read_value() {
  int c = next_byte();
  if (c == '[') {
    auto array = read_array_value();
    if (!array) return std::unexpected(std::move(array.error()));
    return JsonValue(std::move(*array));
  }
  if (c == '{') {
    auto object = read_object_value();
    if (!object) return std::unexpected(std::move(object.error()));
    return JsonValue(std::move(*object));
  }
  JsonValue value;
  auto r = read_scalar(c, [&value](auto&& v) { value = JsonValue(std::forward<decltype(v)>(v)); });
  if (!r) return std::unexpected(std::move(r.error()));
  return value;
}

// Reads the value that starts with byte `c`, no array or object, and hands
// it to `put` as the argument of a JsonValue constructor, so that it is built
// where it is to be kept.
template <class Source>
template <class Put>
std::expected<void, JsonReadError> BasicJsonReader<Source>::read_scalar(int c, Put&& put) {
  switch (c) {
    case -1: return std::unexpected(error_at_end(std::string(kEofValue)));
    case 'n': {
      auto r = read_literal("ull");
      if (!r) return r;
      put(nullptr);
      return {};
    }
    case 't': {
      auto r = read_literal("rue");
      if (!r) return r;
      put(true);
      return {};
    }
    case 'f': {
      auto r = read_literal("alse");
      if (!r) return r;
      put(false);
      return {};
    }
    case '"': {
      m_src.bump();
      std::string text;
      auto s = string_body(&text, false);
      if (!s) return std::unexpected(std::move(s.error()));
      put(std::move(text));
      return {};
    }
    default:
      if (c == '-' || is_digit(c)) {
        auto n = scan_number(JsonFloatWidth::F64, true);
        if (!n) return std::unexpected(std::move(n.error()));
        switch (n->kind) {
          case JsonNumber::Kind::Unsigned: put(n->u); break;
          case JsonNumber::Kind::Negative: put(n->i); break;
          case JsonNumber::Kind::Float: put(n->f); break;
        }
        return {};
      }
      return std::unexpected(error_at_next(std::string(kExpectedValue)));
  }
}

namespace {

// Reserves room in a new container for as many items as the last container
// closed at the same level held: documents repeat their shapes, so the guess
// is usually exact and items are built in place, never moved. Capped, and a
// container left more than half empty is shrunk, so memory stays as with
// plain growth.
constexpr std::size_t kMaxHint = 32;

template <class Vector>
void reserve_hint(Vector& items, std::uint8_t hint) {
  if (hint) items.reserve(hint);
}

template <class Vector>
std::uint8_t keep_hint(Vector& items) {
  if (items.size() * 2 < items.capacity()) items.shrink_to_fit();
  return static_cast<std::uint8_t>(items.size() < kMaxHint ? items.size() : kMaxHint);
}

}  // namespace

template <class Source>
std::expected<JsonArray, JsonReadError> BasicJsonReader<Source>::read_array_value() {
  auto open = begin_array();
  if (!open) return std::unexpected(std::move(open.error()));
  const std::uint8_t level = m_depth;
  JsonArray elements;
  reserve_hint(elements, m_array_hint[level]);
  for (bool first = true;; first = false) {
    auto more = array_step(first);
    if (!more) return std::unexpected(std::move(more.error()));
    if (!*more) break;
    int c = m_src.peek();
    if (c == '[') {
      auto inner = read_array_value();
      if (!inner) return std::unexpected(std::move(inner.error()));
      elements.emplace_back(std::move(*inner));
    } else if (c == '{') {
      auto inner = read_object_value();
      if (!inner) return std::unexpected(std::move(inner.error()));
      elements.emplace_back(std::move(*inner));
    } else {
      auto r = read_scalar(c, [&elements](auto&& v) { elements.emplace_back(std::forward<decltype(v)>(v)); });
      if (!r) return std::unexpected(std::move(r.error()));
    }
  }
  m_array_hint[level] = keep_hint(elements);
  return elements;
}

template <class Source>
std::expected<JsonObject, JsonReadError> BasicJsonReader<Source>::read_object_value() {
  auto open = begin_object();
  if (!open) return std::unexpected(std::move(open.error()));
  const std::uint8_t level = m_depth;
  std::vector<JsonObject::Member> members;
  reserve_hint(members, m_object_hint[level]);
  for (bool first = true;; first = false) {
    auto more = object_step(first);
    if (!more) return std::unexpected(std::move(more.error()));
    if (!*more) break;
    // At the opening quote of the key, as object_step reported.
    m_src.bump();
    m_scratch.clear();
    auto key_text = string_body(&m_scratch, true);
    if (!key_text) return std::unexpected(std::move(key_text.error()));
    std::string key(*key_text);
    if (m_src.peek() == ':') {
      m_src.bump();
    } else if (auto colon = read_colon(); !colon) {
      return std::unexpected(std::move(colon.error()));
    }
    int c = next_byte();
    if (c == '[') {
      auto inner = read_array_value();
      if (!inner) return std::unexpected(std::move(inner.error()));
      members.emplace_back(std::move(key), JsonValue(std::move(*inner)));
    } else if (c == '{') {
      auto inner = read_object_value();
      if (!inner) return std::unexpected(std::move(inner.error()));
      members.emplace_back(std::move(key), JsonValue(std::move(*inner)));
    } else {
      auto r = read_scalar(c, [&members, &key](auto&& v) {
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                             std::forward_as_tuple(std::forward<decltype(v)>(v)));
      });
      if (!r) return std::unexpected(std::move(r.error()));
    }
  }
  m_object_hint[level] = keep_hint(members);
  return JsonObject::from_members(std::move(members));
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::skip_value() {
  // Nesting is followed on a growable stack: one byte per open level.
  m_skip_stack.clear();
  for (;;) {
    // A value must start here.
    int c = next_byte();
    bool opened = false;
    switch (c) {
      case -1: return std::unexpected(error_at_end(std::string(kEofValue)));
      case 'n': {
        auto r = read_literal("ull");
        if (!r) return r;
        break;
      }
      case 't':
      case 'f': {
        auto r = read_bool();
        if (!r) return std::unexpected(std::move(r.error()));
        break;
      }
      case '"': {
        auto r = scan_string(nullptr);
        if (!r) return std::unexpected(std::move(r.error()));
        break;
      }
      case '[':
      case '{':
        m_src.bump();
        m_skip_stack.push_back(static_cast<char>(c));
        opened = true;
        break;
      default:
        if (c == '-' || is_digit(c)) {
          auto r = scan_number(JsonFloatWidth::F64, false);
          if (!r) return std::unexpected(std::move(r.error()));
          break;
        }
        return std::unexpected(error_at_next(std::string(kExpectedValue)));
    }
    // Move on to the next value to read, closing finished levels.
    bool first = opened;
    for (;;) {
      if (m_skip_stack.empty()) return {};
      if (m_skip_stack.back() == '[') {
        auto more = array_step_raw(first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (*more) break;
      } else {
        auto more = object_step_raw(first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (*more) {
          auto key = scan_string(nullptr);
          if (!key) return std::unexpected(std::move(key.error()));
          auto colon = read_colon();
          if (!colon) return colon;
          break;
        }
      }
      m_skip_stack.pop_back();
      first = false;
    }
  }
}

template <class Source>
std::expected<std::string, JsonReadError> BasicJsonReader<Source>::read_found() {
  switch (peek_value()) {
    case JsonPeek::End: return std::unexpected(error_at_end(std::string(kEofValue)));
    case JsonPeek::Null: {
      auto r = read_null();
      if (!r) return std::unexpected(std::move(r.error()));
      return std::string(kJsonFoundNull);
    }
    case JsonPeek::True:
    case JsonPeek::False: {
      auto r = read_bool();
      if (!r) return std::unexpected(std::move(r.error()));
      return json_found_bool(*r);
    }
    case JsonPeek::String: {
      auto s = read_string(m_scratch);
      if (!s) return std::unexpected(std::move(s.error()));
      return json_found_string(*s);
    }
    case JsonPeek::Number: {
      auto n = read_number();
      if (!n) return std::unexpected(std::move(n.error()));
      switch (n->kind) {
        case JsonNumber::Kind::Unsigned: return json_found_integer(n->u);
        case JsonNumber::Kind::Negative: return json_found_integer(n->i);
        case JsonNumber::Kind::Float: return json_found_float(n->f);
      }
      return std::string();
    }
    case JsonPeek::Array: return std::string(kJsonFoundSequence);
    case JsonPeek::Object: return std::string(kJsonFoundMap);
    case JsonPeek::Other: break;
  }
  return std::unexpected(error_at_next(std::string(kExpectedValue)));
}

template <class Source>
std::expected<void, JsonReadError> BasicJsonReader<Source>::finish() {
  int c = next_byte();
  if (c == -1) {
    if (const std::string* io = m_src.io_error()) return std::unexpected(JsonReadError{*io, 0, 0});
    return {};
  }
  return std::unexpected(error_at_next("trailing characters"));
}

template class BasicJsonReader<JsonSliceSource>;
template class BasicJsonReader<JsonStreamSource>;

std::expected<JsonValue, JsonReadError> parse_json_stream(JsonStreamSource source) {
  JsonStreamReader reader(std::move(source));
  auto value = reader.read_value();
  if (!value) return value;
  auto end = reader.finish();
  if (!end) return std::unexpected(std::move(end.error()));
  return value;
}

}  // namespace inkwright::base
