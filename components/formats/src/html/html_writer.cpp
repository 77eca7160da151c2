// HTML body markup and the page frame around it. Formatting goes into inline
// style attributes, pictures into data URLs; nothing fails.
#include <formats/html.h>

#include <cmath>
#include <cstdio>

#include <doc/text_filters.h>

#include <formats/document_to_im.h>
#include <formats/inline_routines.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kMaxTableDepth = 8;

std::string hex_rgb(const doc::Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string short_number(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::string html_text(std::string_view text, bool start) {
  std::string out;
  bool after_space = start;
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "<span style=\"white-space:pre\">\t</span>";
        after_space = false;
        break;
      case '\n':
        out += "<br>";
        after_space = true;
        break;
      case ' ':
        if (after_space) {
          out += "&nbsp;";
        } else {
          out.push_back(' ');
          after_space = true;
        }
        break;
      default:
        out += escape_html(std::string_view(&c, 1));
        after_space = false;
        break;
    }
  }
  return out;
}

std::pair<std::string, std::vector<std::string_view>> html_run_tags(const ImStyle& s) {
  std::string open;
  std::vector<std::string_view> close;
  if (s.link && !s.link->empty() && doc::link_target_allowed(*s.link)) {
    open += "<a href=\"" + escape_html(*s.link) + "\">";
    close.push_back("</a>");
  }
  const std::pair<bool, std::pair<std::string_view, std::string_view>> flags[] = {
      {s.bold, {"<strong>", "</strong>"}},
      {s.italic, {"<em>", "</em>"}},
      {s.underline, {"<u>", "</u>"}},
      {s.strike, {"<s>", "</s>"}},
      {s.superscript, {"<sup>", "</sup>"}},
      {!s.superscript && s.subscript, {"<sub>", "</sub>"}},
      {s.code, {"<code>", "</code>"}}};
  for (const auto& [on, tags] : flags)
    if (on) {
      open += tags.first;
      close.push_back(tags.second);
    }
  std::string style;
  auto add = [&](const std::string& d) {
    if (!style.empty()) style.push_back(';');
    style += d;
  };
  if (s.color) add("color:#" + hex_rgb(*s.color));
  if (s.shading) add("background-color:#" + hex_rgb(*s.shading));
  if (s.size) add("font-size:" + short_number(*s.size, 2) + "pt");
  if (s.font && !s.font->empty()) {
    std::string name = *s.font;
    std::erase(name, '\'');
    add("font-family:'" + escape_html(name) + "'");
  }
  if (!style.empty()) {
    open += "<span style=\"" + style + "\">";
    close.push_back("</span>");
  }
  return {open, close};
}

std::string html_inline_content(const std::vector<ImInline>& inlines) {
  std::string out;
  bool start = true;
  for (const auto& item : inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) {
      auto [open, close] = html_run_tags(t->style);
      out += open + html_text(t->text, start);
      for (auto it = close.rbegin(); it != close.rend(); ++it) out += *it;
    } else if (const auto* img = std::get_if<ImImage>(&item)) {
      const auto& bytes = img->data.get() ? *img->data : doc::Bytes{};
      out += "<img src=\"data:" + std::string(mime_type_for(img->ext)) + ";base64," + base64_encode(bytes) +
             "\" alt=\"" + escape_html(img->alt) + "\" width=\"" +
             short_number(std::round(static_cast<double>(img->width) / 0.75), 0) + "\" height=\"" +
             short_number(std::round(static_cast<double>(img->height) / 0.75), 0) + "\">";
    } else if (const auto* bm = std::get_if<ImBookmark>(&item)) {
      out += "<a id=\"" + escape_html(bm->name) + "\"></a>";
    } else if (const auto* ot = std::get_if<ImObjectText>(&item)) {
      out += "<img alt=\"" + escape_html(ot->text) + "\">";
    } else if (const auto* m = std::get_if<ImMath>(&item)) {
      out += std::string(m->display ? "<div" : "<span") + " class=\"math\">" + escape_html(m->linear) +
             (m->display ? "</div>" : "</span>");
    } else if (const auto* r = std::get_if<ImRuby>(&item)) {
      auto [open, close] = html_run_tags(r->style);
      out += open + "<ruby>" + html_text(r->base, start) + "<rt>" + html_text(r->text, false) + "</rt></ruby>";
      for (auto it = close.rbegin(); it != close.rend(); ++it) out += *it;
    }
    start = false;
  }
  return out;
}

