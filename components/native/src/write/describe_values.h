// Native forms of the small values and enumerations of the document model:
// colours, byte blobs, story references, the names of enumerations the model
// does not name itself, and the hand-written forms (line dash, shape fill).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <base/base64.h>
#include <base/unicode.h>
#include <doc/chart.h>
#include <doc/colour.h>
#include <doc/content_control.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/inline_object.h>
#include <doc/math.h>
#include <doc/story_ref.h>

#include <native/record_writer.h>

#include "write/walked_records.h"

namespace inkwright::native {

#define INKWRIGHT_NATIVE_NAMES(Type, ...)                              \
  template <>                                                          \
  struct Names<Type> {                                                 \
    static constexpr std::array names = {__VA_ARGS__};                 \
  }

using namespace std::string_view_literals;

INKWRIGHT_NATIVE_NAMES(doc::PartKind, "header"sv, "footer"sv, "footnote"sv, "endnote"sv, "comment"sv, "textBox"sv);
INKWRIGHT_NATIVE_NAMES(doc::RevisionKind, "insert"sv, "delete"sv, "format"sv);
INKWRIGHT_NATIVE_NAMES(doc::ZoomFit, "onePage"sv, "pageWidth"sv, "textWidth"sv);
INKWRIGHT_NATIVE_NAMES(doc::ChartKind, "column"sv, "columnStacked"sv, "bar"sv, "barStacked"sv, "line"sv, "area"sv,
                       "pie"sv, "doughnut"sv, "scatter"sv);
INKWRIGHT_NATIVE_NAMES(doc::LegendPos, "right"sv, "left"sv, "top"sv, "bottom"sv);
INKWRIGHT_NATIVE_NAMES(doc::ControlLock, "unlocked"sv, "sdtLocked"sv, "contentLocked"sv, "sdtContentLocked"sv);
INKWRIGHT_NATIVE_NAMES(doc::NoteKind, "footnote"sv, "endnote"sv);
INKWRIGHT_NATIVE_NAMES(doc::RubyAlign, "center"sv, "distributeLetter"sv, "distributeSpace"sv, "left"sv, "right"sv,
                       "rightVertical"sv);
INKWRIGHT_NATIVE_NAMES(doc::PtabAlign, "left"sv, "center"sv, "right"sv);
INKWRIGHT_NATIVE_NAMES(doc::PtabRelative, "margin"sv, "indent"sv);
INKWRIGHT_NATIVE_NAMES(doc::WrapKind, "inline"sv, "square"sv, "tight"sv, "through"sv, "topAndBottom"sv,
                       "behindText"sv, "inFrontOfText"sv);
INKWRIGHT_NATIVE_NAMES(doc::WrapSide, "bothSides"sv, "left"sv, "right"sv, "largest"sv);
INKWRIGHT_NATIVE_NAMES(doc::GraphicKind, "chart"sv, "diagram"sv, "ink"sv);
INKWRIGHT_NATIVE_NAMES(doc::ShapeKind, "rectangle"sv, "roundedRectangle"sv, "ellipse"sv, "flowchartOr"sv,
                       "triangle"sv, "rightTriangle"sv, "diamond"sv, "line"sv, "arrow"sv, "star"sv, "heart"sv,
                       "textBox"sv, "freeform"sv, "straightConnector"sv, "elbowConnector"sv, "curvedConnector"sv);
INKWRIGHT_NATIVE_NAMES(doc::GraphicTextAlign, "left"sv, "center"sv, "right"sv);
INKWRIGHT_NATIVE_NAMES(doc::PathGradientShape, "circle"sv, "rect"sv, "shape"sv);
INKWRIGHT_NATIVE_NAMES(doc::TileFlip, "none"sv, "x"sv, "y"sv, "xy"sv);
INKWRIGHT_NATIVE_NAMES(doc::SmartArtLayout, "basicList"sv, "process"sv, "cycle"sv, "hierarchy"sv, "pyramid"sv,
                       "radial"sv, "matrix"sv, "venn"sv);
INKWRIGHT_NATIVE_NAMES(doc::SmartArtColors, "accent1"sv, "accent2"sv, "accent3"sv, "accent4"sv, "accent5"sv,
                       "accent6"sv, "colorful"sv);
INKWRIGHT_NATIVE_NAMES(doc::DashStyle, "solid"sv, "dot"sv, "dash"sv, "longDash"sv, "dashDot"sv, "longDashDot"sv,
                       "longDashDotDot"sv, "systemDash"sv, "systemDot"sv, "systemDashDot"sv,
                       "systemDashDotDot"sv, "custom"sv);

/// The text-box direction and vertical anchor of a text body, kept as numbers
/// by the model.
inline constexpr std::array kTextBoxDirectionNames = {"horz"sv, "vert"sv, "vert270"sv, "stacked"sv};
inline constexpr std::array kVAlignNames = {"top"sv, "center"sv, "bottom"sv};

template <class Out, std::size_t N>
void put_name_at(Out& out, const std::array<std::string_view, N>& names, std::size_t i) {
  out.write_string(i < N ? names[i] : std::string_view{});
}

template <>
struct Special<doc::Rgb> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::Rgb& c) {
    out.begin_array();
    out.write_u64(c.r);
    out.write_u64(c.g);
    out.write_u64(c.b);
    out.end_array();
  }
};

