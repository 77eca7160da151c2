// Which text a character-formatting command acts on, how one change reaches
// it, and the resolved formatting of that text that toggles and the state
// query decide from.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <doc/effective_format.h>
#include <doc/pos.h>
#include <doc/range_edit.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::commands::formatting {

/// A range of one story, start not after end.
using PosRange = std::pair<doc::Pos, doc::Pos>;

/// The ranges of the multi-range selection that still belongs to the
/// selection, each within one paragraph and not collapsed; none otherwise.
[[nodiscard]] std::optional<std::vector<PosRange>> multi_range_targets(const engine::Session& session);
/// The whole story of a text box when the selection is exactly its shape.
[[nodiscard]] std::optional<PosRange> selected_text_box_story(const engine::Session& session);
/// The selection when it is not collapsed, else the word around the caret;
/// none at a word edge, between spaces or in an empty paragraph.
[[nodiscard]] std::optional<PosRange> format_target_range(const engine::Session& session);
/// The text box story, else the selection or word.
[[nodiscard]] std::optional<PosRange> single_target(const engine::Session& session);

/// Applies the change to the formatting target, or to the pending caret
/// format when there is none; answers the selection.
[[nodiscard]] engine::CommandResult format_apply_char(engine::Session& session, const doc::CharChange& change);

/// Resolved formatting of every run of the target, in document order; never
/// empty in practice (the caret format stands in).
[[nodiscard]] std::vector<doc::EffectiveCharFormat> selection_char_formats(const engine::Session& session);

/// The next size up (`up`) or down the size ladder from `base`, clamped.
[[nodiscard]] float font_size_ladder_step(float base, bool up);
/// `format.growFont` / `format.shrinkFont`.
[[nodiscard]] engine::CommandResult font_size_step(engine::Session& session, int direction);

/// The callbacks of the two clearing commands and of paragraph clearing.
void clear_run_direct_formatting(doc::CharProps& props);
void clear_run_all_formatting(doc::CharProps& props);
void clear_paragraph_formatting(doc::ParaProps& props);

}  // namespace inkwright::commands::formatting
