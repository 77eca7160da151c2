// Reading data of the native records, beside the field tables the writer
// walks: each record's name as messages show it, the fields that are
// required (or that an array must reach), and the records whose absent keys
// take values other than the default-constructed record's. Everything not
// listed here follows from the field tables: an absent key keeps the record
// default, an optional value takes null as unset.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include <doc/block.h>
#include <doc/content_control.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/freeform.h>
#include <doc/inline_object.h>
#include <doc/math.h>
#include <doc/numbering.h>
#include <doc/paragraph.h>
#include <doc/style_sheet.h>
#include <doc/table.h>

#include "read/read_core.h"
#include "write/describe_records.h"
#include "write/describe_values.h"
#include <native/native_read.h>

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

// --- Records only the reader describes -----------------------------------------

template <>
struct ReadDescribe<doc::LinearGradient> {
  using R = doc::LinearGradient;
  static constexpr auto fields = std::tuple{doc::field("angle", &R::angle), doc::field("scaled", &R::scaled)};
};
template <>
struct ReadDescribe<doc::PathGradient> {
  using R = doc::PathGradient;
  static constexpr auto fields = std::tuple{doc::field("shape", &R::shape), doc::field("focus", &R::focus)};
};
template <>
struct ReadDescribe<RecoveryInfo> {
  using R = RecoveryInfo;
  static constexpr auto fields =
      std::tuple{doc::field("id", &R::id), doc::field("name", &R::name), doc::field("savedAt", &R::savedAt)};
};
template <>
struct ReadDescribe<Snapshot> {
  using R = Snapshot;
  static constexpr auto fields = std::tuple{doc::field("version", &R::version), doc::field("info", &R::info),
                                            doc::field("generation", &R::generation),
                                            doc::field("document", &R::document)};
};

template <>
struct ReadTagged<doc::GradientKind> {
  static constexpr std::string_view key = "type";
  static constexpr std::array names = {"linear"sv, "path"sv};
};

/// The tagged form of a shape fill, before the gradient goes behind its
/// shared handle.
using FillForm = std::variant<doc::SolidFill, doc::Gradient>;
template <>
struct ReadTagged<FillForm> {
  static constexpr std::string_view key = "type";
  static constexpr std::array names = {"solid"sv, "gradient"sv};
};

// --- Tagged families -----------------------------------------------------------

NATIVE_READ_FAMILY(doc::InlineObject::Value, "InlineObject");
NATIVE_READ_FAMILY(doc::MNode::Value, "MNode");
NATIVE_READ_FAMILY(doc::GraphicItem, "GraphicItem");
NATIVE_READ_FAMILY(doc::ControlKind, "ControlKind");
NATIVE_READ_FAMILY(doc::TextFill, "TextFill");
NATIVE_READ_FAMILY(doc::GradientKind, "GradientKind");
NATIVE_READ_FAMILY(FillForm, "Tagged");

// --- Document and document-level records -----------------------------------------

NATIVE_READ_NAME(Snapshot, "Snapshot", required("version"), required("info"), required("generation"),
                 required("document"));
NATIVE_READ_NAME(RecoveryInfo, "RecoveryInfo", required("id"), required("name"), required("savedAt"));
NATIVE_READ_NAME(doc::Document, "Document");
NATIVE_READ_NAME(doc::Part, "Part", required("kind"), required("blocks"));
NATIVE_READ_NAME(doc::Comment, "Comment");
NATIVE_READ_NAME(doc::Revision, "Revision");
NATIVE_READ_NAME(doc::BuildingBlock, "BuildingBlock");
NATIVE_READ_NAME(doc::NoteSeparators, "NoteSeparators");
NATIVE_READ_NAME(doc::Watermark, "Watermark", pair_as_array("size"));
NATIVE_READ_NAME(doc::Settings, "Settings");
NATIVE_READ_NAME(doc::PagePicture, "PagePicture");
NATIVE_READ_NAME(doc::Zoom, "Zoom", required("percent"), in_array("fit"));
NATIVE_READ_NAME(doc::MathProps, "MathProps");
NATIVE_READ_NAME(doc::CoreProps, "CoreProps");
NATIVE_READ_NAME(doc::CustomProp, "CustomProp");
NATIVE_READ_NAME(doc::Source, "Source");

/// The two keys of a text body that the model keeps as numbers.
template <>
struct ReadRules<doc::TextBody> {
  static constexpr std::string_view name = "TextBody";
  template <class C, std::size_t I>
  static Status read_computed(C& c, std::integral_constant<std::size_t, I>, doc::TextBody& body) {
    if constexpr (I == 0)
      return read_name_index(c, body.vert, kTextBoxDirectionNames);
    else
      return read_name_index(c, body.anchor, kVAlignNames);
  }
};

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

