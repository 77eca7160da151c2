// Content controls in a story: where each control is written (around whole
// blocks or inside a paragraph), the opening of one control, and the other
// small decisions the story writer takes around controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/block_list.h>
#include <doc/content_control.h>

namespace inkwright::docx {

/// What happens around one block of a list.
struct ContentControlPlanEntry {
  /// Controls whose block-level w:sdt opens just before the block, outermost first.
  std::vector<doc::ContentControl> open_before;
  /// Block-level w:sdt elements closing just after the block.
  std::uint32_t close_after = 0;
  /// Paragraphs: byte offsets of control anchors written as run-level w:sdt,
  /// ascending, without repeats.
  std::vector<std::uint64_t> run_marks;
};

/// One entry per block of the planned list.
struct ContentControlPlan {
  std::vector<ContentControlPlanEntry> blocks;

  /// The entry of a block; an empty entry for indexes beyond the list.
  [[nodiscard]] const ContentControlPlanEntry& at(std::size_t block) const;
  /// True when the anchor at `offset` of paragraph `block` is written as a run-level w:sdt mark.
  [[nodiscard]] bool is_run_mark(std::size_t block, std::uint64_t offset) const;
};

/// The closing text of every control opened with `write_sdt_start`.
inline constexpr std::string_view kSdtClose = "</w:sdtContent></w:sdt>";

/// Decides for every matched control start and end of the list whether it is
/// written around whole blocks or inside its paragraph.
[[nodiscard]] ContentControlPlan plan_content_controls(const doc::BlockList& blocks);

/// `<w:sdt>`, the complete `w:sdtPr`, the stored end properties and `<w:sdtContent>`.
void write_sdt_start(std::string& out, const doc::ContentControl& control);

/// The blocks (first, last, both inclusive) that form a table of contents: a
/// paragraph holding an empty TOC field followed by TOC-styled paragraphs;
/// nothing when there is none or a block-level control is already open there.
/// (`is_toc_instruction` itself lives in docx/toc_fixups.h.)
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> find_toc_range(const doc::BlockList& blocks);

/// `outer` holding one empty `item` with w:val per value that is in `allowed`,
/// in list order; nothing when no value is allowed.
void write_allowed_values(std::string& out, std::string_view outer, std::string_view item,
                          std::span<const std::string> values, std::span<const std::string_view> allowed);

}  // namespace inkwright::docx
