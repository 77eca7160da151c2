#include "write/write_rels.h"

#include "docx/xml_writer.h"

namespace inkwright::docx {

std::string add_relationship(RelationshipList& rels, std::string_view type, std::string_view target, bool external) {
  auto key = std::tuple(std::string(type), std::string(target), external);
  if (const auto it = rels.index.find(key); it != rels.index.end()) return it->second;
  std::string id = "rId" + std::to_string(rels.items.size() + 1);
  rels.items.push_back(Relationship{id, std::string(type), std::string(target), external});
  rels.index.emplace(std::move(key), id);
  return id;
}

Bytes write_rels_xml(const RelationshipList& rels) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  xml_write_start(out, "Relationships", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/relationships"}});
  for (const Relationship& rel : rels.items) {
    if (rel.external) {
      xml_write_empty(out, "Relationship",
                      {{"Id", rel.id}, {"Type", rel.rel_type}, {"Target", rel.target}, {"TargetMode", "External"}});
    } else {
      xml_write_empty(out, "Relationship", {{"Id", rel.id}, {"Type", rel.rel_type}, {"Target", rel.target}});
    }
  }
  xml_write_end(out, "Relationships");
  return Bytes(out.begin(), out.end());
}

}  // namespace inkwright::docx
