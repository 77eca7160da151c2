// The Markdown writer: blocks (headings, lists, code fences, quotes, pipe
// tables) and inlines (emphasis markers, links, code spans), escaping whatever
// would read back as Markdown syntax.
#include <algorithm>
#include <array>

#include <doc/text_filters.h>

#include <formats/document_to_im.h>
#include <formats/inline_routines.h>
#include <formats/markdown.h>

namespace inkwright::formats {

namespace {

const std::vector<ImInline>& view_of(const InlinesOrCopy& v) {
  if (auto* p = std::get_if<const std::vector<ImInline>*>(&v)) return **p;
  return std::get<std::vector<ImInline>>(v);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t i = 0;
  while (true) {
    const std::size_t at = text.find(from, i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i));
    out.append(to);
    i = at + from.size();
  }
  out.append(text.substr(i));
  return out;
}

std::string md_replace_hard_breaks(std::string_view text, std::string_view with) {
  return replace_all(text, "\\\n", with);
}

struct Segment {
  std::string text;
  ImStyle style;
  bool raw = false;
};

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n'; }

void segments_of(const ImInline& item, std::vector<Segment>& out) {
  if (auto* t = std::get_if<ImText>(&item)) {
    const ImStyle& s = t->style;
    if ((s.bold || s.italic || s.strike) && !s.code) {
      ImStyle plain = s;
      plain.bold = plain.italic = plain.strike = false;
      std::string_view text = t->text;
      std::size_t a = 0;
      while (a < text.size() && is_ws(text[a])) ++a;
      if (a == text.size()) {
        out.push_back({std::string(text), plain});
        return;
      }
      std::size_t b = text.size();
      while (b > a && is_ws(text[b - 1])) --b;
      if (a > 0) out.push_back({std::string(text.substr(0, a)), plain});
      out.push_back({std::string(text.substr(a, b - a)), s});
      if (b < text.size()) out.push_back({std::string(text.substr(b)), plain});
      return;
    }
    out.push_back({t->text, s});
  } else if (auto* image = std::get_if<ImImage>(&item)) {
    out.push_back({"![" + md_escape_text(image->alt) + "](image." + image->ext + ")", {}, true});
  } else if (auto* mark = std::get_if<ImBookmark>(&item)) {
    std::string name;
    for (char c : mark->name) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '.' || c == ':' || c == '_')
        name.push_back(c);
    }
    out.push_back({"<a id=\"" + name + "\"></a>", {}, true});
  } else if (auto* alt = std::get_if<ImObjectText>(&item)) {
    out.push_back({"![" + md_escape_text(alt->text) + "]()", {}, true});
  }
}

std::size_t leading_columns(std::string_view w) {
  std::size_t cols = 0;
  for (char c : w) cols += c == '\t' ? 4 : 1;
  return cols;
}

std::string table_cell_text(const ImCell& cell) {
  std::vector<std::string> pieces;
  for (const auto& block : cell.blocks) {
    if (auto* p = block.paragraph()) {
      pieces.push_back(md_replace_hard_breaks(md_write_inlines(p->inlines, true), "<br>"));
    } else {
      pieces.push_back(md_escape_text(im_plain_text({block})));
    }
  }
  std::string joined;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k) joined += "<br>";
    joined += pieces[k];
  }
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  return joined;
}

std::uint32_t span_of(const ImCell& cell) { return std::clamp<std::uint32_t>(cell.colspan == 0 ? 1 : cell.colspan, 1, 63); }

std::vector<std::string> md_table_row_cells(const ImRow& row, std::size_t columns) {
  std::vector<std::string> cells;
  for (const auto& cell : row) {
    cells.push_back(cell.covered ? std::string() : table_cell_text(cell));
    for (std::uint32_t k = 1; k < span_of(cell); ++k) cells.emplace_back();
  }
  cells.resize(columns);
  return cells;
}

std::string row_line(const std::vector<std::string>& cells) {
  std::string line = "| ";
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k) line += " | ";
    line += cells[k];
  }
  return line + " |";
}

void write_table(const ImTable& t, std::vector<std::string>& lines) {
  if (!t.rows.empty()) {
    std::size_t columns = 1;
    for (const auto& row : t.rows) {
      std::size_t sum = 0;
      for (const auto& cell : row) sum += span_of(cell);
      columns = std::max(columns, sum);
    }
    lines.push_back(row_line(md_table_row_cells(t.rows[0], columns)));
    std::vector<std::string> aligns;
    for (const auto& cell : t.rows[0]) {
      std::optional<doc::Align> align;
      for (const auto& block : cell.blocks)
        if (auto* p = block.paragraph()) {
          align = p->align;
          break;
        }
      aligns.push_back(align == doc::Align::Left     ? ":---"
                       : align == doc::Align::Center ? ":---:"
                       : align == doc::Align::Right  ? "---:"
                                                     : "---");
      for (std::uint32_t k = 1; k < span_of(cell); ++k) aligns.emplace_back("---");
    }
    aligns.resize(columns, "---");
    lines.push_back(row_line(aligns));
    for (std::size_t r = 1; r < t.rows.size(); ++r) lines.push_back(row_line(md_table_row_cells(t.rows[r], columns)));
  }
  lines.emplace_back();
}

