// Office Math writer: the inverse of the OMML reader, plus reuse of the markup
// kept from the file when it is still valid and still carries the right colour.
#include "write/math/math_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include <base/unicode.h>

#include "docx/read_math.h"
#include "docx/xml.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::uint32_t kMaxWriteDepth = 64;
constexpr std::string_view kMathFont = "Cambria Math";

// Every property element ends with the same control properties, so that
// editors that look at them show the equation in the math font.
void write_ctrl_pr(std::string& out) {
  out += "<m:ctrlPr><w:rPr>";
  xml_write_empty(out, "w:rFonts", {{"w:ascii", kMathFont}, {"w:hAnsi", kMathFont}});
  out += "<w:i/></w:rPr></m:ctrlPr>";
}

void write_m_val(std::string& out, std::string_view name, std::string_view value) {
  xml_write_empty(out, name, {{"m:val", value}});
}

void write_flag(std::string& out, std::string_view name, bool on) {
  if (on) write_m_val(out, name, "1");
}

void write_child_list(std::string& out, std::string_view name, const doc::MathNodes& nodes, std::uint32_t depth) {
  if (nodes.empty()) {
    xml_write_empty(out, name);
    return;
  }
  xml_write_start(out, name);
  write_math_nodes(out, nodes, depth);
  xml_write_end(out, name);
}

// Opens the node's element and its property element; the caller writes the
// properties, then `close_props`.
void open_node(std::string& out, std::string_view name, std::string_view pr_name) {
  xml_write_start(out, name);
  xml_write_start(out, pr_name);
}

void close_props(std::string& out, std::string_view pr_name) {
  write_ctrl_pr(out);
  xml_write_end(out, pr_name);
}

std::string hex_color(doc::Rgb c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s(6, '0');
  const std::uint8_t channels[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    s[2 * i] = kDigits[channels[i] >> 4];
    s[2 * i + 1] = kDigits[channels[i] & 0xF];
  }
  return s;
}

void write_run(std::string& out, const doc::MRun& run) {
  out += "<m:r>";
  if (run.lit || run.nor || run.scr != doc::MathScr::Roman || run.sty || run.brk) {
    out += "<m:rPr>";
    if (run.lit) out += "<m:lit/>";
    if (run.nor) out += "<m:nor/>";
    switch (run.scr) {
      case doc::MathScr::Roman: break;
      case doc::MathScr::Script: write_m_val(out, "m:scr", "script"); break;
      case doc::MathScr::Fraktur: write_m_val(out, "m:scr", "fraktur"); break;
      case doc::MathScr::DoubleStruck: write_m_val(out, "m:scr", "double-struck"); break;
      case doc::MathScr::SansSerif: write_m_val(out, "m:scr", "sans-serif"); break;
      case doc::MathScr::Monospace: write_m_val(out, "m:scr", "monospace"); break;
    }
    if (run.sty) {
      static constexpr std::string_view kSty[] = {"p", "b", "i", "bi"};
      write_m_val(out, "m:sty", kSty[static_cast<std::size_t>(*run.sty) & 3]);
    }
    if (run.brk) {
      if (*run.brk == 0) {
        out += "<m:brk/>";
      } else {
        xml_write_empty(out, "m:brk", {{"m:alnAt", std::to_string(*run.brk)}});
      }
    }
    out += "</m:rPr>";
  }
  out += "<w:rPr>";
  const std::string_view font = run.nor && run.font ? std::string_view(*run.font) : kMathFont;
  xml_write_empty(out, "w:rFonts", {{"w:ascii", font}, {"w:hAnsi", font}});
  if (run.color) xml_write_val_element(out, "w:color", hex_color(*run.color));
  // A size that is not a number has no half-point value; it is left out.
  if (run.size && !std::isnan(*run.size)) {
    const double half_points = std::round(static_cast<double>(*run.size) * 2.0);
    const auto n = static_cast<int>(std::clamp(half_points, 2.0, 3276.0));
    const std::string v = std::to_string(n);
    xml_write_val_element(out, "w:sz", v);
    xml_write_val_element(out, "w:szCs", v);
  }
  out += "</w:rPr>";
  xml_write_text_element(out, "m:t", {{"xml:space", "preserve"}}, run.text);
  out += "</m:r>";
}

