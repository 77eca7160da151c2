// Range editing: insertion, deletion across paragraphs, cells and tables,
// range formatting and paragraph splitting.
#include <doc/range_edit.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include <doc/block_tree.h>
#include <doc/controls.h>
#include <doc/story.h>

#include "range/range_paths.h"

namespace inkwright::doc {
namespace {

using Mark = std::pair<Path, std::uint64_t>;

bool on_boundary(std::string_view text, std::uint64_t off) {
  if (off > text.size()) return false;
  return off == text.size() || (static_cast<unsigned char>(text[off]) & 0xC0) != 0x80;
}

/// (path, off) compared with (path, off) in document order.
std::strong_ordering compare_at(const Path& pa, std::uint64_t oa, const Path& pb, std::uint64_t ob) {
  if (auto c = compare_paths(pa, pb); c != 0) return c;
  return oa <=> ob;
}

bool placeholder_inside(const Path& p, std::uint64_t o, const Pos& s, const Pos& e) {
  return compare_at(p, o, s.path, s.off) >= 0 && compare_at(p, o + 3, e.path, e.off) <= 0;
}

bool is_control_mark(const InlineObject& o) {
  return o.is<InlineObject::ControlStart>() || o.is<InlineObject::ControlEnd>();
}

bool holds_control_mark(const Paragraph& p) { return std::any_of(p.objects.begin(), p.objects.end(), is_control_mark); }

/// Marks whose partner is a table's own control boundary stay where they are.
class TablePartnerCache {
public:
  explicit TablePartnerCache(const Document& doc, const StoryRef& story) : m_doc(doc), m_story(story) {}

