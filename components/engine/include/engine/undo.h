// Undo and redo on whole-state snapshots, and the checkpoint a live preview
// returns to. Snapshots share unchanged blocks with the live document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <doc/char_props.h>
#include <doc/document.h>
#include <doc/pos.h>
#include <engine/session.h>

namespace inkwright::engine {

/// One undo or redo step; immutable once made and shared.
struct UndoSnapshot {
  std::string label;
  doc::Document document;
  doc::Selection selection;
  std::optional<doc::CharProps> pending_format;
  std::optional<MultiSelection> multi_selection;
};

/// Most steps `undo` holds; older ones fall off and count in `undo_dropped`.
inline constexpr std::size_t kMaxUndoSteps = 500;
/// The label under which consecutive typing merges into one step.
inline constexpr std::string_view kTypingLabel = "Typing";

/// Pushes the current state under the label (a "Typing" step while a typing
/// run is open adds nothing) and empties `redo`.
void session_push_undo(Session& session, std::string_view label);
/// Pushes a step holding the given state; `redo` stays.
void session_push_undo_state(Session& session, std::string_view label, doc::Document document,
                             doc::Selection selection);
/// False when there was nothing to undo.
bool session_undo(Session& session);
/// False when there was nothing to redo.
bool session_redo(Session& session);
/// Empties both lists; `undo_dropped` keeps its value.
void clear_undo_history(Session& session);

/// The state a live preview returns to, undo history included.
struct SessionCheckpoint {
  doc::Document document;
  doc::Selection selection;
  std::vector<UndoStep> undo_head;
  std::vector<UndoStep> redo_steps;
  std::size_t undo_len = 0;
  std::uint64_t undo_dropped = 0;
  bool typing_run = false;
  bool join_undo = false;
  bool modified = false;
};

[[nodiscard]] SessionCheckpoint session_checkpoint(const Session& session);
void session_rollback(Session& session, const SessionCheckpoint& checkpoint);

}  // namespace inkwright::engine