void write_node(std::string& out, const doc::MNode& node, std::uint32_t depth) {
  const std::uint32_t child = depth + 1;
  std::visit(
      [&](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, doc::MRun>) {
          write_run(out, n);
        } else if constexpr (std::is_same_v<T, doc::MFrac>) {
          open_node(out, "m:f", "m:fPr");
          if (n.kind == doc::FracKind::Skewed) write_m_val(out, "m:type", "skw");
          else if (n.kind == doc::FracKind::Linear) write_m_val(out, "m:type", "lin");
          else if (n.kind == doc::FracKind::NoBar) write_m_val(out, "m:type", "noBar");
          close_props(out, "m:fPr");
          write_child_list(out, "m:num", n.num, child);
          write_child_list(out, "m:den", n.den, child);
          xml_write_end(out, "m:f");
        } else if constexpr (std::is_same_v<T, doc::MScript>) {
          std::string_view name = "m:sSup";
          std::string_view pr = "m:sSupPr";
          switch (n.kind) {
            case doc::ScriptKind::Sup: break;
            case doc::ScriptKind::Sub: name = "m:sSub"; pr = "m:sSubPr"; break;
            case doc::ScriptKind::SubSup: name = "m:sSubSup"; pr = "m:sSubSupPr"; break;
            case doc::ScriptKind::Pre: name = "m:sPre"; pr = "m:sPrePr"; break;
          }
          open_node(out, name, pr);
          close_props(out, pr);
          if (n.kind == doc::ScriptKind::Pre) {
            write_child_list(out, "m:sub", n.sub, child);
            write_child_list(out, "m:sup", n.sup, child);
            write_child_list(out, "m:e", n.base, child);
          } else {
            write_child_list(out, "m:e", n.base, child);
            if (n.kind != doc::ScriptKind::Sup) write_child_list(out, "m:sub", n.sub, child);
            if (n.kind != doc::ScriptKind::Sub) write_child_list(out, "m:sup", n.sup, child);
          }
          xml_write_end(out, name);
        } else if constexpr (std::is_same_v<T, doc::MRad>) {
          open_node(out, "m:rad", "m:radPr");
          write_flag(out, "m:degHide", n.deg_hide);
          close_props(out, "m:radPr");
          write_child_list(out, "m:deg", n.deg, child);
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:rad");
        } else if constexpr (std::is_same_v<T, doc::MNary>) {
          open_node(out, "m:nary", "m:naryPr");
          // The integral sign is the markup's default character.
          if (n.chr != U'\u222B') write_math_char_element(out, "m:chr", n.chr);
          if (n.lim_loc) write_m_val(out, "m:limLoc", *n.lim_loc == doc::LimLoc::UndOvr ? "undOvr" : "subSup");
          write_flag(out, "m:grow", n.grow);
          write_flag(out, "m:subHide", n.sub_hide);
          write_flag(out, "m:supHide", n.sup_hide);
          close_props(out, "m:naryPr");
          write_child_list(out, "m:sub", n.sub, child);
          write_child_list(out, "m:sup", n.sup, child);
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:nary");
        } else if constexpr (std::is_same_v<T, doc::MDelim>) {
          open_node(out, "m:d", "m:dPr");
          if (n.beg != std::optional<char32_t>(U'(')) write_math_char_element(out, "m:begChr", n.beg);
          if (n.sep != std::optional<char32_t>(U'|')) write_math_char_element(out, "m:sepChr", n.sep);
          if (n.end != std::optional<char32_t>(U')')) write_math_char_element(out, "m:endChr", n.end);
          if (!n.grow) write_m_val(out, "m:grow", "0");
          if (n.shp_match) write_m_val(out, "m:shp", "match");
          close_props(out, "m:dPr");
          for (const doc::MathNodes& e : n.elems) write_child_list(out, "m:e", e, child);
          xml_write_end(out, "m:d");
        } else if constexpr (std::is_same_v<T, doc::MFunc>) {
          open_node(out, "m:func", "m:funcPr");
          close_props(out, "m:funcPr");
          write_child_list(out, "m:fName", n.name, child);
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:func");
        } else if constexpr (std::is_same_v<T, doc::MLim>) {
          const std::string_view name = n.upper ? "m:limUpp" : "m:limLow";
          const std::string_view pr = n.upper ? "m:limUppPr" : "m:limLowPr";
          open_node(out, name, pr);
          close_props(out, pr);
          write_child_list(out, "m:e", n.e, child);
          write_child_list(out, "m:lim", n.lim, child);
          xml_write_end(out, name);
        } else if constexpr (std::is_same_v<T, doc::MAcc>) {
          open_node(out, "m:acc", "m:accPr");
          write_math_char_element(out, "m:chr", n.chr);
          close_props(out, "m:accPr");
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:acc");
        } else if constexpr (std::is_same_v<T, doc::MBar>) {
          open_node(out, "m:bar", "m:barPr");
          write_m_val(out, "m:pos", n.top ? "top" : "bot");
          close_props(out, "m:barPr");
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:bar");
        } else if constexpr (std::is_same_v<T, doc::MBorderBox>) {
          open_node(out, "m:borderBox", "m:borderBoxPr");
          static constexpr std::string_view kHide[] = {"m:hideTop", "m:hideBot", "m:hideLeft", "m:hideRight"};
          static constexpr std::string_view kStrike[] = {"m:strikeH", "m:strikeV", "m:strikeBLTR", "m:strikeTLBR"};
          for (std::size_t i = 0; i < 4; ++i) write_flag(out, kHide[i], n.hide[i]);
          for (std::size_t i = 0; i < 4; ++i) write_flag(out, kStrike[i], n.strike[i]);
          close_props(out, "m:borderBoxPr");
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:borderBox");
        } else if constexpr (std::is_same_v<T, doc::MBoxed>) {
          open_node(out, "m:box", "m:boxPr");
          close_props(out, "m:boxPr");
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:box");
        } else if constexpr (std::is_same_v<T, doc::MGroupChr>) {
          open_node(out, "m:groupChr", "m:groupChrPr");
          write_math_char_element(out, "m:chr", n.chr);
          write_m_val(out, "m:pos", n.top ? "top" : "bot");
          write_m_val(out, "m:vertJc", n.top ? "bot" : "top");
          close_props(out, "m:groupChrPr");
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:groupChr");
        } else if constexpr (std::is_same_v<T, doc::MEqArr>) {
          open_node(out, "m:eqArr", "m:eqArrPr");
          const bool numbered =
              std::any_of(n.rows.begin(), n.rows.end(), [](const doc::MathNodes& r) { return doc::math_has_number_mark(r); });
          write_flag(out, "m:maxDist", numbered);
          close_props(out, "m:eqArrPr");
          for (const doc::MathNodes& row : n.rows) write_child_list(out, "m:e", row, child);
          xml_write_end(out, "m:eqArr");
        } else if constexpr (std::is_same_v<T, doc::MMatrix>) {
          std::size_t columns = 1;
          for (const auto& row : n.rows) columns = std::max(columns, row.size());
          open_node(out, "m:m", "m:mPr");
          out += "<m:mcs>";
          for (std::size_t c = 0; c < columns; ++c) {
            const doc::ColJc jc = c < n.col_jc.size() ? n.col_jc[c] : doc::ColJc::Center;
            out += "<m:mc><m:mcPr>";
            write_m_val(out, "m:count", "1");
            write_m_val(out, "m:mcJc", jc == doc::ColJc::Left ? "left" : jc == doc::ColJc::Right ? "right" : "center");
            out += "</m:mcPr></m:mc>";
          }
          out += "</m:mcs>";
          close_props(out, "m:mPr");
          for (const auto& row : n.rows) {
            out += "<m:mr>";
            for (std::size_t c = 0; c < columns; ++c) {
              if (c < row.size()) {
                write_child_list(out, "m:e", row[c], child);
              } else {
                out += "<m:e/>";
              }
            }
            out += "</m:mr>";
          }
          xml_write_end(out, "m:m");
        } else if constexpr (std::is_same_v<T, doc::MPhant>) {
          open_node(out, "m:phant", "m:phantPr");
          write_m_val(out, "m:show", n.show ? "1" : "0");
          write_flag(out, "m:zeroWid", n.zero_wid);
          write_flag(out, "m:zeroAsc", n.zero_asc);
          write_flag(out, "m:zeroDesc", n.zero_desc);
          close_props(out, "m:phantPr");
          write_child_list(out, "m:e", n.e, child);
          xml_write_end(out, "m:phant");
        }
      },
      node.v);
}

