// Small routines single command families call: typing, the Unicode toggle,
// backspace, drag selection, tracked moves, revision marks, the style
// inspector, style renaming and copying, mail merge and read-aloud. Each
// computes one thing; the commands own messages and effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <doc/char_props.h>
#include <doc/para_props.h>
#include <doc/pos.h>

namespace inkwright::doc {
struct Document;
struct StyleSheet;
}  // namespace inkwright::doc

namespace inkwright::engine {

/// Bytes of the first `count` characters of `text`, stopping before the first
/// object placeholder (U+FFFC), so typed text never replaces an object.
[[nodiscard]] std::size_t prefix_len_before_object(std::string_view text, std::size_t count);

/// The character code typed before `end`: the candidate starts are tried from
/// the last to the first; one is taken when it lies on a character boundary
/// and the text from it to `end` is one to six hex digits naming a scalar
/// value that is neither a control character nor U+FFFC. A "U+" or "u+"
/// right before it is included. Gives the start and the character.
[[nodiscard]] std::optional<std::pair<std::size_t, char32_t>> hex_code_before(std::string_view text, std::size_t end,
                                                                              std::span<const std::size_t> starts);

/// The last path in the list that is longer than `prefix` and begins with it.
[[nodiscard]] std::optional<doc::Path> last_path_inside(std::span<const doc::Path> paths, const doc::Path& prefix);

/// Where a paragraph-unit drag ends: the start of the next paragraph when it
/// shares the parent of the position's paragraph (same cell or story level),
/// otherwise the position's paragraph at `off`.
[[nodiscard]] doc::Pos paragraph_unit_end(const doc::Document& document, const doc::Pos& pos, std::uint64_t off);

/// "move" and the counter, skipping names in `used`; the counter moves past
/// every name tried.
[[nodiscard]] std::string next_move_name(std::uint32_t& counter, const std::set<std::string>* used = nullptr);

enum class InsertionMark : std::uint8_t { Keep, Clear };
enum class DeletionMark : std::uint8_t { Keep, Clear };
/// Drops the run's insertion and deletion marks as asked.
void clear_revision_marks(doc::CharProps& props, InsertionMark insertion, DeletionMark deletion);

/// Drops the paragraph's style reference (it takes the default style).
void clear_style(doc::ParaProps& props);
/// Drops the run's character style.
void clear_style(doc::CharProps& props);
/// Unsets all run formatting but the character style, language, proofing,
/// direction, link and revision records.
void clear_char_formatting(doc::CharProps& props);
/// Unsets all paragraph formatting but the style, numbering and revision
/// records.
void clear_para_formatting(doc::ParaProps& props);

/// Whether a style other than `id` is called `name` (ASCII letters folded).
[[nodiscard]] bool style_name_taken(const doc::StyleSheet& styles, std::string_view id, std::string_view name);

/// The target style for a source style id: the mapped id when the map holds
/// it, else the first target style with the source style's name (ASCII
/// letters folded); none when neither exists.
[[nodiscard]] std::optional<std::string> map_style_id(std::string_view source_id, const doc::StyleSheet& source,
                                                      const doc::StyleSheet& target,
                                                      const std::map<std::string, std::string>& id_map);

/// The first data-source field that, without spaces and underscores, equals
/// one of the aliases (ASCII letters folded); the field name as written.
[[nodiscard]] std::optional<std::string> match_merge_field(std::span<const std::string> fields,
                                                           std::span<const std::string> aliases);

/// Whether a voice for the two-letter script code can read the language tag.
[[nodiscard]] bool script_matches_language(std::string_view script, std::string_view language);

}  // namespace inkwright::engine
