// Editing primitives shared by command handlers: typing and deleting at the
// selection with tracked changes, paragraph splits with the Enter rules,
// revision records, argument readers and the default command result.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <base/json.h>
#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::engine {

/// {"anchor": Pos, "focus": Pos} of the session's selection.
[[nodiscard]] base::JsonValue selection_result(const Session& session);
/// {"story", "path", "off"}; story "body" or {"part": id}.
[[nodiscard]] base::JsonValue pos_to_json(const doc::Pos& pos);
/// A position in its JSON form, or {"block": n, "off"?: n} for a body
/// paragraph; none otherwise.
[[nodiscard]] std::optional<doc::Pos> parse_pos_arg(const base::JsonValue& value);
/// "body" or {"part": id}; none otherwise.
[[nodiscard]] std::optional<doc::StoryRef> parse_story_ref(const base::JsonValue& value);
/// The "story" argument, else the story of the focus.
[[nodiscard]] doc::StoryRef parse_story_arg(const Session& session, const base::JsonValue& args);

/// Inserts the text at the selection (replacing it); carriage returns and
/// U+2029 split the paragraph, vertical tabs become line breaks.
[[nodiscard]] std::expected<void, CommandError> insert_text_at_selection(Session& session, std::string_view text,
                                                                         bool typed);
/// Deletes the selected range (tracked when changes are tracked); the caret.
[[nodiscard]] std::expected<doc::Pos, CommandError> delete_selection(Session& session);
/// Marks the range deleted, removing at once what the author inserted.
[[nodiscard]] std::expected<doc::Pos, CommandError> delete_range_tracked(Session& session, const doc::Pos& start,
                                                                         const doc::Pos& end, std::uint32_t revision);
[[nodiscard]] std::expected<bool, CommandError> merge_with_next_paragraph(Session& session, const doc::StoryRef& story,
                                                                          const doc::Path& path);
/// The Enter key: splits, or leaves a list from an empty list item.
[[nodiscard]] std::expected<doc::Pos, CommandError> split_paragraph_at(Session& session, const doc::Pos& pos,
                                                                       bool end_list_on_empty);
/// Takes the paragraph out of its list and drops its left indents.
void end_list_paragraph(doc::Paragraph& para);
[[nodiscard]] std::expected<bool, CommandError> drop_empty_paragraph(Session& session, const doc::StoryRef& story,
                                                                     const doc::Path& path);
[[nodiscard]] bool next_block_is_paragraph(const Session& session, const doc::StoryRef& story, const doc::Path& path);
/// Paths of the selected paragraphs (the anchor paragraph of each range of a
/// multi-range selection).
[[nodiscard]] std::vector<doc::Path> selected_paragraphs(const Session& session);
/// A revision of this kind by the author in the current second, reused or new.
[[nodiscard]] std::uint32_t revision_for_author(Session& session, doc::RevisionKind kind);
/// "1970-01-01T00:00:00Z" form of a Unix time.
[[nodiscard]] std::string format_utc_timestamp(std::uint64_t seconds);
[[nodiscard]] std::string now_utc_timestamp();

/// After a deletion: a content control left empty at the caret shows its
/// placeholder text again.
[[nodiscard]] std::optional<CommandError> restore_control_placeholders(Session& session);

/// Start and end of the selection in document order.
[[nodiscard]] std::pair<doc::Pos, doc::Pos> selection_bounds(const Session& session);
/// The character properties typed text takes at the selection.
[[nodiscard]] doc::CharProps insertion_char_props(const Session& session);

}  // namespace inkwright::engine
