// The user's own words: the custom dictionary and the words ignored for this
// session, accepted by every language's check.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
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

/// A user word as stored: trimmed, one word of at most 64 characters, lower
/// case; none when it is not such a word.
[[nodiscard]] std::optional<std::string> normalize_user_word(std::string_view text);
/// The valid words of a custom dictionary file, in file order; a missing or
/// unreadable file gives none. Only the first 1,000,000 bytes are read.
[[nodiscard]] std::vector<std::string> read_custom_dictionary(const std::filesystem::path& path);
/// Adds the file's words to the custom words; returns those that were new.
std::vector<std::string> load_custom_dictionary(const std::filesystem::path& path);
/// Merges the file's words with the custom words, drops `removed`, and writes
/// the sorted list back through a temporary file in the same folder.
[[nodiscard]] std::expected<void, std::string> save_custom_dictionary(const std::filesystem::path& path,
                                                                      const std::vector<std::string>& removed);

}  // namespace inkwright::proof