  bool paired_with_table(const Path& path, std::uint64_t off) {
    if (path.empty() || (path.size() - 1) % 3 != 0) return false;
    const Path list_path(path.begin(), path.end() - 1);
    auto it = m_lists.find(list_path);
    if (it == m_lists.end()) {
      Entry entry;
      Path probe = list_path;
      probe.push_back(0);
      if (const BlockList* list = blocks_at_path(m_doc, m_story, probe)) {
        entry.marks = collect_control_marks(*list);
        entry.pairing = pair_control_marks(entry.marks);
        entry.found = true;
      }
      it = m_lists.emplace(list_path, std::move(entry)).first;
    }
    const Entry& entry = it->second;
    if (!entry.found) return false;
    for (std::size_t m = 0; m < entry.marks.size(); ++m) {
      const ControlMark& mk = entry.marks[m];
      const bool is_inline = mk.kind == ControlMark::Kind::InlineStart || mk.kind == ControlMark::Kind::InlineEnd;
      if (!is_inline || mk.block != path.back() || mk.offset != off) continue;
      for (const ControlPair& pr : entry.pairing.pairs) {
        std::optional<std::size_t> partner;
        if (pr.start == m) partner = pr.end;
        if (pr.end == m) partner = pr.start;
        if (!partner || *partner >= entry.marks.size()) continue;
        const auto kind = entry.marks[*partner].kind;
        return kind == ControlMark::Kind::BlockStart || kind == ControlMark::Kind::BlockEnd;
      }
      return false;
    }
    return false;
  }

private:
  struct Entry {
    std::vector<ControlMark> marks;
    ControlPairing pairing;
    bool found = false;
  };
  const Document& m_doc;
  const StoryRef& m_story;
  std::map<Path, Entry> m_lists;
};

std::vector<Mark> build_keep_list(const Document& doc, const Pos& s, const Pos& e, const std::vector<Path>& paths) {
  std::vector<Mark> keep;
  bool any = false;
  for (const Path& p : paths) {
    const Paragraph* para = paragraph_at(doc, s.story, p);
    if (para && holds_control_mark(*para)) {
      any = true;
      break;
    }
  }
  if (!any) return keep;

  const std::vector<ControlSpan> spans = story_content_controls(doc, s.story);
  for (const ControlSpan& sp : spans) {
    const bool start_in = placeholder_inside(sp.start.path, sp.start.off, s, e);
    const bool end_in = placeholder_inside(sp.end.path, sp.end.off, s, e);
    if (start_in && !end_in) keep.emplace_back(sp.start.path, sp.start.off);
    if (end_in && !start_in) keep.emplace_back(sp.end.path, sp.end.off);
  }
  TablePartnerCache tables(doc, s.story);
  for (const Path& p : paths) {
    const Paragraph* para = paragraph_at(doc, s.story, p);
    if (!para || !holds_control_mark(*para)) continue;
    const std::vector<std::uint64_t> offs = object_char_offsets(para->text);
    for (std::size_t i = 0; i < offs.size() && i < para->objects.size(); ++i) {
      const std::uint64_t o = offs[i];
      if (!is_control_mark(para->objects[i]) || !placeholder_inside(p, o, s, e)) continue;
      const bool in_span = std::any_of(spans.begin(), spans.end(), [&](const ControlSpan& sp) {
        return (sp.start.path == p && sp.start.off == o) || (sp.end.path == p && sp.end.off == o);
      });
      if (in_span) continue;
      if (tables.paired_with_table(p, o)) keep.emplace_back(p, o);
    }
  }
  std::sort(keep.begin(), keep.end());
  keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
  return keep;
}

std::vector<std::uint64_t> kept_offsets(const std::vector<Mark>& keep, const Path& path) {
  std::vector<std::uint64_t> out;
  auto it = std::lower_bound(keep.begin(), keep.end(), Mark{path, 0});
  for (; it != keep.end() && it->first == path; ++it) out.push_back(it->second);
  return out;
}

EditResult<void> check_end(const Document& doc, const Pos& p) {
  const Paragraph* para = paragraph_at(doc, p.story, p.path);
  if (!para) return std::unexpected(EditError::no_paragraph(p.path));
  if (!on_boundary(para->text, p.off)) return std::unexpected(EditError::not_char_boundary(p.off));
  return {};
}

const CharProps& props_covering(const Paragraph& p, std::uint64_t off) {
  std::uint64_t end = 0;
  for (const Run& r : p.runs) {
    end += r.len;
    if (end > off) return r.props;
  }
  return p.mark;
}

/// Joins two sibling paragraphs of one list and removes what lies between.
EditResult<Pos> delete_between_siblings(Document& doc, const Pos& s, const Pos& e, const std::vector<Mark>& keep) {
  const Path list_path = s.path;  // locate_blocks reads only the table steps
  const std::size_t si = s.path.back(), ei = e.path.back();

  std::vector<std::pair<InlineObject, CharProps>> moved;
  for (const auto& [path, off] : keep) {
    if (path == s.path || path == e.path) continue;
    const Paragraph* p = paragraph_at(doc, s.story, path);
    const InlineObject* obj = p ? para_object_at(*p, off) : nullptr;
    if (obj) moved.emplace_back(*obj, props_covering(*p, off));
  }

  {
    auto sp = locate_paragraph(doc, s.story, s.path);
    if (!sp) return std::unexpected(std::move(sp.error()));
    const auto ks = kept_offsets(keep, s.path);
    if (auto r = para_delete_range_keeping(**sp, s.off, (*sp)->text.size(), ks); !r)
      return std::unexpected(std::move(r.error()));
    for (auto& [obj, props] : moved) {
      if (auto r = para_insert_object(**sp, (*sp)->text.size(), std::move(obj), props); !r)
        return std::unexpected(std::move(r.error()));
    }
  }
  Paragraph tail;
  {
    auto ep = locate_paragraph(doc, e.story, e.path);
    if (!ep) return std::unexpected(std::move(ep.error()));
    const auto ke = kept_offsets(keep, e.path);
    if (auto r = para_delete_range_keeping(**ep, 0, e.off, ke); !r) return std::unexpected(std::move(r.error()));
    tail = **ep;
  }
  auto list = locate_blocks(doc, s.story, list_path);
  if (!list) return std::unexpected(std::move(list.error()));
  BlockList& blocks = **list;
  if (ei >= blocks.size() || si >= ei) return std::unexpected(EditError::no_paragraph(e.path));
  std::vector<SectionProps> removed_sections;
  for (std::size_t k = si + 1; k < ei; ++k) {
    const Paragraph* p = blocks[k] ? blocks[k]->paragraph() : nullptr;
    if (p && p->section) removed_sections.push_back(*p->section);
  }
  blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(si + 1), blocks.begin() + static_cast<std::ptrdiff_t>(ei + 1));

