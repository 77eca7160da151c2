// Import and export by format name. Only the formats built so far are routed;
// every other name answers Unsupported so that callers fall back cleanly.
#include <formats/dispatch.h>

#include <doc/story.h>

#include <formats/plain_text.h>

namespace inkwright::formats {

namespace {

bool is_text_name(std::string_view name) { return name == "txt" || name == "text"; }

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
  return Unsupported{};
}

ExportOutcome export_format_dispatch(std::string_view name, const doc::Document& doc) {
  const std::string key = normalize_format_name(name);
  if (key.empty()) return Unsupported{};
  if (is_text_name(key)) return Exported{text_export(doc)};
  return Unsupported{};
}

ExportOutcome export_by_format(std::string_view name, const doc::Document& doc, bool append_comments,
                               const CommentListAppender& append) {
  ExportOutcome outcome = export_format_dispatch(name, doc);
  auto* exported = std::get_if<Exported>(&outcome);
  if (!exported || !append_comments || !append) return outcome;
  exported->bytes = append(normalize_format_name(name), doc, std::move(exported->bytes));
  return outcome;
}

}  // namespace inkwright::formats
