// Office Math markup into the model's equation tree. Every structure becomes
// one node and wrappers pass their children through; arguments nested too
// deeply come out empty, so hostile nesting cannot exhaust the stack.
#include "docx/read_math.h"

#include <charconv>
#include <cmath>

#include <base/unicode.h>
#include <doc/symbol_fonts.h>
#include <doc/text_filters.h>

#include "docx/ooxml_values.h"
#include "docx/read_conversions.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::uint32_t kMaxDepth = kMaxOmmlArgDepth;
constexpr std::size_t kMaxMatrixRows = 1000;
constexpr std::size_t kMaxMatrixColumns = 64;

const XmlElement* first_element_child(const XmlElement& parent, std::string_view name) {
  return xml_child(parent, name);
}

std::optional<char32_t> first_char(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return base::decode_utf8(text, 0).code_point;
}

// An unsigned decimal with an optional '+', trimmed; none when unreadable.
std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  text = ooxml_trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<std::string_view> run_font(const XmlElement* rpr) {
  const XmlElement* fonts = rpr != nullptr ? xml_child(*rpr, "w:rFonts") : nullptr;
  if (fonts == nullptr) return std::nullopt;
  if (auto a = xml_attr(*fonts, "w:ascii")) return a;
  return xml_attr(*fonts, "w:hAnsi");
}

void walk(const XmlElement& element, std::uint32_t depth, doc::MathNodes& out) { read_omml_node(element, depth, out); }

/// An argument taken from the structure's child `name`, its children at depth + 2.
doc::MathNodes arg(const XmlElement& e, std::string_view name, std::uint32_t depth) {
  return read_omml_arg(e, name, depth + 1);
}

/// One list per child named m:e, each converted at depth + 1.
std::vector<doc::MathNodes> e_lists(const XmlElement& e, std::uint32_t depth) {
  return omml_collect_args(e.children, "m:e", depth + 1, walk);
}

bool val_is(const XmlElement* parent, std::string_view child, std::string_view value) {
  if (parent == nullptr) return false;
  const auto v = omml_child_val(*parent, child);
  return v && *v == value;
}

void read_run(const XmlElement& e, doc::MathNodes& out) {
  doc::MRun run;
  run.text = read_math_run_text(e.children);
  if (run.text.empty()) return;
  if (const XmlElement* pr = xml_child(e, "m:rPr")) {
    if (const auto sty = omml_child_val(*pr, "m:sty")) {
      if (*sty == "p") run.sty = doc::MathSty::Plain;
      else if (*sty == "b") run.sty = doc::MathSty::Bold;
      else if (*sty == "i") run.sty = doc::MathSty::Italic;
      else if (*sty == "bi") run.sty = doc::MathSty::BoldItalic;
    }
    const auto scr = omml_child_val(*pr, "m:scr");
    run.scr = scr == "script"          ? doc::MathScr::Script
              : scr == "fraktur"       ? doc::MathScr::Fraktur
              : scr == "double-struck" ? doc::MathScr::DoubleStruck
              : scr == "sans-serif"    ? doc::MathScr::SansSerif
              : scr == "monospace"     ? doc::MathScr::Monospace
                                       : doc::MathScr::Roman;
    run.nor = omml_child_flag(*pr, "m:nor", false);
    run.lit = omml_child_flag(*pr, "m:lit", false);
    if (const XmlElement* brk = xml_child(*pr, "m:brk")) {
      const auto aln = xml_attr(*brk, "m:alnAt");
      const auto v = aln ? parse_unsigned(*aln) : std::nullopt;
      run.brk = static_cast<std::uint8_t>(v ? std::min<std::uint64_t>(*v, 255) : 0);
    }
  }
  read_math_run_formatting(xml_child(e, "w:rPr"), run);
  out.push_back(std::move(run));
}

void read_word_run(const XmlElement& e, doc::MathNodes& out) {
  doc::MRun run;
  run.text = read_math_run_text(e.children);
  if (run.text.empty()) return;
  run.nor = true;
  run.sty = doc::MathSty::Plain;
  read_math_run_formatting(xml_child(e, "w:rPr"), run);
  out.push_back(std::move(run));
}

doc::MNode read_delim(const XmlElement& e, std::uint32_t depth) {
  doc::MDelim d;
  if (const XmlElement* pr = xml_child(e, "m:dPr")) {
    auto bracket = [&](std::string_view name, char32_t fallback) -> std::optional<char32_t> {
      const auto c = omml_char_prop(pr, name);
      return c ? *c : std::optional<char32_t>(fallback);
    };
    d.beg = bracket("m:begChr", U'(');
    d.end = bracket("m:endChr", U')');
    d.sep = bracket("m:sepChr", U'|');
    d.grow = omml_child_flag(*pr, "m:grow", true);
    d.shp_match = val_is(pr, "m:shp", "match");
  }
  d.elems = e_lists(e, depth);
  if (d.elems.empty()) d.elems.emplace_back();
  return d;
}

