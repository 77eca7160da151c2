// Undo and redo on shared whole-state snapshots; checkpoint and rollback for
// live previews.
#include <engine/undo.h>

#include <algorithm>

#include "../dispatch/neighbour_services.h"

namespace inkwright::engine {

namespace {

void append_capped(Session& session, UndoStep step) {
  if (session.undo.size() >= kMaxUndoSteps) {
    session.undo.erase(session.undo.begin());
    ++session.undo_dropped;
  }
  session.undo.push_back(std::move(step));
}

// Takes the step's contents, moving them out when nobody else holds it.
UndoSnapshot take_step(UndoStep step) {
  if (step.use_count() == 1) return std::move(const_cast<UndoSnapshot&>(*step));
  return *step;
}

// Exchanges the session's state with the step's and gives the replaced state
// under the same label.
UndoStep exchange_state(Session& session, UndoStep step) {
  UndoSnapshot taken = take_step(std::move(step));
  auto replaced = std::make_shared<UndoSnapshot>();
  replaced->label = taken.label;
  replaced->document = std::exchange(session.document, std::move(taken.document));
  replaced->selection = std::exchange(session.selection, std::move(taken.selection));
  replaced->pending_format = std::exchange(session.pending_format, std::move(taken.pending_format));
  replaced->multi_selection = std::exchange(session.multi_selection, std::move(taken.multi_selection));
  return replaced;
}

}  // namespace

void session_push_undo(Session& session, std::string_view label) {
  if (label == kTypingLabel) {
    if (session.typing_run) return;
    session.typing_run = true;
  } else {
    session.typing_run = false;
  }
  auto step = std::make_shared<UndoSnapshot>();
  step->label = std::string(label);
  step->document = session.document;
  step->selection = session.selection;
  step->pending_format = session.pending_format;
  step->multi_selection = session.multi_selection;
  append_capped(session, std::move(step));
  session.redo.clear();
}

void session_push_undo_state(Session& session, std::string_view label, doc::Document document,
                             doc::Selection selection) {
  auto step = std::make_shared<UndoSnapshot>();
  step->label = std::string(label);
  step->document = std::move(document);
  step->selection = std::move(selection);
  step->pending_format = session.pending_format;
  append_capped(session, std::move(step));
  session.typing_run = false;
}

bool session_undo(Session& session) {
  session.typing_run = false;
  if (auto event = std::exchange(session.last_autocorrect, std::nullopt)) {
    // Undoing the correction's own step teaches an exception.
    if (event->undo_position && *event->undo_position == session.undo.size() + session.undo_dropped) {
      auto& prefs = session.prefs.autocorrect;
      if (prefs.auto_add_first_letter && !event->first_letter_word.empty())
        add_first_letter_exception(prefs, event->first_letter_word);
      if (prefs.auto_add_initial_caps && event->initial_caps_word)
        add_initial_caps_exception(prefs, *event->initial_caps_word);
    }
  }
  if (session.undo.empty()) return false;
  UndoStep step = std::move(session.undo.back());
  session.undo.pop_back();
  session.redo.push_back(exchange_state(session, std::move(step)));
  ++session.generation;
  session.modified = true;
  return true;
}

bool session_redo(Session& session) {
  session.typing_run = false;
  if (session.redo.empty()) return false;
  UndoStep step = std::move(session.redo.back());
  session.redo.pop_back();
  session.undo.push_back(exchange_state(session, std::move(step)));
  ++session.generation;
  session.modified = true;
  return true;
}

void clear_undo_history(Session& session) {
  session.last_autocorrect.reset();
  session.undo.clear();
  session.redo.clear();
  session.typing_run = false;
}

SessionCheckpoint session_checkpoint(const Session& session) {
  SessionCheckpoint checkpoint;
  checkpoint.document = session.document;
  checkpoint.selection = session.selection;
  if (session.undo.size() >= kMaxUndoSteps - 3)
    checkpoint.undo_head.assign(session.undo.begin(), session.undo.begin() + 4);
  checkpoint.redo_steps = session.redo;
  checkpoint.undo_len = session.undo.size();
  checkpoint.undo_dropped = session.undo_dropped;
  checkpoint.typing_run = session.typing_run;
  checkpoint.join_undo = session.join_undo;
  checkpoint.modified = session.modified;
  return checkpoint;
}

void session_rollback(Session& session, const SessionCheckpoint& checkpoint) {
  if (session.undo_dropped > checkpoint.undo_dropped) {
    auto lost = session.undo_dropped - checkpoint.undo_dropped;
    auto k = static_cast<std::size_t>(std::min<std::uint64_t>(checkpoint.undo_head.size(), lost));
    session.undo.insert(session.undo.begin(), checkpoint.undo_head.begin(), checkpoint.undo_head.begin() + k);
    session.undo_dropped = checkpoint.undo_dropped;
  }
  session.last_autocorrect.reset();
  session.document = checkpoint.document;
  session.selection = checkpoint.selection;
  session.object_selection.clear();
  if (session.undo.size() >= checkpoint.undo_len) session.undo.resize(checkpoint.undo_len);
  session.redo = checkpoint.redo_steps;
  session.typing_run = checkpoint.typing_run;
  session.join_undo = checkpoint.join_undo;
  ++session.generation;
  session.modified = checkpoint.modified;
}

}  // namespace inkwright::engine
