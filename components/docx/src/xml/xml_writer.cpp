// XML writing primitives and tree serialisers.
#include "docx/xml_writer.h"

#include "package/utf8.h"

namespace inkwright::docx {

namespace {

constexpr std::size_t kWriteDepthLimit = 256;
constexpr std::size_t kFragmentLimit = 1'048'576;

bool unknown_namespace(std::string_view name) { return name.starts_with("?:"); }

enum class Variant { Clean, Raw };

void write_element(const XmlElement& element, std::string& out, std::size_t depth, Variant variant) {
  if (depth > kWriteDepthLimit) return;
  if (variant == Variant::Clean && unknown_namespace(element.name)) return;
  out.push_back('<');
  out.append(element.name);
  for (const auto& attr : element.attrs) {
    if (variant == Variant::Clean && unknown_namespace(attr.name)) continue;
    if (variant == Variant::Raw && attr.name.size() >= 5 && attr.name.starts_with("xmlns")) continue;
    out.push_back(' ');
    out.append(attr.name);
    out.append("=\"");
    xml_escape_into(out, attr.value);
    out.push_back('"');
  }
  if (element.children.empty()) {
    out.append("/>");
    return;
  }
  out.push_back('>');
  for (const auto& child : element.children) {
    if (const auto* t = child.text()) {
      xml_escape_into(out, *t);
    } else {
      write_element(*child.element(), out, depth + 1, variant);
    }
  }
  out.append("</");
  out.append(element.name);
  out.push_back('>');
}

}  // namespace

void xml_escape_into(std::string& out, std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Copy runs of ordinary ASCII at once.
    std::size_t run = i;
    while (run < n) {
      const auto b = static_cast<unsigned char>(text[run]);
      if (b < 0x20 || b >= 0x80 || b == '&' || b == '<' || b == '>' || b == '"' || b == '\'') break;
      ++run;
    }
    out.append(text.substr(i, run - i));
    i = run;
    if (i >= n) break;
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out.append("&amp;"); ++i; continue;
      case '<': out.append("&lt;"); ++i; continue;
      case '>': out.append("&gt;"); ++i; continue;
      case '"': out.append("&quot;"); ++i; continue;
      case '\'': out.append("&apos;"); ++i; continue;
      case '\t': out.append("&#9;"); ++i; continue;
      case '\n': out.append("&#10;"); ++i; continue;
      case '\r': out.append("&#13;"); ++i; continue;
      default: break;
    }
    if (b < 0x20) {
      ++i;
      continue;
    }
    const std::size_t len = detail::utf8_sequence_length(text, i);
    if (len == 0) {
      ++i;  // not UTF-8: cannot be written as XML
      continue;
    }
    // U+FFFE and U+FFFF are not XML characters.
    if (len == 3 && b == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        static_cast<unsigned char>(text[i + 2]) >= 0xBE) {
      i += 3;
      continue;
    }
    out.append(text.substr(i, len));
    i += len;
  }
}

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  xml_escape_into(out, text);
  return out;
}

void xml_write_attrs(std::string& out, std::span<const XmlAttrView> attrs) {
  for (const auto& [name, value] : attrs) {
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    xml_escape_into(out, value);
    out.push_back('"');
  }
}

void xml_write_attrs(std::string& out, std::span<const XmlAttr> attrs) {
  for (const auto& attr : attrs) {
    out.push_back(' ');
    out.append(attr.name);
    out.append("=\"");
    xml_escape_into(out, attr.value);
    out.push_back('"');
  }
}

void xml_write_start(std::string& out, std::string_view name, std::span<const XmlAttrView> attrs) {
  out.push_back('<');
  out.append(name);
  xml_write_attrs(out, attrs);
  out.push_back('>');
}
void xml_write_start(std::string& out, std::string_view name, std::initializer_list<XmlAttrView> attrs) {
  xml_write_start(out, name, std::span<const XmlAttrView>(attrs.begin(), attrs.size()));
}
void xml_write_start(std::string& out, std::string_view name, std::span<const XmlAttr> attrs) {
  out.push_back('<');
  out.append(name);
  xml_write_attrs(out, attrs);
  out.push_back('>');
}

void xml_write_empty(std::string& out, std::string_view name, std::span<const XmlAttrView> attrs) {
  out.push_back('<');
  out.append(name);
  xml_write_attrs(out, attrs);
  out.append("/>");
}
void xml_write_empty(std::string& out, std::string_view name, std::initializer_list<XmlAttrView> attrs) {
  xml_write_empty(out, name, std::span<const XmlAttrView>(attrs.begin(), attrs.size()));
}
void xml_write_empty(std::string& out, std::string_view name, std::span<const XmlAttr> attrs) {
  out.push_back('<');
  out.append(name);
  xml_write_attrs(out, attrs);
  out.append("/>");
}

void xml_write_end(std::string& out, std::string_view name) {
  out.append("</");
  out.append(name);
  out.push_back('>');
}

void xml_write_val_element(std::string& out, std::string_view name, std::string_view value) {
  xml_write_empty(out, name, {XmlAttrView{"w:val", value}});
}

void xml_write_text_element(std::string& out, std::string_view name, std::span<const XmlAttrView> attrs,
                            std::string_view text) {
  xml_write_start(out, name, attrs);
  xml_escape_into(out, text);
  xml_write_end(out, name);
}
void xml_write_text_element(std::string& out, std::string_view name, std::initializer_list<XmlAttrView> attrs,
                            std::string_view text) {
  xml_write_text_element(out, name, std::span<const XmlAttrView>(attrs.begin(), attrs.size()), text);
}

std::vector<XmlAttr> xml_root_namespace_attrs() {
  std::vector<XmlAttr> attrs;
  for (const auto& entry : namespace_table_group1()) {
    attrs.push_back({"xmlns:" + std::string(entry.prefix), std::string(entry.uri)});
  }
  attrs.push_back({"mc:Ignorable", "w14 w15 wp14"});
  return attrs;
}

void xml_write_element(const XmlElement& element, std::string& out, std::size_t depth) {
  write_element(element, out, depth, Variant::Clean);
}

std::string xml_element_to_string(const XmlElement& element) {
  std::string out;
  xml_write_element(element, out, 0);
  return out;
}

void xml_write_element_raw(const XmlElement& element, std::string& out, std::size_t depth) {
  write_element(element, out, depth, Variant::Raw);
}

std::optional<std::string> xml_fragment_with_namespaces(const XmlElement& element) {
  std::string body;
  xml_write_element(element, body, 0);
  if (body.empty()) return std::nullopt;
  std::string out;
  out.reserve(body.size() + 2048);
  out.push_back('<');
  out.append(element.name);
  for (const auto& entry : namespace_table_group1()) {
    out.append(" xmlns:");
    out.append(entry.prefix);
    out.append("=\"");
    xml_escape_into(out, entry.uri);
    out.push_back('"');
  }
  out.append(std::string_view(body).substr(1 + element.name.size()));
  if (out.size() > kFragmentLimit) return std::nullopt;
  return out;
}

}  // namespace inkwright::docx
