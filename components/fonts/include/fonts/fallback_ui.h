// The interface's CJK font fallback: which CJK characters of the interface
// texts the built-in interface faces lack, and which installed font file
// covers them best. Pure apart from reading files; holds no locks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace inkwright::fonts {

struct CjkFallbackFont {
  std::string family;
  std::vector<std::uint8_t> data;  ///< the whole font file
  std::uint32_t index = 0;         ///< the face's index in the file
};

/// The CJK characters of the texts that no face (font bytes; a collection
/// counts by its first face) maps, ascending and without repeats.
[[nodiscard]] std::vector<char32_t> uncovered_cjk_chars(std::span<const std::string> texts,
                                                        std::span<const std::span<const std::uint8_t>> faces);

/// Searches the fixed candidate file names of the language in the system
/// font folders for the face covering most of `chars` (at most 4096 used; a
/// default sample of the language when empty).
[[nodiscard]] std::optional<CjkFallbackFont> find_cjk_fallback_font(bool chinese, bool korean,
                                                                    std::span<const char32_t> chars);
/// The same search in the given folders, in order.
[[nodiscard]] std::optional<CjkFallbackFont> find_cjk_fallback_font_in(
    const std::vector<std::filesystem::path>& folders, bool chinese, bool korean, std::span<const char32_t> chars);

}  // namespace inkwright::fonts
