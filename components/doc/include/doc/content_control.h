// Content controls: the typed fields a document offers its reader, carried by
// ControlStart objects inside text and by the control wraps of tables, rows
// and cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <doc/char_props.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

enum class ControlLock : std::uint8_t { Unlocked, SdtLocked, ContentLocked, SdtContentLocked };

struct ListItem {
  std::string display;
  std::string value;
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

struct ControlRichText { friend bool operator==(const ControlRichText&, const ControlRichText&) = default; };
struct ControlText {
  bool multi_line = false;
  friend bool operator==(const ControlText&, const ControlText&) = default;
};
struct ControlCheckBox {
  bool checked = false;
  char32_t checked_char = 0x2612;
  std::string checked_font = "MS Gothic";
  char32_t unchecked_char = 0x2610;
  std::string unchecked_font = "MS Gothic";
  friend bool operator==(const ControlCheckBox&, const ControlCheckBox&) = default;
};
struct ControlComboBox {
  std::vector<ListItem> items;
  std::string last_value;
  friend bool operator==(const ControlComboBox&, const ControlComboBox&) = default;
};
struct ControlDropDown {
  std::vector<ListItem> items;
  std::string last_value;
  friend bool operator==(const ControlDropDown&, const ControlDropDown&) = default;
};
struct ControlDate {
  std::string full_date;
  std::string format;
  std::string lid;
  std::string calendar;
  std::string store_as;
  friend bool operator==(const ControlDate&, const ControlDate&) = default;
};
struct ControlPicture { friend bool operator==(const ControlPicture&, const ControlPicture&) = default; };
struct ControlGallery {
  bool list = false;
  std::string gallery;
  std::string category;
  bool unique = false;
  friend bool operator==(const ControlGallery&, const ControlGallery&) = default;
};
struct ControlRepeatingSection {
  std::string title;
  bool no_insert_delete = false;
  friend bool operator==(const ControlRepeatingSection&, const ControlRepeatingSection&) = default;
};
struct ControlRepeatingSectionItem {
  friend bool operator==(const ControlRepeatingSectionItem&, const ControlRepeatingSectionItem&) = default;
};

using ControlKind = std::variant<ControlRichText, ControlText, ControlCheckBox, ControlComboBox, ControlDropDown,
                                 ControlDate, ControlPicture, ControlGallery, ControlRepeatingSection,
                                 ControlRepeatingSectionItem>;

struct ContentControl {
  INKWRIGHT_RECORD_OUT_OF_LINE(ContentControl);
  std::optional<std::int64_t> id;
  std::string tag;
  std::string title;
  ControlLock lock = ControlLock::Unlocked;
  std::string placeholder;
  bool showing_placeholder = false;
  bool temporary = false;
  ControlKind kind;
  std::string placeholder_text;
  bool block = false;
  std::string rpr_xml;
  std::optional<CharProps> run_props;
  std::vector<std::string> extra;
  std::string end_pr_xml;
  friend bool operator==(const ContentControl&, const ContentControl&) = default;
};

/// The controls that start at a table, row or cell, and the number of
/// block-level controls that end right after it.
struct ControlWrap {
  std::vector<ContentControl> open;
  std::uint32_t close = 0;
  friend bool operator==(const ControlWrap&, const ControlWrap&) = default;
};

/// A new control of that kind with every other field empty and the kind's
/// placeholder text.
[[nodiscard]] ContentControl new_content_control(ControlKind kind);

}  // namespace inkwright::doc
