// WordArt text warp presets and adjustments.
#include <doc/text_warps.h>

#include <algorithm>
#include <string>

namespace inkwright::doc {

namespace {

constexpr std::size_t kMaxAdjNameBytes = 16;

bool is_ascii_alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool valid_adj_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxAdjNameBytes) return false;
  return std::all_of(name.begin(), name.end(), is_ascii_alnum);
}

bool is_preset_name(std::string_view name) {
  return std::find(kTextWarpPresetNames.begin(), kTextWarpPresetNames.end(), name) != kTextWarpPresetNames.end();
}

}  // namespace

std::optional<TextWarp> text_warp_from_preset(std::string_view name) {
  if (!is_preset_name(name)) return std::nullopt;
  TextWarp warp;
  warp.preset = std::string(name);
  return warp;
}

void text_warp_set_adj(TextWarp& warp, std::string_view name, std::int64_t value) {
  if (!valid_adj_name(name)) return;
  std::int64_t v = std::clamp(value, -kTextWarpAdjLimit, kTextWarpAdjLimit);
  for (auto& [n, existing] : warp.adj) {
    if (n == name) {
      existing = v;
      return;
    }
  }
  if (warp.adj.size() >= kMaxTextWarpAdjustments) return;
  warp.adj.emplace_back(std::string(name), v);
}

std::optional<std::int64_t> text_warp_adj(const TextWarp& warp, std::string_view name) {
  for (const auto& [n, v] : warp.adj)
    if (n == name) return v;
  return std::nullopt;
}

std::optional<TextWarp> text_warp_sanitized(const TextWarp& candidate) {
  std::optional<TextWarp> out = text_warp_from_preset(candidate.preset);
  if (!out) return std::nullopt;
  for (const auto& [name, value] : candidate.adj) text_warp_set_adj(*out, name, value);
  return out;
}

}  // namespace inkwright::doc
