// The styles part reader.
#include "docx/read_styles.h"

#include <algorithm>
#include <array>

#include <doc/style_resolution.h>
#include <doc/table_regions.h>

#include "docx/ooxml_values.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxStyles = 10000;
constexpr std::size_t kMaxRegionsPerStyle = 64;
constexpr std::size_t kMaxLatentStylesBytes = 1048576;
constexpr std::int64_t kMaxBandSize = 1000;

bool is_true_word(std::optional<std::string_view> v) { return v && (*v == "1" || *v == "true"); }

std::optional<std::string> mapped_val(const DocxReadContext& ctx, const XmlElement& style, std::string_view child) {
  const auto v = xml_child_val(style, child);
  if (!v || v->empty()) return std::nullopt;
  return map_style_id(ctx, *v);
}

/// Lower-case built-in names get the capitalisation of the built-in sheet.
std::string normalise_style_name(std::string_view name) {
  struct Entry {
    std::string_view file;
    std::string_view model;
  };
  static constexpr Entry kNames[] = {
      {"caption", "Caption"},
      {"header", "Header"},
      {"footer", "Footer"},
      {"footnote text", "Footnote Text"},
      {"footnote reference", "Footnote Reference"},
      {"endnote text", "Endnote Text"},
      {"endnote reference", "Endnote Reference"},
      {"annotation text", "Annotation Text"},
      {"annotation reference", "Annotation Reference"},
      {"annotation subject", "Annotation Subject"},
      {"table of figures", "Table of Figures"},
      {"normal indent", "Normal Indent"},
      {"line number", "Line Number"},
      {"page number", "Page Number"},
      {"index heading", "Index Heading"},
      {"envelope address", "Envelope Address"},
      {"envelope return", "Envelope Return"},
      {"toa heading", "TOA Heading"},
      {"table of authorities", "Table of Authorities"},
  };
  for (const auto& e : kNames)
    if (e.file == name) return std::string(e.model);
  static constexpr Entry kFamilies[] = {{"heading ", "Heading "}, {"toc ", "TOC "}, {"index ", "Index "}};
  for (const auto& f : kFamilies) {
    if (name.size() == f.file.size() + 1 && name.starts_with(f.file) && name.back() >= '0' && name.back() <= '9')
      return std::string(f.model) + name.back();
  }
  return std::string(name);
}

doc::StyleKind kind_from(std::optional<std::string_view> type) {
  if (type == "character") return doc::StyleKind::Character;
  if (type == "table") return doc::StyleKind::Table;
  if (type == "numbering") return doc::StyleKind::Numbering;
  return doc::StyleKind::Paragraph;
}

std::string_view standard_default_id(doc::StyleKind kind) {
  switch (kind) {
    case doc::StyleKind::Paragraph: return "Normal";
    case doc::StyleKind::Character: return "DefaultParagraphFont";
    case doc::StyleKind::Table: return "TableNormal";
    case doc::StyleKind::Numbering: return "NoList";
  }
  return "Normal";
}

std::optional<std::uint32_t> band_size(const XmlElement& tbl_pr, std::string_view name) {
  const auto v = xml_child_val(tbl_pr, name);
  if (!v) return std::nullopt;
  const auto n = parse_ooxml_int(*v);
  if (!n) return std::nullopt;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(*n, 0, kMaxBandSize));
}

std::optional<doc::CellVAlign> region_valign(const XmlElement* tc_pr) {
  if (tc_pr == nullptr) return std::nullopt;
  const XmlElement* v = xml_child(*tc_pr, "w:vAlign");
  if (v == nullptr) return std::nullopt;
  const auto val = xml_attr(*v, "w:val");
  if (!val) return std::nullopt;
  if (*val == "center") return doc::CellVAlign::Center;
  if (*val == "bottom") return doc::CellVAlign::Bottom;
  return doc::CellVAlign::Top;
}

