// Plain paragraph text with symbol-font characters shown as Unicode.
#include <string>

#include "base/unicode.h"
#include "doc/paragraph.h"
#include "doc/symbol_fonts.h"

namespace inkwright::doc {
namespace {

/// The font a run's characters are drawn in, for symbol mapping; empty for none.
std::string_view run_font(const CharProps& props) {
  if (props.sym_font && !base::trim_white_space(*props.sym_font).empty()) return *props.sym_font;
  if (props.font) return *props.font;
  return {};
}

}  // namespace

std::string para_plain_text_mapped(const Paragraph& paragraph) {
  const std::string& text = paragraph.text;
  std::string mapped;
  mapped.reserve(text.size());
  std::size_t run_index = 0;
  std::uint64_t run_start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = base::decode_utf8(text, i);
    while (run_index < paragraph.runs.size() && run_start + paragraph.runs[run_index].len <= i) {
      run_start += paragraph.runs[run_index].len;
      ++run_index;
    }
    std::optional<char32_t> replacement;
    if (ch.code_point != 0xFFFC && run_index < paragraph.runs.size()) {
      const auto font = run_font(paragraph.runs[run_index].props);
      if (!font.empty()) replacement = symbol_char_to_unicode(font, ch.code_point);
    }
    if (replacement)
      base::append_utf8(mapped, *replacement);
    else
      mapped.append(text, i, ch.length);
    i += ch.length;
  }
  // Placeholders are kept in order, so the objects still line up with them.
  Paragraph copy;
  copy.text = std::move(mapped);
  copy.objects = paragraph.objects;
  return para_plain_text(copy);
}

}  // namespace inkwright::doc
