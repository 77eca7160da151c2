// Reading relationship parts and resolving their targets.
#include "docx/relationships.h"

#include "docx/part_lookup.h"
#include "docx/xml.h"

namespace inkwright::docx {

namespace {

std::string_view strip_leading_slashes(std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  return name;
}

bool is_external_mode(std::string_view mode) {
  constexpr std::string_view kExternal = "external";
  if (mode.size() != kExternal.size()) return false;
  for (std::size_t i = 0; i < mode.size(); ++i) {
    char c = mode[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExternal[i]) return false;
  }
  return true;
}

}  // namespace

std::string relationships_part_name(std::string_view source) {
  source = strip_leading_slashes(source);
  const auto slash = source.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(source) + ".rels";
  return std::string(source.substr(0, slash)) + "/_rels/" + std::string(source.substr(slash + 1)) + ".rels";
}

std::string resolve_relationship_target(std::string_view source, std::string_view target) {
  const std::string_view path = target.substr(0, target.find('#'));
  std::vector<std::string_view> segments;
  if (!path.starts_with('/')) {
    source = strip_leading_slashes(source);
    const auto slash = source.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? std::string_view{} : source.substr(0, slash);
    // Every piece of the folder counts, empty ones included.
    while (true) {
      const auto cut = folder.find('/');
      segments.push_back(folder.substr(0, cut));
      if (cut == std::string_view::npos) break;
      folder.remove_prefix(cut + 1);
    }
  }
  std::string_view rest = path;
  while (true) {
    const auto cut = rest.find('/');
    const std::string_view piece = rest.substr(0, cut);
    if (piece == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!piece.empty() && piece != ".") {
      segments.push_back(piece);
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  std::string out;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out.push_back('/');
    out.append(segments[i]);
  }
  return out;
}

std::vector<Relationship> read_relationships(const PartMap& parts, std::string_view source) {
  std::vector<Relationship> list;
  const std::string rels_name = relationships_part_name(source);
  const SharedBytes bytes = part_get(parts, rels_name);
  if (!bytes) return list;
  auto root = xml_parse(std::span<const std::uint8_t>(*bytes));
  if (!root) {
    docx_warn(kLogPackage, "docx: ignoring unreadable relationships " + rels_name + ": " + root.error().display());
    return list;
  }
  for (const auto& node : root->children) {
    const auto* e = node.element();
    if (!e || xml_local_name(e->name) != "Relationship") continue;
    const auto id = xml_attr(*e, "Id");
    const auto target = xml_attr(*e, "Target");
    if (!id || !target) continue;
    const auto mode = xml_attr(*e, "TargetMode");
    const auto type = xml_attr(*e, "Type");
    Relationship rel;
    rel.id = std::string(*id);
    rel.external = mode && is_external_mode(*mode);
    rel.target = rel.external ? std::string(*target) : resolve_relationship_target(source, *target);
    rel.rel_type = type ? std::string(*type) : std::string();
    list.push_back(std::move(rel));
  }
  return list;
}

std::optional<Relationship> find_relationship(std::span<const Relationship> list, std::string_view id) {
  for (const auto& rel : list) {
    if (rel.id == id) return rel;
  }
  return std::nullopt;
}

bool part_names_match(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const auto last = [](std::string_view s) {
    const auto slash = s.rfind('/');
    return slash == std::string_view::npos ? s : s.substr(slash + 1);
  };
  return last(a) == last(b);
}

std::optional<std::string> find_part_by_type(std::span<const Relationship> rels, std::string_view type) {
  for (const auto& rel : rels) {
    if (!part_names_match(rel.rel_type, type)) continue;
    if (rel.external) return std::nullopt;
    return rel.target;
  }
  return std::nullopt;
}

}  // namespace inkwright::docx