  auto sp = locate_paragraph(doc, s.story, s.path);
  if (!sp) return std::unexpected(std::move(sp.error()));
  std::optional<SectionProps> former = std::move((*sp)->section);
  std::optional<SectionProps> tail_section = std::move(tail.section);
  tail.section.reset();
  para_append(**sp, std::move(tail));
  (*sp)->section = std::move(tail_section);

  if (s.story.is_body() && s.path.size() == 1) {
    SectionProps& governing = section_for_block(doc, si);
    for (auto it = removed_sections.rbegin(); it != removed_sections.rend(); ++it) fill_missing_from(governing, *it);
    if (former) fill_missing_from(governing, *former);
  }
  return s;
}

/// Paragraph paths inside the table at `table_path`, first and last.
std::optional<std::pair<Path, Path>> table_paragraph_bounds(const Document& doc, const StoryRef& story,
                                                             const Path& table_path) {
  const Table* t = table_at(doc, story, table_path);
  if (!t) return std::nullopt;
  const std::uint32_t level = static_cast<std::uint32_t>((table_path.size() - 1) / 3) + 1;
  std::vector<Path> paths;
  Path prefix = table_path;
  for (std::size_t r = 0; r < t->rows.size(); ++r) {
    for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
      prefix.push_back(static_cast<std::uint32_t>(r));
      prefix.push_back(static_cast<std::uint32_t>(c));
      collect_paragraph_paths(t->rows[r].cells[c].blocks, prefix, paths, level);
      prefix.pop_back();
      prefix.pop_back();
    }
  }
  if (paths.empty()) return std::nullopt;
  return std::pair{paths.front(), paths.back()};
}

bool table_too_deep(const Document& doc, const StoryRef& story, const Path& table_path) {
  const Table* t = table_at(doc, story, table_path);
  if (!t) return true;
  const std::uint64_t levels = (table_path.size() - 1) / 3;
  return levels + table_nesting_depth(*t) > 16;
}

