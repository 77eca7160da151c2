// UTF-8 decoding and encoding, text segmentation, character properties, case
// mapping and normalisation. Every offset is a byte offset into UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::base {

inline constexpr char32_t kReplacementChar = U'\uFFFD';
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

// ---------------------------------------------------------------------------
// UTF-8

/// One decoded character. An ill-formed sequence decodes as U+FFFD with
/// `valid` false and `length` the bytes of its maximal ill-formed subpart
/// (at least 1), so decoding always advances.
struct Utf8Char {
  char32_t code_point = 0;
  std::uint8_t length = 0;  ///< 0 only at the end of the text
  bool valid = false;
};

/// True when the text is well-formed UTF-8 (no surrogates, overlongs or
/// values above U+10FFFF).
[[nodiscard]] bool is_valid_utf8(std::string_view text);
/// Length of the longest well-formed prefix: the offset of the first bad byte.
[[nodiscard]] std::size_t valid_utf8_prefix(std::string_view text);
/// The character starting at `offset`; length 0 when `offset` >= size.
[[nodiscard]] Utf8Char decode_utf8(std::string_view text, std::size_t offset);
/// The character ending at `offset` (the one before it); length 0 at offset 0.
/// Stray continuation bytes count as one-byte ill-formed characters.
[[nodiscard]] Utf8Char decode_utf8_before(std::string_view text, std::size_t offset);
/// Appends the UTF-8 form; surrogates and values above U+10FFFF append U+FFFD.
void append_utf8(std::string& out, char32_t cp);
[[nodiscard]] std::string encode_utf8(char32_t cp);
/// Bytes of the UTF-8 form of `cp` (3 for values that encode as U+FFFD).
[[nodiscard]] std::size_t utf8_length(char32_t cp);
/// The text with every ill-formed sequence replaced by U+FFFD.
[[nodiscard]] std::string sanitize_utf8(std::string_view text);
/// All code points of the text, ill-formed sequences as U+FFFD.
[[nodiscard]] std::u32string decode_all(std::string_view text);
[[nodiscard]] std::string encode_all(std::u32string_view text);

/// An offset is a character boundary when it is 0, the text size, or below the
/// size with a byte there that is not a continuation byte (0x80 to 0xBF).
[[nodiscard]] bool is_char_boundary(std::string_view text, std::size_t offset);
/// `offset` clamped to the size, then moved back to a character boundary.
[[nodiscard]] std::size_t floor_char_boundary(std::string_view text, std::size_t offset);
/// The next character boundary after `offset` (the size at or past the end).
[[nodiscard]] std::size_t next_char_boundary(std::string_view text, std::size_t offset);
/// The character boundary before `offset` (0 at or before the start).
[[nodiscard]] std::size_t prev_char_boundary(std::string_view text, std::size_t offset);

// ---------------------------------------------------------------------------
// Segmentation (Unicode text segmentation and line breaking rules)

enum class BreakKind : std::uint8_t {
  Grapheme,  ///< extended grapheme clusters
  Word,      ///< word boundaries
  Sentence,  ///< sentence boundaries
  Line,      ///< line-break opportunities
};

/// What lies before a word boundary, from the word rules.
enum class WordKind : std::uint8_t {
  None,    ///< spaces, punctuation, symbols
  Number,
  Letter,
  Kana,
  Ideographic,
};

/// What the line-break rules say about a break opportunity.
enum class LineBreakKind : std::uint8_t { Soft, Hard };

/// Iterates over the boundaries of one kind in a UTF-8 text that must outlive
/// the iterator. Results are byte offsets; ill-formed bytes are treated as
/// U+FFFD. An iterator is not shared between threads.
class TextBreaker {
 public:
  TextBreaker(BreakKind kind, std::string_view text);
  ~TextBreaker();
  TextBreaker(const TextBreaker&) = delete;
  TextBreaker& operator=(const TextBreaker&) = delete;
  TextBreaker(TextBreaker&&) noexcept;
  TextBreaker& operator=(TextBreaker&&) noexcept;

