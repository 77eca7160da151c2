// The styles part writer (document defaults, latent styles, every style with
// the conditional regions of table styles) and the comment reference style.
#include <doc/document.h>
#include <doc/style_sheet.h>
#include <doc/table_regions.h>

#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_names.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::uint32_t kMaxBandSize = 1000;

constexpr std::array<std::string_view, 4> kBuiltinDefaultIds = {"Normal", "DefaultParagraphFont", "TableNormal",
                                                                 "NoList"};

/// Names written in lower case whatever case they are stored in.
constexpr std::string_view kLowerCaseNames[] = {
    "Caption",         "Header",           "Footer",           "Footnote Text",      "Footnote Reference",
    "Endnote Text",    "Endnote Reference", "Annotation Text", "Annotation Reference", "Annotation Subject",
    "Table of Figures", "Normal Indent",   "Line Number",      "Page Number",        "Index Heading",
    "Envelope Address", "Envelope Return", "TOA Heading",      "Table of Authorities"};

constexpr doc::TableRegion kRegionOrder[] = {
    doc::TableRegion::WholeTable, doc::TableRegion::Band1Vert, doc::TableRegion::Band2Vert,
    doc::TableRegion::Band1Horz,  doc::TableRegion::Band2Horz, doc::TableRegion::FirstCol,
    doc::TableRegion::LastCol,    doc::TableRegion::FirstRow,  doc::TableRegion::LastRow,
    doc::TableRegion::NeCell,     doc::TableRegion::NwCell,    doc::TableRegion::SeCell,
    doc::TableRegion::SwCell};

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string ascii_lowered(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string display_name(const doc::Style& s) {
  const std::string_view name = s.name.empty() ? std::string_view(s.id) : std::string_view(s.name);
  for (const auto n : kLowerCaseNames)
    if (ascii_iequal(name, n)) return ascii_lowered(n);
  static constexpr std::pair<std::string_view, std::string_view> kNumbered[] = {
      {"Heading ", "heading "}, {"TOC ", "toc "}, {"Index ", "index "}};
  for (const auto& [prefix, lower] : kNumbered) {
    if (name.size() == prefix.size() + 1 && name.starts_with(prefix) && name.back() >= '0' && name.back() <= '9')
      return std::string(lower) + name.back();
  }
  return std::string(name);
}

bool chr_sets_something(const doc::CharProps& c) {
  return !doc::char_props_is_default(doc::char_props_without_marks(c));
}

void write_region(std::string& out, doc::TableRegion region, const doc::PartFormat& f) {
  const bool borders = f.borders && region != doc::TableRegion::WholeTable;
  const bool chr = chr_sets_something(f.chr);
  if (!chr && !f.fill && !borders && !f.vAlign && !f.align) return;
  xml_write_start(out, "w:tblStylePr", {{"w:type", doc::table_region_name(region)}});
  if (f.align) {
    doc::ParaProps p;
    p.align = f.align;
    xml_write_start(out, "w:pPr");
    write_para_props(out, p, false, nullptr);
    xml_write_end(out, "w:pPr");
  }
  if (chr) {
    xml_write_start(out, "w:rPr");
    write_run_props(out, f.chr);
    xml_write_end(out, "w:rPr");
  }
  if (borders || f.fill || f.vAlign) {
    xml_write_start(out, "w:tcPr");
    if (borders) write_border_set(out, "w:tcBorders", *f.borders, "w:insideH");
    if (f.fill) write_shading(out, *f.fill);
    if (f.vAlign) xml_write_val_element(out, "w:vAlign", model_name(*f.vAlign));
    xml_write_end(out, "w:tcPr");
  }
  xml_write_end(out, "w:tblStylePr");
}

void write_table_part(std::string& out, const doc::TableStyleParts& t) {
  if (t.bandSize || t.colBandSize || t.borders || t.cellMargins) {
    xml_write_start(out, "w:tblPr");
    if (t.bandSize) xml_write_val_element(out, "w:tblStyleRowBandSize", num(std::min(*t.bandSize, kMaxBandSize)));
    if (t.colBandSize)
      xml_write_val_element(out, "w:tblStyleColBandSize", num(std::min(*t.colBandSize, kMaxBandSize)));
    if (t.borders) write_table_borders(out, "w:tblBorders", *t.borders, "w:insideH");
    if (t.cellMargins) write_cell_margins(out, "w:tblCellMar", *t.cellMargins);
    xml_write_end(out, "w:tblPr");
  }
  for (const auto region : kRegionOrder) write_region(out, region, doc::table_style_region_format(t, region));
}

/// The stored latent-style block as written: one w:latentStyles element in
/// the form the XML writer gives it (what the reader stores is already in that
/// form, so it comes out unchanged). Text that is not such an element would
/// break the whole part and is left out.
std::optional<std::string> latent_styles_markup(std::string_view text) {
  // The stored text carries no namespace declarations of its own.
  std::string doc;
  const std::vector<XmlAttr> ns = xml_root_namespace_attrs();
  xml_write_start(doc, "w:latent", std::span<const XmlAttr>(ns));
  doc += text;
  xml_write_end(doc, "w:latent");
  const auto root = xml_parse(doc);
  if (!root) return std::nullopt;
  const XmlElement* latent = nullptr;
  for (const auto& node : root->children) {
    const XmlElement* e = node.element();
    if (e == nullptr || latent != nullptr || e->name != "w:latentStyles") return std::nullopt;
    latent = e;
  }
  if (latent == nullptr) return std::nullopt;
  std::string out;
  xml_write_element(*latent, out, 0);
  return out;
}

void write_style(std::string& out, const doc::Style& s, const std::array<bool, 4>& kind_has_default) {
  const auto kind = static_cast<std::size_t>(s.kind);
  const bool builtin_default =
      kind < kind_has_default.size() && !kind_has_default[kind] && s.id == kBuiltinDefaultIds[kind];
  std::vector<XmlAttrView> attrs = {{"w:type", model_name(s.kind)}, {"w:styleId", s.id}};
  if (s.default_ || builtin_default) attrs.emplace_back("w:default", "1");
  if (!s.builtin) attrs.emplace_back("w:customStyle", "1");
  xml_write_start(out, "w:style", std::span<const XmlAttrView>(attrs));
  xml_write_val_element(out, "w:name", display_name(s));
  if (s.basedOn) xml_write_val_element(out, "w:basedOn", *s.basedOn);
  if (s.next) xml_write_val_element(out, "w:next", *s.next);
  if (s.linked) xml_write_val_element(out, "w:link", *s.linked);
  if (s.priority) xml_write_val_element(out, "w:uiPriority", num(*s.priority));
  if (s.hidden) {
    xml_write_empty(out, "w:semiHidden");
    xml_write_empty(out, "w:unhideWhenUsed");
  }
  if (s.quick) xml_write_empty(out, "w:qFormat");
  if (s.locked) xml_write_empty(out, "w:locked");
  if (s.kind != doc::StyleKind::Character && !doc::para_props_eq(s.para, doc::ParaProps{})) {
    xml_write_start(out, "w:pPr");
    write_para_props(out, s.para, false, nullptr);
    xml_write_end(out, "w:pPr");
  }
  if (s.kind != doc::StyleKind::Numbering && chr_sets_something(s.chr)) {
    xml_write_start(out, "w:rPr");
    write_run_props(out, s.chr);
    xml_write_end(out, "w:rPr");
  }
  if (s.table) write_table_part(out, *s.table);
  xml_write_end(out, "w:style");
}

}  // namespace

