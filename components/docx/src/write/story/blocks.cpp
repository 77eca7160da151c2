// The walk over a story's blocks and the w:p element of each paragraph: its
// properties, the paragraph mark's revisions, the section break, the note
// reference mark, the watermark run and the table-of-contents wrapper.
#include <algorithm>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/paragraph.h>

#include "docx/xml_writer.h"
#include "write/sdt/sdt_writer.h"
#include "write/story/story_internal.h"
#include "write/story/story_routines.h"

namespace inkwright::docx {

namespace {

using story::document_of;

constexpr std::uint32_t kMaxDepth = 25;
constexpr std::string_view kTocSdtStart =
    "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/>"
    "</w:docPartObj></w:sdtPr><w:sdtContent>";

bool mark_sets_nothing(const doc::CharProps& mark) {
  doc::CharProps plain = mark;
  plain.link.reset();
  plain.ins.reset();
  plain.del.reset();
  plain.fmt_change = std::nullopt;
  return doc::char_props_is_default(plain);
}

bool holds_own_note_ref(const WriterState& state, const doc::Paragraph& paragraph) {
  if (!state.note_kind) return false;
  return std::any_of(paragraph.objects.begin(), paragraph.objects.end(), [&](const doc::InlineObject& o) {
    const auto* ref = o.get<doc::InlineObject::NoteRef>();
    return ref && ref->kind == *state.note_kind && ref->id == state.note_id;
  });
}

bool splits_drop_cap(const doc::Paragraph& p) {
  if (!p.props.drop_cap || *p.props.drop_cap == 0 || p.text.empty()) return false;
  const auto first = story::decode_utf8(p.text, 0);
  switch (first.code) {
    case 0x09: case 0x0A: case 0x0C: case 0x0E: case 0xFFFC: return false;
    default: break;
  }
  return p.text.size() > first.length;
}

}  // namespace

void write_paragraph(WriterState& state, std::string& out, const doc::Paragraph& paragraph, RelationshipList& rels,
                     bool is_body, std::uint32_t depth, bool drop_cap_part) {
  const doc::Document& document = document_of(state);
  if (auto it = state.para_ids.find(&paragraph); it != state.para_ids.end()) {
    xml_write_start(out, "w:p", {{"w14:paraId", it->second}, {"w14:textId", "77777777"}});
  } else {
    out += "<w:p>";
  }
  doc::ParaProps props = paragraph.props;
  if (!drop_cap_part) props.drop_cap.reset();

  const doc::CharProps& mark = paragraph.mark;
  const auto mark_elements = mark_revision_elements(document.revisions, mark.ins, mark.del);
  const bool mark_rpr = !mark_sets_nothing(mark) || !mark_elements.empty() || mark.fmt_change;
  const bool section_here = is_body && paragraph.section.has_value();

  if (section_here || !(props == doc::ParaProps{}) || mark_rpr) {
    out += "<w:pPr>";
    if (props.num_change) {
      ChangeAttrList attrs = revision_attrs(state, props.num_change->rev);
      attrs.push_back({"w:original", props.num_change->original});
      write_para_props(out, props, drop_cap_part, &attrs);
    } else {
      write_para_props(out, props, drop_cap_part, nullptr);
    }
    if (mark_rpr) {
      out += "<w:rPr>";
      for (const MarkRevisionElement& e : mark_elements) {
        RevisionStamp stamp = revision_id_author_date(state, e.revision);
        std::vector<XmlAttrView> attrs{{"w:id", stamp.id}, {"w:author", stamp.author}};
        if (!stamp.date.empty()) attrs.emplace_back("w:date", stamp.date);
        xml_write_empty(out, e.name, std::span<const XmlAttrView>(attrs));
      }
      write_run_props(out, mark);
      if (mark.fmt_change) write_rpr_change(state, out, *mark.fmt_change);
      out += "</w:rPr>";
    }
    if (section_here) write_sect_pr(state, out, *paragraph.section, rels);
    if (props.fmt_change) {
      xml_write_start_with(out, "w:pPrChange", revision_attrs(state, props.fmt_change->rev));
      out += "<w:pPr>";
      write_para_props(out, props.fmt_change->old, false, nullptr);
      out += "</w:pPr></w:pPrChange>";
    }
    out += "</w:pPr>";
  }

  if (state.note_kind && !state.note_ref_mark.empty() && !holds_own_note_ref(state, paragraph)) {
    out += "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>";
    xml_write_empty(out, state.note_ref_mark);
    out += "</w:r>";
    state.note_ref_mark.clear();
  }
  if (depth == 0 && state.watermark_run) {
    out += *state.watermark_run;
    state.watermark_run.reset();
  }
  if (state.toc_field_begins_here) {
    state.toc_field_begins_here = false;
    if (auto deferred = std::exchange(state.deferred_field, nullptr)) {
      open_revision_wrappers(state, out, deferred->props);
      write_field_begin(state, out, deferred->instr, deferred->locked, deferred->dirty, {}, deferred->props);
      close_revision_wrappers(state, out, deferred->props);
    }
  }
  const bool toc_end = std::exchange(state.toc_field_ends_here, false);
  const std::vector<std::uint64_t> marks = std::exchange(state.control_marks, {});
  write_paragraph_content(state, out, paragraph, rels, depth, marks);
  if (toc_end) out += "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";

  std::vector<MoveRef> refs;
  for (auto [rev, to] : collect_move_revision_refs(document.revisions, mark.del, mark.ins)) refs.push_back({rev, to});
  write_move_ranges(state, out, refs);
  out += "</w:p>";
}

void write_paragraph_block(WriterState& state, std::string& out, const doc::Paragraph& paragraph,
                           RelationshipList& rels, bool is_body, std::uint32_t depth) {
  std::vector<std::uint64_t> marks = std::exchange(state.control_marks, {});
  if (!splits_drop_cap(paragraph)) {
    state.control_marks = std::move(marks);
    write_paragraph(state, out, paragraph, rels, is_body, depth, false);
    return;
  }
  const auto first = story::decode_utf8(paragraph.text, 0);
  doc::Paragraph head = paragraph;
  auto tail = doc::para_split_off(head, first.length);
  if (!tail) {
    state.control_marks = std::move(marks);
    write_paragraph(state, out, paragraph, rels, is_body, depth, false);
    return;
  }
  if (paragraph.props.drop_cap_font) {
    const std::string& font = *paragraph.props.drop_cap_font;
    if (font.find_first_not_of(" \t\r\n") != std::string::npos)
      for (doc::Run& run : head.runs) run.props.font = font;
  }
  head.section.reset();
  // The letter paragraph stands in for the first character only; the mark of
  // the real paragraph stays with the rest.
  tail->mark = paragraph.mark;
  tail->props.drop_cap.reset();
  tail->section = paragraph.section;
  write_paragraph(state, out, head, rels, false, depth, true);
  state.control_marks = offsets_after_first_char(marks, first.code);
  // The rest is the paragraph that ends the story, so it keeps its paragraph id.
  const auto id = state.para_ids.find(&paragraph);
  const bool has_id = id != state.para_ids.end();
  if (has_id) state.para_ids.emplace(&*tail, std::string(id->second));
  write_paragraph(state, out, *tail, rels, is_body, depth, false);
  if (has_id) state.para_ids.erase(&*tail);
}

void write_blocks(WriterState& state, std::string& out, const doc::BlockList& blocks, RelationshipList& rels,
                  bool is_body, std::uint32_t depth) {
  if (depth >= kMaxDepth) {
    out += "<w:p/>";
    return;
  }
  const ContentControlPlan plan = plan_content_controls(blocks);
  std::optional<std::pair<std::size_t, std::size_t>> toc;
  if (is_body) toc = find_toc_range(blocks);
  bool deferred = false;

  std::size_t index = 0;
  const doc::Block* last = nullptr;
  for (const doc::BlockPtr& ptr : blocks) {
    const std::size_t i = index++;
    if (!ptr) continue;
    const doc::Block& block = *ptr;
    last = &block;
    const ContentControlPlanEntry& entry = plan.at(i);
    for (const doc::ContentControl& control : entry.open_before) write_sdt_start(out, control);
    if (toc) {
      if (i == toc->first) {
        out += kTocSdtStart;
        state.in_toc_head = true;
      }
      if (i == toc->first + 1 && deferred) state.toc_field_begins_here = true;
      if (i == toc->second && deferred) state.toc_field_ends_here = true;
    }
    if (const doc::Table* table = block.table()) {
      write_table(state, out, *table, rels, depth);
    } else if (const doc::Paragraph* paragraph = block.paragraph()) {
      state.control_marks = entry.run_marks;
      write_paragraph_block(state, out, *paragraph, rels, is_body, depth);
    }
    if (toc) {
      if (i == toc->first) {
        state.in_toc_head = false;
        deferred = state.deferred_field != nullptr;
      }
      if (i == toc->second) out += kSdtClose;
    }
    for (std::uint32_t k = 0; k < entry.close_after; ++k) out += kSdtClose;
  }
  if (depth == 0) write_move_ranges(state, out, {});
  if (!last || last->table()) {
    if (depth == 0 && state.watermark_run) {
      out += "<w:p>";
      out += *state.watermark_run;
      out += "</w:p>";
      state.watermark_run.reset();
    } else {
      out += "<w:p/>";
    }
  }
}

}  // namespace inkwright::docx