  /// The first boundary after `offset`, or none (npos) at or past the end.
  [[nodiscard]] std::size_t following(std::size_t offset);
  /// The last boundary before `offset`, or npos at or before the start.
  [[nodiscard]] std::size_t preceding(std::size_t offset);
  [[nodiscard]] bool is_boundary(std::size_t offset);
  /// All boundaries in order, 0 and the size included (just 0 for empty text).
  [[nodiscard]] std::vector<std::size_t> boundaries();
  /// The word kind of the segment ending at the boundary last returned.
  [[nodiscard]] WordKind word_kind() const;
  /// The line-break kind of the boundary last returned.
  [[nodiscard]] LineBreakKind line_break_kind() const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

/// The first grapheme-cluster boundary after `offset`; the text size when
/// there is none.
[[nodiscard]] std::size_t next_grapheme_boundary(std::string_view text, std::size_t offset);
/// The last grapheme-cluster boundary before `offset`; 0 when there is none.
[[nodiscard]] std::size_t prev_grapheme_boundary(std::string_view text, std::size_t offset);
/// 0 and the size are boundaries; offsets past the size are not.
[[nodiscard]] bool is_grapheme_boundary(std::string_view text, std::size_t offset);

/// The first word boundary after `offset` (the size when none).
[[nodiscard]] std::size_t next_word_boundary(std::string_view text, std::size_t offset);
/// The last word boundary before `offset` (0 when none).
[[nodiscard]] std::size_t prev_word_boundary(std::string_view text, std::size_t offset);

/// One stretch between two neighbouring word boundaries.
struct WordSegment {
  std::size_t start = 0;
  std::size_t end = 0;
  WordKind kind = WordKind::None;
  friend bool operator==(const WordSegment&, const WordSegment&) = default;
};
[[nodiscard]] std::vector<WordSegment> word_segments(std::string_view text);

// ---------------------------------------------------------------------------
// Character properties

[[nodiscard]] bool is_white_space(char32_t cp);
[[nodiscard]] bool is_alphabetic(char32_t cp);
/// Numeric_Type is not None (digits, numerals, fractions, Han numerals).
[[nodiscard]] bool is_numeric(char32_t cp);
/// General category Nd, Nl or No.
[[nodiscard]] bool is_number_category(char32_t cp);

enum class GeneralCategory : std::uint8_t {
  Unassigned, UppercaseLetter, LowercaseLetter, TitlecaseLetter, ModifierLetter, OtherLetter,
  NonspacingMark, EnclosingMark, SpacingMark, DecimalNumber, LetterNumber, OtherNumber,
  SpaceSeparator, LineSeparator, ParagraphSeparator, Control, Format, PrivateUse, Surrogate,
  DashPunctuation, OpenPunctuation, ClosePunctuation, ConnectorPunctuation, OtherPunctuation,
  MathSymbol, CurrencySymbol, ModifierSymbol, OtherSymbol, InitialPunctuation, FinalPunctuation,
};
[[nodiscard]] GeneralCategory general_category(char32_t cp);
/// Mn, Mc or Me.
[[nodiscard]] bool is_mark(char32_t cp);

/// A script code (ISO 15924 through the Unicode Script property). The values
/// are stable; a few common ones are named below.
using ScriptCode = std::int32_t;
inline constexpr ScriptCode kScriptCommon = 0;
inline constexpr ScriptCode kScriptInherited = 1;
inline constexpr ScriptCode kScriptArabic = 2;
inline constexpr ScriptCode kScriptCyrillic = 8;
inline constexpr ScriptCode kScriptDevanagari = 10;
inline constexpr ScriptCode kScriptGreek = 14;
inline constexpr ScriptCode kScriptHan = 17;
inline constexpr ScriptCode kScriptHangul = 18;
inline constexpr ScriptCode kScriptHebrew = 19;
inline constexpr ScriptCode kScriptHiragana = 20;
inline constexpr ScriptCode kScriptKatakana = 22;
inline constexpr ScriptCode kScriptLatin = 25;
inline constexpr ScriptCode kScriptThai = 38;
inline constexpr ScriptCode kScriptUnknown = 103;

/// The Script property of `cp`; kScriptUnknown for unassigned or invalid values.
[[nodiscard]] ScriptCode script_of(char32_t cp);
/// The long property value name ("Latin", "Han", "Common"); "Unknown" for an
/// unknown code.
[[nodiscard]] std::string_view script_name(ScriptCode script);
/// The four-letter ISO 15924 code ("Latn", "Hani"); "Zzzz" for an unknown code.
[[nodiscard]] std::string_view script_short_name(ScriptCode script);

// ---------------------------------------------------------------------------
// Case mapping and normalisation. Ill-formed input is treated as if each bad
// sequence were U+FFFD. The locale is a language tag such as "tr"; empty means
// the language-neutral mappings (no Turkish dotted/dotless i rules).

[[nodiscard]] std::string to_upper(std::string_view text, std::string_view locale = {});
[[nodiscard]] std::string to_lower(std::string_view text, std::string_view locale = {});
/// Each word (word boundaries) begins with its title-case form; the rest of the
/// word is lower-cased.
[[nodiscard]] std::string to_title(std::string_view text, std::string_view locale = {});
/// Full upper-case mapping of one character (may be several: U+00DF gives "SS").
[[nodiscard]] std::string upper_of(char32_t cp);
[[nodiscard]] std::string lower_of(char32_t cp);

[[nodiscard]] std::string to_nfc(std::string_view text);
[[nodiscard]] std::string to_nfd(std::string_view text);
[[nodiscard]] bool is_nfc(std::string_view text);

/// The text without leading and trailing White_Space characters.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

}  // namespace inkwright::base
