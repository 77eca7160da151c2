// Field results at layout time: page numbers, document properties, bookmark
// pages, note marks, and the small texts around fields.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/num_fmt.h>

namespace inkwright::layout {

struct FieldIndex;

/// Where a STYLEREF search starts.
struct StyleRefScope {
  enum class Kind : std::uint8_t { BeforeParagraph, PageRange, InParagraph };
  Kind kind = Kind::BeforeParagraph;
  std::size_t first = 0;  ///< BeforeParagraph: the next entry; PageRange: first; InParagraph: the entry
  std::size_t last = 0;   ///< PageRange only
  friend bool operator==(const StyleRefScope&, const StyleRefScope&) = default;
};

/// What the caller knows at a field's place.
struct FieldContext {
  std::shared_ptr<const FieldIndex> index;
  std::optional<StyleRefScope> scope;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> page_by_offset;
  std::shared_ptr<const std::map<std::uint32_t, std::pair<std::uint32_t, doc::NumFmt>>> note_numbers;
  std::shared_ptr<const std::string> title;
  std::shared_ptr<const std::string> author;
  std::shared_ptr<const std::string> file_name;
  std::shared_ptr<const std::string> file_path;
  std::shared_ptr<const std::map<std::string, std::pair<std::uint32_t, doc::NumFmt>>> bookmark_pages;
  std::uint32_t page = 1;
  std::uint32_t page_count = 1;
  std::uint32_t section_page_count = 1;
  std::uint32_t section = 1;
  doc::NumFmt page_format = doc::NumFmt::Decimal;
};

struct FieldResult {
  std::string text;
  bool page_dependent = false;
  friend bool operator==(const FieldResult&, const FieldResult&) = default;
};

[[nodiscard]] std::string field_name(std::string_view instr);
[[nodiscard]] std::optional<doc::NumFmt> field_number_format(std::string_view instr);
[[nodiscard]] bool field_has_p_switch(std::string_view instr);
[[nodiscard]] std::string field_code_display_text(std::string_view instr);
[[nodiscard]] std::optional<std::string> ref_hyperlink_target(std::string_view instr);
[[nodiscard]] std::string note_reference_text(const FieldContext& ctx, std::uint32_t note_id, doc::NumFmt fallback);
/// The page number a field at `offset` of its paragraph is on.
[[nodiscard]] std::uint32_t field_page_at(const FieldContext& ctx, std::uint64_t offset);
[[nodiscard]] FieldResult evaluate_field(std::string_view instr, std::string_view stored, const FieldContext& ctx,
                                         std::uint32_t page);
/// The name a number format is written under ("decimal" for unknown values).
[[nodiscard]] std::string_view num_fmt_json_name(doc::NumFmt f);

/// Enclosure shape of an argument: 0 circle, 1 square, 2 triangle, 3 diamond.
[[nodiscard]] std::optional<std::uint8_t> enclosure_shape_of(std::string_view arg);
[[nodiscard]] std::vector<std::uint8_t> enclosure_shapes(const std::vector<std::string>& args);
[[nodiscard]] std::vector<std::string_view> enclosure_texts(const std::vector<std::string>& args);

struct LevelText {
  std::string text;
  bool skip = false;
};
[[nodiscard]] std::vector<std::string_view> words_containing_any(std::string_view text,
                                                                 const std::vector<LevelText>& levels);
[[nodiscard]] std::vector<std::string_view> styleref_level_texts(const std::vector<LevelText>& levels, std::size_t n);

}  // namespace inkwright::layout