std::string write_styles_part(const doc::StyleSheet& sheet) {
  std::string out(kDeclaration);
  const std::vector<XmlAttr> root = xml_root_namespace_attrs();
  xml_write_start(out, "w:styles", std::span<const XmlAttr>(root));

  xml_write_start(out, "w:docDefaults");
  xml_write_start(out, "w:rPrDefault");
  xml_write_start(out, "w:rPr");
  write_run_props(out, sheet.defaultChr);
  xml_write_end(out, "w:rPr");
  xml_write_end(out, "w:rPrDefault");
  if (sheet.defaultParaPresent || !doc::para_props_eq(sheet.defaultPara, doc::ParaProps{})) {
    xml_write_start(out, "w:pPrDefault");
    xml_write_start(out, "w:pPr");
    write_para_props(out, sheet.defaultPara, false, nullptr);
    xml_write_end(out, "w:pPr");
    xml_write_end(out, "w:pPrDefault");
  }
  xml_write_end(out, "w:docDefaults");

  if (sheet.latentStyles) {
    if (const auto latent = latent_styles_markup(*sheet.latentStyles)) out += *latent;
  }

  std::array<bool, 4> kind_has_default{};
  for (const auto& s : sheet.styles) {
    const auto kind = static_cast<std::size_t>(s.kind);
    if (s.default_ && kind < kind_has_default.size()) kind_has_default[kind] = true;
  }
  for (const auto& s : sheet.styles) write_style(out, s, kind_has_default);
  xml_write_end(out, "w:styles");
  return out;
}

std::string write_styles_part(const doc::Document& document) { return write_styles_part(document.styles); }

std::string comment_reference_style(const doc::Document& document) {
  for (const auto& s : document.styles.styles) {
    if (s.kind == doc::StyleKind::Character && ascii_iequal(s.name, "annotation reference")) return s.id;
  }
  return "CommentReference";
}

}  // namespace inkwright::docx
