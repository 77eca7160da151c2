// The equation tree carried by equation objects: math runs at the leaves and
// structure nodes (fractions, scripts, radicals ...) whose slots are node lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <doc/colour.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

struct MNode;
/// An ordered list of nodes; every child slot of a node is one (possibly empty).
using MathNodes = std::vector<MNode>;

enum class MathJc : std::uint8_t { CenterGroup, Center, Left, Right };
enum class FracKind : std::uint8_t { Bar, Skewed, Linear, NoBar };
enum class ScriptKind : std::uint8_t { Sup, Sub, SubSup, Pre };
enum class LimLoc : std::uint8_t { UndOvr, SubSup };
enum class ColJc : std::uint8_t { Center, Left, Right };
enum class MathSty : std::uint8_t { Plain, Bold, Italic, BoldItalic };
enum class MathScr : std::uint8_t { Roman, Script, Fraktur, DoubleStruck, SansSerif, Monospace };
enum class BrkBin : std::uint8_t { Before, After, Repeat };
enum class BrkBinSub : std::uint8_t { MinusMinus, MinusPlus, PlusMinus };

/// One run of math text.
struct MRun {
  std::string text;
  std::optional<MathSty> sty;  ///< none: default math style (math italic letters)
  MathScr scr = MathScr::Roman;
  bool nor = false;  ///< ordinary text rather than math
  bool lit = false;  ///< characters are not linear-format operators
  std::optional<float> size;
  std::optional<Rgb> color;
  std::optional<std::string> font;
  std::optional<std::uint8_t> brk;  ///< manual break before the run, align-at position
  friend bool operator==(const MRun&, const MRun&) = default;
};

struct MFrac {
  FracKind kind = FracKind::Bar;
  MathNodes num, den;
  friend bool operator==(const MFrac&, const MFrac&) = default;
};
struct MScript {
  ScriptKind kind = ScriptKind::Sup;
  MathNodes base, sub, sup;
  friend bool operator==(const MScript&, const MScript&) = default;
};
struct MRad {
  MathNodes deg;
  bool deg_hide = false;
  MathNodes e;
  friend bool operator==(const MRad&, const MRad&) = default;
};
struct MNary {
  char32_t chr = U'\u222B';
  std::optional<LimLoc> lim_loc;
  bool grow = false, sub_hide = false, sup_hide = false;
  MathNodes sub, sup, e;
  friend bool operator==(const MNary&, const MNary&) = default;
};
struct MDelim {
  std::optional<char32_t> beg = U'(', end = U')', sep = U'|';
  bool grow = true, shp_match = false;
  std::vector<MathNodes> elems;
  friend bool operator==(const MDelim&, const MDelim&) = default;
};
struct MFunc {
  MathNodes name, e;
  friend bool operator==(const MFunc&, const MFunc&) = default;
};
struct MLim {
  bool upper = false;
  MathNodes e, lim;
  friend bool operator==(const MLim&, const MLim&) = default;
};
struct MAcc {
  char32_t chr = U'\u0302';
  MathNodes e;
  friend bool operator==(const MAcc&, const MAcc&) = default;
};
struct MBar {
  bool top = false;
  MathNodes e;
  friend bool operator==(const MBar&, const MBar&) = default;
};
struct MBorderBox {
  std::array<bool, 4> hide{};    ///< top, bottom, left, right edge hidden
  std::array<bool, 4> strike{};  ///< horizontal, vertical, bottom-left to top-right, top-left to bottom-right
  MathNodes e;
  friend bool operator==(const MBorderBox&, const MBorderBox&) = default;
};
struct MBoxed {
  MathNodes e;
  friend bool operator==(const MBoxed&, const MBoxed&) = default;
};
struct MGroupChr {
  char32_t chr = U'\u23DF';
  bool top = false;
  MathNodes e;
  friend bool operator==(const MGroupChr&, const MGroupChr&) = default;
};
struct MEqArr {
  std::vector<MathNodes> rows;
  friend bool operator==(const MEqArr&, const MEqArr&) = default;
};
struct MMatrix {
  std::vector<std::vector<MathNodes>> rows;
  std::vector<ColJc> col_jc;
  friend bool operator==(const MMatrix&, const MMatrix&) = default;
};
struct MPhant {
  bool show = true, zero_wid = false, zero_asc = false, zero_desc = false;
  MathNodes e;
  friend bool operator==(const MPhant&, const MPhant&) = default;
};

/// One equation node; the variant order is the node kind's number (0-15).
struct MNode {
  INKWRIGHT_RECORD_COPY_OUT_OF_LINE(MNode);
  using Value = std::variant<MRun, MFrac, MScript, MRad, MNary, MDelim, MFunc, MLim, MAcc, MBar,
                             MBorderBox, MBoxed, MGroupChr, MEqArr, MMatrix, MPhant>;
  Value v;

  MNode() = default;
  template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, MNode>)
  MNode(T&& value) : v(std::forward<T>(value)) {}

  friend bool operator==(const MNode&, const MNode&);
};

/// One equation.
struct Math {
  INKWRIGHT_RECORD_OUT_OF_LINE(Math);
  MathNodes nodes;
  std::string omml;  ///< markup as read from a source document, kept for writing back
  MathJc jc = MathJc::CenterGroup;
  bool linear = false;
  friend bool operator==(const Math&, const Math&) = default;
};

/// Document-wide equation settings.
struct MathProps {
  BrkBin brkBin = BrkBin::Before;
  BrkBinSub brkBinSub = BrkBinSub::MinusMinus;
  float wrapIndent = 0;
  bool wrapRight = false;
  friend bool operator==(const MathProps&, const MathProps&) = default;
};

/// A caret position in an equation: (node index, slot) steps, then an offset.
struct MathPos {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> path;
  std::uint64_t off = 0;
  friend bool operator==(const MathPos&, const MathPos&) = default;
};

/// Field-by-field equality of two nodes (a NaN size never equals).
[[nodiscard]] bool math_node_eq(const MNode& a, const MNode& b);
/// True when a descendant lies on level 32 or deeper (the node itself is level 1).
[[nodiscard]] bool math_nesting_too_deep(const MNode& node);
/// True when a top-level run (neither literal nor normal text) contains "#".
[[nodiscard]] bool math_has_number_mark(const MathNodes& nodes);
/// Calls f(list) for every child slot list of the node, in slot order.
template <typename F>
void for_each_math_child_list(const MNode& node, F&& f);

}  // namespace inkwright::doc

#include <doc/detail/math_children.h>
