// Copy, cut and every paste: the internal clipboard travels as a fragment;
// pasted markup goes through the first reader that is built, falling back to
// the next flavour and finally to plain text.
#include <algorithm>
#include <map>
#include <utility>

#include <doc/fragments.h>
#include <doc/story.h>
#include <doc/story_text.h>
#include <engine/edit_primitives.h>
#include <formats/dispatch.h>

#include "../support.h"
#include "markdown.h"

namespace inkwright::commands {

namespace {

using engine::CommandResult;
using engine::Session;

constexpr std::size_t kMaxPasteBytes = 16'777'216;
constexpr std::size_t kMaxPictureBytes = 100'663'296;
constexpr std::size_t kMaxPaneItems = 24;
constexpr std::uint64_t kMaxPaneItemSize = 4'194'304;
constexpr std::uint64_t kMaxPaneSize = 25'165'824;

std::string normalised(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

std::string fragment_text(const std::vector<doc::Block>& blocks) {
  return doc::story_plain_text(doc::document_from_blocks(blocks), doc::StoryRef::body(), doc::TextMode::SymbolsMapped);
}

std::vector<doc::Block> blocks_of(const doc::BlockList& list) {
  std::vector<doc::Block> blocks;
  for (const auto& block : list)
    if (block) blocks.push_back(*block);
  return blocks;
}

doc::BlockList list_of(const std::vector<doc::Block>& blocks) {
  doc::BlockList list;
  for (const auto& block : blocks) list.push_back(std::make_shared<doc::Block>(block));
  return list;
}

base::JsonValue clipboard_payload(Session& session) {
  session.clipboard_html.clear();
  std::vector<base::JsonObject::Member> members;
  members.emplace_back("text", session.clipboard_text);
  if (session.clipboard_content && !session.clipboard_content->blocks.empty()) {
    const doc::Document copy = doc::document_from_blocks(blocks_of(session.clipboard_content->blocks));
    auto html = formats::export_format_dispatch("html", copy);
    if (auto* exported = std::get_if<formats::Exported>(&html))
      session.clipboard_html = "<meta charset=\"utf-8\">" + exported->bytes;
  }
  if (!session.clipboard_html.empty()) members.insert(members.begin(), {"html", session.clipboard_html});
  return object(std::move(members));
}

void add_pane_item(Session& session, const std::vector<doc::Block>& blocks) {
  const std::string& text = session.clipboard_text;
  const std::uint64_t lines = static_cast<std::uint64_t>(std::ranges::count(text, '\n'));
  const std::uint64_t size = 2 * text.size() + 256 * (lines + blocks.size() + 1);
  if (blocks.empty() || size > kMaxPaneItemSize) return;
  auto& pane = session.clipboard_history;
  if (!pane.empty() && pane.front().text == text && blocks_of(pane.front().content.blocks) == blocks) return;
  pane.insert(pane.begin(), engine::ClipboardItem{text, engine::ClipboardContent{list_of(blocks), {}}});
  if (pane.size() > kMaxPaneItems) pane.resize(kMaxPaneItems);
  auto total = [&] {
    std::uint64_t sum = 0;
    for (const auto& item : pane) sum += 2 * item.text.size() + 256 * (item.content.blocks.size() + 1);
    return sum;
  };
  while (pane.size() > 1 && total() > kMaxPaneSize) pane.pop_back();
}

CommandResult copy(Session& session, const base::JsonValue&) {
  auto [start, end] = engine::selection_bounds(session);
  if (start == end) return object({{"text", std::string()}});
  doc::Fragment fragment = doc::copy_range(session.document, start, end);
  session.clipboard_text = fragment_text(fragment.blocks);
  add_pane_item(session, fragment.blocks);
  session.clipboard_content = engine::ClipboardContent{list_of(fragment.blocks), session.document.media};
  return clipboard_payload(session);
}

CommandResult cut(Session& session, const base::JsonValue& args) {
  auto payload = copy(session, args);
  if (!payload) return payload;
  if (auto deleted = engine::delete_selection(session); !deleted) return std::unexpected(deleted.error());
  return payload;
}

// Reads markup with the first reader this build has.
std::optional<doc::Document> import_markup(std::string_view format, std::string_view text) {
  auto outcome = formats::import_format_dispatch(format, text, {});
  if (auto* imported = std::get_if<formats::Imported>(&outcome)) return std::move(imported->document);
  if (format == "md") return markdown_to_document(text);
  return std::nullopt;
}

bool has_content(const doc::Document& document) {
  for (const auto& block : document.body) {
    if (!block) continue;
    if (block->table()) return true;
    if (const doc::Paragraph* para = block->paragraph(); para && !blank(para->text)) return true;
  }
  return false;
}

// The document of the richest markup flavour the arguments carry.
std::optional<doc::Document> document_from_markup(const base::JsonValue& args) {
  auto html = string_arg(args, "html");
  if (html && html->size() <= kMaxPasteBytes && !blank(*html))
    if (auto document = import_markup("html", *html); document && has_content(*document)) return document;
  auto rtf = string_arg(args, "rtf");
  if (rtf && rtf->size() <= kMaxPasteBytes && !blank(*rtf)) {
    const std::string_view trimmed = std::string_view(*rtf).substr(rtf->find_first_not_of(" \t\r\n"));
    if (trimmed.starts_with("{\\rtf"))
      if (auto document = import_markup("rtf", *rtf); document && has_content(*document)) return document;
  }
  auto markdown = string_arg(args, "markdown");
  if (markdown && markdown->size() <= kMaxPasteBytes && !blank(*markdown))
    if (auto document = import_markup("md", *markdown); document && has_content(*document)) return document;
  return std::nullopt;
}

// The body of an imported document, ready to paste into `target`: the lists
// its paragraphs use are copied into the target under fresh ids, or pasted
// list items would point at lists the target doesn't have.
doc::Fragment fragment_for(doc::Document& target, const doc::Document& source) {
  doc::Fragment fragment = doc::body_fragment(source);
  std::map<std::uint32_t, std::uint32_t> nums;       // source num id -> target's
  std::map<std::uint32_t, std::uint32_t> abstracts;  // source abstract id -> target's
  std::uint32_t next_num = 1, next_abstract = 0;
  for (const auto& n : target.numbering.nums) next_num = std::max(next_num, n.id + 1);
  for (const auto& a : std::as_const(target.numbering.abstracts)) next_abstract = std::max(next_abstract, a.id + 1);
  auto carry = [&](std::uint32_t source_num) -> std::uint32_t {
    if (auto found = nums.find(source_num); found != nums.end()) return found->second;
    const auto num = std::ranges::find(source.numbering.nums, source_num, &doc::Num::id);
    if (num == source.numbering.nums.end()) return nums[source_num] = 0;
    doc::Num copy = *num;
    if (auto known = abstracts.find(num->abstractId); known != abstracts.end()) {
      copy.abstractId = known->second;
    } else {
      const auto& list = std::as_const(source.numbering.abstracts);
      const auto abstract = std::ranges::find(list, num->abstractId, &doc::AbstractNum::id);
      if (abstract == list.end()) return nums[source_num] = 0;
      doc::AbstractNum definition = *abstract;
      definition.id = next_abstract++;
      abstracts[num->abstractId] = definition.id;
      copy.abstractId = definition.id;
      target.numbering.abstracts.push_back(std::move(definition));
    }
    copy.id = next_num++;
    target.numbering.nums.push_back(copy);
    return nums[source_num] = copy.id;
  };
  for (auto& block : fragment.blocks) {
    doc::Paragraph* para = block.paragraph();
    if (!para || !para->props.numbering || para->props.numbering->num == 0) continue;
    const std::uint32_t mapped = carry(para->props.numbering->num);
    if (mapped == 0) {
      para->props.numbering.reset();
    } else {
      para->props.numbering->num = mapped;
    }
  }
  return fragment;
}

CommandResult paste_plain_text(Session& session, std::string text) {
  std::ranges::replace(text, '\n', '\r');
  if (auto inserted = engine::insert_text_at_selection(session, text, false); !inserted)
    return std::unexpected(inserted.error());
  return engine::selection_result(session);
}

CommandResult insert_fragment(Session& session, const doc::Fragment& fragment) {
  auto deleted = engine::delete_selection(session);
  if (!deleted) return std::unexpected(deleted.error());
  auto end = doc::insert_blocks_at(session.document, *deleted, fragment);
  if (!end) return std::unexpected(engine::cmd_error_from_edit(end.error()));
  session.selection = doc::Selection::caret(doc::clamp_position(session.document, *end));
  return engine::selection_result(session);
}

doc::Fragment internal_fragment(const Session& session) {
  doc::Fragment fragment;
  fragment.blocks = blocks_of(session.clipboard_content->blocks);
  return fragment;
}

CommandResult check_sizes(const base::JsonValue& args) {
  for (std::string_view key : {"text", "html", "rtf", "markdown"})
    if (auto value = string_arg(args, key); value && value->size() > kMaxPasteBytes)
      return bad("`" + std::string(key) + "` is larger than 16 MB");
  if (auto picture = string_arg(args, "picture"); picture && picture->size() > kMaxPictureBytes)
    return bad("`picture` is larger than 96 MB");
  return base::JsonValue();
}

CommandResult paste(Session& session, const base::JsonValue& args) {
  if (auto checked = check_sizes(args); !checked) return checked;
  auto text = string_arg(args, "text");
  if (text) *text = normalised(std::move(*text));
  if (session.clipboard_content) {
    const bool markup = string_arg(args, "html") || string_arg(args, "rtf") || string_arg(args, "markdown");
    if ((text && *text == session.clipboard_text) || (!text && !markup))
      return insert_fragment(session, internal_fragment(session));
  }
  if (auto source = document_from_markup(args)) return insert_fragment(session, fragment_for(session.document, *source));
  if (text && !text->empty()) return paste_plain_text(session, std::move(*text));
  return failed("the clipboard is empty");
}

CommandResult paste_text(Session& session, const base::JsonValue& args) {
  if (auto checked = check_sizes(args); !checked) return checked;
  if (auto text = string_arg(args, "text")) return paste_plain_text(session, normalised(std::move(*text)));
  if (!session.clipboard_text.empty()) return paste_plain_text(session, session.clipboard_text);
  return failed("the clipboard is empty");
}

// Merged pastes take the formatting at the destination: the text alone.
CommandResult paste_merge(Session& session, const base::JsonValue& args) {
  if (auto checked = check_sizes(args); !checked) return checked;
  if (auto source = document_from_markup(args))
    return paste_plain_text(session, fragment_text(doc::body_fragment(*source).blocks));
  return paste_text(session, args);
}

std::optional<std::string_view> format_of(std::string name) {
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"formatted", "formatted"}, {"keep", "formatted"}, {"inkwright", "formatted"}, {"rtf", "rtf"},
      {"html", "html"},           {"picture", "picture"}, {"image", "picture"},       {"png", "picture"},
      {"text", "text"},           {"plain", "text"},      {"unformatted", "text"},    {"markdown", "markdown"},
      {"md", "markdown"}};
  for (const auto& [key, id] : kNames)
    if (key == name) return id;
  return std::nullopt;
}

bool format_available(const Session& session, const base::JsonValue& args, std::string_view id) {
  if (id == "formatted") return session.clipboard_content.has_value();
  if (id == "text") return string_arg(args, "text") || !session.clipboard_text.empty();
  if (id == "markdown") return string_arg(args, "markdown").has_value();
  return string_arg(args, id).has_value();
}

CommandResult paste_special(Session& session, const base::JsonValue& args) {
  if (auto checked = check_sizes(args); !checked) return checked;
  static constexpr std::string_view kFormats[] = {"formatted", "rtf", "html", "picture", "text", "markdown"};
  auto as = string_arg(args, "as");
  base::JsonArray available;
  for (auto id : kFormats)
    if (format_available(session, args, id)) available.emplace_back(id);
  if (!as) {
    // One dialog request at a time, carrying what the dialog offers.
    std::erase_if(session.ui_requests, [](const base::JsonValue& request) {
      const base::JsonValue* open = request.find("open");
      return open && open->as_string() && *open->as_string() == "pasteSpecial";
    });
    base::JsonValue request = object({{"formats", base::JsonValue(available)}, {"open", "pasteSpecial"}});
    for (std::string_view key : {"html", "picture", "rtf", "text"})
      if (auto value = string_arg(args, key)) request.as_object()->insert_or_assign(std::string(key), *value);
    session_request_ui(session, std::move(request));
    return object({{"formats", base::JsonValue(std::move(available))}});
  }
  std::string lowered = *as;
  for (auto& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto format = format_of(lowered);
  if (!format) return bad("unknown format `" + lowered + "` (formatted, rtf, html, picture or text)");
  if (!format_available(session, args, *format)) {
    if (available.empty()) return failed("the clipboard is empty");
    std::string list;
    for (const auto& id : available) list += (list.empty() ? "" : ", ") + *id.as_string();
    return failed("the clipboard has no " + std::string(*format) + " content (available: " + list + ")");
  }
  CommandResult result = failed("the clipboard is empty");
  if (*format == "formatted") {
    result = insert_fragment(session, internal_fragment(session));
  } else if (*format == "text") {
    auto text = string_arg(args, "text");
    result = paste_plain_text(session, text ? normalised(*text) : session.clipboard_text);
  } else if (*format == "picture") {
    // The insert family places pictures; while it can't, the text stands in.
    const engine::CommandSpec* insert = session.registry ? session.registry->find("insert.picture") : nullptr;
    if (insert && insert->run)
      result = insert->run(session, object({{"data", *string_arg(args, "picture")}}));
    if (!result) {
      auto text = string_arg(args, "text");
      if (!text) return result;
      result = paste_plain_text(session, normalised(*text));
    }
  } else {
    const std::string_view reader = *format == "markdown" ? "md" : *format;
    const std::string data = *string_arg(args, *format == "markdown" ? "markdown" : *format);
    auto document = import_markup(reader, data);
    if (document && has_content(*document)) {
      result = insert_fragment(session, fragment_for(session.document, *document));
    } else if (auto text = string_arg(args, "text")) {
      // No reader for this flavour yet: the plain text stands in.
      result = paste_plain_text(session, normalised(*text));
    } else {
      result = paste_plain_text(session, normalised(data));
    }
  }
  if (!result) return result;
  if (auto* members = result->as_object()) members->insert_or_assign("pastedAs", std::string(*format));
  return result;
}

// Markdown in and out.

CommandResult document_markdown(Session& session, const base::JsonValue& args) {
  doc::Document source;
  if (flag(args, "selection") && !session.selection.is_caret()) {
    auto [start, end] = engine::selection_bounds(session);
    source = doc::document_from_blocks(doc::copy_range(session.document, start, end).blocks);
  } else {
    source = session.document;
  }
  std::string markdown;
  auto outcome = formats::export_format_dispatch("md", source);
  if (auto* exported = std::get_if<formats::Exported>(&outcome))
    markdown = std::move(exported->bytes);
  else
    markdown = document_to_markdown(source);
  const std::size_t chars = markdown.size();
  bool truncated = false;
  if (auto limit = count_arg(args, "maxChars"); limit && *limit < markdown.size()) {
    std::size_t cut = *limit;
    while (cut > 0 && !on_boundary(markdown, cut)) --cut;
    markdown.resize(cut);
    truncated = true;
  }
  return object({{"chars", chars}, {"markdown", std::move(markdown)}, {"truncated", truncated}});
}

CommandResult insert_markdown(Session& session, const base::JsonValue& args) {
  auto markdown = required_string(args, "markdown");
  if (!markdown) return std::unexpected(markdown.error());
  if (markdown->size() > kMaxPasteBytes) return bad("`markdown` is larger than 16 MB");
  auto document = import_markup("md", *markdown);
  if (!document || !has_content(*document)) return engine::selection_result(session);
  return insert_fragment(session, fragment_for(session.document, *document));
}

constexpr HandlerRow kRows[] = {
    {"edit.copy", &copy},
    {"edit.cut", &cut},
    {"edit.paste", &paste},
    {"edit.pasteText", &paste_text},
    {"edit.pasteMerge", &paste_merge},
    {"edit.pasteSpecial", &paste_special},
    {"document.markdown", &document_markdown},
    {"edit.insertMarkdown", &insert_markdown},
};

}  // namespace

engine::CommandResult paste_fragment(Session& session, const doc::Fragment& fragment) {
  return insert_fragment(session, fragment);
}

void install_paste_command_handlers(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands
