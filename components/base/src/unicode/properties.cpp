// Character properties and scripts from the Unicode character database.
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "base/unicode.h"

namespace inkwright::base {

static_assert(kScriptCommon == USCRIPT_COMMON && kScriptInherited == USCRIPT_INHERITED &&
              kScriptArabic == USCRIPT_ARABIC && kScriptCyrillic == USCRIPT_CYRILLIC &&
              kScriptDevanagari == USCRIPT_DEVANAGARI && kScriptGreek == USCRIPT_GREEK &&
              kScriptHan == USCRIPT_HAN && kScriptHangul == USCRIPT_HANGUL &&
              kScriptHebrew == USCRIPT_HEBREW && kScriptHiragana == USCRIPT_HIRAGANA &&
              kScriptKatakana == USCRIPT_KATAKANA && kScriptLatin == USCRIPT_LATIN &&
              kScriptThai == USCRIPT_THAI && kScriptUnknown == USCRIPT_UNKNOWN);
static_assert(static_cast<int>(GeneralCategory::FinalPunctuation) == U_FINAL_PUNCTUATION &&
              static_cast<int>(GeneralCategory::SpacingMark) == U_COMBINING_SPACING_MARK &&
              static_cast<int>(GeneralCategory::MathSymbol) == U_MATH_SYMBOL);

namespace {
bool in_range(char32_t cp) { return cp <= kMaxCodePoint; }
UChar32 icu(char32_t cp) { return static_cast<UChar32>(cp); }
}  // namespace

// ASCII answers without a table lookup: trimming and word tests ask about
// every character of a document.
bool is_white_space(char32_t cp) {
  if (cp < 0x80) return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D);
  return in_range(cp) && u_hasBinaryProperty(icu(cp), UCHAR_WHITE_SPACE);
}

bool is_alphabetic(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  return in_range(cp) && u_hasBinaryProperty(icu(cp), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t cp) {
  return in_range(cp) && u_getIntPropertyValue(icu(cp), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool is_number_category(char32_t cp) {
  const GeneralCategory gc = general_category(cp);
  return gc == GeneralCategory::DecimalNumber || gc == GeneralCategory::LetterNumber ||
         gc == GeneralCategory::OtherNumber;
}

GeneralCategory general_category(char32_t cp) {
  if (!in_range(cp)) return GeneralCategory::Unassigned;
  return static_cast<GeneralCategory>(u_charType(icu(cp)));
}

bool is_mark(char32_t cp) {
  const GeneralCategory gc = general_category(cp);
  return gc == GeneralCategory::NonspacingMark || gc == GeneralCategory::SpacingMark ||
         gc == GeneralCategory::EnclosingMark;
}

ScriptCode script_of(char32_t cp) {
  if (!in_range(cp)) return kScriptUnknown;
  UErrorCode err = U_ZERO_ERROR;
  const UScriptCode s = uscript_getScript(icu(cp), &err);
  return U_FAILURE(err) ? kScriptUnknown : static_cast<ScriptCode>(s);
}

std::string_view script_name(ScriptCode script) {
  const char* name = uscript_getName(static_cast<UScriptCode>(script));
  return name != nullptr ? std::string_view(name) : std::string_view("Unknown");
}

std::string_view script_short_name(ScriptCode script) {
  const char* name = uscript_getShortName(static_cast<UScriptCode>(script));
  return name != nullptr ? std::string_view(name) : std::string_view("Zzzz");
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const Utf8Char c = decode_utf8(text, start);
    if (!c.valid || !is_white_space(c.code_point)) break;
    start += c.length;
  }
  std::size_t end = text.size();
  while (end > start) {
    const Utf8Char c = decode_utf8_before(text, end);
    if (!c.valid || !is_white_space(c.code_point)) break;
    end -= c.length;
  }
  return text.substr(start, end - start);
}

}  // namespace inkwright::base
