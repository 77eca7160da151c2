// One story's text: characters through the piece table, their formatting,
// paragraphs, fields and the objects anchored in the text; then the
// paragraphs of tables gathered into tables.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {

struct FieldState {
  std::string instruction;
  std::optional<std::vector<std::pair<char32_t, doc::CharProps>>> result;
  std::uint32_t depth = 1;
};

struct Builder {
  std::string text;
  std::vector<doc::Run> runs;
  std::vector<doc::InlineObject> objects;

  void append_char(char32_t c, const doc::CharProps& props) {
    const std::size_t before = text.size();
    append_utf8(text, c);
    const std::uint64_t len = text.size() - before;
    if (!runs.empty() && runs.back().props == props) {
      runs.back().len += len;
    } else {
      runs.push_back(doc::Run{len, props});
    }
  }
  void append_object(doc::InlineObject object) {
    append_char(0xFFFC, doc::CharProps{});
    objects.push_back(std::move(object));
  }
};

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 || c == 0x3000; }

std::string trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && is_space(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && is_space(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

std::optional<std::string> hyperlink_target(const std::string& instr) {
  if (instr.size() < 10) return std::nullopt;
  for (std::size_t i = 0; i < 9; ++i) {
    if (std::tolower(static_cast<unsigned char>(instr[i])) != "hyperlink"[i]) return std::nullopt;
  }
  if (!is_space(static_cast<unsigned char>(instr[9]))) return std::nullopt;
  const std::string rest = trim(std::string_view(instr).substr(10));
  std::optional<std::string> target, anchor;
  std::optional<std::string> pending_switch;
  std::size_t i = 0;
  auto sep = [](char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; };
  while (i < rest.size()) {
    if (sep(rest[i])) {
      ++i;
      continue;
    }
    std::string token;
    bool is_switch = false;
    if (rest[i] == '\\') {
      is_switch = true;
      token.push_back(rest[i++]);
      while (i < rest.size() && (std::isalpha(static_cast<unsigned char>(rest[i])) || rest[i] == '*')) token.push_back(rest[i++]);
    } else if (rest[i] == '"') {
      ++i;
      while (i < rest.size() && rest[i] != '"') token.push_back(rest[i++]);
      if (i < rest.size()) ++i;
    } else {
      while (i < rest.size() && !sep(rest[i])) token.push_back(rest[i++]);
    }
    if (is_switch) {
      pending_switch = token;
      continue;
    }
    for (std::size_t at = token.find("%22"); at != std::string::npos; at = token.find("%22", at + 1)) token.replace(at, 3, "\"");
    if (pending_switch) {
      if (*pending_switch == "\\l") anchor = token;
      pending_switch.reset();
      continue;
    }
    if (!target) target = token;
  }
  if (anchor && anchor->empty()) anchor.reset();
  if (anchor) anchor->erase(0, anchor->find_first_not_of('#') == std::string::npos ? anchor->size() : anchor->find_first_not_of('#'));
  if (target && target->empty()) return std::nullopt;
  if (!target && !anchor) return std::nullopt;
  if (target && !anchor) return *target;
  if (!target) return "#" + *anchor;
  if (target->find('#') != std::string::npos) return *target;
  return *target + "#" + *anchor;
}

void close_field(FieldState field, Builder& builder) {
  const std::string instr = trim(field.instruction);
  if (auto link = hyperlink_target(instr)) {
    if (field.result) {
      for (auto& [c, props] : *field.result) {
        props.link = *link;
        builder.append_char(c, props);
      }
    }
    return;
  }
  doc::InlineObject::Field object;
  object.instr = instr;
  if (field.result) {
    for (const auto& [c, props] : *field.result) append_utf8(object.result, c);
  }
  builder.append_object(std::move(object));
}

class Parser {
 public:
  Parser(const StoryContext& ctx, MediaState& media) : m_ctx(ctx), m_media(media) {}

  std::vector<TableItem> run(std::uint32_t start, std::uint32_t end) {
    end = std::min(end, m_ctx.pieces->last_cp());
    std::uint32_t cp = start;
    std::size_t next_bookmark = 0;
    while (cp < end) {
      while (next_bookmark < m_ctx.bookmarks.size() && m_ctx.bookmarks[next_bookmark].cp <= cp) {
        const BookmarkEntry& b = m_ctx.bookmarks[next_bookmark++];
        if (b.start) m_builder.append_object(doc::InlineObject::BookmarkStart{b.name});
        else m_builder.append_object(doc::InlineObject::BookmarkEnd{b.name});
      }
      const CpChar c = char_at(*m_ctx.pieces, m_ctx.word_document, cp);
      if (!c.ok) {
        // Skipping an unreadable piece costs a unit too, so that stories
        // over many empty pieces cannot add up to unbounded work.
        if (!c.next || *c.next <= cp || *m_ctx.budget == 0) break;
        --*m_ctx.budget;
        cp = *c.next;
        continue;
      }
      if (*m_ctx.budget == 0) break;
      --*m_ctx.budget;
      act(c.ch, cp);
      cp = sat_add(cp, c.width);
      if (cp == 0xFFFFFFFFu) break;
    }
    if (!m_builder.text.empty()) {
      TableItem item;
      item.para = finish_paragraph(doc::ParaProps{}, doc::CharProps{});
      item.end_cp = end;
      m_items.push_back(std::move(item));
    }
    return std::move(m_items);
  }

 private:
  void act(char32_t ch, std::uint32_t cp) {
    switch (ch) {
      case 1: picture(cp); return;
      case 2: note_ref(cp); return;
      case 7: case 13: end_paragraph(cp, ch == 7); return;
      case 8: anchored(cp); return;
      case 9: append(0x09, cp); return;
      case 11: append(0x0A, cp); return;
      case 12:
        if (std::binary_search(m_ctx.section_ends.begin(), m_ctx.section_ends.end(), sat_add(cp, 1))) end_paragraph(cp, false);
        else append(0x0C, cp);
        return;
      case 14: append(0x0E, cp); return;
      case 19:
        if (!m_field) m_field = FieldState{};
        else ++m_field->depth;
        return;
      case 20:
        if (m_field && m_field->depth == 1 && !m_field->result) m_field->result.emplace();
        return;
      case 21:
        if (!m_field) return;
        if (m_field->depth > 1) {
          --m_field->depth;
          return;
        }
        close_field(std::move(*m_field), m_builder);
        m_field.reset();
        return;
      case 30: append(0x2011, cp); return;
      case 31: append(0xAD, cp); return;
      default:
        if (ch < 32) return;
        append(ch, cp);
    }
  }

  const doc::CharProps& props_at(std::uint32_t cp) {
    const std::uint32_t fc = fc_of_cp(*m_ctx.pieces, cp);
    const View chpx = chpx_at(*m_ctx.chp_bins, m_ctx.word_document, fc);
    const auto piece = m_ctx.pieces->piece_of(cp);
    const std::uint16_t prm = piece ? m_ctx.pieces->pieces[*piece].prm : 0;
    if (m_cache_valid && chpx.data() == m_cache_data && chpx.size() == m_cache_size && prm == m_cache_prm) return m_cache;
    doc::CharProps props;
    for (const Sprm& s : walk_grpprl(chpx)) {
      if (s.sgc() != 2) continue;
      if (s.opcode == 0x4A30 && s.operand.size() >= 2) {
        const std::size_t istd = u16_at(s.operand, 0);
        if (istd != 10 && istd < m_ctx.styles->size() && !(*m_ctx.styles)[istd].name.empty()) {
          props.style = style_id_for_name((*m_ctx.styles)[istd].name);
        }
        continue;
      }
      apply_chp_sprm(props, s, *m_ctx.fonts);
    }
    if ((prm & 1) != 0) {
      const std::size_t index = prm >> 1;
      if (index < m_ctx.pieces->prcs.size()) apply_chp_grpprl(props, m_ctx.pieces->prcs[index], *m_ctx.fonts);
    }
    m_cache = std::move(props);
    m_cache_data = chpx.data();
    m_cache_size = chpx.size();
    m_cache_prm = prm;
    m_cache_valid = true;
    return m_cache;
  }

  void append(char32_t ch, std::uint32_t cp) {
    const doc::CharProps& props = props_at(cp);
    if (m_field) {
      if (m_field->result) {
        if (m_field->result->size() < 1000000) m_field->result->emplace_back(ch, props);
      } else if (m_field->instruction.size() < 1000000) {
        append_utf8(m_field->instruction, ch);
      }
      return;
    }
    m_builder.append_char(ch, props);
  }

  void warn_picture(std::uint32_t cp) {
    if (m_media.warnings < 10) {
      warn_media("docbin: picture at CP " + std::to_string(cp) +
                 " could not be read (or a picture cap was reached) and was dropped");
    }
    if (m_media.warnings < 0xFFFFFFFFu) ++m_media.warnings;
  }

  void picture(std::uint32_t cp) {
    const std::uint32_t fc = fc_of_cp(*m_ctx.pieces, cp);
    const View chpx = chpx_at(*m_ctx.chp_bins, m_ctx.word_document, fc);
    for (const Sprm& s : walk_grpprl(chpx)) {
      if (s.opcode != 0x6A03) continue;
      if (s.operand.size() < 4) break;
      if (auto ref = picture_at(m_ctx.data, u32_at(s.operand, 0), m_media)) {
        doc::InlineObject::Image image;
        image.media = ref->name;
        image.alt = ref->description;
        image.crop = ref->crop;
        image.w = ref->w;
        image.h = ref->h;
        m_builder.append_object(std::move(image));
        return;
      }
      break;
    }
    warn_picture(cp);
  }

  void note_ref(std::uint32_t cp) {
    const auto it = std::lower_bound(m_ctx.notes.begin(), m_ctx.notes.end(), cp,
                                     [](const NoteRefEntry& n, std::uint32_t v) { return n.cp < v; });
    if (it == m_ctx.notes.end() || it->cp != cp) return;
    doc::InlineObject::NoteRef ref;
    ref.kind = it->endnote ? doc::NoteKind::Endnote : doc::NoteKind::Footnote;
    ref.id = it->part;
    m_builder.append_object(std::move(ref));
  }

  void anchored(std::uint32_t cp) {
    if (m_ctx.anchors == nullptr) return;
    const auto& list = *m_ctx.anchors;
    auto it = std::lower_bound(list.begin(), list.end(), cp, [](const AnchoredObject& a, std::uint32_t v) { return a.cp < v; });
    for (; it != list.end() && it->cp == cp; ++it) m_builder.append_object(it->object);
  }

  doc::Paragraph finish_paragraph(doc::ParaProps props, doc::CharProps mark) {
    doc::Paragraph p = doc::paragraph_new();
    p.text = std::move(m_builder.text);
    p.runs = std::move(m_builder.runs);
    p.objects = std::move(m_builder.objects);
    p.props = std::move(props);
    p.mark = std::move(mark);
    m_builder = Builder{};
    return p;
  }

  void end_paragraph(std::uint32_t cp, bool cell) {
    const std::uint32_t fc = fc_of_cp(*m_ctx.pieces, cp);
    const Papx papx = papx_at(*m_ctx.pap_bins, m_ctx.word_document, fc);
    doc::ParaProps props;
    if (papx.istd < m_ctx.styles->size() && !(*m_ctx.styles)[papx.istd].name.empty()) {
      props.style = style_id_for_name((*m_ctx.styles)[papx.istd].name);
    }
    RowFormat row = read_row_format(papx.grpprl);
    row.cell_end = cell;
    std::uint8_t level = 0;
    std::int32_t instance = 0;
    for (const Sprm& s : walk_grpprl(papx.grpprl)) {
      if (s.opcode == 0x260A) {
        level = std::min<std::uint8_t>(s.operand[0], 8);
      } else if (s.opcode == 0x460B) {
        instance = s.operand.size() >= 2 ? i16_at(s.operand, 0) : 0;
      } else if (s.sgc() == 1) {
        apply_para_sprm(props, s);
      }
    }
    if ((instance >= 1 && instance <= 2046) || (instance >= -2046 && instance <= -1)) {
      props.numbering = doc::NumRef{static_cast<std::uint32_t>(std::abs(instance)), level};
    }
    doc::CharProps mark;
    apply_chp_grpprl(mark, chpx_at(*m_ctx.chp_bins, m_ctx.word_document, fc), *m_ctx.fonts);
    TableItem item;
    item.para = finish_paragraph(std::move(props), std::move(mark));
    item.row = std::move(row);
    item.end_cp = sat_add(cp, 1);
    m_items.push_back(std::move(item));
  }

  const StoryContext& m_ctx;
  MediaState& m_media;
  Builder m_builder;
  std::optional<FieldState> m_field;
  std::vector<TableItem> m_items;
  doc::CharProps m_cache;
  const std::uint8_t* m_cache_data = nullptr;
  std::size_t m_cache_size = 0;
  std::uint16_t m_cache_prm = 0;
  bool m_cache_valid = false;
};

// ---- tables ----

struct TableState {
  std::vector<doc::Row> rows;
  std::vector<doc::Cell> cells;
  std::vector<doc::BlockPtr> cell_blocks;
  doc::TableProps props;
  std::vector<float> grid;
  std::uint32_t depth = 0;
  bool first_taken = false;
};

std::vector<float> column_widths_from_bounds(const std::vector<float>& bounds) {
  std::vector<float> out;
  if (bounds.size() < 2) return out;
  const std::size_t n = std::min<std::size_t>(63, bounds.size() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const float d = bounds[i + 1] - bounds[i];
    out.push_back(d > 0 ? d : 0);
  }
  return out;
}

void close_cell(TableState& t) {
  doc::Cell cell;
  if (t.cell_blocks.empty()) t.cell_blocks.push_back(doc::make_block(doc::paragraph_new()));
  for (auto& b : t.cell_blocks) cell.blocks.push_back(std::move(b));
  t.cell_blocks.clear();
  t.cells.push_back(std::move(cell));
}

doc::Row close_row(std::vector<doc::Cell>& cells, const RowFormat& f) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    doc::CellProps& p = cells[i].props;
    for (const auto& [c, v] : f.vmerges) {
      if (c == i) {
        p.vmerge = v;
        break;
      }
    }
    for (const auto& [c, w] : f.widths) if (c == i) p.width = w;
    for (const auto& [c, s] : f.shadings) if (c == i) p.shading = s;
    for (const auto& [c, v] : f.valigns) if (c == i) p.valign = v;
  }
  std::size_t pairs = 0;
  for (const auto& [first, limit] : f.merges) {
    if (++pairs > 63) break;
    const std::size_t end = std::min<std::size_t>(limit, cells.size());
    if (first >= end || end - first < 2) continue;
    doc::Cell& head = cells[first];
    for (std::size_t i = first + 1; i < end; ++i) {
      for (std::size_t b = 0; b < cells[i].blocks.size(); ++b) head.blocks.push_back(cells[i].blocks[b]);
    }
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(first + 1), cells.begin() + static_cast<std::ptrdiff_t>(end));
    head.props.span = static_cast<std::uint32_t>(std::min<std::size_t>(end - first, 63));
    if (head.blocks.size() >= 2) {
      const doc::Paragraph* p0 = head.blocks[0]->paragraph();
      if (p0 != nullptr && p0->text.empty()) head.blocks.erase(head.blocks.begin());
    }
  }
  doc::Row row;
  row.props.height = f.height;
  row.props.height_rule = f.height_rule;
  row.props.header = f.header;
  row.props.cant_split = f.cant_split;
  row.cells = std::move(cells);
  cells.clear();
  return row;
}

