// The block reader, the list reader and the import entries: lines to blocks,
// with block quotes and list items nesting at most 32 deep.
#include <algorithm>
#include <cstddef>

#include <base/unicode.h>

#include <formats/im_to_document.h>
#include <formats/markdown.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kMaxDepth = 32;
constexpr std::uint8_t kMaxListLevel = 8;

bool blank_char(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t indentation(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return n;
}
std::string_view content_of(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
  return line.substr(n);
}
std::string_view trim_end(std::string_view s) {
  while (!s.empty() && blank_char(s.back())) s.remove_suffix(1);
  return s;
}
std::string_view trim(std::string_view s) {
  while (!s.empty() && blank_char(s.front())) s.remove_prefix(1);
  return trim_end(s);
}
bool is_blank(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) {
    const auto ch = base::decode_utf8(line, i);
    if (!base::is_white_space(ch.code_point)) return false;
    i += ch.length;
  }
  return true;
}

bool thematic_break(std::string_view content) {
  char marker = 0;
  int count = 0;
  for (char c : content) {
    if (c == ' ' || c == '\t') continue;
    if (c != '*' && c != '-' && c != '_') return false;
    if (marker && c != marker) return false;
    marker = c;
    ++count;
  }
  return count >= 3;
}

struct Marker {
  std::size_t length = 0;
  char ch = 0;
  std::uint32_t start = 1;
  bool ordered = false;
};

std::optional<Marker> md_list_marker(std::string_view content) {
  Marker m;
  if (!content.empty() && (content[0] == '*' || content[0] == '+' || content[0] == '-')) {
    m.length = 1;
    m.ch = content[0];
  } else {
    std::size_t digits = 0;
    while (digits < content.size() && content[digits] >= '0' && content[digits] <= '9') ++digits;
    if (digits == 0 || digits > 9 || digits >= content.size()) return std::nullopt;
    if (content[digits] != '.' && content[digits] != ')') return std::nullopt;
    m.length = digits + 1;
    m.ch = content[digits];
    m.ordered = true;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < digits; ++i) v = v * 10 + static_cast<std::uint64_t>(content[i] - '0');
    m.start = static_cast<std::uint32_t>(v);
  }
  if (m.length < content.size() && content[m.length] != ' ' && content[m.length] != '\t') return std::nullopt;
  return m;
}

bool md_can_interrupt_paragraph(std::string_view content, const Marker& m) {
  if (m.ordered && m.start != 1) return false;
  return !is_blank(content.substr(m.length));
}

std::optional<std::pair<int, std::string_view>> md_atx_heading(std::string_view content) {
  std::size_t n = 0;
  while (n < content.size() && content[n] == '#') ++n;
  if (n < 1 || n > 6) return std::nullopt;
  if (n < content.size() && content[n] != ' ' && content[n] != '\t') return std::nullopt;
  std::string_view text = trim(content.substr(n));
  if (!text.empty() && text.find_first_not_of('#') == std::string_view::npos) {
    text = {};
  } else {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '#') --end;
    if (end < text.size() && end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) text = trim_end(text.substr(0, end));
  }
  return std::pair{static_cast<int>(n), text};
}

std::optional<std::pair<char, std::size_t>> md_code_fence(std::string_view content) {
  if (content.empty() || (content[0] != '`' && content[0] != '~')) return std::nullopt;
  const char c = content[0];
  std::size_t n = 0;
  while (n < content.size() && content[n] == c) ++n;
  if (n < 3) return std::nullopt;
  if (c == '`' && content.substr(n).find('`') != std::string_view::npos) return std::nullopt;
  return std::pair{c, n};
}

bool closes_fence(std::string_view line, char c, std::size_t len) {
  if (indentation(line) > 3) return false;
  const std::string_view content = content_of(line);
  std::size_t n = 0;
  while (n < content.size() && content[n] == c) ++n;
  return n >= len && is_blank(content.substr(n));
}

