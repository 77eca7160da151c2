// Charset detection and conversion through ICU.
#include "fileio/legacy_charset.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <climits>
#include <memory>
#include <vector>

namespace inkwright::engine::detail {
namespace {

struct DetectorClose {
  void operator()(UCharsetDetector* d) const { ucsdet_close(d); }
};
struct ConverterClose {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

}  // namespace

std::optional<std::string> detect_legacy_charset(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) bytes = bytes.substr(0, INT32_MAX);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCharsetDetector, DetectorClose> det(ucsdet_open(&status));
  if (U_FAILURE(status) || !det) return std::nullopt;
  ucsdet_setText(det.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  const UCharsetMatch* match = ucsdet_detect(det.get(), &status);
  if (U_FAILURE(status) || !match) return std::nullopt;
  const char* name = ucsdet_getName(match, &status);
  if (U_FAILURE(status) || !name) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> convert_to_utf8(std::string_view bytes, const char* converter) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterClose> from(ucnv_open(converter, &status));
  if (U_FAILURE(status) || !from) return std::nullopt;
  status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterClose> to(ucnv_open("UTF-8", &status));
  if (U_FAILURE(status) || !to) return std::nullopt;
  // Malformed input becomes U+FFFD on the way out.
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr,
                      &status);
  status = U_ZERO_ERROR;
  ucnv_setSubstString(from.get(), u"\uFFFD", 1, &status);

  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2 + 16);
  std::vector<UChar> pivot(4096);
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  const char* source = bytes.data();
  const char* source_end = bytes.data() + bytes.size();
  std::vector<char> chunk(16384);
  bool reset = true;
  for (;;) {
    char* target = chunk.data();
    status = U_ZERO_ERROR;
    ucnv_convertEx(to.get(), from.get(), &target, chunk.data() + chunk.size(), &source,
                   source_end, pivot.data(), &pivot_source, &pivot_target,
                   pivot.data() + pivot.size(), reset, /*flush=*/true, &status);
    reset = false;
    out.append(chunk.data(), static_cast<std::size_t>(target - chunk.data()));
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status)) return std::nullopt;
    break;
  }
  return out;
}

}  // namespace inkwright::engine::detail
