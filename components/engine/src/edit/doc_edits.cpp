// Document-level edits over the model's paragraph operations.
#include "doc_edits.h"

#include <algorithm>

#include <doc/story.h>

namespace inkwright::engine {

doc::EditResult<doc::Pos> insert_text_at(doc::Document& document, const doc::Pos& pos, std::string_view text,
                                         const doc::CharProps& props) {
  auto para = doc::locate_paragraph(document, pos.story, pos.path);
  if (!para) return std::unexpected(std::move(para.error()));
  auto inserted = doc::para_insert_text(**para, pos.off, text, props);
  if (!inserted) return std::unexpected(std::move(inserted.error()));
  doc::Pos after = pos;
  after.off += *inserted;
  return after;
}

doc::EditResult<doc::Pos> split_paragraph(doc::Document& document, const doc::Pos& pos) {
  if (pos.path.empty()) return std::unexpected(doc::EditError::no_paragraph(pos.path));
  auto list = doc::locate_blocks(document, pos.story, pos.path);
  if (!list) return std::unexpected(std::move(list.error()));
  auto& blocks = **list;
  std::uint32_t index = pos.path.back();
  if (index >= blocks.size() || !blocks[index] || !blocks[index]->paragraph())
    return std::unexpected(doc::EditError::no_paragraph(pos.path));
  doc::Paragraph& para = *doc::make_block_unique(blocks[index]).paragraph();
  auto tail = doc::para_split_off(para, pos.off);
  if (!tail) return std::unexpected(std::move(tail.error()));
  tail->props = para.props;
  tail->mark = para.mark;
  // A section break stays with the paragraph that now ends the text.
  tail->section = std::exchange(para.section, std::nullopt);
  para.rev = doc::next_rev();
  tail->rev = doc::next_rev();
  blocks.insert(blocks.begin() + index + 1, doc::make_block(std::move(*tail)));
  doc::Pos next = pos;
  next.path.back() = index + 1;
  next.off = 0;
  return next;
}

doc::EditResult<doc::Pos> delete_range(doc::Document& document, const doc::Pos& a, const doc::Pos& b) {
  auto [start, end] = doc::order_positions(a, b);
  if (start.story != end.story) return std::unexpected(doc::EditError::message("the range ends lie in different stories"));
  if (start.path == end.path) {
    auto para = doc::locate_paragraph(document, start.story, start.path);
    if (!para) return std::unexpected(std::move(para.error()));
    auto deleted = doc::para_delete_range(**para, start.off, end.off);
    if (!deleted) return std::unexpected(std::move(deleted.error()));
    return start;
  }
  if (start.path.empty() || end.path.empty() || start.path.size() != end.path.size() ||
      !std::equal(start.path.begin(), start.path.end() - 1, end.path.begin()))
    return std::unexpected(doc::EditError::message("the range crosses a table boundary"));
  auto list = doc::locate_blocks(document, start.story, start.path);
  if (!list) return std::unexpected(std::move(list.error()));
  auto& blocks = **list;
  std::uint32_t first = start.path.back();
  std::uint32_t last = end.path.back();
  if (last >= blocks.size() || !blocks[first] || !blocks[first]->paragraph())
    return std::unexpected(doc::EditError::no_paragraph(start.path));
  if (!blocks[last] || !blocks[last]->paragraph()) return std::unexpected(doc::EditError::no_paragraph(end.path));
  // Check both cuts before changing anything.
  const doc::Paragraph& first_view = *blocks[first]->paragraph();
  const doc::Paragraph& last_view = *blocks[last]->paragraph();
  if (start.off > first_view.text.size()) return std::unexpected(doc::EditError::not_char_boundary(start.off));
  if (end.off > last_view.text.size()) return std::unexpected(doc::EditError::not_char_boundary(end.off));
  doc::Paragraph tail_source = last_view;
  auto tail = doc::para_split_off(tail_source, end.off);
  if (!tail) return std::unexpected(std::move(tail.error()));
  doc::Paragraph& head = *doc::make_block_unique(blocks[first]).paragraph();
  auto cut = doc::para_delete_range(head, start.off, head.text.size());
  if (!cut) return std::unexpected(std::move(cut.error()));
  // The joined paragraph ends where the last one ended: its mark and break.
  head.mark = tail_source.mark;
  head.section = tail_source.section;
  doc::para_append(head, std::move(*tail));
  head.rev = doc::next_rev();
  blocks.erase(blocks.begin() + first + 1, blocks.begin() + last + 1);
  return start;
}

doc::EditResult<doc::BlockPtr> remove_block(doc::Document& document, const doc::StoryRef& story,
                                            const doc::Path& path) {
  if (path.empty()) return std::unexpected(doc::EditError::no_paragraph(path));
  auto list = doc::locate_blocks(document, story, path);
  if (!list) return std::unexpected(std::move(list.error()));
  auto& blocks = **list;
  if (path.back() >= blocks.size()) return std::unexpected(doc::EditError::no_paragraph(path));
  doc::BlockPtr removed = std::move(blocks[path.back()]);
  blocks.erase(blocks.begin() + path.back());
  if (blocks.empty() || !blocks.back() || blocks.back()->table()) blocks.push_back(doc::make_block(doc::paragraph_new()));
  return removed;
}

}  // namespace inkwright::engine