bool md_starts_block(std::string_view line) {
  if (indentation(line) >= 4) return false;
  const std::string_view content = content_of(line);
  if (md_atx_heading(content) || thematic_break(content) || md_code_fence(content)) return true;
  if (!content.empty() && content[0] == '>') return true;
  if (auto m = md_list_marker(content)) return md_can_interrupt_paragraph(content, *m);
  return false;
}

std::string md_join_paragraph_lines(const std::vector<std::string_view>& lines) {
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = content_of(lines[k]);
    if (k + 1 == lines.size()) {
      out.append(trim_end(line));
    } else if (line.ends_with("  ")) {
      out.append(trim_end(line));
      out.push_back('\n');
    } else if (line.ends_with('\\') && !line.ends_with("\\\\")) {
      out.append(line.substr(0, line.size() - 1));
      out.push_back('\n');
    } else {
      out.append(trim_end(line));
      out.push_back(' ');
    }
  }
  return out;
}

std::vector<std::string> md_split_table_row(std::string_view line) {
  line = trim(line);
  if (!line.empty() && line.front() == '|') line.remove_prefix(1);
  if (!line.empty() && line.back() == '|') {
    std::size_t slashes = 0;
    while (slashes + 1 < line.size() && line[line.size() - 2 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 0) line.remove_suffix(1);
  }
  std::vector<std::string> cells(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cells.back().push_back('|');
      ++i;
    } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
      cells.back().append("\\\\");
      ++i;
    } else if (c == '|') {
      cells.emplace_back();
    } else {
      cells.back().push_back(c);
    }
  }
  for (auto& cell : cells) cell = std::string(trim(cell));
  return cells;
}

ImBlock md_code_line_block(std::string_view text) {
  ImParagraph p;
  p.kind = ImParaKind::Code;
  push_im_text(p.inlines, text, ImStyle{});
  return p;
}

ImParagraph plain_paragraph(const std::vector<std::string>& lines, ImParaKind kind) {
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text.push_back(' ');
    text.append(line);
  }
  ImParagraph p;
  p.kind = kind;
  push_im_text(p.inlines, text, ImStyle{});
  return p;
}

class BlockReader {
 public:
  BlockReader(std::span<const std::string> lines, std::uint32_t depth, std::uint8_t level, const LinkDefs& defs)
      : lines_(lines), depth_(depth), level_(level), defs_(defs) {}

  std::vector<ImBlock> run() {
    std::size_t i = 0;
    while (i < lines_.size()) i = step(i);
    flush();
    return std::move(out_);
  }

 private:
  void flush() {
    if (pending_.empty()) return;
    ImParagraph p;
    p.inlines = md_parse_inlines(md_join_paragraph_lines(pending_), ImStyle{}, depth_, defs_);
    pending_.clear();
    out_.emplace_back(std::move(p));
  }

  std::size_t step(std::size_t i) {
    const std::string_view line = lines_[i];
    if (is_blank(line)) {
      flush();
      return i + 1;
    }
    if (indentation(line) >= 4) {
      if (!pending_.empty()) {
        pending_.push_back(line);
        return i + 1;
      }
      return indented_code(i);
    }
    const std::string_view content = content_of(line);
    if (!pending_.empty()) {
      const std::string_view t = trim_end(content);
      if (!t.empty() && (t.find_first_not_of('=') == std::string_view::npos ||
                         t.find_first_not_of('-') == std::string_view::npos)) {
        ImParagraph p;
        p.kind = ImParaKind::Heading;
        p.level = t[0] == '=' ? 1 : 2;
        p.inlines = md_parse_inlines(md_join_paragraph_lines(pending_), ImStyle{}, depth_, defs_);
        pending_.clear();
        out_.emplace_back(std::move(p));
        return i + 1;
      }
    }
    if (auto heading = md_atx_heading(content)) {
      flush();
      ImParagraph p;
      p.kind = ImParaKind::Heading;
      p.level = static_cast<std::uint8_t>(heading->first);
      p.inlines = md_parse_inlines(heading->second, ImStyle{}, depth_, defs_);
      out_.emplace_back(std::move(p));
      return i + 1;
    }
    if (thematic_break(content)) {
      flush();
      ImParagraph p;
      p.kind = ImParaKind::Rule;
      out_.emplace_back(std::move(p));
      return i + 1;
    }
    if (auto fence = md_code_fence(content)) {
      flush();
      return fenced_code(i, fence->first, fence->second);
    }
    if (content.front() == '>') {
      flush();
      return block_quote(i);
    }
    if (pending_.empty() && content.find('|') != std::string_view::npos && i + 1 < lines_.size() &&
        lines_[i + 1].find('-') != std::string::npos)
      if (auto next = table(i)) return *next;
    if (auto m = md_list_marker(content); m && (pending_.empty() || md_can_interrupt_paragraph(content, *m))) {
      flush();
      return parse_list(i);
    }
    pending_.push_back(line);
    return i + 1;
  }

