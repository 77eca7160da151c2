// Debug text forms of model records, plain (one line) or pretty (indented by
// four spaces per level), walked over the same field tables as the native
// writers: record name, then every field, unset optional values included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <base/unicode.h>
#include <doc/block.h>
#include <doc/colour.h>
#include <doc/para_props.h>

#include "write/describe_records.h"
#include <native/record_writer.h>

namespace inkwright::native {

/// Builds one debug text; records, tuples and lists open and close around
/// their items.
class DebugOut {
 public:
  DebugOut(std::string& out, bool pretty) : m_out(out), m_pretty(pretty) {}

  void open_record(std::string_view name) { open('r', name); }
  void open_tuple(std::string_view name) { open('t', name); }
  void open_list() { open('l', {}); }
  /// Before each field of a record (its name) or item of a tuple or list.
  void item(std::string_view field_name = {});
  void close();
  void atom(std::string_view text) { m_out.append(text); }

 private:
  struct Frame {
    char kind;
    std::size_t count;
  };
  void open(char kind, std::string_view name);
  void indent(std::size_t depth) { m_out.append(4 * depth, ' '); }

  std::string& m_out;
  bool m_pretty;
  std::vector<Frame> m_stack;
};

/// Numbers, texts and names in their debug spellings.
[[nodiscard]] std::string debug_f32(float v);
[[nodiscard]] std::string debug_f64(double v);
[[nodiscard]] std::string debug_text(std::string_view text);
/// A written name ("dotDash") as a variant name ("DotDash").
[[nodiscard]] std::string debug_variant_name(std::string_view json_name);
/// A field name from its native key ("underlineColor" -> "underline_color").
[[nodiscard]] std::string debug_field_name(std::string_view record, std::string_view key);

/// The name a record prints under.
template <class T> struct DebugName;
template <class T> concept HasDebugName = requires { DebugName<T>::name; };

#define NATIVE_DEBUG_NAME(Type, Name)               \
  template <>                                       \
  struct DebugName<Type> {                          \
    static constexpr std::string_view name = Name;  \
  }
NATIVE_DEBUG_NAME(doc::Border, "Border");
NATIVE_DEBUG_NAME(doc::Borders, "Borders");
NATIVE_DEBUG_NAME(doc::TabStop, "TabStop");
NATIVE_DEBUG_NAME(doc::NumRef, "NumRef");
NATIVE_DEBUG_NAME(doc::TextFrame, "TextFrame");
NATIVE_DEBUG_NAME(doc::EastAsianLayout, "EastAsianLayout");
NATIVE_DEBUG_NAME(doc::Ligatures, "Ligatures");
NATIVE_DEBUG_NAME(doc::TableFloat, "TableFloat");
NATIVE_DEBUG_NAME(doc::TableLook, "TableLook");
NATIVE_DEBUG_NAME(doc::TableProps, "TableProps");
NATIVE_DEBUG_NAME(doc::RowProps, "RowProps");
NATIVE_DEBUG_NAME(doc::CellProps, "CellProps");
NATIVE_DEBUG_NAME(doc::CharProps, "CharProps");
NATIVE_DEBUG_NAME(doc::ParaProps, "ParaProps");
NATIVE_DEBUG_NAME(doc::SectionProps, "SectionProps");
NATIVE_DEBUG_NAME(doc::Columns, "Columns");
NATIVE_DEBUG_NAME(doc::HeaderSet, "HeaderSet");
NATIVE_DEBUG_NAME(doc::LineNumbering, "LineNumbering");
NATIVE_DEBUG_NAME(doc::DocGrid, "DocGrid");
NATIVE_DEBUG_NAME(doc::NoteProps, "NoteProps");
NATIVE_DEBUG_NAME(doc::NumChange, "NumChange");
NATIVE_DEBUG_NAME(doc::PropChange<doc::CharProps>, "PropChange");
NATIVE_DEBUG_NAME(doc::PropChange<doc::ParaProps>, "PropChange");
NATIVE_DEBUG_NAME(doc::PropChange<doc::TableProps>, "PropChange");
NATIVE_DEBUG_NAME(doc::PropChange<doc::RowProps>, "PropChange");
NATIVE_DEBUG_NAME(doc::PropChange<doc::CellProps>, "PropChange");
NATIVE_DEBUG_NAME(doc::PropChange<doc::SectionProps>, "PropChange");
NATIVE_DEBUG_NAME(doc::TextEffects, "TextEffects");
NATIVE_DEBUG_NAME(doc::TextOutline, "TextOutline");
NATIVE_DEBUG_NAME(doc::Shadow, "Shadow");
NATIVE_DEBUG_NAME(doc::Glow, "Glow");
NATIVE_DEBUG_NAME(doc::Reflection, "Reflection");
NATIVE_DEBUG_NAME(doc::GradStop, "GradStop");
NATIVE_DEBUG_NAME(doc::Gradient, "Gradient");
NATIVE_DEBUG_NAME(doc::TextWarp, "TextWarp");
NATIVE_DEBUG_NAME(doc::ConnEnd, "ConnEnd");
NATIVE_DEBUG_NAME(doc::ShapeExtra, "ShapeExtra");
NATIVE_DEBUG_NAME(doc::ShapeEffects, "ShapeEffects");
NATIVE_DEBUG_NAME(doc::Graphic, "Graphic");
NATIVE_DEBUG_NAME(doc::Embedded, "Embedded");
NATIVE_DEBUG_NAME(doc::EmbeddedRef, "EmbeddedRef");
NATIVE_DEBUG_NAME(doc::WrapPolygon, "WrapPolygon");
NATIVE_DEBUG_NAME(doc::ChartSpec, "ChartSpec");
NATIVE_DEBUG_NAME(doc::ChartSeries, "ChartSeries");
NATIVE_DEBUG_NAME(doc::SmartArtSpec, "SmartArtSpec");
NATIVE_DEBUG_NAME(doc::SmartArtItem, "SmartArtItem");
NATIVE_DEBUG_NAME(doc::CanvasStyle, "CanvasStyle");
NATIVE_DEBUG_NAME(doc::Paragraph, "Paragraph");
NATIVE_DEBUG_NAME(doc::Run, "Run");
NATIVE_DEBUG_NAME(doc::Table, "Table");
NATIVE_DEBUG_NAME(doc::Row, "Row");
NATIVE_DEBUG_NAME(doc::Cell, "Cell");
NATIVE_DEBUG_NAME(doc::ControlWrap, "ControlWrap");
NATIVE_DEBUG_NAME(doc::ContentControl, "ContentControl");
NATIVE_DEBUG_NAME(doc::ListItem, "ListItem");
NATIVE_DEBUG_NAME(doc::GraphicShape, "Shape");
NATIVE_DEBUG_NAME(doc::GraphicPath, "Path");
NATIVE_DEBUG_NAME(doc::GraphicText, "Text");
NATIVE_DEBUG_NAME(doc::GraphicImage, "Image");
NATIVE_DEBUG_NAME(doc::TextFillNone, "None");
NATIVE_DEBUG_NAME(doc::TextFillSolid, "Solid");
NATIVE_DEBUG_NAME(doc::TextFillGradient, "Gradient");
NATIVE_DEBUG_NAME(doc::SolidFill, "Solid");
NATIVE_DEBUG_NAME(doc::Float, "Float");
NATIVE_DEBUG_NAME(doc::AltText, "AltText");
NATIVE_DEBUG_NAME(doc::GroupChild, "GroupChild");
NATIVE_DEBUG_NAME(doc::Freeform, "Freeform");
NATIVE_DEBUG_NAME(doc::FreePath, "FreePath");
NATIVE_DEBUG_NAME(doc::object::Image, "Image");
NATIVE_DEBUG_NAME(doc::object::Graphic, "Graphic");
NATIVE_DEBUG_NAME(doc::object::Shape, "Shape");
NATIVE_DEBUG_NAME(doc::object::Group, "Group");
NATIVE_DEBUG_NAME(doc::object::Field, "Field");
NATIVE_DEBUG_NAME(doc::object::FieldStart, "FieldStart");
NATIVE_DEBUG_NAME(doc::object::FieldEnd, "FieldEnd");
NATIVE_DEBUG_NAME(doc::object::ControlStart, "ControlStart");
NATIVE_DEBUG_NAME(doc::object::ControlEnd, "ControlEnd");
NATIVE_DEBUG_NAME(doc::object::NoteRef, "NoteRef");
NATIVE_DEBUG_NAME(doc::object::BookmarkStart, "BookmarkStart");
NATIVE_DEBUG_NAME(doc::object::BookmarkEnd, "BookmarkEnd");
NATIVE_DEBUG_NAME(doc::object::CommentStart, "CommentStart");
NATIVE_DEBUG_NAME(doc::object::CommentEnd, "CommentEnd");
NATIVE_DEBUG_NAME(doc::object::PermStart, "PermStart");
NATIVE_DEBUG_NAME(doc::object::PermEnd, "PermEnd");
NATIVE_DEBUG_NAME(doc::object::Equation, "Equation");
NATIVE_DEBUG_NAME(doc::object::Ruby, "Ruby");
NATIVE_DEBUG_NAME(doc::object::PositionalTab, "PositionalTab");
NATIVE_DEBUG_NAME(doc::object::Opaque, "Opaque");
NATIVE_DEBUG_NAME(doc::ControlRichText, "RichText");
NATIVE_DEBUG_NAME(doc::ControlText, "Text");
NATIVE_DEBUG_NAME(doc::ControlCheckBox, "CheckBox");
NATIVE_DEBUG_NAME(doc::ControlComboBox, "ComboBox");
NATIVE_DEBUG_NAME(doc::ControlDropDown, "DropDown");
NATIVE_DEBUG_NAME(doc::ControlDate, "Date");
NATIVE_DEBUG_NAME(doc::ControlPicture, "Picture");
NATIVE_DEBUG_NAME(doc::ControlGallery, "Gallery");
NATIVE_DEBUG_NAME(doc::ControlRepeatingSection, "RepeatingSection");
NATIVE_DEBUG_NAME(doc::ControlRepeatingSectionItem, "RepeatingSectionItem");
NATIVE_DEBUG_NAME(doc::Math, "Math");
NATIVE_DEBUG_NAME(doc::MathProps, "MathProps");
NATIVE_DEBUG_NAME(doc::MRun, "Run");
NATIVE_DEBUG_NAME(doc::MFrac, "Frac");
NATIVE_DEBUG_NAME(doc::MScript, "Script");
NATIVE_DEBUG_NAME(doc::MRad, "Rad");
NATIVE_DEBUG_NAME(doc::MNary, "Nary");
NATIVE_DEBUG_NAME(doc::MDelim, "Delim");
NATIVE_DEBUG_NAME(doc::MFunc, "Func");
NATIVE_DEBUG_NAME(doc::MLim, "Lim");
NATIVE_DEBUG_NAME(doc::MAcc, "Acc");
NATIVE_DEBUG_NAME(doc::MBar, "Bar");
NATIVE_DEBUG_NAME(doc::MBorderBox, "BorderBox");
NATIVE_DEBUG_NAME(doc::MBoxed, "Boxed");
NATIVE_DEBUG_NAME(doc::MGroupChr, "GroupChr");
NATIVE_DEBUG_NAME(doc::MEqArr, "EqArr");
NATIVE_DEBUG_NAME(doc::MMatrix, "Matrix");
NATIVE_DEBUG_NAME(doc::MPhant, "Phant");
#undef NATIVE_DEBUG_NAME

template <class T>
void debug(DebugOut& out, const T& v);

template <class T>
void debug_record(DebugOut& out, const T& rec) {
  out.open_record(DebugName<T>::name);
  ::inkwright::doc::apply_fields(
      [&](const auto&... fd) {
        [[maybe_unused]] auto one = [&](const auto& f) {
          if constexpr (!IsComputed<std::decay_t<decltype(f)>>::value) {
            out.item(debug_field_name(DebugName<T>::name, f.name));
            debug(out, rec.*(f.member));
          }
        };
        (one(fd), ...);
      },
      fields_of<T>());
  if constexpr (std::is_same_v<T, doc::Paragraph>) {
    // The change stamp prints too, though the native form leaves it out.
    out.item("rev");
    debug(out, rec.rev);
  }
  out.close();
}

template <class T>
void debug(DebugOut& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out.atom(v ? "true" : "false");
  } else if constexpr (std::is_same_v<T, float>) {
    out.atom(debug_f32(v));
  } else if constexpr (std::is_same_v<T, double>) {
    out.atom(debug_f64(v));
  } else if constexpr (std::is_same_v<T, char32_t>) {
    out.atom(debug_text(base::encode_utf8(v)));
  } else if constexpr (std::is_integral_v<T>) {
    out.atom(std::to_string(v));
  } else if constexpr (std::is_enum_v<T>) {
    out.atom(debug_variant_name(name_of(v)));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.atom(debug_text(v));
  } else if constexpr (std::is_same_v<T, doc::Rgb>) {
    out.open_tuple("Rgb");
    for (auto c : {v.r, v.g, v.b}) {
      out.item();
      debug(out, c);
    }
    out.close();
  } else if constexpr (std::is_same_v<T, doc::Color>) {
    if (v.is_auto()) {
      out.atom("Auto");
      return;
    }
    out.open_tuple("Rgb");
    out.item();
    debug(out, v.rgb);
    out.close();
  } else if constexpr (std::is_same_v<T, doc::LineSpacing>) {
    out.open_tuple(debug_variant_name(name_of(v.rule)));
    out.item();
    debug(out, v.value);
    out.close();
  } else if constexpr (std::is_same_v<T, doc::LineDash>) {
    if (v.style != doc::DashStyle::Custom) {
      out.atom(debug_variant_name(name_of(v.style)));
      return;
    }
    out.open_tuple("Custom");
    out.item();
    debug(out, v.custom);
    out.close();
  } else if constexpr (std::is_same_v<T, doc::GradientKind>) {
    if (const auto* lin = std::get_if<doc::LinearGradient>(&v)) {
      out.open_record("Linear");
      out.item("angle");
      debug(out, lin->angle);
      out.item("scaled");
      debug(out, lin->scaled);
    } else {
      const auto& path = std::get<doc::PathGradient>(v);
      out.open_record("Path");
      out.item("shape");
      debug(out, path.shape);
      out.item("focus");
      debug(out, path.focus);
    }
    out.close();
  } else if constexpr (std::is_same_v<T, doc::InlineObject> || std::is_same_v<T, doc::MNode>) {
    // A union's variant prints under its own name alone.
    debug(out, v.v);
  } else if constexpr (std::is_same_v<T, doc::PathSeg>) {
    if (std::holds_alternative<doc::PathClose>(v)) {
      out.atom("Close");
      return;
    }
    std::vector<float> nums;
    std::string_view name;
    if (const auto* m = std::get_if<doc::PathMove>(&v)) {
      name = "Move";
      nums = {m->x, m->y};
    } else if (const auto* l = std::get_if<doc::PathLine>(&v)) {
      name = "Line";
      nums = {l->x, l->y};
    } else {
      name = "Cubic";
      const auto& p = std::get<doc::PathCubic>(v).pts;
      nums.assign(p.begin(), p.end());
    }
    out.open_tuple(name);
    for (float n : nums) {
      out.item();
      debug(out, n);
    }
    out.close();
  } else if constexpr (std::is_same_v<T, doc::Block>) {
    const bool is_para = v.paragraph() != nullptr;
    out.open_tuple(is_para ? "Para" : "Table");
    out.item();
    if (is_para)
      debug(out, *v.paragraph());
    else
      debug(out, std::get<doc::Table>(v.v));
    out.close();
  } else if constexpr (std::is_same_v<T, doc::Fill>) {
    if (const auto* solid = std::get_if<doc::SolidFill>(&v)) {
      debug_record(out, *solid);
      return;
    }
    out.open_tuple("Gradient");
    out.item();
    debug(out, std::get<doc::Shared<doc::Gradient>>(v));
    out.close();
  } else if constexpr (doc::IsOptional<T>::value || IsShared<T>::value) {
    if (!v) {
      out.atom("None");
      return;
    }
    out.open_tuple("Some");
    out.item();
    debug(out, *v);
    out.close();
  } else if constexpr (IsSharedPtr<T>::value) {
    if (v) debug(out, *v);
  } else if constexpr (doc::IsVector<T>::value || doc::IsArray<T>::value) {
    out.open_list();
    for (const auto& e : v) {
      out.item();
      debug(out, e);
    }
    out.close();
  } else if constexpr (doc::IsPair<T>::value) {
    out.open_tuple({});
    out.item();
    debug(out, v.first);
    out.item();
    debug(out, v.second);
    out.close();
  } else if constexpr (doc::IsVariant<T>::value) {
    std::visit([&](const auto& alt) { debug(out, alt); }, v);
  } else if constexpr (HasDebugName<T> && Record<T>) {
    debug_record(out, v);
  } else {
    static_assert(sizeof(T) == 0, "no debug form for this type");
  }
}

}  // namespace inkwright::native
