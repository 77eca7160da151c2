// Field tables of the model records for the native format: one table per
// record, keys in field order with their leave-out tests. The property
// records (character, paragraph, table, section, effects) carry their own
// tables in the model; the records below are described here.
#pragma once

#include <tuple>

#include <doc/block.h>
#include <doc/chart.h>
#include <doc/content_control.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/inline_object.h>
#include <doc/math.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <doc/shape_effects.h>
#include <doc/table.h>

#include "write/describe_values.h"
#include <native/record_writer.h>

#include "write/walked_records.h"

namespace inkwright::native {

using doc::field;
using doc::kJsonOmitDefault;
using doc::kJsonOmitEmpty;
using doc::kJsonOmitFalse;
using doc::kJsonOmitUnset;
using doc::kJsonOmitZero;

#define INKWRIGHT_NATIVE_NAMES(Type, ...)              \
  template <>                                          \
  struct Names<Type> {                                 \
    static constexpr std::array names = {__VA_ARGS__}; \
  }
INKWRIGHT_NATIVE_NAMES(doc::MathJc, "centerGroup"sv, "center"sv, "left"sv, "right"sv);
INKWRIGHT_NATIVE_NAMES(doc::BrkBin, "before"sv, "after"sv, "repeat"sv);
INKWRIGHT_NATIVE_NAMES(doc::BrkBinSub, "minusMinus"sv, "minusPlus"sv, "plusMinus"sv);
INKWRIGHT_NATIVE_NAMES(doc::MathSty, "plain"sv, "bold"sv, "italic"sv, "boldItalic"sv);
INKWRIGHT_NATIVE_NAMES(doc::MathScr, "roman"sv, "script"sv, "fraktur"sv, "doubleStruck"sv, "sansSerif"sv,
                       "monospace"sv);
INKWRIGHT_NATIVE_NAMES(doc::FracKind, "bar"sv, "skewed"sv, "linear"sv, "noBar"sv);
INKWRIGHT_NATIVE_NAMES(doc::ScriptKind, "sup"sv, "sub"sv, "subSup"sv, "pre"sv);
INKWRIGHT_NATIVE_NAMES(doc::LimLoc, "undOvr"sv, "subSup"sv);
INKWRIGHT_NATIVE_NAMES(doc::ColJc, "center"sv, "left"sv, "right"sv);
#undef INKWRIGHT_NATIVE_NAMES

#define NATIVE_DESCRIBE(Type, ...)                              \
  template <>                                                   \
  struct Describe<Type> {                                       \
    using R = Type;                                             \
    static constexpr auto fields = doc::FieldList{__VA_ARGS__};     \
  }

// --- Document and its stories ------------------------------------------------

NATIVE_DESCRIBE(doc::Document,
                field("body", &R::body), field("lastSection", &R::lastSection), field("parts", &R::parts),
                field("styles", &R::styles), field("numbering", &R::numbering), field("comments", &R::comments),
                field("revisions", &R::revisions), field("settings", &R::settings), field("core", &R::core),
                field("sources", &R::sources), field("customProps", &R::customProps),
                field<kJsonOmitEmpty>("footnoteSeparators", &R::footnoteSeparators),
                field<kJsonOmitEmpty>("endnoteSeparators", &R::endnoteSeparators),
                field<kJsonOmitEmpty>("media", &R::media), field<kJsonOmitEmpty>("passthrough", &R::passthrough),
                field<kJsonOmitEmpty>("glossary", &R::glossary));

NATIVE_DESCRIBE(doc::TextBody,
                computed("vert", [](auto& out, const R& b) { put_name_at(out, kTextBoxDirectionNames, b.vert); }),
                computed("anchor", [](auto& out, const R& b) { put_name_at(out, kVAlignNames, b.anchor); }),
                field("next", &R::next), field("inset", &R::inset), field("autoFit", &R::autoFit),
                field<kJsonOmitUnset>("autoColor", &R::autoColor));

NATIVE_DESCRIBE(doc::Part, field("kind", &R::kind), field("blocks", &R::blocks),
                field<kJsonOmitDefault>("body", &R::body));

NATIVE_DESCRIBE(doc::Paragraph, field("text", &R::text), field("runs", &R::runs),
                field<kJsonOmitEmpty>("props", &R::props), field<kJsonOmitEmpty>("mark", &R::mark),
                field<kJsonOmitEmpty>("objects", &R::objects), field<kJsonOmitUnset>("section", &R::section));

// A record with nothing set equals the default one, so "empty" is the cheap
// form of the default test here.
NATIVE_DESCRIBE(doc::Run, field("len", &R::len), field<kJsonOmitEmpty>("props", &R::props));

NATIVE_DESCRIBE(doc::Table, field("props", &R::props), field("grid", &R::grid), field("rows", &R::rows),
                field<kJsonOmitEmpty>("controls", &R::controls));
NATIVE_DESCRIBE(doc::Row, field("props", &R::props), field("cells", &R::cells),
                field<kJsonOmitEmpty>("controls", &R::controls));
NATIVE_DESCRIBE(doc::Cell, field("props", &R::props), field("blocks", &R::blocks),
                field<kJsonOmitEmpty>("controls", &R::controls));

/// A block is one object: "kind" first, then the paragraph's or table's keys.
template <>
struct Special<doc::Block> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::Block& b) {
    out.begin_object();
    field_key(out, "kind");
    if (const auto* p = b.paragraph()) {
      out.write_string("para");
      put_fields(out, *p);
    } else {
      out.write_string("table");
      put_fields(out, std::get<doc::Table>(b.v));
    }
    out.end_object();
  }
};

