// Property modifiers: the one grpprl walker and the tables that map single
// modifiers onto character and paragraph properties.
#include <algorithm>
#include <array>
#include <cmath>

#include "internal.h"

namespace inkwright::docbin::detail {

std::vector<Sprm> walk_grpprl(View g) {
  std::vector<Sprm> out;
  std::size_t pos = 0;
  while (g.size() - pos >= 2) {
    const std::uint16_t op = u16_at(g, pos);
    const std::size_t at = pos + 2;
    const std::size_t left = g.size() - at;
    std::size_t size = 0;
    if (op == 0xC615) {
      if (left == 0) break;
      const std::size_t cb = g[at];
      if (cb != 255) {
        size = cb + 1;
      } else {
        if (left < 2) break;
        const std::size_t del = g[at + 1];
        if (4 * del + 2 >= left) break;
        const std::size_t add = g[at + 4 * del + 2];
        size = 4 * del + 3 * add + 3;
      }
    } else if (op == 0xD608) {
      if (left < 2) break;
      size = static_cast<std::size_t>(u16_at(g, at)) + 1;
    } else {
      switch (op >> 13) {
        case 0: case 1: size = 1; break;
        case 2: case 4: case 5: size = 2; break;
        case 3: size = 4; break;
        case 7: size = 3; break;
        default:
          if (left == 0) return out;
          size = static_cast<std::size_t>(g[at]) + 1;
      }
    }
    if (left < size) break;
    out.push_back(Sprm{op, g.subspan(at, size)});
    pos = at + size;
  }
  return out;
}

std::optional<doc::Rgb> ico_rgb(std::uint8_t ico) {
  static constexpr std::array<doc::Rgb, 16> kIco = {{{0, 0, 0},       {0, 0, 255},     {0, 255, 255},   {0, 255, 0},
                                                     {255, 0, 255},   {255, 0, 0},     {255, 255, 0},   {255, 255, 255},
                                                     {0, 0, 128},     {0, 128, 128},   {0, 128, 0},     {128, 0, 128},
                                                     {128, 0, 0},     {128, 128, 0},   {128, 128, 128}, {192, 192, 192}}};
  if (ico == 0 || ico > 16) return std::nullopt;
  return kIco[ico - 1];
}

doc::BorderStyle border_style_from_brc_type(std::uint8_t type) {
  switch (type) {
    case 0: return doc::BorderStyle::None;
    case 3: return doc::BorderStyle::Double;
    case 6: return doc::BorderStyle::Dotted;
    case 7: case 22: return doc::BorderStyle::Dashed;
    case 8: case 9: return doc::BorderStyle::DotDash;
    case 10: return doc::BorderStyle::Triple;
    case 20: case 21: return doc::BorderStyle::Wave;
    default: return doc::BorderStyle::Single;
  }
}

namespace {
doc::Border border_parts(std::uint8_t width, std::uint8_t type, std::uint8_t space, std::optional<doc::Rgb> color) {
  doc::Border b;
  b.style = border_style_from_brc_type(type);
  b.width = type >= 64 ? static_cast<float>(width) : static_cast<float>(std::max<int>(width, 2)) / 8.0f;
  b.space = static_cast<float>(space & 0x1F);
  b.color = color;
  return b;
}
doc::Border border_none() {
  doc::Border b;
  b.style = doc::BorderStyle::None;
  b.width = 0;
  b.space = 0;
  return b;
}
}  // namespace

doc::Border border_from_brc80(View op) {
  if (op.size() < 4) return border_none();
  if (op[0] == 0xFF && op[1] == 0xFF && op[2] == 0xFF && op[3] == 0xFF) return border_none();
  return border_parts(op[0], op[1], op[3], ico_rgb(op[2]));
}

std::optional<doc::Border> border_from_brc(View op) {
  if (op.size() < 9 || op[0] != 8) return std::nullopt;
  if (std::all_of(op.begin() + 1, op.begin() + 9, [](std::uint8_t b) { return b == 0xFF; })) return border_none();
  std::optional<doc::Rgb> color;
  if (op[1] || op[2] || op[3] || op[4]) color = doc::Rgb{op[1], op[2], op[3]};
  return border_parts(op[5], op[6], op[7], color);
}

FontNames read_font_names(View table, std::pair<std::uint32_t, std::uint32_t> fc_lcb) {
  FontNames names;
  const View s = plex_bytes(table, fc_lcb);
  if (s.size() < 4) return names;
  const std::size_t count = std::min<std::size_t>(u16_at(s, 0), 32767);
  std::size_t pos = 4;
  for (std::size_t i = 0; i < count && pos < s.size(); ++i) {
    const std::size_t cb = s[pos];
    const auto ffn = slice(s, pos + 1, cb);
    if (!ffn) break;
    std::string name;
    if (ffn->size() > 39) name = decode_utf16_until_nul(utf16_units(ffn->subspan(39), 256));
    names.push_back(std::move(name));
    pos += 1 + cb;
  }
  return names;
}

namespace {

// How one modifier lands in the properties.
enum class How : std::uint8_t { Toggle, Underline, Ico, ColorRef, HalfPoints, VertAlign, Font, Highlight, Lang, Deleted };

struct CharRule {
  std::uint16_t opcode;
  How how;
  std::optional<bool> doc::CharProps::*flag = nullptr;
  std::optional<std::string> doc::CharProps::*text = nullptr;
};

constexpr std::array<CharRule, 24> kCharRules = {{
    {0x0835, How::Toggle, &doc::CharProps::bold},
    {0x0836, How::Toggle, &doc::CharProps::italic},
    {0x0837, How::Toggle, &doc::CharProps::strike},
    {0x0838, How::Toggle, &doc::CharProps::outline},
    {0x0839, How::Toggle, &doc::CharProps::shadow},
    {0x083A, How::Toggle, &doc::CharProps::small_caps},
    {0x083B, How::Toggle, &doc::CharProps::caps},
    {0x083C, How::Toggle, &doc::CharProps::hidden},
    {0x2A53, How::Toggle, &doc::CharProps::double_strike},
    {0x0858, How::Toggle, &doc::CharProps::emboss},
    {0x0854, How::Toggle, &doc::CharProps::engrave},
    {0x085A, How::Toggle, &doc::CharProps::rtl},
    {0x085C, How::Toggle, &doc::CharProps::bold_cs},
    {0x085D, How::Toggle, &doc::CharProps::italic_cs},
    {0x2A3E, How::Underline},
    {0x2A42, How::Ico},
    {0x6870, How::ColorRef},
    {0x4A43, How::HalfPoints},
    {0x2A48, How::VertAlign},
    {0x4A4F, How::Font, nullptr, &doc::CharProps::font},
    {0x4A50, How::Font, nullptr, &doc::CharProps::font_ea},
    {0x4A5E, How::Font, nullptr, &doc::CharProps::font_cs},
    {0x2A0C, How::Highlight},
    {0x0800, How::Deleted},
}};

doc::Underline underline_of(std::uint8_t kul) {
  switch (kul) {
    case 0: return doc::Underline::None;
    case 2: return doc::Underline::Words;
    case 3: return doc::Underline::Double;
    case 4: return doc::Underline::Dotted;
    case 6: return doc::Underline::Thick;
    case 7: return doc::Underline::Dash;
    case 9: return doc::Underline::DotDash;
    case 10: return doc::Underline::DotDotDash;
    case 11: return doc::Underline::Wave;
    case 43: return doc::Underline::DoubleWave;
    default: return doc::Underline::Single;
  }
}

doc::Highlight highlight_of(std::uint8_t ico) {
  static constexpr std::array<doc::Highlight, 17> kMap = {
      doc::Highlight::None,      doc::Highlight::Black,    doc::Highlight::Blue,    doc::Highlight::Turquoise,
      doc::Highlight::BrightGreen, doc::Highlight::Pink,   doc::Highlight::Red,     doc::Highlight::Yellow,
      doc::Highlight::White,     doc::Highlight::DarkBlue, doc::Highlight::Teal,    doc::Highlight::Green,
      doc::Highlight::Violet,    doc::Highlight::DarkRed,  doc::Highlight::DarkYellow, doc::Highlight::Gray50,
      doc::Highlight::Gray25};
  return ico < kMap.size() ? kMap[ico] : doc::Highlight::None;
}

}  // namespace

void apply_chp_sprm(doc::CharProps& p, const Sprm& s, const FontNames& fonts) {
  const auto rule = std::find_if(kCharRules.begin(), kCharRules.end(), [&](const CharRule& r) { return r.opcode == s.opcode; });
  if (rule == kCharRules.end() || s.operand.empty()) return;
  const View o = s.operand;
  switch (rule->how) {
    case How::Toggle: {
      auto& field = p.*(rule->flag);
      if (o[0] == 0) field = false;
      else if (o[0] == 1) field = true;
      else if (o[0] == 0x81) field = !field.value_or(false);
      // 0x80 keeps what the style gave.
      break;
    }
    case How::Underline: p.underline = underline_of(o[0]); break;
    case How::Ico: {
      const auto rgb = ico_rgb(o[0]);
      p.color = rgb ? doc::Color::from_rgb(*rgb) : doc::Color::automatic();
      break;
    }
    case How::ColorRef:
      if (o.size() >= 4) p.color = o[3] == 0xFF ? doc::Color::automatic() : doc::Color::from_rgb({o[0], o[1], o[2]});
      break;
    case How::HalfPoints:
      if (o.size() >= 2 && u16_at(o, 0) > 0) p.size = static_cast<float>(u16_at(o, 0)) / 2.0f;
      break;
    case How::VertAlign:
      p.vert_align = o[0] == 1 ? doc::VertAlign::Superscript : o[0] == 2 ? doc::VertAlign::Subscript : doc::VertAlign::Baseline;
      break;
    case How::Font:
      if (o.size() >= 2 && u16_at(o, 0) < fonts.size() && !fonts[u16_at(o, 0)].empty()) p.*(rule->text) = fonts[u16_at(o, 0)];
      break;
    case How::Highlight: p.highlight = highlight_of(o[0]); break;
    case How::Lang: break;
    case How::Deleted:
      if (o[0] == 1) p.del = 0;
      break;
  }
}

void apply_chp_grpprl(doc::CharProps& props, View grpprl, const FontNames& fonts) {
  for (const Sprm& s : walk_grpprl(grpprl)) {
    if (s.sgc() == 2) apply_chp_sprm(props, s, fonts);
  }
}

namespace {
float twips(std::int32_t v) { return static_cast<float>(v) / 20.0f; }

doc::Align align_of(std::uint8_t jc) {
  switch (jc) {
    case 1: return doc::Align::Center;
    case 2: return doc::Align::Right;
    case 3: case 5: return doc::Align::Justify;
    case 4: return doc::Align::Distribute;
    default: return doc::Align::Left;
  }
}

// Paragraph lengths in twips, by opcode.
struct LengthRule {
  std::uint16_t opcode;
  std::optional<float> doc::ParaProps::*field;
  bool unsigned_ = false;
};
constexpr std::array<LengthRule, 8> kParaLengths = {{
    {0x840F, &doc::ParaProps::indent_right},
    {0x845D, &doc::ParaProps::indent_right},
    {0x840E, &doc::ParaProps::indent_left},
    {0x845E, &doc::ParaProps::indent_left},
    {0x8411, &doc::ParaProps::indent_first},
    {0x8460, &doc::ParaProps::indent_first},
    {0xA413, &doc::ParaProps::space_before, true},
    {0xA414, &doc::ParaProps::space_after, true},
}};
struct FlagRule {
  std::uint16_t opcode;
  std::optional<bool> doc::ParaProps::*field;
};
constexpr std::array<FlagRule, 5> kParaFlags = {{
    {0x2405, &doc::ParaProps::keep_lines},
    {0x2406, &doc::ParaProps::keep_next},
    {0x2407, &doc::ParaProps::page_break_before},
    {0x2431, &doc::ParaProps::widow_control},
    {0x2441, &doc::ParaProps::bidi},
}};
struct BorderRule {
  std::uint16_t opcode;
  bool wide;
  std::optional<doc::Border> doc::Borders::*side;
};
constexpr std::array<BorderRule, 10> kParaBorders = {{
    {0x6424, false, &doc::Borders::top},   {0x6425, false, &doc::Borders::left},
    {0x6426, false, &doc::Borders::bottom}, {0x6427, false, &doc::Borders::right},
    {0x6428, false, &doc::Borders::between}, {0xC64E, true, &doc::Borders::top},
    {0xC64F, true, &doc::Borders::left},   {0xC650, true, &doc::Borders::bottom},
    {0xC651, true, &doc::Borders::right},  {0xC652, true, &doc::Borders::between},
}};

void apply_tabs(doc::ParaProps& p, View o) {
  // Operand: size, then deletions (count, positions) and additions (count,
  // positions, one descriptor byte each).
  if (o.size() < 2) return;
  std::vector<doc::TabStop> tabs = p.tabs.value_or(std::vector<doc::TabStop>{});
  std::size_t pos = 1;
  const std::size_t del = o[pos++];
  for (std::size_t i = 0; i < del && pos + 2 <= o.size(); ++i, pos += 2) {
    const float at = twips(i16_at(o, pos));
    std::erase_if(tabs, [&](const doc::TabStop& t) { return std::abs(t.pos - at) < 0.05f; });
  }
  if (pos >= o.size()) {
    p.tabs = std::move(tabs);
    return;
  }
  const std::size_t add = o[pos++];
  const std::size_t kinds = pos + 2 * add;
  for (std::size_t i = 0; i < add && pos + 2 <= o.size() && tabs.size() < 64; ++i, pos += 2) {
    doc::TabStop t;
    t.pos = twips(i16_at(o, pos));
    const std::uint8_t tbd = u8_at(o, kinds + i);
    static constexpr doc::TabAlign kAlign[] = {doc::TabAlign::Left, doc::TabAlign::Center, doc::TabAlign::Right,
                                               doc::TabAlign::Decimal, doc::TabAlign::Bar, doc::TabAlign::Left,
                                               doc::TabAlign::Left, doc::TabAlign::Left};
    static constexpr doc::TabLeader kLeader[] = {doc::TabLeader::None, doc::TabLeader::Dot, doc::TabLeader::Hyphen,
                                                 doc::TabLeader::Underscore, doc::TabLeader::Underscore,
                                                 doc::TabLeader::MiddleDot, doc::TabLeader::None, doc::TabLeader::None};
    t.align = kAlign[tbd & 7];
    t.leader = kLeader[(tbd >> 3) & 7];
    std::erase_if(tabs, [&](const doc::TabStop& x) { return std::abs(x.pos - t.pos) < 0.05f; });
    tabs.push_back(t);
  }
  std::sort(tabs.begin(), tabs.end(), [](const doc::TabStop& a, const doc::TabStop& b) { return a.pos < b.pos; });
  p.tabs = std::move(tabs);
}
}  // namespace

void apply_para_sprm(doc::ParaProps& p, const Sprm& s) {
  const View o = s.operand;
  if (o.empty()) return;
  for (const auto& r : kParaLengths) {
    if (r.opcode == s.opcode && o.size() >= 2) {
      p.*(r.field) = r.unsigned_ ? static_cast<float>(u16_at(o, 0)) / 20.0f : twips(i16_at(o, 0));
      return;
    }
  }
  for (const auto& r : kParaFlags) {
    if (r.opcode == s.opcode) {
      p.*(r.field) = o[0] != 0;
      return;
    }
  }
  for (const auto& r : kParaBorders) {
    if (r.opcode == s.opcode) {
      const auto border = r.wide ? border_from_brc(o) : std::optional<doc::Border>(border_from_brc80(o));
      if (!border) return;
      doc::Borders b = p.borders.value_or(doc::Borders{});
      b.*(r.side) = *border;
      p.borders = b;
      return;
    }
  }
  switch (s.opcode) {
    case 0x2403: case 0x2461: p.align = align_of(o[0]); break;
    case 0x2640:
      if (o[0] < 9) p.outline_level = o[0];
      break;
    case 0x6412:
      if (o.size() >= 4) {
        const std::int16_t line = i16_at(o, 0);
        doc::LineSpacing ls;
        if (u16_at(o, 2) != 0) {
          ls.rule = doc::LineSpacing::Rule::Multiple;
          ls.value = static_cast<float>(line) / 240.0f;
        } else {
          ls.rule = line < 0 ? doc::LineSpacing::Rule::Exactly : doc::LineSpacing::Rule::AtLeast;
          ls.value = static_cast<float>(std::abs(line)) / 20.0f;
        }
        p.line_spacing = ls;
      }
      break;
    case 0xC60D: case 0xC615: apply_tabs(p, o); break;
    default: break;
  }
}

}  // namespace inkwright::docbin::detail
