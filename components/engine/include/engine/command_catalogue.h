// The static records of every editing command in registry order, the index
// from command id to registry position, and the canonical text of the key
// combinations the records name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::engine {

/// The availability test a command record names. The dispatcher maps each
/// value to its test; `Always` is the shared test that never refuses. The
/// reason a test gives is noted beside it.
enum class AvailabilityTest : std::uint8_t {
  Always,
  UndoTo,             ///< "there is nothing to undo"
  SelectionNotEmpty,  ///< "nothing is selected" (cut, spike)
  InsertSpike,        ///< "leave the equation first", "the Spike is empty"
  ClipboardItems,     ///< "the Clipboard pane is empty"
  OutlineView,        ///< "only in Outline view"
  TextBox,            ///< where a text box may be inserted
  DropCap,            ///< where a drop cap may be set
  EquationAtCaret,    ///< "no equation at the caret"
  EquationEditing,    ///< "not editing an equation"
  TableCommand,       ///< "the cursor isn't in a table"
  CommentText,        ///< "the document is protected"
  MailingsList,       ///< a recipient list is loaded
  MailingsRecords,    ///< recipient records can be previewed or merged
  DrawingObject,      ///< "select a picture or shape first"
  ArrangeableObject,  ///< an object that may be moved or resized
  SizableObject,      ///< an object that may be resized, charts included
  Picture,            ///< "select a picture first"
  FloatingObject,     ///< "select a floating picture or shape first"
  Shape,              ///< "select a shape first"
  ShapeOrCanvas,      ///< a shape or a drawing canvas
  SelectedTextBox,    ///< "select a text box first"
  UnlinkedTextBox,    ///< a text box not linked on yet
  LinkedTextBox,      ///< "select a text box linked to another first"
  GroupMembers,       ///< two or more objects selected
  UngroupableGroup,   ///< "select a group first"
  ShapeFill,          ///< "select a shape first" (shape, text box or canvas)
  ShapeConnect,       ///< "select a connector first"
  SmartArt,           ///< a SmartArt graphic is selected
  Chart,              ///< a chart is selected
  CanvasInsert,       ///< "a drawing canvas can't go inside a text box"
  CanvasSelected,     ///< "select a drawing canvas first"
};

/// The static record of one command. All texts are program constants, so a
/// record owns nothing and is copied by value.
struct CommandInfo {
  /// Area and lower-camel-case action joined by one dot: "table.insertRowAbove".
  std::string_view id;
  /// English display name; interfaces translate it.
  std::string_view label;
  /// Where the command sits: one to four components joined by " › ".
  std::string_view location;
  /// Default key combinations joined by " / "; empty when there is none.
  std::string_view shortcut;
  /// Description of the JSON arguments for agents and listings; "{}" when
  /// the command takes none. Never interpreted by the engine.
  std::string_view params;
  AvailabilityTest available = AvailabilityTest::Always;
  /// True when the command may change the document: it then takes an undo
  /// step and passes the protection gate.
  bool edits = false;
};

/// Number of records in the catalogue.
inline constexpr std::size_t kCommandCount = 646;

/// Every command record, in registry order (position 0 to 645).
[[nodiscard]] std::span<const CommandInfo> command_catalogue();

/// Registry position of the record with this id; nothing for an unknown id.
[[nodiscard]] std::optional<std::size_t> command_position(std::string_view id);

/// The record with this id, or null for an unknown id.
[[nodiscard]] const CommandInfo* find_command(std::string_view id);

/// One step of the registry's join: the list function that supplies the
/// records ("inline" for records written into the registry builder), the
/// registry position of its first record and the number of records.
struct CommandFamily {
  std::string_view source;
  std::size_t first = 0;
  std::size_t count = 0;
};

/// The steps of the join, in order; together they cover the catalogue.
[[nodiscard]] std::span<const CommandFamily> command_families();

/// Separator between the alternatives of a shortcut field.
inline constexpr std::string_view kShortcutSeparator = " / ";

/// The alternatives of a shortcut field in stored order; none for an empty field.
[[nodiscard]] std::vector<std::string_view> shortcut_alternatives(std::string_view field);

/// The canonical text of one key combination: modifiers in the order "Mod+",
/// "Ctrl+", "Alt+", "Shift+", each at most once, then the key name ("Left",
/// "PageUp", "F7", an upper-case character, or "+"). Modifier names are
/// matched ignoring ASCII case; nothing when the text is not a valid
/// combination.
[[nodiscard]] std::optional<std::string> normalize_shortcut(std::string_view text);

}  // namespace inkwright::engine
