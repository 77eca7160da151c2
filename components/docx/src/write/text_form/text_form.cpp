// Canonical text forms: every record prints its name and every field in
// declaration order, by one generic walker fed with field tables. Records
// that list their fields for the native format reuse that list (their
// member names come from the member pointers); the others are listed here.
#include "write/text_form/text_form.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <variant>

#include <base/unicode.h>
#include <doc/block.h>
#include <doc/chart.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/freeform.h>
#include <doc/inline_object.h>
#include <doc/paragraph.h>
#include <doc/section_props.h>
#include <doc/shape_effects.h>
#include <doc/shared.h>
#include <doc/table.h>
#include <doc/table_props.h>

#include "docx/passthrough.h"

namespace inkwright::docx {
namespace {

// ---- Names taken from the compiler ------------------------------------------

template <auto V>
constexpr std::string_view pretty_value() {
  return __PRETTY_FUNCTION__;
}
template <class T>
constexpr std::string_view pretty_type() {
  return __PRETTY_FUNCTION__;
}

// The text after "= " up to the ';' or ']' that ends the template argument.
constexpr std::string_view template_argument(std::string_view pretty) {
  const std::size_t begin = pretty.find("= ") + 2;
  std::size_t end = begin;
  int angle = 0;
  for (; end < pretty.size(); ++end) {
    const char c = pretty[end];
    if (c == '<') ++angle;
    else if (c == '>') --angle;
    else if (angle == 0 && (c == ';' || c == ']')) break;
  }
  return pretty.substr(begin, end - begin);
}

// "a::b::Name<...>" gives "Name".
constexpr std::string_view last_component(std::string_view name) {
  if (const std::size_t lt = name.find('<'); lt != std::string_view::npos) name = name.substr(0, lt);
  if (const std::size_t colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
  return name;
}

template <auto Member>
constexpr std::string_view member_name() {
  std::string_view name = last_component(template_argument(pretty_value<Member>()));
  // A member named after a keyword carries a trailing underscore.
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

template <class T>
constexpr std::string_view type_name() {
  return last_component(template_argument(pretty_type<T>()));
}

template <auto E>
constexpr std::string_view enumerator_name() {
  const std::string_view arg = template_argument(pretty_value<E>());
  // An out-of-range value prints as a cast, "(Type)12".
  if (arg.starts_with('(')) return {};
  return last_component(arg);
}

constexpr std::size_t kMaxEnumerators = 96;

template <class E, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> enumerator_table(std::index_sequence<I...>) {
  return {enumerator_name<static_cast<E>(I)>()...};
}

template <class E>
std::string_view enum_text(E value) {
  static constexpr auto kNames = enumerator_table<E>(std::make_index_sequence<kMaxEnumerators>{});
  const auto i = static_cast<std::size_t>(value);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

// ---- Field tables of records that do not list their own -------------------

template <class T>
struct ManualFields;

template <class T, class M>
struct NamedMember {
  std::string_view name;
  M T::*member;
};
template <class T, class M>
constexpr NamedMember<T, M> named(std::string_view name, M T::*member) {
  return {name, member};
}

#define TF_M(T, m) named(#m, &T::m)
#define TF_RECORD(T, ...)                                          \
  template <>                                                      \
  struct ManualFields<T> {                                         \
    using R = T;                                                   \
    static constexpr auto list = std::tuple{__VA_ARGS__};          \
  };

#define TF_FIELDS_1(T, a) TF_M(T, a)
#define TF_F(m) TF_M(R, m)

TF_RECORD(doc::BuildingBlock, TF_M(doc::BuildingBlock, name), TF_M(doc::BuildingBlock, gallery),
          TF_M(doc::BuildingBlock, category), TF_M(doc::BuildingBlock, description), TF_M(doc::BuildingBlock, guid),
          TF_M(doc::BuildingBlock, style), TF_M(doc::BuildingBlock, types), TF_M(doc::BuildingBlock, behaviors),
          TF_M(doc::BuildingBlock, blocks))
// The change stamp `rev` is not content and is left out.
TF_RECORD(doc::Paragraph, TF_M(doc::Paragraph, text), TF_M(doc::Paragraph, runs), TF_M(doc::Paragraph, props),
          TF_M(doc::Paragraph, mark), TF_M(doc::Paragraph, objects), TF_M(doc::Paragraph, section))
TF_RECORD(doc::Run, TF_M(doc::Run, len), TF_M(doc::Run, props))
TF_RECORD(doc::Table, TF_M(doc::Table, props), TF_M(doc::Table, grid), TF_M(doc::Table, rows),
          TF_M(doc::Table, controls))
TF_RECORD(doc::Row, TF_M(doc::Row, props), TF_M(doc::Row, cells), TF_M(doc::Row, controls))
TF_RECORD(doc::Cell, TF_M(doc::Cell, props), TF_M(doc::Cell, blocks), TF_M(doc::Cell, controls))
TF_RECORD(doc::ControlWrap, TF_M(doc::ControlWrap, open), TF_M(doc::ControlWrap, close))
TF_RECORD(doc::ContentControl, TF_M(doc::ContentControl, id), TF_M(doc::ContentControl, tag),
          TF_M(doc::ContentControl, title), TF_M(doc::ContentControl, lock), TF_M(doc::ContentControl, placeholder),
          TF_M(doc::ContentControl, showing_placeholder), TF_M(doc::ContentControl, temporary),
          TF_M(doc::ContentControl, kind), TF_M(doc::ContentControl, placeholder_text),
          TF_M(doc::ContentControl, block), TF_M(doc::ContentControl, rpr_xml), TF_M(doc::ContentControl, run_props),
          TF_M(doc::ContentControl, extra), TF_M(doc::ContentControl, end_pr_xml))
TF_RECORD(doc::ListItem, TF_M(doc::ListItem, display), TF_M(doc::ListItem, value))
TF_RECORD(doc::ControlText, TF_M(doc::ControlText, multi_line))
TF_RECORD(doc::ControlCheckBox, TF_M(doc::ControlCheckBox, checked), TF_M(doc::ControlCheckBox, checked_char),
          TF_M(doc::ControlCheckBox, checked_font), TF_M(doc::ControlCheckBox, unchecked_char),
          TF_M(doc::ControlCheckBox, unchecked_font))
TF_RECORD(doc::ControlComboBox, TF_M(doc::ControlComboBox, items), TF_M(doc::ControlComboBox, last_value))
TF_RECORD(doc::ControlDropDown, TF_M(doc::ControlDropDown, items), TF_M(doc::ControlDropDown, last_value))
TF_RECORD(doc::ControlDate, TF_M(doc::ControlDate, full_date), TF_M(doc::ControlDate, format),
          TF_M(doc::ControlDate, lid), TF_M(doc::ControlDate, calendar), TF_M(doc::ControlDate, store_as))
TF_RECORD(doc::ControlGallery, TF_M(doc::ControlGallery, list), TF_M(doc::ControlGallery, gallery),
          TF_M(doc::ControlGallery, category), TF_M(doc::ControlGallery, unique))
TF_RECORD(doc::ControlRepeatingSection, TF_M(doc::ControlRepeatingSection, title),
          TF_M(doc::ControlRepeatingSection, no_insert_delete))

namespace ob = doc::object;
TF_RECORD(ob::Image, TF_M(ob::Image, media), TF_M(ob::Image, w), TF_M(ob::Image, h), TF_M(ob::Image, alt),
          TF_M(ob::Image, float_), TF_M(ob::Image, crop), TF_M(ob::Image, ole))
TF_RECORD(ob::Graphic, TF_M(ob::Graphic, w), TF_M(ob::Graphic, h), TF_M(ob::Graphic, alt), TF_M(ob::Graphic, float_),
          TF_M(ob::Graphic, graphic))
TF_RECORD(ob::Shape, TF_M(ob::Shape, kind), TF_M(ob::Shape, w), TF_M(ob::Shape, h), TF_M(ob::Shape, fill),
          TF_M(ob::Shape, stroke), TF_M(ob::Shape, stroke_width), TF_M(ob::Shape, float_), TF_M(ob::Shape, story),
          TF_M(ob::Shape, freeform), TF_M(ob::Shape, effects), TF_M(ob::Shape, extra))
TF_RECORD(ob::Group, TF_M(ob::Group, w), TF_M(ob::Group, h), TF_M(ob::Group, float_), TF_M(ob::Group, ch_w),
          TF_M(ob::Group, ch_h), TF_M(ob::Group, children), TF_M(ob::Group, canvas))
TF_RECORD(ob::Field, TF_M(ob::Field, instr), TF_M(ob::Field, result), TF_M(ob::Field, locked), TF_M(ob::Field, dirty),
          TF_M(ob::Field, code), TF_M(ob::Field, form))
TF_RECORD(ob::FieldStart, TF_M(ob::FieldStart, instr), TF_M(ob::FieldStart, locked), TF_M(ob::FieldStart, dirty))
TF_RECORD(ob::ControlStart, TF_M(ob::ControlStart, control))
TF_RECORD(ob::NoteRef, TF_M(ob::NoteRef, kind), TF_M(ob::NoteRef, id), TF_M(ob::NoteRef, custom))
TF_RECORD(ob::BookmarkStart, TF_M(ob::BookmarkStart, name))
TF_RECORD(ob::BookmarkEnd, TF_M(ob::BookmarkEnd, name))
TF_RECORD(ob::CommentStart, TF_M(ob::CommentStart, id))
TF_RECORD(ob::CommentEnd, TF_M(ob::CommentEnd, id))
TF_RECORD(ob::PermStart, TF_M(ob::PermStart, id), TF_M(ob::PermStart, group), TF_M(ob::PermStart, editor))
TF_RECORD(ob::PermEnd, TF_M(ob::PermEnd, id))
TF_RECORD(ob::Equation, TF_M(ob::Equation, linear), TF_M(ob::Equation, display), TF_M(ob::Equation, math))
TF_RECORD(ob::Ruby, TF_M(ob::Ruby, base), TF_M(ob::Ruby, ruby), TF_M(ob::Ruby, align), TF_M(ob::Ruby, size),
          TF_M(ob::Ruby, raise), TF_M(ob::Ruby, base_size), TF_M(ob::Ruby, lang), TF_M(ob::Ruby, props))
TF_RECORD(ob::PositionalTab, TF_M(ob::PositionalTab, align), TF_M(ob::PositionalTab, relative_to),
          TF_M(ob::PositionalTab, leader))
TF_RECORD(ob::Opaque, TF_M(ob::Opaque, format), TF_M(ob::Opaque, xml), TF_M(ob::Opaque, text))
TF_RECORD(doc::GroupChild, TF_M(doc::GroupChild, x), TF_M(doc::GroupChild, y), TF_M(doc::GroupChild, obj))

TF_RECORD(doc::WrapPolygon, TF_M(doc::WrapPolygon, edited), TF_M(doc::WrapPolygon, points))
TF_RECORD(doc::AltText, TF_M(doc::AltText, text), TF_M(doc::AltText, title), TF_M(doc::AltText, decorative))
TF_RECORD(doc::Float, TF_M(doc::Float, wrap), TF_M(doc::Float, wrap_text), TF_M(doc::Float, h_rel),
          TF_M(doc::Float, v_rel), TF_M(doc::Float, x), TF_M(doc::Float, y), TF_M(doc::Float, h_align),
          TF_M(doc::Float, v_align), TF_M(doc::Float, dist), TF_M(doc::Float, dist_top),
          TF_M(doc::Float, dist_bottom), TF_M(doc::Float, effect), TF_M(doc::Float, rot), TF_M(doc::Float, flip_h),
          TF_M(doc::Float, flip_v), TF_M(doc::Float, wrap_polygon), TF_M(doc::Float, alt), TF_M(doc::Float, hidden),
          TF_M(doc::Float, outside_cell), TF_M(doc::Float, z))
TF_RECORD(doc::PathMove, TF_M(doc::PathMove, x), TF_M(doc::PathMove, y))
TF_RECORD(doc::PathLine, TF_M(doc::PathLine, x), TF_M(doc::PathLine, y))
TF_RECORD(doc::PathCubic, TF_M(doc::PathCubic, pts))
TF_RECORD(doc::GraphicShape, TF_M(doc::GraphicShape, rect), TF_M(doc::GraphicShape, kind),
          TF_M(doc::GraphicShape, fill), TF_M(doc::GraphicShape, stroke), TF_M(doc::GraphicShape, stroke_width))
TF_RECORD(doc::GraphicPath, TF_M(doc::GraphicPath, segs), TF_M(doc::GraphicPath, fill), TF_M(doc::GraphicPath, stroke),
          TF_M(doc::GraphicPath, stroke_width))
TF_RECORD(doc::GraphicText, TF_M(doc::GraphicText, rect), TF_M(doc::GraphicText, text), TF_M(doc::GraphicText, size),
          TF_M(doc::GraphicText, color), TF_M(doc::GraphicText, bold), TF_M(doc::GraphicText, align),
          TF_M(doc::GraphicText, font))
TF_RECORD(doc::GraphicImage, TF_M(doc::GraphicImage, rect), TF_M(doc::GraphicImage, media))
TF_RECORD(doc::SmartArtItem, TF_M(doc::SmartArtItem, text), TF_M(doc::SmartArtItem, level))
TF_RECORD(doc::SmartArtSpec, TF_M(doc::SmartArtSpec, layout), TF_M(doc::SmartArtSpec, items),
          TF_M(doc::SmartArtSpec, colors))
TF_RECORD(doc::EmbeddedRef, TF_M(doc::EmbeddedRef, id), TF_M(doc::EmbeddedRef, kind), TF_M(doc::EmbeddedRef, target),
          TF_M(doc::EmbeddedRef, external))
TF_RECORD(doc::Embedded, TF_M(doc::Embedded, xml), TF_M(doc::Embedded, refs))
TF_RECORD(doc::Graphic, TF_M(doc::Graphic, kind), TF_M(doc::Graphic, items), TF_M(doc::Graphic, w),
          TF_M(doc::Graphic, h), TF_M(doc::Graphic, source), TF_M(doc::Graphic, smart_art), TF_M(doc::Graphic, chart))
TF_RECORD(doc::LinearGradient, TF_M(doc::LinearGradient, angle), TF_M(doc::LinearGradient, scaled))
TF_RECORD(doc::PathGradient, TF_M(doc::PathGradient, shape), TF_M(doc::PathGradient, focus))
TF_RECORD(doc::Gradient, TF_M(doc::Gradient, stops), TF_M(doc::Gradient, kind), TF_M(doc::Gradient, tile),
          TF_M(doc::Gradient, rot_with_shape), TF_M(doc::Gradient, flip))
TF_RECORD(doc::SolidFill, TF_M(doc::SolidFill, color), TF_M(doc::SolidFill, transparency))
TF_RECORD(doc::TextWarp, TF_M(doc::TextWarp, preset), TF_M(doc::TextWarp, adj))
TF_RECORD(doc::ConnEnd, TF_M(doc::ConnEnd, id), TF_M(doc::ConnEnd, site))
TF_RECORD(doc::LineDash, TF_M(doc::LineDash, style), TF_M(doc::LineDash, custom))
TF_RECORD(doc::ShapeExtra, TF_M(doc::ShapeExtra, id), TF_M(doc::ShapeExtra, warp), TF_M(doc::ShapeExtra, start),
          TF_M(doc::ShapeExtra, end), TF_M(doc::ShapeExtra, arrow_start), TF_M(doc::ShapeExtra, arrow_end),
          TF_M(doc::ShapeExtra, corner), TF_M(doc::ShapeExtra, dash), TF_M(doc::ShapeExtra, outline_fill))
TF_RECORD(doc::CanvasStyle, TF_M(doc::CanvasStyle, fill), TF_M(doc::CanvasStyle, stroke),
          TF_M(doc::CanvasStyle, stroke_width))
TF_RECORD(doc::ShapeEffects, TF_M(doc::ShapeEffects, shadow), TF_M(doc::ShapeEffects, glow),
          TF_M(doc::ShapeEffects, soft_edge))
TF_RECORD(doc::ChartSeries, TF_M(doc::ChartSeries, name), TF_M(doc::ChartSeries, values))
TF_RECORD(doc::ChartSpec, TF_M(doc::ChartSpec, kind), TF_M(doc::ChartSpec, categories), TF_M(doc::ChartSpec, series),
          TF_M(doc::ChartSpec, title), TF_M(doc::ChartSpec, legend), TF_M(doc::ChartSpec, data_labels))

TF_RECORD(doc::Math, TF_M(doc::Math, nodes), TF_M(doc::Math, omml), TF_M(doc::Math, jc), TF_M(doc::Math, linear))
TF_RECORD(doc::MRun, TF_M(doc::MRun, text), TF_M(doc::MRun, sty), TF_M(doc::MRun, scr), TF_M(doc::MRun, nor),
          TF_M(doc::MRun, lit), TF_M(doc::MRun, size), TF_M(doc::MRun, color), TF_M(doc::MRun, font),
          TF_M(doc::MRun, brk))
TF_RECORD(doc::MFrac, TF_M(doc::MFrac, kind), TF_M(doc::MFrac, num), TF_M(doc::MFrac, den))
TF_RECORD(doc::MScript, TF_M(doc::MScript, kind), TF_M(doc::MScript, base), TF_M(doc::MScript, sub),
          TF_M(doc::MScript, sup))
TF_RECORD(doc::MRad, TF_M(doc::MRad, deg), TF_M(doc::MRad, deg_hide), TF_M(doc::MRad, e))
TF_RECORD(doc::MNary, TF_M(doc::MNary, chr), TF_M(doc::MNary, lim_loc), TF_M(doc::MNary, grow),
          TF_M(doc::MNary, sub_hide), TF_M(doc::MNary, sup_hide), TF_M(doc::MNary, sub), TF_M(doc::MNary, sup),
          TF_M(doc::MNary, e))
TF_RECORD(doc::MDelim, TF_M(doc::MDelim, beg), TF_M(doc::MDelim, end), TF_M(doc::MDelim, sep),
          TF_M(doc::MDelim, grow), TF_M(doc::MDelim, shp_match), TF_M(doc::MDelim, elems))
TF_RECORD(doc::MFunc, TF_M(doc::MFunc, name), TF_M(doc::MFunc, e))
TF_RECORD(doc::MLim, TF_M(doc::MLim, upper), TF_M(doc::MLim, e), TF_M(doc::MLim, lim))
TF_RECORD(doc::MAcc, TF_M(doc::MAcc, chr), TF_M(doc::MAcc, e))
TF_RECORD(doc::MBar, TF_M(doc::MBar, top), TF_M(doc::MBar, e))
TF_RECORD(doc::MBorderBox, TF_M(doc::MBorderBox, hide), TF_M(doc::MBorderBox, strike), TF_M(doc::MBorderBox, e))
TF_RECORD(doc::MBoxed, TF_M(doc::MBoxed, e))
TF_RECORD(doc::MGroupChr, TF_M(doc::MGroupChr, chr), TF_M(doc::MGroupChr, top), TF_M(doc::MGroupChr, e))
TF_RECORD(doc::MEqArr, TF_M(doc::MEqArr, rows))
TF_RECORD(doc::MMatrix, TF_M(doc::MMatrix, rows), TF_M(doc::MMatrix, col_jc))
TF_RECORD(doc::MPhant, TF_M(doc::MPhant, show), TF_M(doc::MPhant, zero_wid), TF_M(doc::MPhant, zero_asc),
          TF_M(doc::MPhant, zero_desc), TF_M(doc::MPhant, e))

#undef TF_RECORD
#undef TF_M
#undef TF_FIELDS_1
#undef TF_F

template <class T>
concept HasManualFields = requires { ManualFields<T>::list; };

template <class T> struct IsStdOptional : std::false_type {};
template <class T> struct IsStdOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsBox : std::false_type {};
template <class T> struct IsBox<doc::Box<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<doc::Shared<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// ---- Scalars -----------------------------------------------------------------

bool is_grapheme_extend(char32_t c) {
  using GC = base::GeneralCategory;
  const GC gc = base::general_category(c);
  if (gc == GC::NonspacingMark || gc == GC::EnclosingMark) return true;
  // Other_Grapheme_Extend: spacing vowel signs that extend, the half-width
  // sound marks, emoji modifiers and the tag characters.
  static constexpr char32_t kSingles[] = {0x09BE, 0x09D7, 0x0B3E, 0x0B57, 0x0BBE, 0x0BD7, 0x0CC2, 0x0CD5,
                                          0x0CD6, 0x0D3E, 0x0D57, 0x0DCF, 0x0DDF, 0x1B35, 0x200C, 0x302E,
                                          0x302F, 0xFF9E, 0xFF9F, 0x1133E, 0x11357, 0x114B0, 0x114BD, 0x115AF,
                                          0x11930, 0x1D165};
  for (char32_t s : kSingles)
    if (s == c) return true;
  return (c >= 0x1D16E && c <= 0x1D172) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

bool is_printable(char32_t c) {
  using GC = base::GeneralCategory;
  switch (base::general_category(c)) {
    case GC::Control:
    case GC::Format:
    case GC::Surrogate:
    case GC::PrivateUse:
    case GC::Unassigned:
    case GC::LineSeparator:
    case GC::ParagraphSeparator:
      return false;
    case GC::SpaceSeparator:
      return c == U' ';
    default:
      return true;
  }
}

void put_escaped_char(std::string& out, char32_t c, char quote) {
  switch (c) {
    case U'\\': out += "\\\\"; return;
    case U'\n': out += "\\n"; return;
    case U'\r': out += "\\r"; return;
    case U'\t': out += "\\t"; return;
    case U'\0': out += "\\0"; return;
    default: break;
  }
  if (c == static_cast<char32_t>(quote)) {
    out += '\\';
    out += quote;
    return;
  }
  if (is_grapheme_extend(c) || !is_printable(c)) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(c), 16);
    out += "\\u{";
    out.append(buf, r.ptr);
    out += '}';
    return;
  }
  base::append_utf8(out, c);
}

// Shortest round-trip digits and decimal exponent, laid out positionally or
// in scientific form by magnitude.
template <class F>
std::string float_text(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string out;
  if (std::signbit(value)) out += '-';
  const F mag = std::fabs(value);
  if (mag == F(0)) return out + "0.0";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e_at = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_at))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  std::from_chars(sci.data() + e_at + 1 + (sci[e_at + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  if (mag >= F(1e16) || mag < F(1e-4)) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    out += std::to_string(exponent);
    return out;
  }
  const int n = static_cast<int>(digits.size());
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (exponent + 1 >= n) {
    out += digits;
    out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    out += ".0";
  } else {
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out += '.';
    out.append(digits, static_cast<std::size_t>(exponent + 1));
  }
  return out;
}

// ---- The walker ---------------------------------------------------------------

class Writer {
 public:
  explicit Writer(TextSink& sink) : m_sink(sink) {}
  ~Writer() { flush(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void raw(std::string_view s) {
    m_buf.append(s);
    if (m_buf.size() >= 4096) flush();
  }
  void flush() {
    if (!m_buf.empty()) m_sink.write(m_buf);
    m_buf.clear();
  }
  std::string& buf() { return m_buf; }

  template <class T>
  void value(const T& v);

  template <class R, class Fields>
  void record_fields(std::string_view name, const R& r, const Fields& fields);

  template <class R, std::size_t... I>
  void listed_fields(std::string_view name, const R& r, std::index_sequence<I...>);

  template <class V>
  void variant(const V& v);

 private:
  TextSink& m_sink;
  std::string m_buf;
};

template <class R, class Fields>
void Writer::record_fields(std::string_view name, const R& r, const Fields& fields) {
  raw(name);
  if constexpr (std::tuple_size_v<Fields> != 0) {
    raw(" { ");
    bool first = true;
    std::apply(
        [&](const auto&... fd) {
          (
              [&] {
                if (!first) raw(", ");
                first = false;
                raw(fd.name);
                raw(": ");
                value(r.*(fd.member));
              }(),
              ...);
        },
        fields);
    raw(" }");
  }
}

template <class R, std::size_t... I>
void Writer::listed_fields(std::string_view name, const R& r, std::index_sequence<I...>) {
  raw(name);
  if constexpr (sizeof...(I) != 0) {
    raw(" { ");
    (
        [&] {
          if (I != 0) raw(", ");
          // A record that lists its own fields: the member's declared name.
          raw(member_name<doc::field_at<I>(R::fields).member>());
          raw(": ");
          value(r.*(doc::field_at<I>(R::fields).member));
        }(),
        ...);
    raw(" }");
  }
}

// Names of a variant's alternatives, with the family prefix the model's
// types carry dropped ("MFrac" is the node kind "Frac").
template <class V, class Alt>
std::string_view alternative_name() {
  std::string_view name = type_name<Alt>();
  auto drop = [&](std::string_view prefix) {
    if (name.starts_with(prefix) && name.size() > prefix.size()) name.remove_prefix(prefix.size());
  };
  if constexpr (std::is_same_v<V, doc::MNode::Value>) drop("M");
  else if constexpr (std::is_same_v<V, doc::ControlKind>) drop("Control");
  else if constexpr (std::is_same_v<V, doc::PathSeg>) drop("Path");
  else if constexpr (std::is_same_v<V, doc::GraphicItem>) drop("Graphic");
  else if constexpr (std::is_same_v<V, doc::TextFill>) drop("TextFill");
  else if constexpr (std::is_same_v<V, doc::GradientKind>) {}
  return name;
}

template <class T>
constexpr bool is_record_v = doc::HasFields<T> || HasManualFields<T>;

template <class V>
void Writer::variant(const V& v) {
  std::visit(
      [&](const auto& alt) {
        using A = std::decay_t<decltype(alt)>;
        const std::string_view name = alternative_name<V, A>();
        if constexpr (std::is_same_v<A, doc::MRun>) {
          // The run kind holds its run record.
          raw(name);
          raw("(");
          value(alt);
          raw(")");
        } else if constexpr (HasManualFields<A>) {
          record_fields(name, alt, ManualFields<A>::list);
        } else if constexpr (doc::HasFields<A>) {
          listed_fields(name, alt, std::make_index_sequence<std::decay_t<decltype(A::fields)>::size>{});
        } else if constexpr (std::is_empty_v<A>) {
          raw(name);
        } else {
          // Shared<Gradient> of a fill: the kind named after what it holds.
          raw(type_name<std::decay_t<decltype(*alt)>>());
          raw("(");
          value(alt);
          raw(")");
        }
      },
      v);
}

template <class T>
void Writer::value(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    raw(v ? "true" : "false");
  } else if constexpr (std::is_same_v<T, char32_t>) {
    std::string& b = buf();
    b += '\'';
    put_escaped_char(b, v, '\'');
    b += '\'';
  } else if constexpr (std::is_integral_v<T>) {
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(v));
    raw(std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp)));
  } else if constexpr (std::is_floating_point_v<T>) {
    raw(float_text(v));
  } else if constexpr (std::is_enum_v<T>) {
    raw(enum_text(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::string& b = buf();
    b += '"';
    const std::string_view s = v;
    for (std::size_t i = 0; i < s.size();) {
      const auto ch = base::decode_utf8(s, i);
      put_escaped_char(b, ch.code_point, '"');
      i += ch.length == 0 ? 1 : ch.length;
    }
    b += '"';
    if (b.size() >= 4096) flush();
  } else if constexpr (std::is_same_v<T, doc::Rgb>) {
    raw("Rgb(");
    value(v.r);
    raw(", ");
    value(v.g);
    raw(", ");
    value(v.b);
    raw(")");
  } else if constexpr (std::is_same_v<T, doc::Color>) {
    if (v.is_auto()) {
      raw("Auto");
    } else {
      raw("Rgb(");
      value(v.rgb);
      raw(")");
    }
  } else if constexpr (std::is_same_v<T, doc::LineSpacing>) {
    raw(enum_text(v.rule));
    raw("(");
    value(v.value);
    raw(")");
  } else if constexpr (std::is_same_v<T, doc::MNode>) {
    variant(v.v);
  } else if constexpr (std::is_same_v<T, doc::InlineObject>) {
    variant(v.v);
  } else if constexpr (std::is_same_v<T, doc::Block>) {
    variant(v.v);
  } else if constexpr (IsStdOptional<T>::value || IsBox<T>::value) {
    if (v.has_value()) {
      raw("Some(");
      value(*v);
      raw(")");
    } else {
      raw("None");
    }
  } else if constexpr (IsShared<T>::value || IsSharedPtr<T>::value) {
    // Sharing is invisible; an empty reference is the absent value.
    if (v) {
      value(*v);
    } else {
      raw("None");
    }
  } else if constexpr (doc::IsPair<T>::value) {
    raw("(");
    value(v.first);
    raw(", ");
    value(v.second);
    raw(")");
  } else if constexpr (doc::IsMap<T>::value) {
    raw("[");
    bool first = true;
    for (const auto& [k, val] : v) {
      if (!first) raw(", ");
      first = false;
      raw("(");
      value(k);
      raw(", ");
      value(val);
      raw(")");
    }
    raw("]");
  } else if constexpr (doc::IsVector<T>::value || doc::IsArray<T>::value) {
    raw("[");
    bool first = true;
    for (const auto& e : v) {
      if (!first) raw(", ");
      first = false;
      value(e);
    }
    raw("]");
  } else if constexpr (doc::IsVariant<T>::value) {
    variant(v);
  } else if constexpr (HasManualFields<T>) {
    record_fields(type_name<T>(), v, ManualFields<T>::list);
  } else if constexpr (doc::HasFields<T>) {
    listed_fields(type_name<T>(), v, std::make_index_sequence<std::decay_t<decltype(T::fields)>::size>{});
  } else if constexpr (std::is_empty_v<T>) {
    raw(type_name<T>());
  } else {
    static_assert(sizeof(T) == 0, "no canonical text for this type");
  }
}

template <class T>
void render(TextSink& sink, const T& v) {
  Writer w(sink);
  w.value(v);
}

}  // namespace

void FnvTextSink::write(std::string_view bytes) {
  for (char c : bytes) {
    m_state ^= static_cast<unsigned char>(c);
    m_state *= 0x100000001b3ull;
  }
}

std::string FnvTextSink::hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(15 - i)] = kDigits[(m_state >> (4 * i)) & 0xF];
  return out;
}

void canonical_text(TextSink& sink, std::span<const doc::BuildingBlock> glossary) {
  Writer w(sink);
  w.raw("[");
  bool first = true;
  for (const doc::BuildingBlock& b : glossary) {
    if (!first) w.raw(", ");
    first = false;
    w.value(b);
  }
  w.raw("]");
}
void canonical_text(TextSink& sink, const doc::BuildingBlock& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::BlockList& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::InlineObject& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::CharProps& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::ParaProps& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::SectionProps& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::TableProps& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::RowProps& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::CellProps& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::ContentControl& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::Math& value) { render(sink, value); }
void canonical_text(TextSink& sink, const doc::MNode& value) { render(sink, value); }

std::string canonical_f32(float value) { return float_text(value); }
std::string canonical_f64(double value) { return float_text(value); }
std::string canonical_string(std::string_view text) {
  std::string out;
  StringTextSink sink(out);
  render(sink, std::string(text));
  return out;
}
std::string canonical_char(char32_t c) {
  std::string out;
  StringTextSink sink(out);
  render(sink, c);
  return out;
}

std::string glossary_text_fingerprint(std::span<const doc::BuildingBlock> glossary) {
  FnvTextSink sink;
  canonical_text(sink, glossary);
  return sink.hex();
}

bool glossary_changed(const doc::Document& document) {
  const std::string now = glossary_text_fingerprint(document.glossary);
  const auto it = document.passthrough.find(std::string(kKeyGlossaryRead));
  if (it == document.passthrough.end()) return now != glossary_text_fingerprint({});
  if (!it->second) return true;
  const auto& stored = *it->second;
  const std::string_view read(reinterpret_cast<const char*>(stored.data()), stored.size());
  return read != now;
}

}  // namespace inkwright::docx
