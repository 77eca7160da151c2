// Intermediate model to document: paragraphs, runs, lists, revisions, media
// and tables. Every value is clamped or dropped so that the result always
// satisfies the document model's invariants.
#include <formats/im_to_document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include <doc/list_presets.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_sheet.h>
#include <doc/table_ops.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kFlattenDepth = 8;
constexpr std::size_t kMaxColumns = 63;
constexpr std::size_t kMaxRows = 32767;
constexpr std::uint32_t kMaxRowSpan = 1000;
constexpr std::uint32_t kMaxSpanSteps = 131072;

using RevisionKey = std::tuple<std::uint8_t, std::string, std::string, std::optional<std::uint32_t>>;

struct ImConvContext {
  doc::Document& document;
  std::vector<std::pair<ImListGroup, std::uint32_t>> list_groups;
  std::map<RevisionKey, std::uint32_t> revisions;
};

ImConvContext make_context(doc::Document& document) {
  ImConvContext ctx{document, {}, {}};
  for (std::size_t i = 0; i < document.revisions.size(); ++i) {
    const auto& r = document.revisions[i];
    if (r.move_name) continue;
    ctx.revisions.emplace(RevisionKey{static_cast<std::uint8_t>(r.kind), r.author, r.date, std::nullopt},
                          static_cast<std::uint32_t>(std::min<std::size_t>(i, UINT32_MAX)));
  }
  return ctx;
}

std::uint32_t revision_index(ImConvContext& ctx, std::uint8_t kind, const ImRevision& stamp) {
  RevisionKey key{kind, stamp.author, stamp.date, stamp.id};
  if (auto it = ctx.revisions.find(key); it != ctx.revisions.end()) return it->second;
  const auto index = static_cast<std::uint32_t>(std::min<std::size_t>(ctx.document.revisions.size(), UINT32_MAX));
  ctx.document.revisions.push_back(
      doc::Revision{static_cast<doc::RevisionKind>(kind), stamp.author, stamp.date, std::nullopt});
  ctx.revisions.emplace(std::move(key), index);
  return index;
}

std::uint32_t clamp_span(std::uint32_t v, std::uint32_t hi) { return std::clamp<std::uint32_t>(v, 1, hi); }

doc::CharProps char_props_from_im(const ImStyle& s) {
  doc::CharProps p;
  if (s.link && !s.link->empty()) p.link = *s.link;
  if (s.code)
    p.font = "Courier New";
  else if (s.font && !s.font->empty())
    p.font = *s.font;
  if (s.size && std::isfinite(*s.size) && *s.size >= 1 && *s.size <= 1638) p.size = *s.size;
  if (s.color) p.color = doc::Color::from_rgb(*s.color);
  if (s.shading) p.shading = *s.shading;
  if (s.bold) p.bold = true;
  if (s.italic) p.italic = true;
  if (s.strike) p.strike = true;
  if (s.underline) p.underline = doc::Underline::Single;
  if (s.superscript)
    p.vert_align = doc::VertAlign::Superscript;
  else if (s.subscript)
    p.vert_align = doc::VertAlign::Subscript;
  return p;
}

doc::ParaProps para_props_from_im(const ImParagraph& para, bool in_list, std::uint32_t num) {
  doc::ParaProps p;
  switch (para.kind) {
    case ImParaKind::Heading:
      p.style = "Heading" + std::to_string(std::clamp<int>(para.level == 0 ? 1 : para.level, 1, 6));
      break;
    case ImParaKind::Title: p.style = "Title"; break;
    case ImParaKind::Quote: p.style = "Quote"; break;
    case ImParaKind::Code: p.style = "Code"; break;
    default: break;
  }
  if (para.kind == ImParaKind::Rule) {
    doc::Borders b;
    b.bottom = doc::Border{doc::BorderStyle::Single, 0.75F, doc::Rgb{0xA0, 0xA0, 0xA0}, 1.0F};
    p.borders = b;
  } else if (para.borders) {
    p.borders = *para.borders;
  }
  if (para.list && in_list) {
    if (!p.style) p.style = "ListParagraph";
    p.numbering = doc::NumRef{num, static_cast<std::uint8_t>(std::min<std::uint8_t>(para.list->level, 8))};
  }
  if (para.align) p.align = *para.align;
  p.space_before = para.space_before;
  p.space_after = para.space_after;
  p.indent_left = para.indent_left;
  p.indent_right = para.indent_right;
  p.indent_first = para.indent_first;
  p.line_spacing = para.line_spacing;
  if (para.page_break_before) p.page_break_before = true;
  return p;
}

