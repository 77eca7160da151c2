// Reading "[Content_Types].xml" and answering content types of parts.
#include "docx/content_types.h"

#include "docx/xml.h"

namespace inkwright::docx {

namespace {

std::string normalise_key(std::string_view key) {
  while (!key.empty() && key.front() == '/') key.remove_prefix(1);
  std::string out(key);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

ContentTypes read_content_types(const PartMap& parts) {
  ContentTypes types;
  const SharedBytes bytes = part_get(parts, "[Content_Types].xml");
  if (!bytes) return types;
  auto root = xml_parse(std::span<const std::uint8_t>(*bytes));
  if (!root) {
    docx_warn(kLogPackage, "docx: ignoring unreadable [Content_Types].xml: " + root.error().display());
    return types;
  }
  for (const auto& node : root->children) {
    const auto* e = node.element();
    if (!e) continue;
    auto key = xml_attr(*e, "PartName");
    if (!key) key = xml_attr(*e, "Extension");
    const auto value = xml_attr(*e, "ContentType");
    if (!key || !value) continue;
    auto& table = xml_local_name(e->name) == "Override" ? types.overrides : types.defaults;
    table.try_emplace(normalise_key(*key), std::string(*value));
  }
  return types;
}

std::optional<std::string_view> content_type_of(const ContentTypes& types, std::string_view name) {
  const std::string key = normalise_key(name);
  if (auto it = types.overrides.find(key); it != types.overrides.end()) return std::string_view(it->second);
  if (types.defaults.empty()) return std::nullopt;
  const auto dot = key.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  if (auto it = types.defaults.find(key.substr(dot + 1)); it != types.defaults.end()) {
    return std::string_view(it->second);
  }
  return std::nullopt;
}

}  // namespace inkwright::docx
