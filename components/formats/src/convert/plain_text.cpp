// Plain text import (straight to the document model) and export (through the
// intermediate model, with list labels from the document's own numbering).
#include <formats/plain_text.h>

#include <algorithm>
#include <limits>
#include <optional>

#include <base/unicode.h>

#include <doc/block.h>
#include <doc/list_labels.h>
#include <doc/style_resolution.h>
#include <doc/symbol_fonts.h>

#include <formats/document_to_im.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kMaxLineTableDepth = 9;
constexpr std::uint32_t kMaxLabelTableDepth = 8;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is malformed.
std::size_t valid_sequence(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t n = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) { n = 2; cp = b0 & 0x1F; min = 0x80; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { n = 3; cp = b0 & 0x0F; min = 0x800; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { n = 4; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Line ends to LF, then control characters other than TAB, LF and form feed
// dropped; malformed bytes become U+FFFD so that the document holds valid text.
std::string normalise_import_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\r') {
      out += '\n';
      i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    char32_t cp = 0;
    const std::size_t n = valid_sequence(text, i, cp);
    if (n == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    const bool control = cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F);
    if (!control || cp == '\t' || cp == '\n' || cp == '\f') out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string symbol_mapped(std::string_view text, std::string_view font) {
  if (!doc::symbol_font_map(font)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t n = valid_sequence(text, i, cp);
    if (n == 0) {
      out += text[i++];
      continue;
    }
    if (const auto mapped = doc::symbol_char_to_unicode(font, cp)) base::append_utf8(out, *mapped);
    else out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::size_t size = 0;
  for (const auto& p : parts) size += p.size() + sep.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

std::size_t count_list_paragraphs(const std::vector<ImBlock>& blocks) {
  std::size_t count = 0;
  for (const auto& block : blocks) {
    if (const auto* p = block.paragraph()) {
      if (p->list) ++count;
    } else if (const auto* t = block.table()) {
      for (const auto& row : t->rows)
        for (const auto& cell : row) count += count_list_paragraphs(cell.blocks);
    }
  }
  return count;
}

void collect_labels(const doc::Document& doc, const doc::BlockList& blocks, std::uint32_t depth,
                    doc::ListCounters& state, std::vector<std::string>& out) {
  for (const auto& ptr : blocks) {
    if (!ptr) continue;
    if (const auto* para = ptr->paragraph()) {
      // Only the list status is wanted, and it does not depend on the text.
      if (!classify_paragraph(doc, para->props, false).list) continue;
      std::optional<doc::NumRef> ref = para->props.numbering;
      if (!ref) ref = doc::resolve_para_props(doc.styles, para->props, nullptr).numbering;
      if (!ref || ref->num == 0) {
        out.emplace_back();
        continue;
      }
      auto label = doc::list_label_text(state, doc.numbering, ref->num, ref->level);
      out.push_back(label ? std::move(label->text) : std::string());
    } else if (const auto* table = ptr->table()) {
      if (depth > kMaxLabelTableDepth) continue;
      for (const auto& row : table->rows)
        for (const auto& cell : row.cells) collect_labels(doc, cell.blocks, depth + 1, state, out);
    }
  }
}

std::string paragraph_line(const ImParagraph& para, ListCounters& counters, LabelCursor* labels) {
  std::string line;
  if (para.list) {
    line.append(std::min<std::size_t>(para.list->level, 8), '\t');
    if (labels && labels->labels && labels->next < labels->labels->size()) {
      line += (*labels->labels)[labels->next++];
    } else {
      line += fallback_list_label(counters, *para.list);
    }
    line += '\t';
  }
  // Line feeds become CR LF and page and column breaks go; the text between
  // them is copied in runs.
  const std::string text = im_inline_export_text(para.inlines);
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '\n' && c != '\f' && c != '\x0E') continue;
    line.append(text, from, at - from);
    if (c == '\n') line += "\r\n";
    from = at + 1;
  }
  line.append(text, from, std::string::npos);
  return line;
}

std::string letters_label(std::uint32_t n) {
  const std::uint32_t e = std::min<std::uint32_t>(n, 780) - 1;
  return std::string(e / 26 + 1, static_cast<char>('a' + e % 26)) + ".";
}

std::string roman_label(std::uint32_t n) {
  static constexpr std::pair<std::uint32_t, std::string_view> kNumerals[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::uint32_t rest = std::min<std::uint32_t>(n, 50000);
  std::string out;
  for (const auto& [value, text] : kNumerals) {
    while (rest >= value) {
      out += text;
      rest -= value;
    }
  }
  return out + ".";
}

}  // namespace

doc::Document text_import(std::string_view text) {
  return doc::document_from_plain_text(normalise_import_text(text));
}

doc::Document text_import_with_page_setup(std::string_view text, const doc::SectionProps& page_setup) {
  doc::Document doc = text_import(text);
  doc.lastSection = page_setup;
  return doc;
}

std::string text_export(const doc::Document& doc) {
  const ImDocument im = document_to_im(doc, KeepRevisions::No);
  const std::vector<std::string> labels = document_list_labels(doc);
  LabelCursor cursor{&labels, 0};
  LabelCursor* use = count_list_paragraphs(im.blocks) == labels.size() ? &cursor : nullptr;
  std::vector<std::string> lines;
  ListCounters counters;
  im_blocks_to_lines(im.blocks, lines, counters, use, 0);
  return join(lines, "\r\n");
}

std::vector<std::string> document_list_labels(const doc::Document& doc) {
  doc::ListCounters state;
  std::vector<std::string> out;
  collect_labels(doc, doc.body, 0, state, out);
  return out;
}

void im_blocks_to_lines(const std::vector<ImBlock>& blocks, std::vector<std::string>& lines,
                        ListCounters& counters, LabelCursor* labels, std::uint32_t depth) {
  for (const auto& block : blocks) {
    if (const auto* para = block.paragraph()) {
      lines.push_back(paragraph_line(*para, counters, labels));
    } else if (const auto* table = block.table()) {
      for (const auto& row : table->rows) {
        std::vector<std::string> cells;
        cells.reserve(row.size());
        for (const auto& cell : row) {
          if (depth >= kMaxLineTableDepth) {
            cells.emplace_back();
            continue;
          }
          std::vector<std::string> cell_lines;
          ListCounters cell_counters;
          im_blocks_to_lines(cell.blocks, cell_lines, cell_counters, labels, depth + 1);
          cells.push_back(join(cell_lines, " "));
        }
        lines.push_back(join(cells, "\t"));
      }
    }
  }
}

std::string fallback_list_label(ListCounters& counters, const ImListItem& item) {
  const std::size_t l = std::min<std::size_t>(item.level, 8);
  const std::uint32_t restart = item.start == 0 ? 0 : item.start - 1;
  std::uint32_t n = 0;
  if (counters.ordered[l] == item.ordered) {
    n = counters.counters[l] == 0 ? restart : counters.counters[l];
  } else {
    counters.ordered[l] = item.ordered;
    n = restart;
  }
  if (n < std::numeric_limits<std::uint32_t>::max()) ++n;
  counters.counters[l] = n;
  for (std::size_t deeper = l + 1; deeper < counters.counters.size(); ++deeper) counters.counters[deeper] = 0;

  const unsigned style = item.level % 3;
  if (!item.ordered) {
    static constexpr std::string_view kBullets[] = {"\xE2\x80\xA2", "\xE2\x97\xA6", "\xE2\x96\xAA"};
    return std::string(kBullets[style]);
  }
  if (style == 0) return std::to_string(n) + ".";
  if (style == 1) return letters_label(n);
  return roman_label(n);
}

std::string im_inline_export_text(const std::vector<ImInline>& inlines) {
  std::string out;
  for (const auto& item : inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) {
      if (t->style.font) out += symbol_mapped(t->text, *t->style.font);
      else out += t->text;
    } else if (const auto* m = std::get_if<ImMath>(&item)) {
      out += m->linear;
    } else if (const auto* r = std::get_if<ImRuby>(&item)) {
      out += r->base;
    }
  }
  return out;
}

}  // namespace inkwright::formats
