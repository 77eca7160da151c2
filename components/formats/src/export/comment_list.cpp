#include <formats/comment_list.h>

#include <algorithm>
#include <map>
#include <set>

#include <doc/paragraph.h>
#include <doc/table.h>

#include <formats/html.h>
#include <formats/inline_routines.h>

#include "support/charset.h"

namespace inkwright::formats {

namespace {

constexpr std::size_t kMaxOpenRanges = 64;
constexpr std::size_t kMaxCollected = 200;
constexpr std::size_t kMaxParentSteps = 64;
constexpr std::size_t kMaxReplies = 200;
constexpr std::size_t kMaxListed = 5000;
constexpr std::uint32_t kMaxDepth = 64;

struct Gathering {
  std::vector<std::uint32_t> order;
  std::set<std::uint32_t> seen;
  std::vector<std::uint32_t> open;
  std::map<std::uint32_t, std::string> collected;
  std::map<std::uint32_t, std::size_t> counts;  // characters collected per id
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string words_joined(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_space(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !is_space(s[j])) ++j;
    if (j > i) {
      if (!out.empty()) out.push_back(' ');
      out.append(s.substr(i, j - i));
    }
    i = j;
  }
  return out;
}

std::size_t utf8_len(std::string_view s) {
  return static_cast<std::size_t>(std::ranges::count_if(s, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void walk_paragraph(const doc::Paragraph& p, Gathering& g) {
  const std::string& t = p.text;
  std::size_t i = 0;
  while (i < t.size()) {
    const auto c = static_cast<unsigned char>(t[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string_view ch = std::string_view(t).substr(i, n);
    if (ch == doc::kObjectChar) {
      if (const auto* obj = doc::para_object_at(p, i)) {
        if (const auto* s = std::get_if<doc::object::CommentStart>(&obj->v)) {
          if (g.seen.insert(s->id).second) g.order.push_back(s->id);
          if (std::ranges::find(g.open, s->id) == g.open.end() && g.open.size() < kMaxOpenRanges)
            g.open.push_back(s->id);
        } else if (const auto* e = std::get_if<doc::object::CommentEnd>(&obj->v)) {
          std::erase(g.open, e->id);
        }
      }
    } else {
      for (auto id : g.open)
        if (g.counts[id] <= kMaxCollected) {
          g.collected[id].append(ch);
          ++g.counts[id];
        }
    }
    i += n;
  }
  for (auto id : g.open) g.collected[id].push_back(' ');
}

void walk_blocks(const doc::BlockList& blocks, Gathering& g, std::uint32_t depth) {
  for (const auto& b : blocks) {
    if (const auto* p = b->paragraph()) {
      walk_paragraph(*p, g);
    } else if (const auto* t = b->table(); t && depth < kMaxDepth) {
      for (const auto& row : t->rows)
        for (const auto& cell : row.cells) walk_blocks(cell.blocks, g, depth + 1);
    }
  }
}

std::uint32_t root_of(const doc::Document& d, std::uint32_t id) {
  std::uint32_t cur = id;
  for (std::size_t step = 0; step < kMaxParentSteps; ++step) {
    const auto it = d.comments.find(cur);
    if (it == d.comments.end() || !it->second.parent || *it->second.parent == cur ||
        !d.comments.contains(*it->second.parent))
      break;
    cur = *it->second.parent;
  }
  return cur;
}

std::string md_escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\f' || c == '\x0E') continue;
    if (std::string_view("&*<>[]\\_`|~").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string comment_author_label(std::string_view author) {
  while (!author.empty() && is_space(author.front())) author.remove_prefix(1);
  while (!author.empty() && is_space(author.back())) author.remove_suffix(1);
  return author.empty() ? std::string("Author") : std::string(author);
}

std::vector<ExportComment> collect_export_comments(const doc::Document& d) {
  std::vector<ExportComment> out;
  if (d.comments.empty()) return out;
  Gathering g;
  walk_blocks(d.body, g, 0);
  for (const auto& [id, c] : d.comments)
    if (g.seen.insert(id).second) g.order.push_back(id);
  std::map<std::uint32_t, std::vector<std::uint32_t>> replies;
  for (const auto& [id, c] : d.comments) {
    const auto root = root_of(d, id);
    if (root != id && replies[root].size() < kMaxReplies) replies[root].push_back(id);
  }
  for (auto id : g.order) {
    const auto it = d.comments.find(id);
    if (it == d.comments.end() || root_of(d, id) != id) continue;
    ExportComment e;
    e.author = comment_author_label(it->second.author);
    std::string anchored = words_joined(g.collected[id]);
    if (utf8_len(anchored) > kMaxCollected) {
      std::size_t chars = 0, i = 0;
      while (i < anchored.size() && chars < kMaxCollected) {
        ++i;
        while (i < anchored.size() && (static_cast<unsigned char>(anchored[i]) & 0xC0) == 0x80) ++i;
        ++chars;
      }
      anchored = anchored.substr(0, i) + "\u2026";
    }
    e.anchored_text = std::move(anchored);
    e.text = part_text_collapsed(d, it->second.part);
    if (auto r = replies.find(id); r != replies.end())
      for (auto rid : r->second)
        if (auto rc = d.comments.find(rid); rc != d.comments.end())
          e.replies.emplace_back(comment_author_label(rc->second.author), part_text_collapsed(d, rc->second.part));
    out.push_back(std::move(e));
    if (out.size() >= kMaxListed) break;
  }
  return out;
}

std::string append_comment_list(std::string_view format, const doc::Document& d, std::string text) {
  const bool plain = format == "txt" || format == "text";
  const bool md = format == "md" || format == "markdown";
  const bool html = format == "htm" || format == "html" || format == "xhtml";
  if (!plain && !md && !html) return text;
  const auto list = collect_export_comments(d);
  if (list.empty()) return text;
  std::string block;
  std::size_t n = 1;
  if (plain) {
    block = "\r\n\r\nComments\r\n";
    for (const auto& c : list) {
      block += "\r\n[" + std::to_string(n++) + "] " + c.author;
      if (!c.anchored_text.empty()) block += " on \u201C" + c.anchored_text + "\u201D";
      block += ": " + c.text + "\r\n";
      for (const auto& [a, t] : c.replies) block += "    " + a + ": " + t + "\r\n";
    }
    return text + block;
  }
  if (md) {
    block = "\n\n## Comments\n\n";
    for (const auto& c : list) {
      block += std::to_string(n++) + ". **" + md_escape(c.author) + "**";
      if (!c.anchored_text.empty()) block += " on \u201C" + md_escape(c.anchored_text) + "\u201D";
      block += ": " + md_escape(c.text) + "\n";
      for (const auto& [a, t] : c.replies) block += "    - **" + md_escape(a) + "**: " + md_escape(t) + "\n";
    }
    return text + block;
  }
  if (!detail::is_valid_utf8(text)) return text;
  block = "<section class=\"comments\">\n<h2>Comments</h2>\n<ol>\n";
  for (const auto& c : list) {
    block += "<li id=\"comment-" + std::to_string(n++) + "\"><p><strong>" + escape_html(c.author) + "</strong>";
    if (!c.anchored_text.empty()) block += " on <q>" + escape_html(c.anchored_text) + "</q>";
    block += ": " + escape_html(c.text) + "</p>";
    if (!c.replies.empty()) {
      block += "<ul>";
      for (const auto& [a, t] : c.replies)
        block += "<li><strong>" + escape_html(a) + "</strong>: " + escape_html(t) + "</li>";
      block += "</ul>";
    }
    block += "</li>\n";
  }
  block += "</ol>\n</section>\n";
  const auto at = text.rfind("</body>");
  text.insert(at == std::string::npos ? text.size() : at, block);
  return text;
}

}  // namespace inkwright::formats
