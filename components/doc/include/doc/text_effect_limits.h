// Bounds for glyph effects: the one place where fills, outlines, shadows, glows
// and reflections of text coming from files, commands or style resolution are
// brought into their ranges.
#pragma once

#include <optional>

#include <doc/text_effects.h>

namespace inkwright::doc {

/// The bounded fill; nothing for a gradient without stops. A gradient keeps its
/// first 10 stops, sorted stably by position.
[[nodiscard]] std::optional<TextFill> text_fill_normalized(const TextFill& fill);

/// Every member bounded; a fill that normalises to nothing and a glow of no
/// size are dropped. Unset members stay unset.
[[nodiscard]] TextEffects text_effects_normalized(const TextEffects& effects);

}  // namespace inkwright::doc