// Calls f on every run of the list, down to the writer's own depth limit.
template <class List, class F>
void for_each_run(List& nodes, std::uint32_t depth, F&& f) {
  if (depth > kMaxWriteDepth) return;
  for (auto& node : nodes) {
    if (auto* run = std::get_if<doc::MRun>(&node.v)) {
      f(*run);
      continue;
    }
    std::visit(
        [&](auto& n) {
          using T = std::decay_t<decltype(n)>;
          if constexpr (std::is_same_v<T, doc::MFrac>) {
            for_each_run(n.num, depth + 1, f);
            for_each_run(n.den, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MScript>) {
            for_each_run(n.base, depth + 1, f);
            for_each_run(n.sub, depth + 1, f);
            for_each_run(n.sup, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MRad>) {
            for_each_run(n.deg, depth + 1, f);
            for_each_run(n.e, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MNary>) {
            for_each_run(n.sub, depth + 1, f);
            for_each_run(n.sup, depth + 1, f);
            for_each_run(n.e, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MDelim>) {
            for (auto& l : n.elems) for_each_run(l, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MFunc>) {
            for_each_run(n.name, depth + 1, f);
            for_each_run(n.e, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MLim>) {
            for_each_run(n.e, depth + 1, f);
            for_each_run(n.lim, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MEqArr>) {
            for (auto& l : n.rows) for_each_run(l, depth + 1, f);
          } else if constexpr (std::is_same_v<T, doc::MMatrix>) {
            for (auto& row : n.rows)
              for (auto& cell : row) for_each_run(cell, depth + 1, f);
          } else if constexpr (!std::is_same_v<T, doc::MRun>) {
            for_each_run(n.e, depth + 1, f);
          }
        },
        node.v);
  }
}

// The colour every stored run carries, when all carry the same one.
struct StoredOmml {
  bool parses = false;
  std::optional<doc::Rgb> uniform_color;
};

StoredOmml inspect_stored(std::string_view omml) {
  StoredOmml info;
  auto root = xml_parse(wrap_omml_fragment(omml));
  if (!root) return info;
  info.parses = true;
  const XmlElement* omath = xml_child(*root, "m:oMath");
  if (omath == nullptr) return info;
  doc::MathNodes nodes;
  for (const XmlNode& node : omath->children) {
    if (const XmlElement* c = node.element()) read_omml_node(*c, 0, nodes);
  }
  bool any = false;
  bool uniform = true;
  std::optional<doc::Rgb> color;
  for_each_run(std::as_const(nodes), 0, [&](const doc::MRun& run) {
    if (!run.color || (any && color != run.color)) uniform = false;
    if (!any) color = run.color;
    any = true;
  });
  if (any && uniform) info.uniform_color = color;
  return info;
}

// Without a linear-format parser, the equation's linear text stands as one
// plain run, so that nothing of it is lost.
doc::MathNodes nodes_from_linear(std::string_view linear) {
  doc::MathNodes nodes;
  if (linear.empty()) return nodes;
  doc::MRun run;
  run.text = std::string(linear);
  nodes.push_back(std::move(run));
  return nodes;
}

}  // namespace

std::optional<doc::Math> number_equation(const doc::Math& math, bool display, std::uint32_t& counter) {
  if (!display || math.nodes.size() != 1) return std::nullopt;
  const auto* arr = std::get_if<doc::MEqArr>(&math.nodes[0].v);
  if (arr == nullptr) return std::nullopt;
  doc::MEqArr rows = *arr;
  bool changed = false;
  for (doc::MathNodes& row : rows.rows) {
    if (!doc::math_has_number_mark(row)) continue;
    if (counter != std::numeric_limits<std::uint32_t>::max()) ++counter;
    // Only a row whose first "#" ends a run that closes the row gets the
    // automatic number; "# (4.1)" keeps its own.
    bool qualifies = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const auto* run = std::get_if<doc::MRun>(&row[i].v);
      if (run == nullptr) continue;
      const std::size_t hash = run->text.find('#');
      if (hash == std::string::npos) continue;
      qualifies = hash + 1 == run->text.size() && i + 1 == row.size();
      break;
    }
    if (!qualifies) continue;
    doc::MDelim number;
    number.beg = U'(';
    number.end = U')';
    number.sep = std::nullopt;
    number.grow = true;
    number.shp_match = false;
    doc::MRun digits;
    digits.text = std::to_string(counter);
    number.elems.push_back(doc::MathNodes{std::move(digits)});
    row.push_back(std::move(number));
    changed = true;
  }
  if (!changed) return std::nullopt;
  doc::Math out;
  out.nodes.push_back(std::move(rows));
  out.omml = math.omml;
  out.jc = math.jc;
  out.linear = math.linear;
  return out;
}

void write_omml(std::string& out, std::string_view linear, bool display, const doc::Math& math,
                const std::optional<doc::Rgb>& colour) {
  bool use_stored = false;
  bool stored_parses = false;
  if (!math.omml.empty()) {
    const StoredOmml info = inspect_stored(math.omml);
    stored_parses = info.parses;
    use_stored = colour ? info.uniform_color == colour : !info.uniform_color.has_value();
  }
  std::optional<doc::MathNodes> rebuilt;
  if (!use_stored) {
    rebuilt = math.nodes.empty() ? nodes_from_linear(linear) : math.nodes;
    if (colour) {
      for_each_run(*rebuilt, 0, [&](doc::MRun& run) {
        if (!run.color) run.color = colour;
      });
    }
  }

  if (display) {
    out += "<m:oMathPara>";
    if (math.jc != doc::MathJc::CenterGroup) {
      const std::string_view jc = math.jc == doc::MathJc::Center ? "center"
                                  : math.jc == doc::MathJc::Left ? "left"
                                                                 : "right";
      out += "<m:oMathParaPr>";
      write_m_val(out, "m:jc", jc);
      out += "</m:oMathParaPr>";
    }
  }
  if (use_stored && stored_parses && math.omml.size() >= 8 && math.omml.starts_with("<m:oMath")) {
    out += math.omml;
  } else {
    out += "<m:oMath>";
    if (rebuilt) {
      write_math_nodes(out, *rebuilt, 0);
    } else if (!math.nodes.empty()) {
      write_math_nodes(out, math.nodes, 0);
    } else {
      write_math_nodes(out, nodes_from_linear(linear), 0);
    }
    out += "</m:oMath>";
  }
  if (display) out += "</m:oMathPara>";
}

void write_math_nodes(std::string& out, const doc::MathNodes& nodes, std::uint32_t depth) {
  if (depth > kMaxWriteDepth) return;
  for (const doc::MNode& node : nodes) write_node(out, node, depth);
}

void write_math_char_element(std::string& out, std::string_view name, std::optional<char32_t> c) {
  std::string value;
  if (c) base::append_utf8(value, *c);
  xml_write_empty(out, name, {{"m:val", value}});
}

std::string wrap_omml_fragment(std::string_view text) {
  std::string out = "<w:x";
  for (const XmlAttr& a : xml_root_namespace_attrs()) {
    if (!a.name.starts_with("xmlns:")) continue;
    out += ' ';
    out += a.name;
    out += "=\"";
    xml_escape_into(out, a.value);
    out += '"';
  }
  out += '>';
  out += text;
  out += "</w:x>";
  return out;
}

void write_math_props(std::string& out, const doc::MathProps& props) {
  out += "<m:mathPr>";
  static constexpr std::string_view kBin[] = {"before", "after", "repeat"};
  static constexpr std::string_view kSub[] = {"--", "-+", "+-"};
  write_m_val(out, "m:brkBin", kBin[std::min<std::size_t>(static_cast<std::size_t>(props.brkBin), 2)]);
  write_m_val(out, "m:brkBinSub", kSub[std::min<std::size_t>(static_cast<std::size_t>(props.brkBinSub), 2)]);
  if (props.wrapRight) {
    out += "<m:wrapRight/>";
  } else {
    const double pt = std::isfinite(props.wrapIndent) ? std::clamp(static_cast<double>(props.wrapIndent), 0.0, 1584.0)
                                                      : 72.0;
    write_m_val(out, "m:wrapIndent", std::to_string(static_cast<long>(std::round(pt * 20.0))));
  }
  out += "</m:mathPr>";
}

}  // namespace inkwright::docx
