// The command dispatcher: availability, protection gate, backup and undo
// step, the handler under the failure guard, then rollback or upkeep.
#include <engine/dispatch.h>

#include <exception>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/text_boxes.h>
#include <engine/undo.h>

#include "neighbour_services.h"

namespace inkwright::engine {

namespace {

constexpr std::size_t kMaxEditPositions = 4;
constexpr std::uint64_t kObjectCharBytes = 3;

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_one_of(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (auto candidate : ids)
    if (id == candidate) return true;
  return false;
}

// What a document-changing command puts back when it fails.
struct Backup {
  // Left empty when this dispatch pushed an undo step: that step holds the
  // same document, so the document is copied only once.
  std::optional<doc::Document> document;
  UndoStep step;
  doc::Selection selection;
  std::vector<UndoStep> undo;
  std::vector<UndoStep> redo;
  std::uint64_t undo_dropped = 0;
  bool typing_run = false;
  std::optional<MultiSelection> multi_selection;

  [[nodiscard]] const doc::Document& saved_document() const { return document ? *document : step->document; }
};

// The state that installing a merge or compare result replaces.
struct ExtendedBackup {
  std::vector<SavedVersion> versions;
  std::optional<std::string> path;
  std::optional<std::string> name;
  std::uint64_t document_serial = 0;
  std::optional<SecretBytes> password;
  std::string citation_style;
  bool modified = false;
  bool preview = false;
};

bool takes_extended_backup(std::string_view id) {
  return is_one_of(id, {"review.compare", "review.combine", "mailings.finish", "mailings.labels", "mailings.envelopes"});
}

bool never_recorded(std::string_view id) {
  return is_one_of(id, {"edit.undo", "edit.redo", "edit.repeat", "tools.macros", "tools.recordMacro"});
}

// Runs the handler; whatever escapes it becomes a `Failed` error. This is the
// one place where a broken internal invariant is caught.
CommandResult run_guarded(Session& session, const CommandSpec& spec, const base::JsonValue& args) {
  std::string message;
  try {
    return run_command_handler(session, spec.id, spec.edits, spec.run, args);
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message.clear();
  }
  return std::unexpected(CommandError::failed(std::string(spec.id) + " panicked: " + message));
}

bool is_header_or_footer(const doc::Document& document, const doc::StoryRef& story) {
  if (story.is_body()) return false;
  auto it = document.parts.find(*story.part);
  return it != document.parts.end() &&
         (it->second.kind == doc::PartKind::Header || it->second.kind == doc::PartKind::Footer);
}

void record_edit_position(Session& session) {
  const doc::Pos& focus = session.selection.focus;
  auto& positions = session.edit_positions;
  if (!positions.empty() && positions.back().story == focus.story && positions.back().path == focus.path) {
    positions.back().off = focus.off;
  } else {
    positions.push_back(focus);
    if (positions.size() > kMaxEditPositions) positions.erase(positions.begin());
  }
  session.go_back_index = 0;
}

const std::string* paragraph_text(const doc::Document& document, const doc::Pos& pos) {
  const doc::Paragraph* para = doc::paragraph_at(document, pos.story, pos.path);
  return para ? &para->text : nullptr;
}

void update_typing_hint(Session& session, std::string_view id, const Backup* backup, bool selection_changed) {
  if (starts_with(id, "text.") && backup) {
    const std::string* now = paragraph_text(session.document, session.selection.focus);
    const std::string* before = paragraph_text(backup->saved_document(), session.selection.focus);
    bool differs = (now == nullptr) != (before == nullptr) || (now && before && *now != *before);
    if (differs) {
      session.typing_hint.reset();
      if (session.selection.is_caret() && now) {
        if (auto word = word_range_at(*now, session.selection.focus.off))
          session.typing_hint = TypingHint{session.selection.focus, word->first, word->second};
      }
      return;
    }
  }
  if (selection_changed) session.typing_hint.reset();
}

void restore_after_failure(Session& session, const std::optional<std::string>& default_language,
                           std::optional<ExtendedBackup>& extended, std::optional<Backup>& backup,
                           std::optional<std::map<std::string, doc::BlockList>>& building_blocks) {
  session.last_autocorrect.reset();
  session.prefs.default_language = default_language;
  if (extended) {
    session.versions = std::move(extended->versions);
    session.path = std::move(extended->path);
    session.name = std::move(extended->name);
    session.document_serial = extended->document_serial;
    session.password = std::move(extended->password);
    session.citation_style = std::move(extended->citation_style);
    session.modified = extended->modified;
    session.mail_merge.preview = extended->preview;
  }
  if (backup) {
    session.document = backup->document ? std::move(*backup->document) : backup->step->document;
    session.selection = std::move(backup->selection);
    session.undo = std::move(backup->undo);
    session.redo = std::move(backup->redo);
    session.undo_dropped = backup->undo_dropped;
    session.typing_run = backup->typing_run;
    session.multi_selection = std::move(backup->multi_selection);
  }
  if (building_blocks) session.building_blocks = std::move(*building_blocks);
}

}  // namespace

void session_invalidate_layout(Session& session) {
  session.view_layout.reset();
  session.layout_cache.clear();
}

void clamp_selection(Session& session) {
  session.selection.anchor = doc::clamp_position(session.document, session.selection.anchor);
  session.selection.focus = doc::clamp_position(session.document, session.selection.focus);
  if (session.equation_edit && !clamp_equation_edit(session.document, *session.equation_edit))
    session.equation_edit.reset();
}

CommandResult session_execute(Session& session, std::string_view id, const base::JsonValue& args) {
  const bool join_undo = std::exchange(session.join_undo, false);
  std::shared_ptr<const CommandRegistry> registry = session.registry;
  const CommandSpec* found = registry ? registry->find(id) : nullptr;
  if (!found) return std::unexpected(CommandError::unknown_command(std::string(id)));
  const CommandSpec spec = *found;

  if (spec.available) {
    if (auto reason = spec.available(session))
      return std::unexpected(CommandError::not_available(std::string(spec.id) + ": " + std::string(*reason)));
  }

  bool check_regions = false;
  std::optional<std::map<std::string, doc::BlockList>> building_blocks;
  if (spec.edits) {
    auto gate = protection_gate(session, spec.id, args);
    if (!gate) return std::unexpected(std::move(gate.error()));
    check_regions = *gate;
    if (check_regions) building_blocks = session.building_blocks;
    if (session.document.settings.protection && *session.document.settings.protection == "trackedChanges")
      session.document.settings.trackChanges = true;
  }

  if (session.macro_recording && (spec.edits || starts_with(id, "caret.") || starts_with(id, "select.")) &&
      !never_recorded(id))
    session.macro_recording->steps.push_back(MacroStep{std::string(id), args});

  if (spec.edits && !is_one_of(id, {"edit.undo", "edit.redo", "edit.repeat"}))
    session.last_repeatable = MacroStep{std::string(id), args};

  if (session.equation_edit && (starts_with(id, "text.") || starts_with(id, "caret.") || starts_with(id, "select.") ||
                                starts_with(id, "edit.paste"))) {
    doc::Pos after = session.equation_edit->pos;
    after.off += kObjectCharBytes;
    session.equation_edit.reset();
    session.selection = doc::Selection::caret(std::move(after));
  }

  std::optional<Backup> backup;
  if (spec.edits) {
    backup = Backup{std::nullopt,         nullptr,            session.selection,      session.undo,
                    session.redo,         session.undo_dropped, session.typing_run, session.multi_selection};
  }
  std::optional<ExtendedBackup> extended;
  if (takes_extended_backup(id)) {
    extended = ExtendedBackup{session.versions,       session.path,     session.name,
                              session.document_serial, session.password, session.citation_style,
                              session.modified,       session.mail_merge.preview};
  }

  if (spec.edits) {
    std::string_view label = spec.label;
    if (id == "text.insert" || id == "equation.type") {
      label = kTypingLabel;
    } else {
      session.typing_run = false;
    }
    if (!(join_undo && !session.undo.empty())) {
      const UndoSnapshot* newest = session.undo.empty() ? nullptr : session.undo.back().get();
      session_push_undo(session, label);
      if (!session.undo.empty() && session.undo.back().get() != newest) backup->step = session.undo.back();
    }
    if (!backup->step) backup->document = session.document;
  } else if (starts_with(id, "caret.")) {
    session.typing_run = false;
  }

  if ((spec.edits && !is_one_of(id, {"edit.cut", "edit.paste", "edit.pasteSpecial"})) ||
      is_one_of(id, {"edit.undo", "edit.redo", "edit.undoTo"}))
    session.pending_cut.reset();

  const doc::Selection before = session.selection;
  const std::optional<std::string> default_language = session.prefs.default_language;

  CommandResult result = run_guarded(session, spec, args);

  if (result && check_regions && backup &&
      !edits_within_editable_regions(backup->saved_document(), session.document, session.author)) {
    result = std::unexpected(CommandError::not_available(std::string(spec.id) +
                                                         ": only the editable regions of this protected document can change"));
  }

  if (!result) {
    restore_after_failure(session, default_language, extended, backup, building_blocks);
    session.notice = result.error().display();
    return result;
  }

  if (spec.edits) {
    if (backup) record_format_revisions(session, id, backup->saved_document());
    ++session.generation;
    session.modified = true;
    doc::fix_up_blocks(session.document);
    (void)doc::prune_orphan_text_boxes(session.document);
    if (moves_objects(id) && reroute_connectors(session)) {
      ++session.generation;
      session.modified = true;
    }
  }
  clamp_selection(session);
  if (before.focus.story.is_body() && is_header_or_footer(session.document, session.selection.focus.story))
    session.story_return = before;
  const bool selection_changed = session.selection != before;
  if (!spec.edits && selection_changed) session.typing_run = false;
  if (spec.edits) record_edit_position(session);
  outline_after_command(session, before);
  if (!is_one_of(id, {"shape.fill", "shape.effects", "arrange.ungroup", "select.addObject"}) &&
      (spec.edits || selection_changed))
    session.object_selection.clear();
  update_typing_hint(session, id, backup ? &*backup : nullptr, selection_changed);
  return result;
}

}  // namespace inkwright::engine
