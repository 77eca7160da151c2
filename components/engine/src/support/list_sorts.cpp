// Orders of the shared list sorts.
#include <engine/list_sorts.h>

#include <algorithm>

#include <base/unicode.h>
#include <engine/support_helpers.h>

namespace inkwright::engine {

namespace {

int severity_rank(const base::JsonValue& issue) {
  const base::JsonValue* kind = issue.find("kind");
  const std::string* text = kind ? kind->as_string() : nullptr;
  if (!text) return 2;
  if (*text == "error") return 0;
  if (*text == "warning") return 1;
  return 2;
}

// Element by element, a proper prefix first.
template <class T>
std::weak_ordering compare_weights(const std::vector<T>& a, const std::vector<T>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? std::weak_ordering::less : std::weak_ordering::greater;
  return a.size() <=> b.size();
}

// Lower-cased once per element, not once per comparison.
template <class Entry, class Less>
void sort_by_lowered(std::vector<Entry>& entries, const std::string& (*text_of)(const Entry&), Less tie_less) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(base::to_lower(text_of(entries[i])), i);
  std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return tie_less(entries[a.second], entries[b.second]);
  });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries = std::move(sorted);
}

const std::string& replace_of(const AutoCorrectEntry& entry) { return entry.replace; }
const std::string& name_of(const TemplateEntry& entry) { return entry.name; }

}  // namespace

void sort_issues_by_severity(std::vector<base::JsonValue>& issues) {
  std::stable_sort(issues.begin(), issues.end(),
                   [](const base::JsonValue& a, const base::JsonValue& b) { return severity_rank(a) < severity_rank(b); });
}

void sort_autocorrect_entries(std::vector<AutoCorrectEntry>& entries) {
  sort_by_lowered(entries, &replace_of,
                  [](const AutoCorrectEntry& a, const AutoCorrectEntry& b) { return a.replace < b.replace; });
}

void sort_template_entries(std::vector<TemplateEntry>& entries) {
  sort_by_lowered(entries, &name_of, [](const TemplateEntry& a, const TemplateEntry& b) { return a.path < b.path; });
}

std::weak_ordering compare_paragraph_keys(const ParagraphSortKey& a, const ParagraphSortKey& b) {
  if (a.number.has_value() != b.number.has_value())
    return a.number.has_value() ? std::weak_ordering::less : std::weak_ordering::greater;
  if (a.number && *a.number != *b.number) return *a.number <=> *b.number;
  if (auto c = compare_weights(a.collation.primary, b.collation.primary); c != 0) return c;
  if (auto c = compare_weights(a.collation.secondary, b.collation.secondary); c != 0) return c;
  // Byte for byte: std::string compares its characters as unsigned.
  const int c = a.collation.text.compare(b.collation.text);
  return c == 0 ? std::weak_ordering::equivalent : c < 0 ? std::weak_ordering::less : std::weak_ordering::greater;
}

void sort_paragraph_keys(std::vector<KeyedParagraph>& paragraphs, SortDirection direction) {
  const bool descending = direction == SortDirection::Descending;
  std::stable_sort(paragraphs.begin(), paragraphs.end(), [descending](const KeyedParagraph& a, const KeyedParagraph& b) {
    return descending ? compare_paragraph_keys(b.key, a.key) < 0 : compare_paragraph_keys(a.key, b.key) < 0;
  });
}

void sort_ink_for_replay(std::vector<InkReplayItem>& drawings) {
  std::stable_sort(drawings.begin(), drawings.end(), [](const InkReplayItem& a, const InkReplayItem& b) {
    return a.order.value_or(0) < b.order.value_or(0);
  });
}

void sort_fields_last_first(std::vector<FieldLocation>& fields) {
  std::stable_sort(fields.begin(), fields.end(),
                   [](const FieldLocation& a, const FieldLocation& b) { return b.pos < a.pos; });
}

}  // namespace inkwright::engine
