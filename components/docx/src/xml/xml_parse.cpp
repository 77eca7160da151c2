// Builds the element tree from the pull reader's events under the lenient
// rules and the element-count and depth limits.
#include <algorithm>
#include <array>

#include "docx/xml.h"
#include "docx/xml_reader.h"
#include "package/utf8.h"
#include "xml/namespaces.h"
#include "xml/xml_parse_limits.h"

namespace inkwright::docx {

namespace {

constexpr int kUnknownNamespace = -2;
constexpr int kEmptyNamespace = -3;

bool is_unicode_space(std::string_view text, std::size_t i, std::size_t& len) {
  const auto b = static_cast<unsigned char>(text[i]);
  len = 1;
  if (b == ' ' || (b >= 0x09 && b <= 0x0D)) return true;
  if (b < 0x80) return false;
  len = detail::utf8_sequence_length(text, i);
  if (len == 0) {
    len = 1;
    return false;
  }
  std::uint32_t cp = 0;
  if (len == 2) cp = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
  if (len == 3) cp = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
  if (len == 4) return false;
  return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
         cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Resolves a text reference; empty when it is dropped.
void append_text_reference(std::string& out, std::string_view name) {
  if (name == "lt") { out.push_back('<'); return; }
  if (name == "gt") { out.push_back('>'); return; }
  if (name == "amp") { out.push_back('&'); return; }
  if (name == "apos") { out.push_back('\''); return; }
  if (name == "quot") { out.push_back('"'); return; }
  if (name.size() < 2 || name[0] != '#') return;
  std::string_view digits = name.substr(1);
  const bool hex = digits[0] == 'x';
  if (hex) digits.remove_prefix(1);
  if (digits.empty()) return;
  std::uint32_t value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return;
    value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
    if (value > 0x10FFFF) return;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return;
  detail::utf8_append_code_point(out, value);
}

bool is_namespace_declaration(std::string_view name) {
  return !name.empty() && name[0] == 'x' && (name == "xmlns" || name.starts_with("xmlns:"));
}

// Bytes an attribute value can be copied with unchanged and unchecked: ASCII
// other than '&', TAB, LF and CR.
constexpr auto kPlainValueByte = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = c != '&' && c != '\t' && c != '\n' && c != '\r';
  return table;
}();

bool is_plain_ascii(std::string_view value) {
  for (const char c : value) {
    if (!kPlainValueByte[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

class TreeBuilder {
 public:
  TreeBuilder(std::string_view text, std::span<const NsBinding> extra, const detail::XmlLimits& limits)
      : m_reader(text), m_extra(extra), m_limits(limits) {
    m_stack.reserve(64);
    m_first_child.reserve(64);
    m_pending.reserve(256);
  }

  std::expected<XmlElement, DocxError> run();

 private:
  // Canonical prefix of a binding, cached on the binding for this parse.
  int binding_tag(const XmlScopeBinding& binding) const {
    if (binding.tag != -1) return binding.tag;
    if (binding.uri.empty()) return binding.tag = kEmptyNamespace;
    for (std::size_t i = 0; i < m_extra.size(); ++i) {
      if (m_extra[i].uri == binding.uri) return binding.tag = static_cast<int>(i);
    }
    const auto table = namespace_table();
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].uri == binding.uri) return binding.tag = static_cast<int>(m_extra.size() + i);
    }
    return binding.tag = kUnknownNamespace;
  }

  std::string_view tag_prefix(int tag) const {
    if (tag == kUnknownNamespace) return "?";
    if (static_cast<std::size_t>(tag) < m_extra.size()) return m_extra[static_cast<std::size_t>(tag)].prefix;
    return namespace_table()[static_cast<std::size_t>(tag) - m_extra.size()].prefix;
  }

  // Builds the stored name of a qualified name; `is_attribute` leaves an
  // unprefixed name out of the default namespace. A document repeats a few
  // dozen names, so results are remembered while the bindings in scope stay
  // the same.
  void make_name(std::string& out, std::string_view qname, bool is_attribute) {
    const std::uint64_t generation = m_reader.scope_generation();
    // Length and three bytes tell the few names of a document apart well
    // enough; a collision only costs a lookup.
    std::size_t hash = qname.size() * 2 + (is_attribute ? 1 : 0);
    if (!qname.empty()) {
      const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(qname[i]); };
      hash = hash * 31 + byte(qname.size() - 1);
      hash = hash * 31 + byte(qname.size() / 2);
      hash = hash * 31 + byte(qname.size() > 2 ? 2 : 0);
    }
    NameCacheEntry& entry = m_names[hash % m_names.size()];
    if (entry.valid && entry.generation == generation && entry.is_attribute == is_attribute && entry.qname == qname) {
      out.assign(entry.name);
      return;
    }
    resolve_name(out, qname, is_attribute);
    entry.valid = true;
    entry.generation = generation;
    entry.is_attribute = is_attribute;
    entry.qname = qname;
    entry.name.assign(out);
  }

  void resolve_name(std::string& out, std::string_view qname, bool is_attribute) const {
    const auto colon = qname.find(':');
    std::string_view prefix;
    std::string_view local = qname;
    if (colon != std::string_view::npos) {
      prefix = qname.substr(0, colon);
      local = qname.substr(colon + 1);
    }
    const XmlScopeBinding* binding = nullptr;
    if (colon != std::string_view::npos || !is_attribute) binding = m_reader.resolve(prefix);
    int tag = binding ? binding_tag(*binding) : kEmptyNamespace;
    out.clear();
    if (tag != kEmptyNamespace) {
      const std::string_view canonical = tag_prefix(tag);
      out.reserve(canonical.size() + 1 + local.size());
      out.append(canonical);
      out.push_back(':');
    }
    append_name_part(out, local);
  }

  static void append_name_part(std::string& out, std::string_view part) {
    if (detail::utf8_first_invalid(part) == std::string_view::npos) {
      out.append(part);
    } else {
      detail::utf8_append_lossy(out, part);
    }
  }

  std::string rewrite_requires(std::string_view value) const;
  void build_element(XmlElement& element, std::string_view qname);

  // Children of the open elements wait in one shared list, so each element's
  // own list is allocated once, at its final size, when the element closes.
  XmlElement& open_element() {
    m_first_child.push_back(m_pending.size());
    return m_stack.emplace_back();
  }
  XmlElement& empty_element() {
    if (m_stack.empty()) {
      m_has_root = true;
      return m_root;
    }
    return *m_pending.emplace_back().element();  // a node starts as an empty element
  }
  void close_element() {
    XmlElement& done = m_stack.back();
    const auto first = m_pending.begin() + static_cast<std::ptrdiff_t>(m_first_child.back());
    done.children.assign(std::make_move_iterator(first), std::make_move_iterator(m_pending.end()));
    m_pending.erase(first, m_pending.end());
    m_first_child.pop_back();
    if (m_stack.size() == 1) {
      m_root = std::move(done);
      m_has_root = true;
    } else {
      m_pending.emplace_back(std::move(done));
    }
    m_stack.pop_back();
  }
  void push_text(std::string_view text) {
    if (m_pending.size() > m_first_child.back()) {
      if (auto* last = std::get_if<std::string>(&m_pending.back().value)) {
        last->append(text);
        return;
      }
    }
    m_pending.emplace_back(std::string(text));
  }

  struct NameCacheEntry {
    std::string_view qname;  // a view into the text being parsed
    std::string name;
    std::uint64_t generation = 0;
    bool is_attribute = false;
    bool valid = false;
  };

  XmlPullReader m_reader;
  std::array<NameCacheEntry, 256> m_names;
  std::span<const NsBinding> m_extra;
  detail::XmlLimits m_limits;
  std::vector<XmlElement> m_stack;
  std::vector<std::size_t> m_first_child;  // where each open element's children start in m_pending
  std::vector<XmlNode> m_pending;
  XmlElement m_root;
  bool m_has_root = false;
  std::size_t m_count = 0;
};

std::string TreeBuilder::rewrite_requires(std::string_view value) const {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  std::size_t token_start = std::string_view::npos;
  while (i <= value.size()) {
    std::size_t len = 1;
    const bool space = i == value.size() || is_unicode_space(value, i, len);
    if (space) {
      if (token_start != std::string_view::npos) {
        tokens.push_back(value.substr(token_start, i - token_start));
        token_start = std::string_view::npos;
      }
    } else if (token_start == std::string_view::npos) {
      token_start = i;
    }
    i += len;
  }
  if (tokens.size() > 64) return "?";
  for (auto token : tokens) {
    if (token.size() > 128) return "?";
  }
  std::string out;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (k > 0) out.push_back(' ');
    std::string_view found = "?";
    if (const auto* binding = m_reader.resolve(tokens[k]); binding && !binding->uri.empty()) {
      if (auto prefix = canonical_prefix(binding->uri)) {
        found = *prefix;
      } else {
        for (const auto& entry : requires_only_namespaces()) {
          if (entry.uri == binding->uri) found = entry.prefix;
        }
      }
    }
    out.append(found);
  }
  return out;
}

void TreeBuilder::build_element(XmlElement& element, std::string_view qname) {
  make_name(element.name, qname, false);
  const auto attrs = m_reader.attributes();
  std::size_t stored = 0;
  for (const auto& attr : attrs) {
    if (!is_namespace_declaration(attr.name)) ++stored;
  }
  if (stored == 0) return;
  element.attrs.reserve(stored);
  const bool choice = std::string_view(element.name) == "mc:Choice";
  for (const auto& attr : attrs) {
    if (is_namespace_declaration(attr.name)) continue;
    XmlAttr& out = element.attrs.emplace_back();
    make_name(out.name, attr.name, true);
    // Most values need no normalisation; copy those straight.
    const bool plain = is_plain_ascii(attr.value) || (attr.value.find_first_of("&\t\n\r") == std::string_view::npos &&
                                                      detail::utf8_first_invalid(attr.value) == std::string_view::npos);
    if (plain) {
      out.value.assign(attr.value);
    } else if (auto normalised = xml_normalize_attr_value(attr.value)) {
      out.value = std::move(*normalised);
    } else {
      detail::utf8_append_lossy(out.value, attr.value);
    }
    if (choice && out.name == "Requires") out.value = rewrite_requires(out.value);
  }
}

std::expected<XmlElement, DocxError> TreeBuilder::run() {
  while (true) {
    auto event = m_reader.next();
    if (!event) return std::unexpected(DocxError::malformed_xml(std::move(event.error())));
    switch (event->kind) {
      case XmlEventKind::StartTag:
      case XmlEventKind::EmptyTag: {
        if (++m_count > m_limits.max_elements) return std::unexpected(DocxError::limit_exceeded("too many XML elements"));
        if (event->kind == XmlEventKind::EmptyTag) {
          build_element(empty_element(), event->name);
        } else {
          if (m_stack.size() >= m_limits.max_depth) {
            return std::unexpected(DocxError::limit_exceeded("XML nesting too deep"));
          }
          build_element(open_element(), event->name);
        }
        break;
      }
      case XmlEventKind::EndTag: {
        if (m_stack.empty()) break;
        close_element();
        break;
      }
      case XmlEventKind::Text: {
        if (m_stack.empty()) break;
        const auto bad = detail::utf8_first_invalid(event->content);
        if (bad != std::string_view::npos) {
          std::size_t len = 1;
          while (len < 4 && bad + len < event->content.size() &&
                 (static_cast<unsigned char>(event->content[bad + len]) & 0xC0) == 0x80) {
            ++len;
          }
          return std::unexpected(DocxError::malformed_xml(
              "cannot decode input using UTF-8: invalid sequence of " + std::to_string(len) + " byte" +
              (len == 1 ? "" : "s") + " at byte " + std::to_string(event->begin + bad)));
        }
        push_text(event->content);
        break;
      }
      case XmlEventKind::CData: {
        if (m_stack.empty()) break;
        std::string text;
        detail::utf8_append_lossy(text, event->content);
        push_text(text);
        break;
      }
      case XmlEventKind::Reference: {
        if (m_stack.empty()) break;
        std::string text;
        append_text_reference(text, event->name);
        if (!text.empty()) push_text(text);
        break;
      }
      case XmlEventKind::EndOfInput: {
        while (!m_stack.empty()) close_element();
        if (!m_has_root) return std::unexpected(DocxError::malformed_xml("no root element"));
        return std::move(m_root);
      }
      case XmlEventKind::Comment:
      case XmlEventKind::Declaration:
      case XmlEventKind::ProcessingInstruction:
      case XmlEventKind::Doctype:
        break;
    }
    if (m_has_root && m_stack.empty()) return std::move(m_root);
  }
}

}  // namespace

