// The Markdown page of the feature parity report.
#pragma once

#include <string>

#include <base/json.h>

namespace inkwright::cli {

/// The page for a report of the shape `catalog_parity_report` gives: title,
/// summary, one table row per tab and a section per tab with missing lines.
[[nodiscard]] std::string parity_markdown(const base::JsonValue& report);

}  // namespace inkwright::cli
