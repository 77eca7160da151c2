// Shared operations on the intermediate model: style equality, appending
// text, plain text and trimming of inline lists.
#include <formats/im_model.h>

#include <cstddef>

namespace inkwright::formats {

namespace {

bool same_change(const doc::Box<ImStyleChange>& a, const doc::Box<ImStyleChange>& b) {
  if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
  return a->revision == b->revision && a->previous == b->previous;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool set_holds(std::string_view set, std::string_view ch) {
  for (std::size_t i = 0; i < set.size();) {
    std::size_t n = utf8_length(static_cast<unsigned char>(set[i]));
    if (i + n > set.size()) n = set.size() - i;
    if (set.substr(i, n) == ch) return true;
    i += n;
  }
  return false;
}

void trim_front(std::string& text, std::string_view set) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = utf8_length(static_cast<unsigned char>(text[i]));
    if (i + n > text.size()) n = text.size() - i;
    if (!set_holds(set, std::string_view(text).substr(i, n))) break;
    i += n;
  }
  text.erase(0, i);
}

void trim_back(std::string& text, std::string_view set) {
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && is_continuation(static_cast<unsigned char>(text[start])) && end - start < 4) --start;
    if (!set_holds(set, std::string_view(text).substr(start, end - start))) break;
    end = start;
  }
  text.resize(end);
}

}  // namespace

bool operator==(const ImStyle& a, const ImStyle& b) {
  return a.link == b.link && a.font == b.font && a.ins == b.ins && a.del == b.del && a.size == b.size &&
         same_change(a.change, b.change) && a.color == b.color && a.shading == b.shading && a.bold == b.bold &&
         a.italic == b.italic && a.underline == b.underline && a.strike == b.strike && a.code == b.code &&
         a.superscript == b.superscript && a.subscript == b.subscript;
}

void push_im_text(std::vector<ImInline>& inlines, std::string_view text, const ImStyle& style) {
  if (text.empty()) return;
  if (!inlines.empty()) {
    if (auto* last = std::get_if<ImText>(&inlines.back()); last && last->style == style) {
      last->text += text;
      return;
    }
  }
  inlines.emplace_back(ImText{std::string(text), style});
}

std::string im_inline_text(const std::vector<ImInline>& inlines) {
  std::string out;
  for (const auto& item : inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) out += t->text;
    else if (const auto* m = std::get_if<ImMath>(&item)) out += m->linear;
    else if (const auto* r = std::get_if<ImRuby>(&item)) out += r->base;
  }
  return out;
}

std::string im_plain_text(const std::vector<ImBlock>& blocks) {
  std::string out;
  bool first = true;
  for (const auto& block : blocks) {
    if (!first) out += '\n';
    first = false;
    if (const auto* p = block.paragraph()) {
      out += im_inline_text(p->inlines);
    } else if (const auto* t = block.table()) {
      bool first_cell = true;
      for (const auto& row : t->rows) {
        for (const auto& cell : row) {
          if (!first_cell) out += ' ';
          first_cell = false;
          out += im_plain_text(cell.blocks);
        }
      }
    }
  }
  return out;
}

void trim_inlines(std::vector<ImInline>& inlines, std::string_view leading, std::string_view trailing) {
  while (!inlines.empty()) {
    auto* t = std::get_if<ImText>(&inlines.front());
    if (!t) break;
    trim_front(t->text, leading);
    if (!t->text.empty()) break;
    inlines.erase(inlines.begin());
  }
  while (!inlines.empty()) {
    auto* t = std::get_if<ImText>(&inlines.back());
    if (!t) break;
    trim_back(t->text, trailing);
    if (!t->text.empty()) break;
    inlines.pop_back();
  }
}

}  // namespace inkwright::formats
