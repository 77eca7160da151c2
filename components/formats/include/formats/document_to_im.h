// The projection of a document's body into the intermediate model that the
// format writers serialise. Read-only on the document; never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/document.h>
#include <doc/paragraph.h>

#include <formats/im_model.h>

namespace inkwright::formats {

/// Whether tracked changes travel as stamps beside the text. Without them
/// deleted text disappears and inserted text is plain text.
enum class KeepRevisions : std::uint8_t { No, Yes };

/// The role of a paragraph: its kind, heading level and list membership.
struct ParagraphClass {
  ImParaKind kind = ImParaKind::Normal;
  std::uint8_t level = 0;
  std::optional<ImListItem> list;
  friend bool operator==(const ParagraphClass&, const ParagraphClass&) = default;
};

/// The body (and six core properties) as an intermediate document.
[[nodiscard]] ImDocument document_to_im(const doc::Document& doc, KeepRevisions keep);

/// A block list at table nesting depth `depth` (0 for the body); tables inside
/// eight or more enclosing tables are flattened into their cells' blocks.
[[nodiscard]] std::vector<ImBlock> blocks_to_im(const doc::Document& doc, const doc::BlockList& blocks,
                                                std::uint32_t depth, KeepRevisions keep);

/// One paragraph; more than one when it holds page-break characters.
[[nodiscard]] std::vector<ImBlock> paragraph_to_im(const doc::Document& doc, const doc::Paragraph& para,
                                                   KeepRevisions keep);

/// The class of a paragraph as it stands in the document.
[[nodiscard]] ParagraphClass paragraph_header(const doc::Document& doc, const doc::Paragraph& para);

/// The class that paragraph properties give; `empty` tells whether the
/// paragraph holds no visible content.
[[nodiscard]] ParagraphClass classify_paragraph(const doc::Document& doc, const doc::ParaProps& props, bool empty);

/// Run formatting (character style chain, then direct properties) without
/// revision stamps; `code_block` when the paragraph is a line of code.
[[nodiscard]] ImStyle run_style_to_im(const doc::Document& doc, const doc::CharProps& props, bool code_block);

/// The insertion and deletion stamps of a run's properties.
[[nodiscard]] std::pair<std::optional<ImRevision>, std::optional<ImRevision>> run_revisions(
    const std::vector<doc::Revision>& revisions, const doc::CharProps& props);

/// True when a style id or name names a code style ("Source Code", "HTML
/// Preformatted" ...).
[[nodiscard]] bool is_code_style_name(std::string_view name);

/// True when a font family is monospaced by its name.
[[nodiscard]] bool is_monospace_family(std::string_view name);

/// The format name of a picture: from its leading bytes, else the media name's
/// extension (at most five bytes, lower-cased), else "png".
[[nodiscard]] std::string image_format_name(const doc::Bytes& bytes, std::string_view media_name);

}  // namespace inkwright::formats
