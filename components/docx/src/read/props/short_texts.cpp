// Small text filters and builders shared by the DOCX reader and writer.
#include "docx/short_texts.h"

#include <base/unicode.h>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_ascii_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

template <class Keep>
std::string filter_ascii(std::string_view text, Keep keep) {
  std::string out;
  for (char c : text)
    if (keep(c)) out += c;
  return out;
}

/// The first `n` characters that `skip` does not refuse, bytes kept as they are.
template <class Skip>
std::string prefix_without(std::string_view text, std::size_t n, Skip skip) {
  std::string out;
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < text.size() && kept < n) {
    const std::size_t start = i;
    if (skip(text_next_char(text, i))) continue;
    out.append(text.substr(start, i - start));
    ++kept;
  }
  return out;
}

}  // namespace

char32_t text_next_char(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += len;
  return cp;
}

std::string text_first_chars(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == limit) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

std::string text_controls_to_spaces(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = text_next_char(text, i);
    if (is_control(c)) {
      out += ' ';
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

std::string text_printable_prefix(std::string_view text, std::size_t n) {
  return prefix_without(text, n, [](char32_t c) { return is_control(c) || c == 0xFFFC; });
}

std::string font_family_prefix(std::string_view text, std::size_t n) {
  return prefix_without(text, n, [](char32_t c) { return c == '"' || c == '\'' || c == ':' || c == ';'; });
}

void text_strip_ascii_space_append(std::string_view text, std::string& out) {
  for (char c : text)
    if (!is_ascii_space(c)) out += c;
}

std::string text_strip_ascii_space(std::string_view text) {
  std::string out;
  text_strip_ascii_space_append(text, out);
  return out;
}

std::string text_keep_name_chars(std::string_view text) {
  return filter_ascii(text, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
  });
}

std::string text_keep_digits(std::string_view text) {
  return filter_ascii(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string text_keep_alnum(std::string_view text) {
  return filter_ascii(text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::string text_double_chars(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    (void)text_next_char(text, i);
    out.append(text.substr(start, i - start));
    out.append(text.substr(start, i - start));
  }
  return out;
}

std::string_view text_until_name_end(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = text_next_char(text, i);
    if (is_white_space(c) || c == '/' || c == '>') return text.substr(0, start);
  }
  return text;
}

std::optional<char32_t> CharCursor::read() {
  if (m_slot) {
    const char32_t c = *m_slot;
    m_slot.reset();
    return c;
  }
  if (m_pos >= m_text.size()) return std::nullopt;
  return text_next_char(m_text, m_pos);
}

std::optional<char32_t> CharCursor::take_slot() {
  const auto c = m_slot;
  m_slot.reset();
  return c;
}

std::optional<char32_t> next_bare_token_char(CharCursor& cursor) {
  const auto c = cursor.read();
  if (!c) {
    cursor.mark_exhausted();
    return std::nullopt;
  }
  if (is_white_space(*c) || *c == '"') {
    cursor.put_back(*c);
    return std::nullopt;
  }
  return c;
}

std::string text_until_closing(CharCursor& cursor, char32_t closing) {
  const bool exhausted = cursor.exhausted_marked();
  const auto slot = cursor.take_slot();
  std::string out;
  if (slot && *slot == closing) return out;
  if (!slot && exhausted) return out;
  if (slot) base::append_utf8(out, *slot);
  while (const auto c = cursor.read()) {
    if (*c == closing) break;
    base::append_utf8(out, *c);
  }
  return out;
}

std::vector<std::string_view> split_trimmed_pieces(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      const std::string_view piece = ooxml_trim(text.substr(start, i - start));
      if (!piece.empty()) out.push_back(piece);
      start = i + 1;
    }
  }
  return out;
}

std::string utf16_units_to_text(std::span<const std::uint16_t> units, bool little_endian) {
  const auto unit = [&](std::size_t i) -> std::uint16_t {
    const std::uint16_t u = units[i];
    return little_endian ? u : static_cast<std::uint16_t>((u >> 8) | (u << 8));
  };
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < units.size()) {
        const std::uint16_t next = unit(i + 1);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          base::append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (next - 0xDC00));
          ++i;
          continue;
        }
      }
      base::append_utf8(out, 0xFFFD);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      base::append_utf8(out, 0xFFFD);
    } else {
      base::append_utf8(out, u);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> xmlns_attribute_pairs(
    std::span<const std::pair<std::string_view, std::string_view>> bindings) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(bindings.size());
  for (const auto& [prefix, uri] : bindings) out.emplace_back("xmlns:" + std::string(prefix), std::string(uri));
  return out;
}

std::string xmlns_declarations_text(std::span<const XmlAttr> attrs) {
  std::string out;
  for (const auto& a : attrs) {
    if (!a.name.starts_with("xmlns:")) continue;
    out += ' ';
    out += a.name;
    out += "=\"";
    out += a.value;
    out += '"';
  }
  return out;
}

std::string bytes_to_upper_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

void collect_xmlns_names(std::span<const XmlRawAttribute> attrs, std::size_t& index, std::set<std::string>& names) {
  for (; index < attrs.size(); ++index) {
    const std::string_view name = attrs[index].name;
    if (name == "xmlns" || name.starts_with("xmlns:")) names.emplace(name);
  }
}

std::optional<XmlRawAttribute> attr_by_local_name(std::span<const XmlRawAttribute> attrs, std::size_t& index,
                                                  std::string_view local) {
  while (index < attrs.size()) {
    const XmlRawAttribute& a = attrs[index++];
    const auto colon = a.name.find(':');
    const std::string_view name_local = colon == std::string_view::npos ? a.name : a.name.substr(colon + 1);
    if (name_local == local) return a;
  }
  return std::nullopt;
}

std::optional<std::size_t> str_list_position(std::span<const std::string> list, std::string_view s) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == s) return i;
  return std::nullopt;
}

std::optional<std::size_t> smartart_dest_index(std::span<const std::string> point_ids, const XmlElement& cxn) {
  const auto dest = xml_attr(cxn, "destId");
  if (!dest) return std::nullopt;
  return str_list_position(point_ids, *dest);
}

const XmlElement* next_child_named(const XmlElement& parent, std::size_t& pos, std::string_view name) {
  while (pos < parent.children.size()) {
    const XmlElement* e = parent.children[pos].element();
    ++pos;
    if (e != nullptr && e->name == name) return e;
  }
  return nullptr;
}

}  // namespace inkwright::docx
