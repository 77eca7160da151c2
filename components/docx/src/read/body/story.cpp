// The story block reader: block children of a story container turned into
// paragraphs and tables, with block-level content controls, markers waiting
// between blocks, flattened deep tables and drop-cap merging.
#include <algorithm>

#include "body_internal.h"
#include "docx/element_lists.h"
#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr std::uint32_t kMaxDepth = 256;
constexpr std::uint32_t kMaxTableDepth = 95;
constexpr std::size_t kMaxGridColumns = 63;
constexpr std::size_t kMaxRows = 32'767;
constexpr std::size_t kMaxCells = 63;
constexpr std::uint32_t kMaxSpan = 63;

bool is_marker(std::string_view n) {
  return n == "w:bookmarkStart" || n == "w:bookmarkEnd" || n == "w:commentRangeStart" || n == "w:commentRangeEnd" ||
         n == "w:permStart" || n == "w:permEnd";
}

bool is_move_range(std::string_view n) {
  return n == "w:moveFromRangeStart" || n == "w:moveFromRangeEnd" || n == "w:moveToRangeStart" ||
         n == "w:moveToRangeEnd";
}

// Merges a short drop-cap paragraph with the paragraph that follows it.
bool merge_drop_cap(doc::BlockList& blocks, doc::Paragraph& p) {
  if (blocks.empty() || p.props.drop_cap) return false;
  const doc::Paragraph* last = blocks.back()->paragraph();
  if (!last || !last->props.drop_cap || last->section || last->text.size() > 16) return false;
  doc::Paragraph l = *last;
  blocks.pop_back();
  doc::ParaProps props = p.props;
  props.drop_cap = l.props.drop_cap;
  props.drop_cap_margin = l.props.drop_cap_margin;
  props.drop_cap_distance = l.props.drop_cap_distance;
  std::optional<std::string> fl = l.runs.empty() ? std::nullopt : l.runs.front().props.font;
  std::optional<std::string> fp = p.runs.empty() ? std::nullopt : p.runs.front().props.font;
  if (fl && fl != fp) {
    for (doc::Run& r : l.runs) r.props.font = fp;
    props.drop_cap_font = fl;
  }
  doc::para_append(l, std::move(p));
  l.props = std::move(props);
  blocks.push_back(doc::make_block(std::move(l)));
  return true;
}

struct TableChild {
  const XmlElement* element = nullptr;
  doc::ControlWrap controls;
};

// Finds the rows of a table (or cells of a row) through content-control and
// custom-XML wrappers, recording the controls that wrap each.
void collect_table_children(ReadContext& ctx, const XmlElement& parent, std::string_view name,
                            std::vector<doc::ContentControl>& opened, std::vector<TableChild>& out,
                            std::uint32_t depth) {
  if (depth > 64) return;
  for (const XmlElement* e : xml_child_elements(parent.children)) {
    if (e->name == name) {
      TableChild child{e, {}};
      child.controls.open = std::move(opened);
      opened.clear();
      out.push_back(std::move(child));
    } else if (e->name == "w:sdt") {
      const XmlElement* content = xml_child(*e, "w:sdtContent");
      if (!content) continue;
      opened.push_back(body::read_sdt_props(ctx, xml_child(*e, "w:sdtPr"), true));
      std::size_t before = out.size();
      collect_table_children(ctx, *content, name, opened, out, depth + 1);
      if (out.size() > before) {
        ++out.back().controls.close;
      } else if (!opened.empty()) {
        opened.pop_back();
      }
    } else if (e->name == "w:customXml") {
      collect_table_children(ctx, *e, name, opened, out, depth + 1);
    }
  }
}

std::vector<TableChild> table_children(ReadContext& ctx, const XmlElement& parent, std::string_view name) {
  std::vector<doc::ContentControl> opened;
  std::vector<TableChild> out;
  collect_table_children(ctx, parent, name, opened, out, 0);
  return out;
}

}  // namespace

void flush_pending_markers(StoryReadState& state, doc::BlockList& blocks) {
  if (state.pending.empty()) return;
  std::vector<doc::InlineObject> pending = std::move(state.pending);
  state.pending.clear();
  doc::Paragraph* p = body::last_paragraph_mut(blocks);
  if (!p) return;
  for (doc::InlineObject& obj : pending) {
    doc::CharProps props = p->runs.empty() ? doc::CharProps{} : p->runs.back().props;
    auto at = p->text.size();
    if (!doc::para_insert_object(*p, at, std::move(obj), props)) continue;
  }
  doc::para_normalize_runs(*p);
}

