// Reading data of the property records and of the records that only
// property records hold (character, paragraph, section, table, row and cell
// properties, text effects, styles and list definitions): their names as
// messages show them, their required fields and the records whose absent
// keys take values other than the default-constructed record's. Everything
// else follows from the field tables these records carry themselves, so this
// header needs none of the writer's descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include <doc/char_props.h>
#include <doc/numbering.h>
#include <doc/para_props.h>
#include <doc/section_props.h>
#include <doc/style_sheet.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

#include "read/read_core.h"

namespace inkwright::native::read {

using namespace std::string_view_literals;

#define NATIVE_READ_NAME(Type, Name, ...)                              \
  template <>                                                          \
  struct ReadRules<Type> {                                             \
    static constexpr std::string_view name = Name;                     \
    static constexpr FieldRule rules[] = {FieldRule{} __VA_OPT__(, ) __VA_ARGS__}; \
  }
#define NATIVE_READ_VARIANT(Type, ...)                                 \
  template <>                                                          \
  struct ReadRules<Type> {                                             \
    static constexpr FieldRule rules[] = {FieldRule{} __VA_OPT__(, ) __VA_ARGS__}; \
  }
#define NATIVE_READ_FAMILY(Type, Family)                               \
  template <>                                                          \
  struct ReadRules<Type> {                                             \
    static constexpr std::string_view family = Family;                 \
    static constexpr std::string_view expectation = "internally tagged enum " Family; \
  }

template <>
struct ReadTagged<doc::TextFill> {
  static constexpr std::string_view key = "type";
  static constexpr std::span<const std::string_view> names = doc::kTextFillTags;
};
NATIVE_READ_FAMILY(doc::TextFill, "TextFill");

// --- Property records ----------------------------------------------------------

NATIVE_READ_NAME(doc::CharProps, "CharProps");
NATIVE_READ_NAME(doc::ParaProps, "ParaProps");
NATIVE_READ_NAME(doc::SectionProps, "SectionProps");
NATIVE_READ_NAME(doc::TableProps, "TableProps");
NATIVE_READ_NAME(doc::RowProps, "RowProps");
NATIVE_READ_NAME(doc::CellProps, "CellProps");
NATIVE_READ_NAME(doc::PropChange<doc::CharProps>, "PropChange", required("rev"), required("old"));
NATIVE_READ_NAME(doc::PropChange<doc::ParaProps>, "PropChange", required("rev"), required("old"));
NATIVE_READ_NAME(doc::PropChange<doc::SectionProps>, "PropChange", required("rev"), required("old"));
NATIVE_READ_NAME(doc::PropChange<doc::TableProps>, "PropChange", required("rev"), required("old"));
NATIVE_READ_NAME(doc::PropChange<doc::RowProps>, "PropChange", required("rev"), required("old"));
NATIVE_READ_NAME(doc::PropChange<doc::CellProps>, "PropChange", required("rev"), required("old"));
NATIVE_READ_NAME(doc::Ligatures, "Ligatures");
NATIVE_READ_NAME(doc::EastAsianLayout, "EastAsianLayout");
NATIVE_READ_NAME(doc::Border, "Border");
NATIVE_READ_NAME(doc::Borders, "Borders");
NATIVE_READ_NAME(doc::TabStop, "TabStop", required("pos"));
NATIVE_READ_NAME(doc::NumRef, "NumRef", required("num"), required("level"));
NATIVE_READ_NAME(doc::TextFrame, "TextFrame");
NATIVE_READ_NAME(doc::NumChange, "NumChange");
NATIVE_READ_NAME(doc::TextEffects, "TextEffects");
NATIVE_READ_NAME(doc::TextOutline, "TextOutline");
NATIVE_READ_NAME(doc::Shadow, "Shadow");
NATIVE_READ_NAME(doc::Glow, "Glow");
NATIVE_READ_NAME(doc::Reflection, "Reflection");
NATIVE_READ_NAME(doc::GradStop, "GradStop", required("pos"), required("color"));
NATIVE_READ_VARIANT(doc::TextFillSolid, required("color"));
NATIVE_READ_VARIANT(doc::TextFillGradient, required("stops"));
NATIVE_READ_NAME(doc::Columns, "Columns");
NATIVE_READ_NAME(doc::HeaderSet, "HeaderSet");
NATIVE_READ_NAME(doc::LineNumbering, "LineNumbering");
NATIVE_READ_NAME(doc::DocGrid, "DocGrid");
NATIVE_READ_NAME(doc::NoteProps, "NoteProps");
NATIVE_READ_NAME(doc::TableLook, "TableLook");
NATIVE_READ_NAME(doc::TableFloat, "TableFloat");

// --- Styles and numbering ------------------------------------------------------

NATIVE_READ_NAME(doc::StyleSheet, "StyleSheet");
NATIVE_READ_NAME(doc::Style, "Style");
NATIVE_READ_NAME(doc::TableStyleParts, "TableStyleParts");
NATIVE_READ_NAME(doc::PartFormat, "PartFormat");
NATIVE_READ_NAME(doc::Numbering, "Numbering");
NATIVE_READ_NAME(doc::AbstractNum, "AbstractNum");
NATIVE_READ_NAME(doc::Num, "Num");
NATIVE_READ_NAME(doc::Level, "Level");

// --- Record defaults that differ from the default-constructed record --------------

template <>
struct RecordDefault<doc::StyleSheet> {
  static doc::StyleSheet make() { return doc::default_style_sheet(); }
};
template <>
struct RecordDefault<doc::DocGrid> {
  static doc::DocGrid make() {
    doc::DocGrid g;
    g.line_pitch = 18.0f;
    return g;
  }
};
template <>
struct RecordDefault<doc::TextOutline> {
  static doc::TextOutline make() {
    doc::TextOutline o;
    o.color = doc::Rgb{0, 0, 0};
    o.width = 0.75f;
    return o;
  }
};
template <>
struct RecordDefault<doc::Shadow> {
  static doc::Shadow make() {
    doc::Shadow s;
    s.transparency = 60.0f;
    s.blur = 4.0f;
    s.distance = 3.0f;
    s.angle = 45.0f;
    return s;
  }
};
template <>
struct RecordDefault<doc::Glow> {
  static doc::Glow make() {
    doc::Glow g;
    g.color = doc::Rgb{0x15, 0x60, 0x82};
    g.size = 5.0f;
    g.transparency = 60.0f;
    return g;
  }
};
template <>
struct RecordDefault<doc::Reflection> {
  static doc::Reflection make() {
    doc::Reflection r;
    r.transparency = 50.0f;
    r.size = 50.0f;
    r.blur = 0.5f;
    return r;
  }
};
template <>
struct RecordDefault<doc::TableLook> {
  static doc::TableLook make() {
    doc::TableLook look;
    look.header_row = true;
    look.banded_rows = true;
    look.first_column = true;
    return look;
  }
};
template <>
struct RecordDefault<doc::TableProps> {
  static doc::TableProps make() {
    doc::TableProps p;
    p.look = RecordDefault<doc::TableLook>::make();
    return p;
  }
};
template <>
struct RecordDefault<doc::CellProps> {
  static doc::CellProps make() {
    doc::CellProps p;
    p.span = 0;
    return p;
  }
};
// --- Names with aliases ------------------------------------------------------------

template <>
struct EnumAliases<doc::PageVAlign> {
  static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 2> aliases = {
      std::pair{"both"sv, static_cast<std::uint8_t>(doc::PageVAlign::Justify)},
      std::pair{"justified"sv, static_cast<std::uint8_t>(doc::PageVAlign::Justify)}};
  static constexpr std::array expected = {"top"sv, "center"sv, "both"sv, "justified"sv, "justify"sv, "bottom"sv};
};

#undef NATIVE_READ_NAME
#undef NATIVE_READ_VARIANT
#undef NATIVE_READ_FAMILY

}  // namespace inkwright::native::read
