// The RTF reader: one pass over the bytes with a group stack; control words
// are looked up in one table and applied by kind; text goes to the current
// destination; paragraphs, cells, rows and sections are assembled as their
// ending words arrive. Every table, string and depth is bounded.
#include <formats/rtf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <doc/paragraph.h>
#include <doc/style_sheet.h>

#include <formats/document_to_im.h>
#include <formats/im_images.h>
#include <formats/im_model.h>
#include <formats/im_to_document.h>

#include "support/charset.h"

namespace inkwright::formats {

namespace {

constexpr std::size_t kMaxDepth = 512;
constexpr std::size_t kMaxWordLength = 32;
constexpr std::size_t kMaxDigits = 10;
constexpr std::size_t kMaxPicture = 64u << 20;
constexpr std::size_t kMaxTable = 4096;
constexpr std::size_t kMaxAuthors = 10000;
constexpr std::size_t kMaxFields = 100000;
constexpr std::size_t kMaxInstruction = 4096;
constexpr std::size_t kMaxCells = 63;
constexpr std::size_t kMaxRows = 32767;
constexpr std::size_t kMaxSections = 9999;
constexpr std::size_t kMaxHeaders = 16;

enum class Dest : std::uint8_t {
  Body, Skip, FontTable, ColorTable, StyleSheet, InfoText, ListTable, ListOverrideTable, FieldInstruction,
  Picture, BookmarkName, RevisionTable, OldProps
};

struct BorderRec {
  bool exists = false;
  doc::BorderStyle style = doc::BorderStyle::None;
  float width = 0.5F;
  std::optional<doc::Rgb> color;
};

struct CharFmt {
  std::optional<std::string> link;
  std::optional<std::string> font;
  std::optional<float> size;
  std::optional<doc::Rgb> color;
  std::optional<doc::Rgb> shading;
  bool bold = false, italic = false, underline = false, strike = false, code = false, sup = false, sub = false;
};

struct ParaFmt {
  std::optional<int> ls;
  int sb = 0, sa = 0, li = 0, ri = 0, fi = 0, sl = 0;
  bool slmult = false;
  std::array<BorderRec, 4> borders{};  // top, left, bottom, right
  std::optional<doc::Align> align;
  int ilvl = 0;
  std::optional<int> outline;
  int style = 0;
  bool intbl = false, pagebb = false;
};

struct GroupState {
  std::optional<std::size_t> field;
  CharFmt chr;
  ParaFmt para;
  int uc = 1;
  int border_side = -1;
  std::optional<std::uint32_t> font_cp;
  bool revised = false, deleted = false;
  int revauth = 0, revdttm = 0, revauthdel = 0, revdttmdel = 0;
  Dest dest = Dest::Body;
  std::uint8_t sub = 0;
  bool hidden = false;
};

struct CellDef {
  std::optional<doc::Rgb> shading;
  std::array<BorderRec, 4> borders{};
  int right = 0;
  std::optional<doc::CellVAlign> valign;
  int vmerge = 0;  // 1 first, 2 continued
  int hmerge = 0;  // 1 first, 2 merged
};

struct OpenTable {
  std::vector<ImRow> rows;
  std::vector<std::vector<int>> edges;
};

struct Story {
  std::vector<ImInline> inlines;
  std::optional<ImRevision> mark_ins, mark_del;
  bool has_content = false;
  std::vector<ImBlock> blocks;
  std::vector<ImBlock> cell;
  ImRow row;
  OpenTable table;
};

struct SectVals {
  std::optional<int> pgw, pgh, ml, mr, mt, mb, hy, fy, colsx, pgnstarts;
  std::optional<bool> lndscp;
  int cols = 1;
  bool linebet = false, titlepg = false, pgnrestart = false;
  doc::SectionStart start = doc::SectionStart::NextPage;
  doc::NumFormat pgnfmt = doc::NumFormat::Decimal;
};

struct DocPage {
  std::optional<int> pw, ph, ml, mr, mt, mb;
  bool landscape = false;
};

struct StyleEntry {
  std::string name;
  std::optional<int> based_on;
  std::optional<float> size;
  std::optional<int> font;
  std::optional<bool> bold, italic;
};

struct HeaderEntry {
  bool footer = false;
  std::uint8_t kind = 0;
  std::vector<ImBlock> blocks;
};

struct Picture {
  std::size_t depth = 0;
  int format = 0;  // 1 png, 2 jpeg
  std::optional<float> wgoal, hgoal;
  int scalex = 0, scaley = 0;
  std::vector<std::uint8_t> bytes;
  int half = -1;
};

struct Created {
  int yr = 0, mo = 0, dy = 0, hr = 0, min = 0;
};

// The kinds of control words; each table entry names one and an argument.
enum class Op : std::uint8_t {
  Flag, UlNone, NoSuperSub, Font, FontSize, Color, Background, Plain, Hidden,
  ParaStyle, Align, ParaLen, SlMult, Ls, Ilvl, Outline, Intbl, PageBB, ParaBorderSide, BorderStyle, BorderWidth,
  BorderColor, Pard,
  Char, U, Uc,
  Par, Sect, Cell, NestCell, Row, Field, FldRslt,
  Trowd, Trhdr, ClCbPat, ClBorderSide, ClVAlign, ClMerge, Cellx,
  SectD, SectVal, SectFlag, Sbk, PgnFmt,
  DocVal, Landscape, Ansicpg, CodePageIfUnset, Deff, Deflang, Deflangfe, Stshfdbch,
  Revised, Deleted, RevVal,
  // destination words
  DestSet, InfoText, Creatim, HeaderFooter, ShpPict, SkipDest, Fldinst, Pict, Bkmkstart, OldC, OldP,
};

struct WordDef {
  Op op;
  int arg = 0;
};

enum Flag : int { kBold, kItalic, kUnderline, kStrike, kSuper, kSub };
enum ParaLenIdx : int { kLi, kRi, kFi, kSb, kSa, kSl };
enum SectIdx : int { kPgw, kPgh, kMl, kMr, kMt, kMb, kHy, kFy, kCols, kColsx, kPgnStarts };
enum SectFlagIdx : int { kLndscp, kLinebet, kTitlepg, kPgnRestart, kPgnCont };
enum DocIdx : int { kPw, kPh, kDml, kDmr, kDmt, kDmb };
enum RevIdx : int { kRevauth, kRevdttm, kRevauthdel, kRevdttmdel, kCrauth, kCrdate, kPrauth, kPrdate };

const std::unordered_map<std::string_view, WordDef>& word_table() {
  static const std::unordered_map<std::string_view, WordDef> table = [] {
    std::unordered_map<std::string_view, WordDef> t;
    auto add = [&](std::initializer_list<std::string_view> names, Op op, int arg = 0) {
      for (auto n : names) t.emplace(n, WordDef{op, arg});
    };
    add({"b"}, Op::Flag, kBold);
    add({"i"}, Op::Flag, kItalic);
    add({"ul", "uld", "ulw", "uldb", "ulth", "ulthd", "uldash", "ulwave", "uldashd", "ulhwave", "ulldash",
         "uldashdd"},
        Op::Flag, kUnderline);
    add({"strike", "striked"}, Op::Flag, kStrike);
    add({"super", "up"}, Op::Flag, kSuper);
    add({"sub", "dn"}, Op::Flag, kSub);
    add({"ulnone"}, Op::UlNone);
    add({"nosupersub"}, Op::NoSuperSub);
    add({"v"}, Op::Hidden);
    add({"f"}, Op::Font);
    add({"fs"}, Op::FontSize);
    add({"cf"}, Op::Color);
    add({"cb", "chcbpat", "highlight"}, Op::Background);
    add({"plain"}, Op::Plain);
    add({"s"}, Op::ParaStyle);
    add({"ql"}, Op::Align, static_cast<int>(doc::Align::Left));
    add({"qc"}, Op::Align, static_cast<int>(doc::Align::Center));
    add({"qr"}, Op::Align, static_cast<int>(doc::Align::Right));
    add({"qj"}, Op::Align, static_cast<int>(doc::Align::Justify));
    add({"qd"}, Op::Align, static_cast<int>(doc::Align::Distribute));
    add({"li", "lin"}, Op::ParaLen, kLi);
    add({"ri", "rin"}, Op::ParaLen, kRi);
    add({"fi"}, Op::ParaLen, kFi);
    add({"sb"}, Op::ParaLen, kSb);
    add({"sa"}, Op::ParaLen, kSa);
    add({"sl"}, Op::ParaLen, kSl);
    add({"slmult"}, Op::SlMult);
    add({"ls"}, Op::Ls);
    add({"ilvl"}, Op::Ilvl);
    add({"outlinelevel"}, Op::Outline);
    add({"intbl"}, Op::Intbl);
    add({"pagebb"}, Op::PageBB);
    add({"brdrt"}, Op::ParaBorderSide, 0);
    add({"brdrl"}, Op::ParaBorderSide, 1);
    add({"brdrb"}, Op::ParaBorderSide, 2);
    add({"brdrr"}, Op::ParaBorderSide, 3);
    using BS = doc::BorderStyle;
    add({"brdrs", "brdrsh", "brdrhair"}, Op::BorderStyle, static_cast<int>(BS::Single));
    add({"brdrdb", "brdrthtnsg", "brdrtnthsg", "brdrthtnmg", "brdrtnthmg", "brdrwavydb"}, Op::BorderStyle,
        static_cast<int>(BS::Double));
    add({"brdrdot"}, Op::BorderStyle, static_cast<int>(BS::Dotted));
    add({"brdrdash", "brdrdashsm"}, Op::BorderStyle, static_cast<int>(BS::Dashed));
    add({"brdrth"}, Op::BorderStyle, static_cast<int>(BS::Thick));
    add({"brdrtriple"}, Op::BorderStyle, static_cast<int>(BS::Triple));
    add({"brdrdashd", "brdrdashdd"}, Op::BorderStyle, static_cast<int>(BS::DotDash));
    add({"brdrwavy"}, Op::BorderStyle, static_cast<int>(BS::Wave));
    add({"brdrnone", "brdrnil", "brdrtbl"}, Op::BorderStyle, -1);
    add({"brdrw"}, Op::BorderWidth);
    add({"brdrcf"}, Op::BorderColor);
    add({"pard"}, Op::Pard);
    const std::pair<std::string_view, char32_t> chars[] = {
        {"tab", 0x09},      {"line", 0x0A},     {"page", 0x0C},      {"column", 0x0E},    {"emdash", 0x2014},
        {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},
        {"zwnj", 0x200C}};
    for (const auto& [n, c] : chars) t.emplace(n, WordDef{Op::Char, static_cast<int>(c)});
    add({"u"}, Op::U);
    add({"uc"}, Op::Uc);
    add({"par"}, Op::Par);
    add({"sect"}, Op::Sect);
    add({"cell"}, Op::Cell);
    add({"nestcell"}, Op::NestCell);
    add({"row"}, Op::Row);
    add({"field"}, Op::Field);
    add({"fldrslt"}, Op::FldRslt);
    add({"trowd"}, Op::Trowd);
    add({"trhdr"}, Op::Trhdr);
    add({"clcbpat"}, Op::ClCbPat);
    add({"clbrdrt"}, Op::ClBorderSide, 0);
    add({"clbrdrl"}, Op::ClBorderSide, 1);
    add({"clbrdrb"}, Op::ClBorderSide, 2);
    add({"clbrdrr"}, Op::ClBorderSide, 3);
    add({"clvertalt"}, Op::ClVAlign, static_cast<int>(doc::CellVAlign::Top));
    add({"clvertalc"}, Op::ClVAlign, static_cast<int>(doc::CellVAlign::Center));
    add({"clvertalb"}, Op::ClVAlign, static_cast<int>(doc::CellVAlign::Bottom));
    add({"clmgf"}, Op::ClMerge, 1);
    add({"clmrg"}, Op::ClMerge, 2);
    add({"clvmgf"}, Op::ClMerge, 3);
    add({"clvmrg"}, Op::ClMerge, 4);
    add({"cellx"}, Op::Cellx);
    add({"sectd"}, Op::SectD);
    add({"pgwsxn"}, Op::SectVal, kPgw);
    add({"pghsxn"}, Op::SectVal, kPgh);
    add({"marglsxn"}, Op::SectVal, kMl);
    add({"margrsxn"}, Op::SectVal, kMr);
    add({"margtsxn"}, Op::SectVal, kMt);
    add({"margbsxn"}, Op::SectVal, kMb);
    add({"headery"}, Op::SectVal, kHy);
    add({"footery"}, Op::SectVal, kFy);
    add({"cols"}, Op::SectVal, kCols);
    add({"colsx"}, Op::SectVal, kColsx);
    add({"pgnstarts"}, Op::SectVal, kPgnStarts);
    add({"lndscpsxn"}, Op::SectFlag, kLndscp);
    add({"linebetcol"}, Op::SectFlag, kLinebet);
    add({"titlepg"}, Op::SectFlag, kTitlepg);
    add({"pgnrestart"}, Op::SectFlag, kPgnRestart);
    add({"pgncont"}, Op::SectFlag, kPgnCont);
    add({"sbknone"}, Op::Sbk, static_cast<int>(doc::SectionStart::Continuous));
    add({"sbkpage"}, Op::Sbk, static_cast<int>(doc::SectionStart::NextPage));
    add({"sbkeven"}, Op::Sbk, static_cast<int>(doc::SectionStart::EvenPage));
    add({"sbkodd"}, Op::Sbk, static_cast<int>(doc::SectionStart::OddPage));
    add({"sbkcol"}, Op::Sbk, static_cast<int>(doc::SectionStart::NextColumn));
    add({"pgndec"}, Op::PgnFmt, static_cast<int>(doc::NumFormat::Decimal));
    add({"pgnucrm"}, Op::PgnFmt, static_cast<int>(doc::NumFormat::UpperRoman));
    add({"pgnlcrm"}, Op::PgnFmt, static_cast<int>(doc::NumFormat::LowerRoman));
    add({"pgnucltr"}, Op::PgnFmt, static_cast<int>(doc::NumFormat::UpperLetter));
    add({"pgnlcltr"}, Op::PgnFmt, static_cast<int>(doc::NumFormat::LowerLetter));
    add({"paperw"}, Op::DocVal, kPw);
    add({"paperh"}, Op::DocVal, kPh);
    add({"margl"}, Op::DocVal, kDml);
    add({"margr"}, Op::DocVal, kDmr);
    add({"margt"}, Op::DocVal, kDmt);
    add({"margb"}, Op::DocVal, kDmb);
    add({"landscape"}, Op::Landscape);
    add({"ansicpg"}, Op::Ansicpg);
    add({"pc"}, Op::CodePageIfUnset, 437);
    add({"pca"}, Op::CodePageIfUnset, 850);
    add({"mac"}, Op::CodePageIfUnset, 10000);
    add({"deff"}, Op::Deff);
    add({"deflang"}, Op::Deflang);
    add({"deflangfe"}, Op::Deflangfe);
    add({"stshfdbch"}, Op::Stshfdbch);
    add({"revised"}, Op::Revised);
    add({"deleted"}, Op::Deleted);
    add({"revauth"}, Op::RevVal, kRevauth);
    add({"revdttm"}, Op::RevVal, kRevdttm);
    add({"revauthdel"}, Op::RevVal, kRevauthdel);
    add({"revdttmdel"}, Op::RevVal, kRevdttmdel);
    add({"crauth"}, Op::RevVal, kCrauth);
    add({"crdate"}, Op::RevVal, kCrdate);
    add({"prauth"}, Op::RevVal, kPrauth);
    add({"prdate"}, Op::RevVal, kPrdate);
    // Destinations.
    add({"fonttbl"}, Op::DestSet, static_cast<int>(Dest::FontTable));
    add({"colortbl"}, Op::DestSet, static_cast<int>(Dest::ColorTable));
    add({"stylesheet"}, Op::DestSet, static_cast<int>(Dest::StyleSheet));
    add({"listtable"}, Op::DestSet, static_cast<int>(Dest::ListTable));
    add({"listoverridetable"}, Op::DestSet, static_cast<int>(Dest::ListOverrideTable));
    add({"revtbl"}, Op::DestSet, static_cast<int>(Dest::RevisionTable));
    add({"title"}, Op::InfoText, 1);
    add({"author"}, Op::InfoText, 2);
    add({"subject"}, Op::InfoText, 3);
    add({"keywords"}, Op::InfoText, 4);
    add({"doccomm"}, Op::InfoText, 5);
    add({"creatim"}, Op::Creatim);
    add({"header", "headerr"}, Op::HeaderFooter, 0);
    add({"headerf"}, Op::HeaderFooter, 1);
    add({"headerl"}, Op::HeaderFooter, 2);
    add({"footer", "footerr"}, Op::HeaderFooter, 4);
    add({"footerf"}, Op::HeaderFooter, 5);
    add({"footerl"}, Op::HeaderFooter, 6);
    // Shape text boxes are read as body text; their drawing fallbacks are not.
    add({"shppict", "shpinst", "shptxt", "shp"}, Op::ShpPict);
    add({"fldinst"}, Op::Fldinst);
    add({"pict"}, Op::Pict);
    add({"bkmkstart"}, Op::Bkmkstart);
    add({"oldcprops"}, Op::OldC);
    add({"oldpprops"}, Op::OldP);
    add({"info", "xe", "tc", "txe", "do", "sp", "pn", "pntext", "pnseclvl", "listtext", "listpicture",
         "latentstyles", "colorschememapping", "themedata", "datastore", "generator", "userprops", "vern", "falt",
         "panose", "fontfile", "fontemb", "annotation", "atnid", "atnauthor", "footnote", "object", "objdata",
         "nonshppict", "background", "bkmkend", "nesttableprops", "fldtype", "xmlnstbl", "rsidtbl", "mmathPr",
         "pgdsctbl", "wgrffmtfilter", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "template",
         "stylesheet_skip", "docvar", "operator", "printim", "revtim", "buptim", "company", "category",
         "manager", "hlinkbase", "comment", "shprslt", "blipuid", "pnseclvl", "ud", "upr"},
        Op::SkipDest);
    return t;
  }();
  return table;
}

std::optional<std::uint32_t> charset_code_page(int n) {
  switch (n) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254:
    case 255: return 437;
    default: return std::nullopt;
  }
}

std::optional<std::string> lang_tag(int id) {
  switch (id) {
    case 1028: return "zh-TW";
    case 1031: return "de-DE";
    case 1033: return "en-US";
    case 1041: return "ja-JP";
    case 1042: return "ko-KR";
    case 2052: return "zh-CN";
    case 2057: return "en-GB";
    case 3076: return "zh-HK";
    default: return std::nullopt;
  }
}

std::string trim(std::string_view s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string iso_time(int y, int mo, int d, int h, int mi) {
  std::string year = std::to_string(y);
  while (year.size() < 4) year.insert(year.begin(), '0');
  return year + "-" + two(mo) + "-" + two(d) + "T" + two(h) + ":" + two(mi) + ":00Z";
}

std::optional<std::string> dttm_to_iso(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  if (v == 0) return std::nullopt;
  const int minute = static_cast<int>(v & 63), hour = static_cast<int>((v >> 6) & 31),
            day = static_cast<int>((v >> 11) & 31), month = static_cast<int>((v >> 16) & 15),
            year = static_cast<int>((v >> 20) & 511) + 1900;
  if (day < 1 || minute > 59 || hour > 23 || month < 1 || month > 12) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int max_day = month == 2 && leap ? 29 : kDays[month - 1];
  if (day > max_day) return std::nullopt;
  return iso_time(year, month, day, hour, minute);
}

std::optional<std::string> hyperlink_target(std::string_view instruction) {
  std::string text = trim(instruction);
  if (text.size() < 9 || lower(text.substr(0, 9)) != "hyperlink") return std::nullopt;
  std::string_view rest = std::string_view(text).substr(9);
  std::optional<std::string> target, location;
  bool after_l = false;
  std::size_t i = 0;
  const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (i < rest.size()) {
    if (ws(rest[i])) {
      ++i;
      continue;
    }
    if (rest[i] == '\\') {
      std::size_t j = i + 1;
      while (j < rest.size() && (std::isalpha(static_cast<unsigned char>(rest[j])) || rest[j] == '*')) ++j;
      after_l = rest.substr(i, j - i) == "\\l";
      i = j;
      continue;
    }
    std::string token;
    if (rest[i] == '"') {
      const auto end = rest.find('"', i + 1);
      token = std::string(rest.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? rest.size() : end + 1;
    } else {
      std::size_t j = i;
      while (j < rest.size() && !ws(rest[j])) ++j;
      token = std::string(rest.substr(i, j - i));
      i = j;
    }
    for (auto p = token.find("%22"); p != std::string::npos; p = token.find("%22", p)) token.replace(p, 3, "\"");
    if (after_l)
      location = token;
    else if (!target)
      target = token;
    after_l = false;
  }
  if (location) location->erase(0, location->find_first_not_of('#') == std::string::npos ? location->size()
                                                                                        : location->find_first_not_of('#'));
  if (target && !target->empty()) {
    if (location && !location->empty() && target->find('#') == std::string::npos) return *target + "#" + *location;
    return *target;
  }
  if (!target && location && !location->empty()) return "#" + *location;
  return std::nullopt;
}

struct RtfParseResult {
  ImDocument document;
  doc::SectionProps final_section;
  std::vector<std::vector<HeaderEntry>> section_headers;
  std::optional<std::string> default_font, default_font_east_asian, default_lang, default_lang_east_asian;
};

class RtfParser {
 public:
  explicit RtfParser(std::string_view input) : in_(input) {}

  RtfParseResult run(std::size_t start) {
    pos_ = start;
    scan();
    return finish();
  }

 private:
  // ---- scanning ----
  void scan() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '\0' || c == '\n' || c == '\r') {
        ++pos_;
        continue;
      }
      if (c == '{') {
        ++pos_;
        open_group();
        first_in_group_ = true;
        ignorable_ = false;
        continue;
      }
      if (c == '}') {
        ++pos_;
        close_group();
        first_in_group_ = false;
        ignorable_ = false;
        continue;
      }
      if (c == '\\') {
        if (pos_ + 1 >= in_.size()) return;
        const char n = in_[pos_ + 1];
        if (is_letter(n)) {
          control_word();
        } else {
          control_symbol();
        }
        continue;
      }
      std::size_t end = pos_;
      while (end < in_.size()) {
        const char e = in_[end];
        if (e == '\0' || e == '\n' || e == '\r' || e == '\\' || e == '{' || e == '}') break;
        ++end;
      }
      literal(in_.substr(pos_, end - pos_));
      pos_ = end;
      first_in_group_ = false;
    }
  }

