// Fragments made from and turned into plain text, the lone equation of a
// fragment, and joining fragments with their parts renumbered.
#include <doc/fragments.h>

#include <limits>

#include <doc/block_tree.h>
#include <doc/story_text.h>

#include "range/fragment_util.h"

namespace inkwright::doc {
namespace {

/// Decodes one UTF-8 character at `i` (advancing it); malformed bytes read as
/// U+FFFD one at a time.
char32_t next_char(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const auto bk = static_cast<unsigned char>(s[i + k]);
    if ((bk & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (bk & 0x3F);
  }
  i += n;
  return c;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <typename Map>
bool renumber_paragraph(Paragraph& p, const Map& ids) {
  bool changed = false;
  for (InlineObject& obj : p.objects) {
    changed |= detail::for_each_shape_story(obj, detail::GroupDepth::Any, [&](std::optional<std::uint32_t>& ref) {
      auto it = ids.find(*ref);
      if (it == ids.end()) return false;
      ref = it->second;
      return true;
    });
  }
  if (changed) p.rev = next_rev();
  return changed;
}

template <typename Map>
bool block_needs_renumbering(const Block& b, const Map& ids) {
  bool any = false;
  for_each_paragraph_in_block(b, [&](const Paragraph& p) {
    for (const InlineObject& obj : p.objects) {
      any |= detail::for_each_shape_story(obj, detail::GroupDepth::Any,
                                          [&](const std::optional<std::uint32_t>& ref) { return ids.contains(*ref); });
    }
  });
  return any;
}

}  // namespace

Fragment blocks_from_plain_text(std::string_view text) {
  Fragment out;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    std::string_view line = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.blocks.emplace_back(paragraph_with_text(line, CharProps{}));
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  return out;
}

std::string plain_text_of_blocks(const std::vector<Block>& blocks) {
  Document doc;
  doc.body.reserve(blocks.size());
  // Aliasing pointers that own nothing: the text walk only reads.
  for (const Block& b : blocks) doc.body.push_back(BlockPtr(BlockPtr{}, const_cast<Block*>(&b)));
  return story_plain_text(doc, StoryRef::body(), TextMode::Plain);
}

std::optional<std::pair<std::string, bool>> single_equation_of_fragment(const std::vector<Block>& blocks) {
  const InlineObject::Equation* found = nullptr;
  for (const Block& b : blocks) {
    const Paragraph* p = b.paragraph();
    if (!p) return std::nullopt;
    std::size_t i = 0;
    while (i < p->text.size()) {
      const char32_t c = next_char(p->text, i);
      if (is_white_space(c)) continue;
      if (c != 0xFFFC || found) return std::nullopt;
      found = p->objects.empty() ? nullptr : p->objects.front().get<InlineObject::Equation>();
      if (!found) return std::nullopt;
    }
  }
  if (!found) return std::nullopt;
  return std::pair{found->linear, found->display};
}

void append_fragment(Fragment& target, Fragment source) {
  if (source.blocks.empty()) return;
  const Block& last = source.blocks.back();
  const Paragraph* last_para = last.paragraph();
  if (source.blocks.size() == 1 || last.table() || (last_para && !last_para->text.empty())) {
    Paragraph extra = paragraph_new();
    if (last_para) extra.props = last_para->props;
    source.blocks.emplace_back(std::move(extra));
  }

  std::map<std::uint32_t, std::uint32_t> ids;
  std::uint32_t next = 1;
  if (!target.parts.empty()) {
    const std::uint32_t top = target.parts.rbegin()->first;
    next = top == std::numeric_limits<std::uint32_t>::max() ? top : top + 1;
  }
  for (const auto& [old_id, part] : source.parts) {
    ids.emplace(old_id, next);
    if (next != std::numeric_limits<std::uint32_t>::max()) ++next;
  }

  for (Block& b : source.blocks) {
    if (block_needs_renumbering(b, ids))
      for_each_paragraph_in_block_mut(b, [&](Paragraph& p) { renumber_paragraph(p, ids); });
  }
  for (auto& [old_id, part] : source.parts) {
    for (std::size_t i = 0; i < part.blocks.size(); ++i) {
      if (!part.blocks[i] || !block_needs_renumbering(*part.blocks[i], ids)) continue;
      for_each_paragraph_in_block_mut(part.blocks.mut_block(i), [&](Paragraph& p) { renumber_paragraph(p, ids); });
    }
    target.parts.insert_or_assign(ids.at(old_id), std::move(part));
  }

  if (target.blocks.size() >= 2) {
    const Paragraph* tail = target.blocks.back().paragraph();
    if (tail && tail->text.empty()) target.blocks.pop_back();
  }
  for (Block& b : source.blocks) target.blocks.push_back(std::move(b));
}

void note_part_ids(const std::map<std::uint32_t, Part>& parts, bool footnotes, bool endnotes,
                   std::set<std::uint32_t>& ids) {
  for (const auto& [id, part] : parts) {
    if ((footnotes && part.kind == PartKind::Footnote) || (endnotes && part.kind == PartKind::Endnote)) ids.insert(id);
  }
}

}  // namespace inkwright::doc
