// Word counts: words of a text, list labels and paragraph texts of block
// lists, stories, and the stories reachable from the body.
#include <doc/word_count.h>

#include <limits>
#include <map>
#include <optional>
#include <string>

#include <base/unicode.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/walks.h>

namespace inkwright::doc {

namespace {

constexpr std::uint32_t kMaxDepth = 16;
constexpr char32_t kObjectCodePoint = 0xFFFC;

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

bool is_separator(char32_t c) { return c == kObjectCodePoint || base::is_white_space(c); }

bool is_word_char(char32_t c) { return base::is_alphabetic(c) || base::is_number_category(c); }

// The numbering a paragraph gets from its style chain, looked up once per style
// for a whole count: a long document repeats few styles.
class StyleNumbering {
 public:
  explicit StyleNumbering(const StyleSheet& styles) : m_styles(styles) {}

  std::optional<NumRef> of(const Paragraph& p) {
    if (p.props.numbering) return p.props.numbering;
    if (!p.props.style) {
      if (!m_unstyled) m_unstyled = resolve(std::nullopt);
      return *m_unstyled;
    }
    auto it = m_by_style.find(*p.props.style);
    if (it == m_by_style.end()) it = m_by_style.emplace(*p.props.style, resolve(p.props.style)).first;
    return it->second;
  }

 private:
  std::optional<NumRef> resolve(const std::optional<std::string>& style) const {
    ParaProps own;
    own.style = style;
    return resolve_para_props(m_styles, own, nullptr).numbering;
  }

  const StyleSheet& m_styles;
  std::map<std::string, std::optional<NumRef>, std::less<>> m_by_style;
  std::optional<std::optional<NumRef>> m_unstyled;
};

std::uint64_t count_blocks(const BlockList& blocks, const Numbering& numbering, StyleNumbering& styles,
                           ListCounters& counters, std::uint32_t depth) {
  if (depth > kMaxDepth) return 0;
  std::uint64_t words = 0;
  for (const auto& block : blocks) {
    if (!block) continue;
    if (const Table* t = block->table()) {
      for (const auto& row : t->rows)
        for (const auto& cell : row.cells)
          words = add_saturating(words, count_blocks(cell.blocks, numbering, styles, counters, depth + 1));
      continue;
    }
    const Paragraph& p = *block->paragraph();
    if (const auto ref = styles.of(p); ref && ref->num != 0) {
      if (auto label = list_label_text(counters, numbering, ref->num, ref->level);
          label && label->level.format != NumFormat::Bullet && label->level.format != NumFormat::None)
        words = add_saturating(words, count_words(label->text));
    }
    words = add_saturating(words, count_words(para_plain_text(p)));
  }
  return words;
}

}  // namespace

std::uint64_t count_words(std::string_view text) {
  std::uint64_t words = 0;
  bool in_piece = false;
  bool piece_counts = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t c;
    if (byte < 0x80) {
      c = byte;
      ++i;
    } else {
      const base::Utf8Char ch = base::decode_utf8(text, i);
      c = ch.code_point;
      i += ch.length;
    }
    bool separator, word_char;
    if (c < 0x80) {
      separator = c == ' ' || (c >= 0x09 && c <= 0x0D);
      word_char = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    } else {
      separator = is_separator(c);
      word_char = !separator && is_word_char(c);
    }
    if (separator) {
      if (in_piece && piece_counts) ++words;
      in_piece = piece_counts = false;
    } else {
      in_piece = true;
      piece_counts = piece_counts || word_char;
    }
  }
  if (in_piece && piece_counts) ++words;
  return words;
}

std::uint64_t blocks_word_count(const BlockList& blocks, const Numbering& numbering, const StyleSheet& styles,
                                ListCounters& counters, std::uint32_t depth) {
  StyleNumbering style_numbering(styles);
  return count_blocks(blocks, numbering, style_numbering, counters, depth);
}

std::uint64_t story_word_count(const Document& doc, const StoryRef& story) {
  const BlockList* blocks = story_blocks(doc, story);
  if (!blocks) return 0;
  ListCounters counters;
  return blocks_word_count(*blocks, doc.numbering, doc.styles, counters, 0);
}

std::uint64_t document_word_count(const Document& doc) {
  std::uint64_t words = 0;
  for (const auto& story : collect_linked_stories(doc, {StoryRef::body()}, object_story_links))
    words = add_saturating(words, story_word_count(doc, story));
  return words;
}

}  // namespace inkwright::doc
