// Case mapping of runs, control-character blanking, the capitals test, the
// document grid of a section and the text that proofing reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <doc/effective_format.h>

namespace inkwright::doc {
struct Document;
struct Paragraph;
struct SectionProps;
}  // namespace inkwright::doc

namespace inkwright::layout {

/// The upper-case form used by shaping: the first character of the full mapping.
[[nodiscard]] char32_t simple_upper(char32_t c);
/// The full upper-case mapping (one to three characters).
[[nodiscard]] std::u32string upper_mapping(char32_t c);
[[nodiscard]] char32_t run_case_mapping(const doc::EffectiveCharFormat& format, char32_t c);
[[nodiscard]] std::string case_mapped_text(std::string_view text, const doc::EffectiveCharFormat& format);
[[nodiscard]] std::string case_mapped_text_same_lengths(std::string_view text,
                                                        const doc::EffectiveCharFormat& format);
[[nodiscard]] std::string blank_control_chars(std::string_view text);
[[nodiscard]] bool is_all_capitals(std::string_view text);

struct DocGridMetrics {
  bool present = false;
  float line_pitch = 0;
  bool char_grid = false;
  float char_pitch = 0;
  float char_base_size = 0;
  bool snap_all_text = false;
};
[[nodiscard]] DocGridMetrics doc_grid_metrics(const doc::Document& document, const doc::SectionProps& section);
/// The paragraph text with objects and tracked deletions blanked to U+0001.
[[nodiscard]] std::string proofing_text(const doc::Paragraph& para);

}  // namespace inkwright::layout
