#include "write/package/part_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include <base/unicode.h>
#include <doc/document.h>

#include "docx/passthrough.h"
#include "docx/read_settings.h"
#include "docx/xml_reader.h"
#include "docx/xml_writer.h"
#include "package/utf8.h"

namespace inkwright::docx {

namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<std::string_view> split_view(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string lossy_text(const Bytes& bytes) {
  std::string out;
  detail::utf8_append_lossy(out, as_text(bytes));
  return out;
}

/// Lines of a pass-through text value, a CR before each LF dropped.
std::vector<std::string> value_lines(const Bytes& bytes, std::size_t max_lines) {
  std::vector<std::string> lines;
  const std::string text = lossy_text(bytes);
  for (std::string_view line : split_view(text, '\n')) {
    if (lines.size() >= max_lines) break;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

const Bytes* store_bytes(const doc::Document* document, std::string_view key) {
  if (document == nullptr) return nullptr;
  const auto it = document->passthrough.find(std::string(key));
  if (it == document->passthrough.end() || it->second.get() == nullptr) return nullptr;
  return it->second.get();
}

std::vector<KeptRoot> read_roots(const doc::Document& document, std::string_view key) {
  std::vector<KeptRoot> roots;
  const Bytes* bytes = store_bytes(&document, key);
  if (bytes == nullptr) return roots;
  for (const std::string& line : value_lines(*bytes, 2048)) {
    const auto fields = split_view(line, '\t');
    if (fields.size() != 3 || (fields[0] != "D" && fields[0] != "P")) continue;
    roots.push_back(KeptRoot{fields[0][0], std::string(fields[1]), std::string(fields[2])});
  }
  return roots;
}

/// Whether a relationship type names `kind`, whole or by its last segment.
bool rel_type_is(std::string_view type, std::string_view kind) {
  if (type == kind) return true;
  const std::size_t slash = type.rfind('/');
  return slash != std::string_view::npos && type.substr(slash + 1) == kind;
}

bool take_name(KeptPartQueue& queue, std::string_view name) {
  const std::string lower = ascii_lower(name);
  if (part_name_reserved(lower) || queue.taken.contains(lower)) return false;
  queue.taken.insert(lower);
  return true;
}

/// A free name for a copy of a kept part: its own name when free, else the
/// stem with "_2", "_3" ... before the extension.
std::optional<std::string> free_copy_name(KeptPartQueue& queue, std::string_view wanted) {
  // A name the writer produces under its own rules has no free variant.
  if (part_name_reserved(ascii_lower(wanted))) return std::nullopt;
  if (take_name(queue, wanted)) return std::string(wanted);
  const std::size_t slash = wanted.rfind('/');
  const std::size_t dot = wanted.rfind('.');
  const bool has_ext = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  const std::string_view stem = has_ext ? wanted.substr(0, dot) : wanted;
  const std::string_view ext = has_ext ? wanted.substr(dot) : std::string_view{};
  for (std::uint32_t n = 2; n < 1000000; ++n) {
    std::string candidate = std::string(stem) + "_" + std::to_string(n) + std::string(ext);
    if (take_name(queue, candidate)) return candidate;
  }
  return std::nullopt;
}

/// Skips a leading run of white space (Unicode White_Space) in valid UTF-8.
std::string_view skip_white_space_impl(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t len = detail::utf8_sequence_length(text, i);
    if (len == 0) break;
    std::uint32_t cp = static_cast<unsigned char>(text[i]);
    if (len == 2) cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
    if (len == 3) {
      cp = ((cp & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(text[i + 2]) & 0x3F);
    }
    if (len == 4) break;  // no white space lies outside the basic plane
    if (!base::is_white_space(static_cast<char32_t>(cp))) break;
    i += len;
  }
  return text.substr(i);
}

}  // namespace

bool xml_well_formed(std::string_view text) {
  XmlPullReader reader(text, XmlStrictness::Strict);
  bool root_seen = false;
  std::size_t depth = 0;
  while (true) {
    auto event = reader.next();
    if (!event) return false;
    switch (event->kind) {
      case XmlEventKind::EndOfInput: return root_seen && depth == 0;
      case XmlEventKind::StartTag:
      case XmlEventKind::EmptyTag:
        if (depth == 0) {
          if (root_seen) return false;
          root_seen = true;
        }
        if (event->kind == XmlEventKind::StartTag) ++depth;
        break;
      case XmlEventKind::EndTag:
        if (depth == 0) return false;
        --depth;
        break;
      case XmlEventKind::Text:
        if (depth == 0 && !skip_white_space_impl(event->content).empty()) return false;
        break;
      case XmlEventKind::CData:
      case XmlEventKind::Reference:
        if (depth == 0) return false;
        break;
      case XmlEventKind::Doctype: return false;
      default: break;
    }
  }
}

std::string_view skip_xml_white_space(std::string_view text) { return skip_white_space_impl(text); }

std::string office_rel_type(std::string_view name) { return std::string(kRelTypeBase) + std::string(name); }

void add_package_part(PartList& parts, OverrideList& overrides, std::string name, Bytes bytes,
                      std::string content_type, RelationshipList rels) {
  if (!rels.empty()) {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    parts.push_back(PackageFile{folder + "/_rels/" + file + ".rels", write_rels_xml(rels)});
  }
  overrides.emplace_back("/" + name, std::move(content_type));
  parts.push_back(PackageFile{std::move(name), std::move(bytes)});
}

bool part_name_reserved(std::string_view lower) {
  if (lower.ends_with(".rels") || lower.starts_with("_rels/")) return true;
  if (lower.starts_with("docprops/") && !lower.starts_with("docprops/thumbnail.")) return true;
  if (lower.size() >= 11 && (lower.starts_with("word/header") || lower.starts_with("word/footer")) &&
      lower.ends_with(".xml")) {
    return true;
  }
  return false;
}

KeptPackageData kept_part_names(const doc::Document& document) {
  KeptPackageData kept;
  kept.source = &document;
  if (const Bytes* manifest = store_bytes(&document, kKeyEmbeddedParts)) {
    for (auto& [name, entry] : parse_part_manifest(*manifest)) {
      kept.parts.emplace(name, KeptPartInfo{entry.content_type, entry.rels});
    }
  }
  kept.custom_xml_roots = read_roots(document, kKeyCustomXmlRoots);
  kept.unmodelled_roots = read_roots(document, kKeyUnmodelledRoots);
  auto& taken = kept.queue.taken;
  // The parts the writer produces itself.
  for (std::string_view fixed : {"word/document.xml", "word/styles.xml", "word/numbering.xml", "word/settings.xml",
                                 "word/theme/theme1.xml", "word/footnotes.xml", "word/endnotes.xml",
                                 "word/comments.xml", "word/commentsextended.xml", "word/commentsids.xml",
                                 "word/commentsextensible.xml", "[content_types].xml", "word/vbaproject.bin"}) {
    taken.emplace(fixed);
  }
  if (!document.sources.empty()) {
    taken.emplace("customxml/item1.xml");
    taken.emplace("customxml/itemprops1.xml");
  }
  if (const Bytes* related = store_bytes(&document, kKeyVbaRelated)) {
    for (const std::string& line : value_lines(*related, 64)) {
      const auto fields = split_view(line, '\t');
      if (fields.size() >= 2 && !fields[1].empty()) taken.insert(ascii_lower(fields[1]));
    }
  }
  return kept;
}

void reserve_media_part_names(KeptPackageData& kept, const MediaNameMap& media) {
  for (const auto& [key, file] : media) kept.queue.taken.insert(ascii_lower("word/media/" + file));
}

std::vector<std::string> allocate_part_names(KeptPackageData& kept, std::span<const std::string_view> bases,
                                             std::string_view suffix) {
  auto& taken = kept.queue.taken;
  for (std::uint32_t n = 1;; ++n) {
    std::vector<std::string> names;
    bool free = true;
    for (std::string_view base : bases) {
      std::string name = std::string(base) + std::to_string(n) + std::string(suffix);
      const std::string lower = ascii_lower(name);
      if (part_name_reserved(lower) || taken.contains(lower)) {
        free = false;
        break;
      }
      names.push_back(std::move(name));
    }
    if (!free) continue;
    for (const std::string& name : names) taken.insert(ascii_lower(name));
    return names;
  }
}

std::string unique_part_name(KeptPartQueue& queue, std::string_view prefix, std::string_view suffix) {
  for (std::uint32_t n = 1;; ++n) {
    std::string name = std::string(prefix) + std::to_string(n) + std::string(suffix);
    if (take_name(queue, name)) return name;
  }
}

std::string_view media_content_type(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  const std::string ext = ascii_lower(dot == std::string_view::npos ? file_name : file_name.substr(dot + 1));
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes = {{
      {"jpeg", "image/jpeg"},
      {"jpg", "image/jpeg"},
      {"jpe", "image/jpeg"},
      {"png", "image/png"},
      {"gif", "image/gif"},
      {"bmp", "image/bmp"},
      {"tif", "image/tiff"},
      {"tiff", "image/tiff"},
      {"webp", "image/webp"},
      {"svg", "image/svg+xml"},
      {"emf", "image/x-emf"},
      {"wmf", "image/x-wmf"},
      {"ico", "image/x-icon"},
      {"", ""},
  }};
  for (const auto& [e, type] : kTypes) {
    if (!e.empty() && e == ext) return type;
  }
  return "application/octet-stream";
}

const Bytes* kept_bytes(const KeptPackageData& kept, std::string_view name) { return store_bytes(kept.source, name); }

bool glossary_kept_raw(const KeptPackageData& kept) {
  for (const KeptRoot& root : kept.unmodelled_roots) {
    if (root.source != 'D' || !rel_type_is(root.rel_type, "glossaryDocument")) continue;
    if (kept.root_renames.contains(root.part)) return true;
    if (kept.parts.contains(root.part) && kept_bytes(kept, root.part) != nullptr) return true;
  }
  return false;
}

std::string relative_part_target(std::string_view source, std::string_view target) {
  const std::size_t slash = source.rfind('/');
  std::vector<std::string_view> from;
  if (slash != std::string_view::npos) {
    for (std::string_view seg : split_view(source.substr(0, slash), '/')) from.push_back(seg);
  }
  std::vector<std::string_view> to = split_view(target, '/');
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string out;
  for (std::size_t i = common; i < from.size(); ++i) out += "../";
  for (std::size_t i = common; i < to.size(); ++i) {
    out += to[i];
    if (i + 1 < to.size()) out += '/';
  }
  return out;
}

std::optional<std::string> copy_kept_part(KeptPackageData& kept, std::string_view name,
                                          std::map<std::string, std::string, std::less<>>& renames,
                                          std::string_view folder_hint) {
  if (const auto it = renames.find(name); it != renames.end()) return it->second;
  const Bytes* bytes = kept_bytes(kept, name);
  const auto info = kept.parts.find(name);
  if (bytes == nullptr || info == kept.parts.end()) return std::nullopt;
  // A kept name may carry the leading '/' of an absolute target; a package
  // entry never does.
  std::string_view wanted = name;
  while (wanted.starts_with('/')) wanted.remove_prefix(1);
  if (wanted.empty()) return std::nullopt;
  std::optional<std::string> chosen;
  if (folder_hint.empty()) {
    chosen = free_copy_name(kept.queue, wanted);
  } else {
    std::string safe(wanted);
    std::replace(safe.begin(), safe.end(), '/', '_');
    chosen = free_copy_name(kept.queue, std::string(folder_hint) + safe);
  }
  if (!chosen) return std::nullopt;
  std::string new_name = std::move(*chosen);
  renames.emplace(std::string(name), new_name);
  const std::size_t index = kept.queue.entries.size();
  kept.queue.entries.push_back(QueuedPart{new_name, *bytes, info->second.content_type, {}});
  // Related parts, copied before the relationships are registered so that
  // each relationship points at the copy's name. Ids stay as they were so
  // that the part's own references keep resolving.
  RelationshipList rels;
  const std::vector<Relationship> related = info->second.rels;
  for (const Relationship& rel : related) {
    std::string target = rel.target;
    if (!rel.external) {
      const auto copied = copy_kept_part(kept, rel.target, renames, folder_hint);
      if (!copied) continue;
      target = relative_part_target(new_name, *copied);
    }
    rels.items.push_back(Relationship{rel.id, rel.rel_type, target, rel.external});
    rels.index.emplace(std::tuple(rel.rel_type, target, rel.external), rel.id);
  }
  kept.queue.entries[index].rels = std::move(rels);
  return new_name;
}

bool embedded_part_available(const KeptPackageData& kept, std::string_view name) {
  return kept.parts.contains(name) && kept_bytes(kept, name) != nullptr;
}

std::uint64_t embedded_parts_size(const KeptPackageData& kept, std::span<const std::string> names) {
  constexpr std::size_t kMaxVisited = 4096;
  std::set<std::string, std::less<>> seen;
  std::vector<std::string> pending(names.rbegin(), names.rend());
  std::uint64_t total = 0;
  while (!pending.empty() && seen.size() < kMaxVisited) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    if (!seen.insert(name).second) continue;
    if (const Bytes* bytes = kept_bytes(kept, name)) {
      const std::uint64_t size = bytes->size();
      total = total > std::numeric_limits<std::uint64_t>::max() - size ? std::numeric_limits<std::uint64_t>::max()
                                                                       : total + size;
    }
    const auto info = kept.parts.find(name);
    if (info == kept.parts.end()) continue;
    for (auto rel = info->second.rels.rbegin(); rel != info->second.rels.rend(); ++rel) {
      if (!rel->external && !seen.contains(rel->target)) pending.push_back(rel->target);
    }
  }
  return total;
}

std::optional<std::string> copy_embedded_part(KeptPackageData& kept, std::string_view name,
                                              std::map<std::string, std::string, std::less<>>& cache,
                                              std::vector<std::size_t>& added) {
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  const std::size_t before = kept.queue.entries.size();
  auto copied = copy_kept_part(kept, name, cache, "word/embeddings/");
  for (std::size_t i = before; i < kept.queue.entries.size(); ++i) added.push_back(i);
  return copied;
}

namespace {

constexpr std::array<std::string_view, 2> kRelNamespaces = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};

bool is_name_char(char c) {
  return c == ':' || c == '_' || c == '-' || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

/// Calls f(name, value offset, value length) for each attribute of the tag
/// text (without '<' and '>').
template <typename F>
void for_each_attr(std::string_view tag, std::size_t base, F&& f) {
  std::size_t at = 0;
  while (at < tag.size() && is_name_char(tag[at])) ++at;  // element name
  while (at < tag.size()) {
    while (at < tag.size() && !is_name_char(tag[at])) ++at;
    const std::size_t name_start = at;
    while (at < tag.size() && is_name_char(tag[at])) ++at;
    const std::string_view name = tag.substr(name_start, at - name_start);
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '\n' || tag[at] == '\r')) ++at;
    if (at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '\n' || tag[at] == '\r')) ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) continue;
    const char quote = tag[at++];
    const std::size_t end = tag.find(quote, at);
    if (end == std::string_view::npos) return;
    f(name, base + at, end - at);
    at = end + 1;
  }
}

