// Kept raw parts, their manifest and the other passthrough keys of a read.
#include "docx/passthrough.h"

#include <algorithm>
#include <array>

#include <base/ascii.h>

#include "docx/content_types.h"
#include "docx/part_lookup.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxKeptParts = 4'096;
constexpr std::size_t kMaxRelsPerPart = 1'024;
constexpr std::size_t kMaxVbaParts = 64;
constexpr std::size_t kMaxRoots = 1'024;
constexpr std::size_t kMaxTreeDepth = 256;
constexpr std::size_t kMaxListedIds = 64;

constexpr std::array<std::string_view, 36> kModelled = {
    "officeDocument", "core-properties", "extended-properties", "custom-properties", "styles", "numbering",
    "settings", "theme", "fontTable", "footnotes", "endnotes", "comments", "commentsExtended", "commentsIds",
    "commentsExtensible", "customXml", "vbaProject", "header", "footer", "image", "hyperlink", "oleObject",
    "package", "chart", "chartEx", "diagramData", "diagramDrawing", "diagramLayout", "diagramQuickStyle",
    "diagramColors", "video", "audio", "media", "control", "subDocument", "ink"};

constexpr std::array<std::string_view, 23> kRefElements = {
    "a:blip", "v:fill", "c:chart", "cx:chart", "w:object", "w:subDoc", "w:control", "dgm:relIds",
    "a:audioFile", "a:videoFile", "o:OLEObject", "v:imagedata", "w:embedBold", "w:hyperlink", "a:hlinkClick",
    "a:hlinkHover", "w:embedItalic", "w:embedRegular", "w14:contentPart", "w:embedBoldItalic",
    "w:footerReference", "w:headerReference", "w:attachedTemplate"};
constexpr std::array<std::string_view, 9> kRefAttrs = {"embed", "relid", "link", "pict", "id", "dm", "lo", "qs", "cs"};

bool has_break(std::string_view s) { return s.find_first_of("\t\n\r") != std::string_view::npos; }

bool iends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && base::ascii_iequals(s.substr(s.size() - suffix.size()), suffix);
}

std::string_view last_segment(std::string_view type) {
  auto slash = type.rfind('/');
  return slash == std::string_view::npos ? type : type.substr(slash + 1);
}

