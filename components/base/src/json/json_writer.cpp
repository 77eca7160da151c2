// Number and string texts of JSON output, and the streaming writer.
#include "base/json_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace inkwright::base {

namespace {

// Turns the shortest scientific text of std::to_chars ("-1.25e+03") into the
// system's number form at `out`. `k_min`/`k_max` bound the decimal exponent of
// the first digit for which the plain form is used.
char* from_scientific(char* out, const char* first, const char* last, int k_min, int k_max) {
  const char* p = first;
  if (*p == '-') {
    *out++ = '-';
    ++p;
  }
  char digits[32];
  std::size_t n = 0;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') digits[n++] = *p;
  }
  int k = 0;
  if (p != last) {
    ++p;  // 'e'
    bool negative = *p == '-';
    ++p;
    for (; p != last; ++p) k = k * 10 + (*p - '0');
    if (negative) k = -k;
  }

  if (k < k_min || k > k_max) {
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, n - 1);
      out += n - 1;
    }
    *out++ = 'e';
    *out++ = k < 0 ? '-' : '+';
    return std::to_chars(out, out + 8, k < 0 ? -k : k).ptr;
  }
  if (k >= 0) {
    auto whole = static_cast<std::size_t>(k) + 1;
    if (n <= whole) {
      std::memcpy(out, digits, n);
      out += n;
      std::memset(out, '0', whole - n);
      out += whole - n;
      *out++ = '.';
      *out++ = '0';
    } else {
      std::memcpy(out, digits, whole);
      out += whole;
      *out++ = '.';
      std::memcpy(out, digits + whole, n - whole);
      out += n - whole;
    }
    return out;
  }
  *out++ = '0';
  *out++ = '.';
  std::memset(out, '0', static_cast<std::size_t>(-k - 1));
  out += -k - 1;
  std::memcpy(out, digits, n);
  return out + n;
}

// A whole number below 2^24 (single) or 10^15 (double) in magnitude has its
// integer digits as its shortest text: every other number of as few digits
// lies at least 1 away, beyond the rounding interval of a whole number there.
// Such values (sizes in points, counts) are common enough to skip the
// general conversion.
template <class F>
char* whole_number(char* out, F value) {
  if (std::signbit(value)) *out++ = '-';
  char digits[24];
  char* first = digits + sizeof digits;
  auto rest = static_cast<std::uint64_t>(std::fabs(value));
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  for (const char* end = digits + sizeof digits; first != end;) *out++ = *first++;
  *out++ = '.';
  *out++ = '0';
  return out;
}

// Most fractional singles in documents (sizes and spacings in points) have a
// few decimals. For those, the shortest text is found directly: the fewest
// decimals k whose nearest candidate n / 10^k reads back as `value`, which is
// the candidate the general conversion chooses too. A candidate is tested
// against the rounding interval of `value` in exact arithmetic: with
// |value| < 2^23 and k <= 8, value * 10^k and the half gaps times 10^k are
// exact doubles. A candidate on an interval bound or halfway between two
// candidates, and everything outside the covered range, take the general
// path. Returns null when not handled.
char* short_fraction(char* out, float value) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const float magnitude = std::fabs(value);
  if (!(magnitude >= 1e-5f && magnitude < 8388608.0f)) return nullptr;
  // A normal single in [2^(b-127), 2^(b-126)) with biased exponent b lies
  // 2^(b-150) from its neighbours; half that is the double 2^(b-151). Below a
  // power of two the spacing halves.
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const std::uint64_t biased = bits >> 23;
  const double half_gap_above = std::bit_cast<double>((biased - 151 + 1023) << 52);
  const double half_gap_below = (bits & 0x7FFFFFu) == 0 ? half_gap_above / 2 : half_gap_above;
  for (int k = 1; k <= 8; ++k) {
    const double scaled = static_cast<double>(magnitude) * kPow10[k];
    // Rounded to the nearest whole number (exact: scaled < 2^50).
    const auto n = static_cast<double>(static_cast<std::uint64_t>(scaled + 0.5));
    const double distance = std::fabs(n - scaled);
    const double bound = (n < scaled ? half_gap_below : half_gap_above) * kPow10[k];
    if (distance == 0.5) return nullptr;  // two nearest candidates
    if (distance > bound) continue;
    if (distance == bound) return nullptr;  // the tie rule of reading decides
    // Digits of n from the last; then the whole part, the point and k decimals.
    char digits[24];
    char* first = digits + sizeof digits;
    for (auto rest = static_cast<std::uint64_t>(n); rest != 0; rest /= 10)
      *--first = static_cast<char>('0' + rest % 10);
    auto count = static_cast<int>(digits + sizeof digits - first);
    if (std::signbit(value)) *out++ = '-';
    if (count > k) {
      for (int whole = count - k; whole > 0; --whole) *out++ = *first++;
      *out++ = '.';
    } else {
      *out++ = '0';
      *out++ = '.';
      for (int zero = count; zero < k; ++zero) *out++ = '0';
    }
    for (const char* end = digits + sizeof digits; first != end;) *out++ = *first++;
    return out;
  }
  return nullptr;
}

char* write_null_text(char* out) {
  std::memcpy(out, "null", 4);
  return out + 4;
}

}  // namespace

char* write_json_f64(char* out, double value) {
  if (!std::isfinite(value)) return write_null_text(out);
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return whole_number(out, value);
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return from_scientific(out, buf, r.ptr, -5, 15);
}

char* write_json_f32(char* out, float value) {
  if (!std::isfinite(value)) return write_null_text(out);
  if (std::fabs(value) < 16777216.0f && value == std::trunc(value)) return whole_number(out, value);
  if (char* end = short_fraction(out, value)) return end;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return from_scientific(out, buf, r.ptr, -6, 12);
}

