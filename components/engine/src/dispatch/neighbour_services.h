// Services the framework needs from the command families and from other
// subsystems. Where the owning family has not landed yet, the version here is
// a provisional one: conservative where it guards the document, a clear
// "not available yet" failure where it would have to do real work.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <base/json.h>
#include <doc/document.h>
#include <doc/pos.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::engine {

// Review and protection.
/// Refuses a document-changing command under protection; otherwise answers
/// whether the change must afterwards stay inside the editable regions.
[[nodiscard]] std::expected<bool, CommandError> protection_gate(Session& session, std::string_view id,
                                                                const base::JsonValue& args);
/// True when every change between the two documents lies inside a
/// permission range that the author may edit.
[[nodiscard]] bool edits_within_editable_regions(const doc::Document& before, const doc::Document& after,
                                                 std::string_view author);
/// Records formatting revisions while formatting changes are tracked.
void record_format_revisions(Session& session, std::string_view id, const doc::Document& backup);

// Pictures, shapes and text boxes.
[[nodiscard]] bool moves_objects(std::string_view id);
/// True when connectors were re-attached.
[[nodiscard]] bool reroute_connectors(Session& session);

// Outline view.
void outline_after_command(Session& session, const doc::Selection& before);

// Words and languages.
/// The word touching the offset: its start and end bytes, or none.
[[nodiscard]] std::optional<std::pair<std::uint64_t, std::uint64_t>> word_range_at(std::string_view text,
                                                                                   std::uint64_t off);
/// The canonical citation style name for a setting, or none when unknown.
[[nodiscard]] std::optional<std::string> citation_style_lookup(std::string_view name);
[[nodiscard]] std::expected<void, std::string> save_custom_dictionary(const std::string& path,
                                                                      const std::vector<std::string>& words);
void add_first_letter_exception(AutoCorrectPrefs& prefs, std::string_view word);
void add_initial_caps_exception(AutoCorrectPrefs& prefs, std::string_view word);

// Column and cell-block selections (editing and table families).
[[nodiscard]] CommandResult column_copy(Session& session, const std::vector<doc::Selection>& rows);
[[nodiscard]] std::expected<void, CommandError> column_delete(Session& session, const std::vector<doc::Selection>& rows);
void column_select_corners(Session& session, const doc::Pos& anchor, const doc::Pos& focus, float anchor_x,
                           float focus_x);
[[nodiscard]] base::JsonValue column_selection_result(const Session& session);
[[nodiscard]] CommandResult select_cell_block(Session& session, const doc::StoryRef& story, const doc::Path& table_path,
                                              std::uint32_t first_row, std::uint32_t last_row, std::uint32_t first_col,
                                              std::uint32_t last_col);
/// First and last position of a table row's content.
[[nodiscard]] std::optional<std::pair<doc::Pos, doc::Pos>> table_row_span(const doc::Document& document,
                                                                          const doc::StoryRef& story,
                                                                          const doc::Path& table_path,
                                                                          std::uint32_t row);
/// The x of the caret at a position in the current layout, when laid out.
[[nodiscard]] std::optional<float> layout_caret_x(Session& session, const doc::Pos& pos);

// Content controls.
[[nodiscard]] std::optional<CommandError> check_control_locks(const Session& session, const doc::Pos& a,
                                                              const doc::Pos& b);
[[nodiscard]] std::optional<CommandError> restore_control_placeholders(Session& session);
/// Refuses typing into a protected control, or gives the properties the new
/// text takes when a placeholder was removed.
[[nodiscard]] std::expected<std::optional<doc::CharProps>, CommandError> content_control_typing_guard(Session& session);
[[nodiscard]] std::optional<CommandError> content_control_delete_guard(Session& session, const doc::Pos& start,
                                                                       const doc::Pos& end);

// Equations.
/// The longest valid prefix of the node path; false when the object at the
/// position is no longer an equation.
[[nodiscard]] bool clamp_equation_edit(const doc::Document& document, EquationEdit& edit);

}  // namespace inkwright::engine
