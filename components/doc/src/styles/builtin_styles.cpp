// The built-in style sheet every new document starts with.
#include <doc/style_sheet.h>

#include <array>

namespace inkwright::doc {

namespace {

constexpr Rgb hex(std::uint32_t v) {
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>((v >> 8) & 0xFF),
             static_cast<std::uint8_t>(v & 0xFF)};
}

Color text_color(std::uint32_t v) { return Color::from_rgb(hex(v)); }

Border line(std::optional<Rgb> color, float space = 0) {
  return Border{BorderStyle::Single, 0.5f, color, space};
}

Borders all_six(std::optional<Rgb> color) {
  Border b = line(color);
  return Borders{b, b, b, b, b, b};
}

Style paragraph_style(std::string id, std::string name, std::optional<std::uint32_t> priority, bool quick) {
  Style s;
  s.id = std::move(id);
  s.name = std::move(name);
  s.kind = StyleKind::Paragraph;
  s.basedOn = "Normal";
  s.priority = priority;
  s.quick = quick;
  s.builtin = true;
  return s;
}

void single_spaced_tight(ParaProps& p) {
  p.space_after = 0;
  p.line_spacing = LineSpacing::multiple(1);
}

Style character_style(std::string id, std::string name, std::uint32_t priority, bool quick, CharProps chr) {
  Style s = builtin_character_style(std::move(id), std::move(name), priority, std::move(chr));
  // The gallery flag follows the built-in table, not the constructor's default.
  s.quick = quick;
  return s;
}

CharProps chr_italic_color(std::uint32_t color) {
  CharProps c;
  c.italic = true;
  c.color = text_color(color);
  return c;
}

struct HeadingRow {
  const char* font;
  float size;
  std::uint32_t color;
  bool italic;
  float space_before;
  float space_after;
};

constexpr std::array<HeadingRow, 9> kHeadings = {{
    {"Aptos Display", 20, 0x0F4761, false, 18, 4},
    {"Aptos Display", 16, 0x0F4761, false, 8, 4},
    {"Aptos", 14, 0x0F4761, false, 8, 4},
    {"Aptos", 12, 0x0F4761, true, 4, 2},
    {"Aptos", 12, 0x0F4761, false, 4, 2},
    {"Aptos", 12, 0x595959, true, 2, 0},
    {"Aptos", 12, 0x595959, false, 2, 0},
    {"Aptos", 12, 0x272727, true, 0, 0},
    {"Aptos", 12, 0x272727, false, 0, 0},
}};

struct Accent {
  const char* name;
  std::uint32_t accent;
  std::uint32_t light;
};

constexpr std::array<Accent, 4> kAccents = {{
    {"Blue", 0x156082, 0xC1E4F5},
    {"Orange", 0xE97132, 0xFBE2D5},
    {"Green", 0x196B24, 0xC1F0C8},
    {"Purple", 0x712E8D, 0xE5D2EE},
}};

void add_headings(std::vector<Style>& out) {
  for (std::size_t i = 0; i < kHeadings.size(); ++i) {
    const auto& row = kHeadings[i];
    const auto n = std::to_string(i + 1);
    Style s = paragraph_style("Heading" + n, "Heading " + n, static_cast<std::uint32_t>(9 + i + 1), i < 3);
    s.next = "Normal";
    s.linked = "Heading" + n + "Char";
    s.para.space_before = row.space_before;
    s.para.space_after = row.space_after;
    s.para.keep_next = true;
    s.para.keep_lines = true;
    s.para.outline_level = static_cast<std::uint8_t>(i);
    s.chr.font = row.font;
    s.chr.size = row.size;
    s.chr.color = text_color(row.color);
    if (row.italic) s.chr.italic = true;
    out.push_back(std::move(s));
  }
}

void add_named_styles(std::vector<Style>& out) {
  {
    Style s = paragraph_style("Title", "Title", 10, true);
    s.next = "Normal";
    s.para.space_after = 4;
    s.para.line_spacing = LineSpacing::multiple(1);
    s.para.contextual_spacing = true;
    s.chr.font = "Aptos Display";
    s.chr.size = 28;
    s.chr.spacing = -0.5f;
    s.chr.kern = 14;
    out.push_back(std::move(s));
  }
  {
    Style s = paragraph_style("Subtitle", "Subtitle", 11, true);
    s.next = "Normal";
    s.chr.size = 14;
    s.chr.spacing = 0.75f;
    s.chr.color = text_color(0x595959);
    out.push_back(std::move(s));
  }
  out.push_back(character_style("SubtleEmphasis", "Subtle Emphasis", 19, true, chr_italic_color(0x404040)));
  {
    CharProps c;
    c.italic = true;
    out.push_back(character_style("Emphasis", "Emphasis", 20, true, c));
  }
  out.push_back(character_style("IntenseEmphasis", "Intense Emphasis", 21, true, chr_italic_color(0x0F4761)));
  {
    CharProps c;
    c.bold = true;
    out.push_back(character_style("Strong", "Strong", 22, true, c));
  }
  {
    Style s = paragraph_style("Quote", "Quote", 29, true);
    s.next = "Normal";
    s.para.space_before = 8;
    s.para.align = Align::Center;
    s.chr = chr_italic_color(0x404040);
    out.push_back(std::move(s));
  }
  {
    Style s = paragraph_style("IntenseQuote", "Intense Quote", 30, true);
    s.next = "Normal";
    s.para.indent_left = 43.2f;
    s.para.indent_right = 43.2f;
    s.para.space_before = 18;
    s.para.space_after = 18;
    s.para.align = Align::Center;
    Borders b;
    b.top = line(hex(0x0F4761), 10);
    b.bottom = line(hex(0x0F4761), 10);
    s.para.borders = b;
    s.chr = chr_italic_color(0x0F4761);
    out.push_back(std::move(s));
  }
  {
    CharProps c;
    c.small_caps = true;
    c.color = text_color(0x5A5A5A);
    out.push_back(character_style("SubtleReference", "Subtle Reference", 31, true, c));
  }
  {
    CharProps c;
    c.bold = true;
    c.small_caps = true;
    c.spacing = 0.25f;
    c.color = text_color(0x0F4761);
    out.push_back(character_style("IntenseReference", "Intense Reference", 32, true, c));
  }
  {
    CharProps c;
    c.bold = true;
    c.italic = true;
    c.spacing = 0.25f;
    out.push_back(character_style("BookTitle", "Book Title", 33, true, c));
  }
  {
    Style s = paragraph_style("ListParagraph", "List Paragraph", 34, true);
    s.para.indent_left = 36;
    s.para.contextual_spacing = true;
    out.push_back(std::move(s));
  }
  {
    CharProps c;
    c.underline = Underline::Single;
    c.color = text_color(0x467886);
    out.push_back(character_style("Hyperlink", "Hyperlink", 99, false, c));
  }
  {
    Style s = paragraph_style("Caption", "Caption", 35, false);
    s.next = "Normal";
    s.para.space_after = 10;
    s.para.line_spacing = LineSpacing::multiple(1);
    s.chr.size = 9;
    s.chr.italic = true;
    s.chr.color = text_color(0x0E2841);
    out.push_back(std::move(s));
  }
  for (const char* id : {"Header", "Footer"}) {
    Style s = paragraph_style(id, id, 99, false);
    s.para.tabs = std::vector<TabStop>{{234, TabAlign::Center, TabLeader::None}, {468, TabAlign::Right, TabLeader::None}};
    single_spaced_tight(s.para);
    out.push_back(std::move(s));
  }
  CharProps superscript;
  superscript.vert_align = VertAlign::Superscript;
  for (const auto& [kind, label] : {std::pair{"Footnote", "Footnote"}, std::pair{"Endnote", "Endnote"}}) {
    Style text = paragraph_style(std::string(kind) + "Text", std::string(label) + " Text", 99, false);
    single_spaced_tight(text.para);
    text.chr.size = 10;
    out.push_back(std::move(text));
    out.push_back(character_style(std::string(kind) + "Reference", std::string(label) + " Reference", 99, false, superscript));
  }
  {
    Style s = paragraph_style("TOCHeading", "TOC Heading", 39, false);
    s.basedOn = "Heading1";
    s.next = "Normal";
    s.para.space_before = 12;
    s.para.outline_level = 9;
    out.push_back(std::move(s));
  }
}

void add_toc(std::vector<Style>& out) {
  for (int n = 1; n <= 9; ++n) {
    const auto num = std::to_string(n);
    Style s = paragraph_style("TOC" + num, "TOC " + num, 39, false);
    s.next = "Normal";
    s.para.indent_left = 12.0f * static_cast<float>(n - 1);
    s.para.space_after = 5;
    out.push_back(std::move(s));
  }
}

void add_table_styles(std::vector<Style>& out) {
  {
    Style s;
    s.id = "TableGrid";
    s.name = "Table Grid";
    s.kind = StyleKind::Table;
    s.priority = 59;
    s.builtin = true;
    single_spaced_tight(s.para);
    TableStyleParts t;
    t.borders = all_six(std::nullopt);
    s.table = std::move(t);
    out.push_back(std::move(s));
  }
  {
    Style s;
    s.id = "TableNormal";
    s.name = "Normal Table";
    s.kind = StyleKind::Table;
    s.hidden = true;
    s.builtin = true;
    out.push_back(std::move(s));
  }
  CharProps bold;
  bold.bold = true;
  {
    TableStyleParts t;
    t.headerChr = bold;
    t.firstColChr = bold;
    t.borders = all_six(hex(0xBFBFBF));
    t.bandFill = hex(0xF2F2F2);
    out.push_back(builtin_table_style("PlainTable1", "Plain Table 1", std::move(t)));
  }
  {
    TableStyleParts t;
    t.headerChr = bold;
    t.firstColChr = bold;
    t.borders = all_six(hex(0x999999));
    out.push_back(builtin_table_style("GridTable1Light", "Grid Table 1 Light", std::move(t)));
  }
  CharProps header = bold;
  header.color = text_color(0xFFFFFF);
  for (const auto& a : kAccents) {
    const std::string c = a.name;
    {
      TableStyleParts t;
      t.headerChr = header;
      t.firstColChr = bold;
      t.borders = all_six(hex(a.light));
      t.headerFill = hex(a.accent);
      t.bandFill = hex(a.light);
      out.push_back(builtin_table_style("GridTable4Accent" + c, "Grid Table 4 \u2013 " + c, std::move(t)));
    }
    {
      TableStyleParts t;
      t.headerChr = header;
      Borders b;
      b.top = b.left = b.bottom = b.right = line(hex(a.accent));
      t.borders = b;
      t.totalBorderTop = line(hex(a.accent));
      t.headerFill = hex(a.accent);
      out.push_back(builtin_table_style("ListTable3Accent" + c, "List Table 3 \u2013 " + c, std::move(t)));
    }
  }
}

}  // namespace