std::uint32_t append_numbering(doc::Document& d, std::vector<doc::Level> levels) {
  doc::AbstractNum abs;
  abs.id = 0;
  for (const auto& a : d.numbering.abstracts) abs.id = std::max(abs.id, a.id + 1);
  abs.levels = std::move(levels);
  doc::Num num;
  num.id = 1;
  for (const auto& n : d.numbering.nums) num.id = std::max(num.id, n.id + 1);
  num.abstractId = abs.id;
  d.numbering.abstracts.push_back(std::move(abs));
  d.numbering.nums.push_back(num);
  return num.id;
}

std::uint32_t numbering_for_items(doc::Document& d, const std::vector<ImListItem>& items) {
  const auto numbered = doc::list_preset_levels(doc::ListPreset{doc::ListPresetKind::Numbered, 0});
  const auto bulleted = doc::list_preset_levels(doc::ListPreset{doc::ListPresetKind::Bullet, 0});
  std::vector<doc::Level> levels;
  for (std::uint8_t level = 0; level < 9; ++level) {
    const ImListItem* first = nullptr;
    for (const auto& item : items)
      if (std::min<std::uint8_t>(item.level, 8) == level) {
        first = &item;
        break;
      }
    const bool ordered = first ? first->ordered : items.front().ordered;
    const auto& preset = ordered ? numbered : bulleted;
    doc::Level l = level < preset.size() ? preset[level] : doc::Level{};
    if (ordered && first) l.start = first->start;
    levels.push_back(std::move(l));
  }
  return append_numbering(d, std::move(levels));
}

std::uint32_t numbering_for_group(ImConvContext& ctx, const ImListGroup& handle) {
  for (const auto& [h, id] : ctx.list_groups)
    if (h == handle) return id;
  const auto numbered = doc::list_preset_levels(doc::ListPreset{doc::ListPresetKind::Numbered, 0});
  std::vector<doc::Level> levels;
  for (std::size_t i = 0; i < 9; ++i) {
    if (i < handle->size())
      levels.push_back((*handle)[i]);
    else
      levels.push_back(i < numbered.size() ? numbered[i] : doc::Level{});
  }
  const auto id = append_numbering(ctx.document, std::move(levels));
  ctx.list_groups.emplace_back(handle, id);
  return id;
}

void append_to_paragraph(doc::Paragraph& p, std::string_view text, const doc::CharProps& props,
                         std::optional<doc::InlineObject> object) {
  std::string piece;
  if (object) {
    p.objects.push_back(std::move(*object));
    piece = doc::kObjectChar;
  } else {
    piece = std::string(text);
    for (auto pos = piece.find(doc::kObjectChar); pos != std::string::npos; pos = piece.find(doc::kObjectChar, pos))
      piece.erase(pos, doc::kObjectChar.size());
    if (piece.empty()) return;
  }
  p.text += piece;
  if (!p.runs.empty() && p.runs.back().props == props)
    p.runs.back().len += piece.size();
  else
    p.runs.push_back(doc::Run{piece.size(), props});
}

float clamp_picture(float v) {
  if (!std::isfinite(v)) v = 72;
  return std::clamp(v, 1.0F, 1584.0F);
}

