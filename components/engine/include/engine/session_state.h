// The records a session keeps beside its document: multi-range selections,
// view state, preferences, per-family memory and the caches.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <base/json.h>
#include <doc/block_list.h>
#include <doc/char_props.h>
#include <doc/document.h>
#include <doc/para_props.h>
#include <doc/pos.h>

namespace inkwright::engine {

/// A block of table cells that a selection covers.
struct CellBlock {
  doc::StoryRef story;
  doc::Path table_path;  ///< the table's cell path
  std::uint32_t first_row = 0;
  std::uint32_t last_row = 0;
  std::uint32_t first_col = 0;  ///< grid columns, inclusive
  std::uint32_t last_col = 0;
  bool full_rows = false;  ///< the block spans every grid column of its rows
  friend bool operator==(const CellBlock&, const CellBlock&) = default;
};

/// The further ranges of a column or cell-block selection. Counts only while
/// the session's selection equals `primary`.
struct MultiSelection {
  doc::Selection primary;
  std::vector<doc::Selection> ranges;
  std::optional<CellBlock> cell_block;
  std::array<float, 2> point{0.0f, 0.0f};  ///< anchor and focus corner x in points
  friend bool operator==(const MultiSelection&, const MultiSelection&) = default;
};

/// The widened selection shown after an extension, and the one the keys made.
struct SelectionExtension {
  doc::Selection shown;
  doc::Selection raw;
  friend bool operator==(const SelectionExtension&, const SelectionExtension&) = default;
};

enum class ViewMode : std::uint8_t { Print, Web, Draft, Outline, Read };

struct DrawState {
  std::string tool;  ///< empty: no drawing tool active
  friend bool operator==(const DrawState&, const DrawState&) = default;
};

/// Outline view: headings collapsed, by the shared identity of their block.
struct OutlineState {
  std::vector<std::uint64_t> collapsed;
  std::uint8_t show_level = 0;  ///< 0: all levels
  bool first_line_only = false;
  bool hide_formatting = false;
  friend bool operator==(const OutlineState&, const OutlineState&) = default;
};

/// How the document is being looked at.
struct ViewState {
  float zoom = 1.0f;
  ViewMode mode = ViewMode::Print;
  bool read_mode = false;
  bool focus_mode = false;
  bool full_screen_view = false;
  bool marks = false;
  bool ruler = true;
  bool gridlines = false;
  bool table_gridlines = true;
  bool nav_pane = false;
  bool styles_pane = false;
  bool style_inspector = false;
  bool comments_pane = false;
  bool clipboard_pane = false;
  bool smart_art_pane = false;
  bool accessibility_pane = false;
  bool alt_text_pane = false;
  bool format_shape_pane = false;
  bool multi_page = false;
  bool single_column = false;
  std::string fit;
  bool dark_mode = false;
  bool show_markup = true;
  bool track_changes_pane = false;
  bool proofing = true;
  std::string numeral = "arabic";
  bool hide_ink = false;
  DrawState draw;
  bool field_codes = false;
  bool hide_white_space = false;
  OutlineState outline;
  bool design_mode = false;
  bool full_screen = false;
  std::optional<float> read_column_width;
  std::optional<float> read_line_spacing;
  float read_text_size = 1.0f;
  float web_width = 800.0f;
  float read_page_width = 300.0f;
  float read_page_height = 500.0f;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

/// The automatic-correction preferences the session reads.
struct AutoCorrectPrefs {
  bool enabled = true;
  bool smart_quotes = true;
  bool dashes = true;
  bool bullets = true;
  bool numbering = true;
  bool auto_add_first_letter = true;
  bool auto_add_initial_caps = true;
  std::vector<std::string> exceptions;
  std::vector<std::string> initial_caps_exceptions;
};

/// Editing and proofing preferences.
struct EditingPrefs {
  std::optional<std::string> region;
  std::optional<std::string> default_language;
  std::optional<std::string> measurement_units;
  bool hidden_marks = false;
  bool print_markup = true;
  /// Typed text replaces a selection rather than going in front of it.
  bool typing_replaces_selection = true;
  /// Typed characters take the place of those after the caret.
  bool overtype = false;
  AutoCorrectPrefs autocorrect;
};

struct Locale {
  std::string language = "en";
  std::string region = "US";
  std::optional<std::string> paper;  ///< none: the region's
  std::optional<std::string> units;  ///< none: the region's
};

/// The user's shortcut changes, by canonical shortcut text.
struct KeyboardChanges {
  std::map<std::string, std::string> assigned;
  std::set<std::string> removed;
  friend bool operator==(const KeyboardChanges&, const KeyboardChanges&) = default;
};

/// The user's ribbon: reordered and added tabs and the quick access list.
struct RibbonCustomization {
  base::JsonValue tabs;
  std::vector<std::string> quick_access;
};

/// What text entry last corrected automatically, and where its step sits.
struct AutoCorrectEvent {
  std::string first_letter_word;
  std::optional<std::string> initial_caps_word;
  std::optional<std::uint64_t> undo_position;
};

/// The blocks and media of the last cut or copy.
struct ClipboardContent {
  doc::BlockList blocks;
  std::map<std::string, doc::SharedBytes> media;
};

struct ClipboardItem {
  std::string text;
  ClipboardContent content;
};

/// The last tracked cut: its text, author and deletion revision.
struct PendingCut {
  std::string text;
  std::string author;
  std::uint32_t revision = 0;
};

/// Find and replace state; the highlight list is cached by generation.
struct FindState {
  std::string find_text;
  std::string replace_text;
  base::JsonValue options;
  std::vector<doc::Selection> matches;
  /// Index in `matches` of the match last selected.
  std::size_t current = 0;
  bool highlight_all = false;
  std::optional<std::pair<std::uint64_t, std::vector<doc::Selection>>> highlights;
};

struct MacroStep {
  std::string id;
  base::JsonValue args;
  friend bool operator==(const MacroStep&, const MacroStep&) = default;
};
struct MacroRecording {
  std::string name;
  std::vector<MacroStep> steps;
};
struct Macro {
  std::vector<MacroStep> steps;
};

struct SavedVersion {
  std::string label;
  std::string time;
  doc::Document document;
};

/// Mail-merge state; only the preview flag is the framework's business.
struct MailMergeState {
  base::JsonValue source;
  bool preview = false;
};

/// The equation being edited: its placeholder's position and the node path.
struct EquationEdit {
  doc::Pos pos;
  std::vector<std::uint32_t> path;
  friend bool operator==(const EquationEdit&, const EquationEdit&) = default;
};

/// Password bytes, overwritten with zeros (spare capacity included) before
/// the memory is released.
class SecretBytes {
public:
  SecretBytes() = default;
  explicit SecretBytes(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  SecretBytes(const SecretBytes& other) : m_bytes(other.m_bytes) {}
  SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)) { other.m_bytes = {}; }
  SecretBytes& operator=(const SecretBytes& other);
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  ~SecretBytes() { wipe(); }

  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  /// Zeros every byte of the buffer's capacity and empties it.
  void wipe() noexcept;

private:
  std::vector<std::uint8_t> m_bytes;
};

/// Shared read-aloud state; speaking happens on its own thread.
struct ReadAloudState {
  std::mutex lock;
  bool speaking = false;
  std::uint64_t cancel = 0;
};
struct ReadAloudHandle {
  std::shared_ptr<ReadAloudState> state;
  bool disabled = false;
};
/// A new idle handle; disabled when INKWRIGHT_SPEECH is "off".
[[nodiscard]] ReadAloudHandle read_aloud_new();
/// Stops speech under way.
void read_aloud_stop(const ReadAloudHandle& handle);

/// The session's end of crash recovery (recovery_client.h).
struct RecoveryClient;

/// Whether the author may edit a protected document somewhere.
struct EditableRegions {
  std::size_t editable_controls = 0;
  bool author_may_edit = false;
  friend bool operator==(const EditableRegions&, const EditableRegions&) = default;
};

/// The regions of the protected document for one author, keyed by document
/// serial, generation and author text; filled through a read-only session.
struct EditableRegionsCache {
  std::mutex lock;
  struct Entry {
    std::uint64_t document_serial = 0;
    std::uint64_t generation = 0;
    std::string author;
    EditableRegions regions;
  };
  std::optional<Entry> entry;
  std::uint64_t computed = 0;  ///< how often the regions were computed afresh
};

/// The word being typed, for proofing during layout.
struct TypingHint {
  doc::Pos pos;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  friend bool operator==(const TypingHint&, const TypingHint&) = default;
};

}  // namespace inkwright::engine