EditResult<Pos> delete_across_lists(Document& doc, const Pos& s, const Pos& e, const std::vector<Mark>& keep,
                                    const std::vector<Path>& paths) {
  const Paragraph* end_para = paragraph_at(doc, e.story, e.path);
  const bool e_at_end = end_para && e.off == end_para->text.size();

  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    auto p = locate_paragraph(doc, s.story, *it);
    if (!p) return std::unexpected(std::move(p.error()));
    const std::uint64_t from = *it == s.path ? s.off : 0;
    const std::uint64_t to = *it == e.path ? e.off : (*p)->text.size();
    const auto k = kept_offsets(keep, *it);
    if (auto r = para_delete_range_keeping(**p, from, to, k); !r) return std::unexpected(std::move(r.error()));
  }

  std::size_t j = 0;
  while (j < s.path.size() && j < e.path.size() && s.path[j] == e.path[j]) ++j;
  const std::size_t R = j - j % 3;
  if (R >= s.path.size() || R >= e.path.size() || s.path[R] >= e.path[R]) return s;
  const std::size_t si = s.path[R], ei = e.path[R];
  const Path common(s.path.begin(), s.path.begin() + static_cast<std::ptrdiff_t>(R));

  auto table_path = [&](std::size_t idx) {
    Path p = common;
    p.push_back(static_cast<std::uint32_t>(idx));
    return p;
  };
  bool s_covered = false, e_covered = false;
  if (s.path.size() > R + 1 && s.off == 0 && !table_too_deep(doc, s.story, table_path(si))) {
    const auto b = table_paragraph_bounds(doc, s.story, table_path(si));
    s_covered = b && b->first == s.path;
  }
  if (e.path.size() > R + 1 && e_at_end && !table_too_deep(doc, s.story, table_path(ei))) {
    const auto b = table_paragraph_bounds(doc, s.story, table_path(ei));
    e_covered = b && b->second == e.path;
  }

  Path probe = common;
  probe.push_back(0);
  auto list = locate_blocks(doc, s.story, probe);
  if (!list) return std::unexpected(std::move(list.error()));
  BlockList& blocks = **list;
  const std::size_t first = s_covered ? si : si + 1;
  std::size_t removed = 0;
  if (e_covered || ei > 0) {
    const std::size_t last = e_covered ? ei : ei - 1;
    for (std::size_t k = last + 1; k-- > first;) {
      if (k >= blocks.size() || !blocks[k] || !blocks[k]->table()) continue;
      blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(k));
      ++removed;
    }
  }
  if (removed == 0) return s;
  if (blocks.empty() || (blocks.back() && blocks.back()->table())) blocks.push_back(make_block(paragraph_new()));

  Pos new_start = s;
  if (s_covered) new_start = Pos{s.story, table_path(si), 0};
  const std::size_t end_idx = e_covered ? ei + 1 : ei;
  Pos new_end{s.story, table_path(end_idx > removed ? end_idx - removed : 0), 0};
  const bool start_para = paragraph_at(doc, s.story, new_start.path) != nullptr;
  if (new_start.path.size() == R + 1 && new_end.path.size() == R + 1 && start_para &&
      paragraph_at(doc, s.story, new_end.path) && compare_paths(new_start.path, new_end.path) <= 0)
    return delete_range(doc, new_start, new_end);
  return start_para ? new_start : clamp_position(doc, new_start);
}

}  // namespace

EditResult<Pos> insert_text_at(Document& doc, const Pos& pos, std::string_view text, const CharProps& props) {
  auto p = locate_paragraph(doc, pos.story, pos.path);
  if (!p) return std::unexpected(std::move(p.error()));
  auto n = para_insert_text(**p, pos.off, text, props);
  if (!n) return std::unexpected(std::move(n.error()));
  return Pos{pos.story, pos.path, pos.off + *n};
}

EditResult<Pos> insert_object_at(Document& doc, const Pos& pos, InlineObject obj, const CharProps& props) {
  auto p = locate_paragraph(doc, pos.story, pos.path);
  if (!p) return std::unexpected(std::move(p.error()));
  if (auto r = para_insert_object(**p, pos.off, std::move(obj), props); !r) return std::unexpected(std::move(r.error()));
  return Pos{pos.story, pos.path, pos.off + 3};
}

EditResult<void> para_delete_range_keeping(Paragraph& p, std::uint64_t a, std::uint64_t b,
                                           std::span<const std::uint64_t> keep) {
  const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
  std::vector<std::uint64_t> ks;
  for (std::uint64_t k : keep) {
    if (k >= lo && hi >= 3 && k <= hi - 3 && on_boundary(p.text, k) &&
        std::string_view(p.text).substr(static_cast<std::size_t>(k), 3) == kObjectChar)
      ks.push_back(k);
  }
  if (ks.empty()) return para_delete_range(p, lo, hi);
  std::sort(ks.begin(), ks.end());
  ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
  std::vector<std::pair<std::uint64_t, std::uint64_t>> pieces;
  std::uint64_t from = lo;
  for (std::uint64_t k : ks) {
    pieces.emplace_back(from, k);
    from = k + 3;
  }
  pieces.emplace_back(from, hi);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (it->first >= it->second) continue;
    if (auto r = para_delete_range(p, it->first, it->second); !r) return r;
  }
  return {};
}