doc::MNode read_matrix(const XmlElement& e, std::uint32_t depth) {
  doc::MMatrix m;
  const XmlElement* pr = xml_child(e, "m:mPr");
  const XmlElement* mcs = pr != nullptr ? xml_child(*pr, "m:mcs") : nullptr;
  if (mcs != nullptr) {
    for (const XmlNode& node : mcs->children) {
      const XmlElement* mc = node.element();
      if (mc == nullptr || mc->name != "m:mc") continue;
      const XmlElement* mc_pr = xml_child(*mc, "m:mcPr");
      const auto jc = mc_pr != nullptr ? omml_child_val(*mc_pr, "m:mcJc") : std::nullopt;
      const doc::ColJc col = jc == "left" ? doc::ColJc::Left : jc == "right" ? doc::ColJc::Right : doc::ColJc::Center;
      const auto raw = mc_pr != nullptr ? omml_child_val(*mc_pr, "m:count") : std::nullopt;
      const auto n = raw ? parse_unsigned(*raw) : std::nullopt;
      std::uint64_t count = !n || *n == 0 ? 1 : std::min<std::uint64_t>(*n, kMaxMatrixColumns);
      while (count-- > 0 && m.col_jc.size() < kMaxMatrixColumns) m.col_jc.push_back(col);
    }
  }
  for (const XmlNode& node : e.children) {
    const XmlElement* mr = node.element();
    if (mr == nullptr || mr->name != "m:mr") continue;
    if (m.rows.size() >= kMaxMatrixRows) break;
    m.rows.push_back(e_lists(*mr, depth));
  }
  return m;
}

void read_wrapped(const XmlElement& e, std::uint32_t depth, doc::MathNodes& out) {
  if (depth > kMaxDepth) return;
  for (const XmlNode& node : e.children) {
    if (const XmlElement* c = node.element()) read_omml_node(*c, depth + 1, out);
  }
}

}  // namespace

std::optional<std::optional<char32_t>> omml_char_prop(const XmlElement* parent, std::string_view name) {
  if (parent == nullptr) return std::nullopt;
  const XmlElement* child = xml_child(*parent, name);
  if (child == nullptr) return std::nullopt;
  const auto v = xml_attr(*child, "m:val");
  if (!v || v->empty()) return std::optional<char32_t>();
  return first_char(*v);
}

doc::MathNodes read_omml_arg(const XmlElement& parent, std::string_view name, std::uint32_t depth) {
  const XmlElement* child = first_element_child(parent, name);
  if (child == nullptr || depth + 1 > kMaxDepth) return {};
  return read_omml_children(*child, depth + 1);
}

doc::MathNodes read_omml_children(const XmlElement& element, std::uint32_t depth) {
  doc::MathNodes out;
  if (depth > kMaxDepth) return out;
  for (const XmlNode& node : element.children) {
    if (const XmlElement* c = node.element()) read_omml_node(*c, depth, out);
  }
  return out;
}

std::string read_math_run_text(std::span<const XmlNode> children) {
  const XmlElement* rpr = nullptr;
  for (const XmlNode& node : children) {
    const XmlElement* c = node.element();
    if (c != nullptr && c->name == "w:rPr") {
      rpr = c;
      break;
    }
  }
  const std::optional<std::string_view> font = run_font(rpr);
  const bool symbol_font = font && doc::symbol_font_map(*font).has_value();
  std::string out;
  for (const XmlNode& node : children) {
    const XmlElement* c = node.element();
    if (c == nullptr) continue;
    if (c->name == "m:t" || c->name == "w:t") {
      const std::string text = xml_element_text(*c);
      out += symbol_font ? doc::map_symbol_font_chars(text, *font) : text;
    } else if (c->name == "w:tab") {
      out += '\t';
    } else if (c->name == "w:noBreakHyphen") {
      base::append_utf8(out, U'\u2011');
    } else if (c->name == "w:sym") {
      const auto raw = xml_attr(*c, "w:char");
      const auto code = raw ? parse_ooxml_hex(*raw) : std::nullopt;
      if (!code || *code < 32 || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) continue;
      const std::string_view sym_font = xml_attr(*c, "w:font").value_or(font.value_or(""));
      const auto mapped = doc::symbol_char_to_unicode(sym_font, static_cast<char32_t>(*code));
      base::append_utf8(out, mapped.value_or(static_cast<char32_t>(*code)));
    }
  }
  return out;
}