char* write_json_escape(char* out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out[0] = '\\';
  switch (c) {
    case '"': out[1] = '"'; return out + 2;
    case '\\': out[1] = '\\'; return out + 2;
    case 8: out[1] = 'b'; return out + 2;
    case 9: out[1] = 't'; return out + 2;
    case 10: out[1] = 'n'; return out + 2;
    case 12: out[1] = 'f'; return out + 2;
    case 13: out[1] = 'r'; return out + 2;
    default: break;
  }
  out[1] = 'u';
  out[2] = '0';
  out[3] = '0';
  out[4] = kHex[c >> 4];
  out[5] = kHex[c & 15];
  return out + 6;
}

void append_json_u64(std::string& out, std::uint64_t value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void append_json_i64(std::string& out, std::int64_t value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void append_json_f64(std::string& out, double value) {
  char buf[kJsonNumberRoom];
  out.append(buf, static_cast<std::size_t>(write_json_f64(buf, value) - buf));
}

void append_json_f32(std::string& out, float value) {
  char buf[kJsonNumberRoom];
  out.append(buf, static_cast<std::size_t>(write_json_f32(buf, value) - buf));
}

void append_json_string(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out.push_back('"');
  const char* p = text.data();
  std::size_t left = text.size();
  for (;;) {
    const std::size_t plain = json_plain_prefix(p, left);
    out.append(p, plain);
    p += plain;
    left -= plain;
    if (left == 0) break;
    char esc[6];
    out.append(esc, static_cast<std::size_t>(write_json_escape(esc, static_cast<unsigned char>(*p)) - esc));
    ++p;
    --left;
  }
  out.push_back('"');
}

std::string format_json_f64(double value) {
  std::string s;
  append_json_f64(s, value);
  return s;
}

std::string format_json_f32(float value) {
  std::string s;
  append_json_f32(s, value);
  return s;
}

JsonWriter::JsonWriter(std::string& out, JsonStyle style)
    : m_out(&out), m_pretty(style == JsonStyle::Pretty) {}

JsonWriter::JsonWriter(JsonSinkFn sink, JsonStyle style, std::size_t flush_threshold)
    : m_out(&m_own),
      m_sink(std::move(sink)),
      m_flush_threshold(flush_threshold == 0 ? 1 : flush_threshold),
      m_pretty(style == JsonStyle::Pretty) {
  m_own.reserve(m_flush_threshold + 256);
}

void JsonWriter::entry_prefix() {
  char& has = m_has_entry.back();
  if (m_pretty) {
    if (has)
      m_out->append(",\n", 2);
    else
      m_out->push_back('\n');
    m_out->append(2 * m_has_entry.size(), ' ');
  } else if (has) {
    m_out->push_back(',');
  }
  has = 1;
}

void JsonWriter::open(char bracket) {
  before_value();
  m_out->push_back(bracket);
  m_has_entry.push_back(0);
}

void JsonWriter::close(char bracket) {
  bool had_entry = false;
  if (!m_has_entry.empty()) {
    had_entry = m_has_entry.back() != 0;
    m_has_entry.pop_back();
  }
  if (m_pretty && had_entry) {
    m_out->push_back('\n');
    m_out->append(2 * m_has_entry.size(), ' ');
  }
  m_out->push_back(bracket);
  after_write();
}

void JsonWriter::key(std::string_view name) {
  m_after_key = false;
  before_value();
  append_json_string(*m_out, name);
  if (m_pretty)
    m_out->append(": ", 2);
  else
    m_out->push_back(':');
  m_after_key = true;
}

void JsonWriter::write_null() {
  before_value();
  m_out->append("null", 4);
  after_write();
}

void JsonWriter::write_bool(bool value) {
  before_value();
  if (value)
    m_out->append("true", 4);
  else
    m_out->append("false", 5);
  after_write();
}

void JsonWriter::write_u64(std::uint64_t value) {
  before_value();
  append_json_u64(*m_out, value);
  after_write();
}

void JsonWriter::write_i64(std::int64_t value) {
  before_value();
  append_json_i64(*m_out, value);
  after_write();
}

void JsonWriter::write_f64(double value) {
  before_value();
  append_json_f64(*m_out, value);
  after_write();
}

void JsonWriter::write_f32(float value) {
  before_value();
  append_json_f32(*m_out, value);
  after_write();
}

void JsonWriter::write_string(std::string_view text) {
  before_value();
  append_json_string(*m_out, text);
  after_write();
}

void JsonWriter::write_value(const JsonValue& value) {
  switch (value.kind()) {
    case JsonKind::Null: write_null(); return;
    case JsonKind::Bool: write_bool(*value.as_bool()); return;
    case JsonKind::U64: write_u64(*value.as_u64()); return;
    case JsonKind::I64: write_i64(*value.as_i64()); return;
    case JsonKind::F64: write_f64(*value.as_f64()); return;
    case JsonKind::String: write_string(*value.as_string()); return;
    case JsonKind::Array:
      begin_array();
      for (const JsonValue& element : *value.as_array()) write_value(element);
      end_array();
      return;
    case JsonKind::Object:
      begin_object();
      for (const auto& [name, member] : *value.as_object()) {
        key(name);
        write_value(member);
      }
      end_object();
      return;
  }
}

void JsonWriter::flush() {
  if (!m_failed && !m_own.empty()) {
    auto r = m_sink(m_own);
    if (!r) {
      m_failed = true;
      m_error = std::move(r.error());
    }
  }
  m_own.clear();
}

std::expected<void, JsonWriteError> JsonWriter::finish() {
  if (m_sink) flush();
  if (m_failed) return std::unexpected(m_error);
  return {};
}

}  // namespace inkwright::base
