// The main pass: sections to pages, body paragraphs poured into columns and
// split across pages under the keep rules, headers, footers and page borders.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <doc/list_labels.h>
#include <doc/paragraph.h>
#include <doc/style_resolution.h>
#include <doc/table.h>

#include "flow.h"
#include "pass.h"

namespace inkwright::layout {

namespace {

constexpr float kTol = 0.01f;
constexpr float kMinTextWidth = 18.0f;
constexpr float kFlowPageHeight = 8.507059e37f;
constexpr std::size_t kMaxKeepChain = 64;

float clean(float v) { return std::isfinite(v) ? v : 0.0f; }
float clean_size(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

std::uint64_t mix_text(std::uint64_t h, std::string_view s) {
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return mix(h, s.size());
}

std::uint64_t options_hash(const LayoutOptions& o) {
  std::uint64_t h = 0;
  h = mix(h, o.hide_deletions | o.hide_moved_from << 1 | o.show_hidden_text << 2 | o.markup_off << 3 |
                 o.changes_in_balloons << 4 | o.check_spelling << 5 | o.show_field_codes << 6);
  h = mix(h, o.numeral_mode);
  h = mix(h, o.view_mode);
  if (o.read_line_spacing) h = mix(h, std::hash<float>{}(*o.read_line_spacing));
  if (o.file_name) h = mix_text(h, *o.file_name);
  if (o.file_path) h = mix_text(h, *o.file_path);
  return h;
}

}  // namespace

ParaLayoutHandle Flow::lay_paragraph(const doc::BlockPtr& block, const doc::Paragraph& para, float width,
                                     doc::ListCounters& counters, const FieldContext& fields) {
  ParaLayoutContext ctx;
  ctx.document = &document;
  ctx.width = std::max(width, kMinTextWidth);
  ctx.field_context = fields;
  ctx.hide_deleted = options.hide_deletions || options.markup_off || options.changes_in_balloons;
  ctx.hide_moved = options.hide_moved_from || options.markup_off;
  ctx.show_hidden = options.show_hidden_text;
  ctx.show_field_codes = options.show_field_codes;
  ctx.numeral = options.numeral_mode;
  ctx.proof_mode = options.check_spelling ? 1 : 2;
  ctx.catalog = cache.catalog;
  ctx.resolver = cache.resolver;
  if (options.view_mode == static_cast<std::uint8_t>(ViewMode::Read) && options.read_line_spacing)
    ctx.spacing_override = {true, *options.read_line_spacing};
  std::uint64_t key_context = opts_hash;
  std::optional<doc::NumRef> num = para.props.numbering;
  if (!num) num = doc::resolve_para_props(document.styles, para.props, nullptr).numbering;
  if (num && num->num != 0) {
    if (auto label = doc::list_label_text(counters, document.numbering, num->num, num->level)) {
      key_context = mix_text(key_context, label->text);
      ctx.list = std::pair{std::move(label->text), std::move(label->level)};
    }
  }
  key_context = mix(key_context, fields.page);
  key_context = mix(key_context, fields.page_count);
  key_context = mix(key_context, fields.section_page_count);
  key_context = mix(key_context, fields.section);
  const ParaCacheKey key{block.get(), ctx.width, key_context};
  cache.used.insert(key);
  if (auto found = cache.paragraphs.find(key); found != cache.paragraphs.end()) {
    ++cache.stats.reused;
    if (found->second.layout->has_page_fields) page_fields = true;
    return found->second.layout;
  }
  auto laid = std::make_shared<const ParaLayout>(layout_paragraph(para, ctx));
  ++cache.stats.laid_out;
  if (laid->has_page_fields) page_fields = true;
  cache.paragraphs.emplace(key, CachedPara{block, laid});
  return laid;
}

Flow::Flow(const doc::Document& d, LayoutCache& c, const LayoutOptions& o, const PageCounts& pc)
    : document(d), cache(c), options(o), counts(pc), opts_hash(options_hash(o)) {
  paged = o.view_mode == static_cast<std::uint8_t>(ViewMode::Print) ||
          o.view_mode == static_cast<std::uint8_t>(ViewMode::Read);
  print = o.view_mode == static_cast<std::uint8_t>(ViewMode::Print);
  sections = doc::document_sections(d);
  if (sections.empty()) sections.push_back({d.body.size() ? d.body.size() - 1 : 0, &d.lastSection});
  produced_section_pages.assign(sections.size(), 0);
}

FieldContext Flow::field_context() const {
  FieldContext f;
  f.page = current ? pages.back().number : 1;
  f.page_count = counts.total;
  f.section_page_count = sec < counts.section_pages.size() ? counts.section_pages[sec] : 1;
  f.section = static_cast<std::uint32_t>(std::min<std::size_t>(sec + 1, 0xFFFFFFFFu));
  f.page_format = sp().page_num_format;
  f.file_name = options.file_name;
  f.file_path = options.file_path;
  return f;
}

BlockFlow Flow::layout_block_flow(const doc::BlockList& blocks, StoryRef story, const BlockPath& prefix, float width,
                                  std::uint32_t depth, doc::ListCounters& counters, const FieldContext& fields) {
  BlockFlow flow;
  if (depth > kMaxDepth) return flow;
  float y = 0;
  std::uint32_t index = 0;
  for (const auto& ptr : blocks) {
    BlockPath path = prefix;
    path.push_back(index++);
    if (!ptr) continue;
    if (const auto* para = ptr->paragraph()) {
      auto pl = lay_paragraph(ptr, *para, width, counters, fields);
      y += clean_size(pl->rp.space_before);
      flow.items.push_back(PageItem{ParaFragment{path, story, pl, 0, pl->lines.size(), PointF{0, y}, 0}});
      y += clean_size(pl->height) + clean_size(pl->rp.space_after);
    } else if (const auto* table = ptr->table()) {
      for (std::uint32_t r = 0; r < table->rows.size(); ++r) {
        auto row = layout_row(*table, r, story, path, width, depth, counters, fields);
        for (auto& item : row.items) {
          translate_item(item, 0, y);
          flow.items.push_back(std::move(item));
        }
        y += row.height;
      }
    }
  }
  flow.height = y;
  return flow;
}

BlockFlow Flow::layout_row(const doc::Table& table, std::uint32_t r, StoryRef story, const BlockPath& table_path,
                           float width, std::uint32_t depth, doc::ListCounters& counters, const FieldContext& fields) {
  constexpr float kCellMargin = 5.4f;
  BlockFlow out;
  const auto& row = table.rows[r];
  const std::size_t n = row.cells.size();
  if (n == 0) return out;
  float grid_total = 0;
  for (float g : table.grid) grid_total += clean_size(g);
  const float scale = grid_total > width && grid_total > 0 ? width / grid_total : 1.0f;
  float x = 0, height = 0;
  std::size_t column = 0;
  for (std::uint32_t c = 0; c < n; ++c) {
    const auto& cell = row.cells[c];
    const std::size_t span = std::max<std::uint32_t>(cell.props.span, 1);
    float w = 0;
    if (grid_total > 0)
      for (std::size_t g = column; g < column + span && g < table.grid.size(); ++g) w += clean_size(table.grid[g]) * scale;
    if (w <= 0) w = width / static_cast<float>(n);
    column += span;
    BlockPath path = table_path;
    path.push_back(r);
    path.push_back(c);
    auto content = layout_block_flow(cell.blocks, story, path, w - 2 * kCellMargin, depth + 1, counters, fields);
    for (auto& item : content.items) {
      translate_item(item, x + kCellMargin, 0);
      out.items.push_back(std::move(item));
    }
    height = std::max(height, content.height);
    x += w;
  }
  if (row.props.height && std::isfinite(*row.props.height)) height = std::max(height, *row.props.height);
  out.height = clean_size(height);
  return out;
}

const doc::SectionProps& Flow::sp() const { return *sections[std::min(sec, sections.size() - 1)].props; }

bool Flow::at_top() const { return !column_has_content; }

void Flow::set_columns(float from_y) {
  const auto& s = sp();
  const float left = clean(s.margin_left) + clean(s.gutter);
  const float text_w = std::max(kMinTextWidth, clean(page_width - s.margin_left - s.margin_right - s.gutter));
  columns.clear();
  const std::uint32_t count = std::clamp<std::uint32_t>(s.columns.count, 1, 45);
  if (s.columns.widths.size() == count) {
    float x = left;
    for (const auto& [w, space] : s.columns.widths) {
      columns.push_back({x, std::max(kMinTextWidth, clean(w))});
      x += clean_size(w) + clean_size(space);
    }
  } else {
    const float space = count > 1 ? clean_size(s.columns.space) : 0;
    const float w = std::max(kMinTextWidth, (text_w - space * static_cast<float>(count - 1)) / static_cast<float>(count));
    for (std::uint32_t i = 0; i < count; ++i) columns.push_back({left + static_cast<float>(i) * (w + space), w});
  }
  column = 0;
  region_top = from_y;
  y = from_y;
  column_has_content = false;
}

std::optional<std::uint32_t> Flow::header_part_for(bool footer, std::uint8_t variant) const {
  const doc::HeaderSet& set = footer ? footers : headers;
  switch (variant) {
    case 1: return set.first;
    case 2: return set.even;
    default: return set.default_;
  }
}

float Flow::place_header_footer(Page& page, bool footer, std::optional<std::uint32_t> part_id) {
  if (!part_id) return 0;
  auto part = document.parts.find(*part_id);
  if (part == document.parts.end()) return 0;
  const auto& s = sp();
  const float width = std::max(kMinTextWidth, clean(page.width - s.margin_left - s.margin_right - s.gutter));
  doc::ListCounters counters;
  auto flow = layout_block_flow(part->second.blocks, StoryRef{1, *part_id}, {}, width, 0, counters, field_context());
  const float x = clean(s.margin_left) + clean(s.gutter);
  const float top = footer ? page.height - clean_size(s.footer) - flow.height : clean_size(s.header);
  auto& list = footer ? page.footer_items : page.header_items;
  for (auto& item : flow.items) {
    translate_item(item, x, top);
    list.push_back(std::move(item));
  }
  (footer ? page.footer_part : page.header_part) = part_id;
  return flow.height;
}

void Flow::page_border_items(Page& page) const {
  const auto& s = sp();
  if (!s.page_borders || !print) return;
  const auto& b = *s.page_borders;
  auto dist = [](const std::optional<doc::Border>& side) { return side ? clean(side->space) : 24.0f; };
  const float t = dist(b.top), l = dist(b.left), bo = dist(b.bottom), r = dist(b.right);
  const float W = page.width, H = page.height;
  auto emit = [&](const std::optional<doc::Border>& side, PointF from, PointF to) {
    if (!side || side->style == doc::BorderStyle::None || !(side->width > 0)) return;
    RuleLine line;
    if (side->color) line.has_color = true, line.color = {side->color->r, side->color->g, side->color->b};
    line.width = side->width;
    line.spacing = side->space;
    line.style = static_cast<std::uint8_t>(side->style);
    line.from = from;
    line.to = to;
    page.body_items.push_back(PageItem{line});
  };
  emit(b.top, {l, t}, {W - r, t});
  emit(b.bottom, {l, H - bo}, {W - r, H - bo});
  emit(b.left, {l, t}, {l, H - bo});
  emit(b.right, {W - r, t}, {W - r, H - bo});
}

void Flow::start_page(std::size_t block) {
  const auto& s = sp();
  Page page;
  page.section = sec;
  page.first_block = block;
  if (!paged) {
    page.width = options.view_width >= kMinTextWidth && options.view_mode == static_cast<std::uint8_t>(ViewMode::Web)
                     ? options.view_width
                     : clean_size(s.page_w);
    page.height = kFlowPageHeight;
  } else if (!print && options.view_width >= kMinTextWidth && options.view_height >= kMinTextWidth) {
    page.width = options.view_width;
    page.height = options.view_height;
  } else {
    page.width = std::max(clean_size(s.page_w), 2 * kMinTextWidth);
    page.height = std::max(clean_size(s.page_h), 2 * kMinTextWidth);
  }
  page_width = page.width;
  std::uint32_t number = 1;
  if (!pages.empty()) number = pages.back().number == 0xFFFFFFFFu ? 0xFFFFFFFFu : pages.back().number + 1;
  if (pending_number) number = *pending_number;
  pending_number.reset();
  page.number = number;
  if (print) {
    if (section_first_page && s.title_page) page.header_variant = 1;
    else if (document.settings.evenOddHeaders && number % 2 == 0) page.header_variant = 2;
  }
  section_first_page = false;
  ++produced_section_pages[std::min(sec, produced_section_pages.size() - 1)];
  pages.push_back(std::move(page));
  current = true;
  Page& p = pages.back();
  float top = paged ? std::abs(clean(s.margin_top)) : 0;
  float bottom = paged ? p.height - std::abs(clean(s.margin_bottom)) : p.height;
  if (print) {
    const float header_h = place_header_footer(p, false, header_part_for(false, p.header_variant));
    const float footer_h = place_header_footer(p, true, header_part_for(true, p.header_variant));
    if (clean(s.margin_top) >= 0) top = std::max(top, clean_size(s.header) + header_h);
    if (clean(s.margin_bottom) >= 0) bottom = std::min(bottom, p.height - clean_size(s.footer) - footer_h);
    page_border_items(p);
  }
  decorations = p.body_items.size();
  // A page whose header and footer leave no room still takes one line.
  if (bottom < top + kMinTextWidth) bottom = top + kMinTextWidth;
  body_top = top;
  body_bottom = bottom;
  const float left = clean(s.margin_left) + clean(s.gutter);
  p.body_rect = RectF{clean(left), clean(top), clean_size(p.width - s.margin_left - s.margin_right - s.gutter),
                      clean_size(bottom - top)};
  set_columns(top);
}

void Flow::next_column_or_page(std::size_t block) {
  if (column + 1 < columns.size()) {
    ++column;
    y = region_top;
    column_has_content = false;
    return;
  }
  start_page(block);
}

void Flow::emit_fragment(const BlockPath& path, const ParaLayoutHandle& pl, std::uint64_t first, std::uint64_t end,
                         float x, float top) {
  pages.back().body_items.push_back(PageItem{ParaFragment{path, StoryRef{}, pl, first, end, PointF{x, top}, 0}});
  column_has_content = true;
}

float Flow::keep_chain_height(std::size_t block, float width) {
  // The paragraphs held together by keep-with-next, plus the first line of the
  // paragraph that ends the chain.
  float h = 0;
  doc::ListCounters scratch = counters;
  for (std::size_t i = block, n = 0; i < document.body.size() && n < kMaxKeepChain; ++i, ++n) {
    const auto& ptr = document.body[i];
    const auto* para = ptr ? ptr->paragraph() : nullptr;
    if (!para) break;
    auto pl = lay_paragraph(ptr, *para, width, scratch, field_context());
    if (i != block) h += clean_size(pl->rp.space_before);
    if (!pl->rp.keep_next || i + 1 >= document.body.size() || para->section) {
      if (i == block) return clean_size(pl->height);
      if (!pl->lines.empty()) h += clean_size(pl->lines.front().top + pl->lines.front().height);
      return h;
    }
    h += clean_size(pl->height) + clean_size(pl->rp.space_after);
  }
  return h;
}

void Flow::place_paragraph(std::size_t block, const doc::BlockPtr& ptr, const doc::Paragraph& para, bool collapsed) {
  const BlockPath path{static_cast<std::uint32_t>(block)};
  const float width = columns[column].second;
  auto pl = lay_paragraph(ptr, para, width, counters, field_context());
  const auto& rp = pl->rp;
  const auto& lines = pl->lines;
  if (paged && rp.page_break_before && !(at_top() && column == 0)) {
    start_page(block);
    after_hard_break = true;
  }
  float before = clean_size(rp.space_before);
  const bool same_style = prev_style && *prev_style == para.props.style;
  if (rp.contextual_spacing && same_style) before = 0;
  if (prev_contextual && same_style) y -= prev_after;
  if (at_top() && !after_hard_break && !(pages.size() == 1 && column == 0)) before = 0;
  if (collapsed) {
    if (!lines.empty()) emit_fragment(path, pl, 0, lines.size(), columns[column].first, y + before);
    return;
  }
  if (paged && !at_top()) {
    const float avail = body_bottom - (y + before);
    const float full = clean_size(pl->height);
    const float room = body_bottom - region_top;
    bool move = false;
    if (rp.keep_lines && full > avail + kTol && full <= room) move = true;
    if (!move && rp.keep_next) {
      const float chain = keep_chain_height(block, width);
      if (chain > avail + kTol && chain <= room) move = true;
    }
    if (move) {
      next_column_or_page(block);
      before = 0;
    }
  }
  after_hard_break = false;
  const std::size_t n = lines.size();
  std::size_t first = 0;
  // Each round places at least one line or moves to a fresh column, where
  // the next round must place one: the loop ends.
  for (std::size_t guard = 0; first < n && guard < 2 * n + 8; ++guard) {
    const float y0 = y + (first == 0 ? before : 0.0f);
    const float base = lines[first].top;
    std::size_t end = first;
    LineEnd forced = LineEnd::Wrap;
    while (end < n) {
      const float line_bottom = y0 + lines[end].top + lines[end].height - base;
      if (paged && line_bottom > body_bottom + kTol && (end > first || !at_top())) break;
      ++end;
      const LineEnd e = lines[end - 1].end;
      if (e == LineEnd::PageBreak || e == LineEnd::ColumnBreak) {
        forced = e;
        break;
      }
    }
    if (end == first) {
      next_column_or_page(block);
      continue;
    }
    if (paged && end < n && forced == LineEnd::Wrap && rp.widow_control) {
      if (first == 0 && end == 1 && n > 1 && !at_top()) {
        next_column_or_page(block);
        continue;
      }
      if (n - end == 1 && end - first >= 2 && !(first == 0 && end == 2)) --end;
    }
    emit_fragment(path, pl, first, end, columns[column].first, y0);
    y = y0 + lines[end - 1].top + lines[end - 1].height - base;
    first = end;
    if (!paged) continue;
    if (forced == LineEnd::PageBreak) {
      start_page(block);
      after_hard_break = true;
    } else if (forced == LineEnd::ColumnBreak) {
      next_column_or_page(block);
      after_hard_break = true;
    } else if (first < n) {
      next_column_or_page(block);
    }
  }
  prev_after = clean_size(rp.space_after);
  y += prev_after;
  prev_style = para.props.style;
  prev_contextual = rp.contextual_spacing;
}

void Flow::place_table(std::size_t block, const doc::Table& table) {
  // Rows are placed whole; a row taller than the page overflows it.
  const BlockPath path{static_cast<std::uint32_t>(block)};
  const float width = columns[column].second;
  std::optional<RectF> piece;
  auto close_piece = [&] {
    if (piece) pages.back().body_items.push_back(PageItem{TableBox{path, StoryRef{}, *piece}});
    piece.reset();
  };
  for (std::uint32_t r = 0; r < table.rows.size(); ++r) {
    auto row = layout_row(table, r, StoryRef{}, path, width, 0, counters, field_context());
    if (paged && y + row.height > body_bottom + kTol && !at_top()) {
      close_piece();
      next_column_or_page(block);
    }
    const float x = columns[column].first;
    for (auto& item : row.items) {
      translate_item(item, x, y);
      pages.back().body_items.push_back(std::move(item));
    }
    if (!piece) piece = RectF{x, y, width, 0};
    piece->height += row.height;
    y += row.height;
    column_has_content = true;
  }
  close_piece();
  prev_after = 0;
  prev_style.reset();
  prev_contextual = false;
}

std::vector<std::size_t> Flow::collapsed_paragraphs() const {
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k + 1 < sections.size(); ++k) {
    const std::size_t i = sections[k].last_block;
    if (sections[k + 1].props->start != doc::SectionStart::Continuous || i >= document.body.size()) continue;
    const auto* para = document.body[i] ? document.body[i]->paragraph() : nullptr;
    if (para && para->text.empty()) out.push_back(i);
  }
  if (!options.show_hidden_text) {
    std::size_t i = 0;
    for (const auto& ptr : document.body) {
      const auto* para = ptr ? ptr->paragraph() : nullptr;
      if (para && para->text.empty() && para->mark.hidden.value_or(false)) out.push_back(i);
      ++i;
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void Flow::begin_section(std::size_t index, std::size_t block) {
  sec = index;
  const auto& s = sp();
  // Header and footer slots a section leaves unset continue from the previous one.
  auto inherit = [](doc::HeaderSet& into, const doc::HeaderSet& from) {
    if (from.default_) into.default_ = from.default_;
    if (from.first) into.first = from.first;
    if (from.even) into.even = from.even;
  };
  previous_headers = headers;
  previous_footers = footers;
  inherit(headers, s.headers);
  inherit(footers, s.footers);
  section_first_page = true;
  if (index == 0 || !current) {
    pending_number = s.page_num_start;
    start_page(block);
    return;
  }
  if (!paged) {
    section_first_page = false;
    set_columns(y);
    return;
  }
  if (s.start == doc::SectionStart::Continuous) {
    // The new section's columns start below the lowest content.
    section_first_page = false;
    set_columns(y);
    return;
  }
  if (s.start == doc::SectionStart::NextColumn && column + 1 < columns.size()) {
    section_first_page = false;
    next_column_or_page(block);
    return;
  }
  // A page that a hard page break left empty gives way to the section's own.
  if (after_hard_break && !column_has_content && pages.size() >= 2 && pages.back().body_items.size() == decorations) {
    --produced_section_pages[std::min(pages.back().section, produced_section_pages.size() - 1)];
    pages.pop_back();
    after_hard_break = false;
  }
  const auto& settings = document.settings;
  std::optional<std::uint32_t> restart = s.page_num_start;
  bool blank = false;
  if (s.start == doc::SectionStart::NextPage) {
    blank = restart && settings.evenOddHeaders && !pages.empty() && (pages.size() % 2 == 0) == (*restart % 2 == 0);
  } else if (s.start == doc::SectionStart::EvenPage || s.start == doc::SectionStart::OddPage) {
    const bool want_odd = s.start == doc::SectionStart::OddPage;
    const std::uint32_t last = pages.empty() ? 0 : pages.back().number;
    const std::uint32_t next = last == 0xFFFFFFFFu ? last : last + 1;
    blank = !pages.empty() && (!restart || settings.evenOddHeaders || settings.mirrorMargins) &&
            ((next % 2 == 1) != want_odd);
    if (restart && ((*restart % 2 == 1) != want_odd) && *restart != 0xFFFFFFFFu) ++*restart;
  }
  if (blank) {
    // The blank page belongs to the previous section.
    const std::size_t own = sec;
    const auto own_headers = headers, own_footers = footers;
    sec = index - 1;
    headers = previous_headers;
    footers = previous_footers;
    section_first_page = false;
    start_page(block);
    sec = own;
    headers = own_headers;
    footers = own_footers;
  }
  section_first_page = true;
  pending_number = restart;
  start_page(block);
}

void Flow::run() {
  const auto collapsed = collapsed_paragraphs();
  std::size_t section_index = 0;
  begin_section(0, 0);
  std::size_t block = 0;
  for (const auto& ptr : document.body) {
    while (section_index + 1 < sections.size() && block > sections[section_index].last_block)
      begin_section(++section_index, block);
    if (ptr) {
      if (const auto* para = ptr->paragraph()) {
        place_paragraph(block, ptr, *para, std::binary_search(collapsed.begin(), collapsed.end(), block));
      } else if (const auto* table = ptr->table()) {
        place_table(block, *table);
      }
    }
    ++block;
  }
  if (!paged && !pages.empty()) pages.back().height = clean(y + 36.0f);
}

PassOutcome layout_pass(const doc::Document& document, LayoutCache& cache, const LayoutOptions& options,
                        const FootnotePageMap&, const PageCounts& counts, bool may_retry_counts) {
  check_fingerprint(cache, document);
  Flow flow(document, cache, options, counts);
  flow.run();
  PageCounts produced;
  produced.total = static_cast<std::uint32_t>(std::min<std::size_t>(flow.pages.size(), 0xFFFFFFFFu));
  produced.section_pages = flow.produced_section_pages;
  for (auto& v : produced.section_pages) v = std::max<std::uint32_t>(v, 1);
  if (may_retry_counts && flow.page_fields && flow.print && produced != counts)
    return RetryWithCounts{std::move(produced)};
  LaidOutDocument result;
  result.pages = std::move(flow.pages);
  for (std::uint64_t p = 0; p < result.pages.size(); ++p) {
    const auto& items = result.pages[p].body_items;
    for (std::uint64_t i = 0; i < items.size(); ++i)
      if (const auto* f = std::get_if<ParaFragment>(&items[i].v))
        result.fragment_index[FragmentKey{f->story, f->path}].emplace_back(p, i);
  }
  result.laid_out_count = cache.stats.laid_out;
  evict_stale_layouts(cache);
  return PassDone{std::move(result)};
}

}  // namespace inkwright::layout