  std::size_t indented_code(std::size_t i) {
    std::vector<std::string_view> code;
    while (i < lines_.size() && (is_blank(lines_[i]) || indentation(lines_[i]) >= 4)) {
      code.push_back(is_blank(lines_[i]) ? std::string_view{} : std::string_view(lines_[i]).substr(4));
      ++i;
    }
    while (!code.empty() && code.back().empty()) code.pop_back();
    for (auto line : code) out_.push_back(md_code_line_block(line));
    return i;
  }

  std::size_t fenced_code(std::size_t i, char c, std::size_t len) {
    const std::size_t n = indentation(lines_[i]);
    ++i;
    for (; i < lines_.size(); ++i) {
      std::string_view line = lines_[i];
      if (closes_fence(line, c, len)) return i + 1;
      std::size_t cut = 0;
      while (cut < n && cut < line.size() && line[cut] == ' ') ++cut;
      out_.push_back(md_code_line_block(line.substr(cut)));
    }
    return i;
  }

  std::size_t block_quote(std::size_t i) {
    std::vector<std::string> collected;
    for (; i < lines_.size(); ++i) {
      const std::string_view line = lines_[i];
      const std::string_view content = content_of(line);
      if (indentation(line) <= 3 && !content.empty() && content.front() == '>') {
        std::string_view rest = content.substr(1);
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        collected.emplace_back(rest);
        continue;
      }
      if (is_blank(line) || md_starts_block(line) || (!collected.empty() && is_blank(collected.back()))) break;
      collected.emplace_back(line);
    }
    if (depth_ >= kMaxDepth) {
      out_.emplace_back(plain_paragraph(collected, ImParaKind::Quote));
      return i;
    }
    for (auto& block : md_parse_blocks(collected, depth_ + 1, level_, defs_)) {
      if (auto* p = block.paragraph(); p && p->kind == ImParaKind::Normal) p->kind = ImParaKind::Quote;
      out_.push_back(std::move(block));
    }
    return i;
  }