NATIVE_DESCRIBE(doc::Pos, field("story", &R::story), field("path", &R::path), field("off", &R::off));

// --- Document-level records -------------------------------------------------

NATIVE_DESCRIBE(doc::NoteSeparators, field("separator", &R::separator),
                field("continuationSeparator", &R::continuationSeparator),
                field("continuationNotice", &R::continuationNotice));

NATIVE_DESCRIBE(doc::Comment, field("author", &R::author), field("initials", &R::initials), field("date", &R::date),
                field("parent", &R::parent), field("resolved", &R::resolved), field("part", &R::part),
                field<kJsonOmitUnset>("durableId", &R::durableId), field<kJsonOmitUnset>("dateUtc", &R::dateUtc));

NATIVE_DESCRIBE(doc::Revision, field("kind", &R::kind), field("author", &R::author), field("date", &R::date),
                field<kJsonOmitUnset>("move_name", &R::move_name));

NATIVE_DESCRIBE(doc::BuildingBlock, field("name", &R::name), field("gallery", &R::gallery),
                field("category", &R::category), field<kJsonOmitEmpty>("description", &R::description),
                field<kJsonOmitEmpty>("guid", &R::guid), field<kJsonOmitEmpty>("style", &R::style),
                field<kJsonOmitEmpty>("types", &R::types), field<kJsonOmitEmpty>("behaviors", &R::behaviors),
                field("blocks", &R::blocks));

NATIVE_DESCRIBE(doc::Source, field("tag", &R::tag), field("kind", &R::kind), field("author", &R::author),
                field("title", &R::title), field("year", &R::year), field("publisher", &R::publisher),
                field("city", &R::city), field("journal", &R::journal), field("volume", &R::volume),
                field("pages", &R::pages), field("url", &R::url), field("editor", &R::editor),
                field("edition", &R::edition), field("issue", &R::issue), field("month", &R::month),
                field("day", &R::day), field("accessed", &R::accessed), field("doi", &R::doi));

NATIVE_DESCRIBE(doc::CustomProp, field("name", &R::name), field("kind", &R::kind), field("value", &R::value));

NATIVE_DESCRIBE(doc::CoreProps, field("title", &R::title), field("subject", &R::subject),
                field("creator", &R::creator), field("keywords", &R::keywords),
                field("description", &R::description), field("category", &R::category),
                field("lastModifiedBy", &R::lastModifiedBy), field("created", &R::created),
                field("modified", &R::modified), field("revision", &R::revision));