// --- Blocks ----------------------------------------------------------------------

/// Every paragraph read takes a change stamp of its own.
template <>
struct ReadRules<doc::Paragraph> {
  static constexpr std::string_view name = "Paragraph";
  static constexpr FieldRule rules[] = {required("text"), required("runs")};
  static void finish(doc::Paragraph& p) { p.rev = doc::next_rev(); }
};
NATIVE_READ_NAME(doc::Run, "Run", named_int("len", "usize", Absent::Required));
NATIVE_READ_NAME(doc::Table, "Table", required("grid"), required("rows"));
NATIVE_READ_NAME(doc::Row, "Row", required("cells"));
NATIVE_READ_NAME(doc::Cell, "Cell", required("blocks"));
NATIVE_READ_NAME(doc::ControlWrap, "ControlWrap");
NATIVE_READ_NAME(doc::ContentControl, "ContentControl");
NATIVE_READ_NAME(doc::ListItem, "ListItem");
NATIVE_READ_VARIANT(doc::ControlCheckBox, required("checked"), required("checkedChar"), required("checkedFont"),
                    required("uncheckedChar"), required("uncheckedFont"));
NATIVE_READ_VARIANT(doc::ControlComboBox, required("items"));
NATIVE_READ_VARIANT(doc::ControlDropDown, required("items"));

// --- Inline objects ----------------------------------------------------------------

NATIVE_READ_VARIANT(doc::object::Image, required("media"), required("w"), required("h"));
NATIVE_READ_VARIANT(doc::object::Graphic, required("w"), required("h"), required("graphic"));
NATIVE_READ_VARIANT(doc::object::Shape, required("kind"), required("w"), required("h"), in_array("fill"),
                    in_array("stroke"));
NATIVE_READ_VARIANT(doc::object::Group, required("w"), required("h"), required("ch_w"), required("ch_h"),
                    required("children"));
NATIVE_READ_VARIANT(doc::object::Field, required("instr"));
NATIVE_READ_VARIANT(doc::object::FieldStart, required("instr"));
NATIVE_READ_VARIANT(doc::object::ControlStart, required("control"));
NATIVE_READ_VARIANT(doc::object::NoteRef, required("kind"), required("id"));
NATIVE_READ_VARIANT(doc::object::BookmarkStart, required("name"));
NATIVE_READ_VARIANT(doc::object::BookmarkEnd, required("name"));
NATIVE_READ_VARIANT(doc::object::CommentStart, required("id"));
NATIVE_READ_VARIANT(doc::object::CommentEnd, required("id"));
NATIVE_READ_VARIANT(doc::object::PermStart, required("id"));
NATIVE_READ_VARIANT(doc::object::PermEnd, required("id"));
NATIVE_READ_VARIANT(doc::object::Ruby, required("base"), required("ruby"), required("size"), required("raise"));
NATIVE_READ_VARIANT(doc::object::Opaque, required("format"), required("xml"));
NATIVE_READ_NAME(doc::GroupChild, "GroupChild", required("x"), required("y"), required("obj"));

/// The equation object's `math`, which the writer leaves out when it has no nodes.
template <>
struct ReadRules<doc::object::Equation> {
  static constexpr FieldRule rules[] = {required("linear")};
  template <class C, std::size_t I>
  static Status read_computed(C& c, std::integral_constant<std::size_t, I>, doc::object::Equation& e) {
    return read_value(c, e.math);
  }
};

// --- Equations ---------------------------------------------------------------------

NATIVE_READ_NAME(doc::Math, "Math");
NATIVE_READ_VARIANT(doc::MRun, required("text"));
NATIVE_READ_VARIANT(doc::MFrac, required("num"), required("den"));
NATIVE_READ_VARIANT(doc::MScript, required("kind"), required("base"));
NATIVE_READ_VARIANT(doc::MRad, required("e"));
NATIVE_READ_VARIANT(doc::MNary, required("chr"), required("e"));
NATIVE_READ_VARIANT(doc::MDelim, in_array("beg"), in_array("end"), required("elems"));
NATIVE_READ_VARIANT(doc::MFunc, required("name"), required("e"));
NATIVE_READ_VARIANT(doc::MLim, required("upper"), required("e"), required("lim"));
NATIVE_READ_VARIANT(doc::MAcc, required("chr"), required("e"));
NATIVE_READ_VARIANT(doc::MBar, required("top"), required("e"));
NATIVE_READ_VARIANT(doc::MBorderBox, required("e"));
NATIVE_READ_VARIANT(doc::MBoxed, required("e"));
NATIVE_READ_VARIANT(doc::MGroupChr, required("chr"), required("top"), required("e"));
NATIVE_READ_VARIANT(doc::MEqArr, required("rows"));
NATIVE_READ_VARIANT(doc::MMatrix, required("rows"));
NATIVE_READ_VARIANT(doc::MPhant, required("e"));

