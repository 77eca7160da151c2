// Thread-local ICU break iterators reading UTF-8 in place.
#include "lines/icu_iter.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace inkwright::layout::detail {

namespace {

struct Iter {
  UBreakIterator* bi = nullptr;
  explicit Iter(UBreakIteratorType type) {
    UErrorCode status = U_ZERO_ERROR;
    bi = ubrk_open(type, "", nullptr, 0, &status);
    if (U_FAILURE(status)) bi = nullptr;
  }
  ~Iter() {
    if (bi) ubrk_close(bi);
  }
  Iter(const Iter&) = delete;
  Iter& operator=(const Iter&) = delete;
};

/// Points the iterator at the text; false when ICU refuses it.
bool attach(UBreakIterator* bi, UText*& ut, std::string_view text) {
  if (!bi) return false;
  UErrorCode status = U_ZERO_ERROR;
  ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_FAILURE(status)) return false;
  ubrk_setUText(bi, ut, &status);
  if (U_FAILURE(status)) {
    utext_close(ut);
    ut = nullptr;
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::size_t> grapheme_starts(std::string_view text) {
  std::vector<std::size_t> out;
  if (text.empty()) return out;
  // Below U+0300 no character extends another: every character starts a
  // cluster except a line feed after a carriage return.
  bool simple = true;
  for (std::size_t i = 0; i < text.size() && simple; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    simple = b < 0x80 || (b >= 0xC2 && b <= 0xCB && i + 1 < text.size());
    if (b >= 0xC2 && b <= 0xCB) ++i;
  }
  if (simple) {
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      if ((b & 0xC0) == 0x80) continue;
      if (b == '\n' && i > 0 && text[i - 1] == '\r') continue;
      out.push_back(i);
    }
    return out;
  }
  thread_local Iter it(UBRK_CHARACTER);
  UText* ut = nullptr;
  if (!attach(it.bi, ut, text)) {
    out.push_back(0);
    return out;
  }
  for (int32_t p = ubrk_first(it.bi); p != UBRK_DONE; p = ubrk_next(it.bi)) {
    if (static_cast<std::size_t>(p) < text.size()) out.push_back(static_cast<std::size_t>(p));
  }
  utext_close(ut);
  if (out.empty() || out.front() != 0) out.insert(out.begin(), 0);
  return out;
}

void for_each_line_break(std::string_view text, const std::function<void(std::size_t, bool)>& f) {
  if (text.empty()) return;
  thread_local Iter it(UBRK_LINE);
  UText* ut = nullptr;
  if (!attach(it.bi, ut, text)) return;
  for (int32_t p = ubrk_next(it.bi); p != UBRK_DONE; p = ubrk_next(it.bi)) {
    const bool hard = ubrk_getRuleStatus(it.bi) >= UBRK_LINE_HARD && ubrk_getRuleStatus(it.bi) < UBRK_LINE_HARD_LIMIT;
    f(static_cast<std::size_t>(p), hard);
  }
  utext_close(ut);
}

}  // namespace inkwright::layout::detail