/// Calls f(tag text, offset of the text) for each start or empty tag.
template <typename F>
void for_each_start_tag(std::string_view text, F&& f) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (text.substr(at, 4) == "<!--") {
      const std::size_t end = text.find("-->", at + 4);
      if (end == std::string_view::npos) return;
      at = end + 3;
      continue;
    }
    if (text.substr(at, 9) == "<![CDATA[") {
      const std::size_t end = text.find("]]>", at + 9);
      if (end == std::string_view::npos) return;
      at = end + 3;
      continue;
    }
    // Attribute values may hold '>', so the tag ends at the first '>' outside quotes.
    std::size_t end = at + 1;
    char quote = 0;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (end >= text.size()) return;
    const char first = at + 1 < text.size() ? text[at + 1] : '\0';
    if (first != '/' && first != '?' && first != '!') f(text.substr(at + 1, end - at - 1), at + 1);
    at = end + 1;
  }
}

}  // namespace

Bytes rewrite_diagram_data_rel_ids(std::span<const std::uint8_t> bytes,
                                   const std::map<std::string, std::string, std::less<>>& ids) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (ids.empty()) return Bytes(bytes.begin(), bytes.end());
  // The prefixes bound to the relationships namespace anywhere in the part.
  std::set<std::string, std::less<>> prefixes;
  for_each_start_tag(text, [&](std::string_view tag, std::size_t base) {
    for_each_attr(tag, base, [&](std::string_view name, std::size_t off, std::size_t len) {
      if (!name.starts_with("xmlns:")) return;
      const std::string_view value = text.substr(off, len);
      if (std::find(kRelNamespaces.begin(), kRelNamespaces.end(), value) != kRelNamespaces.end()) {
        prefixes.emplace(name.substr(6));
      }
    });
  });
  struct Edit {
    std::size_t off, len;
    const std::string* value;
  };
  std::vector<Edit> edits;
  for_each_start_tag(text, [&](std::string_view tag, std::size_t base) {
    for_each_attr(tag, base, [&](std::string_view name, std::size_t off, std::size_t len) {
      const std::size_t colon = name.find(':');
      if (colon == std::string_view::npos || !prefixes.contains(name.substr(0, colon))) return;
      if (const auto it = ids.find(text.substr(off, len)); it != ids.end()) edits.push_back({off, len, &it->second});
    });
  });
  Bytes out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  for (const Edit& e : edits) {
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(e.off));
    // Ids are written escaped, as any attribute value.
    std::string escaped;
    xml_escape_into(escaped, *e.value);
    out.insert(out.end(), escaped.begin(), escaped.end());
    at = e.off + e.len;
  }
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return out;
}