NATIVE_DESCRIBE(doc::Watermark, field("text", &R::text), field("font", &R::font), field("color", &R::color),
                field("diagonal", &R::diagonal), field("semitransparent", &R::semitransparent),
                field<kJsonOmitUnset>("size", &R::size));

NATIVE_DESCRIBE(doc::PagePicture, field("media", &R::media), field("fill_type", &R::fill_type),
                field("title", &R::title));

NATIVE_DESCRIBE(doc::Zoom, field("percent", &R::percent), field("fit", &R::fit));

NATIVE_DESCRIBE(doc::MathProps, field("brkBin", &R::brkBin), field("brkBinSub", &R::brkBinSub),
                field("wrapIndent", &R::wrapIndent), field("wrapRight", &R::wrapRight));

NATIVE_DESCRIBE(doc::Settings, field("trackChanges", &R::trackChanges), field("trackMoves", &R::trackMoves),
                field("defaultTab", &R::defaultTab), field("evenOddHeaders", &R::evenOddHeaders),
                field("mirrorMargins", &R::mirrorMargins), field("autoHyphenation", &R::autoHyphenation),
                field("hyphenationZone", &R::hyphenationZone), field("hyphenateCaps", &R::hyphenateCaps),
                field("consecutiveHyphenLimit", &R::consecutiveHyphenLimit), field("pageColor", &R::pageColor),
                field("pagePicture", &R::pagePicture), field("watermark", &R::watermark),
                field("majorFont", &R::majorFont), field("minorFont", &R::minorFont),
                field("themeColors", &R::themeColors), field("themeName", &R::themeName),
                field("footnoteFormat", &R::footnoteFormat), field("endnoteFormat", &R::endnoteFormat),
                field<kJsonOmitEmpty>("footnotePr", &R::footnotePr),
                field<kJsonOmitEmpty>("endnotePr", &R::endnotePr), field("protection", &R::protection),
                field<kJsonOmitFalse>("protectFormatting", &R::protectFormatting),
                field<kJsonOmitEmpty>("protectHash", &R::protectHash), field("compatMode", &R::compatMode),
                field<kJsonOmitEmpty>("romanFonts", &R::romanFonts),
                field<kJsonOmitFalse>("sumParagraphSpacing", &R::sumParagraphSpacing),
                field("allowSpaceOfSameStyleInTable", &R::allowSpaceOfSameStyleInTable),
                field("gridH", &R::gridH), field("gridV", &R::gridV), field<kJsonOmitUnset>("math", &R::math),
                field<kJsonOmitUnset>("bibStyle", &R::bibStyle),
                field<kJsonOmitUnset>("attachedTemplate", &R::attachedTemplate),
                field("linkStyles", &R::linkStyles), field<kJsonOmitUnset>("zoom", &R::zoom),
                field<kJsonOmitFalse>("removePersonalInfo", &R::removePersonalInfo),
                field<kJsonOmitFalse>("removeDateTime", &R::removeDateTime));

// --- Charts, SmartArt and shape data -----------------------------------------

NATIVE_DESCRIBE(doc::ChartSeries, field("name", &R::name), field("values", &R::values));
NATIVE_DESCRIBE(doc::ChartSpec, field("type", &R::kind), field("categories", &R::categories),
                field("series", &R::series), field("title", &R::title), field("legend", &R::legend),
                field("dataLabels", &R::data_labels));

NATIVE_DESCRIBE(doc::SmartArtItem, field("text", &R::text), field("level", &R::level));
NATIVE_DESCRIBE(doc::SmartArtSpec, field("layout", &R::layout), field("items", &R::items),
                field("colors", &R::colors));

NATIVE_DESCRIBE(doc::ShapeEffects, field<kJsonOmitUnset>("shadow", &R::shadow),
                field<kJsonOmitUnset>("glow", &R::glow), field<kJsonOmitUnset>("softEdge", &R::soft_edge));