void close_table(doc::BlockList& out, TableState& t) {
  if (!t.cells.empty() || !t.cell_blocks.empty()) {
    close_cell(t);
    doc::Row row = close_row(t.cells, RowFormat{});
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (!row.cells[i].props.width && row.cells[i].props.span == 1 && i < t.grid.size()) row.cells[i].props.width = t.grid[i];
    }
    t.rows.push_back(std::move(row));
  }
  if (!t.rows.empty()) {
    if (t.depth >= 2) {
      for (const doc::Row& row : t.rows) {
        for (const doc::Cell& cell : row.cells) {
          for (std::size_t b = 0; b < cell.blocks.size(); ++b) out.push_back(cell.blocks[b]);
        }
      }
    } else {
      doc::Table table;
      table.props = t.props;
      table.grid = t.grid;
      table.rows = std::move(t.rows);
      out.push_back(doc::make_block(std::move(table)));
    }
  }
  t = TableState{};
}

}  // namespace

std::vector<TableItem> parse_word_document(const StoryContext& context, std::uint32_t start, std::uint32_t end,
                                           MediaState& media) {
  if (context.pieces == nullptr || context.budget == nullptr) return {};
  return Parser(context, media).run(start, end);
}

doc::BlockList build_tables(std::vector<TableItem> items) {
  doc::BlockList out;
  TableState t;
  t.props.borders.reset();
  t.props.align.reset();
  bool previous_in_table = false;
  for (TableItem& item : items) {
    const RowFormat& f = item.row;
    const bool in_table = f.in_table || f.row_end || f.cell_end;
    if (in_table) {
      t.depth = std::max(t.depth, f.depth);
      if (t.grid.empty()) t.grid = column_widths_from_bounds(f.bounds);
      if (f.borders && !t.props.borders) t.props.borders = f.borders;
      if (!t.props.align) t.props.align = f.align;
      if (!t.first_taken) {
        t.props.indent = f.indent;
        t.first_taken = true;
      }
      if (!f.cell_end) {
        t.cell_blocks.push_back(doc::make_block(std::move(item.para)));
      } else if (!f.row_end) {
        if (!item.para.text.empty()) t.cell_blocks.push_back(doc::make_block(std::move(item.para)));
        close_cell(t);
      } else {
        if (!item.para.text.empty()) {
          t.cell_blocks.push_back(doc::make_block(std::move(item.para)));
          close_cell(t);
        } else {
          const bool usual_mark = t.cell_blocks.empty() && !f.bounds.empty() && !t.cells.empty() &&
                                  t.cells.size() >= f.bounds.size() - 1;
          if (!usual_mark) close_cell(t);
        }
        t.rows.push_back(close_row(t.cells, f));
      }
    } else {
      if (previous_in_table) {
        close_table(out, t);
        t.props.borders.reset();
        t.props.align.reset();
      }
      out.push_back(doc::make_block(std::move(item.para)));
    }
    previous_in_table = in_table;
  }
  if (previous_in_table) close_table(out, t);
  return out;
}

}  // namespace inkwright::docbin::detail
