// The intermediate model: the small document form through which every format
// other than the native ones is read and written, and the routines on it that
// readers and writers share (text appending, plain text, trimming).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/document.h>
#include <doc/numbering.h>
#include <doc/para_props.h>
#include <doc/record_fields.h>
#include <doc/section_props.h>
#include <doc/table_props.h>

namespace inkwright::formats {

/// A tracked-change stamp as the source gives it.
struct ImRevision {
  std::string author;
  std::string date;
  std::optional<std::uint32_t> id;  ///< the source's own change id
  friend bool operator==(const ImRevision&, const ImRevision&) = default;
};

struct ImStyleChange;

/// Run formatting of text and ruby. A false flag means "not set", never "off".
struct ImStyle {
  std::optional<std::string> link;  ///< empty counts as absent
  std::optional<std::string> font;  ///< empty counts as absent
  std::optional<ImRevision> ins;
  std::optional<ImRevision> del;
  std::optional<float> size;          ///< points; only 1..1638 take effect
  doc::Box<ImStyleChange> change;     ///< tracked formatting change
  std::optional<doc::Rgb> color;
  std::optional<doc::Rgb> shading;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool code = false;
  bool superscript = false;
  bool subscript = false;
};

/// The stamp of a formatting change and the formatting before it.
struct ImStyleChange {
  ImRevision revision;
  ImStyle previous;
};

/// Field by field; sizes compare as floats, so a NaN size never matches.
[[nodiscard]] bool operator==(const ImStyle& a, const ImStyle& b);

struct ImText {
  std::string text;
  ImStyle style;
};
struct ImImage {
  std::string ext;  ///< lower-case format name or file extension
  std::string alt;
  doc::SharedBytes data;  ///< encoded picture bytes, shared
  float width = 0;        ///< points
  float height = 0;       ///< points
};
struct ImBookmark {
  std::string name;
};
/// Text standing for a drawing the model cannot carry.
struct ImObjectText {
  std::string text;
};
struct ImMath {
  std::string linear;
  bool display = false;
};
struct ImRuby {
  std::string base;
  std::string text;  ///< the annotation
  ImStyle style;
};

/// One inline item. Texts may hold TAB, LF (line break), U+000C (page break)
/// and U+000E (column break); other control characters are not text.
using ImInline = std::variant<ImText, ImImage, ImBookmark, ImObjectText, ImMath, ImRuby>;

enum class ImParaKind : std::uint8_t { Normal = 0, Heading = 1, Title = 2, Quote = 3, Code = 4, Rule = 5 };

struct ImListItem {
  std::uint32_t start = 1;  ///< first number at this level; 0 is printed as 1
  std::uint8_t level = 0;   ///< 0 outermost; above 8 reads as 8
  bool ordered = false;
  friend bool operator==(const ImListItem&, const ImListItem&) = default;
};

/// Full level definitions of a source list; paragraphs are grouped by the
/// identity of this handle, not by its contents.
using ImListGroup = std::shared_ptr<const std::vector<doc::Level>>;

struct ImParaChange;

struct ImParagraph {
  std::vector<ImInline> inlines;
  std::optional<float> space_before;
  std::optional<float> space_after;
  std::optional<float> indent_left;
  std::optional<float> indent_right;
  std::optional<float> indent_first;
  std::optional<doc::LineSpacing> line_spacing;
  std::optional<ImListItem> list;
  std::optional<doc::Borders> borders;
  ImListGroup list_group;
  std::optional<doc::SectionProps> section;  ///< the paragraph ends a section
  std::optional<ImRevision> mark_ins;
  std::optional<ImRevision> mark_del;
  doc::Box<ImParaChange> change;  ///< tracked paragraph-formatting change
  ImParaKind kind = ImParaKind::Normal;
  std::uint8_t level = 0;  ///< heading level 1-6 when kind is Heading
  bool page_break_before = false;
  bool keep_next = false;
  std::optional<doc::Align> align;
};

/// The stamp of a paragraph-formatting change and the properties before it
/// (the previous paragraph's inlines are not read).
struct ImParaChange {
  ImRevision revision;
  ImParagraph previous;
};

struct ImBlock;

struct ImCell {
  std::vector<ImBlock> blocks;  ///< may be empty; may hold nested tables
  std::optional<doc::Borders> borders;
  std::optional<doc::Rgb> shading;
  std::uint32_t colspan = 1;  ///< 0 reads as 1; at most 63 count
  std::uint32_t rowspan = 1;
  bool covered = false;  ///< continues a vertical merge from above
  bool header = false;
  std::optional<doc::CellVAlign> valign;
};

using ImRow = std::vector<ImCell>;

struct ImTable {
  std::vector<ImRow> rows;
  std::vector<float> widths;  ///< column widths in points
  bool borderless = false;
};

struct ImBlock {
  std::variant<ImParagraph, ImTable> v;

  ImBlock() = default;
  ImBlock(ImParagraph p) : v(std::move(p)) {}
  ImBlock(ImTable t) : v(std::move(t)) {}

  [[nodiscard]] ImParagraph* paragraph() { return std::get_if<ImParagraph>(&v); }
  [[nodiscard]] const ImParagraph* paragraph() const { return std::get_if<ImParagraph>(&v); }
  [[nodiscard]] ImTable* table() { return std::get_if<ImTable>(&v); }
  [[nodiscard]] const ImTable* table() const { return std::get_if<ImTable>(&v); }
};

struct ImDocument {
  std::vector<ImBlock> blocks;
  std::string title;
  std::string author;
  std::string subject;
  std::string keywords;
  std::string description;
  std::string created;
};

/// Appends text with a style, merging it into the last inline when that is a
/// text of an equal style; an empty text changes nothing.
void push_im_text(std::vector<ImInline>& inlines, std::string_view text, const ImStyle& style);

/// The texts of Text, the bases of Ruby and the linear forms of Math, in order.
[[nodiscard]] std::string im_inline_text(const std::vector<ImInline>& inlines);

/// The plain text of blocks: paragraphs joined by LF, a table's cells (row by
/// row) joined by one space, no LF at the end.
[[nodiscard]] std::string im_plain_text(const std::vector<ImBlock>& blocks);

/// Drops the characters of `leading` from the start of the first texts and those
/// of `trailing` from the end of the last texts, removing texts left empty; any
/// other inline stops the scan. The sets are lists of characters (UTF-8).
void trim_inlines(std::vector<ImInline>& inlines, std::string_view leading, std::string_view trailing);

}  // namespace inkwright::formats