void reemit_font_table(KeptPackageData& kept, RelationshipList& document_rels) {
  std::map<std::string, std::string, std::less<>> renames;
  const auto name = copy_kept_part(kept, "word/fontTable.xml", renames);
  if (!name) return;
  (void)add_relationship(document_rels, office_rel_type("fontTable"),
                         relative_part_target("word/document.xml", *name));
}

namespace {

void reemit_roots(KeptPackageData& kept, const std::vector<KeptRoot>& roots, char source, RelationshipList& rels,
                  bool custom_xml) {
  for (const KeptRoot& root : roots) {
    if (root.source != source) continue;
    if (custom_xml && !rel_type_is(root.rel_type, "customXml")) continue;
    if (!custom_xml && source == 'D' && kept.glossary_rewritten && rel_type_is(root.rel_type, "glossaryDocument")) {
      continue;
    }
    const auto name = copy_kept_part(kept, root.part, kept.root_renames);
    if (!name) continue;
    const std::string target = source == 'D' ? relative_part_target("word/document.xml", *name) : *name;
    (void)add_relationship(rels, root.rel_type, target);
  }
}

}  // namespace

void reemit_custom_xml_roots(KeptPackageData& kept, char source, RelationshipList& rels) {
  const std::vector<KeptRoot> roots = kept.custom_xml_roots;
  reemit_roots(kept, roots, source, rels, true);
}