template <>
struct Special<doc::Color> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::Color& c) {
    if (c.is_auto()) {
      out.write_string("Auto");
      return;
    }
    out.begin_object();
    field_key(out, "Rgb");
    Special<doc::Rgb>::write(out, c.rgb);
    out.end_object();
  }
};

template <>
struct Special<doc::Bytes> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::Bytes& bytes) {
    out.write_string(base::base64_encode(bytes));
  }
};

template <>
struct Special<doc::StoryRef> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::StoryRef& s) {
    if (s.is_body()) {
      out.write_string("body");
      return;
    }
    out.begin_object();
    field_key(out, "part");
    out.write_u64(*s.part);
    out.end_object();
  }
};

/// One character written as its UTF-8 text.
template <>
struct Special<char32_t> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, char32_t c) {
    out.write_string(base::encode_utf8(c));
  }
};

template <>
struct Special<doc::LineDash> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::LineDash& d) {
    if (d.style != doc::DashStyle::Custom) {
      out.write_string(name_of(d.style));
      return;
    }
    out.begin_object();
    field_key(out, "custom");
    put(out, d.custom);
    out.end_object();
  }
};

/// A fill: an opaque solid colour is a bare colour array; any other solid fill
/// and every gradient are objects tagged by "type".
template <>
struct Special<doc::Fill> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::Fill& f);
};

template <>
struct Special<doc::GradientKind> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::GradientKind& k) {
    out.begin_object();
    field_key(out, "type");
    if (const auto* lin = std::get_if<doc::LinearGradient>(&k)) {
      out.write_string("linear");
      field_key(out, "angle");
      put(out, lin->angle);
      field_key(out, "scaled");
      out.write_bool(lin->scaled);
    } else {
      const auto& path = std::get<doc::PathGradient>(k);
      out.write_string("path");
      field_key(out, "shape");
      put(out, path.shape);
      field_key(out, "focus");
      put(out, path.focus);
    }
    out.end_object();
  }
};

template <>
struct Special<doc::PathSeg> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::PathSeg& s) {
    if (std::holds_alternative<doc::PathClose>(s)) {
      out.write_string("close");
      return;
    }
    out.begin_object();
    if (const auto* m = std::get_if<doc::PathMove>(&s)) {
      field_key(out, "move");
      put(out, std::array<float, 2>{m->x, m->y});
    } else if (const auto* l = std::get_if<doc::PathLine>(&s)) {
      field_key(out, "line");
      put(out, std::array<float, 2>{l->x, l->y});
    } else {
      field_key(out, "cubic");
      put(out, std::get<doc::PathCubic>(s).pts);
    }
    out.end_object();
  }
};

#undef INKWRIGHT_NATIVE_NAMES

}  // namespace inkwright::native
