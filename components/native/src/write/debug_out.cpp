// Layout, number and text spellings of the debug forms.
#include "write/debug_out.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <base/unicode.h>

namespace inkwright::native {

void DebugOut::open(char kind, std::string_view name) {
  if (kind == 'r') {
    m_out.append(name);
  } else if (kind == 't') {
    m_out.append(name);
    m_out.push_back('(');
  } else {
    m_out.push_back('[');
  }
  m_stack.push_back(Frame{kind, 0});
}

void DebugOut::item(std::string_view field_name) {
  Frame& f = m_stack.back();
  if (m_pretty) {
    if (f.count == 0)
      m_out.append(f.kind == 'r' ? " {\n" : "\n");
    else
      m_out.append(",\n");
    indent(m_stack.size());
  } else if (f.count == 0) {
    if (f.kind == 'r') m_out.append(" { ");
  } else {
    m_out.append(", ");
  }
  if (f.kind == 'r') {
    m_out.append(field_name);
    m_out.append(": ");
  }
  ++f.count;
}

void DebugOut::close() {
  Frame f = m_stack.back();
  m_stack.pop_back();
  const char* closer = f.kind == 'r' ? "}" : f.kind == 't' ? ")" : "]";
  if (f.count == 0) {
    if (f.kind != 'r') m_out.append(closer);
    return;
  }
  if (m_pretty) {
    m_out.append(",\n");
    indent(m_stack.size());
    m_out.append(closer);
  } else {
    if (f.kind == 'r') m_out.push_back(' ');
    m_out.append(closer);
  }
}

namespace {

// Shortest digits and decimal exponent of the first digit, from the
// scientific text of std::to_chars; then the debug spelling.
std::string spell_number(const char* first, const char* last, bool zero) {
  std::string out;
  const char* p = first;
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  std::string digits;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  int k = 0;
  if (p != last) {
    ++p;
    bool negative = *p == '-';
    ++p;
    for (; p != last; ++p) k = k * 10 + (*p - '0');
    if (negative) k = -k;
  }
  if (!zero && (k >= 16 || k < -4)) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out.append(std::to_string(k));
    return out;
  }
  if (k >= 0) {
    auto whole = static_cast<std::size_t>(k) + 1;
    if (digits.size() <= whole) {
      out.append(digits);
      out.append(whole - digits.size(), '0');
      out.append(".0");
    } else {
      out.append(digits, 0, whole);
      out.push_back('.');
      out.append(digits, whole);
    }
    return out;
  }
  out.append("0.");
  out.append(static_cast<std::size_t>(-k - 1), '0');
  out.append(digits);
  return out;
}

template <class F>
std::string debug_number(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return spell_number(buf, r.ptr, v == 0);
}

bool printable(char32_t c) {
  using base::GeneralCategory;
  switch (base::general_category(c)) {
    case GeneralCategory::Control:
    case GeneralCategory::Format:
    case GeneralCategory::Unassigned:
    case GeneralCategory::Surrogate:
    case GeneralCategory::PrivateUse:
    case GeneralCategory::LineSeparator:
    case GeneralCategory::ParagraphSeparator:
      return false;
    case GeneralCategory::SpaceSeparator:
      return c == U' ';
    default:
      return true;
  }
}

bool extends_grapheme(char32_t c) {
  auto cat = base::general_category(c);
  return cat == base::GeneralCategory::NonspacingMark || cat == base::GeneralCategory::EnclosingMark;
}

}  // namespace

std::string debug_f32(float v) { return debug_number(v); }
std::string debug_f64(double v) { return debug_number(v); }

std::string debug_text(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    auto ch = base::decode_utf8(text, i);
    if (ch.length == 0) break;
    char32_t c = ch.valid ? ch.code_point : 0xFFFD;
    std::string_view bytes = text.substr(i, ch.length);
    i += ch.length;
    switch (c) {
      case U'"': out.append("\\\""); continue;
      case U'\\': out.append("\\\\"); continue;
      case U'\n': out.append("\\n"); continue;
      case U'\r': out.append("\\r"); continue;
      case U'\t': out.append("\\t"); continue;
      case 0: out.append("\\0"); continue;
      default: break;
    }
    if (!printable(c) || extends_grapheme(c)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
      out.append(buf);
    } else if (ch.valid) {
      out.append(bytes);
    } else {
      base::append_utf8(out, c);
    }
  }
  out.push_back('"');
  return out;
}

std::string debug_variant_name(std::string_view json_name) {
  std::string out(json_name);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string debug_field_name(std::string_view record, std::string_view key) {
  if (key == "type" && (record == "ChartSpec" || record == "DocGrid")) return "kind";
  std::string out;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    if (c >= 'A' && c <= 'Z') {
      // A run of capitals is one word: "autoSpaceDE" is auto_space_de.
      bool run = i > 0 && key[i - 1] >= 'A' && key[i - 1] <= 'Z';
      if (!run) out.push_back('_');
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace inkwright::native