void reemit_unmodelled_roots(KeptPackageData& kept, char source, RelationshipList& rels) {
  const std::vector<KeptRoot> roots = kept.unmodelled_roots;
  reemit_roots(kept, roots, source, rels, false);
}

// ---- Whole parts -------------------------------------------------------------

std::string write_custom_properties_xml(std::span<const doc::CustomProp> props) {
  static constexpr std::array<std::string_view, 22> kKinds = {
      "i1",   "i2",   "i4",   "i8",    "r4",    "r8",    "cy",    "int",    "ui1",     "ui2",     "ui4",
      "ui8",  "bstr", "uint", "bool",  "date",  "lpstr", "error", "clsid",  "lpwstr",  "decimal", "filetime"};
  constexpr std::string_view kVt = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
  std::string out(kXmlDeclaration);
  xml_write_start(out, "Properties",
                  {{"xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties"},
                   {"xmlns:vt", kVt}});
  std::uint32_t pid = 2;
  for (const doc::CustomProp& prop : props) {
    if (prop.name.empty()) continue;
    const std::string number = std::to_string(pid++);
    if (prop.kind == "raw") {
      const std::string wrapped = "<x xmlns:vt=\"" + std::string(kVt) + "\">" + prop.value + "</x>";
      if (!xml_well_formed(wrapped)) continue;
    }
    xml_write_start(out, "property",
                    {{"fmtid", "{D5CDD505-2E9C-101B-9397-08002B2CF9AE}"}, {"pid", number}, {"name", prop.name}});
    if (prop.kind == "raw") {
      out += prop.value;
    } else {
      const bool known = std::find(kKinds.begin(), kKinds.end(), prop.kind) != kKinds.end();
      xml_write_text_element(out, "vt:" + (known ? prop.kind : std::string("lpwstr")), {}, prop.value);
    }
    xml_write_end(out, "property");
  }
  xml_write_end(out, "Properties");
  return out;
}

