// Reading data of the native records, beside the field tables the writer
// walks: each record's name as messages show it, the fields that are
// required (or that an array must reach), and the records whose absent keys
// take values other than the default-constructed record's. Everything not
// listed here follows from the field tables: an absent key keeps the record
// default, an optional value takes null as unset. The property records'
// data is in read_rules_props.h.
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
#include "read/read_rules_props.h"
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
  static constexpr auto fields = doc::FieldList{doc::field("angle", &R::angle), doc::field("scaled", &R::scaled)};
};
template <>
struct ReadDescribe<doc::PathGradient> {
  using R = doc::PathGradient;
  static constexpr auto fields = doc::FieldList{doc::field("shape", &R::shape), doc::field("focus", &R::focus)};
};
template <>
struct ReadDescribe<RecoveryInfo> {
  using R = RecoveryInfo;
  static constexpr auto fields =
      doc::FieldList{doc::field("id", &R::id), doc::field("name", &R::name), doc::field("savedAt", &R::savedAt)};
};
template <>
struct ReadDescribe<Snapshot> {
  using R = Snapshot;
  static constexpr auto fields = doc::FieldList{doc::field("version", &R::version), doc::field("info", &R::info),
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

}  // namespace inkwright::native::read
