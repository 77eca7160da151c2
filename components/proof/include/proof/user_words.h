// The user's own words: the custom dictionary and the words ignored for this
// session, accepted by every language's check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::proof {

/// True when the lower-case word is a custom or an ignored word.
[[nodiscard]] bool user_words_contain(std::string_view word);
void add_custom_word(std::string_view word);
void remove_custom_word(std::string_view word);
void add_ignored_word(std::string_view word);
/// The custom words sorted by bytes.
[[nodiscard]] std::vector<std::string> custom_words();
/// Grows whenever the user's words or the dictionaries folder change.
[[nodiscard]] std::uint64_t proofing_generation();
void bump_proofing_generation();

}  // namespace inkwright::proof
