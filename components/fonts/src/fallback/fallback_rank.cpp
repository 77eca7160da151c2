// Ranking of fallback candidates by script, direction, shaping and style.
#include "fonts/fallback_rank.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ascii.h"
#include "fonts/resolve_metrics.h"
#include "fonts/script.h"

namespace inkwright::fonts {
namespace {

std::int32_t weight_distance(float weight) {
  if (std::isnan(weight)) return 0;
  const double d = std::fabs(static_cast<double>(weight) - 400.0);
  if (d >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(d);
}

void fill_style_fields(FallbackRank& rank, const FontFace& face) {
  rank.not_default_face = !base::ascii_iequals(face.family, "Source Sans 3");
  rank.italic = face.italic;
  rank.weight_distance = weight_distance(face.weight);
}

}  // namespace

RunScriptSummary summarize_run(std::span<const char32_t> chars) {
  RunScriptSummary s;
  for (const char32_t c : chars) {
    if (!s.has_rtl && is_rtl_char(c)) s.has_rtl = true;
    if (!s.first_hangul && is_hangul_char(c)) s.first_hangul = c;
    if (!s.first_complex && is_complex_script_char(c)) s.first_complex = c;
  }
  return s;
}

FallbackRank char_fallback_rank(char32_t c, bool complex, const FontFace& face) {
  FallbackRank rank;
  if (is_rtl_char(c)) rank.chain_rank = rtl_chain_rank(face.family);
  else if (is_emoji_char(c) || is_hangul_char(c)) rank.chain_rank = script_family_rank(c, face.family);
  if (complex) {
    rank.lacks_shaping = !face_has_gsub(face);
    rank.script_rank = script_family_rank(c, face.family);
  }
  fill_style_fields(rank, face);
  return rank;
}

FallbackRank run_fallback_rank(const RunScriptSummary& summary, const FontFace& face) {
  FallbackRank rank;
  if (summary.has_rtl) rank.chain_rank = rtl_chain_rank(face.family);
  else if (summary.first_hangul) rank.chain_rank = script_family_rank(*summary.first_hangul, face.family);
  if (summary.first_complex) {
    rank.lacks_shaping = !face_has_gsub(face);
    rank.script_rank = script_family_rank(*summary.first_complex, face.family);
  }
  fill_style_fields(rank, face);
  return rank;
}

// Keys are worked out once per candidate rather than per comparison: the GSUB
// test opens the font, and the key of a face does not change during a sort.
void sort_for_char(std::vector<FaceHandle>& faces, char32_t c) {
  const bool complex = is_complex_script_char(c);
  std::vector<std::pair<FallbackRank, FaceHandle>> keyed;
  keyed.reserve(faces.size());
  for (auto& f : faces) keyed.emplace_back(char_fallback_rank(c, complex, *f), std::move(f));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) faces[i] = std::move(keyed[i].second);
}

void sort_for_run(std::vector<FaceHandle>& faces, const RunScriptSummary& summary) {
  std::vector<std::pair<FallbackRank, FaceHandle>> keyed;
  keyed.reserve(faces.size());
  for (auto& f : faces) keyed.emplace_back(run_fallback_rank(summary, *f), std::move(f));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) faces[i] = std::move(keyed[i].second);
}

}  // namespace inkwright::fonts
