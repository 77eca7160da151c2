// One shared, read-only dictionary per Hunspell language, built on first use.
#include "proof/language_modules.h"

#include <array>
#include <mutex>
#include <shared_mutex>

#include "base/log.h"
#include "proof/dictionary_files.h"

namespace inkwright::proof {
namespace {

struct LanguageRow {
  ProofLang lang;
  const char* name;
  const char* target;
  std::array<const char*, 4> candidates;
};

constexpr std::array<LanguageRow, 8> kLanguages = {{
    {3, "Polish", "inkwright_proof::pl", {"pl_PL", "pl-PL", "pl", nullptr}},
    {5, "Portuguese", "inkwright_proof::pt", {"pt_BR", "pt-BR", "pt", nullptr}},
    {6, "Italian", "inkwright_proof::it", {"it_IT", "it_CH", "it-IT", "it"}},
    {7, "Croatian", "inkwright_proof::hr", {"hr_HR", "hr-HR", "hr", nullptr}},
    {8, "Turkish", "inkwright_proof::tr", {"tr_TR", "tr-TR", "tr", nullptr}},
    {9, "Russian", "inkwright_proof::ru", {"ru_RU", "ru-RU", "ru", nullptr}},
    {10, "Czech", "inkwright_proof::cs", {"cs_CZ", "cs-CZ", "cs", nullptr}},
    {11, "Indonesian", "inkwright_proof::id", {"id_ID", "id-ID", "id", "in_ID"}},
}};

const LanguageRow* row_of(ProofLang lang) {
  for (const auto& row : kLanguages)
    if (row.lang == lang) return &row;
  return nullptr;
}

struct ModuleSlot {
  std::shared_mutex lock;
  DictRef module;
};

std::array<ModuleSlot, kLanguages.size()>& slots() {
  static std::array<ModuleSlot, kLanguages.size()> s;
  return s;
}

ModuleSlot* slot_of(ProofLang lang) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i].lang == lang) return &slots()[i];
  return nullptr;
}

DictRef build_module(const LanguageRow& row) {
  auto candidates = dictionary_candidates(row.lang);
  auto pair = locate_dictionary(candidates);
  if (!pair) {
    forget_load_failure(candidates.front());
    base::log_info(row.target,
                   std::string(row.name) + " spelling: no Hunspell " + candidates.front() + " dictionary installed");
    return std::make_shared<const HunspellDict>();
  }
  auto loaded = load_hunspell_dictionary(pair->aff, pair->dic);
  record_load_failure(candidates.front(), pair->dic,
                      loaded ? std::nullopt : std::optional<std::string>(loaded.error()));
  if (!loaded) {
    base::log_warn(row.target, std::string(row.name) + " spelling: " + loaded.error());
    return std::make_shared<const HunspellDict>();
  }
  return std::make_shared<const HunspellDict>(std::move(*loaded));
}

}  // namespace

std::vector<std::string> dictionary_candidates(ProofLang lang) {
  std::vector<std::string> out;
  if (const LanguageRow* row = row_of(lang))
    for (const char* name : row->candidates)
      if (name) out.emplace_back(name);
  return out;
}

DictRef hunspell_module(ProofLang lang) {
  const LanguageRow* row = row_of(lang);
  ModuleSlot* slot = slot_of(lang);
  if (!row || !slot) {
    static const DictRef empty = std::make_shared<const HunspellDict>();
    return empty;
  }
  {
    std::shared_lock lock(slot->lock);
    if (slot->module) return slot->module;
  }
  DictRef built = build_module(*row);
  std::unique_lock lock(slot->lock);
  if (!slot->module) slot->module = std::move(built);
  return slot->module;
}

DictRef cs_module() { return hunspell_module(10); }
DictRef it_module() { return hunspell_module(6); }
DictRef hr_module() { return hunspell_module(7); }
DictRef pl_module() { return hunspell_module(3); }
DictRef ru_module() { return hunspell_module(9); }
DictRef pt_module() { return hunspell_module(5); }
DictRef id_module() { return hunspell_module(11); }

void reset_module(ProofLang lang) {
  if (ModuleSlot* slot = slot_of(lang)) {
    std::unique_lock lock(slot->lock);
    slot->module.reset();
  }
}
void reset_cs_module() { reset_module(10); }
void reset_it_module() { reset_module(6); }
void reset_hr_module() { reset_module(7); }
void reset_pl_module() { reset_module(3); }
void reset_ru_module() { reset_module(9); }
void reset_pt_module() { reset_module(5); }
void reset_id_module() { reset_module(11); }
void reset_all_modules() {
  for (const auto& row : kLanguages) reset_module(row.lang);
}

std::vector<std::pair<ProofLang, std::optional<std::filesystem::path>>> dictionary_status() {
  std::vector<std::pair<ProofLang, std::optional<std::filesystem::path>>> out;
  for (const auto& row : kLanguages) {
    auto pair = locate_dictionary(dictionary_candidates(row.lang));
    out.emplace_back(row.lang, pair ? std::optional(pair->dic) : std::nullopt);
  }
  return out;
}

}  // namespace inkwright::proof
