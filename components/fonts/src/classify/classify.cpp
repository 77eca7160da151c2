// Family classification: fixed candidate lists chosen by name rules.
#include "fonts/classify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/ascii.h"
#include "base/unicode.h"
#include "fonts/face.h"
#include "fonts/name_key.h"

namespace inkwright::fonts {
namespace {

using Names = std::string_view;

constexpr Names kKoreanSerif[] = {"Batang", "Noto Serif CJK KR", "Noto Serif KR", "NanumMyeongjo",
                                  "AppleMyungjo", "HCR Batang", "Malgun Gothic", "Apple SD Gothic Neo",
                                  "Noto Sans CJK KR", "Pretendard"};
constexpr Names kKoreanSans[] = {"Malgun Gothic", "Apple SD Gothic Neo", "Noto Sans CJK KR", "Noto Sans KR",
                                 "NanumGothic", "NanumBarunGothic", "Gulim", "Dotum", "Pretendard"};
constexpr Names kThaiSerif[] = {"Angsana New", "AngsanaUPC", "Noto Serif Thai", "Cordia New",
                                "Leelawadee UI", "Tahoma", "Noto Sans Thai"};
constexpr Names kThai[] = {"Cordia New", "Leelawadee UI", "Leelawadee", "Tahoma",
                           "Noto Sans Thai", "Browallia New", "Angsana New"};
constexpr Names kHebrew[] = {"Noto Sans Hebrew", "David", "Miriam", "Segoe UI",
                             "Arial", "Tahoma", "DejaVu Sans", "Source Sans 3"};
constexpr Names kKhmer[] = {"Leelawadee UI", "Khmer UI", "DaunPenh", "MoolBoran", "Noto Sans Khmer"};
constexpr Names kArabicNaskh[] = {"Noto Naskh Arabic", "XB Zar", "XB Niloofar", "Amiri",
                                  "Vazirmatn", "Noto Sans Arabic", "DejaVu Sans", "Source Serif 4"};
constexpr Names kArabicSans[] = {"Vazirmatn", "Sahel", "Shabnam", "Samim",
                                 "Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans", "Source Sans 3"};
constexpr Names kArial[] = {"Liberation Sans", "Helvetica", "Helvetica Neue", "Arimo", "Source Sans 3"};
constexpr Names kArialUnicode[] = {"Arial", "Liberation Sans", "Helvetica", "Helvetica Neue", "Arimo",
                                   "Source Sans 3"};
constexpr Names kTimes[] = {"Liberation Serif", "Times", "Tinos", "Source Serif 4"};
constexpr Names kPalatino[] = {"Palatino Linotype", "Palatino", "Book Antiqua", "TeX Gyre Pagella", "P052",
                               "URW Palladio L", "Palladio", "Caladea", "Times New Roman",
                               "Liberation Serif", "Georgia", "Noto Serif", "DejaVu Serif", "Source Serif 4"};
constexpr Names kMonospace[] = {"Courier New", "Liberation Mono", "Menlo", "Consolas", "DejaVu Sans Mono",
                                "JetBrains Mono"};
constexpr Names kSymbol[] = {"Apple Symbols", "Segoe UI Symbol", "DejaVu Sans", "Noto Sans Symbols",
                             "Noto Sans Symbols 2", "Source Sans 3"};
constexpr Names kSerif[] = {"Caladea", "Times New Roman", "Liberation Serif", "Georgia",
                            "Noto Serif", "DejaVu Serif", "Source Serif 4"};
constexpr Names kSans[] = {"Carlito", "Helvetica Neue", "Arial", "Liberation Sans",
                           "Noto Sans", "DejaVu Sans", "Source Sans 3"};

constexpr Names kKoreanSerifNames[] = {
    "batang", "batangche", "gungsuh", "gungsuhche", "hcr batang", "hancom batang", "nanummyeongjo",
    "applemyungjo", "noto serif kr", "noto serif cjk kr", "source han serif k",
    "\xEB\xB0\x94\xED\x83\x95",                                      // 바탕
    "\xEB\xB0\x94\xED\x83\x95\xEC\xB2\xB4",                          // 바탕체
    "\xEA\xB6\x81\xEC\x84\x9C",                                      // 궁서
    "\xEA\xB6\x81\xEC\x84\x9C\xEC\xB2\xB4",                          // 궁서체
    "\xED\x95\xA8\xEC\xB4\x88\xEB\xA1\xAC\xEB\xB0\x94\xED\x83\x95",  // 함초롬바탕
    "\xED\x95\x9C\xEC\xBB\xB4\xEB\xB0\x94\xED\x83\x95",              // 한컴바탕
    "\xEC\x8B\xA0\xEB\xAA\x85\xEC\xA1\xB0",                          // 신명조
    "hy\xEC\x8B\xA0\xEB\xAA\x85\xEC\xA1\xB0",                        // hy신명조
    "\xEB\xB3\xB8\xEB\xAA\x85\xEC\xA1\xB0",                          // 본명조
    "\xEB\x82\x98\xEB\x88\x94\xEB\xAA\x85\xEC\xA1\xB0",              // 나눔명조
};
constexpr Names kKoreanSerifParts[] = {"\xEB\xAA\x85\xEC\xA1\xB0", "myeongjo", "myungjo"};  // 명조

constexpr Names kKoreanSansNames[] = {
    "malgun gothic", "gulim", "gulimche", "dotum", "dotumche", "hcr dotum", "hancom gothic", "nanumgothic",
    "nanumbarungothic", "noto sans kr", "noto sans cjk kr", "applegothic", "apple sd gothic neo",
    "source han sans k", "pretendard",
    "\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95",                          // 맑은 고딕
    "\xEA\xB5\xB4\xEB\xA6\xBC",                                                  // 굴림
    "\xEA\xB5\xB4\xEB\xA6\xBC\xEC\xB2\xB4",                                      // 굴림체
    "\xEC\x83\x88\xEA\xB5\xB4\xEB\xA6\xBC",                                      // 새굴림
    "\xEB\x8F\x8B\xEC\x9B\x80",                                                  // 돋움
    "\xEB\x8F\x8B\xEC\x9B\x80\xEC\xB2\xB4",                                      // 돋움체
    "\xED\x95\xA8\xEC\xB4\x88\xEB\xA1\xAC\xEB\x8F\x8B\xEC\x9B\x80",              // 함초롬돋움
    "\xED\x95\x9C\xEC\xBB\xB4 \xEA\xB3\xA0\xEB\x94\x95",                          // 한컴 고딕
    "\xED\x95\x9C\xEC\xBB\xB4\xEB\x8F\x8B\xEC\x9B\x80",                          // 한컴돋움
    "\xEB\x82\x98\xEB\x88\x94\xEA\xB3\xA0\xEB\x94\x95",                          // 나눔고딕
    "\xEB\x82\x98\xEB\x88\x94\xEB\xB0\x94\xEB\xA5\xB8\xEA\xB3\xA0\xEB\x94\x95",  // 나눔바른고딕
    "\xEB\xB3\xB8\xEA\xB3\xA0\xEB\x94\x95",                                      // 본고딕
};
constexpr Names kKoreanSansParts[] = {"\xEA\xB3\xA0\xEB\x94\x95", "\xEB\x8F\x8B\xEC\x9B\x80",
                                      "\xEA\xB5\xB4\xEB\xA6\xBC"};  // 고딕 돋움 굴림

constexpr Names kThaiSerifNames[] = {"angsana new", "angsanaupc", "eucrosiaupc", "jasmineupc",
                                     "kodchiangupc", "dilleniaupc", "norasi", "kinnari"};
constexpr Names kThaiNames[] = {
    "cordia new", "cordiaupc", "angsana new", "angsanaupc", "browallia new", "browalliaupc", "leelawadee",
    "leelawadee ui", "leelawadee ui semilight", "th sarabun new", "th sarabunpsk", "th sarabun psk",
    "th sarabun", "thonburi", "ayuthaya", "sathu", "krungthep", "silom", "sukhumvit set", "norasi",
    "kinnari", "garuda", "laksaman", "loma", "purisa", "sawasdee", "umpush", "waree", "tlwg typo",
    "tlwg typist", "tlwg mono"};
constexpr Names kHebrewNames[] = {"david", "miriam", "noto sans hebrew", "arial hebrew", "calibri hebrew"};
constexpr Names kKhmerNames[] = {"limon", "bokor", "angkor", "content", "dangrek", "daunpenh",
                                 "moolboran", "battambang"};
constexpr Names kArabicNaskhNames[] = {
    "b nazanin", "b lotus", "b zar", "b mitra", "b badr", "b yagut", "b roya", "b compset", "b nazanin bold",
    "b lotus bold", "nazanin", "lotus", "zar", "mitra", "badr", "yagut", "roya", "ir nazanin", "ir lotus",
    "ir zar", "ir mitra", "ir badr", "irnazanin", "irlotus", "irzar", "irmitra", "irbadr",
    "traditional arabic", "simplified arabic", "arabic typesetting", "sakkal majalla", "adobe arabic",
    "andalus", "times new roman (arabic)"};
constexpr Names kArabicSansNames[] = {
    "b yekan", "b titr", "b homa", "b koodak", "b traffic", "b jadid", "b elham", "b kamran", "b davat",
    "b ferdosi", "yekan", "titr", "homa", "koodak", "traffic", "ir titr", "ir homa", "irtitr", "irhoma",
    "iransans", "iransansweb", "iran sans", "iranyekan", "iran yekan", "iranyekanweb", "dana", "estedad",
    "dubai", "aldhabi", "urdu typesetting", "arabic transparent"};
constexpr Names kArialNames[] = {"arial", "helvetica", "arial nova"};
constexpr Names kTimesNames[] = {"times", "times new roman"};
constexpr Names kPalatinoNames[] = {"palatino", "palatino linotype", "book antiqua"};
constexpr Names kMonoNames[] = {"courier", "courier new", "consolas", "cascadia code", "cascadia mono",
                                "lucida console"};
constexpr Names kSymbolNames[] = {"symbol", "webdings", "wingdings", "wingdings 2", "wingdings 3",
                                  "segoe ui symbol"};
constexpr Names kSerifNames[] = {"sitka", "sitka text", "garamond", "cambria", "cambria math", "georgia",
                                 "century", "constantia", "aptos serif", "bookman old style",
                                 "century schoolbook", "baskerville old face"};

constexpr Names kCharsetSuffixes[] = {" cyr", " ce", " greek", " tur", " baltic",
                                      " (arabic)", " (hebrew)", " (vietnamese)"};

template <std::size_t N>
bool is_one_of(std::string_view l, const Names (&names)[N]) {
  return std::find(std::begin(names), std::end(names), l) != std::end(names);
}
template <std::size_t N>
bool contains_one_of(std::string_view l, const Names (&parts)[N]) {
  return std::any_of(std::begin(parts), std::end(parts),
                     [&](std::string_view p) { return l.find(p) != std::string_view::npos; });
}
bool contains(std::string_view l, std::string_view part) { return l.find(part) != std::string_view::npos; }

std::string ascii_lowered(std::string_view name) {
  std::string l(name);
  for (char& c : l) c = base::ascii_lower(c);
  return l;
}

bool korean_serif_rule(std::string_view l) {
  return is_one_of(l, kKoreanSerifNames) || contains_one_of(l, kKoreanSerifParts);
}
bool korean_sans_rule(std::string_view l) {
  return is_one_of(l, kKoreanSansNames) || contains_one_of(l, kKoreanSansParts);
}
bool thai_serif_rule(std::string_view l) {
  return is_one_of(l, kThaiSerifNames) || (contains(l, "thai") && contains(l, "serif"));
}
bool thai_rule(std::string_view l) {
  if (is_one_of(l, kThaiNames) || contains(l, "thai")) return true;
  return l.size() >= 3 && (l.ends_with("upc") || l.starts_with("th "));
}

template <std::size_t N>
FallbackFamilies list(const Names (&families)[N], bool specific) {
  return {std::span<const std::string_view>(families, N), specific};
}

}  // namespace

bool is_arabic_sans_family(std::string_view lower) {
  return is_one_of(lower, kArabicSansNames) || lower.starts_with("iransans") ||
         lower.starts_with("iranyekan");
}

FallbackFamilies classify_family(std::string_view name) {
  const std::string l = ascii_lowered(name);
  if (korean_serif_rule(l)) return list(kKoreanSerif, true);
  if (korean_sans_rule(l)) return list(kKoreanSans, true);
  if (thai_serif_rule(l)) return list(kThaiSerif, true);
  if (thai_rule(l)) return list(kThai, true);
  if (is_one_of(l, kHebrewNames) || contains(l, "hebrew")) return list(kHebrew, true);
  if (contains(l, "khmer") || is_one_of(l, kKhmerNames)) return list(kKhmer, true);
  if (is_one_of(l, kArabicNaskhNames)) return list(kArabicNaskh, true);
  if (is_arabic_sans_family(l)) return list(kArabicSans, true);
  if (is_one_of(l, kArialNames)) return list(kArial, true);
  if (l == "arial unicode ms") return list(kArialUnicode, true);
  if (is_one_of(l, kTimesNames)) return list(kTimes, true);
  if (is_one_of(l, kPalatinoNames)) return list(kPalatino, true);
  if (is_one_of(l, kMonoNames)) return list(kMonospace, true);
  if (is_one_of(l, kSymbolNames)) return list(kSymbol, true);
  if (is_one_of(l, kSerifNames)) return list(kSerif, false);
  if (contains(l, "mono") || contains(l, "code")) return list(kMonospace, false);
  if (contains(l, "serif") && !contains(l, "sans")) return list(kSerif, false);
  return list(kSans, false);
}

bool is_thai_family(std::string_view name) {
  const std::string l = ascii_lowered(name);
  return thai_rule(l);
}

bool is_korean_family(std::string_view name) {
  const std::string l = full_lower(base::trim_white_space(name));
  return korean_serif_rule(l) || korean_sans_rule(l);
}

std::string_view strip_charset_suffix(std::string_view name) {
  auto trim_end = [](std::string_view s) {
    while (!s.empty()) {
      const base::Utf8Char c = base::decode_utf8_before(s, s.size());
      if (!c.valid || !base::is_white_space(c.code_point)) break;
      s.remove_suffix(c.length);
    }
    return s;
  };
  const std::string_view t = trim_end(name);
  const std::string l = ascii_lowered(t);
  for (const std::string_view suffix : kCharsetSuffixes) {
    if (l.size() > suffix.size() && std::string_view(l).ends_with(suffix))
      return trim_end(t.substr(0, t.size() - suffix.size()));
  }
  return name;
}

namespace {

std::vector<std::string> subtags(std::string_view tag) {
  std::vector<std::string> out(1);
  for (const char c : tag) {
    if (c == '-' || c == '_') out.emplace_back();
    else out.back().push_back(base::ascii_lower(c));
  }
  return out;
}

constexpr Names kTraditional[] = {"tw", "hk", "mo", "hant"};
constexpr Names kSimplified[] = {"cn", "sg", "hans"};

template <std::size_t N>
bool has_any(const std::vector<std::string>& tags, const Names (&marks)[N]) {
  return std::any_of(tags.begin() + 1, tags.end(), [&](const std::string& t) { return is_one_of(t, marks); });
}

}  // namespace

bool ui_language_matches(std::string_view ui_language, std::string_view name_language) {
  const auto ui = subtags(ui_language);
  const auto nm = subtags(name_language);
  if (ui[0].empty() || ui[0] != nm[0]) return false;
  if (ui[0] != "zh") return true;
  if (has_any(ui, kTraditional)) return has_any(nm, kTraditional);
  return has_any(nm, kSimplified);
}

float style_regularness(std::string_view style) {
  const std::string key = name_key(style);
  if (key == "book" || key == "roman" || key == "normal" || key == "regular") return -1.0F;
  float score = std::fabs(weight_from_style(style) - 400.0F);
  if (style_is_italic(style)) score += 1000.0F;
  return score;
}

}  // namespace inkwright::fonts
