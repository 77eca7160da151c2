// The XML element tree every DOCX reader walks: names carry the canonical
// prefix of their namespace, whatever prefix the file used. Plus the parser
// that builds it and the read-only queries over it.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "docx/package.h"

namespace inkwright::docx {

struct XmlNode;

/// One attribute as stored in the tree (canonical name, normalised value).
struct XmlAttr {
  std::string name;
  std::string value;
  friend bool operator==(const XmlAttr&, const XmlAttr&) = default;
};

/// One element: canonical name ("w:p", "?:x" for an unknown namespace, or a
/// bare local name), attributes in document order, children in document order.
struct XmlElement {
  std::string name;
  std::vector<XmlAttr> attrs;
  std::vector<XmlNode> children;
};

/// A child of an element: an element or a text.
struct XmlNode {
  std::variant<XmlElement, std::string> value;

  XmlNode() = default;
  XmlNode(XmlElement e) : value(std::move(e)) {}  // NOLINT: implicit by design
  XmlNode(std::string t) : value(std::move(t)) {}  // NOLINT: implicit by design

  [[nodiscard]] bool is_element() const { return value.index() == 0; }
  [[nodiscard]] bool is_text() const { return value.index() == 1; }
  /// Null when the node is text.
  [[nodiscard]] const XmlElement* element() const { return std::get_if<XmlElement>(&value); }
  [[nodiscard]] XmlElement* element() { return std::get_if<XmlElement>(&value); }
  /// Null when the node is an element.
  [[nodiscard]] const std::string* text() const { return std::get_if<std::string>(&value); }
};

/// An extra namespace binding handed to the parser, consulted before the
/// built-in table.
struct NsBinding {
  std::string prefix;
  std::string uri;
};

/// A built-in namespace binding.
struct NamespaceEntry {
  std::string_view prefix;
  std::string_view uri;
};

/// The built-in table in lookup order: 29 bindings of group 1 (the set a
/// WordprocessingML root declares), then 11 package and property bindings,
/// then 6 Strict OOXML twins named with their transitional prefixes.
[[nodiscard]] std::span<const NamespaceEntry> namespace_table();
/// The first 29 entries of `namespace_table`.
[[nodiscard]] std::span<const NamespaceEntry> namespace_table_group1();
/// Canonical prefix of a namespace URI in the built-in table, if any.
[[nodiscard]] std::optional<std::string_view> canonical_prefix(std::string_view uri);

inline constexpr std::size_t kXmlMaxElements = 8'000'000;
inline constexpr std::size_t kXmlMaxDepth = 256;

/// Parses one XML document (UTF-8, or UTF-16 with a byte-order mark) into a
/// tree under the lenient rules: any end tag closes the innermost element,
/// elements open at the end are closed, undefined entities are dropped and no
/// DTD entity is expanded, and nothing after the root element is read.
/// Fails with MalformedXml or LimitExceeded (too many elements, too deep).
[[nodiscard]] std::expected<XmlElement, DocxError> xml_parse(std::span<const std::uint8_t> bytes,
                                                             std::span<const NsBinding> extra = {});
[[nodiscard]] std::expected<XmlElement, DocxError> xml_parse(std::string_view text,
                                                             std::span<const NsBinding> extra = {});

/// Appends text to the element, merging it into a trailing text child.
void xml_push_text(XmlElement& element, std::string_view text);

/// Structural equality of two node lists (names, attributes in order, texts).
[[nodiscard]] bool xml_nodes_equal(std::span<const XmlNode> a, std::span<const XmlNode> b);

/// Parses a part of the package: none when it is absent, the parser's error
/// when it does not parse.
[[nodiscard]] std::expected<std::optional<XmlElement>, DocxError> read_xml_part(const PartMap& parts,
                                                                                std::string_view name);

// ---- Queries --------------------------------------------------------------

/// Value of the first attribute named exactly `name`; else, when `name` has a
/// colon, of the first attribute named exactly its local name; else none.
[[nodiscard]] std::optional<std::string_view> xml_attr(const XmlElement& element, std::string_view name);
/// The text after the last ':' of a name (the whole name without one).
[[nodiscard]] std::string_view xml_local_name(std::string_view name);
[[nodiscard]] inline std::string_view xml_local_name(const XmlElement& element) {
  return xml_local_name(element.name);
}
/// First child element named exactly `name`.
[[nodiscard]] const XmlElement* xml_child(const XmlElement& element, std::string_view name);
/// "w:val" (or "val") of the first child named `name`; later children are not consulted.
[[nodiscard]] std::optional<std::string_view> xml_child_val(const XmlElement& element, std::string_view name);
/// The direct text children concatenated.
[[nodiscard]] std::string xml_element_text(const XmlElement& element);
/// First descendant named exactly `name`, depth first in document order; the
/// element itself is never returned.
[[nodiscard]] const XmlElement* xml_find_descendant(const XmlElement& element, std::string_view name);
/// Appends the text of all descendant text nodes in document order.
void xml_collect_text(const XmlElement& element, std::string& out);
[[nodiscard]] std::string xml_all_text(const XmlElement& element);
/// For each child element named `name` without "w:type" but with "w:id",
/// stores a copy under that id (a later id replaces an earlier one).
void xml_index_by_id(std::span<const XmlNode> nodes, std::string_view name, std::map<std::string, XmlElement>& out);
/// The element children of a node list, in order.
[[nodiscard]] std::vector<const XmlElement*> xml_child_elements(std::span<const XmlNode> nodes);
/// Deep copy of an element.
[[nodiscard]] XmlElement clone_xml_element(const XmlElement& element);
/// Copies of at most the first `n` element children (text skipped).
[[nodiscard]] std::vector<XmlElement> xml_clone_children_first(std::span<const XmlNode> nodes, std::size_t n);
/// Copies of the element children except those named "w:rFonts".
[[nodiscard]] std::vector<XmlElement> xml_clone_children_without_fonts(std::span<const XmlNode> nodes);
/// Copies of the element children except those whose names are in `excluded`.
[[nodiscard]] std::vector<XmlElement> xml_clone_children_except(std::span<const XmlNode> nodes,
                                                                std::span<const std::string_view> excluded);

}  // namespace inkwright::docx