void read_story_blocks(ReadContext& ctx, StoryReadState& state, const XmlElement& container,
                       std::span<const Relationship> rels, doc::BlockList& blocks, std::uint32_t depth) {
  if (depth > kMaxDepth) return;
  for (const XmlNode& node : container.children) {
    const XmlElement* e = node.element();
    if (!e) continue;
    const std::string& n = e->name;
    if (n == "w:p") {
      doc::Paragraph p = read_paragraph(ctx, state, *e, rels, depth);
      if (!merge_drop_cap(blocks, p)) blocks.push_back(doc::make_block(std::move(p)));
    } else if (n == "w:tbl") {
      if (depth > kMaxTableDepth) {
        std::string text = text_flatten_breaks(xml_all_text(*e));
        blocks.push_back(doc::make_block(doc::paragraph_with_text(text, doc::CharProps{})));
      } else if (auto table = read_table(ctx, state, *e, rels, depth)) {
        blocks.push_back(doc::make_block(std::move(*table)));
      }
    } else if (n == "w:sdt") {
      body::read_block_content_control(ctx, state, *e, rels, blocks, depth);
    } else if (n == "w:ins" || n == "w:moveTo" || n == "w:smartTag" || n == "w:customXml") {
      read_story_blocks(ctx, state, *e, rels, blocks, depth + 1);
    } else if (n == "mc:AlternateContent") {
      const XmlElement* branch = choose_alternate_content(*e);
      if (branch) read_story_blocks(ctx, state, *branch, rels, blocks, depth + 1);
    } else if (n == "m:oMath" || n == "m:oMathPara") {
      XmlElement wrapper;
      wrapper.name = "w:p";
      wrapper.children.emplace_back(clone_xml_element(*e));
      doc::Paragraph p = read_paragraph(ctx, state, wrapper, rels, depth);
      blocks.push_back(doc::make_block(std::move(p)));
    } else if (is_marker(n)) {
      if (auto marker = read_range_marker(ctx, *e)) state.pending.push_back(std::move(*marker));
    } else if (is_move_range(n)) {
      track_move_range(ctx, *e);
    }
  }
}

doc::BlockList read_story(ReadContext& ctx, const XmlElement& container, std::span<const Relationship> rels,
                          StoryReadState state) {
  doc::BlockList blocks;
  read_story_blocks(ctx, state, container, rels, blocks, 0);
  flush_pending_markers(state, blocks);
  return blocks;
}

