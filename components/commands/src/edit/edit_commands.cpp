// Undo and redo, the Spike, the Clipboard pane and the format painter.
#include <algorithm>

#include <doc/fragments.h>
#include <doc/range_edit.h>
#include <doc/story.h>
#include <engine/edit_primitives.h>
#include <engine/undo.h>

#include "../paste/markdown.h"
#include "../support.h"

namespace inkwright::commands {

namespace {

using engine::CommandResult;
using engine::Session;

constexpr std::size_t kHistoryLabels = 100;

bool same_protection(const doc::Document& a, const doc::Document& b) {
  return a.settings.protection == b.settings.protection &&
         a.settings.protectFormatting == b.settings.protectFormatting && a.settings.protectHash == b.settings.protectHash;
}

// Undoing or redoing may not lift the protection in force.
bool step_allowed(const Session& session, const std::vector<engine::UndoStep>& stack) {
  if (stack.empty() || !session.document.settings.protection) return true;
  return same_protection(session.document, stack.back()->document);
}

CommandResult undo(Session& session, const base::JsonValue&) {
  if (!step_allowed(session, session.undo))
    return std::unexpected(engine::CommandError::not_available("edit.undo: use Stop Protection to lift the document's protection"));
  engine::session_undo(session);
  return engine::selection_result(session);
}

CommandResult redo(Session& session, const base::JsonValue&) {
  if (!step_allowed(session, session.redo))
    return std::unexpected(engine::CommandError::not_available("edit.redo: use Stop Protection to lift the document's protection"));
  engine::session_redo(session);
  return engine::selection_result(session);
}

CommandResult undo_to(Session& session, const base::JsonValue& args) {
  auto count = count_arg(args, "count");
  if (!count) return bad("`count` (whole number, 1 or more) is required");
  if (*count == 0) return bad("`count` must be 1 or more");
  if (!step_allowed(session, session.undo))
    return std::unexpected(engine::CommandError::not_available("edit.undoTo: use Stop Protection to lift the document's protection"));
  const std::uint64_t wanted = std::min<std::uint64_t>(*count, session.undo.size());
  std::uint64_t undone = 0;
  while (undone < wanted && step_allowed(session, session.undo) && engine::session_undo(session)) ++undone;
  base::JsonValue result = engine::selection_result(session);
  result.as_object()->insert_or_assign("depth", session.undo.size());
  result.as_object()->insert_or_assign("undone", undone);
  return result;
}

CommandResult undo_history(Session& session, const base::JsonValue&) {
  base::JsonArray labels;
  for (auto it = session.undo.rbegin(); it != session.undo.rend() && labels.size() < kHistoryLabels; ++it)
    labels.emplace_back((*it)->label);
  base::JsonValue redo_label = session.redo.empty() ? base::JsonValue(nullptr) : base::JsonValue(session.redo.back()->label);
  return object({{"depth", session.undo.size()}, {"redo", std::move(redo_label)}, {"undo", std::move(labels)}});
}

// The Spike collects cut pieces and gives them all back at once.
constexpr std::string_view kSpike = "Spike";

CommandResult spike(Session& session, const base::JsonValue&) {
  auto [start, end] = engine::selection_bounds(session);
  doc::Fragment piece = doc::copy_range(session.document, start, end);
  if (auto deleted = engine::delete_selection(session); !deleted) return std::unexpected(deleted.error());
  auto& collected = session.building_blocks[std::string(kSpike)];
  for (auto& block : piece.blocks) collected.push_back(std::make_shared<doc::Block>(std::move(block)));
  return object({{"items", collected.size()}});
}

CommandResult insert_spike(Session& session, const base::JsonValue& args) {
  auto found = session.building_blocks.find(std::string(kSpike));
  if (found == session.building_blocks.end() || found->second.empty()) return std::unexpected(engine::CommandError::not_available("the Spike is empty"));
  doc::Fragment fragment;
  for (const auto& block : found->second)
    if (block) fragment.blocks.push_back(*block);
  if (!flag(args, "keep")) session.building_blocks.erase(found);
  return paste_fragment(session, fragment);
}

base::JsonValue pane_items(const Session& session) {
  base::JsonArray items;
  for (std::size_t i = 0; i < session.clipboard_history.size(); ++i)
    items.push_back(object({{"index", i}, {"text", session.clipboard_history[i].text}}));
  return base::JsonValue(std::move(items));
}

CommandResult clipboard_pane(Session& session, const base::JsonValue&) {
  session.view.clipboard_pane = !session.view.clipboard_pane;
  return object({{"open", session.view.clipboard_pane}});
}

CommandResult clipboard_items(Session& session, const base::JsonValue&) {
  return object({{"items", pane_items(session)}});
}

std::expected<std::size_t, engine::CommandError> item_index(const Session& session, const base::JsonValue& args) {
  auto index = count_arg(args, "index");
  if (!index) return bad("`index` (number) is required");
  if (*index >= session.clipboard_history.size())
    return bad("no Clipboard item " + std::to_string(*index));
  return static_cast<std::size_t>(*index);
}

doc::Fragment item_fragment(const engine::ClipboardItem& item) {
  doc::Fragment fragment;
  for (const auto& block : item.content.blocks)
    if (block) fragment.blocks.push_back(*block);
  return fragment;
}

CommandResult paste_clipboard_item(Session& session, const base::JsonValue& args) {
  auto index = item_index(session, args);
  if (!index) return std::unexpected(index.error());
  return paste_fragment(session, item_fragment(session.clipboard_history[*index]));
}

CommandResult paste_all_clipboard(Session& session, const base::JsonValue&) {
  doc::Fragment all;
  // Oldest first, the order in which they were copied.
  for (auto it = session.clipboard_history.rbegin(); it != session.clipboard_history.rend(); ++it) {
    doc::Fragment piece = item_fragment(*it);
    all.blocks.insert(all.blocks.end(), piece.blocks.begin(), piece.blocks.end());
  }
  return paste_fragment(session, all);
}

CommandResult delete_clipboard_item(Session& session, const base::JsonValue& args) {
  auto index = item_index(session, args);
  if (!index) return std::unexpected(index.error());
  session.clipboard_history.erase(session.clipboard_history.begin() + static_cast<std::ptrdiff_t>(*index));
  return object({{"items", pane_items(session)}});
}

CommandResult clear_clipboard(Session& session, const base::JsonValue&) {
  session.clipboard_history.clear();
  return object({{"items", base::JsonValue::array()}});
}

// The format painter: character and paragraph formatting at the caret,
// applied to the next selection.
CommandResult copy_format(Session& session, const base::JsonValue&) {
  const doc::Paragraph* para = paragraph_of(session, session.selection.focus);
  if (!para) return failed("no paragraph at the caret");
  doc::CharProps chars = engine::insertion_char_props(session);
  chars.ins.reset();
  chars.del.reset();
  session.format_painter = std::make_pair(chars, para->props);
  return object({{"copied", true}});
}

CommandResult format_painter(Session& session, const base::JsonValue& args) {
  if (session.format_painter && !flag(args, "sticky")) {
    session.format_painter.reset();
    return object({{"active", false}});
  }
  if (auto copied = copy_format(session, args); !copied) return copied;
  return object({{"active", true}});
}

CommandResult paste_format(Session& session, const base::JsonValue&) {
  if (!session.format_painter) return std::unexpected(engine::CommandError::not_available("no formatting was copied"));
  const auto [chars, para_props] = *session.format_painter;
  auto [start, end] = engine::selection_bounds(session);
  if (start == end) {
    session.pending_format = chars;
    return engine::selection_result(session);
  }
  auto applied = doc::format_range(session.document, start, end, [&](doc::CharProps& props) {
    const auto ins = props.ins;
    props = chars;
    props.ins = ins;
  });
  if (!applied) return std::unexpected(engine::cmd_error_from_edit(applied.error()));
  for (const doc::Path& path : engine::selected_paragraphs(session)) {
    auto located = doc::locate_paragraph(session.document, start.story, path);
    if (!located) continue;
    const auto numbering = (*located)->props.numbering;
    (*located)->props = para_props;
    (*located)->props.numbering = numbering;
    (*located)->rev = doc::next_rev();
  }
  return engine::selection_result(session);
}

constexpr HandlerRow kRows[] = {
    {"edit.undo", &undo},
    {"edit.undoTo", &undo_to},
    {"edit.undoHistory", &undo_history},
    {"edit.redo", &redo},
    {"edit.spike", &spike},
    {"edit.insertSpike", &insert_spike},
    {"edit.clipboardPane", &clipboard_pane},
    {"edit.clipboardItems", &clipboard_items},
    {"edit.pasteClipboardItem", &paste_clipboard_item},
    {"edit.pasteAllClipboard", &paste_all_clipboard},
    {"edit.deleteClipboardItem", &delete_clipboard_item},
    {"edit.clearClipboard", &clear_clipboard},
    {"edit.formatPainter", &format_painter},
    {"edit.copyFormat", &copy_format},
    {"edit.pasteFormat", &paste_format},
};

}  // namespace

void install_edit_command_handlers(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands
