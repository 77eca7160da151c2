// The list level writer and the numbering part built from the document's
// abstract list definitions and list instances.
#include <set>

#include <doc/document.h>
#include <doc/numbering.h>

#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

constexpr std::size_t kMaxLevels = 9;
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

/// The level an override applies to: stored numbers of 8 or more count as 8.
std::size_t override_level(std::uint8_t stored) { return std::min<std::size_t>(stored, kMaxLevels - 1); }

void write_abstract(std::string& out, const doc::AbstractNum& a, std::set<std::string, std::less<>>& nsids) {
  const std::string id = num(a.id);
  xml_write_start(out, "w:abstractNum", {{"w:abstractNumId", id}});
  // Two definitions sharing an nsid would be merged by readers; keep it once.
  if (a.nsid && nsids.insert(*a.nsid).second) xml_write_val_element(out, "w:nsid", *a.nsid);
  const std::string_view multi = a.multi_level_type ? std::string_view(*a.multi_level_type)
                                 : a.levels.size() < 2 ? std::string_view("singleLevel")
                                                       : std::string_view("multilevel");
  xml_write_val_element(out, "w:multiLevelType", multi);
  if (a.tmpl) xml_write_val_element(out, "w:tmpl", *a.tmpl);
  if (a.name) xml_write_val_element(out, "w:name", *a.name);
  const std::size_t n = std::min(a.levels.size(), kMaxLevels);
  for (std::size_t i = 0; i < n; ++i) write_num_level(out, static_cast<std::uint32_t>(i), a.levels[i]);
  xml_write_end(out, "w:abstractNum");
}

void write_num(std::string& out, const doc::Num& n) {
  const std::string id = num(n.id);
  xml_write_start(out, "w:num", {{"w:numId", id}});
  xml_write_val_element(out, "w:abstractNumId", num(n.abstractId));
  for (std::size_t k = 0; k < kMaxLevels; ++k) {
    const std::pair<std::uint8_t, std::uint32_t>* start = nullptr;
    for (const auto& s : n.startOverrides) {
      if (override_level(s.first) == k) {
        start = &s;
        break;
      }
    }
    const std::pair<std::uint8_t, doc::Level>* level = nullptr;
    for (const auto& l : n.levelOverrides) {
      if (override_level(l.first) == k) {
        level = &l;
        break;
      }
    }
    if (start == nullptr && level == nullptr) continue;
    const std::string ilvl = num(static_cast<std::int64_t>(k));
    xml_write_start(out, "w:lvlOverride", {{"w:ilvl", ilvl}});
    if (start != nullptr) xml_write_val_element(out, "w:startOverride", num(start->second));
    if (level != nullptr) write_num_level(out, static_cast<std::uint32_t>(k), level->second);
    xml_write_end(out, "w:lvlOverride");
  }
  xml_write_end(out, "w:num");
}

}  // namespace

void write_num_level(std::string& out, std::uint32_t index, const doc::Level& level) {
  const std::string ilvl = num(index);
  xml_write_start(out, "w:lvl", {{"w:ilvl", ilvl}});
  xml_write_val_element(out, "w:start", num(level.start));
  xml_write_val_element(out, "w:numFmt", doc::num_fmt_name(level.format));
  if (!level.restart) {
    xml_write_val_element(out, "w:lvlRestart", "0");
  } else if (level.restartAfter && *level.restartAfter >= 1 && *level.restartAfter <= 9) {
    xml_write_val_element(out, "w:lvlRestart", num(*level.restartAfter));
  }
  if (level.style) xml_write_val_element(out, "w:pStyle", *level.style);
  if (level.legal) xml_write_empty(out, "w:isLgl");
  if (level.suffix != doc::LevelSuffix::Tab) xml_write_val_element(out, "w:suff", model_name(level.suffix));
  xml_write_val_element(out, "w:lvlText", level.text);
  xml_write_val_element(out, "w:lvlJc", ooxml_name(kParaJcNames, level.align));
  xml_write_start(out, "w:pPr");
  if (level.tab && std::isfinite(*level.tab)) {
    const std::string pos = twips(std::clamp<double>(*level.tab, -1584.0, 1584.0));
    xml_write_start(out, "w:tabs");
    xml_write_empty(out, "w:tab", {{"w:val", "num"}, {"w:pos", pos}});
    xml_write_end(out, "w:tabs");
  }
  const std::string left = twips(level.indent);
  if (level.hanging < 0) {
    const std::string first = twips(-static_cast<double>(level.hanging));
    xml_write_empty(out, "w:ind", {{"w:left", left}, {"w:firstLine", first}});
  } else {
    // A NaN hanging is not below zero and is written as a hanging indent of 0.
    const std::string hanging = twips(level.hanging);
    xml_write_empty(out, "w:ind", {{"w:left", left}, {"w:hanging", hanging}});
  }
  xml_write_end(out, "w:pPr");
  write_rpr(out, level.chr);
  xml_write_end(out, "w:lvl");
}

std::string write_numbering_xml(const doc::Document& document) {
  std::string out(kDeclaration);
  const std::vector<XmlAttr> root = xml_root_namespace_attrs();
  xml_write_start(out, "w:numbering", std::span<const XmlAttr>(root));
  std::set<std::string, std::less<>> nsids;
  for (const auto& a : document.numbering.abstracts) write_abstract(out, a, nsids);
  for (const auto& n : document.numbering.nums) write_num(out, n);
  xml_write_end(out, "w:numbering");
  return out;
}

}  // namespace inkwright::docx
