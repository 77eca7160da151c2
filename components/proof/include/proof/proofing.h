// The front door of proofing: word checks, suggestions and paragraph proofing,
// dispatched by language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::proof {

/// Language id: 0 to 2 English (US, GB, CA), 3 Polish, 4 Bulgarian,
/// 5 Portuguese, 6 Italian, 7 Croatian, 8 Turkish, 9 Russian, 10 Czech,
/// 11 Indonesian, 12 German, 13 any other language.
using ProofLang = std::uint8_t;

struct ProofIssue {
  std::string message;
  std::vector<std::string> suggestions;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool grammar = false;
  ProofLang lang = 0;
};

/// One language run of a paragraph; runs with start >= end are ignored.
struct LangSpan {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  ProofLang lang = 0;
};

struct ProofOptions {
  bool ignore_uppercase = false;
  bool ignore_numbers = false;
  bool ignore_internet = false;
};

/// A language tag ("pl-PL", "en_GB", "ces") as a language id; never fails.
[[nodiscard]] ProofLang proof_lang_from_tag(std::optional<std::string_view> tag);

/// A language tag in its canonical form ("en_gb" gives "en-GB",
/// "sr_latn_rs" gives "sr-Latn-RS"); none when the text is not a tag.
[[nodiscard]] std::optional<std::string> normalize_language_tag(std::string_view text);
/// The casing step of `normalize_language_tag`: `first_single` is the index
/// of the first one-character subtag (the size when there is none).
[[nodiscard]] std::vector<std::string> case_tag_subtags(const std::vector<std::string>& subtags,
                                                        std::size_t first_single);

/// Proofs one paragraph: spelling issues of every word in the language of the
/// run it starts in, then (with `grammar`) the rule sets of every language
/// present, all sorted by position.
[[nodiscard]] std::vector<ProofIssue> grammar_check(std::string_view text, const std::vector<LangSpan>& spans,
                                                    const ProofOptions& options, bool grammar, bool list_item);
[[nodiscard]] bool check_word(std::string_view word, ProofLang lang, const ProofOptions& options);
[[nodiscard]] std::vector<std::string> spell_suggest(std::string_view word, std::size_t limit, ProofLang lang);
/// The issue for one word, or none when it is fine or the range is bad.
[[nodiscard]] std::optional<ProofIssue> spelling_issue(std::string_view text, std::size_t start, std::size_t end,
                                                       ProofLang lang, const ProofOptions& options, bool internet);
/// Whether the language's Hunspell dictionary holds any word; none for
/// languages that use no Hunspell dictionary.
[[nodiscard]] std::optional<bool> dictionary_available(ProofLang lang);

}  // namespace inkwright::proof
