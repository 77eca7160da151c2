// Full case mapping and normalisation of UTF-8 text.
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/ucasemap.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/unicode.h"

namespace inkwright::base {
namespace {

enum class CaseOp { Upper, Lower, Title };

// The mapping functions want well-formed input; bad sequences become U+FFFD.
std::string_view well_formed(std::string_view text, std::string& storage) {
  if (is_valid_utf8(text)) return text;
  storage = sanitize_utf8(text);
  return storage;
}

struct CaseMapCloser {
  void operator()(UCaseMap* m) const { ucasemap_close(m); }
};
using CaseMapPtr = std::unique_ptr<UCaseMap, CaseMapCloser>;

CaseMapPtr open_case_map(std::string_view locale) {
  const std::string loc(locale);
  UErrorCode err = U_ZERO_ERROR;
  // A map used for title-casing keeps the word iterator it opened and reuses it.
  CaseMapPtr map(ucasemap_open(loc.c_str(), 0, &err));
  if (U_FAILURE(err)) throw std::runtime_error(std::string("case map: ") + u_errorName(err));
  return map;
}

UCaseMap* neutral_case_map() {
  thread_local CaseMapPtr t_map = open_case_map("");
  return t_map.get();
}

int32_t run_case_op(CaseOp op, UCaseMap* map, char* dest, int32_t cap, std::string_view src,
                    UErrorCode* err) {
  const auto len = static_cast<int32_t>(src.size());
  switch (op) {
    case CaseOp::Upper: return ucasemap_utf8ToUpper(map, dest, cap, src.data(), len, err);
    case CaseOp::Lower: return ucasemap_utf8ToLower(map, dest, cap, src.data(), len, err);
    case CaseOp::Title: return ucasemap_utf8ToTitle(map, dest, cap, src.data(), len, err);
  }
  return 0;
}

std::string map_case(CaseOp op, std::string_view text, std::string_view locale) {
  if (text.empty()) return {};
  if (text.size() > static_cast<std::size_t>(INT32_MAX) / 4)
    throw std::length_error("text too long for case mapping");
  std::string storage;
  const std::string_view src = well_formed(text, storage);
  CaseMapPtr own;
  UCaseMap* map = nullptr;
  if (locale.empty()) {
    map = neutral_case_map();
  } else {
    own = open_case_map(locale);
    map = own.get();
  }
  std::string out(src.size() + 16, '\0');
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = run_case_op(op, map, out.data(), static_cast<int32_t>(out.size()), src, &err);
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<std::size_t>(n), '\0');
    err = U_ZERO_ERROR;
    n = run_case_op(op, map, out.data(), static_cast<int32_t>(out.size()), src, &err);
  }
  if (U_FAILURE(err)) throw std::runtime_error(std::string("case mapping: ") + u_errorName(err));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

const icu::Normalizer2& normalizer(bool compose) {
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* n =
      compose ? icu::Normalizer2::getNFCInstance(err) : icu::Normalizer2::getNFDInstance(err);
  if (U_FAILURE(err) || n == nullptr)
    throw std::runtime_error(std::string("normalizer: ") + u_errorName(err));
  return *n;
}

std::string normalize(std::string_view text, bool compose) {
  if (text.size() > static_cast<std::size_t>(INT32_MAX))
    throw std::length_error("text too long to normalize");
  std::string storage;
  const std::string_view src = well_formed(text, storage);
  std::string out;
  out.reserve(src.size());
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode err = U_ZERO_ERROR;
  normalizer(compose).normalizeUTF8(
      0, icu::StringPiece(src.data(), static_cast<int32_t>(src.size())), sink, nullptr, err);
  if (U_FAILURE(err)) throw std::runtime_error(std::string("normalize: ") + u_errorName(err));
  return out;
}

}  // namespace

std::string to_upper(std::string_view text, std::string_view locale) {
  return map_case(CaseOp::Upper, text, locale);
}

std::string to_lower(std::string_view text, std::string_view locale) {
  return map_case(CaseOp::Lower, text, locale);
}

std::string to_title(std::string_view text, std::string_view locale) {
  return map_case(CaseOp::Title, text, locale);
}

std::string upper_of(char32_t cp) { return to_upper(encode_utf8(cp)); }
std::string lower_of(char32_t cp) { return to_lower(encode_utf8(cp)); }

std::string to_nfc(std::string_view text) { return normalize(text, true); }
std::string to_nfd(std::string_view text) { return normalize(text, false); }

bool is_nfc(std::string_view text) {
  if (!is_valid_utf8(text)) return false;
  UErrorCode err = U_ZERO_ERROR;
  const bool yes = normalizer(true).isNormalizedUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), err);
  return U_SUCCESS(err) && yes;
}

}  // namespace inkwright::base
