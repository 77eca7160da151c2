// The preference order of candidate faces for a missing character or run:
// a six-field key compared field by field, smaller first.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fonts/face.h"

namespace inkwright::fonts {

struct FallbackRank {
  /// Rank in the right-to-left chain, or in the emoji or Hangul list.
  std::size_t chain_rank = 0;
  /// A complex-script request and the face has no usable GSUB table.
  bool lacks_shaping = false;
  /// Rank of the family for the complex-script character.
  std::size_t script_rank = 0;
  bool not_default_face = false;
  bool italic = false;
  /// |weight - 400|, truncated; NaN gives 0, huge values saturate.
  std::int32_t weight_distance = 0;
  friend auto operator<=>(const FallbackRank&, const FallbackRank&) = default;
};

/// What the run order needs to know of a run, computed once.
struct RunScriptSummary {
  bool has_rtl = false;
  std::optional<char32_t> first_hangul;
  std::optional<char32_t> first_complex;
  friend bool operator==(const RunScriptSummary&, const RunScriptSummary&) = default;
};

[[nodiscard]] RunScriptSummary summarize_run(std::span<const char32_t> chars);

/// `complex` is `is_complex_script_char(c)`, worked out once by the caller.
[[nodiscard]] FallbackRank char_fallback_rank(char32_t c, bool complex, const FontFace& face);
[[nodiscard]] FallbackRank run_fallback_rank(const RunScriptSummary& summary, const FontFace& face);

/// Sorts candidates stably by the character order (equal keys keep their order).
void sort_for_char(std::vector<FaceHandle>& faces, char32_t c);
/// Sorts candidates stably by the run order.
void sort_for_run(std::vector<FaceHandle>& faces, const RunScriptSummary& summary);

}  // namespace inkwright::fonts
