// Core and custom properties, and bibliography sources in custom XML parts.
#include "docx/read_doc_props.h"

#include <algorithm>
#include <array>

#include "docx/ooxml_values.h"
#include "docx/relationships.h"
#include "docx/short_texts.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxStyleNameChars = 64;
constexpr std::size_t kMaxCustomProps = 10000;
constexpr std::size_t kMaxCandidates = 64;
constexpr std::string_view kLogRead = "inkwright_docx::read";
constexpr std::string_view kOldBibliographyNs = "http://schemas.microsoft.com/office/word/2004/10/bibliography";

const XmlElement* first_by_local(std::span<const XmlNode> nodes, std::string_view local) {
  for (const auto& n : nodes)
    if (const XmlElement* e = n.element(); e != nullptr && xml_local_name(*e) == local) return e;
  return nullptr;
}

bool rel_type_is(const Relationship& rel, std::string_view last_segment) {
  const auto slash = rel.rel_type.rfind('/');
  const std::string_view tail = slash == std::string::npos ? std::string_view(rel.rel_type)
                                                           : std::string_view(rel.rel_type).substr(slash + 1);
  return tail == last_segment;
}

std::optional<std::string> first_package_target(const PartMap& parts, std::string_view type) {
  for (const auto& rel : read_relationships(parts, ""))
    if (rel_type_is(rel, type)) return rel.target;
  return std::nullopt;
}

}  // namespace

std::string source_kind_from_ooxml(std::string_view text) {
  const std::string_view t = ooxml_trim(text);
  if (t.empty()) return "book";
  struct Entry {
    std::string_view schema;
    std::string_view kind;
  };
  static constexpr Entry kKinds[] = {
      {"Book", "book"},
      {"Case", "case"},
      {"Film", "film"},
      {"Misc", "other"},
      {"Report", "report"},
      {"Patent", "patent"},
      {"Thesis", "thesis"},
      {"Standard", "standard"},
      {"Interview", "interview"},
      {"BookSection", "bookSection"},
      {"Performance", "performance"},
      {"InternetSite", "website"},
      {"DocumentFromInternetSite", "website"},
      {"JournalArticle", "article"},
      {"SoundRecording", "soundrecording"},
      {"ElectronicSource", "electronicsource"},
      {"ArticleInAPeriodical", "periodical"},
      {"ConferenceProceedings", "conference"},
  };
  for (const auto& k : kKinds)
    if (t == k.schema || t == ascii_lower(k.schema)) return std::string(k.kind);
  return ascii_lower(t);
}

std::string xml_child_text_by_local(std::span<const XmlNode> nodes, std::string_view local) {
  const XmlElement* e = first_by_local(nodes, local);
  return e == nullptr ? std::string() : xml_element_text(*e);
}

std::string format_person_names(std::span<const XmlNode> role_children) {
  std::vector<const XmlElement*> persons;
  for (const auto& n : role_children) {
    const XmlElement* list = n.element();
    if (list == nullptr || xml_local_name(*list) != "NameList") continue;
    for (const auto& p : list->children)
      if (const XmlElement* e = p.element(); e != nullptr && xml_local_name(*e) == "Person") persons.push_back(e);
  }
  if (persons.empty()) {
    for (const auto& n : role_children)
      if (const XmlElement* e = n.element(); e != nullptr && xml_local_name(*e) == "Person") persons.push_back(e);
  }
  std::string out;
  for (const XmlElement* p : persons) {
    const std::string last = xml_child_text_by_local(p->children, "Last");
    const std::string first = xml_child_text_by_local(p->children, "First");
    const std::string middle = xml_child_text_by_local(p->children, "Middle");
    std::string name = last;
    if (!first.empty()) {
      name += ", " + first;
      if (!middle.empty()) name += " " + middle;
    }
    if (name.empty()) continue;
    if (!out.empty()) out += "; ";
    out += name;
  }
  return out;
}