NATIVE_DESCRIBE(doc::TextWarp, field("preset", &R::preset), field<kJsonOmitEmpty>("adj", &R::adj));
NATIVE_DESCRIBE(doc::ConnEnd, field("id", &R::id), field("site", &R::site));
NATIVE_DESCRIBE(doc::ShapeExtra, field<kJsonOmitZero>("id", &R::id), field<kJsonOmitUnset>("warp", &R::warp),
                field<kJsonOmitUnset>("start", &R::start), field<kJsonOmitUnset>("end", &R::end),
                field<kJsonOmitFalse>("arrowStart", &R::arrow_start),
                field<kJsonOmitFalse>("arrowEnd", &R::arrow_end), field<kJsonOmitUnset>("corner", &R::corner),
                field<kJsonOmitDefault>("dash", &R::dash), field<kJsonOmitUnset>("outlineFill", &R::outline_fill));

NATIVE_DESCRIBE(doc::SolidFill, field("color", &R::color), field("transparency", &R::transparency));
NATIVE_DESCRIBE(doc::Gradient, field("stops", &R::stops), field("kind", &R::kind),
                field<kJsonOmitUnset>("tile", &R::tile), field("rotWithShape", &R::rot_with_shape),
                field<kJsonOmitDefault>("flip", &R::flip));

template <class Out>
void Special<doc::Fill>::write(Out& out, const doc::Fill& f) {
  if (const auto* solid = std::get_if<doc::SolidFill>(&f)) {
    if (solid->transparency == 0.0f) {
      put(out, solid->color);
      return;
    }
    out.begin_object();
    field_key(out, "type");
    out.write_string("solid");
    put_fields(out, *solid);
    out.end_object();
    return;
  }
  out.begin_object();
  field_key(out, "type");
  out.write_string("gradient");
  const auto& g = std::get<doc::Shared<doc::Gradient>>(f);
  if (g) put_fields(out, *g);
  out.end_object();
}

// --- Drawings --------------------------------------------------------------

NATIVE_DESCRIBE(doc::WrapPolygon, field("edited", &R::edited), field("points", &R::points));
NATIVE_DESCRIBE(doc::AltText, field<kJsonOmitEmpty>("text", &R::text), field<kJsonOmitEmpty>("title", &R::title),
                field<kJsonOmitFalse>("decorative", &R::decorative));
NATIVE_DESCRIBE(doc::Float, field("wrap", &R::wrap), field<kJsonOmitDefault>("wrapText", &R::wrap_text),
                field("hRel", &R::h_rel), field("vRel", &R::v_rel), field("x", &R::x), field("y", &R::y),
                field<kJsonOmitUnset>("hAlign", &R::h_align), field<kJsonOmitUnset>("vAlign", &R::v_align),
                field("dist", &R::dist), field("distTop", &R::dist_top), field("distBottom", &R::dist_bottom),
                field("effect", &R::effect), field<kJsonOmitZero>("rot", &R::rot),
                field<kJsonOmitFalse>("flipH", &R::flip_h), field<kJsonOmitFalse>("flipV", &R::flip_v),
                field<kJsonOmitUnset>("wrapPolygon", &R::wrap_polygon), field<kJsonOmitEmpty>("alt", &R::alt),
                field<kJsonOmitFalse>("hidden", &R::hidden), field<kJsonOmitFalse>("outsideCell", &R::outside_cell),
                field<kJsonOmitZero>("z", &R::z));

NATIVE_DESCRIBE(doc::EmbeddedRef, field("id", &R::id), field("kind", &R::kind), field("target", &R::target),
                field("external", &R::external));
NATIVE_DESCRIBE(doc::Embedded, field("xml", &R::xml), field("refs", &R::refs));

NATIVE_DESCRIBE(doc::Graphic, field("kind", &R::kind), field("items", &R::items), field("w", &R::w),
                field("h", &R::h), field<kJsonOmitUnset>("source", &R::source),
                field<kJsonOmitUnset>("smartArt", &R::smart_art), field<kJsonOmitUnset>("chart", &R::chart));
NATIVE_DESCRIBE(doc::GraphicShape, field("rect", &R::rect), field("kind", &R::kind), field("fill", &R::fill),
                field("stroke", &R::stroke), field("stroke_width", &R::stroke_width));
NATIVE_DESCRIBE(doc::GraphicPath, field("segs", &R::segs), field("fill", &R::fill), field("stroke", &R::stroke),
                field("stroke_width", &R::stroke_width));
