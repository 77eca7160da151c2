// The package reader: finds the main document part, reads the package-level
// parts in their fixed order around the body, and finishes what the stories
// left (move pairing, text-box chains, well-formedness).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <doc/story.h>

#include "docx/encryption.h"
#include "docx/flat_opc.h"
#include "docx/glossary.h"
#include "docx/part_lookup.h"
#include "docx/passthrough.h"
#include "docx/read_body.h"
#include "docx/read_ranges.h"
#include "docx/read_sets.h"
#include "docx/reader.h"
#include "docx/toc_fixups.h"
#include "docx/read_doc_props.h"
#include "docx/read_settings.h"
#include "docx/read_theme.h"
#include "docx/zip.h"
#include "entry_internal.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kDefaultMain = "word/document.xml";
constexpr std::uint64_t kMaxWordXml = 1'073'741'824;

std::string main_part_name(std::span<const Relationship> rels) {
  for (const Relationship& r : rels) {
    if (!part_names_match(r.rel_type, rel_type::kOfficeDocument)) continue;
    if (r.external) break;
    return r.target;
  }
  return std::string(kDefaultMain);
}

void read_optional_part(ReadContext& ctx, std::span<const Relationship> rels, std::string_view type,
                        std::string_view role,
                        const std::function<std::expected<void, DocxError>(ReadContext&, std::string_view)>& reader) {
  if (!reader) return;
  auto name = find_part_by_type(rels, type);
  if (!name) return;
  if (auto r = reader(ctx, *name); !r) warn_unreadable(role, r.error());
}

}  // namespace

void keep_unmodelled_settings(ReadContext& ctx, std::string_view settings_part) {
  SharedBytes bytes = part_get(*ctx.package, settings_part);
  if (!bytes || !settings_need_keeping(std::span<const std::uint8_t>(*bytes))) return;
  // The buffer is immutable and shared with the package: no copy is needed.
  ctx.doc.passthrough[std::string(kKeySettingsOrig)] = doc::SharedBytes(std::shared_ptr<const doc::Bytes>(bytes));
}

void finish_moves(ReadContext& ctx) {
  const auto complete = complete_move_names(move_name_sides(ctx.doc.revisions), ctx.move_names);
  for (doc::Revision& r : ctx.doc.revisions) {
    if (r.move_name && !complete.contains(*r.move_name)) r.move_name.reset();
  }
}

void link_text_box_chains(ReadContext& ctx) {
  auto links = ctx.text_box_links;
  std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  links.erase(std::unique(links.begin(), links.end(),
                          [](const auto& a, const auto& b) {
                            return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b);
                          }),
              links.end());
  std::size_t i = 0;
  while (i < links.size()) {
    std::size_t j = i;
    while (j < links.size() && std::get<0>(links[j]) == std::get<0>(links[i])) ++j;
    if (std::get<1>(links[i]) == 0) {
      std::size_t end = std::min(j, i + 256);
      for (std::size_t k = i; k + 1 < end; ++k) {
        auto it = ctx.doc.parts.find(std::get<2>(links[k]));
        if (it != ctx.doc.parts.end()) it->second.body.next = std::get<2>(links[k + 1]);
      }
    }
    i = j;
  }
}