  static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  void control_word() {
    std::size_t p = pos_ + 1;
    const std::size_t name_start = p;
    while (p < in_.size() && is_letter(in_[p]) && p - name_start < kMaxWordLength) ++p;
    const std::string_view name = in_.substr(name_start, p - name_start);
    bool has_param = false;
    std::int64_t value = 0;
    bool negative = false;
    std::size_t q = p;
    if (q < in_.size() && in_[q] == '-') ++q;
    std::size_t digits = 0;
    while (q < in_.size() && in_[q] >= '0' && in_[q] <= '9' && digits < kMaxDigits) {
      value = value * 10 + (in_[q] - '0');
      ++q;
      ++digits;
    }
    if (digits > 0) {
      has_param = true;
      negative = in_[p] == '-';
      p = q;
    }
    if (negative) value = -value;
    if ((name == "crdate" || name == "prdate" || name == "revdttm" || name == "revdttmdel") && value >= 2147483648LL &&
        value <= 4294967295LL)
      value -= 4294967296LL;
    value = std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX);
    if (p < in_.size() && in_[p] == ' ') ++p;
    pos_ = p;
    const auto param = static_cast<std::int32_t>(value);
    if (name == "bin") {
      const std::size_t n = has_param && param > 0 ? std::min<std::size_t>(static_cast<std::size_t>(param), in_.size() - pos_) : 0;
      if (st_.dest == Dest::Picture && picture_) {
        const std::size_t room = kMaxPicture - std::min(kMaxPicture, picture_->bytes.size());
        const auto take = std::min(n, room);
        picture_->bytes.insert(picture_->bytes.end(), in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                               in_.begin() + static_cast<std::ptrdiff_t>(pos_ + take));
      }
      pos_ += n;
      first_in_group_ = false;
      ignorable_ = false;
      return;
    }
    if (name == "info") {
      info_depth_ = depth_;
      in_info_ = true;
    }
    const bool takes_text = st_.dest == Dest::Body || st_.dest == Dest::FontTable || st_.dest == Dest::InfoText ||
                            st_.dest == Dest::FieldInstruction || st_.dest == Dest::BookmarkName;
    if (skip_ > 0 && takes_text && name != "par" && name != "pard" && name != "cell" && name != "row") {
      --skip_;
    } else {
      word(name, has_param, param, ignorable_, first_in_group_);
    }
    ignorable_ = false;
    first_in_group_ = false;
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void control_symbol() {
    const char s = in_[pos_ + 1];
    pos_ += 2;
    switch (s) {
      case '\n':
      case '\r': word("par", false, 0, false, false); break;
      case '\'': {
        int v = -1;
        if (pos_ + 2 <= in_.size()) {
          std::size_t p = pos_;
          if (in_[p] == '+') {
            const int d = hex(in_[p + 1]);
            if (d >= 0) v = d;
          } else {
            const int a = hex(in_[p]), b = hex(in_[p + 1]);
            if (a >= 0 && b >= 0) v = a * 16 + b;
          }
        }
        if (v < 0) break;
        pos_ += 2;
        if (st_.dest == Dest::Picture) {
          static constexpr char kHex[] = "0123456789abcdef";
          const char pair[2] = {kHex[v >> 4], kHex[v & 15]};
          picture_text(std::string_view(pair, 2));
        } else {
          code_page_byte(static_cast<std::uint8_t>(v));
        }
        break;
      }
      case '*':
        ignorable_ = true;
        return;  // keeps the first-in-group flag
      case '-': emit_char(0xAD); break;
      case '_': emit_char(0x2011); break;
      case '~': emit_char(0xA0); break;
      case '\\':
      case '{':
      case '}': emit_char(static_cast<char32_t>(s)); break;
      default: break;
    }
    first_in_group_ = false;
  }