namespace {

constexpr std::array<std::string_view, 19> kRegenerated = {
    "w:removePersonalInformation", "w:removeDateAndTime",   "w:mirrorMargins",
    "w:attachedTemplate",          "w:linkStyles",          "w:trackRevisions",
    "w:doNotTrackMoves",           "w:documentProtection",  "w:defaultTabStop",
    "w:autoHyphenation",           "w:consecutiveHyphenLimit", "w:hyphenationZone",
    "w:doNotHyphenateCaps",        "w:evenAndOddHeaders",   "w:drawingGridHorizontalSpacing",
    "w:drawingGridVerticalSpacing", "w:characterSpacingControl", "w:footnotePr",
    "w:endnotePr"};
constexpr std::array<std::string_view, 2> kStoredFirst = {"m:mathPr", "w:displayBackgroundShape"};
constexpr std::array<std::string_view, 98> kSettingsOrder = {
    "w:writeProtection", "w:view", "w:zoom", "w:removePersonalInformation", "w:removeDateAndTime",
    "w:doNotDisplayPageBoundaries", "w:displayBackgroundShape", "w:printPostScriptOverText",
    "w:printFractionalCharacterWidth", "w:printFormsData", "w:embedTrueTypeFonts", "w:embedSystemFonts",
    "w:saveSubsetFonts", "w:saveFormsData", "w:mirrorMargins", "w:alignBordersAndEdges",
    "w:bordersDoNotSurroundHeader", "w:bordersDoNotSurroundFooter", "w:gutterAtTop", "w:hideSpellingErrors",
    "w:hideGrammaticalErrors", "w:activeWritingStyle", "w:proofState", "w:formsDesign", "w:attachedTemplate",
    "w:linkStyles", "w:stylePaneFormatFilter", "w:stylePaneSortMethod", "w:documentType", "w:mailMerge",
    "w:revisionView", "w:trackRevisions", "w:doNotTrackMoves", "w:doNotTrackFormatting", "w:documentProtection",
    "w:autoFormatOverride", "w:styleLockTheme", "w:styleLockQFSet", "w:defaultTabStop", "w:autoHyphenation",
    "w:consecutiveHyphenLimit", "w:hyphenationZone", "w:doNotHyphenateCaps", "w:showEnvelope", "w:summaryLength",
    "w:clickAndTypeStyle", "w:defaultTableStyle", "w:evenAndOddHeaders", "w:bookFoldRevPrinting",
    "w:bookFoldPrinting", "w:bookFoldPrintingSheets", "w:drawingGridHorizontalSpacing",
    "w:drawingGridVerticalSpacing", "w:displayHorizontalDrawingGridEvery", "w:displayVerticalDrawingGridEvery",
    "w:doNotUseMarginsForDrawingGridOrigin", "w:drawingGridHorizontalOrigin", "w:drawingGridVerticalOrigin",
    "w:doNotShadeFormData", "w:noPunctuationKerning", "w:characterSpacingControl", "w:printTwoOnOne",
    "w:strictFirstAndLastChars", "w:noLineBreaksAfter", "w:noLineBreaksBefore", "w:savePreviewPicture",
    "w:doNotValidateAgainstSchema", "w:saveInvalidXml", "w:ignoreMixedContent", "w:alwaysShowPlaceholderText",
    "w:doNotDemarcateInvalidXml", "w:saveXmlDataOnly", "w:useXSLTWhenSaving", "w:saveThroughXslt",
    "w:showXMLTags", "w:alwaysMergeEmptyNamespace", "w:updateFields", "w:hdrShapeDefaults", "w:footnotePr",
    "w:endnotePr", "w:compat", "w:docVars", "w:rsids", "m:mathPr", "w:attachedSchema", "w:themeFontLang",
    "w:clrSchemeMapping", "w:doNotIncludeSubdocsInStats", "w:doNotAutoCompressPictures", "w:forceUpgrade",
    "w:captions", "w:readModeInkLockDown", "w:smartTagType", "sl:schemaLibrary", "w:shapeDefaults",
    "w:doNotEmbedSmartTags", "w:decimalSymbol", "w:listSeparator"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::size_t settings_rank(std::string_view name) {
  const auto it = std::find(kSettingsOrder.begin(), kSettingsOrder.end(), name);
  return static_cast<std::size_t>(it - kSettingsOrder.begin());
}

std::optional<std::pair<std::size_t, std::size_t>> find_compatibility_mode(std::string_view text) {
  const std::size_t at = text.find("w:name=\"compatibilityMode\"");
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t open = text.rfind('<', at);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  return std::pair{open, close + 1};
}

std::optional<std::string> merge_compat(std::string_view stored, std::string_view fresh) {
  const auto b = find_compatibility_mode(fresh);
  if (!b) return std::string(stored);
  const std::string_view setting = fresh.substr(b->first, b->second - b->first);
  if (const auto a = find_compatibility_mode(stored)) {
    return std::string(stored.substr(0, a->first)) + std::string(setting) + std::string(stored.substr(a->second));
  }
  if (const std::size_t end = stored.rfind("</w:compat>"); end != std::string_view::npos) {
    return std::string(stored.substr(0, end)) + std::string(setting) + std::string(stored.substr(end));
  }
  if (const std::size_t slash = stored.rfind("/>"); slash != std::string_view::npos) {
    std::string_view head = stored.substr(0, slash);
    while (!head.empty() && (head.back() == ' ' || head.back() == '\t' || head.back() == '\n' || head.back() == '\r')) {
      head.remove_suffix(1);
    }
    return std::string(head) + ">" + std::string(setting) + "</w:compat>";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> merge_settings_xml(std::string_view kept, std::string_view fresh) {
  if (detail::utf8_first_invalid(kept) != std::string_view::npos || detail::utf8_first_invalid(fresh) != std::string_view::npos) return std::nullopt;
  const auto s = scan_settings(kept);
  const auto g = scan_settings(fresh);
  if (!s || !g) return std::nullopt;
  const std::string_view stored_head = kept.substr(0, s->body_start);
  for (std::string_view prefix : {"w", "m", "r"}) {
    const std::string with_colon = std::string(prefix) + ":";
    const bool used = std::any_of(g->children.begin(), g->children.end(),
                                  [&](const SettingsChild& c) { return c.name.starts_with(with_colon); });
    if (used && stored_head.find("xmlns:" + std::string(prefix) + "=") == std::string_view::npos) return std::nullopt;
  }
  auto text_of = [](std::string_view text, const SettingsChild& c) { return text.substr(c.start, c.end - c.start); };
  std::vector<bool> taken(g->children.size(), false);
  auto take = [&](std::string_view name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < g->children.size(); ++i) {
      if (!taken[i] && g->children[i].name == name) {
        taken[i] = true;
        return i;
      }
    }
    return std::nullopt;
  };
  std::vector<std::pair<std::string, std::string>> entries;
  for (const SettingsChild& child : s->children) {
    const std::string_view own = text_of(kept, child);
    if (listed(kStoredFirst, child.name)) {
      (void)take(child.name);
      entries.emplace_back(child.name, own);
    } else if (listed(kRegenerated, child.name)) {
      if (const auto i = take(child.name)) entries.emplace_back(child.name, text_of(fresh, g->children[*i]));
    } else if (child.name == "w:compat") {
      if (const auto i = take(child.name)) {
        auto merged = merge_compat(own, text_of(fresh, g->children[*i]));
        if (!merged) return std::nullopt;
        entries.emplace_back(child.name, std::move(*merged));
      } else {
        entries.emplace_back(child.name, own);
      }
    } else if (own.find("r:id=") == std::string_view::npos) {
      entries.emplace_back(child.name, own);
    }
  }
  for (std::size_t i = 0; i < g->children.size(); ++i) {
    const SettingsChild& child = g->children[i];
    if (taken[i]) continue;
    if (!listed(kRegenerated, child.name) && !listed(kStoredFirst, child.name) && child.name != "w:compat") continue;
    const std::size_t rank = settings_rank(child.name);
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& e) { return settings_rank(e.first) > rank; });
    entries.emplace(at, child.name, std::string(text_of(fresh, child)));
  }
  std::string out(stored_head);
  for (const auto& [name, text] : entries) out += text;
  out += kept.substr(s->body_end);
  return out;
}

void write_bib_name_list(std::string& out, std::string_view text) {
  xml_write_start(out, "b:NameList");
  for (std::string_view piece : split_view(text, ';')) {
    piece = base::trim_white_space(piece);
    if (piece.empty()) continue;
    xml_write_start(out, "b:Person");
    const std::size_t comma = piece.find(',');
    const std::string_view last = comma == std::string_view::npos ? piece : base::trim_white_space(piece.substr(0, comma));
    xml_write_text_element(out, "b:Last", {}, last);
    if (comma != std::string_view::npos) {
      std::string_view rest = base::trim_white_space(piece.substr(comma + 1));
      std::vector<std::string_view> words;
      std::size_t i = 0;
      while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\n' || rest[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < rest.size() && !(rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\n' || rest[i] == '\r')) ++i;
        if (i > start) words.push_back(rest.substr(start, i - start));
      }
      if (!words.empty()) {
        xml_write_text_element(out, "b:First", {}, words.front());
        if (words.size() > 1) {
          std::string middle;
          for (std::size_t w = 1; w < words.size(); ++w) {
            if (w > 1) middle += ' ';
            middle += words[w];
          }
          xml_write_text_element(out, "b:Middle", {}, middle);
        }
      }
    }
    xml_write_end(out, "b:Person");
  }
  xml_write_end(out, "b:NameList");
}