doc::Paragraph convert_paragraph(ImConvContext& ctx, const ImParagraph& para, bool in_list, std::uint32_t num) {
  doc::Paragraph p = doc::paragraph_new();
  p.props = para_props_from_im(para, in_list, num);
  if (para.change) {
    const ImParagraph& old = para.change->previous;
    bool old_in_list = true;
    std::uint32_t old_num = num;
    if (!old.list)
      old_in_list = false;
    else if (!(in_list && para.list && old.list->ordered == para.list->ordered))
      old_num = numbering_for_items(ctx.document, {*old.list});
    p.props.fmt_change = doc::PropChange<doc::ParaProps>{revision_index(ctx, 2, para.change->revision),
                                                          para_props_from_im(old, old_in_list, old_num)};
  }
  if (para.keep_next) p.props.keep_next = true;
  p.section = para.section;
  const bool code_para = para.kind == ImParaKind::Code;
  for (const auto& item : para.inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) {
      doc::CharProps props = char_props_from_im(t->style);
      if (t->style.ins) props.ins = revision_index(ctx, 0, *t->style.ins);
      if (t->style.del) props.del = revision_index(ctx, 1, *t->style.del);
      if (t->style.change) {
        doc::CharProps old = char_props_from_im(t->style.change->previous);
        if (code_para && old.font == "Courier New") old.font.reset();
        props.fmt_change = doc::PropChange<doc::CharProps>{revision_index(ctx, 2, t->style.change->revision), old};
      }
      if (code_para && props.font == "Courier New") props.font.reset();
      append_to_paragraph(p, sanitize_text(t->text), props, std::nullopt);
    } else if (const auto* img = std::get_if<ImImage>(&item)) {
      doc::Bytes bytes = img->data.get() ? *img->data : doc::Bytes{};
      doc::object::Image image;
      image.media = doc::add_media(ctx.document, std::move(bytes), img->ext);
      image.alt = img->alt;
      image.w = clamp_picture(img->width);
      image.h = clamp_picture(img->height);
      append_to_paragraph(p, {}, doc::CharProps{}, doc::InlineObject(std::move(image)));
    } else if (const auto* bm = std::get_if<ImBookmark>(&item)) {
      append_to_paragraph(p, {}, doc::CharProps{}, doc::InlineObject(doc::object::BookmarkStart{bm->name}));
      append_to_paragraph(p, {}, doc::CharProps{}, doc::InlineObject(doc::object::BookmarkEnd{bm->name}));
    } else if (const auto* m = std::get_if<ImMath>(&item)) {
      std::string linear = sanitize_text(m->linear);
      if (linear.empty()) continue;
      doc::object::Equation eq;
      eq.linear = std::move(linear);
      eq.display = m->display;
      append_to_paragraph(p, {}, doc::CharProps{}, doc::InlineObject(std::move(eq)));
    } else if (const auto* r = std::get_if<ImRuby>(&item)) {
      std::string base = sanitize_text(r->base);
      std::string text = sanitize_text(r->text);
      const doc::CharProps props = char_props_from_im(r->style);
      if (!base.empty() && !text.empty())
        append_to_paragraph(p, {}, props, make_ruby(std::move(base), std::move(text), props.size.value_or(10.5F)));
      else if (!base.empty())
        append_to_paragraph(p, base, props, std::nullopt);
      else
        append_to_paragraph(p, text, props, std::nullopt);
    }
  }
  if (para.mark_ins) p.mark.ins = revision_index(ctx, 0, *para.mark_ins);
  if (para.mark_del) p.mark.del = revision_index(ctx, 1, *para.mark_del);
  doc::para_normalize_runs(p);
  p.rev = doc::next_rev();
  return p;
}

std::vector<doc::BlockPtr> convert_blocks(ImConvContext& ctx, const std::vector<ImBlock>& blocks, std::uint32_t depth);

