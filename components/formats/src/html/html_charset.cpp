// HTML text decoding and character references.
#include <formats/html.h>

#include <algorithm>
#include <cstdint>

#include "support/charset.h"

namespace inkwright::formats {

namespace {

struct NamedRef {
  std::string_view name;
  char32_t c;
};
constexpr NamedRef kNamedRefs[] = {
{"ge", 0x2265}, {"GT", 0x003E}, {"gt", 0x003E}, {"le", 0x2264}, {"LT", 0x003C}, {"lt", 0x003C}, {"mu", 0x03BC}, {"ne", 0x2260}, {"ni", 0x220B}, {"nu", 0x03BD}, {"or", 0x2228}, {"Pi", 0x03A0}, {"pi", 0x03C0}, {"Xi", 0x039E}, {"xi", 0x03BE}, {"AMP", 0x0026}, {"amp", 0x0026}, {"and", 0x2227}, {"ang", 0x2220}, {"cap", 0x2229}, {"chi", 0x03C7}, {"cup", 0x222A}, {"deg", 0x00B0}, {"eta", 0x03B7}, {"int", 0x222B}, {"loz", 0x25CA}, {"Phi", 0x03A6}, {"phi", 0x03C6}, {"Psi", 0x03A8}, {"psi", 0x03C8}, {"REG", 0x00AE}, {"reg", 0x00AE}, {"rho", 0x03C1}, {"shy", 0x00AD}, {"sim", 0x223C}, {"sub", 0x2282}, {"sum", 0x2211}, {"sup", 0x2283}, {"tau", 0x03C4}, {"YEN", 0x00A5}, {"yen", 0x00A5}, {"zwj", 0x200D}, {"APOS", 0x0027}, {"apos", 0x0027}, {"Auml", 0x00C4}, {"auml", 0x00E4}, {"beta", 0x03B2}, {"bull", 0x2022}, {"CENT", 0x00A2}, {"cent", 0x00A2}, {"cong", 0x2245}, {"COPY", 0x00A9}, {"copy", 0x00A9}, {"dArr", 0x21D3}, {"darr", 0x2193}, {"emsp", 0x2003}, {"ensp", 0x2002}, {"Euml", 0x00CB}, {"euml", 0x00EB}, {"EURO", 0x20AC}, {"euro", 0x20AC}, {"hArr", 0x21D4}, {"harr", 0x2194}, {"iota", 0x03B9}, {"isin", 0x2208}, {"Iuml", 0x00CF}, {"iuml", 0x00EF}, {"lArr", 0x21D0}, {"larr", 0x2190}, {"NBSP", 0x00A0}, {"nbsp", 0x00A0}, {"nsub", 0x2284}, {"Ouml", 0x00D6}, {"ouml", 0x00F6}, {"para", 0x00B6}, {"part", 0x2202}, {"perp", 0x22A5}, {"prod", 0x220F}, {"prop", 0x221D}, {"QUOT", 0x0022}, {"quot", 0x0022}, {"rArr", 0x21D2}, {"rarr", 0x2192}, {"sdot", 0x22C5}, {"sect", 0x00A7}, {"sube", 0x2286}, {"sup1", 0x00B9}, {"sup2", 0x00B2}, {"sup3", 0x00B3}, {"supe", 0x2287}, {"uArr", 0x21D1}, {"uarr", 0x2191}, {"Uuml", 0x00DC}, {"uuml", 0x00FC}, {"yuml", 0x00FF}, {"zeta", 0x03B6}, {"zwnj", 0x200C}, {"Acirc", 0x00C2}, {"acirc", 0x00E2}, {"AElig", 0x00C6}, {"aelig", 0x00E6}, {"alpha", 0x03B1}, {"Aring", 0x00C5}, {"aring", 0x00E5}, {"asymp", 0x2248}, {"bdquo", 0x201E}, {"check", 0x2713}, {"clubs", 0x2663}, {"crarr", 0x21B5}, {"Delta", 0x0394}, {"delta", 0x03B4}, {"diams", 0x2666}, {"Ecirc", 0x00CA}, {"ecirc", 0x00EA}, {"empty", 0x2205}, {"equiv", 0x2261}, {"exist", 0x2203}, {"frasl", 0x2044}, {"Gamma", 0x0393}, {"gamma", 0x03B3}, {"Icirc", 0x00CE}, {"icirc", 0x00EE}, {"iexcl", 0x00A1}, {"infin", 0x221E}, {"kappa", 0x03BA}, {"laquo", 0x00AB}, {"ldquo", 0x201C}, {"lsquo", 0x2018}, {"mdash", 0x2014}, {"micro", 0x00B5}, {"minus", 0x2212}, {"nabla", 0x2207}, {"ndash", 0x2013}, {"notin", 0x2209}, {"Ocirc", 0x00D4}, {"ocirc", 0x00F4}, {"oline", 0x203E}, {"Omega", 0x03A9}, {"omega", 0x03C9}, {"oplus", 0x2295}, {"POUND", 0x00A3}, {"pound", 0x00A3}, {"Prime", 0x2033}, {"prime", 0x2032}, {"radic", 0x221A}, {"raquo", 0x00BB}, {"rdquo", 0x201D}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"Sigma", 0x03A3}, {"sigma", 0x03C3}, {"szlig", 0x00DF}, {"Theta", 0x0398}, {"theta", 0x03B8}, {"times", 0x00D7}, {"TRADE", 0x2122}, {"trade", 0x2122}, {"Ucirc", 0x00DB}, {"ucirc", 0x00FB}, {"Aacute", 0x00C1}, {"aacute", 0x00E1}, {"Agrave", 0x00C0}, {"agrave", 0x00E0}, {"approx", 0x2248}, {"Atilde", 0x00C3}, {"atilde", 0x00E3}, {"Ccedil", 0x00C7}, {"ccedil", 0x00E7}, {"curren", 0x00A4}, {"Dagger", 0x2021}, {"dagger", 0x2020}, {"divide", 0x00F7}, {"Eacute", 0x00C9}, {"eacute", 0x00E9}, {"Egrave", 0x00C8}, {"egrave", 0x00E8}, {"forall", 0x2200}, {"frac12", 0x00BD}, {"frac13", 0x2153}, {"frac14", 0x00BC}, {"frac18", 0x215B}, {"frac23", 0x2154}, {"frac34", 0x00BE}, {"frac38", 0x215C}, {"frac58", 0x215D}, {"frac78", 0x215E}, {"hearts", 0x2665}, {"hellip", 0x2026}, {"Iacute", 0x00CD}, {"iacute", 0x00ED}, {"Igrave", 0x00CC}, {"igrave", 0x00EC}, {"iquest", 0x00BF}, {"Lambda", 0x039B}, {"lambda", 0x03BB}, {"middot", 0x00B7}, {"Ntilde", 0x00D1}, {"ntilde", 0x00F1}, {"Oacute", 0x00D3}, {"oacute", 0x00F3}, {"Ograve", 0x00D2}, {"ograve", 0x00F2}, {"Oslash", 0x00D8}, {"oslash", 0x00F8}, {"Otilde", 0x00D5}, {"otilde", 0x00F5}, {"otimes", 0x2297}, {"permil", 0x2030}, {"plusmn", 0x00B1}, {"spades", 0x2660}, {"there4", 0x2234}, {"thinsp", 0x2009}, {"Uacute", 0x00DA}, {"uacute", 0x00FA}, {"Ugrave", 0x00D9}, {"ugrave", 0x00F9}, {"Yacute", 0x00DD}, {"yacute", 0x00FD}, {"epsilon", 0x03B5}, {"Upsilon", 0x03A5}, {"upsilon", 0x03C5}, 
};

constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

std::string fallback_decode(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE")
    return detail::decode_with_charset(bytes.substr(2), "utf-16le").value_or(std::string());
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF")
    return detail::decode_with_charset(bytes.substr(2), "utf-16be").value_or(std::string());
  if (detail::is_valid_utf8(bytes)) return std::string(bytes);
  if (auto name = detail::detect_charset(bytes))
    if (auto text = detail::decode_with_charset(bytes, *name)) return *text;
  return detail::decode_code_page(bytes, 1252);
}

bool uni_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string html_decode_charset(std::string_view bytes) {
  if ((bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) ||
      (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF"))
    return fallback_decode(bytes);
  std::string prefix(bytes.substr(0, 2048));
  for (char& c : prefix)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::size_t at = prefix.find("charset");
  std::size_t len = 7;
  if (at == std::string::npos) {
    at = prefix.find("encoding");
    len = 8;
  }
  if (at != std::string::npos) {
    std::size_t i = at + len;
    while (i < prefix.size() && uni_space(prefix[i])) ++i;
    if (i < prefix.size() && prefix[i] == '=') {
      ++i;
      while (i < prefix.size() && uni_space(prefix[i])) ++i;
      while (i < prefix.size() && (prefix[i] == '"' || prefix[i] == '\'')) ++i;
      std::size_t j = i;
      while (j < prefix.size() && !uni_space(prefix[j]) && prefix[j] != '"' && prefix[j] != '\'' && prefix[j] != '/' &&
             prefix[j] != ';' && prefix[j] != '>')
        ++j;
      const std::string label = prefix.substr(i, j - i);
      if (!label.empty()) {
        if (label == "utf-8" || label == "utf8") {
          return detail::decode_with_charset(bytes, "utf-8").value_or(std::string(bytes));
        }
        if (label == "utf-16" || label == "utf-16le")
          if (auto t = detail::decode_with_charset(bytes, "utf-16le")) return *t;
        if (auto t = detail::decode_with_charset(bytes, label)) return *t;
      }
    }
  }
  return fallback_decode(bytes);
}

std::optional<std::string> lookup_char_ref(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string out;
  if (name.front() == '#') {
    std::string_view digits = name.substr(1);
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
      base = 16;
      digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : digits) {
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) return std::nullopt;
      v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
      if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    char32_t c = static_cast<char32_t>(v);
    if (v == 0) c = 0xFFFD;
    else if (v >= 0x80 && v <= 0x9F) c = kWindows1252High[v - 0x80];
    else if ((v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) c = 0xFFFD;
    detail::append_utf8(out, c);
    return out;
  }
  if (name.size() > 7) return std::nullopt;
  for (const auto& ref : kNamedRefs)
    if (ref.name == name) {
      detail::append_utf8(out, ref.c);
      return out;
    }
  return std::nullopt;
}

}  // namespace inkwright::formats