std::string html_paragraph_style_attr(bool page_break, std::optional<doc::Align> align) {
  std::string style;
  if (align == doc::Align::Center) style = "text-align:center";
  if (align == doc::Align::Right) style = "text-align:right";
  if (align == doc::Align::Justify || align == doc::Align::Distribute) style = "text-align:justify";
  if (page_break) style += std::string(style.empty() ? "" : ";") + "break-before:page;page-break-before:always";
  return style.empty() ? std::string() : " style=\"" + style + "\"";
}

std::string html_paragraph_element(const ImParagraph& p, ImParaKind kind) {
  const std::string attr = html_paragraph_style_attr(p.page_break_before, p.align);
  const std::string content = html_inline_content(p.inlines);
  switch (kind) {
    case ImParaKind::Heading: {
      const std::string n = std::to_string(std::clamp<int>(p.level == 0 ? 1 : p.level, 1, 6));
      return "<h" + n + attr + ">" + content + "</h" + n + ">";
    }
    case ImParaKind::Title: return "<h1" + attr + ">" + content + "</h1>";
    case ImParaKind::Rule: return "<hr>";
    default: return "<p" + attr + ">" + (content.empty() ? "&nbsp;" : content) + "</p>";
  }
}

struct ListFrame {
  bool ordered = false;
  bool li_open = false;
};

void pop_frame(std::vector<ListFrame>& stack, std::string& out) {
  if (stack.back().li_open) out += "</li>";
  out += stack.back().ordered ? "</ol>" : "</ul>";
  stack.pop_back();
}

void write_table(const ImTable& t, std::string& out, std::uint32_t depth) {
  out += "<table style=\"border-collapse:collapse\">\n";
  for (const auto& row : t.rows) {
    out += "<tr>";
    for (const auto& cell : row) {
      if (cell.covered) continue;
      const char* name = cell.header ? "th" : "td";
      std::string tag = std::string("<") + name;
      if (cell.colspan > 1) tag += " colspan=\"" + std::to_string(cell.colspan) + "\"";
      if (cell.rowspan > 1) tag += " rowspan=\"" + std::to_string(cell.rowspan) + "\"";
      std::string style;
      if (!t.borderless) style += "border:1px solid #999;";
      style += "padding:4px 6px;";
      style += cell.valign == doc::CellVAlign::Center   ? "vertical-align:middle"
               : cell.valign == doc::CellVAlign::Bottom ? "vertical-align:bottom"
                                                        : "vertical-align:top";
      if (cell.shading) style += ";background-color:#" + hex_rgb(*cell.shading);
      const ImParagraph* simple = nullptr;
      if (cell.blocks.size() == 1)
        if (const auto* p = cell.blocks.front().paragraph();
            p && p->kind == ImParaKind::Normal && !p->list && !p->page_break_before)
          simple = p;
      if (simple) {
        if (simple->align == doc::Align::Center) style += ";text-align:center";
        if (simple->align == doc::Align::Right) style += ";text-align:right";
        if (simple->align == doc::Align::Justify || simple->align == doc::Align::Distribute)
          style += ";text-align:justify";
      }
      out += tag + " style=\"" + style + "\">";
      if (simple) {
        out += html_inline_content(simple->inlines);
      } else {
        out += "\n";
        html_write_blocks(cell.blocks, out, depth + 1);
      }
      out += std::string("</") + name + ">";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
}

}  // namespace

std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\f':
      case '\x0E': break;
      default: out.push_back(c);
    }
  }
  return out;
}