std::expected<doc::Document, DocxError> read_docx_package(const PartMap& parts) {
  std::vector<Relationship> package_rels = read_relationships(parts, "");
  std::string main = main_part_name(package_rels);
  SharedBytes bytes = part_get(parts, main);
  if (!bytes) return std::unexpected(DocxError::missing_part(main));
  auto root = xml_parse(std::span<const std::uint8_t>(*bytes));
  if (!root) return std::unexpected(root.error());
  if (root->name != "w:document") return std::unexpected(DocxError::not_word("root element is " + root->name));
  std::vector<Relationship> rels = read_relationships(parts, main);

  ReadContext ctx;
  ctx.package = &parts;
  ctx.main_part = main;
  ctx.doc = doc::document_new();
  ctx.doc.body.clear();
  ctx.readers = default_prop_readers();

  if (auto name = find_part_by_type(rels, rel_type::kFontTable)) {
    // Kept raw before parsing, with the embedded fonts it relates to, so a
    // save writes them back even when the table does not parse.
    keep_part_tree(ctx, *name);
    read_font_table_part(parts, *name, ctx.doc.settings);
  }
  seed_theme_context(ctx.props, ctx.doc.settings);
  if (auto name = find_part_by_type(rels, rel_type::kTheme)) read_theme_part(parts, *name, ctx.props, ctx.doc.settings);
  std::optional<std::string> settings_part = find_part_by_type(rels, rel_type::kSettings);
  bool settings_parsed = false;
  if (settings_part) {
    // First pass: what the styles need of the settings (theme language, colour map).
    auto parsed = read_xml_part(parts, *settings_part);
    settings_parsed = parsed && *parsed;
    if (settings_parsed) read_settings_theme_xml(**parsed, ctx.props);
  }
  read_optional_part(ctx, rels, rel_type::kStyles, "styles", ctx.readers.styles);
  read_optional_part(ctx, rels, rel_type::kNumbering, "numbering", ctx.readers.numbering);
  read_optional_part(ctx, rels, rel_type::kSettings, "settings", ctx.readers.settings);
  if (settings_parsed) keep_unmodelled_settings(ctx, *settings_part);
  if (auto name = find_part_by_type(rels, rel_type::kFootnotes)) {
    if (auto r = read_notes_part(ctx, *name, true); !r) warn_unreadable("footnotes", r.error());
  }
  if (auto name = find_part_by_type(rels, rel_type::kEndnotes)) {
    if (auto r = read_notes_part(ctx, *name, false); !r) warn_unreadable("endnotes", r.error());
  }
  read_comments(ctx, rels);
  read_package_bibliography(parts, main, ctx.doc.sources, ctx.doc.settings.bibStyle);
  if (const XmlElement* background = xml_child(*root, "w:background")) read_page_background(ctx, *background, rels);

  if (const XmlElement* body = xml_child(*root, "w:body")) {
    ctx.doc.body = read_story(ctx, *body, rels);
    fix_up_toc(ctx.doc);
    normalize_toc_headings(ctx.doc.body);
    if (const XmlElement* sect = xml_child(*body, "w:sectPr")) ctx.doc.lastSection = read_section(ctx, *sect, rels);
  }
  if (auto& wm = ctx.doc.settings.watermark; wm && wm->size) {
    doc::Watermark automatic = *wm;
    automatic.size.reset();
    auto [w, h] = doc::watermark_size(automatic, ctx.doc.lastSection.page_w, ctx.doc.lastSection.page_h);
    if (std::fabs(wm->size->first - w) < 0.06f && std::fabs(wm->size->second - h) < 0.06f) wm->size.reset();
  }

  read_core_props_part(parts, ctx.doc.core);
  read_custom_props_part(parts, ctx.doc.customProps);
  if (auto name = find_part_by_type(package_rels, rel_type::kExtendedProperties)) {
    auto app = read_xml_part(parts, *name);
    if (app && *app) keep_extended_properties(ctx, **app);
  }
  keep_vba_project(ctx, rels);
  read_glossary(ctx, rels);
  keep_package_roots(ctx, package_rels, rels, *root);
  store_part_manifest(ctx);

  finish_moves(ctx);
  link_text_box_chains(ctx);
  if (ctx.needs_range_fixup) fix_up_ranges(ctx.doc, ctx.range_ends);
  doc::fix_up_blocks(ctx.doc);
  return std::move(ctx.doc);
}

std::expected<doc::Document, DocxError> docx_decode(std::span<const std::uint8_t> bytes) {
  if (is_encrypted_package(bytes)) return docx_decode_with_password(bytes, std::nullopt);
  auto parts = read_zip_parts(bytes);
  if (!parts) return std::unexpected(parts.error());
  return read_docx_package(*parts);
}

std::expected<doc::Document, DocxError> docx_decode_with_password(std::span<const std::uint8_t> bytes,
                                                                  std::optional<std::string_view> password) {
  if (!is_encrypted_package(bytes)) return docx_decode(bytes);
  auto plain = decrypt_package(bytes, password);
  if (!plain) return std::unexpected(plain.error());
  std::expected<doc::Document, DocxError> result;
  {
    auto parts = read_zip_parts(std::span<const std::uint8_t>(plain->data(), plain->size()));
    if (!parts) {
      result = std::unexpected(parts.error());
    } else {
      result = read_docx_package(*parts);
    }
  }
  // The buffer wipes itself (data and spare capacity) when released.
  plain->clear();
  plain->shrink_to_fit();
  return result;
}

std::expected<doc::Document, DocxError> word_xml_decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxWordXml)
    return std::unexpected(DocxError::limit_exceeded("XML file of " + std::to_string(bytes.size()) + " bytes"));
  switch (sniff_word_xml(bytes)) {
    case WordXmlKind::FlatOpc: return flat_opc_decode(bytes);
    case WordXmlKind::Word2003Xml:
      // Word 2003 XML needs its converter, which this build does not have.
      return std::unexpected(DocxError::not_word("Word 2003 XML documents are not supported"));
    case WordXmlKind::Neither: break;
  }
  return std::unexpected(DocxError::not_word_xml());
}

}  // namespace inkwright::docx
