// Change records of tracked formatting: for each changed table, cell, run or
// section break, whether its `fmtChange` must be written and with what.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/doc_records.h>
#include <doc/prop_change.h>
#include <doc/section_props.h>
#include <doc/table_props.h>

namespace inkwright::engine {

/// Built once per document-changing command while formatting is tracked.
struct FormatRevisionContext {
  std::string author;
  std::string date;  ///< UTC, "YYYY-MM-DDTHH:MM:SSZ"
  std::optional<std::uint32_t> cached_index;
  const std::vector<doc::Revision>* old_revisions = nullptr;  ///< before the command
  std::vector<doc::Revision>* revisions = nullptr;            ///< the session document's, may grow
};

/// The index of the command's "format" revision: the latest one with the
/// context's author and date, else a new one appended.
[[nodiscard]] std::uint32_t format_revision_index(FormatRevisionContext& context);

/// Whether to replace the new properties' `fmtChange`, and with what (none
/// removes it).
template <class Props>
struct ChangeRecordWrite {
  bool write = false;
  std::optional<doc::PropChange<Props>> value;
};

[[nodiscard]] ChangeRecordWrite<doc::TableProps> table_prop_change(FormatRevisionContext& context,
                                                                   const doc::TableProps& old_props,
                                                                   const doc::TableProps& new_props);
[[nodiscard]] ChangeRecordWrite<doc::CellProps> cell_prop_change(FormatRevisionContext& context,
                                                                 const doc::CellProps& old_props,
                                                                 const doc::CellProps& new_props);
[[nodiscard]] ChangeRecordWrite<doc::CharProps> char_prop_change(FormatRevisionContext& context,
                                                                 const doc::CharProps& old_props,
                                                                 const doc::CharProps& new_props);
[[nodiscard]] ChangeRecordWrite<doc::SectionProps> section_prop_change(FormatRevisionContext& context,
                                                                       const doc::SectionProps& old_props,
                                                                       const doc::SectionProps& new_props);

}  // namespace inkwright::engine

namespace inkwright::doc {
struct Document;
}

namespace inkwright::engine {

/// Gives every run whose formatting differs from the same text in `before`
/// its change record (paragraphs whose text changed are left alone); a run
/// turned back to its old formatting loses it. `context` names the author and
/// the time; its revision list is the document's own.
void record_char_format_changes(doc::Document& after, const doc::Document& before, FormatRevisionContext& context);

}  // namespace inkwright::engine