StyleSheet default_style_sheet() {
  StyleSheet sheet;
  sheet.defaultChr.font = "Aptos";
  sheet.defaultChr.size = 12;
  sheet.defaultChr.kern = 1;
  sheet.defaultChr.lang = "en-US";
  sheet.defaultPara.space_before = 0;
  sheet.defaultPara.space_after = 8;
  sheet.defaultPara.line_spacing = LineSpacing::multiple(1.15f);
  sheet.defaultPara.widow_control = true;
  sheet.defaultParaPresent = true;

  auto& out = sheet.styles;
  out.reserve(54);
  {
    Style normal;
    normal.id = "Normal";
    normal.name = "Normal";
    normal.priority = 0;
    normal.quick = true;
    normal.builtin = true;
    out.push_back(std::move(normal));
  }
  {
    // The default run style stands alone: no parent of its own, hidden, not in the gallery.
    Style dpf;
    dpf.id = "DefaultParagraphFont";
    dpf.name = "Default Paragraph Font";
    dpf.kind = StyleKind::Character;
    dpf.priority = 1;
    dpf.hidden = true;
    dpf.builtin = true;
    out.push_back(std::move(dpf));
  }
  {
    Style s = paragraph_style("NoSpacing", "No Spacing", 1, true);
    single_spaced_tight(s.para);
    out.push_back(std::move(s));
  }
  add_headings(out);
  add_named_styles(out);
  add_toc(out);
  add_table_styles(out);
  return sheet;
}

}  // namespace inkwright::doc
