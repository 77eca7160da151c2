// Read-only queries over the element tree.
#include <algorithm>

#include "docx/xml.h"

namespace inkwright::docx {

namespace {

constexpr std::size_t kFindDepthLimit = 257;
constexpr std::size_t kCollectDepthLimit = 256;

const XmlElement* find_descendant_at(const XmlElement& element, std::string_view name, std::size_t depth) {
  if (depth >= kFindDepthLimit) return nullptr;
  for (const auto& child : element.children) {
    const auto* e = child.element();
    if (!e) continue;
    if (e->name == name) return e;
    if (const auto* found = find_descendant_at(*e, name, depth + 1)) return found;
  }
  return nullptr;
}

void collect_text_at(const XmlElement& element, std::string& out, std::size_t depth) {
  if (depth > kCollectDepthLimit) return;
  for (const auto& child : element.children) {
    if (const auto* t = child.text()) {
      out.append(*t);
    } else {
      collect_text_at(*child.element(), out, depth + 1);
    }
  }
}

template <typename Keep>
std::vector<XmlElement> clone_if(std::span<const XmlNode> nodes, Keep keep) {
  std::vector<XmlElement> out;
  for (const auto& node : nodes) {
    if (const auto* e = node.element(); e && keep(*e)) out.push_back(*e);
  }
  return out;
}

}  // namespace

std::optional<std::string_view> xml_attr(const XmlElement& element, std::string_view name) {
  for (const auto& attr : element.attrs) {
    if (attr.name == name) return std::string_view(attr.value);
  }
  const auto colon = name.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto local = name.substr(colon + 1);
  for (const auto& attr : element.attrs) {
    if (attr.name == local) return std::string_view(attr.value);
  }
  return std::nullopt;
}

std::string_view xml_local_name(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const XmlElement* xml_child(const XmlElement& element, std::string_view name) {
  for (const auto& child : element.children) {
    if (const auto* e = child.element(); e && e->name == name) return e;
  }
  return nullptr;
}

std::optional<std::string_view> xml_child_val(const XmlElement& element, std::string_view name) {
  const auto* child = xml_child(element, name);
  if (!child) return std::nullopt;
  return xml_attr(*child, "w:val");
}

std::string xml_element_text(const XmlElement& element) {
  std::string out;
  for (const auto& child : element.children) {
    if (const auto* t = child.text()) out.append(*t);
  }
  return out;
}

const XmlElement* xml_find_descendant(const XmlElement& element, std::string_view name) {
  return find_descendant_at(element, name, 0);
}

void xml_collect_text(const XmlElement& element, std::string& out) { collect_text_at(element, out, 0); }

std::string xml_all_text(const XmlElement& element) {
  std::string out;
  xml_collect_text(element, out);
  return out;
}

void xml_index_by_id(std::span<const XmlNode> nodes, std::string_view name, std::map<std::string, XmlElement>& out) {
  for (const auto& node : nodes) {
    const auto* e = node.element();
    if (!e || e->name != name || xml_attr(*e, "w:type")) continue;
    if (auto id = xml_attr(*e, "w:id")) out.insert_or_assign(std::string(*id), *e);
  }
}

std::vector<const XmlElement*> xml_child_elements(std::span<const XmlNode> nodes) {
  std::vector<const XmlElement*> out;
  for (const auto& node : nodes) {
    if (const auto* e = node.element()) out.push_back(e);
  }
  return out;
}

XmlElement clone_xml_element(const XmlElement& element) { return element; }

std::vector<XmlElement> xml_clone_children_first(std::span<const XmlNode> nodes, std::size_t n) {
  std::vector<XmlElement> out;
  for (const auto& node : nodes) {
    if (out.size() >= n) break;
    if (const auto* e = node.element()) out.push_back(*e);
  }
  return out;
}

std::vector<XmlElement> xml_clone_children_without_fonts(std::span<const XmlNode> nodes) {
  return clone_if(nodes, [](const XmlElement& e) { return e.name != "w:rFonts"; });
}

std::vector<XmlElement> xml_clone_children_except(std::span<const XmlNode> nodes,
                                                  std::span<const std::string_view> excluded) {
  return clone_if(nodes, [&](const XmlElement& e) {
    return std::find(excluded.begin(), excluded.end(), e.name) == excluded.end();
  });
}

}  // namespace inkwright::docx
