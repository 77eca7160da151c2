#include <commands/text_routines.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <doc/paragraph.h>
#include <doc/table.h>

#include "../support.h"

namespace inkwright::commands {

namespace {

constexpr std::size_t kMaxWordChars = 255;
constexpr std::uint32_t kMaxTableDepth = 15;

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string to_utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString of_char(char32_t c) { return icu::UnicodeString(static_cast<UChar32>(c)); }

}  // namespace

std::string lower_char_turkic(char32_t c, bool turkic) {
  if (c == U'I') return turkic ? "\u0131" : "i";
  if (c == 0x130) return "i";
  if (c > 0xBF) return to_utf8(of_char(c).toLower(icu::Locale::getRoot()));
  if (c >= U'A' && c <= U'Z') return std::string(1, static_cast<char>(c - U'A' + U'a'));
  return utf8_of(c);
}

std::string upper_char_turkic(char32_t c, bool turkic) {
  if (c == U'i' && turkic) return "\u0130";
  if (c > 0xB4) return to_utf8(of_char(c).toUpper(icu::Locale::getRoot()));
  if (c >= U'a' && c <= U'z') return std::string(1, static_cast<char>(c - U'a' + U'A'));
  return utf8_of(c);
}

bool is_autocorrect_word(std::string_view text) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, len] = decode_at(text, i);
    if (is_white_space(c) || c == 0xFFFC) return false;
    if (++chars > kMaxWordChars) return false;
    i += len;
  }
  return chars > 0;
}

std::string word_before_full_stop(std::string_view text) {
  auto last = [&] { return decode_before(text, text.size()); };
  while (!text.empty() && is_white_space(last().first)) text.remove_suffix(last().second);
  static constexpr std::u32string_view kClosing = U"\"'\u201D\u2019)]";
  while (!text.empty() && kClosing.find(last().first) != std::u32string_view::npos) text.remove_suffix(last().second);
  if (text.empty() || text.back() != '.') return {};
  std::size_t start = text.size();
  while (start > 0) {
    auto [c, len] = decode_before(text, start);
    if (is_white_space(c)) break;
    start -= len;
  }
  std::string_view word = text.substr(start);
  static constexpr std::u32string_view kOpening = U"\"'\u201C\u2018([";
  while (!word.empty()) {
    auto [c, len] = decode_at(word, 0);
    if (kOpening.find(c) == std::u32string_view::npos) break;
    word.remove_prefix(len);
  }
  return std::string(word);
}

std::string block_plain_text(const doc::Block& block, std::uint32_t depth) {
  if (const doc::Paragraph* para = block.paragraph()) return doc::para_plain_text(*para);
  const doc::Table* table = block.table();
  if (!table || depth > kMaxTableDepth) return {};
  std::string out;
  bool first = true;
  for (const auto& row : table->rows)
    for (const auto& cell : row.cells)
      for (const auto& inner : cell.blocks) {
        if (!inner) continue;
        if (!first) out += '\t';
        first = false;
        out += block_plain_text(*inner, depth + 1);
      }
  return out;
}

doc::Block block_map_runs(const doc::Block& block, const doc::CharChange& change, std::uint32_t depth) {
  if (const doc::Paragraph* para = block.paragraph()) {
    doc::Paragraph copy = *para;
    (void)doc::para_format_range_with(copy, 0, copy.text.size(), [&](doc::CharProps& props) { change(props); });
    return doc::Block(std::move(copy));
  }
  doc::Block copy = block;
  doc::Table* table = copy.table();
  if (!table || depth > kMaxTableDepth) return copy;
  for (auto& row : table->rows)
    for (auto& cell : row.cells)
      for (std::size_t i = 0; i < cell.blocks.size(); ++i)
        if (const auto& inner = cell.blocks[i])
          cell.blocks.set(i, std::make_shared<doc::Block>(block_map_runs(*inner, change, depth + 1)));
  return copy;
}

}  // namespace inkwright::commands