std::optional<doc::Table> convert_table(ImConvContext& ctx, const ImTable& table, std::uint32_t depth) {
  std::vector<const ImRow*> rows;
  for (const auto& row : table.rows)
    if (!row.empty() && rows.size() < kMaxRows) rows.push_back(&row);
  if (rows.empty()) return std::nullopt;
  std::size_t columns = 1;
  for (const auto* row : rows) {
    std::size_t sum = 0;
    for (const auto& cell : *row) sum += clamp_span(cell.colspan, kMaxColumns);
    columns = std::max(columns, sum);
  }
  columns = std::min(columns, kMaxColumns);
  const auto& sec = ctx.document.lastSection;
  const float available = std::max(72.0F, sec.page_w - sec.margin_left - sec.margin_right - sec.gutter);
  doc::Table t = doc::table_new(1, columns, available);
  if (table.borderless) t.props.style.reset();
  if (table.widths.size() == columns &&
      std::ranges::all_of(table.widths, [](float w) { return std::isfinite(w) && w > 1; })) {
    t.grid.clear();
    for (float w : table.widths) t.grid.push_back(std::clamp(w, 6.0F, 1584.0F));
  }
  t.rows.clear();
  for (const auto* im_row : rows) {
    doc::Row row;
    std::size_t x = 0;
    bool all_header = true;
    for (std::size_t ci = 0; ci < im_row->size() && ci < kMaxColumns; ++ci) {
      const ImCell& c = (*im_row)[ci];
      all_header = all_header && c.header;
      const std::size_t left = columns > x ? columns - x : 0;
      const std::size_t span = std::max<std::size_t>(1, std::min<std::size_t>(clamp_span(c.colspan, kMaxColumns), left));
      float width = 0;
      if (x > t.grid.size())
        width = 72;
      else
        for (std::size_t k = x; k < x + span && k < t.grid.size(); ++k) width += t.grid[k];
      x += span;
      doc::Cell cell;
      auto converted = convert_blocks(ctx, c.blocks, depth + 1);
      if (converted.empty() || converted.back()->table())
        converted.push_back(std::make_shared<doc::Block>(doc::paragraph_new()));
      cell.blocks = doc::BlockList(converted.begin(), converted.end());
      cell.props.width = width;
      cell.props.borders = c.borders;
      cell.props.shading = c.shading;
      cell.props.span = static_cast<std::uint32_t>(span);
      cell.props.vmerge = c.covered ? doc::VMerge::Continue : (c.rowspan >= 2 ? doc::VMerge::Restart : doc::VMerge::None);
      cell.props.valign = c.valign;
      row.cells.push_back(std::move(cell));
    }
    if (row.cells.empty()) {
      doc::Cell cell;
      cell.blocks = doc::BlockList{std::make_shared<doc::Block>(doc::paragraph_new())};
      row.cells.push_back(std::move(cell));
    }
    row.props.header = all_header && !im_row->empty();
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::vector<doc::BlockPtr> convert_blocks(ImConvContext& ctx, const std::vector<ImBlock>& blocks, std::uint32_t depth) {
  std::vector<doc::BlockPtr> out;
  std::size_t i = 0;
  while (i < blocks.size()) {
    const ImBlock& b = blocks[i];
    if (const auto* table = b.table()) {
      if (depth >= kFlattenDepth) {
        for (const auto& row : table->rows)
          for (const auto& cell : row) {
            auto inner = convert_blocks(ctx, cell.blocks, kFlattenDepth);
            out.insert(out.end(), inner.begin(), inner.end());
          }
      } else if (auto t = convert_table(ctx, *table, depth)) {
        out.push_back(std::make_shared<doc::Block>(std::move(*t)));
      }
      ++i;
      continue;
    }
    const ImParagraph& para = *b.paragraph();
    if (!para.list) {
      out.push_back(std::make_shared<doc::Block>(convert_paragraph(ctx, para, false, 0)));
      ++i;
      continue;
    }
    std::size_t end = i;
    std::uint32_t num = 0;
    if (para.list_group) {
      while (end < blocks.size() && blocks[end].paragraph() && blocks[end].paragraph()->list &&
             blocks[end].paragraph()->list_group == para.list_group)
        ++end;
      num = numbering_for_group(ctx, para.list_group);
    } else {
      std::optional<bool> ordered0;
      std::vector<ImListItem> items;
      while (end < blocks.size()) {
        const ImParagraph* p = blocks[end].paragraph();
        if (!p || !p->list || p->list_group) break;
        if (p->list->level == 0) {
          if (ordered0 && *ordered0 != p->list->ordered) break;
          if (!ordered0) ordered0 = p->list->ordered;
        }
        items.push_back(*p->list);
        ++end;
      }
      num = numbering_for_items(ctx.document, items);
    }
    for (; i < end; ++i)
      out.push_back(std::make_shared<doc::Block>(convert_paragraph(ctx, *blocks[i].paragraph(), true, num)));
  }
  return out;
}

bool has_code(const std::vector<ImBlock>& blocks, int depth) {
  for (const auto& b : blocks) {
    if (const auto* p = b.paragraph()) {
      if (p->kind == ImParaKind::Code) return true;
    } else if (depth < 8) {
      for (const auto& row : b.table()->rows)
        for (const auto& cell : row)
          if (has_code(cell.blocks, depth + 1)) return true;
    }
  }
  return false;
}

}  // namespace

std::string sanitize_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0C && c != 0x0E) continue;
    if (c == 0x7F) continue;
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto n = static_cast<unsigned char>(text[i + 1]);
      if (n >= 0x80 && n <= 0x9F) {
        ++i;
        continue;
      }
    }
    if (text.substr(i, 3) == doc::kObjectChar) {
      i += 2;
      continue;
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

doc::InlineObject make_ruby(std::string base, std::string text, float size) {
  doc::object::Ruby r;
  r.base = std::move(base);
  r.ruby = std::move(text);
  const float b = std::isfinite(size) ? std::clamp(size, 1.0F, 1584.0F) : 10.5F;
  r.base_size = b;
  r.size = std::max(1.0F, std::floor(b) * 0.5F);
  r.raise = std::clamp(0.8F * b + 0.2F * r.size, 0.0F, 1584.0F);
  return doc::InlineObject(std::move(r));
}

void normalize_row_spans(ImTable& table) {
  std::uint32_t steps = 0;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    std::uint32_t x = 0;
    for (std::size_t ci = 0; ci < table.rows[r].size(); ++ci) {
      // Only the spans are read: copying the cell would copy its content.
      const std::uint32_t colspan = table.rows[r][ci].colspan;
      const std::uint32_t rowspan = table.rows[r][ci].rowspan;
      const bool is_covered = table.rows[r][ci].covered;
      const std::uint32_t span = clamp_span(colspan, kMaxColumns);
      const std::uint32_t rows = clamp_span(rowspan, kMaxRowSpan);
      if (rowspan > 1 && !is_covered) {
        for (std::uint32_t k = 1; k < rows && r + k < table.rows.size(); ++k) {
          if (++steps > kMaxSpanSteps) return;
          ImRow& next = table.rows[r + k];
          if (!next.empty() && next.size() > kMaxColumns) continue;
          std::size_t pos = 0;
          std::uint32_t sum = 0;
          while (pos < next.size() && sum < x) sum += clamp_span(next[pos++].colspan, kMaxColumns);
          ImCell covered;
          covered.colspan = span;
          covered.covered = true;
          next.insert(next.begin() + static_cast<std::ptrdiff_t>(pos), std::move(covered));
        }
      }
      x += span;
    }
  }
}

