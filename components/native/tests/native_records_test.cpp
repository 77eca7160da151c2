// The native forms of the records below the document, one hand-written
// compact text per case; every pretty text must equal its compact text once
// the layout white space is removed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <base/json.h>
#include <doc/numbering.h>
#include <doc/style_sheet.h>
#include <native/native_json.h>

#include "native_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;

struct Texts {
  std::string pretty;
  std::string compact;
};
template <class T>
Texts texts(const T& v) {
  return {native_test::pretty(v), native_test::compact(v)};
}

struct Case {
  std::string_view name;
  std::function<Texts()> write;
  std::string_view expected;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

doc::CharProps italic() {
  doc::CharProps c;
  c.italic = true;
  return c;
}

const Case kPropertyCases[] = {
    {"char props with nothing set", [] { return texts(doc::CharProps{}); }, "{}"},
    {"a flag set to false is written",
     [] {
       doc::CharProps c;
       c.bold = false;
       return texts(c);
     },
     R"({"bold":false})"},
    {"a set size that is NaN is null",
     [] {
       doc::CharProps c;
       c.size = kNaN;
       return texts(c);
     },
     R"({"size":null})"},
    {"automatic colour",
     [] {
       doc::CharProps c;
       c.color = doc::Color::automatic();
       return texts(c);
     },
     R"({"color":"Auto"})"},
    {"rgb colour, highlight none, revision index 0",
     [] {
       doc::CharProps c;
       c.color = doc::Color::from_rgb({255, 0, 0});
       c.highlight = doc::Highlight::None;
       c.ins = 0;
       return texts(c);
     },
     R"({"color":{"Rgb":[255,0,0]},"highlight":"none","ins":0})"},
    {"char props in key order with nested records",
     [] {
       doc::CharProps c;
       c.fmt_change = doc::PropChange<doc::CharProps>{3, italic()};
       c.east_asian_layout = doc::EastAsianLayout{std::nullopt, true, doc::CombineBrackets::Round, std::nullopt,
                                                  std::nullopt};
       doc::Ligatures lig;
       lig.contextual = true;
       c.ligatures = lig;
       c.underline = doc::Underline::DotDash;
       c.underline_color = doc::Rgb{1, 2, 3};
       c.size = 10.5f;
       c.font = "Aptos";
       c.vert_align = doc::VertAlign::Superscript;
       doc::TextEffects fx;
       fx.glow = doc::Glow{{0, 0, 255}, 5, 40};
       c.text_effects = fx;
       return texts(c);
     },
     R"({"font":"Aptos","size":10.5,"underline":"dotDash","underlineColor":[1,2,3],"vertAlign":"superscript",)"
     R"("ligatures":{"standard":false,"contextual":true,"historical":false,"discretional":false},)"
     R"("textEffects":{"glow":{"color":[0,0,255],"size":5.0,"transparency":40.0}},)"
     R"("eastAsianLayout":{"combine":true,"combineBrackets":"round"},)"
     R"("fmtChange":{"rev":3,"old":{"italic":true}}})"},
    {"text effects: none fill, outline without colour, shadow, reflection",
     [] {
       doc::TextEffects fx;
       fx.fill = doc::TextFill{doc::TextFillNone{}};
       fx.outline = doc::TextOutline{std::nullopt, 0.75f, 0};
       fx.shadow = doc::Shadow{{0, 0, 0}, 60, 4, 3, 45, true};
       fx.reflection = doc::Reflection{50, 90, 0, 0.5f};
       return texts(fx);
     },
     R"({"fill":{"type":"none"},"outline":{"color":null,"width":0.75,"transparency":0.0},)"
     R"("shadow":{"color":[0,0,0],"transparency":60.0,"blur":4.0,"distance":3.0,"angle":45.0,"rotWithShape":true},)"
     R"("reflection":{"transparency":50.0,"size":90.0,"distance":0.0,"blur":0.5}})"},
    {"gradient text fill",
     [] {
       doc::TextEffects fx;
       fx.fill = doc::TextFill{doc::TextFillGradient{{doc::GradStop{0, {255, 255, 255}, 0}}, 90}};
       return texts(fx);
     },
     R"({"fill":{"type":"gradient","stops":[{"pos":0.0,"color":[255,255,255],"transparency":0.0}],"angle":90.0}})"},
    {"para props: empty tabs, hanging indent, double spacing",
     [] {
       doc::ParaProps p;
       p.tabs = std::vector<doc::TabStop>{};
       p.indent_first = -18;
       p.line_spacing = doc::LineSpacing::multiple(2);
       p.align = doc::Align::Justify;
       return texts(p);
     },
     R"({"align":"justify","indentFirst":-18.0,"lineSpacing":{"rule":"multiple","value":2.0},"tabs":[]})"},
    {"para props: tab stop, bottom border only, default frame, both changes",
     [] {
       doc::ParaProps p;
       p.tabs = std::vector<doc::TabStop>{{72, doc::TabAlign::Decimal, doc::TabLeader::Dot}};
       doc::Borders b;
       b.bottom = doc::Border{doc::BorderStyle::Single, 0.5f, std::nullopt, 1};
       p.borders = b;
       p.frame = doc::TextFrame{};
       p.numbering = doc::NumRef{3, 1};
       p.fmt_change = doc::PropChange<doc::ParaProps>{0, doc::ParaProps{}};
       p.num_change = doc::NumChange{1, ""};
       p.line_spacing = doc::LineSpacing::exactly(12);
       return texts(p);
     },
     R"({"lineSpacing":{"rule":"exactly","value":12.0},"numbering":{"num":3,"level":1},)"
     R"("tabs":[{"pos":72.0,"align":"decimal","leader":"dot"}],)"
     R"("borders":{"top":null,"left":null,"bottom":{"style":"single","width":0.5,"color":null,"space":1.0},)"
     R"("right":null,"between":null,"inside_v":null},)"
     R"("frame":{"w":null,"h":null,"hExact":false,"x":0.0,"y":0.0,"xAlign":null,"yAlign":null,)"
     R"("hAnchor":"","vAnchor":"","wrap":"","hSpace":0.0,"vSpace":0.0},)"
     R"("numChange":{"rev":1,"original":""},"fmtChange":{"rev":0,"old":{}}})"},
    {"table props with description, float and right to left",
     [] {
       doc::TableProps t;
       t.description = "d";
       doc::TableFloat f;
       f.h_rel = doc::AnchorRel::Page;
       f.v_rel = doc::AnchorRel::Margin;
       f.h_align = doc::AnchorAlign::Center;
       f.dist = {9, 0, 9, 0};
       t.floating = f;
       t.bidi_visual = true;
       t.cell_margins = doc::Margins{0, 5.4f, 0, 5.4f};
       return texts(t);
     },
     R"({"style":null,"width":null,"widthPct":null,"align":null,"indent":null,"borders":null,)"
     R"("cellMargins":[0.0,5.4,0.0,5.4],"fixed":false,"look":{"headerRow":false,"totalRow":false,)"
     R"("bandedRows":false,"firstColumn":false,"lastColumn":false,"bandedColumns":false},"shading":null,)"
     R"("caption":null,"description":"d","float":{"hRel":"page","vRel":"margin","x":0.0,"y":0.0,)"
     R"("hAlign":"center","vAlign":null,"dist":[9.0,0.0,9.0,0.0],"overlap":false},"bidiVisual":true})"},
    {"row props: grid before without width, exceptions",
     [] {
       doc::RowProps r;
       r.grid_before = 2;
       r.height = 20;
       r.height_rule = doc::HeightRule::Exact;
       doc::TableProps ex;
       ex.fixed = true;
       r.exceptions = ex;
       return texts(r);
     },
     R"({"height":20.0,"heightRule":"exact","header":false,"cantSplit":false,"exceptions":{"style":null,)"
     R"("width":null,"widthPct":null,"align":null,"indent":null,"borders":null,"cellMargins":null,"fixed":true,)"
     R"("look":{"headerRow":false,"totalRow":false,"bandedRows":false,"firstColumn":false,"lastColumn":false,)"
     R"("bandedColumns":false},"shading":null,"caption":null},"gridBefore":2})"},
    {"cell props: partial margins and explicit horizontal direction",
     [] {
       doc::CellProps c;
       c.partial_margins = doc::PartialMargins{4.0f, std::nullopt, std::nullopt, std::nullopt};
       c.text_direction_set = true;
       c.valign = doc::CellVAlign::Center;
       c.fmt_change = doc::PropChange<doc::CellProps>{2, doc::CellProps{}};
       return texts(c);
     },
     R"({"width":null,"span":1,"vmerge":"none","shading":null,"borders":null,"valign":"center","margins":null,)"
     R"("partialMargins":[4.0,null,null,null],"textDirection":"horizontal","textDirectionSet":true,)"
     R"("noWrap":false,"fmtChange":{"rev":2,"old":{"width":null,"span":1,"vmerge":"none","shading":null,)"
     R"("borders":null,"margins":null,"textDirection":"horizontal","noWrap":false}}})"},
};

const Case kSectionAndSettingsCases[] = {
    {"section: footnote start, form protection false, explicit horizontal text",
     [] {
       doc::SectionProps s;
       s.footnote_pr.num_start = 5;
       s.form_prot = false;
       s.text_direction_set = true;
       s.columns.widths = {{200, 20}, {250, 0}};
       s.headers.default_ = 4;
       s.line_numbers = doc::LineNumbering{};
       s.doc_grid = doc::DocGrid{doc::DocGridType::Lines, 18, -2};
       s.page_num_start = 3;
       return texts(s);
     },
     R"({"start":"nextPage","pageW":612.0,"pageH":792.0,"landscape":false,"marginTop":72.0,)"
     R"("marginBottom":72.0,"marginLeft":72.0,"marginRight":72.0,"header":36.0,"footer":36.0,"gutter":0.0,)"
     R"("columns":{"count":1,"space":36.0,"separator":false,"widths":[[200.0,20.0],[250.0,0.0]]},)"
     R"("headers":{"default":4,"first":null,"even":null},"footers":{"default":null,"first":null,"even":null},)"
     R"("titlePage":false,"pageNumStart":3,"pageNumFormat":"decimal",)"
     R"("lineNumbers":{"countBy":1,"start":1,"distance":0.0,"restart":"page"},"valign":"top","formProt":false,)"
     R"("pageBorders":null,"rtl":false,"textDirectionSet":true,)"
     R"("docGrid":{"type":"lines","linePitch":18.0,"charSpace":-2},"footnotePr":{"numStart":5}})"},
    {"settings: watermark with size, zoom with fit, note props, remove date time last",
     [] {
       doc::Settings s;
       s.themeColors = {};
       s.watermark = doc::Watermark{"DRAFT", "Calibri", {192, 192, 192}, true, true, std::pair{400.0f, 100.0f}};
       s.zoom = doc::Zoom{120, doc::ZoomFit::PageWidth};
       s.endnotePr.num_restart = doc::NoteRestart::EachSect;
       s.protection = "readOnly";
       s.protectHash = {{"w:spinCount", "100000"}};
       s.math = doc::MathProps{};
       s.removeDateTime = true;
       s.pagePicture = doc::PagePicture{"image1.png", "frame", "t"};
       s.pageColor = doc::Rgb{255, 255, 240};
       return texts(s);
     },
     R"({"trackChanges":false,"trackMoves":true,"defaultTab":36.0,"evenOddHeaders":false,"mirrorMargins":false,)"
     R"("autoHyphenation":false,"hyphenationZone":18.0,"hyphenateCaps":true,"consecutiveHyphenLimit":0,)"
     R"("pageColor":[255,255,240],"pagePicture":{"media":"image1.png","fill_type":"frame","title":"t"},)"
     R"("watermark":{"text":"DRAFT","font":"Calibri","color":[192,192,192],"diagonal":true,)"
     R"("semitransparent":true,"size":[400.0,100.0]},"majorFont":"Aptos Display","minorFont":"Aptos",)"
     R"("themeColors":[],"themeName":"Vessa","footnoteFormat":"decimal","endnoteFormat":"lowerRoman",)"
     R"("endnotePr":{"numRestart":"eachSect"},"protection":"readOnly","protectHash":[["w:spinCount","100000"]],)"
     R"("compatMode":15,"allowSpaceOfSameStyleInTable":false,"gridH":9.0,"gridV":9.0,)"
     R"("math":{"brkBin":"before","brkBinSub":"minusMinus","wrapIndent":0.0,"wrapRight":false},)"
     R"("linkStyles":false,"zoom":{"percent":120,"fit":"pageWidth"},"removeDateTime":true})"},
    {"zoom without fit", [] { return texts(doc::Zoom{}); }, R"({"percent":100,"fit":null})"},
    {"comment with durable id", [] {
       return texts(doc::Comment{"A", "a", "d", 7u, true, 3, "0A1B", std::nullopt});
     },
     R"({"author":"A","initials":"a","date":"d","parent":7,"resolved":true,"part":3,"durableId":"0A1B"})"},
    {"revision of a move", [] {
       return texts(doc::Revision{doc::RevisionKind::Delete, "B", "t", "move1"});
     },
     R"({"kind":"delete","author":"B","date":"t","move_name":"move1"})"},
    {"custom property", [] { return texts(doc::CustomProp{"n", "lpwstr", "v"}); },
     R"({"name":"n","kind":"lpwstr","value":"v"})"},
    {"text body with every setting",
     [] {
       doc::TextBody b;
       b.vert = 3;
       b.anchor = 1;
       b.next = 9;
       b.inset = std::array<std::uint32_t, 4>{91440, 45720, 91440, 45720};
       b.autoColor = doc::Rgb{0, 0, 0};
       return texts(b);
     },
     R"({"vert":"stacked","anchor":"center","next":9,"inset":[91440,45720,91440,45720],"autoFit":false,)"
     R"("autoColor":[0,0,0]})"},
    {"numbering with a default level and overrides",
     [] {
       doc::Numbering n;
       doc::AbstractNum a;
       a.id = 3;
       a.levels.push_back(doc::Level{});
       n.abstracts.push_back(a);
       doc::Num num;
       num.id = 1;
       num.abstractId = 3;
       num.startOverrides = {{0, 5}};
       n.nums.push_back(num);
       doc::Level second;
       second.restartAfter = 1;
       second.tab = 54;
       second.style = "List2";
       num.levelOverrides = {{1, second}};
       n.nums.push_back(num);
       return texts(n);
     },
     R"({"abstracts":[{"id":3,"name":null,"levels":[{"start":1,"format":"decimal","text":"%1.","align":"left",)"
     R"("indent":36.0,"hanging":18.0,"suffix":"tab","chr":{},"restart":true,"legal":false,"style":null}]}],)"
     R"("nums":[{"id":1,"abstractId":3,"startOverrides":[[0,5]]},{"id":1,"abstractId":3,"startOverrides":[[0,5]],)"
     R"("levelOverrides":[[1,{"start":1,"format":"decimal","text":"%1.","align":"left","indent":36.0,)"
     R"("hanging":18.0,"suffix":"tab","chr":{},"restart":true,"restartAfter":1,"tab":54.0,"legal":false,)"
     R"("style":"List2"}]]}]})"},
    {"freeform ink stroke",
     [] {
       doc::Freeform f;
       f.w = 10;
       f.h = 5;
       f.paths.push_back(doc::FreePath{{{0, 0}, {1.5f, 2}}, true});
       f.ink = doc::InkTool::Highlighter;
       return texts(f);
     },
     R"({"w":10.0,"h":5.0,"paths":[{"pts":[[0.0,0.0],[1.5,2.0]],"closed":true}],"alpha":1.0,"ink":"highlighter"})"},
    {"style sheet with a table style region",
     [] {
       doc::StyleSheet sheet;
       sheet.defaultParaPresent = false;
       doc::Style st;
       st.id = "Grid";
       st.name = "Grid";
       st.kind = doc::StyleKind::Table;
       st.locked = true;
       doc::TableStyleParts parts;
       doc::PartFormat first;
       first.align = doc::Align::Center;
       parts.regions[doc::TableRegion::FirstRow] = first;
       st.table = parts;
       sheet.styles.push_back(st);
       sheet.latentStyles = "<x/>";
       return texts(sheet);
     },
     R"({"defaultChr":{},"defaultPara":{},"defaultParaPresent":false,"styles":[{"id":"Grid","name":"Grid",)"
     R"("kind":"table","basedOn":null,"next":null,"linked":null,"para":{},"chr":{},"priority":null,)"
     R"("quick":false,"hidden":false,"builtin":false,"locked":true,"table":{"borders":null,"fill":null,)"
     R"("cellMargins":null,"headerFill":null,"headerChr":{},"headerBorders":null,"bandFill":null,"bandChr":{},)"
     R"("bandBorders":null,"bandSize":null,"colBandSize":null,"firstColChr":{},"totalChr":{},)"
     R"("totalBorderTop":null,"firstColFill":null,"firstColBorders":null,"lastColFill":null,"lastColChr":{},)"
     R"("lastColBorders":null,"totalFill":null,"totalBorders":null,"colBandFill":null,"colBandChr":{},)"
     R"("colBandBorders":null,"regions":{"firstRow":{"chr":{},"fill":null,"borders":null,"align":"center",)"
     R"("vAlign":null}}}}],"latentStyles":"<x/>"})"},
};

const Case kDrawingCases[] = {
    {"chart without title or legend, a missing value",
     [] {
       doc::ChartSpec c;
       c.kind = doc::ChartKind::BarStacked;
       c.categories = {"a", "b"};
       c.series.push_back(doc::ChartSeries{"S", {42.0, std::nullopt, std::numeric_limits<double>::infinity()}});
       return texts(c);
     },
     R"({"type":"barStacked","categories":["a","b"],"series":[{"name":"S","values":[42.0,null,null]}],)"
     R"("title":null,"legend":null,"dataLabels":false})"},
    {"smart art without items", [] { return texts(doc::SmartArtSpec{}); },
     R"({"layout":"basicList","items":[],"colors":"accent1"})"},
    {"shape effects with nothing", [] { return texts(doc::ShapeEffects{}); }, "{}"},
    {"shape effects with a soft edge only",
     [] {
       doc::ShapeEffects e;
       e.soft_edge = 2.5f;
       return texts(e);
     },
     R"({"softEdge":2.5})"},
    {"default shape extra", [] { return texts(doc::ShapeExtra{}); }, "{}"},
    {"shape extra in key order",
     [] {
       doc::ShapeExtra x;
       x.id = 4;
       x.warp = doc::TextWarp{"textArchUp", {}};
       x.end = doc::ConnEnd{2, 1};
       x.arrow_end = true;
       x.corner = 16667;
       x.dash = doc::LineDash{doc::DashStyle::Custom, {{300, 100}}};
       x.outline_fill = doc::Fill{doc::SolidFill{{255, 0, 0}, 0}};
       return texts(x);
     },
     R"({"id":4,"warp":{"preset":"textArchUp"},"end":{"id":2,"site":1},"arrowEnd":true,"corner":16667,)"
     R"("dash":{"custom":[[300,100]]},"outlineFill":[255,0,0]})"},
    {"preset dash, translucent fill, warp adjustments",
     [] {
       doc::ShapeExtra x;
       x.dash = doc::LineDash{doc::DashStyle::LongDashDot, {}};
       x.warp = doc::TextWarp{"textWave1", {{"adj1", -12500}}};
       x.outline_fill = doc::Fill{doc::SolidFill{{255, 0, 0}, 50}};
       return texts(x);
     },
     R"({"warp":{"preset":"textWave1","adj":[["adj1",-12500]]},"dash":"longDashDot",)"
     R"("outlineFill":{"type":"solid","color":[255,0,0],"transparency":50.0}})"},
    {"gradient fill",
     [] {
       doc::Gradient g;
       g.stops = {doc::GradStop{0, {0, 0, 0}, 0}};
       g.kind = doc::PathGradient{doc::PathGradientShape::Rect, {50, 50, 50, 50}};
       g.flip = doc::TileFlip::Xy;
       doc::CanvasStyle canvas;
       canvas.fill = doc::Fill{doc::Shared<doc::Gradient>(g)};
       return texts(canvas);
     },
     R"({"fill":{"type":"gradient","stops":[{"pos":0.0,"color":[0,0,0],"transparency":0.0}],)"
     R"("kind":{"type":"path","shape":"rect","focus":[50.0,50.0,50.0,50.0]},"rotWithShape":false,"flip":"xy"},)"
     R"("stroke":null,"strokeWidth":0.0})"},
    {"inline anchor with no offsets",
     [] {
       doc::Float f;
       return texts(f);
     },
     R"({"wrap":"inline","hRel":"column","vRel":"column","x":0.0,"y":0.0,"dist":0.0,"distTop":0.0,)"
     R"("distBottom":0.0,"effect":[0.0,0.0,0.0,0.0]})"},
    {"anchor with every optional key",
     [] {
       doc::Float f;
       f.wrap = doc::WrapKind::Square;
       f.wrap_text = doc::WrapSide::Largest;
       f.h_align = doc::AnchorAlign::Center;
       f.rot = 90;
       f.flip_h = true;
       f.wrap_polygon = doc::Shared<doc::WrapPolygon>(doc::WrapPolygon{true, {{0, 0}, {21600, -5}}});
       f.alt.decorative = true;
       f.hidden = true;
       f.outside_cell = true;
       f.z = 3;
       return texts(f);
     },
     R"({"wrap":"square","wrapText":"largest","hRel":"column","vRel":"column","x":0.0,"y":0.0,)"
     R"("hAlign":"center","dist":0.0,"distTop":0.0,"distBottom":0.0,"effect":[0.0,0.0,0.0,0.0],"rot":90.0,)"
     R"("flipH":true,"wrapPolygon":{"edited":true,"points":[[0,0],[21600,-5]]},"alt":{"decorative":true},)"
     R"("hidden":true,"outsideCell":true,"z":3})"},
    {"graphic with items and a chart",
     [] {
       doc::Graphic g;
       g.w = 100;
       g.h = 50;
       g.items.push_back(doc::GraphicShape{{0, 0, 10, 10}, doc::ShapeKind::Ellipse, doc::Rgb{1, 1, 1}, std::nullopt, 1});
       g.items.push_back(doc::GraphicPath{{doc::PathMove{0, 0}, doc::PathCubic{{1, 2, 3, 4, 5, 6}}, doc::PathClose{}},
                                          std::nullopt, std::nullopt, 0});
       g.items.push_back(doc::GraphicText{{0, 0, 1, 1}, "T", 9, {0, 0, 0}, true, doc::GraphicTextAlign::Right,
                                          std::nullopt});
       g.items.push_back(doc::GraphicImage{{0, 0, 1, 1}, "m"});
       g.chart = doc::Shared<doc::ChartSpec>(doc::ChartSpec{});
       return texts(g);
     },
     R"({"kind":"chart","items":[{"type":"shape","rect":[0.0,0.0,10.0,10.0],"kind":"ellipse","fill":[1,1,1],)"
     R"("stroke":null,"stroke_width":1.0},{"type":"path","segs":[{"move":[0.0,0.0]},)"
     R"({"cubic":[1.0,2.0,3.0,4.0,5.0,6.0]},"close"],"fill":null,"stroke":null,"stroke_width":0.0},)"
     R"({"type":"text","rect":[0.0,0.0,1.0,1.0],"text":"T","size":9.0,"color":[0,0,0],"bold":true,)"
     R"("align":"right","font":null},{"type":"image","rect":[0.0,0.0,1.0,1.0],"media":"m"}],"w":100.0,)"
     R"("h":50.0,"chart":{"type":"column","categories":[],"series":[],"title":null,"legend":null,)"
     R"("dataLabels":false}})"},
};

const Case kObjectCases[] = {
    {"field end", [] { return texts(doc::InlineObject{doc::object::FieldEnd{}}); }, R"({"type":"fieldEnd"})"},
    {"control end", [] { return texts(doc::InlineObject{doc::object::ControlEnd{}}); }, R"({"type":"controlEnd"})"},
    {"field with locked false", [] { return texts(doc::InlineObject{doc::object::Field{"PAGE", "1", false, false, false, ""}}); },
     R"({"type":"field","instr":"PAGE","result":"1","locked":false})"},
    {"dirty field code and form",
     [] { return texts(doc::InlineObject{doc::object::Field{"X", "", true, true, true, "<ffData/>"}}); },
     R"({"type":"field","instr":"X","result":"","locked":true,"dirty":true,"code":true,"form":"<ffData/>"})"},
    {"field start", [] { return texts(doc::InlineObject{doc::object::FieldStart{"TOC", false, true}}); },
     R"({"type":"fieldStart","instr":"TOC","locked":false,"dirty":true})"},
    {"note reference", [] { return texts(doc::InlineObject{doc::object::NoteRef{doc::NoteKind::Endnote, 4, ""}}); },
     R"({"type":"noteRef","kind":"endnote","id":4,"custom":""})"},
    {"bookmarks and comments",
     [] {
       std::vector<doc::InlineObject> v{doc::object::BookmarkStart{"b1"}, doc::object::BookmarkEnd{"b1"},
                                        doc::object::CommentStart{2}, doc::object::CommentEnd{2},
                                        doc::object::PermStart{1, "", "ed"}, doc::object::PermEnd{1}};
       return texts(v);
     },
     R"([{"type":"bookmarkStart","name":"b1"},{"type":"bookmarkEnd","name":"b1"},{"type":"commentStart","id":2},)"
     R"({"type":"commentEnd","id":2},{"type":"permStart","id":1,"editor":"ed"},{"type":"permEnd","id":1}])"},
    {"equation without nodes",
     [] { return texts(doc::InlineObject{doc::object::Equation{"x", true, doc::Math{}}}); },
     R"({"type":"equation","linear":"x","display":true})"},
    {"equation with a run and a fraction",
     [] {
       doc::Math m;
       doc::MRun r;
       r.text = "x";
       r.sty = doc::MathSty::Bold;
       m.nodes.push_back(doc::MNode{r});
       doc::MFrac f;
       f.num.push_back(doc::MNode{doc::MRun{"1", {}, doc::MathScr::Script, false, true, 11, {}, {}, 0}});
       m.nodes.push_back(doc::MNode{f});
       m.jc = doc::MathJc::Left;
       return texts(doc::InlineObject{doc::object::Equation{"x", false, m}});
     },
     R"({"type":"equation","linear":"x","display":false,"math":{"nodes":[{"t":"run","text":"x","sty":"bold"},)"
     R"({"t":"frac","kind":"bar","num":[{"t":"run","text":"1","scr":"script","lit":true,"size":11.0,"brk":0}],)"
     R"("den":[]}],"jc":"left"}})"},
    {"n-ary and delimiter characters",
     [] {
       doc::MNary n;
       doc::MDelim d;
       d.sep = std::nullopt;
       d.elems = {{}};
       std::vector<doc::MNode> v{doc::MNode{n}, doc::MNode{d}};
       return texts(v);
     },
     "[{\"t\":\"nary\",\"chr\":\"\xE2\x88\xAB\",\"lim_loc\":null,\"grow\":false,\"sub_hide\":false,"
     "\"sup_hide\":false,\"sub\":[],\"sup\":[],\"e\":[]},{\"t\":\"delim\",\"beg\":\"(\",\"end\":\")\","
     "\"sep\":null,\"grow\":true,\"shp_match\":false,\"elems\":[[]]}]"},
    {"ruby with props",
     [] {
       doc::object::Ruby r{"漢", "kan", doc::RubyAlign::DistributeSpace, 6, 10, 12, "", italic()};
       return texts(doc::InlineObject{r});
     },
     R"({"type":"ruby","base":"漢","ruby":"kan","align":"distributeSpace","size":6.0,"raise":10.0,)"
     R"("base_size":12.0,"props":{"italic":true}})"},
    {"positional tab", [] { return texts(doc::InlineObject{doc::object::PositionalTab{}}); },
     R"({"type":"positionalTab","align":"left","relative_to":"margin","leader":"none"})"},
    {"opaque", [] { return texts(doc::InlineObject{doc::object::Opaque{"docx", "<w:x/>", "t"}}); },
     R"({"type":"opaque","format":"docx","xml":"<w:x/>","text":"t"})"},
    {"shape without fill or outline",
     [] {
       doc::object::Shape s;
       s.kind = doc::ShapeKind::Line;
       s.w = 10;
       s.h = 0;
       s.story = 6;
       return texts(doc::InlineObject{s});
     },
     R"({"type":"shape","kind":"line","w":10.0,"h":0.0,"fill":null,"stroke":null,"stroke_width":0.0,)"
     R"("float":{"wrap":"inline","hRel":"column","vRel":"column","x":0.0,"y":0.0,"dist":0.0,"distTop":0.0,)"
     R"("distBottom":0.0,"effect":[0.0,0.0,0.0,0.0]},"story":6})"},
    {"image with an embedded object",
     [] {
       doc::object::Image im;
       im.media = "image1.png";
       im.w = 20;
       im.h = 10;
       im.ole = doc::Shared<doc::Embedded>(doc::Embedded{"<o/>", {doc::EmbeddedRef{"rId1", "oleObject", "e.bin", false}}});
       return texts(doc::InlineObject{im});
     },
     R"({"type":"image","media":"image1.png","w":20.0,"h":10.0,"alt":"","float":{"wrap":"inline",)"
     R"("hRel":"column","vRel":"column","x":0.0,"y":0.0,"dist":0.0,"distTop":0.0,"distBottom":0.0,)"
     R"("effect":[0.0,0.0,0.0,0.0]},"crop":[0.0,0.0,0.0,0.0],"ole":{"xml":"<o/>","refs":[{"id":"rId1",)"
     R"("kind":"oleObject","target":"e.bin","external":false}]}})"},
    {"canvas group with a child",
     [] {
       doc::object::Group g;
       g.ch_w = 1;
       g.ch_h = 1;
       g.children.push_back(doc::GroupChild{0.5f, 0, doc::InlineObject{doc::object::BookmarkEnd{"z"}}});
       g.canvas = doc::CanvasStyle{doc::Fill{doc::SolidFill{{9, 9, 9}, 0}}, doc::Rgb{0, 0, 0}, 1};
       return texts(doc::InlineObject{g});
     },
     R"({"type":"group","w":0.0,"h":0.0,"float":{"wrap":"inline","hRel":"column","vRel":"column","x":0.0,)"
     R"("y":0.0,"dist":0.0,"distTop":0.0,"distBottom":0.0,"effect":[0.0,0.0,0.0,0.0]},"ch_w":1.0,"ch_h":1.0,)"
     R"("children":[{"x":0.5,"y":0.0,"obj":{"type":"bookmarkEnd","name":"z"}}],)"
     R"("canvas":{"fill":[9,9,9],"stroke":[0,0,0],"strokeWidth":1.0}})"},
    {"rich text control with nothing else",
     [] { return texts(doc::ContentControl{}); },
     R"({"tag":"","title":"","lock":"unlocked","placeholder":"","showingPlaceholder":false,"temporary":false,)"
     R"("kind":{"type":"richText"},"placeholderText":"","block":false})"},
    {"check box control with id 0 and a character outside the basic plane",
     [] {
       doc::ContentControl c;
       c.id = 0;
       c.lock = doc::ControlLock::SdtContentLocked;
       c.kind = doc::ControlCheckBox{true, U'\U0001F600', "Segoe", U'\u2610', "MS Gothic"};
       c.rpr_xml = "<r/>";
       c.run_props = italic();
       c.extra = {"<e/>"};
       return texts(doc::InlineObject{doc::object::ControlStart{c}});
     },
     "{\"type\":\"controlStart\",\"control\":{\"id\":0,\"tag\":\"\",\"title\":\"\",\"lock\":\"sdtContentLocked\","
     "\"placeholder\":\"\",\"showingPlaceholder\":false,\"temporary\":false,\"kind\":{\"type\":\"checkBox\","
     "\"checked\":true,\"checkedChar\":\"\xF0\x9F\x98\x80\",\"checkedFont\":\"Segoe\","
     "\"uncheckedChar\":\"\xE2\x98\x90\",\"uncheckedFont\":\"MS Gothic\"},\"placeholderText\":\"\","
     "\"block\":false,\"rprXml\":\"<r/>\",\"runProps\":{\"italic\":true},\"extra\":[\"<e/>\"]}}"},
    {"drop-down control kind",
     [] {
       doc::ControlKind k = doc::ControlDropDown{{doc::ListItem{"One", "1"}}, "1"};
       return texts(k);
     },
     R"({"type":"dropDown","items":[{"display":"One","value":"1"}],"lastValue":"1"})"},
};

const Case kBlockCases[] = {
    {"empty paragraph", [] { return texts(doc::Block{doc::Paragraph{}}); },
     R"({"kind":"para","text":"","runs":[]})"},
    {"paragraph with props, mark, objects and a section",
     [] {
       doc::Paragraph p;
       p.text = "a\xEF\xBF\xBC";
       p.runs = {doc::Run{1, {}}, doc::Run{3, italic()}};
       p.props.style = "Heading1";
       p.mark = italic();
       p.objects.push_back(doc::InlineObject{doc::object::CommentEnd{1}});
       doc::SectionProps s;
       s.start = doc::SectionStart::Continuous;
       s.landscape = true;
       s.page_w = 792;
       s.page_h = 612;
       p.section = s;
       p.rev = 99;
       return texts(doc::Block{p});
     },
     R"({"kind":"para","text":"a￼","runs":[{"len":1},{"len":3,"props":{"italic":true}}],)"
     R"("props":{"style":"Heading1"},"mark":{"italic":true},"objects":[{"type":"commentEnd","id":1}],)"
     R"("section":{"start":"continuous","pageW":792.0,"pageH":612.0,"landscape":true,"marginTop":72.0,)"
     R"("marginBottom":72.0,"marginLeft":72.0,"marginRight":72.0,"header":36.0,"footer":36.0,"gutter":0.0,)"
     R"("columns":{"count":1,"space":36.0,"separator":false,"widths":[]},)"
     R"("headers":{"default":null,"first":null,"even":null},"footers":{"default":null,"first":null,"even":null},)"
     R"("titlePage":false,"pageNumStart":null,"pageNumFormat":"decimal","lineNumbers":null,"valign":"top",)"
     R"("pageBorders":null,"rtl":false,"docGrid":null}})"},
    {"table that only closes two controls, with an empty grid",
     [] {
       doc::Table t;
       t.controls.close = 2;
       return texts(doc::Block{t});
     },
     R"({"kind":"table","props":{"style":null,"width":null,"widthPct":null,"align":null,"indent":null,)"
     R"("borders":null,"cellMargins":null,"fixed":false,"look":{"headerRow":false,"totalRow":false,)"
     R"("bandedRows":false,"firstColumn":false,"lastColumn":false,"bandedColumns":false},"shading":null,)"
     R"("caption":null},"grid":[],"rows":[],"controls":{"open":[],"close":2}})"},
    {"string escapes",
     [] {
       doc::Paragraph p;
       p.text = std::string("q\"b\\/\x7f\x01\t\n\0", 10);
       return texts(doc::Block{p});
     },
     R"({"kind":"para","text":"q\"b\\/)" "\x7f" R"(\u0001\t\n\u0000","runs":[]})"},
};

