// The state of one DOCX package read, shared by the reader entry, the part
// readers and the body readers: the document under construction, the id maps
// that later stories consult, revision attribution and move ranges, and the
// per-story state (open fields, markers waiting for the next paragraph).
#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/document.h>
#include <doc/inline_object.h>
#include <doc/para_props.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <doc/section_props.h>
#include <doc/table_props.h>

#include "docx/content_types.h"
#include "docx/package.h"
#include "docx/read_props.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

struct ReadContext;

/// The property and part readers the body reader calls. Each slot may be
/// empty; the body reader then leaves the property unset.
struct PropReaders {
  std::function<doc::CharProps(ReadContext&, const XmlElement& rpr)> run_props;
  std::function<std::pair<doc::ParaProps, doc::CharProps>(ReadContext&, const XmlElement& ppr)> para_props;
  std::function<doc::TableProps(ReadContext&, const XmlElement& tbl_pr)> table_props;
  std::function<doc::RowProps(ReadContext&, const XmlElement& tr_pr)> row_props;
  std::function<CellPropsRead(ReadContext&, const XmlElement& tc_pr)> cell_props;
  std::function<SectionPropsRead(ReadContext&, const XmlElement& sect_pr)> section_props;
  /// Part readers of the package: (context, part name); an absent part is no error.
  std::function<std::expected<void, DocxError>(ReadContext&, std::string_view part)> styles;
  std::function<std::expected<void, DocxError>(ReadContext&, std::string_view part)> numbering;
  std::function<std::expected<void, DocxError>(ReadContext&, std::string_view part)> settings;
};

/// The readers wired in by default.
[[nodiscard]] PropReaders default_prop_readers();

/// A item of an open field's collected result: a text or an object.
struct FieldResultItem {
  std::optional<doc::InlineObject> object;  ///< none: a text item
  std::string text;
  doc::CharProps props;
};

/// One complex field begun and not yet ended.
struct OpenField {
  std::string instr;
  std::vector<FieldResultItem> items;
  std::vector<std::pair<std::uint64_t, std::optional<float>>> instr_runs;
  std::string form;
  doc::CharProps props;
  bool in_result = false;
  bool emitted = false;
  bool locked = false;
  bool dirty = false;
  bool expanded = false;
};

/// State of one story (body, header, footer, note, comment, text box).
struct StoryReadState {
  std::vector<OpenField> fields;
  std::vector<doc::InlineObject> pending;
  std::uint64_t field_overflow = 0;
  std::uint64_t nesting = 0;
  bool in_header_footer = false;
};

/// What enclosing elements give to the runs inside them.
struct RunContext {
  std::optional<std::string> link;
  std::optional<std::uint32_t> ins;
  std::optional<std::uint32_t> del;
};

/// The content of the paragraph being read; keeps one U+FFFC per object and
/// runs covering the text.
struct ParagraphBuilder {
  std::string text;
  std::vector<doc::Run> runs;
  std::vector<doc::InlineObject> objects;

  void push_object(doc::InlineObject object, const doc::CharProps& props);
  void push_text(std::string_view text, const doc::CharProps& props);
};

enum class MoveDirection : std::uint8_t { From = 0, To = 1 };

/// Kept raw parts: content type and relationships of each part held in the
/// passthrough store.
struct PartManifestEntry {
  std::string content_type;
  std::vector<Relationship> rels;
  friend bool operator==(const PartManifestEntry&, const PartManifestEntry&) = default;
};
using PartManifest = std::map<std::string, PartManifestEntry, std::less<>>;

/// Which range a marker belongs to: a bookmark by name, a comment or a
/// permission range by number.
struct RangeKey {
  enum class Kind : std::uint8_t { Bookmark, Comment, Permission };
  Kind kind = Kind::Bookmark;
  std::string name;      ///< bookmarks
  std::uint32_t id = 0;  ///< comments and permission ranges
  friend auto operator<=>(const RangeKey&, const RangeKey&) = default;
  friend bool operator==(const RangeKey&, const RangeKey&) = default;
};
/// Where the end of a range belongs when the reader could not place it.
using RangeEndPositions = std::map<RangeKey, doc::Pos>;

struct ReadContext {
  const PartMap* package = nullptr;
  std::string main_part;
  doc::Document doc;
  DocxReadContext props;
  PropReaders readers;

  // Notes, headers and footers.
  std::map<std::int64_t, std::uint32_t> footnote_ids;
  std::map<std::int64_t, std::uint32_t> endnote_ids;
  std::optional<doc::NoteKind> note_kind;
  std::uint32_t note_part_id = 0;
  bool in_note_separator = false;
  std::map<std::string, std::uint32_t, std::less<>> header_footer_parts;
  std::uint32_t header_depth = 0;

  // Range markers.
  std::map<std::string, std::uint32_t, std::less<>> comment_ids;
  std::set<std::uint32_t> closed_comments;
  std::map<std::string, std::string, std::less<>> bookmark_names;
  std::map<std::string, std::uint32_t, std::less<>> perm_numbers;

  // Revisions and moves.
  using RevisionKey = std::tuple<std::uint8_t, std::string, std::string, std::optional<std::string>>;
  std::map<RevisionKey, std::uint32_t> revision_index;
  std::vector<std::pair<std::string, std::string>> move_from_ranges;
  std::vector<std::pair<std::string, std::string>> move_to_ranges;
  std::optional<std::string> last_closed_move_from;
  std::optional<std::string> last_closed_move_to;
  std::map<std::string, std::uint8_t, std::less<>> move_names;

  // Drawings, media and kept parts.
  std::map<std::string, std::string, std::less<>> media_by_target;
  std::uint64_t drawing_budget = 2'000'000;
  std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> text_box_links;
  PartManifest kept_parts;
  std::optional<ContentTypes> content_types;
  /// Set by the body reader when a range marker could not be placed as read;
  /// the reader entry then runs `fix_up_ranges` with `range_ends`.
  bool needs_range_fixup = false;
  RangeEndPositions range_ends;

  /// [Content_Types].xml, read on first need.
  const ContentTypes& types();
};

/// Warns "docx: ignoring unreadable {part}: {error}" on the reader's log target.
void warn_unreadable(std::string_view part, const DocxError& error);

inline constexpr std::string_view kLogRead = "inkwright_docx::read";

}  // namespace inkwright::docx