void read_math_run_formatting(const XmlElement* rpr, doc::MRun& run) {
  if (rpr == nullptr) return;
  if (const XmlElement* sz = xml_child(*rpr, "w:sz")) {
    const auto raw = xml_attr(*sz, "w:val");
    double half_points = 0;
    const std::string_view t = raw ? ooxml_trim(*raw) : std::string_view();
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), half_points);
    if (!t.empty() && ec == std::errc() && ptr == t.data() + t.size()) {
      const double pt = half_points / 2.0;
      if (std::isfinite(pt) && pt >= 1.0 && pt <= 1638.0) run.size = static_cast<float>(pt);
    }
  }
  if (const XmlElement* color = xml_child(*rpr, "w:color")) {
    if (const auto v = xml_attr(*color, "w:val")) {
      if (const auto rgb = doc::color_from_hex(*v)) run.color = *rgb;
    }
  }
  if (!run.nor) return;
  if (const XmlElement* fonts = xml_child(*rpr, "w:rFonts")) {
    auto name = xml_attr(*fonts, "w:ascii");
    if (!name) name = xml_attr(*fonts, "w:hAnsi");
    if (name && !doc::symbol_font_map(*name)) run.font = std::string(*name);
  }
  const XmlElement* b = xml_child(*rpr, "w:b");
  const XmlElement* i = xml_child(*rpr, "w:i");
  const bool bold = b != nullptr && ooxml_on_off(*b);
  const bool italic = i != nullptr && ooxml_on_off(*i);
  if (bold && italic) run.sty = doc::MathSty::BoldItalic;
  else if (bold) run.sty = doc::MathSty::Bold;
  else if (italic) run.sty = doc::MathSty::Italic;
}

