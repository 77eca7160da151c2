// The RTF writer: the intermediate model (tracked changes kept) as 7-bit RTF.
// Fonts, colours and revision authors are collected into tables first; the
// style sheet names the heading and block styles the reader maps back.
#include <formats/rtf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <formats/document_to_im.h>
#include <formats/im_model.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kMaxTableDepth = 8;

int twips(float pt) { return static_cast<int>(std::lround(static_cast<double>(pt) * 20.0)); }
int half_points(float pt) { return static_cast<int>(std::lround(static_cast<double>(pt) * 2.0)); }

// Style numbers of the style sheet written in every document.
constexpr int kTitleStyle = 7, kQuoteStyle = 8, kCodeStyle = 9;

class RtfWriter {
 public:
  std::string write(const ImDocument& im, const doc::SectionProps& section) {
    collect(im.blocks, 0);
    std::string body;
    write_blocks(im.blocks, body, 0);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      out += "{\\f" + std::to_string(i) + "\\fnil " + encode(fonts_[i]) + ";}";
    out += "}\n{\\colortbl;";
    for (const auto& c : colors_)
      out += "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" + std::to_string(c.b) + ";";
    out += "}\n{\\stylesheet{\\s0 Normal;}";
    for (int level = 1; level <= 6; ++level)
      out += "{\\s" + std::to_string(level) + "\\sbasedon0 heading " + std::to_string(level) + ";}";
    out += "{\\s7\\sbasedon0 Title;}{\\s8\\sbasedon0 Quote;}{\\s9\\sbasedon0\\f1 Code;}}\n";
    out += "{\\*\\listtable";
    for (int ordered = 0; ordered < 2; ++ordered) {
      out += "{\\list\\listtemplateid" + std::to_string(ordered + 1);
      for (int level = 0; level < 9; ++level)
        out += std::string("{\\listlevel\\levelnfc") + (ordered ? "0" : "23") + "\\levelstartat1" +
               // The label: the level's own number and a full stop, or a bullet.
               (ordered ? "{\\leveltext\\'02\\'0" + std::to_string(level) + ".;}{\\levelnumbers\\'01;}"
                        : std::string("{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}")) +
               "\\li" + std::to_string(720 * (level + 1)) + "\\fi-360}";
      out += "\\listid" + std::to_string(ordered + 1) + "}";
    }
    out += "}\n{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n";
    if (!authors_.empty()) {
      out += "{\\*\\revtbl{Unknown;}";
      for (const auto& a : authors_) out += "{" + encode(a) + ";}";
      out += "}\n";
    }
    const std::pair<std::string_view, const std::string*> info[] = {{"title", &im.title},
                                                                    {"author", &im.author},
                                                                    {"subject", &im.subject},
                                                                    {"keywords", &im.keywords},
                                                                    {"doccomm", &im.description}};
    out += "{\\info";
    for (const auto& [word, value] : info)
      if (!value->empty()) out += "{\\" + std::string(word) + " " + encode(*value) + "}";
    out += "}\n";
    out += "\\paperw" + std::to_string(twips(section.page_w)) + "\\paperh" + std::to_string(twips(section.page_h)) +
           "\\margl" + std::to_string(twips(section.margin_left)) + "\\margr" +
           std::to_string(twips(section.margin_right)) + "\\margt" + std::to_string(twips(section.margin_top)) +
           "\\margb" + std::to_string(twips(section.margin_bottom)) + (section.landscape ? "\\landscape" : "") + "\n";
    out += body;
    out += "}\n";
    return out;
  }