namespace detail {

std::expected<XmlElement, DocxError> xml_parse_with(std::span<const std::uint8_t> bytes,
                                                   std::span<const NsBinding> extra, const XmlLimits& limits) {
  std::string storage;
  const std::string_view text = xml_decode_input(bytes, storage);
  TreeBuilder builder(text, extra, limits);
  return builder.run();
}

}  // namespace detail

std::expected<XmlElement, DocxError> xml_parse(std::span<const std::uint8_t> bytes, std::span<const NsBinding> extra) {
  return detail::xml_parse_with(bytes, extra, detail::XmlLimits{});
}

std::expected<XmlElement, DocxError> xml_parse(std::string_view text, std::span<const NsBinding> extra) {
  return xml_parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), extra);
}

void xml_push_text(XmlElement& element, std::string_view text) {
  if (!element.children.empty()) {
    if (auto* last = std::get_if<std::string>(&element.children.back().value)) {
      last->append(text);
      return;
    }
  }
  element.children.emplace_back(std::string(text));
}

bool xml_nodes_equal(std::span<const XmlNode> a, std::span<const XmlNode> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto* ea = a[i].element();
    const auto* eb = b[i].element();
    if ((ea == nullptr) != (eb == nullptr)) return false;
    if (!ea) {
      if (*a[i].text() != *b[i].text()) return false;
      continue;
    }
    if (ea->name != eb->name || ea->attrs != eb->attrs) return false;
    if (!xml_nodes_equal(ea->children, eb->children)) return false;
  }
  return true;
}

std::expected<std::optional<XmlElement>, DocxError> read_xml_part(const PartMap& parts, std::string_view name) {
  const SharedBytes bytes = part_get(parts, name);
  if (!bytes) return std::optional<XmlElement>{};
  auto root = xml_parse(std::span<const std::uint8_t>(*bytes));
  if (!root) return std::unexpected(std::move(root.error()));
  return std::optional<XmlElement>(std::move(*root));
}

}  // namespace inkwright::docx
