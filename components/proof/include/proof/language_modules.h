// The per-language Hunspell modules: each language's dictionary, found and
// read on first use, shared read-only until the dictionaries folder changes;
// and the record of dictionaries that were found but failed to load.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "proof/hunspell_dict.h"
#include "proof/proofing.h"

namespace inkwright::proof {

using DictRef = std::shared_ptr<const HunspellDict>;

/// The module of a Hunspell language (ids 3, 5, 6, 7, 8, 9, 10, 11); an empty
/// dictionary for every other id, or when none is installed or it failed.
[[nodiscard]] DictRef hunspell_module(ProofLang lang);
[[nodiscard]] DictRef cs_module();
[[nodiscard]] DictRef it_module();
[[nodiscard]] DictRef hr_module();
[[nodiscard]] DictRef pl_module();
[[nodiscard]] DictRef ru_module();
[[nodiscard]] DictRef pt_module();
[[nodiscard]] DictRef id_module();
/// Empties the language's slot; handed-out references stay valid.
void reset_module(ProofLang lang);
void reset_cs_module();
void reset_it_module();
void reset_hr_module();
void reset_pl_module();
void reset_ru_module();
void reset_pt_module();
void reset_id_module();
void reset_all_modules();

/// The base names searched for a language, first one being its registry code.
[[nodiscard]] std::vector<std::string> dictionary_candidates(ProofLang lang);
/// One (language, word file) pair per Hunspell language, searched afresh.
[[nodiscard]] std::vector<std::pair<ProofLang, std::optional<std::filesystem::path>>> dictionary_status();

struct DictionaryLoadFailure {
  std::string code;
  std::filesystem::path dic_path;
  std::string message;
};
/// Records a load's outcome under `code`: a failure replaces the code's entry,
/// a success removes it.
void record_load_failure(std::string_view code, const std::filesystem::path& dic_path,
                         const std::optional<std::string>& failure);
void forget_load_failure(std::string_view code);
void clear_load_failures();
[[nodiscard]] std::optional<std::pair<std::filesystem::path, std::string>> load_failure_for(std::string_view code);

}  // namespace inkwright::proof
