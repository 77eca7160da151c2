// English spelling against the built-in word data (the hyphenation
// dictionary's word list, the common words and the user's words).
#pragma once

#include <string_view>

#include "proof/proofing.h"

namespace inkwright::proof {

/// A lower-case word with ASCII apostrophes: listed, or an inflected form
/// ('s, s, es, ies, ed, ied, ing, ly, ily, ically, er, est, ness, and a few
/// prefixes) of a listed base form.
[[nodiscard]] bool english_word_known(std::string_view word);
/// Variant-neutral English membership, with the common exemptions.
[[nodiscard]] bool is_known_english(std::string_view word, const ProofOptions& options);
/// The English branch of `check_word`; `lang` is 0, 1 or 2.
[[nodiscard]] bool check_english(std::string_view word, ProofLang lang, const ProofOptions& options);

}  // namespace inkwright::proof