doc::Document im_to_document(ImDocument im, doc::SectionProps page_setup) {
  doc::Document d = doc::document_new();
  d.lastSection = std::move(page_setup);
  d.numbering.abstracts.clear();
  d.numbering.nums.clear();
  if (has_code(im.blocks, 0)) {
    doc::Style code;
    code.id = "Code";
    code.name = "Code";
    code.kind = doc::StyleKind::Paragraph;
    code.basedOn = "Normal";
    code.para.space_before = 0;
    code.para.space_after = 0;
    code.para.line_spacing = doc::LineSpacing::multiple(1.0F);
    code.chr.font = "Courier New";
    code.chr.size = 10;
    doc::style_sheet_put(d.styles, std::move(code));
  }
  {
    ImConvContext ctx = make_context(d);
    auto blocks = convert_blocks(ctx, im.blocks, 0);
    d.body = doc::BlockList(blocks.begin(), blocks.end());
  }
  d.core.title = std::move(im.title);
  d.core.creator = std::move(im.author);
  d.core.subject = std::move(im.subject);
  d.core.keywords = std::move(im.keywords);
  d.core.description = std::move(im.description);
  d.core.created = std::move(im.created);
  doc::fix_up_blocks(d);
  return d;
}

doc::BlockList im_blocks_to_story(doc::Document& document, const std::vector<ImBlock>& blocks) {
  ImConvContext ctx = make_context(document);
  auto out = convert_blocks(ctx, blocks, 0);
  if (out.empty()) out.push_back(std::make_shared<doc::Block>(doc::paragraph_new()));
  return doc::BlockList(out.begin(), out.end());
}

}  // namespace inkwright::formats
