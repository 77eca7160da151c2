// Paragraphs: UTF-8 text covered by formatting runs, inline objects anchored
// by U+FFFC placeholders, and the revision stamp that marks every change.
#pragma once

#include <cstdint>
#include <expected>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/edit_error.h>
#include <doc/inline_object.h>
#include <doc/para_props.h>
#include <doc/section_props.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// The placeholder character of an inline object (3 bytes in UTF-8).
inline constexpr std::string_view kObjectChar = "\xEF\xBF\xBC";

/// Takes the next stamp of the process-wide change counter (starting at 1):
/// returns the value before an atomic increment.
[[nodiscard]] std::uint64_t next_rev();

struct Run {
  std::uint64_t len = 0;  ///< bytes of text covered
  CharProps props;
  friend bool operator==(const Run&, const Run&) = default;
};

/// Invariants kept by the operations below: the i-th U+FFFC of `text` belongs
/// to objects[i]; runs cover the text in normal form (lengths sum to the text
/// length, end on character boundaries, none empty, neighbours differ).
struct Paragraph {
  INKWRIGHT_RECORD_OUT_OF_LINE(Paragraph);
  std::string text;
  std::vector<Run> runs;
  ParaProps props;
  CharProps mark;  ///< formatting of the paragraph mark
  std::vector<InlineObject> objects;
  std::optional<SectionProps> section;  ///< set when the paragraph ends a section
  std::uint64_t rev = 0;

  /// Every field but `rev`.
  friend bool operator==(const Paragraph& a, const Paragraph& b);
};

template <typename T>
using EditResult = std::expected<T, EditError>;

[[nodiscard]] Paragraph paragraph_new();
/// The text without U+FFFC, one run of `props` (none when empty), mark = props.
[[nodiscard]] Paragraph paragraph_with_text(std::string_view text, CharProps props);
/// Sets the paragraph style; the stamp is not touched.
[[nodiscard]] Paragraph paragraph_with_style(Paragraph para, std::string style);

/// Inserts text (U+FFFC stripped) at a character boundary; returns the bytes
/// inserted. Nothing inserted keeps the stamp.
[[nodiscard]] EditResult<std::uint64_t> para_insert_text(Paragraph& p, std::uint64_t off, std::string_view text,
                                                         const CharProps& props);
/// Inserts an object and its placeholder; on failure the object is dropped.
[[nodiscard]] EditResult<void> para_insert_object(Paragraph& p, std::uint64_t off, InlineObject obj,
                                                  const CharProps& props);
/// Inserts a run of `len` bytes at `off` (not checked) and normalises.
void para_insert_run(Paragraph& p, std::uint64_t off, std::uint64_t len, CharProps props);
/// Deletes [min(a,b), max(a,b)) with the objects whose placeholders it holds.
[[nodiscard]] EditResult<void> para_delete_range(Paragraph& p, std::uint64_t a, std::uint64_t b);

/// A change applied in place to the character properties of a range.
using CharPropsChange = void (*)(CharProps& props, const void* context);
[[nodiscard]] EditResult<void> para_format_range(Paragraph& p, std::uint64_t a, std::uint64_t b,
                                                 CharPropsChange change, const void* context);
/// Convenience form taking any callable `void(CharProps&)`.
template <typename F>
[[nodiscard]] EditResult<void> para_format_range_with(Paragraph& p, std::uint64_t a, std::uint64_t b, F&& f) {
  return para_format_range(
      p, a, b, [](CharProps& props, const void* ctx) { (*static_cast<std::remove_reference_t<F>*>(const_cast<void*>(ctx)))(props); },
      static_cast<const void*>(&f));
}
/// Brings the runs into normal form; the stamp is not touched.
void para_normalize_runs(Paragraph& p);
/// Appends another paragraph's text, runs and objects (joining two paragraphs).
void para_append(Paragraph& p, Paragraph other);
/// Cuts the paragraph at `off`; returns the tail.
[[nodiscard]] EditResult<Paragraph> para_split_off(Paragraph& p, std::uint64_t off);

/// The object whose placeholder starts at `off`, or null.
[[nodiscard]] const InlineObject* para_object_at(const Paragraph& p, std::uint64_t off);
[[nodiscard]] InlineObject* para_object_at_mut(Paragraph& p, std::uint64_t off);
/// The character properties in force just before `off` (a run, or the mark).
[[nodiscard]] const CharProps& para_props_at(const Paragraph& p, std::uint64_t off);
/// Text with each placeholder replaced by its object's text.
[[nodiscard]] std::string para_plain_text(const Paragraph& p);
/// para_plain_text without the characters that start inside the ranges.
[[nodiscard]] std::string para_plain_text_excluding(const Paragraph& p,
                                                    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges);
[[nodiscard]] std::string text_without_anchors(std::string_view text);
/// Byte offsets of every U+FFFC in `text`, ascending, each plus `base`.
[[nodiscard]] std::vector<std::uint64_t> object_char_offsets(std::string_view text, std::uint64_t base = 0);

}  // namespace inkwright::doc
