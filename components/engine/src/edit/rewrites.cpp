// Rewrites of single elements for the paste, Format Painter, find and table
// commands.
#include <engine/rewrites.h>

#include <algorithm>
#include <limits>

namespace inkwright::engine {

namespace {

std::optional<std::uint32_t> remap_revision(std::uint32_t index, const PasteMaps& maps) {
  if (index >= maps.revision_count) return std::nullopt;
  const std::uint64_t moved = static_cast<std::uint64_t>(maps.revision_base) + index;
  if (moved > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(moved);
}

void remap_mark(std::optional<std::uint32_t>& mark, const PasteMaps& maps) {
  if (mark) mark = remap_revision(*mark, maps);
}

// A change record whose revision did not come along is removed.
template <class Record>
void remap_record(doc::Box<Record>& record, const PasteMaps& maps) {
  if (!record) return;
  if (auto moved = remap_revision(record->rev, maps)) {
    record->rev = *moved;
  } else {
    record.reset();
  }
}

void remap_char_props(doc::CharProps& props, const PasteMaps& maps) {
  remap_mark(props.ins, maps);
  remap_mark(props.del, maps);
  remap_record(props.fmt_change, maps);
}

}  // namespace

void paint_range_run(doc::CharProps& run, const doc::CharProps& copied) {
  doc::CharProps painted = doc::char_props_marks_only(run);
  doc::char_props_apply(painted, copied);
  run = std::move(painted);
}

void paint_word_run(doc::CharProps& run, const doc::CharProps& copied) {
  std::optional<std::string> link = run.link;
  paint_range_run(run, copied);
  run.link = std::move(link);
}

void paint_paragraph(doc::ParaProps& props, const doc::ParaProps& copied) { props = copied; }

void merge_paste_paragraph(doc::Paragraph& para, const doc::ParaProps& para_props, const doc::CharProps& typed) {
  para.props = para_props;
  for (auto& run : para.runs) {
    const doc::CharProps own = std::move(run.props);
    doc::CharProps merged = typed;
    if (own.bold == true) merged.bold = true;
    if (own.italic == true) merged.italic = true;
    if (own.strike == true) merged.strike = true;
    if (own.underline && *own.underline != doc::Underline{}) merged.underline = own.underline;
    merged.link = own.link;
    merged.ins = own.ins;
    merged.del = own.del;
    merged.text_effects.reset();
    merged.fmt_change.reset();
    run.props = std::move(merged);
  }
  para.rev = doc::next_rev();
}

void remap_pasted_paragraph(doc::Paragraph& para, const PasteMaps& maps) {
  if (para.props.numbering && para.props.numbering->num != 0) {
    auto it = maps.lists.find(para.props.numbering->num);
    para.props.numbering->num = it == maps.lists.end() ? 0 : it->second;
  }
  for (auto& run : para.runs) remap_char_props(run.props, maps);
  remap_char_props(para.mark, maps);
  remap_record(para.props.fmt_change, maps);
  remap_record(para.props.num_change, maps);
  for (auto& object : para.objects) {
    if (auto* image = object.get<doc::InlineObject::Image>()) {
      auto it = maps.media.find(image->media);
      if (it != maps.media.end()) image->media = it->second;
    }
  }
}

void clear_pasted_section_links(doc::Paragraph& para) {
  if (!para.section) return;
  para.section->headers = doc::HeaderSet{};
  para.section->footers = doc::HeaderSet{};
  para.section->title_page = false;
}

void mark_paragraph_inserted(doc::Paragraph& para, std::uint32_t revision) {
  for (auto& run : para.runs) {
    run.props.ins = revision;
    run.props.fmt_change.reset();
  }
  para.mark.ins.reset();
  para.mark.del.reset();
}

void unquote_paragraph(doc::Paragraph& para, float indent_left, float indent_right) {
  if (para.props.style != std::optional<std::string>("Quote")) return;
  para.props.style.reset();
  if (!para.props.indent_left) para.props.indent_left = indent_left;
  if (!para.props.indent_right) para.props.indent_right = indent_right;
  para.rev = doc::next_rev();
}

void set_all_cell_widths(std::span<doc::CellProps*> cells, float width) {
  for (doc::CellProps* cell : cells)
    if (cell) cell->width = width;
}

std::optional<doc::Pos> search_offset_to_pos(std::span<const SearchSegment> segments, std::span<const doc::Path> paths,
                                             const doc::StoryRef& story, std::uint64_t offset, bool at_end) {
  auto it = std::partition_point(segments.begin(), segments.end(), [&](const SearchSegment& s) {
    const std::uint64_t end = s.start + s.len;
    return at_end ? end < offset : end <= offset;
  });
  if (it == segments.end()) return std::nullopt;
  const SearchSegment& segment = *it;
  if (at_end ? offset <= segment.start : offset < segment.start) return std::nullopt;
  if (segment.para >= paths.size()) return std::nullopt;
  doc::Path path = paths[segment.para];
  if (segment.is_break && offset > segment.start) {
    if (path.empty() || path.back() == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    ++path.back();
    return doc::Pos{story, std::move(path), 0};
  }
  return doc::Pos{story, std::move(path), segment.para_off + (offset - segment.start)};
}

std::optional<std::string> capture_text(std::string_view text, const CaptureSpans& groups, std::size_t group) {
  if (group >= groups.size() || !groups[group]) return std::nullopt;
  const auto [from, to] = *groups[group];
  if (from > to || to > text.size()) return std::nullopt;
  return std::string(text.substr(from, to - from));
}

doc::Paragraph labelled_paragraph(std::string_view label, std::string_view value) {
  doc::CharProps bold;
  bold.bold = true;
  doc::Paragraph para = doc::paragraph_with_text(std::string(label) + "  ", bold);
  if (!value.empty()) (void)doc::para_insert_text(para, para.text.size(), value, doc::CharProps{});
  return para;
}

std::pair<doc::Pos, doc::ParaProps> pos_with_para_props(const doc::Pos& pos, const doc::Paragraph& para) {
  return {pos, para.props};
}

CommandError clipboard_empty_error() { return CommandError::failed("the clipboard is empty"); }
CommandError bad_rtf_error(std::string_view message) { return CommandError::failed("bad RTF: " + std::string(message)); }
CommandError focus_not_laid_out_error() { return CommandError::failed("`focus` isn't laid out"); }
CommandError no_text_at_to_error() { return CommandError::bad_parameters("no text at `to`"); }

}  // namespace inkwright::engine