 private:
  std::size_t font_index(const std::string& name) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      if (fonts_[i] == name) return i;
    fonts_.push_back(name);
    return fonts_.size() - 1;
  }
  std::size_t color_index(const doc::Rgb& c) {
    for (std::size_t i = 0; i < colors_.size(); ++i)
      if (colors_[i] == c) return i + 1;
    colors_.push_back(c);
    return colors_.size();
  }
  std::size_t author_index(const std::string& a) {
    for (std::size_t i = 0; i < authors_.size(); ++i)
      if (authors_[i] == a) return i + 1;
    authors_.push_back(a);
    return authors_.size();
  }

  void collect(const std::vector<ImBlock>& blocks, std::uint32_t depth) {
    if (fonts_.empty()) {
      font_index("Times New Roman");
      font_index("Courier New");
    }
    for (const auto& b : blocks) {
      if (const auto* p = b.paragraph()) {
        for (const auto& item : p->inlines)
          if (const auto* t = std::get_if<ImText>(&item)) {
            if (t->style.font && !t->style.font->empty()) font_index(*t->style.font);
            if (t->style.color) color_index(*t->style.color);
            if (t->style.shading) color_index(*t->style.shading);
            if (t->style.ins) author_index(t->style.ins->author);
            if (t->style.del) author_index(t->style.del->author);
          }
      } else if (depth < 64) {
        for (const auto& row : b.table()->rows)
          for (const auto& cell : row) {
            collect(cell.blocks, depth + 1);
            if (cell.shading) color_index(*cell.shading);
          }
      }
    }
  }

 public:
  static std::string encode(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
      const auto c = static_cast<unsigned char>(text[i]);
      char32_t cp = c;
      std::size_t n = 1;
      if (c >= 0xF0 && i + 3 < text.size()) {
        cp = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
        n = 4;
      } else if (c >= 0xE0 && i + 2 < text.size()) {
        cp = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
        n = 3;
      } else if (c >= 0xC0 && i + 1 < text.size()) {
        cp = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
        n = 2;
      } else if (c >= 0x80) {
        cp = 0xFFFD;
      }
      i += n;
      switch (cp) {
        case '\\': out += "\\\\"; continue;
        case '{': out += "\\{"; continue;
        case '}': out += "\\}"; continue;
        case '\t': out += "\\tab "; continue;
        case '\n': out += "\\line "; continue;
        case '\f': out += "\\page "; continue;
        case 0x0E: out += "\\column "; continue;
        case '\r': continue;
        default: break;
      }
      if (cp < 0x20) continue;
      if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        continue;
      }
      auto unit = [&](std::uint32_t u) {
        const int v = u > 32767 ? static_cast<int>(u) - 65536 : static_cast<int>(u);
        out += "\\u" + std::to_string(v) + "?";
      };
      if (cp >= 0x10000) {
        const std::uint32_t v = cp - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
      } else {
        unit(cp);
      }
    }
    return out;
  }

 private:
  std::string run_words(const ImStyle& s, bool code_para) {
    std::string w = "\\plain";
    if (s.code && !code_para) w += "\\f1";
    else if (s.font && !s.font->empty()) w += "\\f" + std::to_string(font_index(*s.font));
    else if (code_para) w += "\\f1";
    if (s.size) w += "\\fs" + std::to_string(half_points(*s.size));
    else if (code_para) w += "\\fs20";
    if (s.bold) w += "\\b";
    if (s.italic) w += "\\i";
    if (s.underline) w += "\\ul";
    if (s.strike) w += "\\strike";
    if (s.superscript) w += "\\super";
    else if (s.subscript) w += "\\sub";
    if (s.color) w += "\\cf" + std::to_string(color_index(*s.color));
    if (s.shading) w += "\\chcbpat" + std::to_string(color_index(*s.shading));
    if (s.ins) w += "\\revised\\revauth" + std::to_string(author_index(s.ins->author));
    if (s.del) w += "\\deleted\\revauthdel" + std::to_string(author_index(s.del->author));
    return w + " ";
  }

  void write_inlines(const std::vector<ImInline>& inlines, std::string& out, bool code_para) {
    for (const auto& item : inlines) {
      if (const auto* t = std::get_if<ImText>(&item)) {
        std::string text = "{" + run_words(t->style, code_para) + encode(t->text) + "}";
        if (t->style.link && !t->style.link->empty()) {
          std::string target = *t->style.link;
          std::string inst = "HYPERLINK \"" + target + "\"";
          if (target.starts_with("#")) inst = "HYPERLINK \\\\l \"" + target.substr(1) + "\"";
          out += "{\\field{\\*\\fldinst{" + encode(inst) + "}}{\\fldrslt" + text + "}}";
        } else {
          out += text;
        }
      } else if (const auto* img = std::get_if<ImImage>(&item)) {
        const bool png = img->ext == "png";
        const bool jpeg = img->ext == "jpg" || img->ext == "jpeg";
        if ((!png && !jpeg) || !img->data.get()) continue;
        out += "{\\pict";
        out += png ? "\\pngblip" : "\\jpegblip";
        out += "\\picwgoal" + std::to_string(twips(img->width)) + "\\pichgoal" + std::to_string(twips(img->height)) +
               "\n";
        static constexpr char kHex[] = "0123456789abcdef";
        std::size_t col = 0;
        for (auto b : *img->data) {
          out.push_back(kHex[b >> 4]);
          out.push_back(kHex[b & 15]);
          if (++col == 64) {
            out.push_back('\n');
            col = 0;
          }
        }
        out += "}";
      } else if (const auto* bm = std::get_if<ImBookmark>(&item)) {
        out += "{\\*\\bkmkstart " + encode(bm->name) + "}{\\*\\bkmkend " + encode(bm->name) + "}";
      } else if (const auto* m = std::get_if<ImMath>(&item)) {
        out += "{\\plain " + encode(m->linear) + "}";
      } else if (const auto* r = std::get_if<ImRuby>(&item)) {
        out += "{" + run_words(r->style, code_para) + encode(r->base) + "}";
      } else if (const auto* o = std::get_if<ImObjectText>(&item)) {
        out += "{\\plain " + encode(o->text) + "}";
      }
    }
  }

  std::string paragraph_words(const ImParagraph& p, bool in_table) {
    std::string w = "\\pard";
    int style = 0;
    switch (p.kind) {
      case ImParaKind::Heading: style = std::clamp<int>(p.level == 0 ? 1 : p.level, 1, 6); break;
      case ImParaKind::Title: style = kTitleStyle; break;
      case ImParaKind::Quote: style = kQuoteStyle; break;
      case ImParaKind::Code: style = kCodeStyle; break;
      default: break;
    }
    if (style) w += "\\s" + std::to_string(style);
    if (p.kind == ImParaKind::Heading) w += "\\outlinelevel" + std::to_string(std::clamp<int>(p.level == 0 ? 1 : p.level, 1, 6) - 1);
    if (p.kind == ImParaKind::Rule) w += "\\brdrb\\brdrs\\brdrw15";
    if (in_table) w += "\\intbl";
    if (p.align) {
      static constexpr std::string_view kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj", "\\qd"};
      w += kAlign[static_cast<std::size_t>(*p.align)];
    }
    if (p.space_before) w += "\\sb" + std::to_string(twips(*p.space_before));
    if (p.space_after) w += "\\sa" + std::to_string(twips(*p.space_after));
    if (p.indent_left) w += "\\li" + std::to_string(twips(*p.indent_left));
    if (p.indent_right) w += "\\ri" + std::to_string(twips(*p.indent_right));
    if (p.indent_first) w += "\\fi" + std::to_string(twips(*p.indent_first));
    if (p.line_spacing) {
      const auto& ls = *p.line_spacing;
      if (ls.rule == doc::LineSpacing::Rule::Multiple)
        w += "\\sl" + std::to_string(static_cast<int>(std::lround(ls.value * 240))) + "\\slmult1";
      else if (ls.rule == doc::LineSpacing::Rule::Exactly)
        w += "\\sl-" + std::to_string(twips(ls.value)) + "\\slmult0";
      else
        w += "\\sl" + std::to_string(twips(ls.value)) + "\\slmult0";
    }
    if (p.page_break_before) w += "\\pagebb";
    if (p.keep_next) w += "\\keepn";
    if (p.list) {
      const int level = std::min<int>(p.list->level, 8);
      w += "\\ls" + std::string(p.list->ordered ? "2" : "1") + "\\ilvl" + std::to_string(level);
      if (!p.indent_left) w += "\\li" + std::to_string(720 * (level + 1)) + "\\fi-360";
    }
    return w + " ";
  }

  void write_paragraph(const ImParagraph& p, std::string& out, bool in_table, bool last_in_cell) {
    out += paragraph_words(p, in_table);
    if (p.list) out += std::string("{\\listtext\\pard\\plain ") + (p.list->ordered ? "1." : "\\u8226?") + "\\tab}";
    write_inlines(p.inlines, out, p.kind == ImParaKind::Code);
    if (p.section) {
      const auto& s = *p.section;
      out += "\\par\\sect\\sectd\\pgwsxn" + std::to_string(twips(s.page_w)) + "\\pghsxn" +
             std::to_string(twips(s.page_h)) + "\\marglsxn" + std::to_string(twips(s.margin_left)) + "\\margrsxn" +
             std::to_string(twips(s.margin_right)) + "\n";
      return;
    }
    out += last_in_cell ? "" : "\\par\n";
  }

  void write_table(const ImTable& t, std::string& out, std::uint32_t depth) {
    // Nested tables are written as the paragraphs of their cells.
    if (depth > 0) {
      for (const auto& row : t.rows)
        for (const auto& cell : row)
          for (const auto& b : cell.blocks) write_cell_block(b, out, depth, false);
      return;
    }
    std::size_t columns = 1;
    for (const auto& row : t.rows) {
      std::size_t n = 0;
      for (const auto& c : row) n += std::max<std::uint32_t>(1, c.colspan);
      columns = std::max(columns, n);
    }
    std::vector<int> edges;
    int x = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      x += c < t.widths.size() ? twips(t.widths[c]) : 9360 / static_cast<int>(columns);
      edges.push_back(x);
    }
    for (const auto& row : t.rows) {
      out += "\\trowd\\trgaph108";
      if (!row.empty() && std::ranges::all_of(row, [](const ImCell& c) { return c.header; })) out += "\\trhdr";
      std::size_t col = 0;
      for (const auto& cell : row) {
        if (cell.rowspan > 1) out += "\\clvmgf";
        if (cell.covered) out += "\\clvmrg";
        if (cell.shading) out += "\\clcbpat" + std::to_string(color_index(*cell.shading));
        if (!t.borderless)
          out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        col = std::min(columns, col + std::max<std::uint32_t>(1, cell.colspan));
        out += "\\cellx" + std::to_string(edges[std::max<std::size_t>(col, 1) - 1]);
      }
      out += "\n";
      for (const auto& cell : row) {
        if (cell.blocks.empty()) out += "\\pard\\intbl ";
        for (std::size_t i = 0; i < cell.blocks.size(); ++i)
          write_cell_block(cell.blocks[i], out, depth + 1, i + 1 == cell.blocks.size());
        out += "\\cell\n";
      }
      out += "\\row\n";
    }
    out += "\\pard\n";
  }

  void write_cell_block(const ImBlock& b, std::string& out, std::uint32_t depth, bool last) {
    if (const auto* p = b.paragraph()) {
      write_paragraph(*p, out, true, last);
    } else if (depth < kMaxTableDepth) {
      write_table(*b.table(), out, depth);
    }
  }

  void write_blocks(const std::vector<ImBlock>& blocks, std::string& out, std::uint32_t depth) {
    for (const auto& b : blocks) {
      if (const auto* p = b.paragraph())
        write_paragraph(*p, out, false, false);
      else
        write_table(*b.table(), out, depth);
    }
  }

  std::vector<std::string> fonts_;
  std::vector<doc::Rgb> colors_;
  std::vector<std::string> authors_;
};

}  // namespace

std::string rtf_export(const doc::Document& d) {
  const ImDocument im = document_to_im(d, KeepRevisions::Yes);
  return RtfWriter().write(im, d.lastSection);
}

}  // namespace inkwright::formats