void read_omml_node(const XmlElement& e, std::uint32_t depth, doc::MathNodes& out) {
  const std::string_view n = e.name;
  if (n.size() < 3 || n.size() > 19) return;
  if (n == "m:r") return read_run(e, out);
  if (n == "w:r") return read_word_run(e, out);
  if (n == "m:f") {
    const XmlElement* pr = xml_child(e, "m:fPr");
    const auto type = pr != nullptr ? omml_child_val(*pr, "m:type") : std::nullopt;
    const doc::FracKind kind = type == "skw"     ? doc::FracKind::Skewed
                               : type == "lin"   ? doc::FracKind::Linear
                               : type == "noBar" ? doc::FracKind::NoBar
                                                 : doc::FracKind::Bar;
    out.push_back(doc::MFrac{kind, arg(e, "m:num", depth), arg(e, "m:den", depth)});
  } else if (n == "m:sSup") {
    out.push_back(doc::MScript{doc::ScriptKind::Sup, arg(e, "m:e", depth), {}, arg(e, "m:sup", depth)});
  } else if (n == "m:sSub") {
    out.push_back(doc::MScript{doc::ScriptKind::Sub, arg(e, "m:e", depth), arg(e, "m:sub", depth), {}});
  } else if (n == "m:sSubSup" || n == "m:sPre") {
    const auto kind = n == "m:sPre" ? doc::ScriptKind::Pre : doc::ScriptKind::SubSup;
    out.push_back(doc::MScript{kind, arg(e, "m:e", depth), arg(e, "m:sub", depth), arg(e, "m:sup", depth)});
  } else if (n == "m:rad") {
    const XmlElement* pr = xml_child(e, "m:radPr");
    const bool hide = pr != nullptr && omml_child_flag(*pr, "m:degHide", false);
    out.push_back(doc::MRad{arg(e, "m:deg", depth), hide, arg(e, "m:e", depth)});
  } else if (n == "m:nary") {
    const XmlElement* pr = xml_child(e, "m:naryPr");
    doc::MNary nary;
    const auto chr = omml_char_prop(pr, "m:chr");
    nary.chr = chr && *chr ? **chr : U'\u222B';
    if (pr != nullptr) {
      const auto loc = omml_child_val(*pr, "m:limLoc");
      if (loc == "undOvr") nary.lim_loc = doc::LimLoc::UndOvr;
      else if (loc == "subSup") nary.lim_loc = doc::LimLoc::SubSup;
      nary.grow = omml_child_flag(*pr, "m:grow", false);
      nary.sub_hide = omml_child_flag(*pr, "m:subHide", false);
      nary.sup_hide = omml_child_flag(*pr, "m:supHide", false);
    }
    nary.sub = arg(e, "m:sub", depth);
    nary.sup = arg(e, "m:sup", depth);
    nary.e = arg(e, "m:e", depth);
    out.push_back(std::move(nary));
  } else if (n == "m:d") {
    out.push_back(read_delim(e, depth));
  } else if (n == "m:func") {
    out.push_back(doc::MFunc{arg(e, "m:fName", depth), arg(e, "m:e", depth)});
  } else if (n == "m:limLow" || n == "m:limUpp") {
    out.push_back(doc::MLim{n == "m:limUpp", arg(e, "m:e", depth), arg(e, "m:lim", depth)});
  } else if (n == "m:acc") {
    const auto chr = omml_char_prop(xml_child(e, "m:accPr"), "m:chr");
    out.push_back(doc::MAcc{chr && *chr ? **chr : U'\u0302', arg(e, "m:e", depth)});
  } else if (n == "m:bar") {
    out.push_back(doc::MBar{val_is(xml_child(e, "m:barPr"), "m:pos", "top"), arg(e, "m:e", depth)});
  } else if (n == "m:box") {
    out.push_back(doc::MBoxed{arg(e, "m:e", depth)});
  } else if (n == "m:groupChr") {
    const XmlElement* pr = xml_child(e, "m:groupChrPr");
    const auto chr = omml_char_prop(pr, "m:chr");
    out.push_back(doc::MGroupChr{chr && *chr ? **chr : U'\u23DF', val_is(pr, "m:pos", "top"), arg(e, "m:e", depth)});
  } else if (n == "m:borderBox") {
    const XmlElement* pr = xml_child(e, "m:borderBoxPr");
    auto flag = [&](std::string_view name) { return pr != nullptr && omml_child_flag(*pr, name, false); };
    doc::MBorderBox box;
    box.hide = {flag("m:hideTop"), flag("m:hideBot"), flag("m:hideLeft"), flag("m:hideRight")};
    box.strike = {flag("m:strikeH"), flag("m:strikeV"), flag("m:strikeBLTR"), flag("m:strikeTLBR")};
    box.e = arg(e, "m:e", depth);
    out.push_back(std::move(box));
  } else if (n == "m:phant") {
    const XmlElement* pr = xml_child(e, "m:phantPr");
    doc::MPhant p;
    if (pr != nullptr) {
      p.show = omml_child_flag(*pr, "m:show", true);
      p.zero_wid = omml_child_flag(*pr, "m:zeroWid", false);
      p.zero_asc = omml_child_flag(*pr, "m:zeroAsc", false);
      p.zero_desc = omml_child_flag(*pr, "m:zeroDesc", false);
    }
    p.e = arg(e, "m:e", depth);
    out.push_back(std::move(p));
  } else if (n == "m:eqArr") {
    out.push_back(doc::MEqArr{e_lists(e, depth)});
  } else if (n == "m:m") {
    out.push_back(read_matrix(e, depth));
  } else if (n == "w:ins" || n == "w:dir" || n == "w:bdo" || n == "w:moveTo" || n == "w:smartTag" ||
             n == "w:customXml" || n == "w:hyperlink" || n == "w:fldSimple" || n == "m:oMath") {
    read_wrapped(e, depth, out);
  } else if (n == "w:sdt") {
    if (const XmlElement* content = xml_child(e, "w:sdtContent")) {
      for (const XmlNode& node : content->children) {
        if (const XmlElement* c = node.element()) read_omml_node(*c, depth + 1, out);
      }
    }
  } else if (n == "mc:AlternateContent") {
    if (depth > kMaxDepth) return;
    const XmlElement* branch = xml_child(e, "mc:Choice");
    if (branch == nullptr) branch = xml_child(e, "mc:Fallback");
    if (branch == nullptr) return;
    for (const XmlNode& node : branch->children) {
      if (const XmlElement* c = node.element()) read_omml_node(*c, depth + 1, out);
    }
  }
}

doc::MathNodes math_merge_runs(doc::MathNodes nodes) {
  doc::MathNodes out;
  out.reserve(nodes.size());
  for (doc::MNode& node : nodes) {
    auto* run = std::get_if<doc::MRun>(&node.v);
    auto* last = out.empty() ? nullptr : std::get_if<doc::MRun>(&out.back().v);
    // A run with a manual break starts a new line: it is never merged into
    // the run before it.
    if (run != nullptr && last != nullptr && !run->brk) {
      doc::MRun probe = *run;
      probe.text = last->text;
      if (probe == *last) {
        last->text += run->text;
        continue;
      }
    }
    out.push_back(std::move(node));
  }
  return out;
}

doc::Math read_equation(const XmlElement& omath, doc::MathJc jc) {
  doc::Math m;
  doc::MathNodes nodes;
  for (const XmlNode& node : omath.children) {
    if (const XmlElement* c = node.element()) read_omml_node(*c, 0, nodes);
  }
  m.nodes = math_merge_runs(std::move(nodes));
  m.omml = xml_element_to_string(omath);
  m.jc = jc;
  m.linear = false;
  return m;
}

}  // namespace inkwright::docx