NATIVE_DESCRIBE(doc::GraphicText, field("rect", &R::rect), field("text", &R::text), field("size", &R::size),
                field("color", &R::color), field("bold", &R::bold), field("align", &R::align),
                field("font", &R::font));
NATIVE_DESCRIBE(doc::GraphicImage, field("rect", &R::rect), field("media", &R::media));
template <>
struct Tagged<doc::GraphicItem> {
  static constexpr std::string_view key = "type";
  static constexpr std::array names = {"shape"sv, "path"sv, "text"sv, "image"sv};
};

NATIVE_DESCRIBE(doc::CanvasStyle, field("fill", &R::fill), field("stroke", &R::stroke),
                field("strokeWidth", &R::stroke_width));

// Freeform, FreePath, the list records and the style sheet carry their own
// field tables in the model.

// --- Content controls --------------------------------------------------------

NATIVE_DESCRIBE(doc::ListItem, field("display", &R::display), field("value", &R::value));
NATIVE_DESCRIBE(doc::ControlRichText, );
NATIVE_DESCRIBE(doc::ControlText, field("multiLine", &R::multi_line));
NATIVE_DESCRIBE(doc::ControlCheckBox, field("checked", &R::checked), field("checkedChar", &R::checked_char),
                field("checkedFont", &R::checked_font), field("uncheckedChar", &R::unchecked_char),
                field("uncheckedFont", &R::unchecked_font));
NATIVE_DESCRIBE(doc::ControlComboBox, field("items", &R::items), field("lastValue", &R::last_value));
NATIVE_DESCRIBE(doc::ControlDropDown, field("items", &R::items), field("lastValue", &R::last_value));
NATIVE_DESCRIBE(doc::ControlDate, field("fullDate", &R::full_date), field("format", &R::format),
                field("lid", &R::lid), field("calendar", &R::calendar), field("storeAs", &R::store_as));
NATIVE_DESCRIBE(doc::ControlPicture, );
NATIVE_DESCRIBE(doc::ControlGallery, field("list", &R::list), field("gallery", &R::gallery),
                field("category", &R::category), field("unique", &R::unique));
NATIVE_DESCRIBE(doc::ControlRepeatingSection, field("title", &R::title),
                field("noInsertDelete", &R::no_insert_delete));
NATIVE_DESCRIBE(doc::ControlRepeatingSectionItem, );
template <>
struct Tagged<doc::ControlKind> {
  static constexpr std::string_view key = "type";
  static constexpr std::array names = {"richText"sv, "text"sv,    "checkBox"sv, "comboBox"sv,
                                       "dropDown"sv, "date"sv,    "picture"sv,  "gallery"sv,
                                       "repeatingSection"sv, "repeatingSectionItem"sv};
};
NATIVE_DESCRIBE(doc::ContentControl, field<kJsonOmitUnset>("id", &R::id), field("tag", &R::tag),
                field("title", &R::title), field("lock", &R::lock), field("placeholder", &R::placeholder),
                field("showingPlaceholder", &R::showing_placeholder), field("temporary", &R::temporary),
                field("kind", &R::kind), field("placeholderText", &R::placeholder_text), field("block", &R::block),
                field<kJsonOmitEmpty>("rprXml", &R::rpr_xml), field<kJsonOmitUnset>("runProps", &R::run_props),
                field<kJsonOmitEmpty>("extra", &R::extra), field<kJsonOmitEmpty>("endPrXml", &R::end_pr_xml));
NATIVE_DESCRIBE(doc::ControlWrap, field("open", &R::open), field("close", &R::close));

// --- Equations ---------------------------------------------------------------

NATIVE_DESCRIBE(doc::MRun, field("text", &R::text), field<kJsonOmitUnset>("sty", &R::sty),
                field<kJsonOmitDefault>("scr", &R::scr), field<kJsonOmitFalse>("nor", &R::nor),
                field<kJsonOmitFalse>("lit", &R::lit), field<kJsonOmitUnset>("size", &R::size),
                field<kJsonOmitUnset>("color", &R::color), field<kJsonOmitUnset>("font", &R::font),
                field<kJsonOmitUnset>("brk", &R::brk));
