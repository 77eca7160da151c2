// The parts whose content does not come from a story: settings, theme,
// document properties, bibliography, macro project, content types, and the
// naming of media files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include <base/unicode.h>
#include <doc/word_count.h>

#include "docx/passthrough.h"
#include "docx/xml_writer.h"
#include "package/utf8.h"
#include "write/math/math_writer.h"
#include "write/package/package_internal.h"
#include "write/props/prop_writers.h"

namespace inkwright::docx {

namespace {

std::string hex_rgb(doc::Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

/// twips of a value clamped to [low, high]; NaN gives 0.
std::string twips_text(float value, float low, float high) {
  if (std::isnan(value)) return "0";
  return std::to_string(twips(std::clamp(value, low, high)));
}

bool differs(float value, float from) { return std::isfinite(value) && std::fabs(value - from) > 0.01f; }

std::vector<std::string> lines_of(const doc::Document& document, std::string_view key, std::size_t max_lines) {
  std::vector<std::string> out;
  const auto it = document.passthrough.find(std::string(key));
  if (it == document.passthrough.end() || it->second.get() == nullptr) return out;
  std::string text;
  detail::utf8_append_lossy(text, as_text(*it->second));
  std::size_t start = 0;
  while (start <= text.size() && out.size() < max_lines) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!(end == text.size() && line.empty())) out.emplace_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

// ---- Media names --------------------------------------------------------------

std::string_view sniff_media_extension(std::span<const std::uint8_t> d) {
  const std::size_t n = d.size();
  auto at = [&](std::size_t off, std::string_view s) {
    if (off + s.size() > n) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (d[off + i] != static_cast<std::uint8_t>(s[i])) return false;
    }
    return true;
  };
  if (n >= 4) {
    if (at(0, "\x89PNG")) return "png";
    if (d[0] == 0xFF && d[1] == 0xD8) return "jpeg";
    if (at(0, "GIF8")) return "gif";
    if (at(0, "BM")) return "bmp";
    if (n >= 12 && at(0, "RIFF") && at(8, "WEBP")) return "webp";
    if (at(0, std::string_view("II*\0", 4)) || at(0, std::string_view("MM\0*", 4))) return "tiff";
    if (at(0, "\xD7\xCD\xC6\x9A")) return "wmf";
    if (n >= 44 && at(40, " EMF")) return "emf";
    if (at(0, "<svg")) return "svg";
    if (n >= 5 && at(0, "<?xml")) return "svg";
    return "bin";
  }
  if (n >= 2) {
    if (d[0] == 0xFF && d[1] == 0xD8) return "jpeg";
    if (at(0, "BM")) return "bmp";
  }
  return "bin";
}

MediaNameMap name_media(const doc::Document& document) {
  MediaNameMap names;
  std::set<std::string, std::less<>> used;
  for (const auto& [key, item] : document.media) {
    std::string clean;
    for (char c : key) {
      if (clean.size() >= 80) break;
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_';
      if (ok) clean += c;
    }
    std::string candidate;
    const std::size_t last_dot = clean.rfind('.');
    if (last_dot != std::string::npos && last_dot != 0 && !clean.starts_with('.') &&
        media_content_type(clean) != "application/octet-stream") {
      candidate = clean;
    } else {
      std::string_view stem = clean;
      while (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
      while (!stem.empty() && stem.back() == '.') stem.remove_suffix(1);
      const std::span<const std::uint8_t> data =
          item.get() != nullptr ? std::span<const std::uint8_t>(*item) : std::span<const std::uint8_t>();
      candidate = std::string(stem.empty() ? "image" : stem) + "." + std::string(sniff_media_extension(data));
    }
    const std::size_t dot = candidate.rfind('.');
    const std::string base = dot == std::string::npos ? candidate : candidate.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "bin" : candidate.substr(dot + 1);
    for (std::uint32_t counter = 1; used.contains(ascii_lower(candidate));) {
      ++counter;
      candidate = base + "_" + std::to_string(counter) + "." + ext;
    }
    used.insert(ascii_lower(candidate));
    names.emplace(key, std::move(candidate));
  }
  return names;
}

// ---- Settings -------------------------------------------------------------------

std::string write_settings_xml(const WriterState& state, RelationshipList& rels) {
  const doc::Document& document = *state.doc;
  const doc::Settings& s = document.settings;
  std::optional<std::string> template_id;
  if (s.attachedTemplate) {
    const std::string_view trimmed = base::trim_white_space(*s.attachedTemplate);
    if (!trimmed.empty()) template_id = add_relationship(rels, office_rel_type("attachedTemplate"), trimmed, true);
  }
  const bool footnotes = !state.footnote_refs.empty() || !document.footnoteSeparators.empty();
  const bool endnotes = !state.endnote_refs.empty() || !document.endnoteSeparators.empty();

  std::string out(kXmlDeclaration);
  xml_write_start(out, "w:settings", xml_root_namespace_attrs());
  {
    const std::string percent = std::to_string(s.zoom ? std::clamp<std::uint32_t>(s.zoom->percent, 10, 500) : 100);
    std::optional<std::string_view> fit;
    if (s.zoom && s.zoom->fit) {
      switch (*s.zoom->fit) {
        case doc::ZoomFit::OnePage: fit = "fullPage"; break;
        case doc::ZoomFit::PageWidth: fit = "bestFit"; break;
        case doc::ZoomFit::TextWidth: fit = "textFit"; break;
      }
    }
    if (fit) {
      xml_write_empty(out, "w:zoom", {{"w:val", *fit}, {"w:percent", percent}});
    } else {
      xml_write_empty(out, "w:zoom", {{"w:percent", percent}});
    }
  }
  if (s.removePersonalInfo) xml_write_empty(out, "w:removePersonalInformation");
  if (s.removeDateTime) xml_write_empty(out, "w:removeDateAndTime");
  if (s.pageColor || s.pagePicture) xml_write_empty(out, "w:displayBackgroundShape");
  if (s.mirrorMargins) xml_write_empty(out, "w:mirrorMargins");
  if (template_id) xml_write_empty(out, "w:attachedTemplate", {{"r:id", *template_id}});
  if (s.linkStyles) xml_write_empty(out, "w:linkStyles");
  if (s.trackChanges) xml_write_empty(out, "w:trackRevisions");
  if (!s.trackMoves) xml_write_empty(out, "w:doNotTrackMoves");
  if (s.protection) {
    std::vector<XmlAttrView> attrs;
    if (*s.protection != "none") attrs.emplace_back("w:edit", *s.protection);
    if (s.protectFormatting) attrs.emplace_back("w:formatting", "1");
    attrs.emplace_back("w:enforcement", "1");
    static constexpr std::array<std::string_view, 16> kHashNames = {
        "w:algorithmName",     "w:hashValue",           "w:saltValue",          "w:spinCount",
        "w:cryptProviderType", "w:cryptAlgorithmClass", "w:cryptAlgorithmType", "w:cryptAlgorithmSid",
        "w:cryptSpinCount",    "w:cryptProvider",       "w:algIdExt",           "w:algIdExtSource",
        "w:cryptProviderTypeExt", "w:cryptProviderTypeExtSource", "w:hash",      "w:salt"};
    for (std::string_view name : kHashNames) {
      const auto it = std::find_if(s.protectHash.begin(), s.protectHash.end(),
                                   [&](const auto& entry) { return entry.first == name; });
      if (it != s.protectHash.end()) attrs.emplace_back(name, it->second);
    }
    xml_write_empty(out, "w:documentProtection", attrs);
  }
  xml_write_val_element(out, "w:defaultTabStop", twips_text(s.defaultTab, 1.0f, 1584.0f));
  if (s.autoHyphenation) xml_write_empty(out, "w:autoHyphenation");
  if (s.consecutiveHyphenLimit != 0) {
    xml_write_val_element(out, "w:consecutiveHyphenLimit",
                          std::to_string(std::min<std::uint32_t>(s.consecutiveHyphenLimit, 32767)));
  }
  if (differs(s.hyphenationZone, 18.0f)) {
    xml_write_val_element(out, "w:hyphenationZone", twips_text(s.hyphenationZone, 0.0f, 1584.0f));
  }
  if (!s.hyphenateCaps) xml_write_empty(out, "w:doNotHyphenateCaps");
  if (s.evenOddHeaders) xml_write_empty(out, "w:evenAndOddHeaders");
  if (differs(s.gridH, 9.0f)) {
    xml_write_val_element(out, "w:drawingGridHorizontalSpacing", twips_text(s.gridH, 0.5f, 1584.0f));
  }
  if (differs(s.gridV, 9.0f)) {
    xml_write_val_element(out, "w:drawingGridVerticalSpacing", twips_text(s.gridV, 0.5f, 1584.0f));
  }
  xml_write_val_element(out, "w:characterSpacingControl", "doNotCompress");
  auto notes = [&](std::string_view element, std::string_view note, doc::NoteProps props, doc::NumFmt format,
                   bool used, const doc::NoteSeparators& separators) {
    props.num_fmt = format;
    xml_write_start(out, element);
    write_note_props(out, props);
    if (used) {
      xml_write_empty(out, note, {{"w:id", "-1"}});
      xml_write_empty(out, note, {{"w:id", "0"}});
      if (separators.continuationNotice) xml_write_empty(out, note, {{"w:id", "1"}});
    }
    xml_write_end(out, element);
  };
  notes("w:footnotePr", "w:footnote", s.footnotePr, s.footnoteFormat, footnotes, document.footnoteSeparators);
  notes("w:endnotePr", "w:endnote", s.endnotePr, s.endnoteFormat, endnotes, document.endnoteSeparators);
  xml_write_start(out, "w:compat");
  if (s.sumParagraphSpacing) xml_write_empty(out, "w:doNotUseHTMLParagraphAutoSpacing");
  if (s.allowSpaceOfSameStyleInTable) xml_write_empty(out, "w:allowSpaceOfSameStyleInTable");
  xml_write_empty(out, "w:compatSetting",
                  {{"w:name", "compatibilityMode"},
                   {"w:uri", "http://schemas.microsoft.com/office/word"},
                   {"w:val", std::to_string(std::clamp<std::uint32_t>(s.compatMode, 11, 15))}});
  xml_write_end(out, "w:compat");
  if (s.math) write_math_props(out, *s.math);
  xml_write_end(out, "w:settings");
  return out;
}

// ---- Theme ----------------------------------------------------------------------

std::string write_theme_xml(const doc::Settings& settings) {
  static constexpr std::array<std::string_view, 12> kSlots = {"a:dk1",     "a:lt1",     "a:dk2",     "a:lt2",
                                                              "a:accent1", "a:accent2", "a:accent3", "a:accent4",
                                                              "a:accent5", "a:accent6", "a:hlink",   "a:folHlink"};
  const std::vector<doc::Rgb> defaults = doc::default_theme_colors();
  const std::string name = settings.themeName.empty() ? std::string("Vessa") : settings.themeName;
  std::string out(kXmlDeclaration);
  xml_write_start(out, "a:theme",
                  {{"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"}, {"name", name}});
  xml_write_start(out, "a:themeElements");
  xml_write_start(out, "a:clrScheme", {{"name", name}});
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const doc::Rgb colour = i < settings.themeColors.size() ? settings.themeColors[i]
                            : i < defaults.size()            ? defaults[i]
                                                             : doc::Rgb{};
    xml_write_start(out, kSlots[i]);
    xml_write_empty(out, "a:srgbClr", {{"val", hex_rgb(colour)}});
    xml_write_end(out, kSlots[i]);
  }
  xml_write_end(out, "a:clrScheme");
  xml_write_start(out, "a:fontScheme", {{"name", name}});
  for (const auto& [element, face] : {std::pair<std::string_view, const std::string*>{"a:majorFont", &settings.majorFont},
                                     std::pair<std::string_view, const std::string*>{"a:minorFont", &settings.minorFont}}) {
    xml_write_start(out, element);
    xml_write_empty(out, "a:latin", {{"typeface", *face}});
    xml_write_empty(out, "a:ea", {{"typeface", ""}});
    xml_write_empty(out, "a:cs", {{"typeface", ""}});
    xml_write_end(out, element);
  }
  xml_write_end(out, "a:fontScheme");
  xml_write_start(out, "a:fmtScheme", {{"name", name}});
  constexpr std::string_view kSolid = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  xml_write_start(out, "a:fillStyleLst");
  for (int i = 0; i < 3; ++i) out += kSolid;
  xml_write_end(out, "a:fillStyleLst");
  xml_write_start(out, "a:lnStyleLst");
  for (std::string_view width : {"6350", "12700", "19050"}) {
    out += "<a:ln w=\"";
    out += width;
    out += "\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\">";
    out += kSolid;
    out += "<a:prstDash val=\"solid\"/><a:miter lim=\"800000\"/></a:ln>";
  }
  xml_write_end(out, "a:lnStyleLst");
  xml_write_start(out, "a:effectStyleLst");
  for (int i = 0; i < 3; ++i) out += "<a:effectStyle><a:effectLst/></a:effectStyle>";
  xml_write_end(out, "a:effectStyleLst");
  xml_write_start(out, "a:bgFillStyleLst");
  for (int i = 0; i < 3; ++i) out += kSolid;
  xml_write_end(out, "a:bgFillStyleLst");
  xml_write_end(out, "a:fmtScheme");
  xml_write_end(out, "a:themeElements");
  xml_write_empty(out, "a:objectDefaults");
  xml_write_empty(out, "a:extraClrSchemeLst");
  xml_write_end(out, "a:theme");
  return out;
}

// ---- Document properties ----------------------------------------------------------

std::string write_core_xml(const doc::Document& document) {
  const doc::CoreProps& core = document.core;
  const bool anonymous = document.settings.removePersonalInfo;
  std::string out(kXmlDeclaration);
  xml_write_start(out, "cp:coreProperties",
                  {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
                   {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                   {"xmlns:dcterms", "http://purl.org/dc/terms/"},
                   {"xmlns:dcmitype", "http://purl.org/dc/dcmitype/"},
                   {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}});
  auto text = [&](std::string_view name, const std::string& value) {
    if (!value.empty()) xml_write_text_element(out, name, {}, value);
  };
  text("dc:title", core.title);
  text("dc:subject", core.subject);
  if (!anonymous) text("dc:creator", core.creator);
  text("cp:keywords", core.keywords);
  text("dc:description", core.description);
  if (!anonymous) text("cp:lastModifiedBy", core.lastModifiedBy);
  text("cp:category", core.category);
  if (core.revision != 0) xml_write_text_element(out, "cp:revision", {}, std::to_string(core.revision));
  for (const auto& [name, value] : {std::pair<std::string_view, const std::string*>{"dcterms:created", &core.created},
                                    std::pair<std::string_view, const std::string*>{"dcterms:modified", &core.modified}}) {
    if (!value->empty()) xml_write_text_element(out, name, {{"xsi:type", "dcterms:W3CDTF"}}, *value);
  }
  xml_write_end(out, "cp:coreProperties");
  return out;
}

namespace {

std::uint64_t count_paragraphs(const doc::BlockList& blocks, std::uint32_t depth) {
  std::uint64_t n = 0;
  if (depth > 64) return n;
  for (const doc::BlockPtr& block : blocks) {
    if (!block) continue;
    if (block->paragraph() != nullptr) {
      ++n;
    } else if (const doc::Table* table = block->table()) {
      for (const auto& row : table->rows) {
        for (const auto& cell : row.cells) n += count_paragraphs(cell.blocks, depth + 1);
      }
    }
  }
  return n;
}

}  // namespace

std::string write_app_xml(const doc::Document& document) {
  std::string out(kXmlDeclaration);
  xml_write_start(out, "Properties",
                  {{"xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"},
                   {"xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"}});
  xml_write_text_element(out, "Application", {}, "Quillet AI");
  xml_write_text_element(out, "Words", {}, std::to_string(doc::story_word_count(document, doc::StoryRef::body())));
  xml_write_text_element(out, "Paragraphs", {}, std::to_string(count_paragraphs(document.body, 0)));
  xml_write_text_element(out, "DocSecurity", {}, "0");
  static constexpr std::array<std::string_view, 8> kKept = {"Template",      "Manager",       "Company",
                                                            "HyperlinkBase", "ScaleCrop",     "LinksUpToDate",
                                                            "SharedDoc",     "HyperlinksChanged"};
  for (const std::string& line : lines_of(document, kKeyAppKept, 8)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string_view name(line.data(), tab);
    if (std::find(kKept.begin(), kKept.end(), name) == kKept.end()) continue;
    if (document.settings.removePersonalInfo && (name == "Company" || name == "Manager")) continue;
    xml_write_text_element(out, name, {}, std::string_view(line).substr(tab + 1));
  }
  xml_write_end(out, "Properties");
  return out;
}

// ---- Bibliography -------------------------------------------------------------------

namespace {

std::string_view source_type(std::string_view kind) {
  const std::string k = ascii_lower(kind);
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kTypes = {{
      {"art", "Art"},
      {"book", "Book"},
      {"booksection", "BookSection"},
      {"chapter", "BookSection"},
      {"journalarticle", "JournalArticle"},
      {"article", "JournalArticle"},
      {"journal", "JournalArticle"},
      {"articleinaperiodical", "ArticleInAPeriodical"},
      {"periodical", "ArticleInAPeriodical"},
      {"conferenceproceedings", "ConferenceProceedings"},
      {"conference", "ConferenceProceedings"},
      {"proceedings", "ConferenceProceedings"},
      {"report", "Report"},
      {"internetsite", "InternetSite"},
      {"site", "InternetSite"},
      {"website", "InternetSite"},
      {"documentfrominternetsite", "DocumentFromInternetSite"},
      {"electronicsource", "ElectronicSource"},
      {"soundrecording", "SoundRecording"},
      {"performance", "Performance"},
      {"film", "Film"},
      {"interview", "Interview"},
      {"patent", "Patent"},
      {"case", "Case"},
      {"thesis", "Thesis"},
      {"standard", "Standard"},
      {"misc", "Misc"},
      {"other", "Misc"},
      {"", "Book"},
      {"", "Book"},
  }};
  for (const auto& [from, to] : kTypes) {
    if (!from.empty() && from == k) return to;
  }
  return "Book";
}

struct AccessedDate {
  std::string year, month, day;
};

AccessedDate split_accessed(std::string_view accessed) {
  const std::string_view t = base::trim_white_space(accessed);
  const char sep = t.find('-') != std::string_view::npos   ? '-'
                   : t.find('/') != std::string_view::npos ? '/'
                                                           : '\0';
  if (sep == '\0') return {std::string(t), {}, {}};
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = t.find(sep, start);
    pieces.push_back(base::trim_white_space(t.substr(start, at == std::string_view::npos ? t.npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (pieces.size() == 2) return {std::string(pieces[0]), std::string(pieces[1]), {}};
  if (pieces.size() == 3) return {std::string(pieces[0]), std::string(pieces[1]), std::string(pieces[2])};
  return {std::string(t), {}, {}};
}

}  // namespace

std::string write_bibliography_xml(const doc::Document& document) {
  constexpr std::string_view kBib = "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";
  std::string style = "APA";
  if (document.settings.bibStyle) {
    const std::string_view trimmed = base::trim_white_space(*document.settings.bibStyle);
    if (!trimmed.empty()) style = std::string(trimmed);
  }
  std::string selected;
  for (char c : style) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) selected += c;
  }
  if (selected.empty()) selected = "APA";
  selected = "\\" + selected + ".XSL";
  std::string out(kXmlDeclaration);
  xml_write_start(out, "b:Sources", {{"SelectedStyle", selected}, {"StyleName", style}, {"xmlns:b", kBib}, {"xmlns", kBib}});
  for (const doc::Source& src : document.sources) {
    xml_write_start(out, "b:Source");
    xml_write_text_element(out, "b:Tag", {}, src.tag);
    xml_write_text_element(out, "b:SourceType", {}, source_type(src.kind));
    if (!src.author.empty() || !src.editor.empty()) {
      xml_write_start(out, "b:Author");
      if (!src.author.empty()) {
        xml_write_start(out, "b:Author");
        write_bib_name_list(out, src.author);
        xml_write_end(out, "b:Author");
      }
      if (!src.editor.empty()) {
        xml_write_start(out, "b:Editor");
        write_bib_name_list(out, src.editor);
        xml_write_end(out, "b:Editor");
      }
      xml_write_end(out, "b:Author");
    }
    const std::array<std::pair<std::string_view, const std::string*>, 12> fields = {{
        {"b:Title", &src.title},
        {"b:Year", &src.year},
        {"b:Month", &src.month},
        {"b:Day", &src.day},
        {"b:City", &src.city},
        {"b:Publisher", &src.publisher},
        {"b:JournalName", &src.journal},
        {"b:Edition", &src.edition},
        {"b:Volume", &src.volume},
        {"b:Issue", &src.issue},
        {"b:Pages", &src.pages},
        {"b:URL", &src.url},
    }};
    for (const auto& [name, value] : fields) {
      if (!value->empty()) xml_write_text_element(out, name, {}, *value);
    }
    if (!src.accessed.empty()) {
      const AccessedDate date = split_accessed(src.accessed);
      if (!date.year.empty()) xml_write_text_element(out, "b:YearAccessed", {}, date.year);
      if (!date.month.empty()) xml_write_text_element(out, "b:MonthAccessed", {}, date.month);
      if (!date.day.empty()) xml_write_text_element(out, "b:DayAccessed", {}, date.day);
      xml_write_text_element(out, "b:Accessed", {}, src.accessed);
    }
    if (!src.doi.empty()) {
      xml_write_text_element(out, "b:DOI", {}, src.doi);
      xml_write_text_element(out, "b:StandardNumber", {}, src.doi);
    }
    xml_write_end(out, "b:Source");
  }
  xml_write_end(out, "b:Sources");
  return out;
}

std::string write_bibliography_props_xml() {
  std::string out(kXmlDeclaration);
  xml_write_start(out, "ds:datastoreItem",
                  {{"xmlns:ds", "http://schemas.openxmlformats.org/officeDocument/2006/customXml"},
                   {"ds:itemID", "{3315B9A8-2323-4554-B8B2-1234567890AB}"}});
  xml_write_start(out, "ds:schemaRefs");
  xml_write_empty(out, "ds:schemaRef", {{"ds:uri", "http://schemas.openxmlformats.org/officeDocument/2006/bibliography"}});
  xml_write_end(out, "ds:schemaRefs");
  xml_write_end(out, "ds:datastoreItem");
  return out;
}

// ---- Macro project ------------------------------------------------------------------

void write_macro_project(const doc::Document& document, PackageKind kind, PartList& parts, OverrideList& overrides,
                         RelationshipList& document_rels) {
  const auto project = document.passthrough.find("word/vbaProject.bin");
  if (project == document.passthrough.end() || project->second.get() == nullptr || project->second->empty()) return;
  if (!package_kind_has_macros(kind)) {
    docx_warn(kLogWrite, "docx: " + std::string(package_kind_name(kind)) +
                             " can't hold macros; the VBA project is left out");
    return;
  }
  RelationshipList rels;
  std::set<std::string, std::less<>> added;  // lower-cased names this list added
  for (const std::string& line : lines_of(document, kKeyVbaRelated, 64)) {
    if (std::count(line.begin(), line.end(), '\t') != 2) continue;
    const std::size_t t1 = line.find('\t');
    const std::size_t t2 = line.find('\t', t1 + 1);
    const std::string type = line.substr(0, t1);
    const std::string name = line.substr(t1 + 1, t2 - t1 - 1);
    const std::string content_type = line.substr(t2 + 1);
    if (!name.starts_with("word/") || name.size() <= 5) continue;
    const auto stored = document.passthrough.find(name);
    if (stored == document.passthrough.end() || stored->second.get() == nullptr) continue;
    const std::string lower = ascii_lower(name);
    const bool already = added.contains(lower);
    if (lower == "word/vbaproject.bin" || lower == "word/document.xml" || lower.ends_with(".rels")) continue;
    const bool in_list = std::any_of(parts.begin(), parts.end(),
                                     [&](const PackageFile& f) { return ascii_lower(f.name) == lower; });
    if (in_list && !already) continue;
    std::string target = name.substr(5);
    const std::string_view first_segment = std::string_view(target).substr(0, target.find('/'));
    if (first_segment.find(':') != std::string_view::npos) target = "./" + target;
    (void)add_relationship(rels, type, target);
    if (!already) {
      add_package_part(parts, overrides, name, *stored->second, content_type, {});
      added.insert(lower);
    }
  }
  (void)add_relationship(document_rels, "http://schemas.microsoft.com/office/2006/relationships/vbaProject",
                         "vbaProject.bin");
  add_package_part(parts, overrides, "word/vbaProject.bin", *project->second, "application/vnd.ms-office.vbaProject",
                   std::move(rels));
}

// ---- Content types ------------------------------------------------------------------

std::string write_content_types_xml(const DefaultTypeMap& defaults, const OverrideList& overrides) {
  std::string out(kXmlDeclaration);
  xml_write_start(out, "Types", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}});
  xml_write_empty(out, "Default",
                  {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
  xml_write_empty(out, "Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
  for (const auto& [ext, type] : defaults) {
    if (ext == "rels" || ext == "xml") continue;
    xml_write_empty(out, "Default", {{"Extension", ext}, {"ContentType", type}});
  }
  for (const auto& [name, type] : overrides) xml_write_empty(out, "Override", {{"PartName", name}, {"ContentType", type}});
  xml_write_end(out, "Types");
  return out;
}

}  // namespace inkwright::docx
