// w:sectPr: the header and footer references of a section (naming their
// parts and relating them from the document part, and routing empty header
// slots to the watermark header), then the page and layout properties and the
// tracked formatting change.
#include <doc/document.h>

#include "docx/xml_writer.h"
#include "write/package/part_writers.h"
#include "write/story/story_internal.h"

namespace inkwright::docx {

namespace {

constexpr std::size_t kWatermarkChars = 200;

/// A watermark whose text, cut to its first 200 characters, is not blank.
bool has_active_watermark(const doc::Document& document) {
  if (!document.settings.watermark) return false;
  std::string_view text = document.settings.watermark->text;
  std::size_t i = 0;
  for (std::size_t n = 0; n < kWatermarkChars && i < text.size(); ++n) {
    const auto ch = story::decode_utf8(text, i);
    if (!story::is_unicode_space(ch.code)) return true;
    i += ch.length;
  }
  return false;
}

std::string file_for(WriterState& state, std::uint32_t id, bool footer) {
  std::size_t same_kind = 0;
  for (const HeaderFooterFile& f : state.header_footer_files) {
    if (f.is_footer != footer) continue;
    if (f.part_id == id) return f.file_name;
    ++same_kind;
  }
  std::string name = std::string(footer ? "footer" : "header") + std::to_string(same_kind + 1) + ".xml";
  state.header_footer_files.push_back(HeaderFooterFile{name, id, footer});
  return name;
}

}  // namespace

void write_sect_pr(WriterState& state, std::string& out, const doc::SectionProps& section, RelationshipList& rels) {
  const doc::Document& document = story::document_of(state);
  out += "<w:sectPr>";
  doc::HeaderSet headers = section.headers;
  const std::uint32_t watermark = state.watermark_header_id;
  std::optional<std::uint32_t>* slots[3] = {&headers.default_, &headers.first, &headers.even};
  if (has_active_watermark(document)) {
    const bool wanted[3] = {true, section.title_page, document.settings.evenOddHeaders};
    for (std::size_t k = 0; k < 3; ++k)
      if (wanted[k] && !state.header_inheritance[k].set && !slots[k]->has_value()) *slots[k] = watermark;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    if (!slots[k]->has_value()) continue;
    state.header_inheritance[k].set = true;
    state.header_inheritance[k].part = **slots[k];
  }
  constexpr std::string_view kTypes[3] = {"default", "first", "even"};
  for (const bool footer : {false, true}) {
    const doc::HeaderSet& set = footer ? section.footers : headers;
    const std::optional<std::uint32_t>* values[3] = {&set.default_, &set.first, &set.even};
    for (std::size_t k = 0; k < 3; ++k) {
      if (!values[k]->has_value()) continue;
      const std::uint32_t id = **values[k];
      if (footer || id != watermark) {
        const auto part = document.parts.find(id);
        if (part == document.parts.end() ||
            (part->second.kind != doc::PartKind::Header && part->second.kind != doc::PartKind::Footer))
          continue;
      }
      const std::string file = file_for(state, id, footer);
      const std::string rid = add_relationship(rels, office_rel_type(footer ? "footer" : "header"), file);
      xml_write_empty(out, footer ? "w:footerReference" : "w:headerReference", {{"w:type", kTypes[k]}, {"r:id", rid}});
    }
  }
  write_section_props(out, section);
  if (section.fmt_change) {
    xml_write_start_with(out, "w:sectPrChange", revision_attrs(state, section.fmt_change->rev));
    out += "<w:sectPr>";
    write_section_props(out, section.fmt_change->old);
    out += "</w:sectPr></w:sectPrChange>";
  }
  out += "</w:sectPr>";
}

}  // namespace inkwright::docx
