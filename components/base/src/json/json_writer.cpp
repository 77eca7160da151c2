// Number and string texts of JSON output, and the streaming writer.
#include "base/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace inkwright::base {

namespace {

// Turns the shortest scientific text of std::to_chars ("-1.25e+03") into the
// system's number form. `k_min`/`k_max` bound the decimal exponent of the
// first digit for which the plain form is used.
void append_from_scientific(std::string& out, const char* first, const char* last, int k_min,
                            int k_max) {
  const char* p = first;
  if (*p == '-') {
    out.push_back('-');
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
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits + 1, n - 1);
    }
    out.push_back('e');
    out.push_back(k < 0 ? '-' : '+');
    char exp[8];
    auto r = std::to_chars(exp, exp + sizeof exp, k < 0 ? -k : k);
    out.append(exp, static_cast<std::size_t>(r.ptr - exp));
    return;
  }
  if (k >= 0) {
    auto whole = static_cast<std::size_t>(k) + 1;
    if (n <= whole) {
      out.append(digits, n);
      out.append(whole - n, '0');
      out.append(".0");
    } else {
      out.append(digits, whole);
      out.push_back('.');
      out.append(digits + whole, n - whole);
    }
    return;
  }
  out.append("0.");
  out.append(static_cast<std::size_t>(-k - 1), '0');
  out.append(digits, n);
}

// Bytes that need an escape: below 32, the quotation mark and the backslash.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 32; ++c) t[static_cast<std::size_t>(c)] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

}  // namespace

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
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  append_from_scientific(out, buf, r.ptr, -5, 15);
}

void append_json_f32(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  append_from_scientific(out, buf, r.ptr, -6, 12);
}

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  out.reserve(out.size() + text.size() + 2);
  out.push_back('"');
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    const char* run = p;
    // Eight bytes at a time while none is below 32, a quote or a backslash
    // (bytes from 0x80 up borrow nothing and pass).
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      std::uint64_t q = w ^ (kOnes * '"');
      std::uint64_t b = w ^ (kOnes * '\\');
      std::uint64_t hit = ((w - kOnes * 0x20) | (q - kOnes) | (b - kOnes)) & ~w & kHigh;
      if (hit) break;
      p += 8;
    }
    while (p != end && !kNeedsEscape[static_cast<unsigned char>(*p)]) ++p;
    out.append(run, static_cast<std::size_t>(p - run));
    if (p == end) break;
    auto c = static_cast<unsigned char>(*p++);
    char esc[6] = {'\\', 0, '0', '0', kHex[c >> 4], kHex[c & 15]};
    switch (c) {
      case '"': esc[1] = '"'; break;
      case '\\': esc[1] = '\\'; break;
      case 8: esc[1] = 'b'; break;
      case 9: esc[1] = 't'; break;
      case 10: esc[1] = 'n'; break;
      case 12: esc[1] = 'f'; break;
      case 13: esc[1] = 'r'; break;
      default: esc[1] = 'u'; out.append(esc, 6); continue;
    }
    out.append(esc, 2);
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
