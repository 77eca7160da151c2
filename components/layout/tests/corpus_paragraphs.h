// Every paragraph of a document with the width it is laid out at: body
// paragraphs at their section's column width, cell paragraphs at their
// cell's grid width less the default cell margins.
#pragma once

#include <algorithm>
#include <vector>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/table.h>

namespace inkwright::layout::testing_support {

struct WidthParagraph {
  const doc::Paragraph* para = nullptr;
  float width = 0;
};

inline float column_width(const doc::SectionProps& s) {
  float w = s.page_w - s.margin_left - s.margin_right - s.gutter;
  const auto& c = s.columns;
  if (c.count > 1) w = (w - c.space * float(c.count - 1)) / float(c.count);
  return std::max(w, 12.0f);
}

inline void collect_blocks(const doc::BlockList& blocks, float width, int depth, std::vector<WidthParagraph>& out) {
  for (const auto& bp : blocks) {
    if (!bp) continue;
    if (const auto* p = bp->paragraph()) {
      out.push_back({p, width});
    } else if (const auto* t = bp->table(); t && depth < 16) {
      for (const auto& row : t->rows) {
        std::size_t col = 0;
        for (const auto& cell : row.cells) {
          float w = 0;
          for (std::uint32_t k = 0; k < std::max<std::uint32_t>(cell.props.span, 1); ++k)
            if (col + k < t->grid.size()) w += t->grid[col + k];
          col += std::max<std::uint32_t>(cell.props.span, 1);
          if (!(w > 0)) w = width / float(std::max<std::size_t>(row.cells.size(), 1));
          collect_blocks(cell.blocks, std::max(w - 10.8f, 12.0f), depth + 1, out);
        }
      }
    }
  }
}

inline std::vector<WidthParagraph> document_paragraphs(const doc::Document& d) {
  std::vector<WidthParagraph> out;
  const auto sections = doc::document_sections(d);
  std::size_t s = 0;
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    while (s + 1 < sections.size() && sections[s].last_block < i) ++s;
    const float w = sections.empty() ? column_width(d.lastSection) : column_width(*sections[s].props);
    doc::BlockList one;
    const auto& bp = d.body[i];
    if (const auto* p = bp ? bp->paragraph() : nullptr) out.push_back({p, w});
    else if (bp && bp->table()) {
      std::vector<WidthParagraph> cells;
      doc::BlockList single{bp};
      collect_blocks(single, w, 0, cells);
      out.insert(out.end(), cells.begin(), cells.end());
    }
  }
  return out;
}

}  // namespace inkwright::layout::testing_support
