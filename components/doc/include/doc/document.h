// The whole document in memory: the body and secondary stories, the last
// section, styles, lists, document-level records and the media store. Copies
// are cheap: story lists share their blocks until one side changes them.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/block.h>
#include <doc/cow_containers.h>
#include <doc/doc_records.h>
#include <doc/edit_error.h>
#include <doc/numbering.h>
#include <doc/section_props.h>
#include <doc/shared.h>
#include <doc/story_ref.h>
#include <doc/style_sheet.h>
#include <doc/out_of_line.h>


namespace inkwright::doc {

enum class PartKind : std::uint8_t { Header, Footer, Footnote, Endnote, Comment, TextBox };

/// Text-box settings of a part; all zero or absent by default.
struct TextBody {
  INKWRIGHT_RECORD_OUT_OF_LINE(TextBody);
  std::uint8_t vert = 0;    ///< 0 horz, 1 vert, 2 vert270, 3 stacked
  std::uint8_t anchor = 0;  ///< 0 top, 1 center, 2 bottom
  std::optional<std::uint32_t> next;  ///< next text box of a linked chain
  std::optional<std::array<std::uint32_t, 4>> inset;  ///< left, top, right, bottom in EMU
  bool autoFit = false;
  std::optional<Rgb> autoColor;
  [[nodiscard]] bool is_default() const { return *this == TextBody{}; }
  friend bool operator==(const TextBody&, const TextBody&) = default;
};

/// A secondary story: header, footer, note, comment or text box.
struct Part {
  PartKind kind = PartKind::Header;
  BlockList blocks;
  TextBody body;
  /// Blocks compare by content.
  friend bool operator==(const Part& a, const Part& b);
};

/// Immutable bytes shared by copies of a document.
using Bytes = std::vector<std::uint8_t>;
using SharedBytes = Shared<Bytes>;

struct Document {
  INKWRIGHT_RECORD_OUT_OF_LINE(Document);
  BlockList body;
  SectionProps lastSection;
  /// Shared between copies until one changes, as `body` shares its blocks.
  CowMap<std::uint32_t, Part> parts;
  StyleSheet styles;
  Numbering numbering;
  std::map<std::uint32_t, Comment> comments;
  std::vector<Revision> revisions;
  Settings settings;
  CoreProps core;
  std::vector<Source> sources;
  std::vector<CustomProp> customProps;
  NoteSeparators footnoteSeparators;
  NoteSeparators endnoteSeparators;
  std::map<std::string, SharedBytes> media;
  std::map<std::string, SharedBytes> passthrough;
  std::vector<BuildingBlock> glossary;
  /// Field by field; stories and media by content, not by identity.
  friend bool operator==(const Document& a, const Document& b);
};

/// One empty paragraph, the default last section and the built-in styles.
[[nodiscard]] Document document_new();
/// document_new with the body replaced by copies of the blocks (no fix-up).
[[nodiscard]] Document document_from_blocks(const std::vector<Block>& blocks);
/// One paragraph per line (LF separated, trailing CRs removed), then fixed up.
[[nodiscard]] Document document_from_plain_text(std::string_view text);

/// Adds a part under a new id (an empty list gets one empty paragraph); fails
/// only with "no free part id".
[[nodiscard]] std::expected<std::uint32_t, EditError> add_part(Document& doc, PartKind kind, BlockList blocks);
/// add_part, with 0 in place of an error.
[[nodiscard]] std::uint32_t add_part_id(Document& doc, PartKind kind, BlockList blocks);
/// Stores picture bytes once; returns their key ("image3.png").
std::string add_media(Document& doc, Bytes bytes, std::string_view extension);

struct SectionEntry {
  std::size_t last_block = 0;
  const SectionProps* props = nullptr;
};
/// (index of the section's last body block, its properties), in body order;
/// the last entry is always `lastSection`.
[[nodiscard]] std::vector<SectionEntry> document_sections(const Document& doc);
/// The section properties that govern body block i, made ready for change.
[[nodiscard]] SectionProps& section_for_block(Document& doc, std::size_t index);
[[nodiscard]] std::size_t section_index_for_block(const Document& doc, std::size_t index);
/// Removes the section break ending at body block i; its header and footer
/// references fill the unset slots of the section that now governs the block.
bool remove_section_break(Document& doc, std::size_t index);

struct EffectiveNoteProps {
  std::uint32_t start = 1;
  NumFmt num_fmt = NumFmt::Decimal;
  std::uint8_t pos = 0;      ///< 0 pageBottom, 1 beneathText, 2 sectEnd, 3 docEnd
  std::uint8_t restart = 0;  ///< 0 continuous, 1 eachSect, 2 eachPage
  friend bool operator==(const EffectiveNoteProps&, const EffectiveNoteProps&) = default;
};
[[nodiscard]] EffectiveNoteProps effective_note_props(const Document& doc, const SectionProps& section, bool endnote);
/// Adds or replaces a text custom property (names match ignoring ASCII case).
void set_custom_prop(Document& doc, std::string_view name, std::string value);

}  // namespace inkwright::doc
