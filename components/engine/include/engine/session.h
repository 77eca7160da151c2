// One open document with everything editing it needs between two commands:
// selection, view, histories, caches and the per-document memory of the
// command families.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <base/json.h>
#include <doc/char_props.h>
#include <doc/document.h>
#include <doc/para_props.h>
#include <doc/pos.h>
#include <engine/command_registry.h>
#include <engine/session_layout.h>
#include <engine/session_state.h>

namespace inkwright::engine {

struct UndoSnapshot;
using UndoStep = std::shared_ptr<const UndoSnapshot>;

struct Session {
  doc::Document document;
  doc::Selection selection;
  ViewState view;
  std::optional<doc::CharProps> pending_format;
  std::optional<std::string> path;
  std::optional<std::string> name;
  std::optional<std::string> custom_dictionary_path;
  std::optional<ClipboardContent> clipboard_content;
  std::optional<PendingCut> pending_cut;
  std::string clipboard_text;
  std::string clipboard_html;
  std::vector<ClipboardItem> clipboard_history;
  FindState find;
  std::shared_ptr<const CommandRegistry> registry;
  std::string author;
  std::string initials;
  std::optional<std::pair<doc::CharProps, doc::ParaProps>> format_painter;
  std::string notice;
  std::vector<std::uint32_t> opened_header_parts;
  std::optional<doc::Selection> story_return;
  std::vector<UndoStep> undo;
  std::vector<UndoStep> redo;
  std::optional<AutoCorrectEvent> last_autocorrect;
  std::unique_ptr<EditableRegionsCache> editable_regions_cache = std::make_unique<EditableRegionsCache>();
  LayoutCache layout_cache;
  std::optional<ViewLayoutCache> view_layout;
  std::optional<TypingHint> typing_hint;
  std::map<std::string, std::string> picture_sources;
  std::map<std::string, doc::SharedBytes> picture_media;
  std::optional<MacroStep> last_repeatable;
  std::optional<MacroRecording> macro_recording;
  std::map<std::string, Macro> macros;
  std::vector<SavedVersion> versions;
  std::map<std::string, doc::BlockList> building_blocks;
  std::string citation_style;
  MailMergeState mail_merge;
  std::vector<base::JsonValue> ui_requests;
  ReadAloudHandle speech;
  EditingPrefs prefs;
  Locale locale;
  KeyboardChanges keyboard;
  RibbonCustomization ribbon;
  std::optional<std::string> editing_language;
  std::optional<std::string> east_asian_language;
  std::optional<EquationEdit> equation_edit;
  std::optional<SecretBytes> password;
  /// Shared so that the session keeps its inline copy and move operations
  /// with the client's type left incomplete here.
  std::shared_ptr<RecoveryClient> recovery;
  std::vector<doc::Pos> object_selection;
  std::optional<MultiSelection> multi_selection;
  std::optional<SelectionExtension> selection_extension;
  std::vector<doc::Pos> edit_positions;

  std::optional<float> goal_x;
  std::uint64_t caret_page_hint = 0;
  std::uint64_t undo_dropped = 0;
  std::uint64_t generation = 1;
  std::uint64_t document_serial = 1;
  std::uint64_t go_back_index = 0;
  bool modified = false;
  bool typing_run = false;
  bool join_undo = false;
  bool autosave = true;
  bool equation_latex_input = false;
  bool equation_normal_text = false;
  bool column_select = false;

  Session() = default;
  Session(Session&&) noexcept = default;
  Session& operator=(Session&&) noexcept = default;
  ~Session();
};

/// Most queued interface requests kept; older ones are dropped first.
inline constexpr std::size_t kMaxUiRequests = 64;
/// Author used when the environment names nobody.
inline constexpr std::string_view kFallbackAuthor = "Quillet User";

/// A new session over the document, with the full command registry.
[[nodiscard]] Session session_new(doc::Document document);
/// The same with a registry of the caller's choosing.
[[nodiscard]] Session session_new_with_registry(doc::Document document,
                                                std::shared_ptr<const CommandRegistry> registry);
/// Installs another document: histories, versions and per-document state go,
/// `document_serial` and `generation` rise, `path` stays for the caller.
void session_replace_document(Session& session, doc::Document document);
/// Queues a request for the interface, keeping the newest 64.
void session_request_ui(Session& session, base::JsonValue request);
/// Writes the words to `custom_dictionary_path`; a failure is only logged.
void session_save_custom_dictionary(Session& session, const std::vector<std::string>& words);
/// Releases every saved version.
void clear_versions(Session& session);

/// The author name from USERNAME, then USER, else "Quillet User"; `lookup`
/// gives a variable's value (none when unset).
[[nodiscard]] std::string author_from_environment(
    const std::function<std::optional<std::string>(const char*)>& lookup);
/// The canonical citation style name for a document setting, else "APA".
[[nodiscard]] std::string citation_style_for(const std::optional<std::string>& setting);

}  // namespace inkwright::engine
