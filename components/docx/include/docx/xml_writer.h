// XML writing primitives: the only places where markup is formed and
// character data escaped, plus serialisers of element trees.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "docx/xml.h"

namespace inkwright::docx {

/// An attribute given to the writers: name written as is, value escaped.
using XmlAttrView = std::pair<std::string_view, std::string_view>;

/// Escapes text for content and attribute values alike: & < > " ' as named
/// entities, TAB LF CR as character references; characters not allowed in
/// XML 1.0 (other C0 controls, U+FFFE, U+FFFF, and invalid UTF-8) dropped.
[[nodiscard]] std::string xml_escape(std::string_view text);
/// Appends the escaped text to `out`.
void xml_escape_into(std::string& out, std::string_view text);

void xml_write_attrs(std::string& out, std::span<const XmlAttrView> attrs);
void xml_write_attrs(std::string& out, std::span<const XmlAttr> attrs);

void xml_write_start(std::string& out, std::string_view name, std::span<const XmlAttrView> attrs = {});
void xml_write_start(std::string& out, std::string_view name, std::initializer_list<XmlAttrView> attrs);
void xml_write_start(std::string& out, std::string_view name, std::span<const XmlAttr> attrs);
void xml_write_empty(std::string& out, std::string_view name, std::span<const XmlAttrView> attrs = {});
void xml_write_empty(std::string& out, std::string_view name, std::initializer_list<XmlAttrView> attrs);
void xml_write_empty(std::string& out, std::string_view name, std::span<const XmlAttr> attrs);
void xml_write_end(std::string& out, std::string_view name);
/// `<name w:val="value"/>`.
void xml_write_val_element(std::string& out, std::string_view name, std::string_view value);
/// Start tag, escaped text, end tag (also for an empty text).
void xml_write_text_element(std::string& out, std::string_view name, std::span<const XmlAttrView> attrs,
                            std::string_view text);
void xml_write_text_element(std::string& out, std::string_view name, std::initializer_list<XmlAttrView> attrs,
                            std::string_view text);

/// The declarations of a WordprocessingML root: "xmlns:" + prefix for the 29
/// bindings of group 1 in table order, then mc:Ignorable="w14 w15 wp14".
[[nodiscard]] std::vector<XmlAttr> xml_root_namespace_attrs();

/// Serialises an element; elements and attributes of unknown namespaces
/// ("?:") are left out, nothing is written beyond depth 256.
void xml_write_element(const XmlElement& element, std::string& out, std::size_t depth = 0);
[[nodiscard]] std::string xml_element_to_string(const XmlElement& element);
/// Like `xml_write_element`, but keeps "?:" names and leaves out attributes
/// whose names begin with "xmlns".
void xml_write_element_raw(const XmlElement& element, std::string& out, std::size_t depth = 0);
/// The element as a standalone fragment declaring the group-1 namespaces on
/// its root; none when it is of an unknown namespace or longer than 1 MiB.
[[nodiscard]] std::optional<std::string> xml_fragment_with_namespaces(const XmlElement& element);

}  // namespace inkwright::docx
