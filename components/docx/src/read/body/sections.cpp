// Footnotes and endnotes parts, and sections with the header and footer
// stories they refer to.
#include "body_internal.h"
#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxParts = 49'999;

doc::SectionProps default_section() { return doc::SectionProps{}; }

}  // namespace

std::expected<void, DocxError> read_notes_part(ReadContext& ctx, std::string_view part, bool footnotes) {
  auto parsed = read_xml_part(*ctx.package, part);
  if (!parsed) return std::unexpected(parsed.error());
  if (!*parsed) return {};
  const XmlElement& root = **parsed;
  std::vector<Relationship> rels = read_relationships(*ctx.package, part);
  std::string_view wanted = footnotes ? "w:footnote" : "w:endnote";
  doc::NoteSeparators& seps = footnotes ? ctx.doc.footnoteSeparators : ctx.doc.endnoteSeparators;
  auto& ids = footnotes ? ctx.footnote_ids : ctx.endnote_ids;
  doc::NoteKind kind = footnotes ? doc::NoteKind::Footnote : doc::NoteKind::Endnote;
  for (const XmlElement* note : xml_child_elements(root.children)) {
    if (note->name != wanted) continue;
    std::string_view type = xml_attr(*note, "w:type").value_or("normal");
    std::optional<doc::BlockList>* slot = type == "separator"               ? &seps.separator
                                          : type == "continuationSeparator" ? &seps.continuationSeparator
                                          : type == "continuationNotice"    ? &seps.continuationNotice
                                                                            : nullptr;
    if (slot) {
      if (*slot) continue;
      ctx.in_note_separator = true;
      doc::BlockList blocks = read_story(ctx, *note, rels);
      ctx.in_note_separator = false;
      if (blocks.empty()) blocks.push_back(doc::make_block(doc::paragraph_new()));
      *slot = std::move(blocks);
      continue;
    }
    if (type != "normal") continue;
    auto id = parse_ooxml_int(xml_attr(*note, "w:id").value_or(""));
    if (!id) continue;
    if (ctx.doc.parts.size() > kMaxParts) break;
    std::uint32_t part_id =
        doc::add_part_id(ctx.doc, footnotes ? doc::PartKind::Footnote : doc::PartKind::Endnote, {});
    ctx.note_kind = kind;
    ctx.note_part_id = part_id;
    doc::BlockList blocks = read_story(ctx, *note, rels);
    ctx.note_kind.reset();
    ctx.note_part_id = 0;
    if (auto it = ctx.doc.parts.find(part_id); it != ctx.doc.parts.end() && part_id != 0 && !blocks.empty())
      it->second.blocks = std::move(blocks);
    ids[*id] = part_id;
  }
  return {};
}

doc::SectionProps read_section(ReadContext& ctx, const XmlElement& sect_pr, std::span<const Relationship> rels) {
  SectionPropsRead read;
  if (ctx.readers.section_props) read = ctx.readers.section_props(ctx, sect_pr);
  doc::SectionProps props = std::move(read.props);
  if (const XmlElement* change = xml_child(sect_pr, "w:sectPrChange")) {
    doc::PropChange<doc::SectionProps> pc;
    pc.old = default_section();
    if (const XmlElement* old = xml_child(*change, "w:sectPr"); old && ctx.readers.section_props)
      pc.old = ctx.readers.section_props(ctx, *old).props;
    pc.rev = intern_revision(ctx, doc::RevisionKind::Format, *change, std::nullopt);
    props.fmt_change = std::move(pc);
  }
  // Header and footer references are read here when the section reader gave none.
  if (read.refs.empty()) {
    for (const XmlElement* e : xml_child_elements(sect_pr.children)) {
      bool footer = e->name == "w:footerReference";
      if (!footer && e->name != "w:headerReference") continue;
      read.refs.push_back(HeaderFooterRef{std::string(xml_attr(*e, "w:type").value_or("default")),
                                          std::string(xml_attr(*e, "r:id").value_or("")), footer});
    }
  }
  for (const HeaderFooterRef& ref : read.refs) {
    auto rel = find_relationship(rels, ref.rel_id);
    if (!rel || rel->external) continue;
    std::optional<std::uint32_t> id;
    if (auto it = ctx.header_footer_parts.find(rel->target); it != ctx.header_footer_parts.end()) {
      id = it->second;
    } else if (ctx.doc.parts.size() <= kMaxParts && ctx.header_depth <= 3) {
      std::uint32_t part_id =
          doc::add_part_id(ctx.doc, ref.footer ? doc::PartKind::Footer : doc::PartKind::Header, {});
      ctx.header_footer_parts.emplace(rel->target, part_id);
      id = part_id;
      auto parsed = read_xml_part(*ctx.package, rel->target);
      if (parsed && *parsed) {
        std::vector<Relationship> part_rels = read_relationships(*ctx.package, rel->target);
        StoryReadState state;
        state.in_header_footer = true;
        ++ctx.header_depth;
        doc::BlockList blocks;
        read_story_blocks(ctx, state, **parsed, part_rels, blocks, 0);
        if (ctx.header_depth > 0) --ctx.header_depth;
        flush_pending_markers(state, blocks);
        if (auto it = ctx.doc.parts.find(part_id); it != ctx.doc.parts.end() && part_id != 0 && !blocks.empty())
          it->second.blocks = std::move(blocks);
      }
    }
    if (!id) continue;
    doc::HeaderSet& set = ref.footer ? props.footers : props.headers;
    if (ref.type == "even") {
      set.even = *id;
    } else if (ref.type == "first") {
      set.first = *id;
    } else {
      set.default_ = *id;
    }
  }
  return props;
}

}  // namespace inkwright::docx