NATIVE_DESCRIBE(doc::MFrac, field("kind", &R::kind), field("num", &R::num), field("den", &R::den));
NATIVE_DESCRIBE(doc::MScript, field("kind", &R::kind), field("base", &R::base), field("sub", &R::sub),
                field("sup", &R::sup));
NATIVE_DESCRIBE(doc::MRad, field("deg", &R::deg), field("deg_hide", &R::deg_hide), field("e", &R::e));
NATIVE_DESCRIBE(doc::MNary, field("chr", &R::chr), field("lim_loc", &R::lim_loc), field("grow", &R::grow),
                field("sub_hide", &R::sub_hide), field("sup_hide", &R::sup_hide), field("sub", &R::sub),
                field("sup", &R::sup), field("e", &R::e));
NATIVE_DESCRIBE(doc::MDelim, field("beg", &R::beg), field("end", &R::end), field("sep", &R::sep),
                field("grow", &R::grow), field("shp_match", &R::shp_match), field("elems", &R::elems));
NATIVE_DESCRIBE(doc::MFunc, field("name", &R::name), field("e", &R::e));
NATIVE_DESCRIBE(doc::MLim, field("upper", &R::upper), field("e", &R::e), field("lim", &R::lim));
NATIVE_DESCRIBE(doc::MAcc, field("chr", &R::chr), field("e", &R::e));
NATIVE_DESCRIBE(doc::MBar, field("top", &R::top), field("e", &R::e));
NATIVE_DESCRIBE(doc::MBorderBox, field("hide", &R::hide), field("strike", &R::strike), field("e", &R::e));
NATIVE_DESCRIBE(doc::MBoxed, field("e", &R::e));
NATIVE_DESCRIBE(doc::MGroupChr, field("chr", &R::chr), field("top", &R::top), field("e", &R::e));
NATIVE_DESCRIBE(doc::MEqArr, field("rows", &R::rows));
NATIVE_DESCRIBE(doc::MMatrix, field("rows", &R::rows), field("col_jc", &R::col_jc));
NATIVE_DESCRIBE(doc::MPhant, field("show", &R::show), field("zero_wid", &R::zero_wid),
                field("zero_asc", &R::zero_asc), field("zero_desc", &R::zero_desc), field("e", &R::e));
template <>
struct Tagged<doc::MNode::Value> {
  static constexpr std::string_view key = "t";
  static constexpr std::array names = {"run"sv,     "frac"sv,  "script"sv, "rad"sv,      "nary"sv,  "delim"sv,
                                       "func"sv,    "lim"sv,   "acc"sv,    "bar"sv,      "borderBox"sv,
                                       "boxed"sv,   "groupChr"sv, "eqArr"sv, "matrix"sv, "phant"sv};
};
template <>
struct Special<doc::MNode> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::MNode& n) {
    put_tagged(out, n.v);
  }
};
NATIVE_DESCRIBE(doc::Math, field<kJsonOmitEmpty>("nodes", &R::nodes), field<kJsonOmitEmpty>("omml", &R::omml),
                field<kJsonOmitDefault>("jc", &R::jc), field<kJsonOmitFalse>("linear", &R::linear));

// --- Inline objects ------------------------------------------------------------

namespace obj = doc::object;
NATIVE_DESCRIBE(obj::Image, field("media", &R::media), field("w", &R::w), field("h", &R::h), field("alt", &R::alt),
                field("float", &R::float_), field("crop", &R::crop), field<kJsonOmitUnset>("ole", &R::ole));
NATIVE_DESCRIBE(obj::Graphic, field("w", &R::w), field("h", &R::h), field("alt", &R::alt),
                field("float", &R::float_), field("graphic", &R::graphic));
NATIVE_DESCRIBE(obj::Shape, field("kind", &R::kind), field("w", &R::w), field("h", &R::h), field("fill", &R::fill),
                field("stroke", &R::stroke), field("stroke_width", &R::stroke_width), field("float", &R::float_),
                field("story", &R::story), field<kJsonOmitUnset>("freeform", &R::freeform),
                field<kJsonOmitEmpty>("effects", &R::effects), field<kJsonOmitDefault>("extra", &R::extra));
