// Message texts of record readers.
#include "base/json_messages.h"

#include <charconv>

#include "base/json_writer.h"

namespace inkwright::base {

namespace {

void append_hex(std::string& out, std::uint32_t cp) {
  char buf[8];
  auto r = std::to_chars(buf, buf + sizeof buf, cp, 16);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

// Decodes one character of text already known to be UTF-8; on a malformed
// byte returns it alone as a code point so nothing is lost.
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    int c1 = cont(1);
    if (c1 >= 0) {
      i += 2;
      return ((b0 & 0x1Fu) << 6) | static_cast<std::uint32_t>(c1);
    }
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    int c1 = cont(1), c2 = cont(2);
    if (c1 >= 0 && c2 >= 0) {
      i += 3;
      return ((b0 & 0x0Fu) << 12) | (static_cast<std::uint32_t>(c1) << 6) | static_cast<std::uint32_t>(c2);
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 >= 0 && c2 >= 0 && c3 >= 0) {
      i += 4;
      return ((b0 & 0x07u) << 18) | (static_cast<std::uint32_t>(c1) << 12) |
             (static_cast<std::uint32_t>(c2) << 6) | static_cast<std::uint32_t>(c3);
    }
  }
  ++i;
  return b0;
}

}  // namespace

std::string json_found_bool(bool value) { return value ? "boolean `true`" : "boolean `false`"; }

std::string json_found_integer(std::uint64_t value) {
  std::string out = "integer `";
  append_json_u64(out, value);
  out.push_back('`');
  return out;
}

std::string json_found_integer(std::int64_t value) {
  std::string out = "integer `";
  append_json_i64(out, value);
  out.push_back('`');
  return out;
}

std::string json_found_float(double value) {
  std::string out = "floating point `";
  append_json_f64(out, value);
  out.push_back('`');
  return out;
}

std::string json_found_string(std::string_view text) {
  std::string out = "string \"";
  out.reserve(out.size() + text.size() + 1);
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    std::size_t start = i;
    std::uint32_t cp = b < 0x80 ? (++i, b) : next_code_point(text, i);
    switch (cp) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\t': out.append("\\t"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case 0: out.append("\\0"); break;
      default:
        // Other control characters (C0, DEL and C1) as \u{..}; everything
        // else is copied as it stands.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
          out.append("\\u{");
          append_hex(out, cp);
          out.push_back('}');
        } else {
          out.append(text.substr(start, i - start));
        }
    }
  }
  out.push_back('"');
  return out;
}

std::string json_found(const JsonValue& value) {
  switch (value.kind()) {
    case JsonKind::Null: return std::string(kJsonFoundNull);
    case JsonKind::Bool: return json_found_bool(*value.as_bool());
    case JsonKind::U64: return json_found_integer(*value.as_u64());
    case JsonKind::I64: return json_found_integer(*value.as_i64());
    case JsonKind::F64: return json_found_float(*value.as_f64());
    case JsonKind::String: return json_found_string(*value.as_string());
    case JsonKind::Array: return std::string(kJsonFoundSequence);
    case JsonKind::Object: return std::string(kJsonFoundMap);
  }
  return {};
}

std::string json_invalid_type(std::string_view found, std::string_view what) {
  std::string out = "invalid type: ";
  out.append(found).append(", expected ").append(what);
  return out;
}

std::string json_invalid_value(std::string_view found, std::string_view what) {
  std::string out = "invalid value: ";
  out.append(found).append(", expected ").append(what);
  return out;
}

std::string json_invalid_length(std::uint64_t n, std::string_view what) {
  std::string out = "invalid length ";
  append_json_u64(out, n);
  out.append(", expected ").append(what);
  return out;
}

std::string json_missing_field(std::string_view key) {
  std::string out = "missing field `";
  out.append(key).push_back('`');
  return out;
}

std::string json_duplicate_field(std::string_view key) {
  std::string out = "duplicate field `";
  out.append(key).push_back('`');
  return out;
}

std::string json_unknown_variant(std::string_view text, std::span<const std::string_view> names) {
  std::string out = "unknown variant `";
  out.append(text).push_back('`');
  if (names.empty()) {
    out.append(", there are no variants");
    return out;
  }
  out.append(", expected ");
  auto quoted = [&](std::string_view name) { out.append("`").append(name).append("`"); };
  if (names.size() == 1) {
    quoted(names[0]);
  } else if (names.size() == 2) {
    quoted(names[0]);
    out.append(" or ");
    quoted(names[1]);
  } else {
    out.append("one of ");
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i) out.append(", ");
      quoted(names[i]);
    }
  }
  return out;
}

std::string json_struct_expectation(std::string_view name, std::uint64_t field_count) {
  std::string out = "struct ";
  out.append(name).append(" with ");
  append_json_u64(out, field_count);
  out.append(field_count == 1 ? " element" : " elements");
  return out;
}

}  // namespace inkwright::base
