// Helpers shared by the document walks: paragraph visits in document order
// without a depth limit, and the placeholders of a paragraph with their objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/paragraph.h>

namespace inkwright::doc::walks {

/// Calls f(paragraph) for every paragraph of the list in document order, nested
/// tables at any depth; an explicit stack keeps deep nesting off the call stack.
template <typename F>
void for_each_list_paragraph(const BlockList& blocks, F&& f) {
  struct Frame {
    BlockList::const_iterator next;
    BlockList::const_iterator end;
  };
  std::vector<Frame> stack{{blocks.begin(), blocks.end()}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.end) {
      stack.pop_back();
      continue;
    }
    const BlockPtr& block = *top.next++;
    if (!block) continue;
    if (const Paragraph* p = block->paragraph()) {
      f(*p);
      continue;
    }
    const Table& t = *block->table();
    // Cells pushed last-first so the first cell is walked first.
    for (auto row = t.rows.rbegin(); row != t.rows.rend(); ++row)
      for (auto cell = row->cells.rbegin(); cell != row->cells.rend(); ++cell)
        stack.push_back({cell->blocks.begin(), cell->blocks.end()});
  }
}

/// Calls f(offset, object) for each placeholder of the paragraph that has an
/// object, in text order.
template <typename F>
void for_each_placeholder(const Paragraph& p, F&& f) {
  if (p.objects.empty()) return;
  constexpr std::string_view kMark = "\xEF\xBF\xBC";
  std::size_t index = 0;
  for (std::size_t pos = p.text.find(kMark); pos != std::string::npos && index < p.objects.size();
       pos = p.text.find(kMark, pos + kMark.size()), ++index)
    f(static_cast<std::uint64_t>(pos), p.objects[index]);
}

/// What an object contributes to plain text: a field's result, an equation's
/// linear text, a ruby's base, a tab for a positional tab, kept markup's text.
inline void append_object_text(std::string& out, const InlineObject& o) {
  if (const auto* f = o.get<InlineObject::Field>()) out += f->result;
  else if (const auto* e = o.get<InlineObject::Equation>()) out += e->linear;
  else if (const auto* r = o.get<InlineObject::Ruby>()) out += r->base;
  else if (o.is<InlineObject::PositionalTab>()) out += '\t';
  else if (const auto* q = o.get<InlineObject::Opaque>()) out += q->text;
}

/// The text-box part ids an object shows: a shape's story, or the stories of a
/// group's direct shape children.
void object_text_box_ids(const InlineObject& obj, std::vector<std::uint32_t>& out);

/// True when the document holds the part and it is a text box.
[[nodiscard]] bool is_text_box_part(const Document& doc, std::uint32_t id);

}  // namespace inkwright::doc::walks