void html_write_blocks(const std::vector<ImBlock>& blocks, std::string& out, std::uint32_t depth) {
  std::size_t i = 0;
  while (i < blocks.size()) {
    if (const auto* t = blocks[i].table()) {
      if (depth < kMaxTableDepth) write_table(*t, out, depth);
      ++i;
      continue;
    }
    const ImParagraph& p = *blocks[i].paragraph();
    if (p.list) {
      std::vector<ListFrame> stack;
      while (i < blocks.size() && blocks[i].paragraph() && blocks[i].paragraph()->list) {
        const ImParagraph& item = *blocks[i].paragraph();
        const std::size_t want = std::min<std::size_t>(item.list->level, 8) + 1;
        while (stack.size() > want) pop_frame(stack, out);
        if (stack.size() == want && stack.back().ordered != item.list->ordered) pop_frame(stack, out);
        while (stack.size() < want) {
          if (!stack.empty() && !stack.back().li_open) {
            out += "<li>";
            stack.back().li_open = true;
          }
          out += item.list->ordered ? "<ol>" : "<ul>";
          stack.push_back(ListFrame{item.list->ordered, false});
        }
        if (stack.back().li_open) out += "</li>\n";
        stack.back().li_open = true;
        out += "<li" + html_paragraph_style_attr(item.page_break_before, item.align) + ">" +
               html_inline_content(item.inlines);
        ++i;
      }
      while (!stack.empty()) pop_frame(stack, out);
      out += "\n";
      continue;
    }
    if (p.kind == ImParaKind::Quote) {
      out += "<blockquote>\n";
      while (i < blocks.size() && blocks[i].paragraph() && blocks[i].paragraph()->kind == ImParaKind::Quote &&
             !blocks[i].paragraph()->list) {
        out += html_paragraph_element(*blocks[i].paragraph(), ImParaKind::Normal) + "\n";
        ++i;
      }
      out += "</blockquote>\n";
      continue;
    }
    if (p.kind == ImParaKind::Code) {
      out += "<pre><code>";
      bool first = true;
      while (i < blocks.size() && blocks[i].paragraph() && blocks[i].paragraph()->kind == ImParaKind::Code &&
             !blocks[i].paragraph()->list) {
        if (!first) out += "\n";
        first = false;
        out += escape_html(im_inline_text(blocks[i].paragraph()->inlines));
        ++i;
      }
      out += "</code></pre>\n";
      continue;
    }
    out += html_paragraph_element(p, p.kind) + "\n";
    ++i;
  }
}

std::string html_export(const doc::Document& d) {
  const ImDocument im = document_to_im(d, KeepRevisions::No);
  const std::string lang = d.styles.defaultChr.lang.value_or("en");
  std::string out;
  out.reserve(16);
  out += "<!DOCTYPE html>\n";
  out += "<html lang=\"" + escape_html(lang) + "\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"generator\" content=\"Quillet AI\">\n";
  out += "<title>" + escape_html(im.title) + "</title>\n";
  const std::pair<std::string_view, const std::string*> meta[] = {
      {"author", &im.author}, {"description", &im.description}, {"keywords", &im.keywords}, {"subject", &im.subject}};
  for (const auto& [name, value] : meta)
    if (!value->empty()) out += "<meta name=\"" + std::string(name) + "\" content=\"" + escape_html(*value) + "\">\n";
  out +=
      "<style>\n"
      "body{font-family:Aptos,Calibri,'Segoe UI',Arial,sans-serif;font-size:12pt;line-height:1.15;max-width:48em;"
      "margin:2em auto;padding:0 1em}\n"
      "table{border-collapse:collapse;margin:0.5em 0}\n"
      "blockquote{margin:0.5em 2em;font-style:italic;color:#404040}\n"
      "pre{background:#f5f5f5;padding:0.5em;font-family:'Courier New',monospace;font-size:10pt}\n"
      "</style>\n"
      "</head>\n"
      "<body>\n";
  html_write_blocks(im.blocks, out, 0);
  out += "</body>\n</html>\n";
  return out;
}

std::string html_clipboard_fragment(const doc::Document& d) {
  const ImDocument im = document_to_im(d, KeepRevisions::No);
  std::string out = "<meta charset=\"utf-8\">";
  html_write_blocks(im.blocks, out, 0);
  return out;
}

}  // namespace inkwright::formats
