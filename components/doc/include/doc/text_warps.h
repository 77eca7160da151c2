// WordArt text warps: the preset names and the operations that build valid
// warps (at most 8 named adjustments, bounded values).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <doc/drawing.h>

namespace inkwright::doc {

/// The DrawingML text-warp preset names, in their fixed order.
inline constexpr std::array<std::string_view, 41> kTextWarpPresetNames = {
    "textNoShape", "textPlain", "textStop", "textTriangle", "textTriangleInverted", "textChevron",
    "textChevronInverted", "textRingInside", "textRingOutside", "textArchUp", "textArchDown", "textCircle",
    "textButton", "textArchUpPour", "textArchDownPour", "textCirclePour", "textButtonPour", "textCurveUp",
    "textCurveDown", "textCanUp", "textCanDown", "textWave1", "textWave2", "textDoubleWave1", "textWave4",
    "textInflate", "textDeflate", "textInflateBottom", "textDeflateBottom", "textInflateTop", "textDeflateTop",
    "textDeflateInflate", "textDeflateInflateDeflate", "textFadeRight", "textFadeLeft", "textFadeUp",
    "textFadeDown", "textSlantUp", "textSlantDown", "textCascadeUp", "textCascadeDown"};

inline constexpr std::size_t kMaxTextWarpAdjustments = 8;
inline constexpr std::int64_t kTextWarpAdjLimit = 100'000'000;

/// A warp with no adjustments when the name is one of the presets (exact
/// bytes); none otherwise.
[[nodiscard]] std::optional<TextWarp> text_warp_from_preset(std::string_view name);

/// Sets adjustment `name` (1-16 ASCII letters or digits, else ignored) to the
/// value clamped to +-100,000,000. An existing name keeps its place; a new one
/// is appended unless 8 are already held.
void text_warp_set_adj(TextWarp& warp, std::string_view name, std::int64_t value);

/// The value of the first adjustment with exactly this name.
[[nodiscard]] std::optional<std::int64_t> text_warp_adj(const TextWarp& warp, std::string_view name);

/// A valid copy of the candidate: none when the preset is unknown; its
/// adjustments pass through text_warp_set_adj in order.
[[nodiscard]] std::optional<TextWarp> text_warp_sanitized(const TextWarp& candidate);

}  // namespace inkwright::doc