BibliographyRead read_bibliography_root(const XmlElement& root, BibliographyReadState& state, std::size_t limit) {
  BibliographyRead out;
  for (const auto& a : root.attrs) {
    if (xml_local_name(a.name) != "StyleName") continue;
    const std::string_view t = ooxml_trim(a.value);
    if (!t.empty()) out.style_name = text_first_chars(t, kMaxStyleNameChars);
    break;
  }
  for (const auto& node : root.children) {
    const XmlElement* src = node.element();
    if (src == nullptr || xml_local_name(*src) != "Source") continue;
    if (out.sources.size() >= limit) {
      docx_warn(kLogBibliography, "docx: more than " + std::to_string(kMaxBibliographySources) +
                                      " bibliography sources; the rest are dropped");
      break;
    }
    const auto& c = src->children;
    doc::Source s;
    s.tag = xml_child_text_by_local(c, "Tag");
    s.kind = source_kind_from_ooxml(xml_child_text_by_local(c, "SourceType"));
    s.title = xml_child_text_by_local(c, "Title");
    s.year = xml_child_text_by_local(c, "Year");
    s.publisher = xml_child_text_by_local(c, "Publisher");
    s.city = xml_child_text_by_local(c, "City");
    s.journal = xml_child_text_by_local(c, "JournalName");
    s.volume = xml_child_text_by_local(c, "Volume");
    s.pages = xml_child_text_by_local(c, "Pages");
    s.url = xml_child_text_by_local(c, "URL");
    s.edition = xml_child_text_by_local(c, "Edition");
    s.issue = xml_child_text_by_local(c, "Issue");
    s.month = xml_child_text_by_local(c, "Month");
    s.day = xml_child_text_by_local(c, "Day");
    s.accessed = xml_child_text_by_local(c, "Accessed");
    if (s.accessed.empty()) {
      const std::string y = xml_child_text_by_local(c, "YearAccessed");
      const std::string m = xml_child_text_by_local(c, "MonthAccessed");
      const std::string d = xml_child_text_by_local(c, "DayAccessed");
      s.accessed = y;
      if (!y.empty() && !m.empty()) {
        s.accessed += "-" + m;
        if (!d.empty()) s.accessed += "-" + d;
      }
    }
    s.doi = xml_child_text_by_local(c, "DOI");
    if (s.doi.empty()) s.doi = xml_child_text_by_local(c, "StandardNumber");
    if (const XmlElement* roles = first_by_local(c, "Author")) {
      if (const XmlElement* author = first_by_local(roles->children, "Author")) s.author = format_person_names(author->children);
      if (s.author.empty()) s.author = format_person_names(roles->children);
      if (const XmlElement* editor = first_by_local(roles->children, "Editor")) s.editor = format_person_names(editor->children);
    }
    if (s.editor.empty()) {
      if (const XmlElement* editor = first_by_local(c, "Editor")) s.editor = format_person_names(editor->children);
    }
    if (!s.tag.empty()) {
      if (!state.tags.insert(s.tag).second) continue;
    } else {
      if (s.title.empty() && s.author.empty() && s.editor.empty()) continue;
      if (!state.title_names.emplace(s.title, s.author.empty() ? s.editor : s.author).second) continue;
    }
    out.sources.push_back(std::move(s));
  }
  return out;
}

std::expected<BibliographyRead, DocxError> read_bibliography_sources(std::span<const std::uint8_t> bytes) {
  const NsBinding old_ns{"b", std::string(kOldBibliographyNs)};
  auto root = xml_parse(bytes, std::span<const NsBinding>(&old_ns, 1));
  if (!root) return std::unexpected(std::move(root.error()));
  if (root->name != "b:Sources") return std::unexpected(DocxError::not_word("root element is " + root->name));
  BibliographyReadState state;
  return read_bibliography_root(*root, state, kMaxBibliographySources);
}

