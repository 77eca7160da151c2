// Finding and loading the user's Hunspell dictionaries: the folders searched,
// the affix and word file pair of a language, and their code-page decoding.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform.h"
#include "proof/hunspell_dict.h"

namespace inkwright::proof {

struct DictionaryPair {
  std::filesystem::path aff;
  std::filesystem::path dic;
};

/// Replaces the folder chosen in the options (none: no chosen folder).
void set_dictionaries_folder(std::optional<std::filesystem::path> folder);

/// The folders searched, in order: the chosen folder, `INKWRIGHT_DICTIONARIES`,
/// the profile's "dictionaries" and "hunspell" folders, then `system_dirs`.
/// Folders may repeat or not exist.
[[nodiscard]] std::vector<std::filesystem::path> find_dictionary_dirs_from(
    const base::EnvLookup& env, const std::vector<std::filesystem::path>& system_dirs);
/// As above with the process environment and /usr/share/hunspell, /usr/share/myspell.
[[nodiscard]] std::vector<std::filesystem::path> find_dictionary_dirs();

/// The first folder holding both files under one candidate base name.
[[nodiscard]] std::optional<DictionaryPair> locate_dictionary(const std::vector<std::string>& candidates);
[[nodiscard]] std::optional<DictionaryPair> locate_dictionary_in(
    const std::vector<std::filesystem::path>& dirs, const std::vector<std::string>& candidates);
[[nodiscard]] std::optional<DictionaryPair> find_dictionary_pair(const std::filesystem::path& folder,
                                                                 const std::vector<std::string>& candidates);

/// The whole file, refused above 64 MiB.
[[nodiscard]] std::expected<std::string, std::string> read_dictionary_file(const std::filesystem::path& path);
/// Both texts as UTF-8, decoded from the code page the affix file names.
[[nodiscard]] std::expected<std::pair<std::string, std::string>, std::string> decode_dictionary_texts(
    std::string_view aff_bytes, std::string_view dic_bytes);
/// Reads, decodes and parses one pair.
[[nodiscard]] std::expected<HunspellDict, std::string> load_hunspell_dictionary(
    const std::filesystem::path& aff, const std::filesystem::path& dic);

}  // namespace inkwright::proof