  std::optional<std::size_t> table(std::size_t i) {
    const auto delims = md_split_table_row(lines_[i + 1]);
    std::vector<std::optional<doc::Align>> aligns;
    for (const auto& cell : delims) {
      std::string_view d = trim(cell);
      const bool left = d.starts_with(':');
      const bool right = d.ends_with(':');
      while (!d.empty() && d.front() == ':') d.remove_prefix(1);
      while (!d.empty() && d.back() == ':') d.remove_suffix(1);
      if (d.empty() || d.find_first_not_of('-') != std::string_view::npos) return std::nullopt;
      aligns.push_back(left && right ? std::optional(doc::Align::Center)
                       : left        ? std::optional(doc::Align::Left)
                       : right       ? std::optional(doc::Align::Right)
                                     : std::nullopt);
    }
    const auto header = md_split_table_row(content_of(lines_[i]));
    if (header.size() != delims.size()) return std::nullopt;
    ImTable t;
    auto add_row = [&](std::vector<std::string> cells, bool is_header) {
      cells.resize(header.size());
      ImRow row;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        ImParagraph p;
        p.inlines = md_parse_inlines(cells[k], ImStyle{}, depth_, defs_);
        p.align = aligns[k];
        ImCell cell;
        cell.header = is_header;
        cell.blocks.emplace_back(std::move(p));
        row.push_back(std::move(cell));
      }
      t.rows.push_back(std::move(row));
    };
    add_row(header, true);
    std::size_t k = i + 2;
    while (k < lines_.size() && !is_blank(lines_[k]) && lines_[k].find('|') != std::string::npos &&
           !md_starts_block(lines_[k])) {
      add_row(md_split_table_row(lines_[k]), false);
      ++k;
    }
    out_.emplace_back(std::move(t));
    return k;
  }

  std::size_t parse_list(std::size_t i) {
    const Marker first = *md_list_marker(content_of(lines_[i]));
    ImListItem info;
    info.start = first.ordered ? first.start : 1;
    info.level = level_;
    info.ordered = first.ordered;
    const auto nested = static_cast<std::uint8_t>(std::min<int>(level_ + 1, kMaxListLevel));
    while (i < lines_.size()) {
      const std::string_view line = lines_[i];
      if (indentation(line) > 3) break;
      const std::string_view content = content_of(line);
      const auto m = md_list_marker(content);
      if (!m || m->ch != first.ch || m->ordered != first.ordered) break;
      // The item's first line and its content column.
      const std::size_t g = indentation(line);
      const std::size_t h = m->length;
      const std::string_view u = content.substr(h);
      std::size_t spacing_cols = 0;
      std::size_t spacing_chars = 0;
      if (u.starts_with("     ")) {
        spacing_cols = spacing_chars = 1;
      } else {
        std::size_t col = g + h;
        while (spacing_chars < u.size() && spacing_chars < 4 && (u[spacing_chars] == ' ' || u[spacing_chars] == '\t')) {
          col = u[spacing_chars] == '\t' ? (col / 4 + 1) * 4 : col + 1;
          ++spacing_chars;
        }
        spacing_cols = col - g - h;
      }
      const bool u_blank = is_blank(u);
      std::vector<std::string> item;
      item.emplace_back(u_blank ? std::string_view{} : u.substr(spacing_chars));
      const std::size_t column = u_blank ? g + h + 1 : g + h + spacing_cols;
      ++i;
      for (; i < lines_.size(); ++i) {
        const std::string_view next = lines_[i];
        if (is_blank(next)) {
          item.emplace_back();
          continue;
        }
        if (indentation(next) >= column) {
          item.emplace_back(next.substr(column));
          continue;
        }
        if (item.back().empty() || md_starts_block(next) || md_list_marker(content_of(next))) break;
        item.emplace_back(content_of(next));
      }
      while (item.size() > 1 && item.back().empty()) item.pop_back();
      append_item(item, info, nested);
    }
    return i;
  }

  void append_item(const std::vector<std::string>& item, const ImListItem& info, std::uint8_t nested) {
    std::vector<ImBlock> blocks;
    if (depth_ >= kMaxDepth) {
      blocks.emplace_back(plain_paragraph(item, ImParaKind::Normal));
    } else {
      blocks = md_parse_blocks(item, depth_ + 1, nested, defs_);
    }
    if (blocks.empty()) {
      ImParagraph p;
      p.list = info;
      out_.emplace_back(std::move(p));
      return;
    }
    bool first = true;
    for (auto& block : blocks) {
      auto* p = block.paragraph();
      if (!p) {
        out_.push_back(std::move(block));
      } else if (p->list) {
        if (first) {
          ImParagraph empty;
          empty.list = info;
          out_.emplace_back(std::move(empty));
        }
        out_.push_back(std::move(block));
      } else {
        ImParagraph* last = out_.empty() ? nullptr : out_.back().paragraph();
        if (!first && last && last->list && last->list->level == info.level) {
          push_im_text(last->inlines, "\n", ImStyle{});
          for (auto& inline_ : p->inlines) last->inlines.push_back(std::move(inline_));
        } else {
          p->list = info;
          out_.push_back(std::move(block));
        }
      }
      first = false;
    }
  }

  std::span<const std::string> lines_;
  std::uint32_t depth_;
  std::uint8_t level_;
  const LinkDefs& defs_;
  std::vector<ImBlock> out_;
  std::vector<std::string_view> pending_;
};