  // ---- groups ----
  void open_group() {
    skip_ = 0;
    if (depth_ < kMaxDepth) {
      stack_.push_back(st_);
      ++depth_;
    } else {
      ++overflow_;
    }
  }

  void close_group() {
    flush_bytes();
    skip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    end_destination();
    if (depth_ == 0) return;
    --depth_;
    GroupState saved = std::move(stack_.back());
    stack_.pop_back();
    if (picture_ && picture_->depth > depth_) finish_picture();
    if (bookmark_depth_ && *bookmark_depth_ > depth_) finish_bookmark();
    st_ = std::move(saved);
    if (header_ && header_->depth > depth_) header_footer_end();
    if (creatim_depth_ && *creatim_depth_ > depth_) creatim_depth_.reset();
    if (in_info_ && depth_ < info_depth_) in_info_ = false;
  }

  void end_destination() {
    switch (st_.dest) {
      case Dest::FontTable:
        if (!font_name_.empty()) font_entry_end();
        break;
      case Dest::StyleSheet:
        if (!style_name_.empty()) style_entry_end();
        break;
      case Dest::InfoText: {
        flush_bytes();
        std::string text = trim(info_buffer_);
        info_buffer_.clear();
        if (st_.sub >= 1 && st_.sub <= 5) info_[st_.sub - 1] = std::move(text);
        break;
      }
      case Dest::RevisionTable:
        if (!trim(author_name_).empty()) author_end();
        break;
      default: break;
    }
  }

