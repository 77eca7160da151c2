// Grapheme, word, sentence and line boundaries over UTF-8 text, in byte offsets.
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <array>
#include <stdexcept>

#include "base/unicode.h"

namespace inkwright::base {
namespace {

UBreakIteratorType icu_kind(BreakKind kind) {
  switch (kind) {
    case BreakKind::Grapheme: return UBRK_CHARACTER;
    case BreakKind::Word: return UBRK_WORD;
    case BreakKind::Sentence: return UBRK_SENTENCE;
    case BreakKind::Line: return UBRK_LINE;
  }
  return UBRK_CHARACTER;
}

UBreakIterator* open_iterator(BreakKind kind) {
  UErrorCode err = U_ZERO_ERROR;
  UBreakIterator* bi = ubrk_open(icu_kind(kind), "", nullptr, 0, &err);
  if (U_FAILURE(err) || bi == nullptr) {
    // Only a missing ICU data library gets here; nothing can segment without it.
    throw std::runtime_error(std::string("cannot open break iterator: ") + u_errorName(err));
  }
  return bi;
}

// One iterator of each kind per thread: opening one costs far more than
// pointing it at new text.
struct ThreadIterators {
  std::array<UBreakIterator*, 4> iterators{};
  ~ThreadIterators() {
    for (UBreakIterator* bi : iterators)
      if (bi != nullptr) ubrk_close(bi);
  }
  UBreakIterator* get(BreakKind kind) {
    auto& slot = iterators[static_cast<std::size_t>(kind)];
    if (slot == nullptr) slot = open_iterator(kind);
    return slot;
  }
};

thread_local ThreadIterators t_iterators;

// Points a break iterator at UTF-8 text for the lifetime of the object.
class BoundText {
 public:
  BoundText(UBreakIterator* bi, std::string_view text) {
    UErrorCode err = U_ZERO_ERROR;
    utext_openUTF8(&m_ut, text.data(), static_cast<int64_t>(text.size()), &err);
    ubrk_setUText(bi, &m_ut, &err);
    if (U_FAILURE(err)) throw std::runtime_error(std::string("break iterator: ") + u_errorName(err));
  }
  // The iterator keeps its own shallow clone of the UText; it is only read
  // again after the next call points it at new text.
  ~BoundText() { utext_close(&m_ut); }
  BoundText(const BoundText&) = delete;
  BoundText& operator=(const BoundText&) = delete;

 private:
  UText m_ut = UTEXT_INITIALIZER;
};

std::size_t to_offset(int32_t pos) {
  return pos == UBRK_DONE ? TextBreaker::npos : static_cast<std::size_t>(pos);
}

bool ascii(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) < 0x80;
}

// The iterator moves an offset inside a character back to the character's
// start before it looks for a boundary. These two keep the contract "first
// boundary after" and "last boundary before" the offset as given.
std::size_t following_in(UBreakIterator* bi, std::size_t offset) {
  int32_t r = ubrk_following(bi, static_cast<int32_t>(offset));
  while (r != UBRK_DONE && static_cast<std::size_t>(r) <= offset) r = ubrk_next(bi);
  return to_offset(r);
}

std::size_t preceding_in(UBreakIterator* bi, std::size_t offset) {
  int32_t r = ubrk_preceding(bi, static_cast<int32_t>(offset));
  if (r == UBRK_DONE) r = ubrk_first(bi);
  std::size_t best = TextBreaker::npos;
  while (r != UBRK_DONE && static_cast<std::size_t>(r) < offset) {
    best = static_cast<std::size_t>(r);
    r = ubrk_next(bi);
  }
  // Leave the iterator on the boundary returned, for its rule status.
  if (best != TextBreaker::npos) ubrk_isBoundary(bi, static_cast<int32_t>(best));
  return best;
}

WordKind word_kind_of(int32_t status) {
  if (status >= UBRK_WORD_IDEO && status < UBRK_WORD_IDEO_LIMIT) return WordKind::Ideographic;
  if (status >= UBRK_WORD_KANA && status < UBRK_WORD_KANA_LIMIT) return WordKind::Kana;
  if (status >= UBRK_WORD_LETTER && status < UBRK_WORD_LETTER_LIMIT) return WordKind::Letter;
  if (status >= UBRK_WORD_NUMBER && status < UBRK_WORD_NUMBER_LIMIT) return WordKind::Number;
  return WordKind::None;
}

std::size_t next_boundary(BreakKind kind, std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  UBreakIterator* bi = t_iterators.get(kind);
  BoundText bound(bi, text);
  const std::size_t r = following_in(bi, offset);
  return r == TextBreaker::npos ? text.size() : r;
}

std::size_t prev_boundary(BreakKind kind, std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  if (offset > text.size()) return text.size();
  UBreakIterator* bi = t_iterators.get(kind);
  BoundText bound(bi, text);
  const std::size_t r = preceding_in(bi, offset);
  return r == TextBreaker::npos ? 0 : r;
}

void check_size(std::string_view text) {
  // The iterators count in 32-bit offsets.
  if (text.size() > static_cast<std::size_t>(INT32_MAX))
    throw std::length_error("text too long to segment");
}

}  // namespace

