// Orders of the lists several commands sort before returning or acting on
// them. Every sort is stable: elements that compare equal keep their order.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <base/json.h>
#include <doc/pos.h>
#include <doc/sort_keys.h>

namespace inkwright::engine {

struct FieldLocation;

/// Accessibility issues: "error" kinds first, then "warning", then the rest
/// (including issues without a text `kind`).
void sort_issues_by_severity(std::vector<base::JsonValue>& issues);

/// An AutoCorrect entry: the text to replace and its replacement.
struct AutoCorrectEntry {
  std::string replace;
  std::string with;
  friend bool operator==(const AutoCorrectEntry&, const AutoCorrectEntry&) = default;
};
/// By the text to replace lower-cased (full case mapping), then by its bytes.
void sort_autocorrect_entries(std::vector<AutoCorrectEntry>& entries);

/// An entry of the user template listing.
struct TemplateEntry {
  std::string name;
  std::filesystem::path path;
  friend bool operator==(const TemplateEntry&, const TemplateEntry&) = default;
};
/// By the name lower-cased, then by the path component by component.
void sort_template_entries(std::vector<TemplateEntry>& entries);

/// The key a paragraph sorts by: the value of its leading ASCII digits, when
/// it has any, and the collation key of its text.
struct ParagraphSortKey {
  std::optional<std::uint64_t> number;
  doc::SortKey collation;
};
/// Numbered keys first, by value; then primary weights, secondary weights and
/// the text bytes, a proper prefix first in each.
[[nodiscard]] std::weak_ordering compare_paragraph_keys(const ParagraphSortKey& a, const ParagraphSortKey& b);
/// A paragraph of the selection with its key.
struct KeyedParagraph {
  doc::Path path;
  ParagraphSortKey key;
};
enum class SortDirection : std::uint8_t { Ascending, Descending };
/// By key; descending reverses the comparison, equal keys keep their order.
void sort_paragraph_keys(std::vector<KeyedParagraph>& paragraphs, SortDirection direction);

/// An ink drawing to replay, with its order number (unset counts as 0).
struct InkReplayItem {
  doc::Pos pos;
  std::optional<std::int32_t> order;
  friend bool operator==(const InkReplayItem&, const InkReplayItem&) = default;
};
/// By order number, the smaller first.
void sort_ink_for_replay(std::vector<InkReplayItem>& drawings);

/// The field that comes last in the document first.
void sort_fields_last_first(std::vector<FieldLocation>& fields);

}  // namespace inkwright::engine