// --- Drawings ----------------------------------------------------------------------

NATIVE_READ_NAME(doc::Float, "Float");
NATIVE_READ_NAME(doc::AltText, "AltText");
NATIVE_READ_NAME(doc::WrapPolygon, "WrapPolygon");
NATIVE_READ_NAME(doc::Graphic, "Graphic", required("kind"));
NATIVE_READ_VARIANT(doc::GraphicShape, required("rect"), required("kind"), in_array("fill"), in_array("stroke"));
NATIVE_READ_VARIANT(doc::GraphicPath, required("segs"), in_array("fill"), in_array("stroke"));
NATIVE_READ_VARIANT(doc::GraphicText, required("rect"), required("text"), required("size"), required("color"));
NATIVE_READ_VARIANT(doc::GraphicImage, required("rect"), required("media"));
NATIVE_READ_NAME(doc::Embedded, "Embedded", required("xml"), required("refs"));
NATIVE_READ_NAME(doc::EmbeddedRef, "EmbeddedRef", required("id"), required("kind"), required("target"),
                 required("external"));
NATIVE_READ_NAME(doc::SmartArtSpec, "SmartArtSpec", required("layout"));
NATIVE_READ_NAME(doc::SmartArtItem, "SmartArtItem", required("text"));
NATIVE_READ_NAME(doc::ChartSpec, "ChartSpec", required("type"));
NATIVE_READ_NAME(doc::ChartSeries, "ChartSeries", required("name"));
NATIVE_READ_NAME(doc::Freeform, "Freeform");
NATIVE_READ_NAME(doc::FreePath, "FreePath");
NATIVE_READ_NAME(doc::ShapeEffects, "ShapeEffects");
NATIVE_READ_NAME(doc::ShapeExtra, "ShapeExtra");
NATIVE_READ_NAME(doc::TextWarp, "TextWarp", required("preset"));
NATIVE_READ_NAME(doc::ConnEnd, "ConnEnd", required("id"), required("site"));
NATIVE_READ_NAME(doc::CanvasStyle, "CanvasStyle");
NATIVE_READ_VARIANT(doc::SolidFill, required("color"));
NATIVE_READ_NAME(doc::Gradient, "Gradient", required("stops"), required("kind"));
NATIVE_READ_VARIANT(doc::LinearGradient, required("angle"));
NATIVE_READ_VARIANT(doc::PathGradient, required("shape"), required("focus"));

#undef NATIVE_READ_NAME
#undef NATIVE_READ_VARIANT
#undef NATIVE_READ_FAMILY

// --- Record defaults that differ from the default-constructed record --------------

template <>
struct RecordDefault<doc::Document> {
  static doc::Document make() { return doc::document_new(); }
};
template <>
struct RecordDefault<doc::StyleSheet> {
  static doc::StyleSheet make() { return doc::default_style_sheet(); }
};
template <>
struct RecordDefault<doc::Watermark> {
  static doc::Watermark make() {
    doc::Watermark w;
    w.text = "DRAFT";
    w.font = "Aptos";
    w.color = doc::Rgb{192, 192, 192};
    w.diagonal = true;
    w.semitransparent = true;
    return w;
  }
};
template <>
struct RecordDefault<doc::MathProps> {
  static doc::MathProps make() {
    doc::MathProps m;
    m.wrapIndent = 72.0f;
    return m;
  }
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
template <>
struct RecordDefault<doc::Float> {
  static doc::Float make() {
    doc::Float f;
    f.v_rel = doc::AnchorRel::Column;
    return f;
  }
};
template <>
struct RecordDefault<doc::GraphicText> {
  static doc::GraphicText make() {
    doc::GraphicText t;
    t.align = doc::GraphicTextAlign::Center;
    return t;
  }
};
template <>
struct RecordDefault<doc::MDelim> {
  static doc::MDelim make() {
    doc::MDelim d;
    d.beg = std::nullopt;
    d.end = std::nullopt;
    d.sep = std::nullopt;
    return d;
  }
};

// --- Names with aliases ------------------------------------------------------------

template <>
struct EnumAliases<doc::PageVAlign> {
  static constexpr std::array<std::pair<std::string_view, doc::PageVAlign>, 2> aliases = {
      std::pair{"both"sv, doc::PageVAlign::Justify}, std::pair{"justified"sv, doc::PageVAlign::Justify}};
  static constexpr std::array expected = {"top"sv, "center"sv, "both"sv, "justified"sv, "justify"sv, "bottom"sv};
};

}  // namespace inkwright::native::read