std::string trim_end_ws(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.pop_back();
  return s;
}

}  // namespace

std::string md_escape_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\f' || c == '\x0E') continue;
    if (std::string_view("&*<>[\\]_`|~").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string md_link_destination(std::string_view target) {
  if (target.find_first_of("<>) (") == std::string_view::npos) return std::string(target);
  std::string out = "<";
  for (char c : target)
    if (c != '\n' && c != '<' && c != '>') out.push_back(c);
  return out + ">";
}

std::string md_code_span(std::string_view text) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    while (j < text.size() && text[j] == '`') ++j;
    longest = std::max(longest, j - i);
    i = j == i ? i + 1 : j;
  }
  const std::string fence(longest + 1, '`');
  const bool all_space = text.find_first_not_of(' ') == std::string_view::npos;
  const bool pad = !text.empty() && (text.front() == '`' || text.back() == '`' ||
                                     (text.front() == ' ' && text.back() == ' ' && !all_space));
  return fence + (pad ? " " : "") + std::string(text) + (pad ? " " : "") + fence;
}

bool md_looks_like_rule(std::string_view text) {
  char marker = 0;
  int count = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if ((c != '*' && c != '-' && c != '_') || (marker && c != marker)) return false;
    marker = c;
    ++count;
  }
  return count >= 3;
}

std::string md_escape_line_start(std::string_view line) {
  std::size_t w = 0;
  while (w < line.size() && (line[w] == ' ' || line[w] == '\t')) ++w;
  const std::string_view ws = line.substr(0, w);
  const std::string indent(std::min<std::size_t>(leading_columns(ws), 3), ' ');
  const std::string_view r = line.substr(w);
  std::size_t digits = 0;
  while (digits < r.size() && r[digits] >= '0' && r[digits] <= '9') ++digits;
  const bool numbered = digits > 0 && digits < r.size() && (r[digits] == '.' || r[digits] == ')') &&
                        (digits + 1 == r.size() || r[digits + 1] == ' ' || r[digits + 1] == '\t');
  const bool dashes = !r.empty() && r.front() == '-' &&
                      r.substr(r.find_first_not_of('-') == std::string_view::npos ? r.size() : r.find_first_not_of('-'))
                              .find_first_not_of(" \t") == std::string_view::npos;
  const bool escape = r.starts_with('#') || r.starts_with('>') ||
                      ((r.starts_with('-') || r.starts_with('+')) && r.size() > 1 && (r[1] == ' ' || r[1] == '\t')) ||
                      r.starts_with('=') || r == "+" || r == "-" || dashes || md_looks_like_rule(r) || numbered;
  if (escape) {
    if (!r.empty() && r[0] >= '0' && r[0] <= '9') {
      const std::size_t at = r.find_first_of(".)");
      if (at != std::string_view::npos) return indent + std::string(r.substr(0, at)) + "\\" + std::string(r.substr(at));
    }
    return indent + "\\" + std::string(r);
  }
  if (leading_columns(ws) > 3 || ws.find('\t') != std::string_view::npos) return indent + std::string(r);
  return std::string(line);
}

std::string md_escape_lines(std::string_view text) {
  if (text.find("\\\n") == std::string_view::npos) return md_escape_line_start(text);
  std::string out;
  std::size_t i = 0;
  while (true) {
    const std::size_t at = text.find("\\\n", i);
    out += md_escape_line_start(text.substr(i, at == std::string_view::npos ? std::string_view::npos : at - i));
    if (at == std::string_view::npos) break;
    out += "\\\n";
    i = at + 2;
  }
  return out;
}

