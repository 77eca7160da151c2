// Read-only questions commands ask of the session: selected text, section,
// file name, initials, units, and the go-back walk over edit positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <doc/pos.h>
#include <engine/session.h>

namespace inkwright::engine {

/// The selected text; the ranges of a column selection joined with "\n".
[[nodiscard]] std::string selection_text(const Session& session);
[[nodiscard]] doc::Selection selection_caret_at(const doc::Pos& pos);
/// True when the selection runs from the start to the end of its story.
[[nodiscard]] bool selection_covers_story(const Session& session);
/// Index into the document's section list for the focus.
[[nodiscard]] std::size_t current_section_index(const Session& session);
/// (file name, full name); "Document1" twice without path or name.
[[nodiscard]] std::pair<std::string, std::string> document_file_name(const Session& session);
/// The initials given, else derived from the author.
[[nodiscard]] std::string user_initials(const Session& session);
/// 0 inches, 1 centimeters, 2 millimeters, 3 points, 4 picas.
[[nodiscard]] std::uint8_t session_units(const Session& session);
/// "en-GB" and the like for English outside the US; none otherwise.
[[nodiscard]] std::optional<std::string> english_variant_tag(const Session& session);
/// The stored cell block while it still belongs to the selection.
[[nodiscard]] std::optional<CellBlock> stored_selection_match(const Session& session);
/// Steps backwards through recent edit positions, wrapping around.
[[nodiscard]] std::optional<doc::Pos> go_back_target(Session& session);

}  // namespace inkwright::engine