void read_table_style(const DocxReadContext& ctx, const XmlElement& el, doc::Style& style) {
  doc::TableStyleParts parts;
  if (const XmlElement* tbl_pr = xml_child(el, "w:tblPr")) {
    if (const XmlElement* b = xml_child(*tbl_pr, "w:tblBorders")) parts.borders = read_borders(*b);
    if (const XmlElement* s = xml_child(*tbl_pr, "w:shd")) parts.fill = read_shading(ctx, *s);
    if (const XmlElement* m = xml_child(*tbl_pr, "w:tblCellMar")) parts.cellMargins = read_margin_array(*m);
    parts.bandSize = band_size(*tbl_pr, "w:tblStyleRowBandSize");
    parts.colBandSize = band_size(*tbl_pr, "w:tblStyleColBandSize");
  }
  std::size_t seen = 0;
  for (const auto& node : el.children) {
    const XmlElement* region_el = node.element();
    if (region_el == nullptr || region_el->name != "w:tblStylePr") continue;
    if (seen++ >= kMaxRegionsPerStyle) break;
    const auto type = xml_attr(*region_el, "w:type");
    if (!type) continue;
    const auto region = doc::table_region_from_name(*type);
    if (!region) continue;
    const XmlElement* tc_pr = xml_child(*region_el, "w:tcPr");
    const XmlElement* p_pr = xml_child(*region_el, "w:pPr");
    const XmlElement* r_pr = xml_child(*region_el, "w:rPr");
    doc::PartFormat format;
    if (r_pr != nullptr) format.chr = read_rpr(ctx, *r_pr);
    if (tc_pr != nullptr) {
      if (const XmlElement* s = xml_child(*tc_pr, "w:shd")) format.fill = read_shading(ctx, *s);
      if (const XmlElement* b = xml_child(*tc_pr, "w:tcBorders")) format.borders = read_borders(*b);
    }
    format.vAlign = region_valign(tc_pr);
    std::optional<doc::ParaProps> para;
    if (p_pr != nullptr) {
      para = read_ppr(ctx, *p_pr).first;
      format.align = para->align;
    }
    if (*region != doc::TableRegion::WholeTable) {
      doc::set_table_style_region_format(parts, *region, format);
      continue;
    }
    if (para) doc::para_props_apply(style.para, *para);
    doc::char_props_apply(style.chr, format.chr);
    if (format.fill) parts.fill = format.fill;
    if (const XmlElement* tbl_pr = xml_child(*region_el, "w:tblPr")) {
      if (const XmlElement* b = xml_child(*tbl_pr, "w:tblBorders")) parts.borders = read_borders(*b);
    }
    if (format.vAlign) {
      doc::PartFormat only_valign;
      only_valign.vAlign = format.vAlign;
      parts.regions[doc::TableRegion::WholeTable] = only_valign;
    }
  }
  if (!(parts == doc::TableStyleParts{})) style.table = std::move(parts);
}

std::optional<doc::Style> read_style(const DocxReadContext& ctx, const XmlElement& el) {
  const auto raw_id = xml_attr(el, "w:styleId");
  if (!raw_id || raw_id->empty()) return std::nullopt;
  doc::Style s;
  s.id = map_style_id(ctx, *raw_id);
  s.kind = kind_from(xml_attr(el, "w:type"));
  const auto name = xml_child_val(el, "w:name");
  s.name = name ? normalise_style_name(*name) : s.id;
  s.basedOn = mapped_val(ctx, el, "w:basedOn");
  if (s.basedOn && *s.basedOn == s.id) s.basedOn.reset();
  s.next = mapped_val(ctx, el, "w:next");
  s.linked = mapped_val(ctx, el, "w:link");
  if (const auto p = xml_child_val(el, "w:uiPriority")) {
    if (const auto n = parse_ooxml_int(*p))
      s.priority = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*n, 0, 4294967295LL));
  }
  const auto flag = [&](std::string_view child) {
    const XmlElement* c = xml_child(el, child);
    return c != nullptr && ooxml_on_off(*c);
  };
  s.quick = flag("w:qFormat");
  if (const XmlElement* semi = xml_child(el, "w:semiHidden"); semi != nullptr && ooxml_on_off(*semi)) {
    s.hidden = true;
  } else {
    s.hidden = flag("w:hidden");
  }
  s.builtin = !is_true_word(xml_attr(el, "w:customStyle"));
  s.locked = flag("w:locked");
  s.default_ = is_true_word(xml_attr(el, "w:default")) && s.id != standard_default_id(s.kind);
  if (const XmlElement* p_pr = xml_child(el, "w:pPr")) s.para = read_ppr(ctx, *p_pr).first;
  if (const XmlElement* r_pr = xml_child(el, "w:rPr")) s.chr = read_rpr(ctx, *r_pr);
  if (s.kind == doc::StyleKind::Table) read_table_style(ctx, el, s);
  return s;
}

