// The Find what language (caret codes, numeric codes and wildcards) turned
// into a regular expression, and the search of one story with it.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <base/json.h>
#include <doc/pos.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::commands {

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool matchPrefix = false;
  bool matchSuffix = false;
  bool ignorePunct = false;
  bool ignoreSpace = false;
  bool wildcards = false;
  bool regex = false;
  bool special = true;
};

struct TranslatedPattern {
  std::string expression;
  bool case_insensitive = false;
  bool spans_paragraphs = false;
};

/// Longest Find what text, in characters.
inline constexpr std::size_t kMaxFindChars = 1024;
/// Largest repetition count of a wildcard pattern.
inline constexpr std::uint64_t kMaxRepeatCount = 1000;
/// Most matches one search reports.
inline constexpr std::size_t kMaxMatches = 100'000;

/// The expression, or the sentence saying what is wrong with the text.
[[nodiscard]] std::expected<TranslatedPattern, std::string> find_pattern_to_regex(std::string_view text,
                                                                                  const FindOptions& options);
/// The expression of a caret code letter; none for a letter that is no code.
[[nodiscard]] std::optional<std::string_view> special_code_expression(char32_t letter);
/// A numeric code starting at `index` of the characters (just after a caret):
/// the character and how many characters were read.
[[nodiscard]] std::optional<std::pair<char32_t, std::size_t>> parse_char_code(std::u32string_view chars,
                                                                              std::size_t index);
/// An expression matching exactly that character.
[[nodiscard]] std::string escape_pattern_char(char32_t c);

/// The options stored in the session's find state.
[[nodiscard]] FindOptions session_find_options(const engine::Session& session);

struct FindMatch {
  doc::Pos start;
  doc::Pos end;
  std::optional<std::string> replacement;
};

/// Every match of the session's Find what text in the story, in document
/// order, with the expanded Replace with text when asked for.
[[nodiscard]] std::expected<std::vector<FindMatch>, engine::CommandError> find_in_story(const engine::Session& session,
                                                                                       const doc::StoryRef& story,
                                                                                       bool with_replacements);

}  // namespace inkwright::commands