NATIVE_DESCRIBE(obj::Group, field("w", &R::w), field("h", &R::h), field("float", &R::float_),
                field("ch_w", &R::ch_w), field("ch_h", &R::ch_h), field("children", &R::children),
                field<kJsonOmitUnset>("canvas", &R::canvas));
NATIVE_DESCRIBE(obj::Field, field("instr", &R::instr), field("result", &R::result), field("locked", &R::locked),
                field<kJsonOmitFalse>("dirty", &R::dirty), field<kJsonOmitFalse>("code", &R::code),
                field<kJsonOmitEmpty>("form", &R::form));
NATIVE_DESCRIBE(obj::FieldStart, field("instr", &R::instr), field("locked", &R::locked),
                field<kJsonOmitFalse>("dirty", &R::dirty));
NATIVE_DESCRIBE(obj::FieldEnd, );
NATIVE_DESCRIBE(obj::ControlStart, field("control", &R::control));
NATIVE_DESCRIBE(obj::ControlEnd, );
NATIVE_DESCRIBE(obj::NoteRef, field("kind", &R::kind), field("id", &R::id), field("custom", &R::custom));
NATIVE_DESCRIBE(obj::BookmarkStart, field("name", &R::name));
NATIVE_DESCRIBE(obj::BookmarkEnd, field("name", &R::name));
NATIVE_DESCRIBE(obj::CommentStart, field("id", &R::id));
NATIVE_DESCRIBE(obj::CommentEnd, field("id", &R::id));
NATIVE_DESCRIBE(obj::PermStart, field("id", &R::id), field<kJsonOmitEmpty>("group", &R::group),
                field<kJsonOmitEmpty>("editor", &R::editor));
NATIVE_DESCRIBE(obj::PermEnd, field("id", &R::id));
NATIVE_DESCRIBE(obj::Equation, field("linear", &R::linear), field("display", &R::display),
                computed(
                    "math", [](auto& out, const R& e) { put(out, e.math); },
                    [](const R& e) { return e.math.nodes.empty(); }));
NATIVE_DESCRIBE(obj::Ruby, field("base", &R::base), field("ruby", &R::ruby), field("align", &R::align),
                field("size", &R::size), field("raise", &R::raise), field("base_size", &R::base_size),
                field<kJsonOmitEmpty>("lang", &R::lang), field<kJsonOmitEmpty>("props", &R::props));
NATIVE_DESCRIBE(obj::PositionalTab, field("align", &R::align), field("relative_to", &R::relative_to),
                field("leader", &R::leader));
NATIVE_DESCRIBE(obj::Opaque, field("format", &R::format), field("xml", &R::xml), field("text", &R::text));
NATIVE_DESCRIBE(doc::GroupChild, field("x", &R::x), field("y", &R::y), field("obj", &R::obj));

template <>
struct Tagged<doc::InlineObject::Value> {
  static constexpr std::string_view key = "type";
  static constexpr std::array names = {
      "image"sv,        "graphic"sv,     "shape"sv,        "group"sv,      "field"sv,
      "fieldStart"sv,   "fieldEnd"sv,    "controlStart"sv, "controlEnd"sv, "noteRef"sv,
      "bookmarkStart"sv, "bookmarkEnd"sv, "commentStart"sv, "commentEnd"sv, "permStart"sv,
      "permEnd"sv,      "equation"sv,    "ruby"sv,         "positionalTab"sv, "opaque"sv};
};
template <>
struct Special<doc::InlineObject> {
  static constexpr bool kSpecial = true;
  template <class Out>
  static void write(Out& out, const doc::InlineObject& o) {
    put_tagged(out, o.v);
  }
};

template <>
struct Tagged<doc::TextFill> {
  static constexpr std::string_view key = "type";
  static constexpr std::array names = {"none"sv, "solid"sv, "gradient"sv};
};

#undef NATIVE_DESCRIBE

}  // namespace inkwright::native

