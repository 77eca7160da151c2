// The region, paper and measurement unit from locale tags and the process
// environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "engine/session_state.h"

namespace inkwright::engine {

/// `Locale::paper` values; none means the region decides.
inline constexpr std::string_view kPaperLetter = "Letter";
inline constexpr std::string_view kPaperA4 = "A4";
/// `Locale::units` values; none means the region decides.
inline constexpr std::string_view kUnitsInches = "in";
inline constexpr std::string_view kUnitsMetric = "cm";

struct PaperSize {
  float width = 612;   ///< points
  float height = 792;  ///< points
  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};
inline constexpr PaperSize kLetterPaper{612.0f, 792.0f};
inline constexpr PaperSize kA4Paper{595.28f, 841.89f};

/// Regions whose paper is Letter (the Americas that use it, the Philippines).
[[nodiscard]] bool is_letter_region(std::string_view region);
/// Regions that measure in inches (LR, MM, US).
[[nodiscard]] bool is_inch_region(std::string_view region);
/// Letter in the Letter regions, A4 elsewhere and for an empty region.
[[nodiscard]] PaperSize default_paper_for_region(std::string_view region);
/// The locale's paper: its own choice, else its region's.
[[nodiscard]] PaperSize paper_for_locale(const Locale& locale);
/// True when the locale measures in inches: its own choice, else its region's.
[[nodiscard]] bool locale_uses_inches(const Locale& locale);

/// A locale tag or environment value ("de_DE.UTF-8", "zh-Hans-CN", "en") as a
/// locale with both choices left to the region; en-US when it cannot be read.
[[nodiscard]] Locale parse_locale_tag(std::string_view text);
/// After trimming: not empty, not C, not POSIX in any case, not C.anything.
[[nodiscard]] bool is_usable_locale_value(std::string_view text);
/// The paper and unit choices of usable LC_PAPER / LC_MEASUREMENT values.
[[nodiscard]] Locale apply_locale_overrides(Locale locale,
                                            const std::optional<std::string>& lc_paper,
                                            const std::optional<std::string>& lc_measurement);

/// The user's locale from INKWRIGHT_REGION or LC_ALL (either decides
/// everything), else LC_NUMERIC, LANG or the system's message language, with
/// LC_PAPER and LC_MEASUREMENT choosing paper and unit. Read afresh each call.
[[nodiscard]] Locale system_locale();
[[nodiscard]] Locale system_locale_from(const base::EnvLookup& env);

}  // namespace inkwright::engine
