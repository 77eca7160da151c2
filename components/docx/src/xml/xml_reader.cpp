// The XML pull reader: one pass over a text in memory; events are views into
// the text, so reading allocates only for namespace declarations.
#include "docx/xml_reader.h"

#include <array>
#include <cstring>

#include "package/utf8.h"

namespace inkwright::docx {

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
constexpr std::size_t kMaxDeclarationsPerTag = 256;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes that end a name inside markup, as a table: names are most of what a
// tag holds.
constexpr auto kEndsName = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view(" \t\n\r/>=<\"'")) table[c] = true;
  return table;
}();

bool ends_name(char c) { return kEndsName[static_cast<unsigned char>(c)]; }

bool starts_name(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || b >= 0x80;
}

bool in_reference_name(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '_' ||
         c == '-' || c == '.' || c == ':' || b >= 0x80;
}

// Resolves a reference name as it appears in an attribute value; only the
// predefined entities and valid character references resolve.
std::optional<std::uint32_t> resolve_attr_reference(std::string_view name) {
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "amp") return '&';
  if (name == "apos") return '\'';
  if (name == "quot") return '"';
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  std::string_view digits = name.substr(1);
  int base = 10;
  if (digits[0] == 'x') {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    if (value > 0x10FFFF) return std::nullopt;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<XmlRawAttribute> xml_next_namespace_decl(std::span<const XmlRawAttribute> attrs, std::size_t& index) {
  while (index < attrs.size()) {
    const XmlRawAttribute& attr = attrs[index++];
    const bool declaration = attr.name == "xmlns" || attr.name.starts_with("xmlns:");
    if (declaration && attr.value.find('"') == std::string_view::npos) return attr;
  }
  return std::nullopt;
}

std::optional<std::string> xml_normalize_attr_value(std::string_view raw) {
  if (detail::utf8_first_invalid(raw) != std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '&') {
      const auto semi = raw.find(';', i + 1);
      if (semi == std::string_view::npos) return std::nullopt;
      const auto cp = resolve_attr_reference(raw.substr(i + 1, semi - i - 1));
      if (!cp) return std::nullopt;
      detail::utf8_append_code_point(out, *cp);
      i = semi;
    } else if (c == '\r') {
      out.push_back(' ');
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '\t' || c == '\n') {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string_view xml_decode_input(std::span<const std::uint8_t> bytes, std::string& storage) {
  if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    const bool little = bytes[0] == 0xFF;
    storage.clear();
    storage.reserve(bytes.size());
    const std::size_t units = (bytes.size() - 2) / 2;
    auto unit = [&](std::size_t k) -> std::uint32_t {
      const std::uint8_t a = bytes[2 + 2 * k];
      const std::uint8_t b = bytes[3 + 2 * k];
      return little ? (a | (b << 8)) : ((a << 8) | b);
    };
    for (std::size_t k = 0; k < units; ++k) {
      const std::uint32_t u = unit(k);
      if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
        const std::uint32_t low = unit(k + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          detail::utf8_append_code_point(storage, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          ++k;
          continue;
        }
      }
      detail::utf8_append_code_point(storage, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return storage;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

XmlPullReader::XmlPullReader(std::string_view text, XmlStrictness strictness)
    : m_text(text), m_strictness(strictness), m_xml_binding{"xml", std::string(kXmlNamespace), -1} {}

std::string XmlPullReader::error_at(std::size_t offset, std::string_view what) const {
  return std::string(what) + " at byte " + std::to_string(offset);
}

const XmlScopeBinding* XmlPullReader::resolve(std::string_view prefix) const {
  if (m_cache_valid && m_cached_prefix == prefix) return m_cached_binding;
  const XmlScopeBinding* found = nullptr;
  for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it) {
    if (it->prefix == prefix) {
      found = &*it;
      break;
    }
  }
  if (!found && prefix == "xml") found = &m_xml_binding;
  // The prefix is copied: callers may ask with views of short-lived text.
  m_cached_prefix.assign(prefix);
  m_cached_binding = found;
  m_cache_valid = true;
  return found;
}

std::expected<XmlEvent, std::string> XmlPullReader::next() {
  if (m_pop_empty_scope) {
    // The cache stays good unless the tag's own declarations go out of scope.
    if (m_bindings.size() != m_empty_mark) {
      m_bindings.resize(m_empty_mark);
      m_cache_valid = false;
      ++m_scope_generation;
    }
    m_pop_empty_scope = false;
  }
  const std::size_t n = m_text.size();
  if (m_pos >= n) {
    if (m_strictness == XmlStrictness::Strict && !m_open.empty()) {
      return std::unexpected(error_at(n, "unexpected end of input: element <" + std::string(m_open.back()) +
                                             "> is not closed"));
    }
    m_finished = true;
    return XmlEvent{XmlEventKind::EndOfInput, n, n, {}, {}};
  }
  const char c = m_text[m_pos];
  if (c == '<') return read_markup();
  const std::size_t start = m_pos;
  if (c == '&') {
    std::size_t i = start + 1;
    while (i < n && in_reference_name(m_text[i])) ++i;
    if (i >= n || m_text[i] != ';') return std::unexpected(error_at(start, "unterminated entity reference"));
    m_pos = i + 1;
    return XmlEvent{XmlEventKind::Reference, start, m_pos, m_text.substr(start + 1, i - start - 1), {}};
  }
  // Character data runs to the next markup or reference.
  const char* base = m_text.data();
  const char* lt = static_cast<const char*>(std::memchr(base + start, '<', n - start));
  const std::size_t stop = lt ? static_cast<std::size_t>(lt - base) : n;
  const char* amp = static_cast<const char*>(std::memchr(base + start, '&', stop - start));
  const std::size_t i = amp ? static_cast<std::size_t>(amp - base) : stop;
  m_pos = i;
  return XmlEvent{XmlEventKind::Text, start, i, {}, m_text.substr(start, i - start)};
}

std::expected<XmlEvent, std::string> XmlPullReader::read_markup() {
  const std::size_t start = m_pos;
  const std::size_t n = m_text.size();
  if (start + 1 >= n) return std::unexpected(error_at(start, "unexpected end of input after '<'"));
  const char c = m_text[start + 1];
  const auto find_from = [&](std::size_t from, std::string_view what) { return m_text.find(what, from); };

  if (c == '/') {
    std::size_t i = start + 2;
    while (i < n && !ends_name(m_text[i])) ++i;
    const std::string_view name = m_text.substr(start + 2, i - start - 2);
    while (i < n && is_space(m_text[i])) ++i;
    if (i >= n) return std::unexpected(error_at(start, "unexpected end of input in an end tag"));
    if (m_text[i] != '>' || name.empty()) return std::unexpected(error_at(start, "malformed end tag"));
    if (m_open.empty()) return std::unexpected(error_at(start, "end tag </" + std::string(name) + "> without an open element"));
    if (m_strictness == XmlStrictness::Strict && m_open.back() != name) {
      return std::unexpected(error_at(start, "end tag </" + std::string(name) + "> does not match <" +
                                                 std::string(m_open.back()) + ">"));
    }
    m_open.pop_back();
    if (m_bindings.size() != m_scope_marks.back()) {
      m_bindings.resize(m_scope_marks.back());
      m_cache_valid = false;
      ++m_scope_generation;
    }
    m_scope_marks.pop_back();
    m_pos = i + 1;
    return XmlEvent{XmlEventKind::EndTag, start, m_pos, name, {}};
  }
  if (c == '?') {
    const auto close = find_from(start + 2, "?>");
    if (close == std::string_view::npos) {
      return std::unexpected(error_at(start, "unexpected end of input in a processing instruction"));
    }
    std::size_t i = start + 2;
    while (i < close && !is_space(m_text[i])) ++i;
    const std::string_view target = m_text.substr(start + 2, i - start - 2);
    m_pos = close + 2;
    const bool declaration = target == "xml";
    return XmlEvent{declaration ? XmlEventKind::Declaration : XmlEventKind::ProcessingInstruction, start, m_pos,
                    target, m_text.substr(i, close - i)};
  }
  if (c == '!') {
    const std::string_view rest = m_text.substr(start);
    if (rest.starts_with("<!--")) {
      const auto close = find_from(start + 4, "-->");
      if (close == std::string_view::npos) return std::unexpected(error_at(start, "unexpected end of input in a comment"));
      m_pos = close + 3;
      return XmlEvent{XmlEventKind::Comment, start, m_pos, {}, m_text.substr(start + 4, close - start - 4)};
    }
    if (rest.starts_with("<![CDATA[")) {
      const auto close = find_from(start + 9, "]]>");
      if (close == std::string_view::npos) {
        return std::unexpected(error_at(start, "unexpected end of input in a CDATA section"));
      }
      m_pos = close + 3;
      return XmlEvent{XmlEventKind::CData, start, m_pos, {}, m_text.substr(start + 9, close - start - 9)};
    }
    if (rest.starts_with("<!DOCTYPE")) {
      // The document type is skipped whole; nothing declared in it is used.
      std::size_t i = start + 9;
      int brackets = 0;
      while (i < n) {
        const char d = m_text[i];
        if (d == '"' || d == '\'') {
          const auto q = m_text.find(d, i + 1);
          if (q == std::string_view::npos) break;
          i = q + 1;
          continue;
        }
        if (d == '<' && m_text.substr(i).starts_with("<!--")) {
          const auto close = find_from(i + 4, "-->");
          if (close == std::string_view::npos) break;
          i = close + 3;
          continue;
        }
        if (d == '[') ++brackets;
        if (d == ']' && brackets > 0) --brackets;
        if (d == '>' && brackets == 0) {
          m_pos = i + 1;
          return XmlEvent{XmlEventKind::Doctype, start, m_pos, {}, m_text.substr(start + 9, i - start - 9)};
        }
        ++i;
      }
      return std::unexpected(error_at(start, "unexpected end of input in a document type declaration"));
    }
    return std::unexpected(error_at(start, "unrecognised markup after '<!'"));
  }
  if (!starts_name(c)) return std::unexpected(error_at(start, "unexpected character after '<'"));
  return read_tag(start);
}

std::expected<XmlEvent, std::string> XmlPullReader::read_tag(std::size_t start) {
  const std::size_t n = m_text.size();
  std::size_t i = start + 1;
  while (i < n && !ends_name(m_text[i])) ++i;
  const std::string_view name = m_text.substr(start + 1, i - start - 1);
  m_attrs.clear();
  const auto eof = [&] { return std::unexpected(error_at(start, "unexpected end of input in a tag")); };
  while (true) {
    while (i < n && is_space(m_text[i])) ++i;
    if (i >= n) return eof();
    const char c = m_text[i];
    if (c == '>' || c == '/') {
      const bool empty = c == '/';
      if (empty) {
        if (i + 1 >= n) return eof();
        if (m_text[i + 1] != '>') {
          // A stray '/' inside the tag is skipped like a malformed attribute.
          ++i;
          continue;
        }
        ++i;
      }
      m_pos = i + 1;
      const std::size_t mark = m_bindings.size();
      if (auto declared = declare_namespaces(start); !declared) return std::unexpected(std::move(declared.error()));
      if (empty) {
        m_pop_empty_scope = true;
        m_empty_mark = mark;
      } else {
        m_open.push_back(name);
        m_scope_marks.push_back(mark);
      }
      return XmlEvent{empty ? XmlEventKind::EmptyTag : XmlEventKind::StartTag, start, m_pos, name, {}};
    }
    if (c == '<') return std::unexpected(error_at(i, "unexpected '<' inside a tag"));
    // One attribute: name, '=', quoted value. Anything malformed is skipped up
    // to the next white space or the end of the tag.
    const std::size_t name_start = i;
    while (i < n && !ends_name(m_text[i])) ++i;
    const std::string_view attr_name = m_text.substr(name_start, i - name_start);
    std::size_t j = i;
    while (j < n && is_space(m_text[j])) ++j;
    bool ok = !attr_name.empty() && j < n && m_text[j] == '=';
    if (ok) {
      ++j;
      while (j < n && is_space(m_text[j])) ++j;
      if (j >= n) return eof();
      const char quote = m_text[j];
      if (quote == '"' || quote == '\'') {
        // Values are short: a plain scan beats a library search here.
        std::size_t close = j + 1;
        while (close < n && m_text[close] != quote) ++close;
        if (close >= n) return eof();
        m_attrs.push_back({attr_name, m_text.substr(j + 1, close - j - 1)});
        i = close + 1;
        continue;
      }
      ok = false;
    }
    // Skip the malformed attribute, stepping over quoted runs.
    i = name_start;
    if (i < n && (m_text[i] == '"' || m_text[i] == '\'')) {
      const auto close = m_text.find(m_text[i], i + 1);
      if (close == std::string_view::npos) return eof();
      i = close + 1;
      continue;
    }
    if (i < n && (m_text[i] == '=')) {
      ++i;
      continue;
    }
    while (i < n && !is_space(m_text[i]) && m_text[i] != '>' && m_text[i] != '/' && m_text[i] != '<') {
      if (m_text[i] == '"' || m_text[i] == '\'') {
        const auto close = m_text.find(m_text[i], i + 1);
        if (close == std::string_view::npos) return eof();
        i = close;
      }
      ++i;
    }
  }
}

std::expected<void, std::string> XmlPullReader::declare_namespaces(std::size_t tag_start) {
  std::size_t count = 0;
  for (const auto& attr : m_attrs) {
    std::string_view prefix;
    if (attr.name == "xmlns") {
      prefix = {};
    } else if (attr.name.starts_with("xmlns:")) {
      prefix = attr.name.substr(6);
    } else {
      continue;
    }
    if (++count > kMaxDeclarationsPerTag) {
      return std::unexpected(error_at(tag_start, "more than 256 namespace declarations on one element"));
    }
    auto uri = xml_normalize_attr_value(attr.value);
    std::string value = uri ? std::move(*uri) : std::string(attr.value);
    if (prefix == "xmlns") return std::unexpected(error_at(tag_start, "the prefix xmlns cannot be declared"));
    if (prefix == "xml" && value != kXmlNamespace) {
      return std::unexpected(error_at(tag_start, "the prefix xml cannot be bound to another namespace"));
    }
    if (prefix != "xml" && (value == kXmlNamespace || value == kXmlnsNamespace)) {
      return std::unexpected(error_at(tag_start, "a reserved namespace cannot be bound to a prefix"));
    }
    m_bindings.push_back({prefix, std::move(value), -1});
    m_cache_valid = false;
    ++m_scope_generation;
  }
  return {};
}

}  // namespace inkwright::docx
