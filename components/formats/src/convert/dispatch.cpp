// Import and export by format name. Only the formats built so far are routed;
// every other name answers Unsupported so that callers fall back cleanly.
#include <formats/dispatch.h>

#include <doc/story.h>

#include <formats/comment_list.h>
#include <formats/html.h>
#include <formats/markdown.h>
#include <formats/plain_text.h>
#include <formats/rtf.h>

namespace inkwright::formats {

namespace {

bool is_text_name(std::string_view name) { return name == "txt" || name == "text"; }
bool is_html_name(std::string_view name) { return name == "htm" || name == "html" || name == "xhtml"; }
bool is_markdown_name(std::string_view name) { return name == "md" || name == "markdown"; }

std::string decoded(std::string_view bytes, const TextDecoder& decode) {
  return decode ? decode(bytes) : std::string(bytes);
}

}  // namespace

std::string normalize_format_name(std::string_view name) {
  while (!name.empty() && name.front() == '.') name.remove_prefix(1);
  std::string out(name);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

ImportOutcome import_by_format(std::string_view name, std::string_view bytes, const doc::SectionProps& page_setup,
                               const TextDecoder& decode) {
  const std::string key = normalize_format_name(name);
  if (is_text_name(key)) {
    doc::Document document = text_import_with_page_setup(decoded(bytes, decode), page_setup);
    doc::fix_up_blocks(document);
    return Imported{std::move(document)};
  }
  if (is_html_name(key))
    return Imported{html_import_with_page_setup(html_decode_charset(bytes), HtmlImageResolver{}, page_setup)};
  if (is_markdown_name(key)) return Imported{markdown_import_with_section(decoded(bytes, decode), page_setup)};
  return import_format_dispatch(key, bytes, decode);
}

ImportOutcome import_format_dispatch(std::string_view name, std::string_view bytes, const TextDecoder& decode) {
  const std::string key = normalize_format_name(name);
  if (key.empty()) return Unsupported{};
  if (is_text_name(key)) {
    doc::Document document = text_import(decoded(bytes, decode));
    doc::fix_up_blocks(document);
    return Imported{std::move(document)};
  }
  if (key == "rtf") {
    auto document = rtf_import(bytes);
    if (!document) return ConversionFailed{std::move(document.error())};
    return Imported{std::move(*document)};
  }
  if (is_html_name(key)) return Imported{html_import(html_decode_charset(bytes))};
  if (is_markdown_name(key)) return Imported{markdown_import(decoded(bytes, decode))};
  return Unsupported{};
}

ExportOutcome export_format_dispatch(std::string_view name, const doc::Document& doc) {
  const std::string key = normalize_format_name(name);
  if (key.empty()) return Unsupported{};
  if (is_text_name(key)) return Exported{text_export(doc)};
  if (key == "rtf") return Exported{rtf_export(doc)};
  if (is_html_name(key)) return Exported{html_export(doc)};
  if (is_markdown_name(key)) return Exported{markdown_export(doc)};
  return Unsupported{};
}

ExportOutcome export_by_format(std::string_view name, const doc::Document& doc, bool append_comments,
                               const CommentListAppender& append) {
  ExportOutcome outcome = export_format_dispatch(name, doc);
  auto* exported = std::get_if<Exported>(&outcome);
  if (!exported || !append_comments) return outcome;
  const std::string key = normalize_format_name(name);
  exported->bytes = append ? append(key, doc, std::move(exported->bytes))
                           : append_comment_list(key, doc, std::move(exported->bytes));
  return outcome;
}

}  // namespace inkwright::formats
