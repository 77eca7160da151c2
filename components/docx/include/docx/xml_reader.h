// Namespace-resolving XML pull reader over a text in memory. Events carry byte
// positions in the text. Lenient mode lets any end tag close the innermost
// element; strict mode requires end tags to match their start tags and every
// element to be closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::docx {

enum class XmlStrictness : std::uint8_t { Lenient, Strict };

enum class XmlEventKind : std::uint8_t {
  StartTag,
  EmptyTag,
  EndTag,
  Text,                   ///< raw character data between markup and references
  CData,                  ///< `content` is the section's content
  Comment,
  Declaration,            ///< the XML declaration
  ProcessingInstruction,
  Doctype,
  Reference,              ///< `name` is the text between '&' and ';'
  EndOfInput,
};

struct XmlEvent {
  XmlEventKind kind = XmlEventKind::EndOfInput;
  std::size_t begin = 0;  ///< byte offset where the event starts
  std::size_t end = 0;    ///< byte offset just after it
  std::string_view name;     ///< tag name (qualified), reference name, PI target
  std::string_view content;  ///< text, CDATA or comment content
};

/// One attribute of the current tag, as written.
struct XmlRawAttribute {
  std::string_view name;
  std::string_view value;  ///< between the quotes, not normalised
};

/// A namespace binding in scope. `tag` is free for the caller to cache a
/// derived value in (starts at -1).
struct XmlScopeBinding {
  std::string_view prefix;  ///< empty for the default namespace
  std::string uri;          ///< normalised value
  mutable int tag = -1;
};

class XmlPullReader {
 public:
  explicit XmlPullReader(std::string_view text, XmlStrictness strictness = XmlStrictness::Lenient);

  /// The next event, or the reader's description of a syntax or
  /// well-formedness error (with its byte offset).
  [[nodiscard]] std::expected<XmlEvent, std::string> next();

  /// Attributes of the last start or empty tag, namespace declarations included.
  [[nodiscard]] std::span<const XmlRawAttribute> attributes() const { return m_attrs; }

  /// The binding of a prefix in the scope of the last tag (its own
  /// declarations included); the empty prefix asks for the default namespace.
  /// "xml" is always bound. Null when the prefix is not declared.
  [[nodiscard]] const XmlScopeBinding* resolve(std::string_view prefix) const;

  /// Changes whenever the bindings in scope change, so a caller may keep
  /// what it derived from them for as long as it stays the same.
  [[nodiscard]] std::uint64_t scope_generation() const { return m_scope_generation; }

  /// Number of open elements.
  [[nodiscard]] std::size_t depth() const { return m_open.size(); }
  /// Byte offset of the next unread byte.
  [[nodiscard]] std::size_t position() const { return m_pos; }
  [[nodiscard]] std::string_view text() const { return m_text; }

 private:
  std::expected<XmlEvent, std::string> read_markup();
  std::expected<XmlEvent, std::string> read_tag(std::size_t start);
  std::expected<void, std::string> declare_namespaces(std::size_t tag_start);
  std::string error_at(std::size_t offset, std::string_view what) const;

  std::string_view m_text;
  XmlStrictness m_strictness;
  std::size_t m_pos = 0;
  std::vector<XmlRawAttribute> m_attrs;
  std::vector<std::string_view> m_open;            // names of open elements
  std::vector<XmlScopeBinding> m_bindings;
  std::vector<std::size_t> m_scope_marks;          // bindings size before each open element
  bool m_pop_empty_scope = false;                  // the last event was an empty tag
  std::size_t m_empty_mark = 0;
  bool m_finished = false;
  std::uint64_t m_scope_generation = 0;
  XmlScopeBinding m_xml_binding;                  // "xml" is always bound
  // One-entry cache of the last prefix resolved.
  mutable std::string m_cached_prefix;
  mutable const XmlScopeBinding* m_cached_binding = nullptr;
  mutable bool m_cache_valid = false;
};

/// Steps through the attributes of one tag from `index` and returns the next
/// namespace declaration ("xmlns" or "xmlns:…") whose value as written holds
/// no '"'; `index` moves past it. None at the end of the attributes.
[[nodiscard]] std::optional<XmlRawAttribute> xml_next_namespace_decl(std::span<const XmlRawAttribute> attrs,
                                                                     std::size_t& index);

/// Normalises an attribute value as XML 1.0 does for CDATA attributes:
/// references replaced, each literal TAB, LF or CR (a CR LF pair once) as one
/// space. None when the value is not valid UTF-8 or holds a reference that
/// cannot be resolved.
[[nodiscard]] std::optional<std::string> xml_normalize_attr_value(std::string_view raw);

/// Decodes the input bytes of an XML document to UTF-8: UTF-16 after FF FE or
/// FE FF (unpaired surrogates become U+FFFD, an odd last byte is ignored);
/// otherwise a UTF-8 byte-order mark is skipped. `storage` receives transcoded
/// text when needed; the returned view points into it or into `bytes`.
[[nodiscard]] std::string_view xml_decode_input(std::span<const std::uint8_t> bytes, std::string& storage);

}  // namespace inkwright::docx