std::string md_write_inlines(const std::vector<ImInline>& inlines, bool in_table) {
  const InlinesOrCopy no_math = flatten_math_inlines(inlines);
  const InlinesOrCopy flat = flatten_ruby_inlines(view_of(no_math));
  std::vector<Segment> segments;
  for (const auto& item : view_of(flat)) segments_of(item, segments);

  static constexpr std::array<std::string_view, 3> kMarkers = {"**", "*", "~~"};
  std::string out;
  std::vector<int> open;
  std::optional<std::string> link;
  auto close_markers_from = [&](std::size_t from) {
    while (open.size() > from) {
      out += kMarkers[static_cast<std::size_t>(open.back())];
      open.pop_back();
    }
  };
  auto close_link = [&] {
    if (!link) return;
    out += "](" + md_link_destination(*link) + ")";
    link.reset();
  };
  for (const auto& seg : segments) {
    std::optional<std::string> wanted_link;
    if (!seg.raw && seg.style.link && !seg.style.link->empty() && doc::link_target_allowed(*seg.style.link))
      wanted_link = seg.style.link;
    if (seg.raw || wanted_link != link) {
      close_markers_from(0);
      close_link();
      if (wanted_link) {
        out += "[";
        link = wanted_link;
      }
    }
    if (seg.raw) {
      out += seg.text;
      continue;
    }
    std::array<bool, 3> want = {seg.style.bold, seg.style.italic, seg.style.strike};
    for (std::size_t k = 0; k < open.size(); ++k)
      if (!want[static_cast<std::size_t>(open[k])]) {
        close_markers_from(k);
        break;
      }
    for (int m = 0; m < 3; ++m)
      if (want[static_cast<std::size_t>(m)] && std::find(open.begin(), open.end(), m) == open.end()) {
        out += kMarkers[static_cast<std::size_t>(m)];
        open.push_back(m);
      }
    if (seg.style.code) {
      out += md_code_span(in_table ? replace_all(seg.text, "|", "\\|") : seg.text);
    } else {
      std::string text = replace_all(md_escape_text(seg.text), "\n", "\\\n");
      out += replace_all(text, "\t", "    ");
    }
  }
  close_markers_from(0);
  close_link();
  return out;
}

std::string markdown_export(const doc::Document& document) {
  const ImDocument im = document_to_im(document, KeepRevisions::No);
  std::vector<std::string> lines;
  std::array<std::uint32_t, 9> counters{};
  bool level0_ordered = false;
  bool prev_list = false;
  const auto& blocks = im.blocks;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const auto* p = blocks[b].paragraph();
    if (!p) {
      write_table(*blocks[b].table(), lines);
      prev_list = false;
      continue;
    }
    if (p->kind == ImParaKind::Code && !p->list) {
      std::vector<std::string> code;
      std::size_t most = 0;
      for (; b < blocks.size(); ++b) {
        const auto* q = blocks[b].paragraph();
        if (!q || q->kind != ImParaKind::Code || q->list) break;
        code.push_back(im_inline_text(q->inlines));
        most = std::max<std::size_t>(most, static_cast<std::size_t>(std::count(code.back().begin(), code.back().end(), '`')));
      }
      --b;
      const std::string fence(std::max<std::size_t>(3, most + 1), '`');
      lines.push_back(fence);
      for (auto& line : code) lines.push_back(std::move(line));
      lines.push_back(fence);
      lines.emplace_back();
      prev_list = false;
      continue;
    }
    if (p->list) {
      const ImListItem& info = *p->list;
      if (!prev_list) {
        counters.fill(0);
        if (info.level == 0) level0_ordered = info.ordered;
      } else if (info.level == 0 && info.ordered != level0_ordered) {
        counters.fill(0);
        level0_ordered = info.ordered;
      }
      const std::size_t level = std::min<std::size_t>(info.level, 8);
      if (counters[level] == 0) counters[level] = info.start == 0 ? 0 : info.start - 1;
      if (counters[level] != UINT32_MAX) ++counters[level];
      for (std::size_t k = level + 1; k < 9; ++k) counters[k] = 0;
      const std::string marker = info.ordered ? std::to_string(counters[level]) + "." : "-";
      const std::string indent(4 * level, ' ');
      const std::string cont(marker.size() + 4 * level + 1, ' ');
      std::string text;
      if (p->kind == ImParaKind::Code) {
        text = md_code_span(im_inline_text(p->inlines));
      } else {
        text = md_replace_hard_breaks(md_escape_lines(md_write_inlines(p->inlines, false)), "\\\n" + cont);
      }
      if (md_looks_like_rule(marker + " " + text)) text = "\\" + text;
      lines.push_back(trim_end_ws(indent + marker + " " + text));
      const ImParagraph* next = b + 1 < blocks.size() ? blocks[b + 1].paragraph() : nullptr;
      if (!next || !next->list) lines.emplace_back();
      prev_list = true;
      continue;
    }
    prev_list = false;
    const std::string md = md_write_inlines(p->inlines, false);
    switch (p->kind) {
      case ImParaKind::Heading: {
        const int level = std::clamp<int>(p->level == 0 ? 1 : p->level, 1, 6);
        lines.push_back(std::string(static_cast<std::size_t>(level), '#') + " " + md_replace_hard_breaks(md, " "));
        break;
      }
      case ImParaKind::Title:
        lines.push_back("# " + md_replace_hard_breaks(md, " "));
        break;
      case ImParaKind::Quote:
        lines.push_back("> " + md_replace_hard_breaks(md_escape_lines(md), "\\\n> "));
        break;
      case ImParaKind::Rule:
        lines.emplace_back("---");
        break;
      default:
        if (md.empty()) continue;
        lines.push_back(md_escape_lines(md));
        break;
    }
    lines.emplace_back();
  }
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k) out.push_back('\n');
    out += lines[k];
  }
  while (out.ends_with("\n\n")) out.pop_back();
  if (!out.ends_with('\n')) out.push_back('\n');
  return out;
}

}  // namespace inkwright::formats
