// The one door between the file commands and the format readers and writers:
// a format name (a file extension) picks the route; the answer says whether
// the format was handled, failed, or is not handled here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include <doc/document.h>
#include <doc/section_props.h>

namespace inkwright::formats {

struct Imported {
  doc::Document document;
};
struct Exported {
  std::string bytes;
};
/// A reader's or writer's own failure text, passed on unchanged.
struct ConversionFailed {
  std::string message;
};
/// The name is empty or names no format handled here.
struct Unsupported {
  friend bool operator==(const Unsupported&, const Unsupported&) = default;
};

using ImportOutcome = std::variant<Imported, ConversionFailed, Unsupported>;
using ExportOutcome = std::variant<Exported, ConversionFailed, Unsupported>;

/// Turns a file's bytes of unknown encoding into UTF-8 text (byte-order marks,
/// UTF-16 and legacy encodings); supplied by the caller.
using TextDecoder = std::function<std::string(std::string_view bytes)>;

/// Adds the document's comment list to exported text in the way of the
/// (normalised) format name; supplied by the caller.
using CommentListAppender =
    std::function<std::string(std::string_view format, const doc::Document& doc, std::string text)>;

/// Leading dots removed and ASCII capitals lowered; other characters unchanged.
[[nodiscard]] std::string normalize_format_name(std::string_view name);

/// Import with the caller's page setup (copied) as the last section of the
/// formats that carry no page geometry of their own.
[[nodiscard]] ImportOutcome import_by_format(std::string_view name, std::string_view bytes,
                                             const doc::SectionProps& page_setup, const TextDecoder& decode);

/// Import with the readers' own default page geometry.
[[nodiscard]] ImportOutcome import_format_dispatch(std::string_view name, std::string_view bytes,
                                                   const TextDecoder& decode);

/// Export by name; the writer's bytes, or its failure.
[[nodiscard]] ExportOutcome export_format_dispatch(std::string_view name, const doc::Document& doc);

/// export_format_dispatch, then, when `append_comments` is set, the comment
/// list added to a successful result: by `append` when given, else by the
/// built-in list (append_comment_list).
[[nodiscard]] ExportOutcome export_by_format(std::string_view name, const doc::Document& doc, bool append_comments,
                                             const CommentListAppender& append = {});

}  // namespace inkwright::formats
