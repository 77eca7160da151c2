#include "support/charset.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <climits>
#include <mutex>
#include <vector>

namespace inkwright::formats::detail {

namespace {

struct ConverterClose {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

const char* converter_name(std::uint32_t cp) {
  switch (cp) {
    case 437: return "ibm-437";
    case 850: return "ibm-850";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "windows-936";
    case 949: return "windows-949";
    case 950: return "windows-950";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1252: return "windows-1252";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}

Converter open_converter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter c(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
  status = U_ZERO_ERROR;
  ucnv_setSubstString(c.get(), u"\uFFFD", 1, &status);
  return c;
}

std::string convert(UConverter* from, std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::vector<UChar> buf(8192);
  const char* src = bytes.data();
  const char* end = bytes.data() + bytes.size();
  for (;;) {
    UChar* target = buf.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(from, &target, buf.data() + buf.size(), &src, end, nullptr, true, &status);
    for (UChar* p = buf.data(); p < target; ++p) {
      char32_t c = *p;
      if (c >= 0xD800 && c <= 0xDBFF && p + 1 < target && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
        ++p;
      }
      append_utf8(out, c);
    }
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    break;
  }
  return out;
}

}  // namespace

void append_utf8(std::string& out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool is_valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t v = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 1, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 2, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 3, v = c & 0x07;
    else return false;
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      v = (v << 6) | (d & 0x3F);
    }
    if ((n == 2 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)))
      return false;
    i += n + 1;
  }
  return true;
}

bool code_page_supported(std::uint32_t code_page) { return converter_name(code_page) != nullptr; }

std::string decode_code_page(std::string_view bytes, std::uint32_t code_page) {
  const char* name = converter_name(code_page);
  Converter c = open_converter(name ? name : "windows-1252");
  if (!c) return std::string(bytes.size(), '?');
  return convert(c.get(), bytes);
}

std::optional<std::string> decode_with_charset(std::string_view bytes, std::string_view label) {
  std::string name(label.substr(0, 64));
  for (char& ch : name)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  // Browsers read these labels as their supersets.
  if (name == "iso-8859-1" || name == "latin1" || name == "us-ascii" || name == "ascii") name = "windows-1252";
  if (name == "shift_jis" || name == "sjis" || name == "x-sjis") name = "windows-31j";
  if (name == "gb2312" || name == "gbk") name = "windows-936";
  if (name == "euc-kr") name = "windows-949";
  if (name == "big5") name = "windows-950";
  Converter c = open_converter(name.c_str());
  if (!c) return std::nullopt;
  return convert(c.get(), bytes);
}

std::optional<std::string> detect_charset(std::string_view bytes) {
  if (bytes.size() > 65536) bytes = bytes.substr(0, 65536);
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* det = ucsdet_open(&status);
  if (U_FAILURE(status) || !det) return std::nullopt;
  std::optional<std::string> out;
  ucsdet_setText(det, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_SUCCESS(status)) {
    const UCharsetMatch* match = ucsdet_detect(det, &status);
    if (U_SUCCESS(status) && match) {
      const char* name = ucsdet_getName(match, &status);
      if (U_SUCCESS(status) && name) out = std::string(name);
    }
  }
  ucsdet_close(det);
  return out;
}

}  // namespace inkwright::formats::detail