std::optional<doc::Table> read_table(ReadContext& ctx, StoryReadState& state, const XmlElement& element,
                                     std::span<const Relationship> rels, std::uint32_t depth) {
  doc::Table table;
  if (const XmlElement* tbl_pr = xml_child(element, "w:tblPr")) {
    if (ctx.readers.table_props) table.props = ctx.readers.table_props(ctx, *tbl_pr);
    if (const XmlElement* change = xml_child(*tbl_pr, "w:tblPrChange")) {
      doc::PropChange<doc::TableProps> pc;
      if (const XmlElement* old = xml_child(*change, "w:tblPr"); old && ctx.readers.table_props)
        pc.old = ctx.readers.table_props(ctx, *old);
      pc.rev = intern_revision(ctx, doc::RevisionKind::Format, *change, std::nullopt);
      table.props.fmt_change = std::move(pc);
    }
  }
  if (const XmlElement* grid = xml_child(element, "w:tblGrid"))
    table.grid = table_grid_widths(grid->children, "w:gridCol", kMaxGridColumns);
  std::size_t handled = 0;
  for (TableChild& tr : table_children(ctx, element, "w:tr")) {
    if (handled++ >= kMaxRows) break;
    doc::Row row;
    row.controls = std::move(tr.controls);
    if (const XmlElement* tr_pr = xml_child(*tr.element, "w:trPr")) {
      if (ctx.readers.row_props) row.props = ctx.readers.row_props(ctx, *tr_pr);
      if (const XmlElement* change = xml_child(*tr_pr, "w:trPrChange")) {
        doc::PropChange<doc::RowProps> pc;
        if (const XmlElement* old = xml_child(*change, "w:trPr"); old && ctx.readers.row_props)
          pc.old = ctx.readers.row_props(ctx, *old);
        pc.rev = intern_revision(ctx, doc::RevisionKind::Format, *change, std::nullopt);
        row.props.fmt_change = std::move(pc);
      }
    }
    if (const XmlElement* ex = xml_child(*tr.element, "w:tblPrEx"); ex && ctx.readers.table_props)
      row.props.exceptions = ctx.readers.table_props(ctx, *ex);
    std::size_t cells = 0;
    for (TableChild& tc : table_children(ctx, *tr.element, "w:tc")) {
      if (cells++ >= kMaxCells) break;
      doc::Cell cell;
      bool continues = false;
      if (const XmlElement* tc_pr = xml_child(*tc.element, "w:tcPr")) {
        if (ctx.readers.cell_props) {
          CellPropsRead read = ctx.readers.cell_props(ctx, *tc_pr);
          cell.props = std::move(read.props);
          continues = read.h_merge_continue;
        }
        if (const XmlElement* change = xml_child(*tc_pr, "w:tcPrChange")) {
          doc::PropChange<doc::CellProps> pc;
          if (const XmlElement* old = xml_child(*change, "w:tcPr"); old && ctx.readers.cell_props)
            pc.old = ctx.readers.cell_props(ctx, *old).props;
          pc.rev = intern_revision(ctx, doc::RevisionKind::Format, *change, std::nullopt);
          cell.props.fmt_change = std::move(pc);
        }
      }
      if (continues && !row.cells.empty()) {
        std::uint32_t& span = row.cells.back().props.span;
        span = std::min<std::uint32_t>(std::max<std::uint32_t>(span, 1) + std::max<std::uint32_t>(cell.props.span, 1),
                                       kMaxSpan);
        continue;
      }
      cell.controls = std::move(tc.controls);
      read_story_blocks(ctx, state, *tc.element, rels, cell.blocks, depth + 4);
      flush_pending_markers(state, cell.blocks);
      row.cells.push_back(std::move(cell));
    }
    if (!row.cells.empty()) table.rows.push_back(std::move(row));
  }
  if (table.rows.empty()) return std::nullopt;
  if (table.grid.empty()) {
    std::uint64_t widest = 0;
    for (const doc::Row& row : table.rows) {
      std::uint64_t sum = std::min<std::uint32_t>(row.props.grid_before, kMaxSpan) + row.props.grid_after;
      for (const doc::Cell& c : row.cells) sum += std::clamp<std::uint32_t>(c.props.span, 1, kMaxSpan);
      widest = std::max(widest, sum);
    }
    std::size_t count = widest == 0 ? 1 : static_cast<std::size_t>(std::min<std::uint64_t>(widest, kMaxGridColumns));
    table.grid.assign(count, 72.0f);
  }
  return table;
}

}  // namespace inkwright::docx

namespace inkwright::docx::body {

void read_block_content_control(ReadContext& ctx, StoryReadState& state, const XmlElement& sdt,
                                std::span<const Relationship> rels, doc::BlockList& blocks, std::uint32_t depth) {
  const XmlElement* content = xml_child(sdt, "w:sdtContent");
  if (!content) return;
  const XmlElement* sdt_pr = xml_child(sdt, "w:sdtPr");
  doc::ContentControl control = read_sdt_props(ctx, sdt_pr, true);
  control.end_pr_xml = element_xml_capped(xml_child(sdt, "w:sdtEndPr"));
  control.run_props = std::nullopt;
  if (sdt_pr) {
    if (const XmlElement* rpr = xml_child(*sdt_pr, "w:rPr"); rpr && ctx.readers.run_props)
      control.run_props = ctx.readers.run_props(ctx, *rpr);
  }
  doc::BlockList inner;
  read_story_blocks(ctx, state, *content, rels, inner, depth + 1);
  if (inner.empty()) return;
  if (control.showing_placeholder) {
    if (const doc::Paragraph* first = inner.front()->paragraph())
      control.placeholder_text = control_display_text(doc::para_plain_text(*first));
  }
  doc::Block& first = inner.mut_block(0);
  if (doc::Table* t = first.table()) {
    t->controls.open.insert(t->controls.open.begin(), control);
  } else if (doc::Paragraph* p = first.paragraph()) {
    doc::CharProps props = p->mark;
    for (const doc::Run& r : p->runs) {
      if (r.len != 0) {
        props = r.props;
        break;
      }
    }
    (void)doc::para_insert_object(*p, 0, doc::InlineObject::ControlStart{control}, props);
  }
  doc::Block& last = inner.mut_block(inner.size() - 1);
  if (doc::Table* t = last.table()) {
    if (t->controls.close != 0xFFFFFFFFu) ++t->controls.close;
  } else if (doc::Paragraph* p = last.paragraph()) {
    doc::CharProps props = p->runs.empty() ? p->mark : p->runs.back().props;
    (void)doc::para_insert_object(*p, p->text.size(), doc::InlineObject::ControlEnd{}, props);
  }
  for (const doc::BlockPtr& b : inner) blocks.push_back(b);
}

}  // namespace inkwright::docx::body