// ---- Trees and values ---------------------------------------------------------

namespace {

void collect_ids(const XmlElement& element, std::vector<std::string>& out, std::size_t depth) {
  if (depth > 256) return;
  for (const XmlAttr& attr : element.attrs) {
    if (is_rel_ref_attr(element.name, attr.name) &&
        std::find(out.begin(), out.end(), attr.value) == out.end()) {
      out.push_back(attr.value);
    }
  }
  for (const XmlNode& child : element.children) {
    if (const XmlElement* e = child.element()) collect_ids(*e, out, depth + 1);
  }
}

void rewrite_ids(XmlElement& element, const std::map<std::string, std::string, std::less<>>& ids, std::size_t depth) {
  if (depth > 256) return;
  for (XmlAttr& attr : element.attrs) {
    if (!is_rel_ref_attr(element.name, attr.name)) continue;
    if (const auto it = ids.find(attr.value); it != ids.end()) attr.value = it->second;
  }
  for (XmlNode& child : element.children) {
    if (XmlElement* e = child.element()) rewrite_ids(*e, ids, depth + 1);
  }
}

}  // namespace

std::vector<std::string> collect_rel_ids(const XmlElement& tree) {
  std::vector<std::string> out;
  collect_ids(tree, out, 0);
  return out;
}