void read_package_bibliography(const PartMap& parts, std::string_view main_part, std::vector<doc::Source>& sources,
                               std::optional<std::string>& bib_style) {
  std::vector<std::string> candidates;
  const auto add = [&](std::string name) {
    if (candidates.size() >= kMaxCandidates) return;
    if (std::find(candidates.begin(), candidates.end(), name) == candidates.end()) candidates.push_back(std::move(name));
  };
  for (const std::string_view source : {std::string_view(), main_part}) {
    for (const auto& rel : read_relationships(parts, source))
      if (!rel.external && rel_type_is(rel, "customXml")) add(rel.target);
  }
  for (int n = 1; n <= 16; ++n) {
    std::string name = "customXml/item" + std::to_string(n) + ".xml";
    if (part_get(parts, name)) add(std::move(name));
  }
  BibliographyReadState state;
  for (const auto& name : candidates) {
    if (sources.size() >= kMaxBibliographySources) break;
    const SharedBytes bytes = part_get(parts, name);
    if (!bytes) continue;
    auto root = xml_parse(*bytes);
    if (!root) {
      std::string msg = "docx: ignoring unreadable customXml bibliography: ";
      docx_error_fmt(root.error(), msg);
      docx_warn(kLogRead, msg);
      continue;
    }
    if (xml_local_name(*root) != "Sources") continue;
    auto read = read_bibliography_root(*root, state, kMaxBibliographySources - sources.size());
    for (auto& s : read.sources) sources.push_back(std::move(s));
    if (!bib_style && read.style_name) bib_style = std::move(read.style_name);
  }
}

doc::CoreProps read_core_props_xml(const XmlElement& root, doc::CoreProps props) {
  for (const auto& node : root.children) {
    const XmlElement* e = node.element();
    if (e == nullptr) continue;
    const std::string text = xml_element_text(*e);
    const std::string value(ooxml_trim(text));
    const std::string_view name = e->name;
    if (name == "dc:title") {
      props.title = value;
    } else if (name == "dc:subject") {
      props.subject = value;
    } else if (name == "dc:creator") {
      props.creator = value;
    } else if (name == "cp:keywords") {
      props.keywords = value;
    } else if (name == "dc:description") {
      props.description = value;
    } else if (name == "cp:category") {
      props.category = value;
    } else if (name == "cp:lastModifiedBy") {
      props.lastModifiedBy = value;
    } else if (name == "dcterms:created") {
      props.created = value;
    } else if (name == "dcterms:modified") {
      props.modified = value;
    } else if (name == "cp:revision") {
      const auto n = parse_ooxml_int(value);
      props.revision = n ? static_cast<std::uint32_t>(std::clamp<std::int64_t>(*n, 0, 4294967295LL)) : 0;
    }
  }
  return props;
}

void read_core_props_part(const PartMap& parts, doc::CoreProps& props) {
  const std::string name = first_package_target(parts, "core-properties").value_or("docProps/core.xml");
  auto root = read_xml_part(parts, name);
  if (!root || !*root) return;
  props = read_core_props_xml(**root, std::move(props));
}

std::vector<doc::CustomProp> read_custom_properties(const XmlElement& root) {
  static constexpr std::array<std::string_view, 22> kSimple = {
      "i1",   "i2",   "i4",   "i8",    "r4",    "r8",    "cy",     "int",   "ui1",     "ui2",     "ui4",
      "ui8",  "bstr", "uint", "bool",  "date",  "lpstr", "error",  "clsid", "lpwstr",  "decimal", "filetime"};
  std::vector<doc::CustomProp> out;
  std::size_t seen = 0;
  for (const auto& node : root.children) {
    const XmlElement* prop = node.element();
    if (prop == nullptr || xml_local_name(*prop) != "property") continue;
    if (seen++ >= kMaxCustomProps) break;
    const auto name = xml_attr(*prop, "name");
    if (!name || name->empty()) continue;
    for (const auto& child : prop->children) {
      const XmlElement* value = child.element();
      if (value == nullptr) continue;
      const std::string_view local = xml_local_name(*value);
      doc::CustomProp p;
      p.name = std::string(*name);
      if (std::find(kSimple.begin(), kSimple.end(), local) != kSimple.end()) {
        p.kind = std::string(local);
        p.value = xml_element_text(*value);
      } else {
        p.kind = "raw";
        xml_write_element_raw(*value, p.value, 0);
      }
      out.push_back(std::move(p));
    }
  }
  return out;
}

void read_custom_props_part(const PartMap& parts, std::vector<doc::CustomProp>& props) {
  const auto name = first_package_target(parts, "custom-properties");
  if (!name) return;
  auto root = read_xml_part(parts, *name);
  if (!root || !*root) return;
  props = read_custom_properties(**root);
}

}  // namespace inkwright::docx