  // ---- text ----
  std::uint32_t current_code_page() const {
    if (st_.font_cp) return *st_.font_cp;
    if (deff_) {
      auto it = font_cp_.find(*deff_);
      if (it != font_cp_.end()) return it->second;
    }
    if (doc_cp_) return *doc_cp_;
    return 1252;
  }

  void literal(std::string_view run) {
    if (st_.dest == Dest::Picture && skip_ == 0) {
      picture_text(run);
      return;
    }
    if (skip_ > 0) {
      for (char c : run) code_page_byte(static_cast<std::uint8_t>(c));
      return;
    }
    const bool ascii = std::ranges::all_of(run, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && pending_bytes_.empty()) {
      append_text(run);
      return;
    }
    const std::uint32_t cp = current_code_page();
    if (!pending_bytes_.empty() && pending_cp_ != cp) flush_bytes();
    pending_cp_ = cp;
    pending_bytes_.append(run);
  }

  void code_page_byte(std::uint8_t b) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    const std::uint32_t cp = current_code_page();
    if (!pending_bytes_.empty() && pending_cp_ != cp) flush_bytes();
    pending_cp_ = cp;
    pending_bytes_.push_back(static_cast<char>(b));
  }

  void flush_bytes() {
    if (pending_bytes_.empty()) return;
    std::string bytes;
    bytes.swap(pending_bytes_);
    append_text(detail::decode_code_page(bytes, pending_cp_));
  }

  void emit_char(char32_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    flush_bytes();
    std::string s;
    detail::append_utf8(s, c);
    append_text(s);
  }

  void unicode(std::int32_t n) {
    std::uint32_t v = static_cast<std::uint32_t>(n) & 0xFFFF;
    if (v >= 0xD800 && v <= 0xDBFF) {
      high_surrogate_ = v;
      skip_ = st_.uc;
      return;
    }
    char32_t c = v;
    if (v >= 0xDC00 && v <= 0xDFFF) {
      c = high_surrogate_ ? 0x10000 + ((*high_surrogate_ - 0xD800) << 10) + (v - 0xDC00) : 0xFFFD;
    }
    high_surrogate_.reset();
    emit_char(c);
    skip_ = st_.uc;
  }

  void append_text(std::string_view text) {
    if (text.empty()) return;
    switch (st_.dest) {
      case Dest::Body: body_text(text); break;
      case Dest::FontTable:
        for (char c : text) {
          if (c == ';')
            font_entry_end();
          else if (font_name_.size() < 1024)
            font_name_.push_back(c);
        }
        break;
      case Dest::ColorTable:
        for (char c : text)
          if (c == ';' && colors_.size() < kMaxTable) {
            colors_.push_back(color_given_ ? std::optional<doc::Rgb>(color_) : std::nullopt);
            color_ = {};
            color_given_ = false;
          }
        break;
      case Dest::StyleSheet:
        for (char c : text) {
          if (c == ';')
            style_entry_end();
          else if (style_name_.size() < 1024)
            style_name_.push_back(c);
        }
        break;
      case Dest::InfoText:
        if (info_buffer_.size() < 65536) info_buffer_.append(text);
        break;
      case Dest::FieldInstruction:
        if (st_.field && *st_.field < fields_.size() && fields_[*st_.field].size() <= kMaxInstruction - 1)
          fields_[*st_.field].append(text);
        break;
      case Dest::Picture: picture_text(text); break;
      case Dest::BookmarkName:
        if (bookmark_name_.size() <= 255) bookmark_name_.append(text);
        break;
      case Dest::RevisionTable:
        for (char c : text) {
          if (c == ';')
            author_end();
          else if (author_name_.size() < 256)
            author_name_.push_back(c);
        }
        break;
      default: break;
    }
  }

  ImRevision revision_stamp(int author, int date) const {
    ImRevision r;
    r.author = author >= 0 && static_cast<std::size_t>(author) < authors_.size() ? authors_[author] : "Unknown";
    r.date = dttm_to_iso(date).value_or("");
    return r;
  }

  void body_text(std::string_view text) {
    if (st_.hidden) return;
    ImStyle s;
    const CharFmt& c = st_.chr;
    s.link = c.link;
    s.font = c.font;
    s.size = c.size;
    s.color = c.color;
    s.shading = c.shading;
    s.bold = c.bold;
    s.italic = c.italic;
    s.underline = c.underline;
    s.strike = c.strike;
    s.code = c.code;
    s.superscript = c.sup;
    s.subscript = c.sub;
    if (st_.revised) s.ins = revision_stamp(st_.revauth, st_.revdttm);
    if (st_.deleted) s.del = revision_stamp(st_.revauthdel, st_.revdttmdel);
    push_im_text(story_.inlines, text, s);
    story_.has_content = true;
  }

  void picture_text(std::string_view text) {
    if (!picture_) return;
    for (char ch : text) {
      const int d = hex(ch);
      if (d < 0) continue;
      if (picture_->half < 0) {
        picture_->half = d;
      } else {
        if (picture_->bytes.size() < kMaxPicture)
          picture_->bytes.push_back(static_cast<std::uint8_t>(picture_->half * 16 + d));
        picture_->half = -1;
      }
    }
  }

  // ---- tables of the header ----
  void font_entry_end() {
    std::string name = trim(font_name_);
    while (!name.empty() && name.back() == ';') name.pop_back();
    name = trim(name);
    if (!name.empty() && font_names_.size() < kMaxTable) {
      font_names_[font_num_] = name;
      if (font_pending_cp_) font_cp_[font_num_] = *font_pending_cp_;
      font_pending_cp_.reset();
    }
    font_name_.clear();
  }

  void style_entry_end() {
    std::string name = trim(style_name_);
    while (!name.empty() && name.back() == ';') name.pop_back();
    if (styles_.size() < kMaxTable) {
      pending_style_.name = trim(name);
      styles_[style_num_] = pending_style_;
    }
    pending_style_ = {};
    style_num_ = 0;
    style_name_.clear();
  }

  void author_end() {
    if (authors_.size() < kMaxAuthors) authors_.push_back(trim(author_name_));
    author_name_.clear();
  }

  // ---- control words ----
  BorderRec* current_border() {
    if (cell_border_side_ >= 0) return &cell_def_.borders[static_cast<std::size_t>(cell_border_side_)];
    if (st_.border_side >= 0) return &st_.para.borders[static_cast<std::size_t>(st_.border_side)];
    return nullptr;
  }

  std::optional<doc::Rgb> colour(std::int32_t n) const {
    const auto i = static_cast<std::size_t>(std::max(0, n));
    return i < colors_.size() ? colors_[i] : std::nullopt;
  }

  void select_font(std::int32_t n, CharFmt& chr, std::optional<std::uint32_t>& cp) {
    auto it = font_cp_.find(n);
    cp = it == font_cp_.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
    auto name = font_names_.find(n);
    if (name == font_names_.end()) return;
    if (is_monospace_family(name->second)) {
      chr.code = true;
      chr.font.reset();
    } else {
      chr.code = false;
      chr.font = name->second;
    }
  }

  bool destination_word(const WordDef& def, bool first) {
    switch (def.op) {
      case Op::DestSet: set_dest(static_cast<Dest>(def.arg)); return true;
      case Op::InfoText:
        if (in_info_ && depth_ > info_depth_) {
          flush_bytes();
          info_buffer_.clear();
          st_.dest = Dest::InfoText;
          st_.sub = static_cast<std::uint8_t>(def.arg);
          return true;
        }
        return false;
      case Op::Creatim:
        set_dest(Dest::Skip);
        if (in_info_) {
          creatim_depth_ = depth_;
        }
        return true;
      case Op::HeaderFooter:
        if (st_.dest == Dest::Body && !header_ && !st_.para.intbl) {
          header_footer_start(def.arg >= 4, static_cast<std::uint8_t>(def.arg & 3));
        } else {
          set_dest(Dest::Skip);
        }
        return true;
      case Op::ShpPict: return true;
      case Op::SkipDest: set_dest(Dest::Skip); return true;
      case Op::Fldinst:
        if (!st_.field) field_start();
        set_dest(Dest::FieldInstruction);
        return true;
      case Op::Pict:
        set_dest(Dest::Picture);
        picture_ = Picture{};
        picture_->depth = depth_;
        return true;
      case Op::Bkmkstart:
        set_dest(Dest::BookmarkName);
        bookmark_depth_ = depth_;
        bookmark_name_.clear();
        return true;
      case Op::OldC:
      case Op::OldP: set_dest(Dest::OldProps); return true;
      default: (void)first; return false;
    }
  }

  void set_dest(Dest d) {
    flush_bytes();
    st_.dest = d;
    st_.sub = 0;
  }

  void field_start() {
    if (fields_.size() < kMaxFields) {
      fields_.emplace_back();
      st_.field = fields_.size() - 1;
    }
  }

  void word(std::string_view name, bool has, std::int32_t n, bool ignorable, bool first) {
    const auto& table = word_table();
    const auto it = table.find(name);
    if (st_.dest == Dest::Skip) {
      if (it != table.end() && in_info_ && (it->second.op == Op::InfoText || it->second.op == Op::Creatim))
        destination_word(it->second, first);
      if (creatim_depth_) creation_word(name, n);
      return;
    }
    if (it != table.end() && destination_word(it->second, first)) return;
    if (ignorable && first) {
      set_dest(Dest::Skip);
      return;
    }
    switch (st_.dest) {
      case Dest::Body: break;
      case Dest::FontTable:
        if (name == "f") {
          font_num_ = n;
          font_name_.clear();
          font_pending_cp_.reset();
        } else if (name == "fcharset") {
          font_pending_cp_ = charset_code_page(n);
        } else if (name == "cpg") {
          if (n >= 0 && n <= 65535 && detail::code_page_supported(static_cast<std::uint32_t>(n)))
            font_pending_cp_ = static_cast<std::uint32_t>(n);
        } else if (name == "u") {
          unicode(n);
        } else if (name == "uc") {
          st_.uc = std::clamp(n, 0, 8);
        }
        return;
      case Dest::ColorTable: {
        const auto v = static_cast<std::uint8_t>(std::clamp(n, 0, 255));
        if (name == "red") color_.r = v, color_given_ = true;
        if (name == "green") color_.g = v, color_given_ = true;
        if (name == "blue") color_.b = v, color_given_ = true;
        return;
      }
      case Dest::StyleSheet:
        if (name == "s" || name == "cs" || name == "ds" || name == "ts") {
          style_num_ = name == "s" ? n : -std::abs(std::max(n, -INT32_MAX)) - 1;
          style_name_.clear();
          pending_style_ = {};
        } else if (name == "sbasedon") {
          pending_style_.based_on = n;
        } else if (name == "fs") {
          pending_style_.size = n <= 0 ? std::nullopt : std::optional<float>(std::clamp(n / 2.0F, 1.0F, 1638.0F));
        } else if (name == "f") {
          pending_style_.font = n;
        } else if (name == "b") {
          pending_style_.bold = !has || n != 0;
        } else if (name == "i") {
          pending_style_.italic = !has || n != 0;
        }
        return;
      case Dest::ListTable:
        if (name == "list") {
          list_levels_.clear();
        } else if (name == "listlevel") {
          if (list_levels_.size() < 9) list_levels_.push_back(true);
        } else if (name == "levelnfc" || name == "levelnfcn") {
          if (!list_levels_.empty()) list_levels_.back() = !(n == 23 || n == 255);
        } else if (name == "listid") {
          if (lists_.size() < kMaxTable) lists_[n] = list_levels_;
        }
        return;
      case Dest::ListOverrideTable:
        if (name == "listid") override_list_ = n;
        if (name == "ls" && overrides_.size() < kMaxTable) overrides_[n] = override_list_;
        return;
      case Dest::Picture:
        if (!picture_) return;
        if (name == "pngblip") picture_->format = 1;
        if (name == "jpegblip") picture_->format = 2;
        if (name == "picwgoal") picture_->wgoal = static_cast<float>(std::clamp(n, 1, 31680)) / 20.0F;
        if (name == "pichgoal") picture_->hgoal = static_cast<float>(std::clamp(n, 1, 31680)) / 20.0F;
        if (name == "picscalex") picture_->scalex = std::clamp(n, 1, 1000);
        if (name == "picscaley") picture_->scaley = std::clamp(n, 1, 1000);
        return;
      case Dest::InfoText:
      case Dest::FieldInstruction:
      case Dest::BookmarkName:
      case Dest::RevisionTable:
        if (name == "u") unicode(n);
        if (name == "uc") st_.uc = std::clamp(n, 0, 8);
        return;
      default: return;  // old properties are not kept
    }
    if (it == table.end()) return;
    body_word(it->second, has, n);
  }

  void creation_word(std::string_view name, std::int32_t n) {
    int* slot = name == "yr" ? &created_.yr
                : name == "mo" ? &created_.mo
                : name == "dy" ? &created_.dy
                : name == "hr" ? &created_.hr
                : name == "min" ? &created_.min
                                : nullptr;
    if (slot) *slot = std::clamp(n, 0, 9999);
  }

  void body_word(const WordDef& def, bool has, std::int32_t n) {
    const bool on = !has || n != 0;
    CharFmt& c = st_.chr;
    ParaFmt& p = st_.para;
    switch (def.op) {
      case Op::Flag:
        switch (def.arg) {
          case kBold: c.bold = on; break;
          case kItalic: c.italic = on; break;
          case kUnderline: c.underline = on; break;
          case kStrike: c.strike = on; break;
          case kSuper:
            c.sup = on;
            c.sub = false;
            break;
          case kSub:
            c.sub = on;
            c.sup = false;
            break;
          default: break;
        }
        break;
      case Op::UlNone: c.underline = false; break;
      case Op::NoSuperSub: c.sup = c.sub = false; break;
      case Op::Hidden: st_.hidden = on; break;
      case Op::Font: select_font(n, c, st_.font_cp); break;
      case Op::FontSize:
        c.size = n <= 0 ? std::nullopt : std::optional<float>(std::clamp(static_cast<float>(n) / 2.0F, 1.0F, 1638.0F));
        break;
      case Op::Color: c.color = colour(n); break;
      case Op::Background: c.shading = colour(n); break;
      case Op::Plain: {
        CharFmt fresh;
        fresh.link = c.link;
        c = fresh;
        st_.hidden = false;
        st_.revised = st_.deleted = false;
        st_.revauth = st_.revdttm = st_.revauthdel = st_.revdttmdel = 0;
        break;
      }
      case Op::ParaStyle: p.style = n; break;
      case Op::Align: p.align = static_cast<doc::Align>(def.arg); break;
      case Op::ParaLen: {
        int* slots[] = {&p.li, &p.ri, &p.fi, &p.sb, &p.sa, &p.sl};
        *slots[def.arg] = n;
        break;
      }
      case Op::SlMult: p.slmult = on; break;
      case Op::Ls: p.ls = n; break;
      case Op::Ilvl: p.ilvl = std::clamp(n, 0, 8); break;
      case Op::Outline: p.outline = std::clamp(n, 0, 9); break;
      case Op::Intbl: p.intbl = true; break;
      case Op::PageBB: p.pagebb = on; break;
      case Op::ParaBorderSide:
        if (cell_border_side_ < 0) st_.border_side = def.arg;
        if (def.arg == 2) rule_mark_ = true;
        break;
      case Op::BorderStyle:
        if (auto* b = current_border()) {
          *b = BorderRec{};
          if (def.arg >= 0) {
            b->exists = true;
            b->style = static_cast<doc::BorderStyle>(def.arg);
          }
        }
        break;
      case Op::BorderWidth:
        if (auto* b = current_border(); b && b->exists) b->width = std::clamp(static_cast<float>(n) / 20.0F, 0.25F, 6.0F);
        break;
      case Op::BorderColor:
        if (auto* b = current_border(); b && b->exists) b->color = colour(n);
        break;
      case Op::Pard: {
        st_.para = ParaFmt{};
        st_.border_side = -1;
        st_.font_cp.reset();
        break;
      }
      case Op::Char: emit_char(static_cast<char32_t>(def.arg)); break;
      case Op::U: unicode(n); break;
      case Op::Uc: st_.uc = std::clamp(n, 0, 8); break;
      case Op::Par: par(); break;
      case Op::Sect: section_break(); break;
      case Op::Cell: cell(); break;
      case Op::NestCell: end_paragraph(true); break;
      case Op::Row: row(); break;
      case Op::Field: field_start(); break;
      case Op::FldRslt:
        if (st_.field && *st_.field < fields_.size())
          if (auto target = hyperlink_target(fields_[*st_.field])) c.link = *target;
        break;
      case Op::Trowd:
        cell_defs_.clear();
        cell_def_ = {};
        cell_border_side_ = -1;
        header_row_ = false;
        break;
      case Op::Trhdr: header_row_ = true; break;
      case Op::ClCbPat: cell_def_.shading = colour(n); break;
      case Op::ClBorderSide: cell_border_side_ = def.arg; break;
      case Op::ClVAlign: cell_def_.valign = static_cast<doc::CellVAlign>(def.arg); break;
      case Op::ClMerge:
        if (def.arg <= 2)
          cell_def_.hmerge = def.arg;
        else
          cell_def_.vmerge = def.arg - 2;
        break;
      case Op::Cellx:
        cell_def_.right = n;
        if (cell_defs_.size() < kMaxCells) cell_defs_.push_back(cell_def_);
        cell_def_ = {};
        cell_border_side_ = -1;
        break;
      case Op::SectD:
        if (!header_) sect_ = SectVals{};
        break;
      case Op::SectVal: {
        if (header_) break;
        std::optional<int>* slots[] = {&sect_.pgw, &sect_.pgh, &sect_.ml, &sect_.mr, &sect_.mt, &sect_.mb,
                                       &sect_.hy,  &sect_.fy,  nullptr,   &sect_.colsx, &sect_.pgnstarts};
        if (def.arg == kCols)
          sect_.cols = n;
        else
          *slots[def.arg] = n;
        break;
      }
      case Op::SectFlag:
        if (header_) break;
        if (def.arg == kLndscp) sect_.lndscp = on;
        if (def.arg == kLinebet) sect_.linebet = on;
        if (def.arg == kTitlepg) sect_.titlepg = on;
        if (def.arg == kPgnRestart) sect_.pgnrestart = true;
        if (def.arg == kPgnCont) sect_.pgnrestart = false;
        break;
      case Op::Sbk:
        if (!header_) sect_.start = static_cast<doc::SectionStart>(def.arg);
        break;
      case Op::PgnFmt:
        if (!header_) sect_.pgnfmt = static_cast<doc::NumFormat>(def.arg);
        break;
      case Op::DocVal: {
        std::optional<int>* slots[] = {&page_.pw, &page_.ph, &page_.ml, &page_.mr, &page_.mt, &page_.mb};
        *slots[def.arg] = n;
        break;
      }
      case Op::Landscape: page_.landscape = on; break;
      case Op::Ansicpg:
        if (n >= 0 && n <= 65535 && detail::code_page_supported(static_cast<std::uint32_t>(n)))
          doc_cp_ = static_cast<std::uint32_t>(n);
        break;
      case Op::CodePageIfUnset:
        if (!doc_cp_) doc_cp_ = static_cast<std::uint32_t>(def.arg);
        break;
      case Op::Deff: deff_ = n; break;
      case Op::Deflang: deflang_ = n; break;
      case Op::Deflangfe: deflangfe_ = n; break;
      case Op::Stshfdbch: stshfdbch_ = n; break;
      case Op::Revised: st_.revised = on; break;
      case Op::Deleted: st_.deleted = on; break;
      case Op::RevVal:
        if (def.arg == kRevauth) st_.revauth = n;
        if (def.arg == kRevdttm) st_.revdttm = n;
        if (def.arg == kRevauthdel) st_.revauthdel = n;
        if (def.arg == kRevdttmdel) st_.revdttmdel = n;
        break;
      default: break;
    }
  }

  // ---- pictures, bookmarks, headers ----
  void finish_picture() {
    Picture pic = std::move(*picture_);
    picture_.reset();
    if (pic.format == 0 || pic.bytes.empty()) return;
    std::optional<float> w, h;
    if (pic.wgoal) w = *pic.wgoal * (pic.scalex > 0 ? static_cast<float>(pic.scalex) / 100.0F : 1.0F);
    if (pic.hgoal) h = *pic.hgoal * (pic.scaley > 0 ? static_cast<float>(pic.scaley) / 100.0F : 1.0F);
    if (auto image = im_image_from_bytes(std::move(pic.bytes), w, h, {})) {
      story_.inlines.emplace_back(std::move(*image));
      story_.has_content = true;
    }
  }

  void finish_bookmark() {
    bookmark_depth_.reset();
    std::string name = trim(bookmark_name_);
    bookmark_name_.clear();
    if (name.empty()) return;
    story_.inlines.emplace_back(ImBookmark{std::move(name)});
    story_.has_content = true;
  }

  struct HeaderRead {
    std::size_t depth = 0;
    bool footer = false;
    std::uint8_t kind = 0;
    Story saved;
  };

  void header_footer_start(bool footer, std::uint8_t kind) {
    HeaderRead h;
    h.depth = depth_;
    h.footer = footer;
    h.kind = kind;
    h.saved = std::move(story_);
    story_ = Story{};
    header_ = std::move(h);
  }

  void header_footer_end() {
    if (story_.has_content) end_paragraph(false);
    close_table();
    HeaderRead h = std::move(*header_);
    header_.reset();
    if (headers_.size() < kMaxHeaders) headers_.push_back(HeaderEntry{h.footer, h.kind, std::move(story_.blocks)});
    story_ = std::move(h.saved);
  }

  // ---- assembly ----
  std::optional<std::pair<ImParaKind, std::uint8_t>> style_kind(int number) const {
    auto it = styles_.find(number);
    if (it == styles_.end()) return std::nullopt;
    const std::string name = lower(trim(it->second.name));
    if (name.starts_with("heading")) {
      std::string rest = trim(std::string_view(name).substr(7));
      if (!rest.empty() && rest.front() == '+') rest.erase(0, 1);
      if (!rest.empty() && rest.size() <= 3 && std::ranges::all_of(rest, [](char ch) { return ch >= '0' && ch <= '9'; })) {
        const int level = std::stoi(rest);
        if (level <= 255) return std::pair{ImParaKind::Heading, static_cast<std::uint8_t>(std::clamp(level, 1, 6))};
      }
    }
    if (number == 0) return std::nullopt;
    if (name == "title") return std::pair{ImParaKind::Title, std::uint8_t{0}};
    if (name == "quote" || name == "intense quote") return std::pair{ImParaKind::Quote, std::uint8_t{0}};
    if (name == "code" || name == "plain text" || name == "html preformatted")
      return std::pair{ImParaKind::Code, std::uint8_t{0}};
    return std::nullopt;
  }

  static std::optional<doc::Borders> borders_of(const std::array<BorderRec, 4>& rec) {
    doc::Borders b;
    bool any = false;
    std::optional<doc::Border>* sides[] = {&b.top, &b.left, &b.bottom, &b.right};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!rec[i].exists || rec[i].style == doc::BorderStyle::None || rec[i].width <= 0) continue;
      *sides[i] = doc::Border{rec[i].style, rec[i].width, rec[i].color, 0};
      any = true;
    }
    return any ? std::optional<doc::Borders>(b) : std::nullopt;
  }

  ImParagraph paragraph_block(const GroupState& g) const {
    ImParagraph out;
    const ParaFmt& p = g.para;
    if (auto kind = style_kind(p.style)) {
      out.kind = kind->first;
      out.level = kind->second;
    } else if (p.outline && *p.outline < 9) {
      out.kind = ImParaKind::Heading;
      out.level = static_cast<std::uint8_t>(std::min(*p.outline + 1, 6));
    }
    if (p.sl < 0)
      out.line_spacing = doc::LineSpacing::exactly(std::clamp(static_cast<float>(-static_cast<std::int64_t>(p.sl)) / 20.0F, 1.0F, 1584.0F));
    else if (p.sl > 0 && p.slmult)
      out.line_spacing = doc::LineSpacing::multiple(std::min(std::max(0.06F, static_cast<float>(p.sl) / 240.0F), 132.0F));
    else if (p.sl > 0)
      out.line_spacing = doc::LineSpacing::at_least(std::min(static_cast<float>(p.sl) / 20.0F, 1584.0F));
    const auto len = [](int v) { return std::clamp(static_cast<float>(v) / 20.0F, -1584.0F, 1584.0F); };
    if (p.sb) out.space_before = std::max(0.0F, len(p.sb));
    if (p.sa) out.space_after = std::max(0.0F, len(p.sa));
    if (p.li) out.indent_left = len(p.li);
    if (p.ri) out.indent_right = len(p.ri);
    if (p.fi) out.indent_first = len(p.fi);
    out.borders = borders_of(p.borders);
    if (p.ls) {
      ImListItem item;
      item.level = static_cast<std::uint8_t>(std::min(p.ilvl, 8));
      item.start = 1;
      auto o = overrides_.find(*p.ls);
      if (o != overrides_.end()) {
        auto l = lists_.find(o->second);
        if (l != lists_.end() && item.level < l->second.size()) item.ordered = l->second[item.level];
      }
      out.list = item;
    }
    out.align = p.align;
    out.page_break_before = p.pagebb;
    return out;
  }

  void strip_kind_defaults(ImParagraph& para) const {
    const auto kind = style_kind(st_.para.style);
    if (!kind || kind->first != para.kind || (para.kind == ImParaKind::Heading && kind->second != para.level)) return;
    // Formatting the paragraph's style implies is not repeated on its runs.
    std::optional<bool> bold, italic;
    std::optional<float> size;
    std::optional<int> font;
    int number = st_.para.style;
    std::vector<int> seen;
    for (int visited = 0; visited < 15; ++visited) {
      auto it = styles_.find(number);
      if (it == styles_.end() || std::ranges::find(seen, number) != seen.end()) break;
      seen.push_back(number);
      if (!bold) bold = it->second.bold;
      if (!italic) italic = it->second.italic;
      if (!size) size = it->second.size;
      if (!font) font = it->second.font;
      if (!it->second.based_on) break;
      number = *it->second.based_on;
    }
    bool d_bold = false, d_italic = false, d_code = false;
    std::optional<float> d_size;
    std::optional<std::string> d_font;
    if (!bold && !italic && !size && !font) {
      static constexpr float kHeadingSizes[] = {20, 16, 14, 12, 12, 11};
      switch (para.kind) {
        case ImParaKind::Heading:
          d_bold = true;
          d_size = kHeadingSizes[std::clamp<int>(para.level, 1, 6) - 1];
          break;
        case ImParaKind::Title: d_size = 28; break;
        case ImParaKind::Quote: d_italic = true; break;
        case ImParaKind::Code:
          d_code = true;
          d_size = 10;
          break;
        default: break;
      }
    } else {
      d_bold = bold.value_or(false);
      d_italic = italic.value_or(false);
      d_size = size.value_or(12.0F);
      if (font) {
        if (auto f = font_names_.find(*font); f != font_names_.end()) {
          if (is_monospace_family(f->second))
            d_code = true;
          else
            d_font = f->second;
        }
      }
    }
    for (auto& item : para.inlines) {
      auto* t = std::get_if<ImText>(&item);
      if (!t) continue;
      ImStyle& s = t->style;
      switch (para.kind) {
        case ImParaKind::Quote:
          if (d_italic) s.italic = false;
          break;
        case ImParaKind::Code:
          s.size.reset();
          s.bold = false;
          if ((!s.font && !d_font && s.code == d_code) || (s.font && d_font && lower(*s.font) == lower(*d_font) && s.code == d_code)) {
            s.code = false;
            s.font.reset();
          }
          break;
        case ImParaKind::Heading:
        case ImParaKind::Title:
          if (s.size && d_size && *s.size == *d_size) s.size.reset();
          if (d_bold) s.bold = false;
          break;
        default: break;
      }
    }
  }

  void end_paragraph(bool into_cell) {
    flush_bytes();
    ImParagraph para = paragraph_block(st_);
    para.inlines = std::move(story_.inlines);
    story_.inlines.clear();
    para.mark_ins = std::move(story_.mark_ins);
    para.mark_del = std::move(story_.mark_del);
    story_.mark_ins.reset();
    story_.mark_del.reset();
    if (para.kind == ImParaKind::Normal && para.inlines.empty() && rule_mark_) para.kind = ImParaKind::Rule;
    rule_mark_ = false;
    strip_kind_defaults(para);
    story_.has_content = false;
    if (into_cell || st_.para.intbl) {
      story_.cell.emplace_back(std::move(para));
    } else {
      close_table();
      story_.blocks.emplace_back(std::move(para));
    }
  }

  void par() {
    if (st_.revised) story_.mark_ins = revision_stamp(st_.revauth, st_.revdttm);
    if (st_.deleted) story_.mark_del = revision_stamp(st_.revauthdel, st_.revdttmdel);
    end_paragraph(false);
  }

  void cell() {
    end_paragraph(true);
    ImCell c;
    c.blocks = std::move(story_.cell);
    story_.cell.clear();
    if (story_.row.size() < kMaxCells) story_.row.push_back(std::move(c));
  }

  void row() {
    if (story_.has_content) cell();
    ImRow kept;
    std::vector<int> edges;
    for (std::size_t i = 0; i < story_.row.size(); ++i) {
      ImCell c = std::move(story_.row[i]);
      const CellDef* def = i < cell_defs_.size() ? &cell_defs_[i] : nullptr;
      if (def) {
        c.shading = def->shading;
        std::array<BorderRec, 4> b = def->borders;
        c.borders = borders_of(b);
        c.valign = def->valign;
        if (def->vmerge == 1) c.rowspan = 2;
        if (def->vmerge == 2) c.covered = true;
        if (def->hmerge == 2 && !kept.empty()) {
          kept.back().colspan = std::min<std::uint32_t>(kept.back().colspan + 1, 63);
          edges.back() = def->right;
          continue;
        }
      }
      c.header = header_row_;
      edges.push_back(def ? def->right : 0);
      kept.push_back(std::move(c));
    }
    story_.row.clear();
    if (story_.table.rows.size() < kMaxRows - 1) {
      story_.table.rows.push_back(std::move(kept));
      story_.table.edges.push_back(std::move(edges));
    }
  }

  void close_table() {
    if (!story_.row.empty() || !story_.cell.empty()) {
      if (!story_.cell.empty()) {
        ImCell c;
        c.blocks = std::move(story_.cell);
        story_.cell.clear();
        if (story_.row.size() < kMaxCells) story_.row.push_back(std::move(c));
      }
      row();
    }
    if (story_.table.rows.empty()) return;
    OpenTable t = std::move(story_.table);
    story_.table = {};
    std::vector<int> columns;
    bool grid = true;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      const auto& e = t.edges[r];
      if (e.size() != t.rows[r].size() || e.empty() || e.front() <= 0) grid = false;
      for (std::size_t i = 1; i < e.size(); ++i)
        if (e[i] <= e[i - 1]) grid = false;
      columns.insert(columns.end(), e.begin(), e.end());
    }
    std::ranges::sort(columns);
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    if (columns.empty() || columns.size() > 63) grid = false;
    ImTable table;
    table.borderless = true;
    if (grid) {
      for (std::size_t r = 0; r < t.rows.size(); ++r) {
        int prev = 0;
        for (std::size_t i = 0; i < t.rows[r].size(); ++i) {
          const int right = t.edges[r][i];
          const auto count = std::ranges::count_if(columns, [&](int e) { return e > prev && e <= right; });
          t.rows[r][i].colspan = static_cast<std::uint32_t>(std::max<std::ptrdiff_t>(1, count));
          prev = right;
        }
      }
      int prev = 0;
      for (int e : columns) {
        table.widths.push_back(static_cast<float>(e - prev) / 20.0F);
        prev = e;
      }
    }
    table.rows = std::move(t.rows);
    story_.blocks.emplace_back(std::move(table));
  }

  doc::SectionProps section_props() const {
    doc::SectionProps s;
    const auto pt = [](std::optional<int> v) -> std::optional<float> {
      if (!v) return std::nullopt;
      return static_cast<float>(*v) / 20.0F;
    };
    const auto pick = [&](std::optional<int> sect, std::optional<int> page) { return pt(sect ? sect : page); };
    auto w = pick(sect_.pgw, page_.pw), h = pick(sect_.pgh, page_.ph);
    s.page_w = w && *w >= 72 && *w <= 1584 ? *w : 612;
    s.page_h = h && *h >= 72 && *h <= 1584 ? *h : 792;
    bool landscape = (sect_.pgw || sect_.pgh) ? sect_.lndscp.value_or(false) : sect_.lndscp.value_or(page_.landscape);
    if (landscape && s.page_w < s.page_h) std::swap(s.page_w, s.page_h);
    s.landscape = s.page_w > s.page_h;
    const auto margin = [&](std::optional<int> sect, std::optional<int> page) {
      auto v = pick(sect, page);
      return v && *v >= 0 && *v <= 720 ? *v : 72.0F;
    };
    s.margin_left = margin(sect_.ml, page_.ml);
    s.margin_right = margin(sect_.mr, page_.mr);
    s.margin_top = margin(sect_.mt, page_.mt);
    s.margin_bottom = margin(sect_.mb, page_.mb);
    if (s.page_w - s.margin_left - s.margin_right < 72) s.margin_left = s.margin_right = 72;
    if (s.page_h - s.margin_top - s.margin_bottom < 72) s.margin_top = s.margin_bottom = 72;
    auto hy = pt(sect_.hy), fy = pt(sect_.fy);
    s.header = hy && *hy >= 0 && *hy <= 720 ? *hy : 36;
    s.footer = fy && *fy >= 0 && *fy <= 720 ? *fy : 36;
    s.columns.count = static_cast<std::uint32_t>(std::clamp(sect_.cols, 1, 45));
    s.columns.space = sect_.colsx ? std::clamp(static_cast<float>(*sect_.colsx) / 20.0F, 0.0F, 1584.0F) : 36.0F;
    s.columns.separator = sect_.linebet;
    s.start = sect_.start;
    s.title_page = sect_.titlepg;
    s.page_num_format = sect_.pgnfmt;
    if (sect_.pgnrestart) s.page_num_start = static_cast<std::uint32_t>(std::clamp(sect_.pgnstarts.value_or(1), 0, 32767));
    return s;
  }

  void section_break() {
    par();
    if (header_ || st_.para.intbl || section_headers_.size() >= kMaxSections) return;
    if (story_.blocks.empty() || !story_.blocks.back().paragraph()) return;
    story_.blocks.back().paragraph()->section = section_props();
    section_headers_.push_back(std::move(headers_));
    headers_.clear();
  }

  RtfParseResult finish() {
    flush_bytes();
    if (header_) header_footer_end();
    if (story_.has_content) end_paragraph(false);
    close_table();
    RtfParseResult r;
    auto& blocks = story_.blocks;
    if (!blocks.empty() && blocks.back().paragraph() && blocks.back().paragraph()->section) {
      r.final_section = std::move(*blocks.back().paragraph()->section);
      blocks.back().paragraph()->section.reset();
    } else {
      r.final_section = section_props();
      section_headers_.push_back(std::move(headers_));
    }
    if (blocks.empty()) blocks.emplace_back(ImParagraph{});
    r.section_headers = std::move(section_headers_);
    r.document.blocks = std::move(blocks);
    if (created_.yr != 0)
      r.document.created = iso_time(created_.yr, std::clamp(created_.mo, 1, 12), std::clamp(created_.dy, 1, 31),
                                    std::min(created_.hr, 23), std::min(created_.min, 59));
    r.document.title = info_[0];
    r.document.author = info_[1];
    r.document.subject = info_[2];
    r.document.keywords = info_[3];
    r.document.description = info_[4];
    if (deff_)
      if (auto f = font_names_.find(*deff_); f != font_names_.end() && !is_monospace_family(f->second))
        r.default_font = f->second;
    if (stshfdbch_)
      if (auto f = font_names_.find(*stshfdbch_); f != font_names_.end() && !trim(f->second).empty())
        r.default_font_east_asian = f->second;
    if (deflang_) r.default_lang = lang_tag(*deflang_);
    if (deflangfe_) r.default_lang_east_asian = lang_tag(*deflangfe_);
    return r;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  GroupState st_;
  std::vector<GroupState> stack_;
  std::size_t depth_ = 0, overflow_ = 0;
  int skip_ = 0;
  bool ignorable_ = false, first_in_group_ = false;
  std::optional<std::uint32_t> high_surrogate_;
  std::string pending_bytes_;
  std::uint32_t pending_cp_ = 1252;
  bool in_info_ = false;
  std::size_t info_depth_ = 0;
  std::optional<std::size_t> creatim_depth_;
  Created created_;
  std::array<std::string, 5> info_;
  std::string info_buffer_;
  // Fonts, colours, styles, lists, authors, fields.
  std::map<int, std::string> font_names_;
  std::map<int, std::uint32_t> font_cp_;
  int font_num_ = 0;
  std::string font_name_;
  std::optional<std::uint32_t> font_pending_cp_;
  std::vector<std::optional<doc::Rgb>> colors_;
  doc::Rgb color_{};
  bool color_given_ = false;
  std::map<int, StyleEntry> styles_;
  int style_num_ = 0;
  std::string style_name_;
  StyleEntry pending_style_;
  std::map<int, std::vector<bool>> lists_;
  std::vector<bool> list_levels_;
  std::map<int, int> overrides_;
  int override_list_ = 0;
  std::vector<std::string> authors_;
  std::string author_name_;
  std::vector<std::string> fields_;
  std::optional<Picture> picture_;
  std::optional<std::size_t> bookmark_depth_;
  std::string bookmark_name_;
  std::optional<std::uint32_t> doc_cp_;
  std::optional<int> deff_, deflang_, deflangfe_, stshfdbch_;
  // Assembly.
  Story story_;
  std::vector<CellDef> cell_defs_;
  CellDef cell_def_;
  int cell_border_side_ = -1;
  bool header_row_ = false;
  bool rule_mark_ = false;
  SectVals sect_;
  DocPage page_;
  std::optional<HeaderRead> header_;
  std::vector<HeaderEntry> headers_;
  std::vector<std::vector<HeaderEntry>> section_headers_;
};

}  // namespace