void add_default_paragraph_alias(DocxReadContext& ctx, const XmlElement& root) {
  const XmlElement* default_para = nullptr;
  for (const auto& node : root.children) {
    const XmlElement* el = node.element();
    if (el == nullptr || el->name != "w:style") continue;
    if (xml_attr(*el, "w:styleId") == std::optional<std::string_view>("Normal")) return;
    if (default_para == nullptr && xml_attr(*el, "w:type") == std::optional<std::string_view>("paragraph") &&
        is_true_word(xml_attr(*el, "w:default")))
      default_para = el;
  }
  if (default_para == nullptr) return;
  if (const auto id = xml_attr(*default_para, "w:styleId")) ctx.style_ids[std::string(*id)] = "Normal";
}

/// Level-only list references of styles take the list id of their nearest
/// numbered ancestor, or are dropped.
void inherit_style_numbering(doc::StyleSheet& sheet) {
  std::vector<std::optional<std::uint32_t>> resolved(sheet.styles.size());
  for (std::size_t i = 0; i < sheet.styles.size(); ++i) {
    const doc::Style& s = sheet.styles[i];
    if (!s.para.numbering || s.para.numbering->num != kNumIdFromStyle || !s.basedOn) continue;
    const doc::StyleChain chain = doc::style_chain(sheet, *s.basedOn);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const auto& n = (*it)->para.numbering;
      if (n && n->num != kNumIdFromStyle) {
        resolved[i] = n->num;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < sheet.styles.size(); ++i) {
    auto& n = sheet.styles[i].para.numbering;
    if (!n || n->num != kNumIdFromStyle) continue;
    if (resolved[i]) {
      n->num = *resolved[i];
    } else {
      n.reset();
    }
  }
  if (sheet.defaultPara.numbering && sheet.defaultPara.numbering->num == kNumIdFromStyle)
    sheet.defaultPara.numbering.reset();
}

}  // namespace

doc::StyleSheet read_styles_xml(DocxReadContext& ctx, const XmlElement& root) {
  add_default_paragraph_alias(ctx, root);
  doc::StyleSheet sheet = doc::empty_style_sheet();
  sheet.defaultParaPresent = false;
  if (const XmlElement* defaults = xml_child(root, "w:docDefaults")) {
    const XmlElement* r_default = xml_child(*defaults, "w:rPrDefault");
    const XmlElement* p_default = xml_child(*defaults, "w:pPrDefault");
    sheet.defaultParaPresent = p_default != nullptr;
    if (r_default != nullptr) {
      if (const XmlElement* r_pr = xml_child(*r_default, "w:rPr")) sheet.defaultChr = read_rpr(ctx, *r_pr);
    }
    if (p_default != nullptr) {
      if (const XmlElement* p_pr = xml_child(*p_default, "w:pPr")) sheet.defaultPara = read_ppr(ctx, *p_pr).first;
    }
  }
  if (!sheet.defaultChr.size) sheet.defaultChr.size = 10.0f;

  if (const XmlElement* latent = xml_child(root, "w:latentStyles")) {
    std::string text;
    xml_write_element(*latent, text, 0);
    if (text.size() <= kMaxLatentStylesBytes) sheet.latentStyles = std::move(text);
  }

  std::size_t seen = 0;
  for (const auto& node : root.children) {
    const XmlElement* el = node.element();
    if (el == nullptr || el->name != "w:style") continue;
    if (seen++ >= kMaxStyles) break;
    if (auto style = read_style(ctx, *el)) doc::style_sheet_put(sheet, std::move(*style));
  }

  inherit_style_numbering(sheet);
  const bool any_quick = std::any_of(sheet.styles.begin(), sheet.styles.end(), [](const doc::Style& s) { return s.quick; });
  if (!any_quick) doc::add_builtin_quick_styles(sheet);
  return sheet;
}

std::expected<void, DocxError> read_styles_part(const PartMap& parts, std::string_view part, DocxReadContext& ctx,
                                                doc::StyleSheet& sheet) {
  auto root = read_xml_part(parts, part);
  if (!root) return std::unexpected(std::move(root.error()));
  if (!*root) return {};
  sheet = read_styles_xml(ctx, **root);
  return {};
}

}  // namespace inkwright::docx