std::string utf8_lossy(std::span<const std::uint8_t> bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::uint8_t c = bytes[i];
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = n > 0 && i + n <= bytes.size();
    for (std::size_t k = 1; ok && k < n; ++k) ok = (bytes[i + k] & 0xC0) == 0x80;
    if (ok) {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    auto at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::span<const std::string_view> modelled_rel_kinds() { return kModelled; }

void passthrough_put(doc::Document& doc, std::string_view key, std::string_view text) {
  doc.passthrough[std::string(key)] = doc::SharedBytes(doc::Bytes(text.begin(), text.end()));
}

Bytes write_part_manifest(const PartManifest& manifest) {
  std::string out;
  for (const auto& [name, entry] : manifest) {
    if (name.empty() || entry.content_type.empty() || has_break(name) || has_break(entry.content_type)) continue;
    out += "P\t" + name + "\t" + entry.content_type + "\n";
  }
  for (const auto& [name, entry] : manifest) {
    for (const Relationship& r : entry.rels) {
      if (r.id.empty() || r.rel_type.empty() || r.target.empty()) continue;
      if (has_break(r.id) || has_break(r.rel_type) || has_break(r.target)) continue;
      out += "R\t" + name + "\t" + r.id + "\t" + r.rel_type + "\t" + r.target + "\t" + (r.external ? "E" : "I") + "\n";
    }
  }
  return Bytes(out.begin(), out.end());
}

PartManifest parse_part_manifest(std::span<const std::uint8_t> bytes) {
  PartManifest out;
  std::string text = utf8_lossy(bytes);
  for (std::string_view line : split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto f = split(line, '\t');
    if (f.size() == 3 && f[0] == "P") {
      if (out.size() < kMaxKeptParts && !out.contains(f[1])) out.emplace(std::string(f[1]), PartManifestEntry{std::string(f[2]), {}});
    } else if (f.size() == 6 && f[0] == "R") {
      auto it = out.find(f[1]);
      if (it == out.end() || it->second.rels.size() >= kMaxRelsPerPart) continue;
      auto& rels = it->second.rels;
      if (std::any_of(rels.begin(), rels.end(), [&](const Relationship& r) { return r.id == f[2]; })) continue;
      rels.push_back(Relationship{std::string(f[2]), std::string(f[3]), std::string(f[4]), f[5] == "E"});
    }
  }
  return out;
}

bool keep_part_tree(ReadContext& ctx, std::string_view first) {
  bool claimed_first = false;
  std::vector<std::string> stack{std::string(first)};
  bool top = true;
  while (!stack.empty()) {
    std::string name = std::move(stack.back());
    stack.pop_back();
    bool is_first = top;
    top = false;
    std::string_view bare = name;
    while (!bare.empty() && bare.front() == '/') bare.remove_prefix(1);
    if (iends_with(bare, ".rels") || bare == "[Content_Types].xml" || base::ascii_iequals(name, ctx.main_part) ||
        ctx.kept_parts.contains(name))
      continue;
    SharedBytes bytes = part_get(*ctx.package, name);
    if (!bytes) {
      docx_warn(kLogEmbed, "docx: kept part " + name + " is missing");
      continue;
    }
    if (ctx.kept_parts.size() >= kMaxKeptParts) {
      docx_warn(kLogEmbed, "docx: more than " + std::to_string(kMaxKeptParts) + " kept parts; " + name + " is dropped");
      continue;
    }
    PartManifestEntry entry;
    entry.content_type = std::string(content_type_of(ctx.types(), name).value_or("application/octet-stream"));
    std::vector<Relationship> rels = read_relationships(*ctx.package, name);
    if (rels.size() > kMaxRelsPerPart) {
      docx_warn(kLogEmbed, "docx: part " + name + " has more than " + std::to_string(kMaxRelsPerPart) +
                               " relationships; the rest are dropped");
      rels.resize(kMaxRelsPerPart);
    }
    std::vector<std::string> children;
    for (Relationship& r : rels) {
      if (has_break(r.id) || has_break(r.rel_type) || has_break(r.target)) continue;
      if (!r.external) children.push_back(r.target);
      entry.rels.push_back(std::move(r));
    }
    ctx.doc.passthrough[name] = doc::SharedBytes(std::shared_ptr<const doc::Bytes>(bytes));
    ctx.kept_parts.emplace(name, std::move(entry));
    if (is_first) claimed_first = true;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(std::move(*it));
  }
  return claimed_first;
}

bool rest_is_control_ends(std::uint64_t position, const doc::Paragraph& paragraph) {
  const std::string& text = paragraph.text;
  std::uint64_t start = position + 3;
  if (start > text.size()) return false;
  if (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) return false;
  for (std::uint64_t at = start; at < text.size(); at += 3) {
    if (std::string_view(text).substr(at, 3) != doc::kObjectChar) return false;
    const doc::InlineObject* obj = doc::para_object_at(paragraph, at);
    if (!obj || !obj->is<doc::InlineObject::ControlEnd>()) return false;
  }
  return true;
}

bool is_rel_ref_attr(std::string_view element, std::string_view attribute) {
  if (attribute.starts_with("r:") || attribute == "o:relid") return true;
  if (std::find(kRefElements.begin(), kRefElements.end(), element) == kRefElements.end()) return false;
  return std::find(kRefAttrs.begin(), kRefAttrs.end(), attribute) != kRefAttrs.end();
}

std::set<std::string> collect_rel_ids_in_tree(const XmlElement& root, std::span<const Relationship> rels) {
  std::set<std::string, std::less<>> taken;
  for (const Relationship& r : rels) {
    if (r.external) continue;
    if (taken.size() >= kMaxRelsPerPart) break;
    taken.insert(r.id);
  }
  std::set<std::string> out;
  if (taken.empty()) return out;
  std::vector<std::pair<const XmlElement*, std::size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [e, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxTreeDepth) continue;
    // The element's own test is made once, not once per attribute: this walk visits the whole body.
    const bool ref_element =
        !e->attrs.empty() && std::find(kRefElements.begin(), kRefElements.end(), e->name) != kRefElements.end();
    for (const XmlAttr& a : e->attrs) {
      const bool ref = a.name.starts_with("r:") || a.name == "o:relid" ||
                       (ref_element && std::find(kRefAttrs.begin(), kRefAttrs.end(), a.name) != kRefAttrs.end());
      if (ref && taken.contains(a.value)) out.insert(a.value);
    }
    for (auto it = e->children.rbegin(); it != e->children.rend(); ++it) {
      if (const XmlElement* c = it->element()) stack.emplace_back(c, depth + 1);
    }
  }
  return out;
}

namespace {
bool list_rel_refs_at(const XmlElement& e, std::vector<std::string>& ids, std::size_t depth) {
  if (depth > kMaxTreeDepth) return true;
  for (const XmlAttr& a : e.attrs) {
    if (!is_rel_ref_attr(e.name, a.name)) continue;
    if (std::find(ids.begin(), ids.end(), a.value) != ids.end()) continue;
    if (ids.size() >= kMaxListedIds) return false;
    ids.push_back(a.value);
  }
  for (const XmlNode& n : e.children) {
    if (const XmlElement* c = n.element()) {
      if (!list_rel_refs_at(*c, ids, depth + 1)) return false;
    }
  }
  return true;
}
}  // namespace

bool list_rel_refs(const XmlElement& root, std::vector<std::string>& ids) { return list_rel_refs_at(root, ids, 0); }

void keep_extended_properties(ReadContext& ctx, const XmlElement& app_root) {
  static constexpr std::array<std::string_view, 8> kNames = {"Manager", "Company", "Template", "ScaleCrop",
                                                             "SharedDoc", "HyperlinkBase", "LinksUpToDate",
                                                             "HyperlinksChanged"};
  std::string lines;
  for (const XmlElement* e : xml_child_elements(app_root.children)) {
    std::string_view local = xml_local_name(*e);
    if (std::find(kNames.begin(), kNames.end(), local) == kNames.end()) continue;
    std::string value = xml_element_text(*e);
    if (value.size() > 2048 || value.find_first_of("\t\n") != std::string::npos) continue;
    lines += std::string(local) + "\t" + value + "\n";
  }
  if (!lines.empty()) passthrough_put(ctx.doc, kKeyAppKept, lines);
}

void keep_vba_project(ReadContext& ctx, std::span<const Relationship> doc_rels) {
  const Relationship* project = nullptr;
  for (const Relationship& r : doc_rels) {
    if (part_names_match(r.rel_type, rel_type::kVbaProject)) {
      project = &r;
      break;
    }
  }
  if (!project || project->external) return;
  SharedBytes bytes = part_get(*ctx.package, project->target);
  if (!bytes || bytes->empty()) return;
  ctx.doc.passthrough["word/vbaProject.bin"] = doc::SharedBytes(std::shared_ptr<const doc::Bytes>(bytes));
  std::string lines;
  std::size_t carried = 0;
  for (const Relationship& r : read_relationships(*ctx.package, project->target)) {
    if (r.external) continue;
    std::string name = r.target;
    if (name.size() >= 5 && base::ascii_iequals(std::string_view(name).substr(0, 5), "word/"))
      name.replace(0, 5, "word/");
    std::string type(content_type_of(ctx.types(), name).value_or("application/octet-stream"));
    bool ok = name.size() > 5 && name.starts_with("word/") && !iends_with(name, ".rels") &&
              !base::ascii_iequals(name, project->target) && !base::ascii_iequals(name, "word/vbaProject.bin") &&
              !has_break(r.rel_type) &&
              !has_break(name) && !has_break(type);
    if (!ok) {
      docx_warn(kLogRead, "docx: not carrying VBA-related part " + name);
      continue;
    }
    SharedBytes part = part_get(*ctx.package, name);
    if (!part) {
      docx_warn(kLogRead, "docx: VBA-related part " + name + " is missing; keeping the project without it");
      continue;
    }
    if (carried >= kMaxVbaParts) {
      docx_warn(kLogRead, "docx: more than " + std::to_string(kMaxVbaParts) + " VBA-related parts; the rest are dropped");
      break;
    }
    ++carried;
    lines += r.rel_type + "\t" + name + "\t" + type + "\n";
    if (!ctx.doc.passthrough.contains(name))
      ctx.doc.passthrough[name] = doc::SharedBytes(std::shared_ptr<const doc::Bytes>(part));
  }
  if (!lines.empty()) passthrough_put(ctx.doc, kKeyVbaRelated, lines);
}

void keep_package_roots(ReadContext& ctx, std::span<const Relationship> package_rels,
                        std::span<const Relationship> doc_rels, const XmlElement& main_root) {
  struct Source {
    const char* tag;
    std::span<const Relationship> rels;
  };
  const Source sources[] = {{"P", package_rels}, {"D", doc_rels}};
  std::string custom;
  for (const Source& s : sources) {
    std::size_t seen = 0;
    for (const Relationship& r : s.rels) {
      if (r.external || !part_names_match(r.rel_type, rel_type::kCustomXml)) continue;
      if (seen++ >= kMaxRoots) break;
      if (has_break(r.rel_type) || has_break(r.target)) continue;
      if (!ctx.doc.sources.empty()) {
        auto parsed = read_xml_part(*ctx.package, r.target);
        if (parsed && *parsed && xml_local_name(**parsed) == "Sources") continue;
      }
      if (content_type_of(ctx.types(), r.target) == std::optional<std::string_view>("application/inkml+xml")) continue;
      if (keep_part_tree(ctx, r.target)) custom += std::string(s.tag) + "\t" + r.rel_type + "\t" + r.target + "\n";
    }
  }
  if (!custom.empty()) passthrough_put(ctx.doc, kKeyCustomXmlRoots, custom);

  std::set<std::string> used = collect_used_rel_ids(main_root, doc_rels);
  std::string unmodelled;
  for (const Source& s : sources) {
    bool doc_source = std::string_view(s.tag) == "D";
    bool glossary_seen = false;
    std::size_t seen = 0;
    for (const Relationship& r : s.rels) {
      if (r.external) continue;
      if (seen++ >= kMaxRoots) break;
      std::string_view kind = last_segment(r.rel_type);
      if (std::find(kModelled.begin(), kModelled.end(), kind) != kModelled.end()) continue;
      if (doc_source && used.contains(r.id)) continue;
      if (doc_source && kind == "glossaryDocument") {
        if (glossary_seen) continue;
        glossary_seen = true;
      }
      if (has_break(r.rel_type) || has_break(r.target)) continue;
      if (keep_part_tree(ctx, r.target)) unmodelled += std::string(s.tag) + "\t" + r.rel_type + "\t" + r.target + "\n";
    }
  }
  if (!unmodelled.empty()) passthrough_put(ctx.doc, kKeyUnmodelledRoots, unmodelled);
}

void store_part_manifest(ReadContext& ctx) {
  if (ctx.kept_parts.empty()) return;
  ctx.doc.passthrough[std::string(kKeyEmbeddedParts)] = doc::SharedBytes(write_part_manifest(ctx.kept_parts));
}

}  // namespace inkwright::docx