// The link-definition pass: removes definition lines, filling `defs`.
std::vector<std::string> take_link_definitions(std::vector<std::string> lines, LinkDefs& defs) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  std::optional<std::pair<char, std::size_t>> fence;
  bool may_start = true;
  for (auto& line : lines) {
    if (indentation(line) < 4) {
      if (fence) {
        if (closes_fence(line, fence->first, fence->second)) {
          fence.reset();
          may_start = true;
        }
        kept.push_back(std::move(line));
        continue;
      }
      if (auto opened = md_code_fence(content_of(line))) {
        fence = opened;
        kept.push_back(std::move(line));
        continue;
      }
    } else if (fence) {
      kept.push_back(std::move(line));
      continue;
    }
    if (may_start)
      if (auto def = md_link_definition(line)) {
        defs.try_emplace(std::move(def->first), std::move(def->second));
        continue;
      }
    may_start = is_blank(line) || (indentation(line) < 4 && (md_atx_heading(content_of(line)) ||
                                                             thematic_break(content_of(line))));
    kept.push_back(std::move(line));
  }
  return kept;
}

}  // namespace

std::vector<ImBlock> md_parse_blocks(std::span<const std::string> lines, std::uint32_t depth, std::uint8_t list_level,
                                     const LinkDefs& defs) {
  return BlockReader(lines, depth, list_level, defs).run();
}

std::string md_expand_leading_tabs(std::string_view line) {
  if (line.empty() || (line[0] != ' ' && line[0] != '\t') || line.find('\t') == std::string_view::npos)
    return std::string(line);
  std::string out;
  std::size_t i = 0;
  for (; i < line.size() && (line[i] == ' ' || line[i] == '\t'); ++i) {
    if (line[i] == ' ') {
      out.push_back(' ');
    } else {
      out.append(4 - out.size() % 4, ' ');
    }
  }
  out.append(line.substr(i));
  return out;
}

std::optional<std::pair<std::string, std::string>> md_link_definition(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && i < 3 && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size() || line[i] != '[') return std::nullopt;
  ++i;
  std::string label;
  for (;; ++i) {
    if (i >= line.size()) return std::nullopt;
    if (line[i] == '\\' && i + 1 < line.size()) {
      label.push_back(line[i]);
      label.push_back(line[++i]);
      continue;
    }
    if (line[i] == '[') return std::nullopt;
    if (line[i] == ']') break;
    label.push_back(line[i]);
  }
  std::string normalized = md_normalize_label(label);
  if (normalized.empty() || normalized.front() == '^') return std::nullopt;
  ++i;
  if (i >= line.size() || line[i] != ':') return std::nullopt;
  std::string_view rest = trim(line.substr(i + 1));
  if (rest.empty()) return std::nullopt;
  std::string_view dest;
  if (rest.front() == '<') {
    const std::size_t end = rest.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    dest = rest.substr(1, end - 1);
    rest.remove_prefix(end + 1);
  } else {
    std::size_t end = 0;
    while (end < rest.size() && !blank_char(rest[end])) ++end;
    dest = rest.substr(0, end);
    rest.remove_prefix(end);
  }
  if (dest.empty()) return std::nullopt;
  rest = trim(rest);
  if (!rest.empty()) {
    if (rest.size() < 2) return std::nullopt;
    const char open = rest.front();
    const char close = open == '(' ? ')' : open;
    if ((open != '"' && open != '\'' && open != '(') || rest.back() != close) return std::nullopt;
  }
  return std::pair{std::move(normalized), std::string(dest)};
}

ImDocument md_parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  while (true) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(md_expand_leading_tabs(line));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  LinkDefs defs;
  lines = take_link_definitions(std::move(lines), defs);
  ImDocument im;
  im.blocks = md_parse_blocks(lines, 0, 0, defs);
  if (im.blocks.empty()) im.blocks.emplace_back(ImParagraph{});
  return im;
}

doc::Document markdown_import(std::string_view text) { return im_to_document(md_parse(text), doc::SectionProps{}); }

doc::Document markdown_import_with_section(std::string_view text, const doc::SectionProps& section) {
  return im_to_document(md_parse(text), section);
}

}  // namespace inkwright::formats
