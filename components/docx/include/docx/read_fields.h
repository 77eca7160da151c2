// Field-assembly routines of the body reader that live beside the property
// readers: the canonical form of an enclosed-character field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace inkwright::docx {

/// Where one instruction text of a field starts in its instruction, with the
/// font size of the run that held it.
using InstrPiece = std::pair<std::uint64_t, std::optional<float>>;

/// Whether the enclosing symbol is drawn larger than the enclosed text, from
/// the symbol's size, the text's size (none: unknown or unrecorded) and the
/// size of the field's own properties.
[[nodiscard]] bool enclosure_symbol_enlarged(std::optional<float> symbol, std::optional<float> text,
                                             std::optional<float> field);

/// An enclosed-character field ("eq \o\ac(" symbol "," text ")") as the model
/// keeps it: the canonical instruction, with " \* enlarge" when the symbol is
/// drawn larger than the text, and the result (the collected result, or the
/// enclosed text when nothing was collected). None for any other instruction.
/// `instr` is the instruction as collected (untrimmed), which the pieces'
/// offsets index.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> enclosed_field_form(
    std::string_view instr, std::span<const InstrPiece> pieces, std::optional<float> field_size,
    std::string_view collected_result);

}  // namespace inkwright::docx
