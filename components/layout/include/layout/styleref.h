// STYLEREF fields: the index of body paragraphs they search, the scope of a
// page, the search itself and the signature the paragraph cache keys on.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/fields.h"

namespace inkwright::doc {
struct Document;
struct Paragraph;
}  // namespace inkwright::doc

namespace inkwright::layout {

struct FieldIndexEntry {
  std::vector<std::uint32_t> path;
  std::string style_id;
  std::string text;
  std::vector<std::pair<std::string, std::string>> char_runs;
  std::vector<std::pair<std::string, bool>> label_parts;
  std::optional<std::string> label;
  std::uint32_t ordinal = 0;
};

struct FieldIndex {
  std::vector<FieldIndexEntry> entries;
  std::map<std::vector<std::uint32_t>, std::size_t> by_path;
  std::map<std::string, std::pair<std::string, bool>> styles;  ///< name or id -> (id, is character style)
};

struct StyleRefArgs {
  std::string style;
  bool from_bottom = false;
  bool relative = false;
  bool suppress_text = false;
  std::uint8_t mode = 0;  ///< 0 text, 1 number, 2 full number, 3 bare number
};

inline constexpr std::string_view kStyleRefError = "Error: no paragraph in this style.";

[[nodiscard]] FieldIndex build_field_index(const doc::Document& document);
/// The scope of a page from the paths of the body paragraph fragments it shows;
/// `block` names the page's place in the body when it shows none.
[[nodiscard]] StyleRefScope page_styleref_scope(const FieldIndex& index,
                                                const std::vector<std::vector<std::uint32_t>>& body_paths,
                                                std::uint32_t block);
[[nodiscard]] std::string clean_field_text(std::string_view text);
[[nodiscard]] StyleRefArgs parse_styleref_args(std::string_view instr);
[[nodiscard]] std::string evaluate_styleref(const FieldIndex& index, std::string_view instr,
                                            const StyleRefScope& scope);
[[nodiscard]] bool paragraph_has_styleref(const doc::Paragraph& para);
[[nodiscard]] bool parts_have_styleref(const doc::Document& document);
[[nodiscard]] std::uint64_t styleref_signature(const FieldContext& ctx, const doc::Paragraph& para);

}  // namespace inkwright::layout
