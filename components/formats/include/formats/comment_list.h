// The document's comments as a list appended to exported text: plain text,
// Markdown, or an HTML section before the closing body tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/document.h>

namespace inkwright::formats {

struct ExportComment {
  std::string author;
  std::string anchored_text;
  std::string text;
  std::vector<std::pair<std::string, std::string>> replies;  ///< (author, text)
};

/// Top-level comments in the order their ranges first appear in the body,
/// then the unanchored ones by id; replies gathered under their thread.
[[nodiscard]] std::vector<ExportComment> collect_export_comments(const doc::Document& doc);

/// The name trimmed, or "Author" when nothing is left.
[[nodiscard]] std::string comment_author_label(std::string_view author);

/// The text with the comment list added in the way of the format name (txt,
/// text, md, markdown, htm, html, xhtml); other names and documents without
/// comments get it back unchanged.
[[nodiscard]] std::string append_comment_list(std::string_view format, const doc::Document& doc, std::string text);

}  // namespace inkwright::formats
