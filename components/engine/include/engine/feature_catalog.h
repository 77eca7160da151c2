// The feature catalogue of ribbon controls and the parity report that
// compares it with the command registry.
#pragma once

#include <string_view>
#include <vector>

#include <base/json.h>
#include <engine/command_registry.h>

namespace inkwright::engine {

/// The built-in catalogue: "tab|group|label|command id", one control a line.
extern const std::string_view kFeatureCatalog;

/// One catalogue line; the texts refer into the parsed text.
struct CatalogEntry {
  std::string_view tab;
  std::string_view group;
  std::string_view label;
  std::string_view id;
  friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

/// The entries of the text in line order. Lines with fewer than three bars
/// give nothing; fields are taken as written; a fourth bar ends the id.
[[nodiscard]] std::vector<CatalogEntry> parse_ribbon_catalog(std::string_view text);

/// {live, percent, tabs, total} over the built-in catalogue: a line is live
/// when the registry holds its command with a built handler. Each tab object
/// is {live, missing, tab, total}, tabs in order of first appearance.
[[nodiscard]] base::JsonValue catalog_parity_report(const CommandRegistry& registry);

}  // namespace inkwright::engine
