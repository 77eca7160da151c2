// Text-box stories as a whole: linked chains, where a box is anchored, the
// removal of boxes nothing shows, the order stories are searched in, host
// sizes, and walks over every paragraph of a document.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <doc/document.h>
#include <doc/pos.h>

namespace inkwright::doc {

/// Longest chain of linked text boxes that is followed.
inline constexpr std::size_t kMaxTextBoxChain = 256;

using TextBoxChain = std::vector<std::uint32_t>;

/// Every chain of linked text boxes (head first, at least two ids), by
/// ascending head id.
[[nodiscard]] std::vector<TextBoxChain> text_box_chains(const Document& doc);
/// The first chain holding the id, or none.
[[nodiscard]] std::optional<TextBoxChain> text_box_chain_of(const Document& doc, std::uint32_t part);
/// Just after the placeholder of the first object that shows the text box
/// (body first, then the other parts by id), or none.
[[nodiscard]] std::optional<Pos> text_box_anchor_pos(const Document& doc, std::uint32_t part);
/// Removes every text-box part that no object of the body, a header, footer,
/// note, comment or reachable text box shows; clears links to removed boxes.
/// Returns the number of parts removed.
std::size_t prune_orphan_text_boxes(Document& doc);
/// The stories in search order: body with the notes and text boxes it leads
/// to, then headers and footers by section with theirs. Comments, chain
/// followers and unreferenced parts are left out.
[[nodiscard]] std::vector<StoryRef> story_order(const Document& doc);
/// (width, height) in points of the first shape hosting each wanted text box.
[[nodiscard]] std::map<std::uint32_t, std::pair<float, float>> text_box_host_sizes(
    const Document& doc, const std::set<std::uint32_t>& wanted);
/// One more than the largest shape id in the document (1 without shapes).
[[nodiscard]] std::uint32_t next_shape_id(const Document& doc);
/// Brings the runs of every paragraph into normal form.
void normalize_document_runs(Document& doc);
/// The paragraphs of the list, nested tables included down to 16 levels.
[[nodiscard]] std::size_t count_paragraphs(const BlockList& blocks);

}  // namespace inkwright::doc