void check_cases(std::span<const Case> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = c.write();
    EXPECT_EQ(t.compact, c.expected);
    EXPECT_EQ(strip_layout(t.pretty), t.compact);
    // Every text is valid JSON.
    EXPECT_TRUE(base::parse_json(t.compact).has_value());
  }
}

TEST(NativeRecords, PropertyRecords) { check_cases(kPropertyCases); }
TEST(NativeRecords, SectionSettingsAndDocumentLevelRecords) { check_cases(kSectionAndSettingsCases); }
TEST(NativeRecords, DrawingRecords) { check_cases(kDrawingCases); }
TEST(NativeRecords, InlineObjectsAndControls) { check_cases(kObjectCases); }
TEST(NativeRecords, Blocks) { check_cases(kBlockCases); }

TEST(NativeRecords, PrettyLayoutOfNestedRecords) {
  doc::Borders b;
  b.top = doc::Border{doc::BorderStyle::Double, 1, doc::Rgb{1, 2, 3}, 0};
  doc::ParaProps p;
  p.borders = b;
  p.tabs = std::vector<doc::TabStop>{};
  EXPECT_EQ(pretty(p), R"({
  "tabs": [],
  "borders": {
    "top": {
      "style": "double",
      "width": 1.0,
      "color": [
        1,
        2,
        3
      ],
      "space": 0.0
    },
    "left": null,
    "bottom": null,
    "right": null,
    "between": null,
    "inside_v": null
  }
})");
}

}  // namespace
}  // namespace inkwright::native
