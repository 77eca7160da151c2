// Read-only walks over the stories of a document: which stories an object
// leads to, the body's paragraphs with the text boxes they anchor, paragraph
// paths between two positions, stepping by paragraph, and small path helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include <doc/document.h>
#include <doc/pos.h>
#include <doc/story.h>

namespace inkwright::doc {

/// A set of part kinds, one bit per kind.
class PartKindSet {
 public:
  constexpr PartKindSet() = default;
  constexpr PartKindSet(std::initializer_list<PartKind> kinds) {
    for (PartKind k : kinds) m_bits |= bit(k);
  }
  [[nodiscard]] constexpr bool contains(PartKind k) const { return (m_bits & bit(k)) != 0; }
  friend constexpr bool operator==(PartKindSet, PartKindSet) = default;

 private:
  static constexpr std::uint8_t bit(PartKind k) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k)); }
  std::uint8_t m_bits = 0;
};

/// A story an object refers to: it counts only when the document holds that
/// part and the part's kind is allowed.
struct StoryLink {
  std::uint32_t part = 0;
  PartKindSet kinds;
  friend bool operator==(const StoryLink&, const StoryLink&) = default;
};

/// Appends the links of one object, in order.
using LinkRule = std::function<void(const InlineObject&, std::vector<StoryLink>&)>;

/// Notes (footnote or endnote part, whatever the reference's kind) and the
/// text boxes of a shape or of a group's direct shape children.
void object_story_links(const InlineObject& obj, std::vector<StoryLink>& out);
/// Text boxes only.
void object_text_box_links(const InlineObject& obj, std::vector<StoryLink>& out);
/// object_story_links without the links to the excluded part ids.
[[nodiscard]] LinkRule object_story_links_except(std::set<std::uint32_t> excluded);

/// The roots (in order, repeats kept), then every part reached from them
/// through the rule, once each, breadth first by story.
[[nodiscard]] std::vector<StoryRef> collect_linked_stories(const Document& doc, const std::vector<StoryRef>& roots,
                                                           const LinkRule& rule);

/// Called with (body block index, paragraph, object index); returning true
/// enters the object's text boxes.
using BodyObjectVisitor = std::function<bool(std::size_t, const Paragraph&, std::size_t)>;
/// Every object of the body and of the text boxes entered from it, in reading
/// order; each text box is guarded against runaway nesting.
void visit_body_paragraphs(const Document& doc, const BodyObjectVisitor& visit);
/// Ids of the notes referred to from the text box and the boxes nested in it,
/// in document order; empty when the part is not a text box or the guard
/// refuses it.
[[nodiscard]] std::vector<std::uint32_t> text_box_note_refs(const Document& doc, std::uint32_t part,
                                                            StoryGuard& guard);

/// Appends the paragraph paths of `blocks` (with `prefix` before them) that
/// lie between `start` and `end` inclusive; at most 16 tables deep. `prefix`
/// is restored before returning.
void collect_paragraph_paths_between(const BlockList& blocks, Path& prefix, std::vector<Path>& out,
                                     std::uint32_t depth, const Path& start, const Path& end);
/// Paths of the paragraphs from one position's paragraph to the other's, in
/// document order; empty across stories or for a missing part.
[[nodiscard]] std::vector<Path> paragraph_paths_in_range(const Document& doc, const Pos& a, const Pos& b);
/// As paragraph_paths_in_range, without a last paragraph that the selection
/// only touches at its very start.
[[nodiscard]] std::vector<Path> selected_paragraph_paths(const Document& doc, const Pos& a, const Pos& b);
[[nodiscard]] std::optional<Path> next_paragraph_path(const Document& doc, const StoryRef& story, const Path& path);
[[nodiscard]] std::optional<Path> previous_paragraph_path(const Document& doc, const StoryRef& story,
                                                          const Path& path);

/// The position moved past the field-end placeholders that start at it.
[[nodiscard]] Pos skip_field_ends(const Document& doc, const Pos& pos);

[[nodiscard]] Path top_level_path(std::uint32_t index);
[[nodiscard]] Pos body_position(std::uint32_t index, std::uint64_t offset);
/// The path with its last index replaced (an empty path stays empty).
[[nodiscard]] Path sibling_path(const Path& path, std::uint32_t index);

struct CellAddress {
  Path table;  ///< path of the table block
  std::uint32_t row = 0;
  std::uint32_t cell = 0;
  friend bool operator==(const CellAddress&, const CellAddress&) = default;
};
/// The cell holding the paragraph at `path`; none at the top level.
[[nodiscard]] std::optional<CellAddress> enclosing_cell(const Path& path);

}  // namespace inkwright::doc