struct TextBreaker::Impl {
  UBreakIterator* bi = nullptr;
  UText ut = UTEXT_INITIALIZER;
  std::size_t size = 0;
  BreakKind kind = BreakKind::Grapheme;

  ~Impl() {
    if (bi != nullptr) ubrk_close(bi);
    utext_close(&ut);
  }
};

TextBreaker::TextBreaker(BreakKind kind, std::string_view text) : m_impl(std::make_unique<Impl>()) {
  check_size(text);
  m_impl->kind = kind;
  m_impl->size = text.size();
  m_impl->bi = open_iterator(kind);
  UErrorCode err = U_ZERO_ERROR;
  utext_openUTF8(&m_impl->ut, text.data(), static_cast<int64_t>(text.size()), &err);
  ubrk_setUText(m_impl->bi, &m_impl->ut, &err);
  if (U_FAILURE(err)) throw std::runtime_error(std::string("break iterator: ") + u_errorName(err));
}

TextBreaker::~TextBreaker() = default;
TextBreaker::TextBreaker(TextBreaker&&) noexcept = default;
TextBreaker& TextBreaker::operator=(TextBreaker&&) noexcept = default;

std::size_t TextBreaker::following(std::size_t offset) {
  if (offset >= m_impl->size) return npos;
  return following_in(m_impl->bi, offset);
}

std::size_t TextBreaker::preceding(std::size_t offset) {
  if (offset == 0) return npos;
  if (offset > m_impl->size) {
    // Past the end the last boundary is the end itself.
    ubrk_last(m_impl->bi);
    return m_impl->size;
  }
  return preceding_in(m_impl->bi, offset);
}

bool TextBreaker::is_boundary(std::size_t offset) {
  if (offset > m_impl->size) return false;
  return ubrk_isBoundary(m_impl->bi, static_cast<int32_t>(offset)) != 0;
}

std::vector<std::size_t> TextBreaker::boundaries() {
  std::vector<std::size_t> out;
  for (int32_t p = ubrk_first(m_impl->bi); p != UBRK_DONE; p = ubrk_next(m_impl->bi))
    out.push_back(static_cast<std::size_t>(p));
  return out;
}

WordKind TextBreaker::word_kind() const { return word_kind_of(ubrk_getRuleStatus(m_impl->bi)); }

LineBreakKind TextBreaker::line_break_kind() const {
  const int32_t status = ubrk_getRuleStatus(m_impl->bi);
  return status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT ? LineBreakKind::Hard
                                                                   : LineBreakKind::Soft;
}

std::size_t next_grapheme_boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  // Two ASCII characters other than CR LF always have a boundary between them.
  if (ascii(text, offset) &&
      (offset + 1 == text.size() ||
       (ascii(text, offset + 1) && !(text[offset] == '\r' && text[offset + 1] == '\n'))))
    return offset + 1;
  check_size(text);
  return next_boundary(BreakKind::Grapheme, text, offset);
}

std::size_t prev_grapheme_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  if (offset > text.size()) return text.size();
  const std::size_t b = offset - 1;
  // The last byte before the offset is an ASCII character preceded by another
  // (not CR LF): there is a boundary right before it.
  if (ascii(text, b) &&
      (b == 0 || (ascii(text, b - 1) && !(text[b - 1] == '\r' && text[b] == '\n'))))
    return b;
  check_size(text);
  return prev_boundary(BreakKind::Grapheme, text, offset);
}

bool is_grapheme_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset == text.size()) return true;
  if (offset > text.size()) return false;
  check_size(text);
  UBreakIterator* bi = t_iterators.get(BreakKind::Grapheme);
  BoundText bound(bi, text);
  return ubrk_isBoundary(bi, static_cast<int32_t>(offset)) != 0;
}

std::size_t next_word_boundary(std::string_view text, std::size_t offset) {
  check_size(text);
  return next_boundary(BreakKind::Word, text, offset);
}

std::size_t prev_word_boundary(std::string_view text, std::size_t offset) {
  check_size(text);
  return prev_boundary(BreakKind::Word, text, offset);
}

std::vector<WordSegment> word_segments(std::string_view text) {
  check_size(text);
  std::vector<WordSegment> out;
  UBreakIterator* bi = t_iterators.get(BreakKind::Word);
  BoundText bound(bi, text);
  int32_t start = ubrk_first(bi);
  for (int32_t end = ubrk_next(bi); end != UBRK_DONE; end = ubrk_next(bi)) {
    out.push_back(WordSegment{static_cast<std::size_t>(start), static_cast<std::size_t>(end),
                              word_kind_of(ubrk_getRuleStatus(bi))});
    start = end;
  }
  return out;
}

}  // namespace inkwright::base
