// Lookup sets the package reader and writer compute once per document: the
// character styles that mean "hyperlink", the tracked moves complete enough to
// stay moves, the chain number and place of every linked text box, and the
// check of eight-digit hexadecimal list ids.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/doc_records.h>
#include <doc/style_sheet.h>
#include <doc/text_boxes.h>

namespace inkwright::docx {

/// "Hyperlink" and the id of every character style named "hyperlink" in any
/// ASCII case.
[[nodiscard]] std::set<std::string, std::less<>> hyperlink_style_ids(std::span<const doc::Style> styles);

/// Bit 1: a moved-from (deletion) revision carries the name; bit 2: another
/// revision does.
[[nodiscard]] std::map<std::string, std::uint8_t, std::less<>> move_name_sides(
    std::span<const doc::Revision> revisions);
/// Names carried on both sides whose four move range marks were all met
/// (flags 15 in `move_names`).
[[nodiscard]] std::set<std::string, std::less<>> complete_move_names(
    const std::map<std::string, std::uint8_t, std::less<>>& sides,
    const std::map<std::string, std::uint8_t, std::less<>>& move_names);

/// Part id -> (chain number from 1, place in the chain from 0); a later
/// occurrence of an id replaces an earlier one.
[[nodiscard]] std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> text_box_chain_index(
    std::span<const doc::TextBoxChain> chains);

/// Exactly eight ASCII hexadecimal digits, in either letter case.
[[nodiscard]] bool is_long_hex_number(std::string_view text);

}  // namespace inkwright::docx