std::expected<doc::Document, std::string> rtf_import(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size() && (bytes[start] == '\t' || bytes[start] == '\n' || bytes[start] == '\f' ||
                                  bytes[start] == '\r' || bytes[start] == ' '))
    ++start;
  if (bytes.substr(start, 5) != "{\\rtf") return std::unexpected(std::string(kNotRtfMessage));
  RtfParseResult parsed = RtfParser(bytes).run(start);
  doc::Document d = im_to_document(std::move(parsed.document), std::move(parsed.final_section));
  std::vector<std::pair<doc::HeaderSet, doc::HeaderSet>> sets;
  for (const auto& list : parsed.section_headers) {
    doc::HeaderSet headers, footers;
    for (const auto& entry : list) {
      const auto id = doc::add_part_id(d, entry.footer ? doc::PartKind::Footer : doc::PartKind::Header,
                                       im_blocks_to_story(d, entry.blocks));
      if (id == 0) continue;
      doc::HeaderSet& set = entry.footer ? footers : headers;
      (entry.kind == 1 ? set.first : entry.kind == 2 ? set.even : set.default_) = id;
    }
    sets.emplace_back(headers, footers);
  }
  std::size_t next = 0;
  for (std::size_t i = 0; i < d.body.size() && next < sets.size(); ++i) {
    const auto* p = d.body[i]->paragraph();
    if (!p || !p->section) continue;
    auto block = std::make_shared<doc::Block>(*d.body[i]);
    block->paragraph()->section->headers = sets[next].first;
    block->paragraph()->section->footers = sets[next].second;
    d.body.set(i, std::move(block));
    ++next;
  }
  if (next < sets.size()) {
    d.lastSection.headers = sets[next].first;
    d.lastSection.footers = sets[next].second;
  }
  if (parsed.default_font) d.styles.defaultChr.font = parsed.default_font;
  if (parsed.default_font_east_asian) d.styles.defaultChr.font_ea = parsed.default_font_east_asian;
  if (parsed.default_lang) d.styles.defaultChr.lang = parsed.default_lang;
  if (parsed.default_lang_east_asian) d.styles.defaultChr.lang_ea = parsed.default_lang_east_asian;
  d.styles.defaultPara.space_before = 0;
  d.styles.defaultPara.space_after = 0;
  d.styles.defaultPara.line_spacing = doc::LineSpacing::multiple(1.0F);
  return d;
}

}  // namespace inkwright::formats