void fill_missing_from(SectionProps& target, const SectionProps& other) {
  auto fill = [](HeaderSet& t, const HeaderSet& o) {
    if (!t.default_) t.default_ = o.default_;
    if (!t.first) t.first = o.first;
    if (!t.even) t.even = o.even;
  };
  fill(target.headers, other.headers);
  fill(target.footers, other.footers);
}

EditResult<Pos> delete_range(Document& doc, const Pos& a, const Pos& b) {
  const auto [s, e] = order_positions(a, b);
  if (s == e) return s;
  if (s.story != e.story) return std::unexpected(EditError::message("range spans stories"));
  if (auto r = check_end(doc, s); !r) return std::unexpected(std::move(r.error()));
  if (auto r = check_end(doc, e); !r) return std::unexpected(std::move(r.error()));

  const std::vector<Path> paths = detail::range_paragraph_paths(doc, s, e);
  const std::vector<Mark> keep = build_keep_list(doc, s, e, paths);

  if (s.path == e.path) {
    auto p = locate_paragraph(doc, s.story, s.path);
    if (!p) return std::unexpected(std::move(p.error()));
    const auto k = kept_offsets(keep, s.path);
    if (auto r = para_delete_range_keeping(**p, s.off, e.off, k); !r) return std::unexpected(std::move(r.error()));
    return s;
  }
  const bool siblings = s.path.size() == e.path.size() &&
                        std::equal(s.path.begin(), s.path.end() - 1, e.path.begin());
  if (siblings) return delete_between_siblings(doc, s, e, keep);
  return delete_across_lists(doc, s, e, keep, paths);
}

EditResult<void> format_range(Document& doc, const Pos& a, const Pos& b, const CharChange& change) {
  const auto [s, e] = order_positions(a, b);
  for (const Path& path : detail::range_paragraph_paths(doc, s, e)) {
    auto p = locate_paragraph(doc, s.story, path);
    if (!p) return std::unexpected(std::move(p.error()));
    Paragraph& para = **p;
    const std::uint64_t from = path == s.path ? s.off : 0;
    const std::uint64_t to = path == e.path ? e.off : para.text.size();
    if (auto r = para_format_range_with(para, from, to, [&](CharProps& cp) { change(cp); }); !r) return r;
    if (from == 0 && to == para.text.size()) {
      const std::optional<std::string> remembered = para.mark.style;
      change(para.mark);
      if (para.mark.link) {
        para.mark.link.reset();
        para.mark.style = remembered == std::optional<std::string>("Hyperlink") ? std::nullopt : remembered;
      }
      para.rev = next_rev();
    }
  }
  return {};
}

EditResult<void> format_selected_paragraphs(Document& doc, const Pos& a, const Pos& b, const ParaChange& change) {
  for (const Path& path : detail::range_selected_paragraph_paths(doc, a, b)) {
    auto p = locate_paragraph(doc, a.story, path);
    if (!p) return std::unexpected(std::move(p.error()));
    change((*p)->props);
    (*p)->rev = next_rev();
  }
  return {};
}

EditResult<Pos> split_paragraph(Document& doc, const Pos& pos) {
  auto p = locate_paragraph(doc, pos.story, pos.path);
  if (!p) return std::unexpected(std::move(p.error()));
  auto tail = para_split_off(**p, pos.off);
  if (!tail) return std::unexpected(std::move(tail.error()));
  (*p)->rev = next_rev();
  auto list = locate_blocks(doc, pos.story, pos.path);
  if (!list) return std::unexpected(std::move(list.error()));
  const std::size_t index = pos.path.empty() ? 0 : pos.path.back();
  const std::size_t at = std::min((*list)->size(), index + 1);
  (*list)->insert((*list)->begin() + static_cast<std::ptrdiff_t>(at), make_block(std::move(*tail)));
  Pos out = pos;
  if (out.path.empty()) out.path.push_back(0);
  out.path.back() = static_cast<std::uint32_t>(index + 1);
  out.off = 0;
  return out;
}

}  // namespace inkwright::doc
