// The state with which one pass pours the body into pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <doc/document.h>
#include <doc/list_labels.h>

#include "cache.h"
#include "layout/fields.h"
#include "layout/pages.h"

namespace inkwright::doc {
struct Table;
}

namespace inkwright::layout {

struct PageCounts;

/// A story laid out as one continuous flow at one width, never broken.
struct BlockFlow {
  std::vector<PageItem> items;  ///< relative to the flow's top-left corner
  float height = 0;
};

class Flow {
 public:
  Flow(const doc::Document& document, LayoutCache& cache, const LayoutOptions& options, const PageCounts& counts);
  void run();

  std::vector<Page> pages;
  std::vector<std::uint32_t> produced_section_pages;
  bool page_fields = false;
  bool print = true;

 private:
  static constexpr std::uint32_t kMaxDepth = 16;

  ParaLayoutHandle lay_paragraph(const doc::BlockPtr& block, const doc::Paragraph& para, float width,
                                 doc::ListCounters& counters, const FieldContext& fields);
  BlockFlow layout_block_flow(const doc::BlockList& blocks, StoryRef story, const BlockPath& prefix, float width,
                              std::uint32_t depth, doc::ListCounters& counters, const FieldContext& fields);
  /// Hook of the table layout: one row of a table laid out as a unit.
  BlockFlow layout_row(const doc::Table& table, std::uint32_t row, StoryRef story, const BlockPath& table_path,
                       float width, std::uint32_t depth, doc::ListCounters& counters, const FieldContext& fields);
  [[nodiscard]] FieldContext field_context() const;
  [[nodiscard]] const doc::SectionProps& sp() const;
  [[nodiscard]] bool at_top() const;
  [[nodiscard]] std::optional<std::uint32_t> header_part_for(bool footer, std::uint8_t variant) const;
  [[nodiscard]] std::vector<std::size_t> collapsed_paragraphs() const;
  float place_header_footer(Page& page, bool footer, std::optional<std::uint32_t> part);
  void page_border_items(Page& page) const;
  void set_columns(float from_y);
  void start_page(std::size_t block);
  void next_column_or_page(std::size_t block);
  void begin_section(std::size_t index, std::size_t block);
  void emit_fragment(const BlockPath& path, const ParaLayoutHandle& pl, std::uint64_t first, std::uint64_t end,
                     float x, float top);
  float keep_chain_height(std::size_t block, float width);
  void place_paragraph(std::size_t block, const doc::BlockPtr& ptr, const doc::Paragraph& para, bool collapsed);
  /// Places one body table; the table layout replaces the row-by-row placement here.
  void place_table(std::size_t block, const doc::Table& table);

  const doc::Document& document;
  LayoutCache& cache;
  const LayoutOptions& options;
  const PageCounts& counts;
  std::uint64_t opts_hash = 0;
  bool paged = true;
  std::vector<doc::SectionEntry> sections;
  std::size_t sec = 0;
  bool current = false;
  bool section_first_page = true;
  doc::HeaderSet headers, footers;
  doc::HeaderSet previous_headers, previous_footers;
  std::optional<std::uint32_t> pending_number;
  std::size_t decorations = 0;  ///< body items a new page starts with
  doc::ListCounters counters;
  float page_width = 0;
  float body_top = 0, body_bottom = 0;
  std::vector<std::pair<float, float>> columns;  ///< (x, width)
  std::size_t column = 0;
  float region_top = 0;
  float y = 0;
  bool column_has_content = false;
  bool after_hard_break = false;
  float prev_after = 0;
  std::optional<std::string> prev_style;
  bool prev_contextual = false;
};

}  // namespace inkwright::layout
