// Kept drawing markup and embedded objects written back: their parts copied
// into the package, fresh relationships, the markup's ids rewritten, and the
// markup brought to the object's current size, rotation and alt text.
#include <algorithm>
#include <cmath>
#include <limits>

#include <doc/inline_object.h>

#include "docx/package.h"
#include "docx/xml_writer.h"
#include "write/drawing/drawing_writer.h"
#include "write/package/part_writers.h"
#include "write/write_state.h"

namespace inkwright::docx::drawing {

namespace {

using IdMap = std::map<std::string, std::string, std::less<>>;

/// The reader keeps the last path segment of a relationship type; the types
/// outside the officeDocument family are named here.
std::string full_rel_type(std::string_view kind) {
  if (kind.find("://") != std::string_view::npos) return std::string(kind);
  struct Known {
    std::string_view kind;
    std::string_view type;
  };
  static constexpr Known kOthers[] = {
      {"chartEx", "http://schemas.microsoft.com/office/2014/relationships/chartEx"},
      {"diagramDrawing", "http://schemas.microsoft.com/office/2007/relationships/diagramDrawing"},
      {"hdphoto", "http://schemas.microsoft.com/office/2007/relationships/hdphoto"},
      {"media", "http://schemas.microsoft.com/office/2007/relationships/media"},
      {"ui/extensibility", "http://schemas.microsoft.com/office/2007/relationships/ui/extensibility"},
  };
  for (const Known& k : kOthers) {
    if (k.kind == kind) return std::string(k.type);
  }
  return office_rel_type(kind);
}

void sync_markup(WriterState& state, XmlElement& element, const Placement& p, std::size_t depth) {
  if (depth > 256) return;
  const doc::Float& f = *p.float_;
  const std::string_view name = element.name;
  if (name == "a:xfrm") {
    std::erase_if(element.attrs, [](const XmlAttr& a) { return a.name == "rot" || a.name == "flipH" || a.name == "flipV"; });
    for (XmlAttr& a : xfrm_rot_flip_attrs(f.rot, f.flip_h, f.flip_v)) element.attrs.push_back(std::move(a));
    for (XmlNode& child : element.children) {
      if (XmlElement* e = child.element(); e != nullptr && e->name == "a:ext") set_ext_size(*e, p.w, p.h);
    }
    return;
  }
  if (name == "v:shape") {
    set_attr(element, "alt", p.alt);
  } else if (name == "wp:docPr") {
    const std::string id = next_drawing_id(state);
    if (xml_attr(element, "id")) set_attr(element, "id", id);
    set_attr(element, "descr", p.alt);
  } else if (name == "wp:extent") {
    set_ext_size(element, p.w, p.h);
  } else if (name == "wp:inline" || name == "wp:anchor") {
    if (normal_rotation(f.rot) > 0 && !xml_child(element, "wp:effectExtent")) {
      auto it = std::find_if(element.children.begin(), element.children.end(), [](const XmlNode& n) {
        return n.element() != nullptr && n.element()->name == "wp:extent";
      });
      if (it != element.children.end()) {
        XmlElement extent;
        extent.name = "wp:effectExtent";
        element.children.insert(it + 1, XmlNode(std::move(extent)));
      }
    }
  } else if (name == "wp:effectExtent") {
    std::erase_if(element.attrs, [](const XmlAttr& a) {
      return a.name == "l" || a.name == "t" || a.name == "r" || a.name == "b";
    });
    const auto v = effect_extent_values(f, p.w, p.h);
    element.attrs.push_back({"l", v[0]});
    element.attrs.push_back({"t", v[1]});
    element.attrs.push_back({"r", v[2]});
    element.attrs.push_back({"b", v[3]});
  }
  for (XmlNode& child : element.children) {
    if (XmlElement* e = child.element()) sync_markup(state, *e, p, depth + 1);
  }
}

}  // namespace

std::optional<XmlElement> write_embedded_object(WriterState& state, const doc::Embedded& embedded,
                                                RelationshipList& rels, const Placement& placement) {
  KeptPackageData& kept = state.kept;
  if (embedded.xml.size() > kept.embedded_markup_budget) {
    docx_warn(kLogWrite, "docx: too much embedded-object markup; the rest is left out");
    return std::nullopt;
  }
  kept.embedded_markup_budget -= embedded.xml.size();
  auto parsed = xml_parse(embedded.xml);
  if (!parsed) return std::nullopt;
  XmlElement tree = std::move(*parsed);
  const std::vector<std::string> used = collect_rel_ids(tree);
  for (const std::string& id : used) {
    const bool found = std::any_of(embedded.refs.begin(), embedded.refs.end(), [&](const doc::EmbeddedRef& r) {
      return r.id == id && (r.external || embedded_part_available(kept, r.target));
    });
    if (!found) {
      docx_warn(kLogWrite, "docx: an embedded object's parts are missing; it is left out");
      return std::nullopt;
    }
  }
  std::vector<std::string> targets;
  for (const doc::EmbeddedRef& r : embedded.refs) {
    if (!r.external) targets.push_back(r.target);
  }
  DrawingState& ds = drawing_state(state);
  std::map<std::string, std::string, std::less<>> own_cache;
  auto* cache = &ds.embedPartCache;
  const bool shared_before = std::any_of(targets.begin(), targets.end(),
                                         [&](const std::string& t) { return ds.embedPartCache.contains(t); });
  if (shared_before) {
    const std::uint64_t size = embedded_parts_size(kept, targets);
    if (size <= kept.duplicate_budget) {
      kept.duplicate_budget -= size;
      cache = &own_cache;
    }
  }
  IdMap ids;
  std::vector<std::size_t> added;
  for (const doc::EmbeddedRef& r : embedded.refs) {
    const std::string type = full_rel_type(r.kind);
    if (r.external) {
      ids[r.id] = add_relationship(rels, type, r.target, true);
      continue;
    }
    auto copy = copy_embedded_part(kept, r.target, *cache, added);
    if (!copy) continue;
    ids[r.id] = add_relationship(rels, type, relative_target("word/document.xml", *copy));
  }
  for (const std::string& id : used) {
    if (!ids.contains(id)) {
      docx_warn(kLogWrite, "docx: an embedded object lost a part; it is left out");
      return std::nullopt;
    }
  }
  for (std::size_t index : added) {
    if (index >= kept.queue.entries.size()) continue;
    QueuedPart& part = kept.queue.entries[index];
    if (part.content_type.find("diagramData") != std::string::npos) {
      part.bytes = rewrite_diagram_data_rel_ids(part.bytes, ids);
    }
  }
  rewrite_rel_ids(tree, ids);
  if (placement.float_ != nullptr) sync_markup(state, tree, placement, 0);
  return tree;
}

}  // namespace inkwright::docx::drawing
