// The acceptance check of each Hunspell language around the plain lookup:
// trimming, words without Latin letters, hyphenated compounds, Italian
// elision and Polish case endings after foreign names.
#pragma once

#include <string_view>

#include "proof/hunspell_dict.h"

namespace inkwright::proof {

[[nodiscard]] bool dict_accepts(const HunspellDict& dict, std::string_view word);
[[nodiscard]] bool pl_dict_accepts(const HunspellDict& dict, std::string_view word);
[[nodiscard]] bool cs_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase,
                                 bool ignore_numbers);
/// Croatian, and Portuguese with the Portuguese dictionary.
[[nodiscard]] bool hr_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase,
                                 bool ignore_numbers);
[[nodiscard]] bool it_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase,
                                 bool ignore_numbers);
[[nodiscard]] bool pl_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase,
                                 bool ignore_numbers);
/// "qual'è" and "qual'era", which the Italian rules report instead.
[[nodiscard]] bool italian_qual_elision(std::string_view lower_word);

}  // namespace inkwright::proof