void rewrite_rel_ids(XmlElement& tree, const std::map<std::string, std::string, std::less<>>& ids) {
  rewrite_ids(tree, ids, 0);
}

void set_attr(XmlElement& element, std::string_view name, std::string_view value) {
  for (XmlAttr& attr : element.attrs) {
    if (attr.name == name) {
      attr.value = std::string(value);
      return;
    }
  }
  if (!value.empty()) element.attrs.push_back(XmlAttr{std::string(name), std::string(value)});
}

namespace {

long long emu_clamped(float points, float low, float high) {
  if (!std::isfinite(points)) return 0;
  const double v = std::clamp(static_cast<double>(points), static_cast<double>(low), static_cast<double>(high));
  return std::llround(v * 12700.0);
}

}  // namespace

void set_ext_size(XmlElement& element, float w, float h) {
  for (XmlAttr& attr : element.attrs) {
    if (attr.name == "cx") attr.value = std::to_string(emu_clamped(w, 0.0f, 14400.0f));
    if (attr.name == "cy") attr.value = std::to_string(emu_clamped(h, 0.0f, 14400.0f));
  }
}

std::string emu_text(float points) { return std::to_string(emu_clamped(points, -14400.0f, 14400.0f)); }

long long twips(float points) {
  if (!std::isfinite(points)) return 0;
  return std::llround(static_cast<double>(points) * 20.0);
}

}  // namespace inkwright::docx
