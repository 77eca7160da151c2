// The DrawingML value readers: anchors, colours with transforms, fills,
// outlines, effects and preset shape names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <doc/fill_limits.h>

#include "docx/read_drawing.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kDrawingNs =
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")";

/// Parses `<tag ns...>inner</tag>` where `open` is the start tag without ">".
XmlElement parse(std::string_view open, std::string_view inner = {}) {
  std::string name(open.substr(1, open.find(' ') == std::string_view::npos ? open.size() - 1 : open.find(' ') - 1));
  std::string text = std::string(open) + std::string(kDrawingNs) + ">" + std::string(inner) + "</" + name + ">";
  auto e = xml_parse(text);
  EXPECT_TRUE(e.has_value()) << text;
  return e ? std::move(*e) : XmlElement{};
}

TEST(ReadAnchor, WrapAndStacking) {
  struct Case {
    std::string_view attrs;
    std::string_view inner;
    doc::WrapKind wrap;
    std::uint32_t z;
  };
  const Case cases[] = {
      {"", "", doc::WrapKind::Square, 0},
      {R"( behindDoc="1" relativeHeight="+251658240")", "<wp:wrapNone/>", doc::WrapKind::BehindText, 251658240},
      {R"( behindDoc="False" relativeHeight="-5")", "<wp:wrapNone/>", doc::WrapKind::BehindText, 0},
      {R"( behindDoc="off" relativeHeight="4294967296")", "<wp:wrapNone/>", doc::WrapKind::InFrontOfText, 0},
      {R"( relativeHeight="12a")", "<wp:wrapTopAndBottom/>", doc::WrapKind::TopAndBottom, 0},
      {"",
       "<mc:AlternateContent><mc:Choice Requires=\"wp14\"><wp:wrapTight/></mc:Choice>"
       "<mc:Fallback><wp:wrapTopAndBottom/></mc:Fallback></mc:AlternateContent>",
       doc::WrapKind::TopAndBottom, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attrs) + std::string(c.inner));
    doc::Float f = read_anchor_float(parse("<wp:anchor" + std::string(c.attrs), c.inner));
    EXPECT_EQ(f.wrap, c.wrap);
    EXPECT_EQ(f.z, c.z);
  }
}

TEST(ReadAnchor, PositionsAndDistances) {
  doc::Float f = read_anchor_float(parse(
      R"(<wp:anchor distL="0" distR="228600" distT="99999999" layoutInCell="0")",
      R"(<wp:positionH relativeFrom="paragraph"><wp:posOffset>914400</wp:posOffset></wp:positionH>)"
      R"(<wp:positionV relativeFrom="character"><wp:align> center </wp:align></wp:positionV>)"));
  EXPECT_EQ(f.h_rel, doc::AnchorRel::Column);
  EXPECT_FLOAT_EQ(f.x, 72.0f);
  EXPECT_EQ(f.v_rel, doc::AnchorRel::Paragraph);
  EXPECT_EQ(f.v_align, doc::FloatAlign::Center);
  EXPECT_FLOAT_EQ(f.dist, 18.0f);
  EXPECT_FLOAT_EQ(f.dist_top, 1584.0f);
  EXPECT_TRUE(f.outside_cell);

  doc::Float g = read_anchor_float(
      parse("<wp:anchor", R"(<wp:positionH relativeFrom="page"><wp:align>Center</wp:align></wp:positionH>)"));
  EXPECT_EQ(g.h_rel, doc::AnchorRel::Page);
  EXPECT_FALSE(g.h_align.has_value());
  EXPECT_EQ(g.v_rel, doc::AnchorRel::Column);  // no vertical position: the model's default frame
}

TEST(ReadAnchor, WrapPolygon) {
  struct Case {
    std::string_view edited;
    std::string_view points;
    std::size_t kept;  ///< 0: no polygon
  };
  constexpr std::string_view kSquare =
      R"(<wp:start x="0" y="0"/><wp:lineTo x="0" y="21600"/><wp:lineTo x="21600" y="21600"/>)"
      R"(<wp:lineTo x="21600" y="0"/><wp:lineTo x="0" y="0"/>)";
  const Case cases[] = {
      {"0", kSquare, 0},
      {"1", kSquare, 4},
      {"0", R"(<wp:start x="0" y="0"/><wp:lineTo x="5" y="5"/>)", 0},
      {"0", R"(<wp:start x="0" y="0"/><wp:lineTo x="5" y="5"/><wp:lineTo x="999999" y="-5"/>)", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    std::string inner = "<wp:wrapTight><wp:wrapPolygon edited=\"" + std::string(c.edited) + "\">" +
                        std::string(c.points) + "</wp:wrapPolygon></wp:wrapTight>";
    doc::Float f = read_anchor_float(parse("<wp:anchor", inner));
    EXPECT_EQ(f.wrap, doc::WrapKind::Tight);
    EXPECT_EQ(f.wrap_polygon ? f.wrap_polygon->points.size() : 0u, c.kept);
    if (c.kept == 3) {
      EXPECT_EQ(f.wrap_polygon->points[2].first, 86400);
    }
  }
}

TEST(ReadDrawingColor, BasesAndTransforms) {
  const std::vector<doc::Rgb> theme(doc::kDefaultThemePalette.begin(), doc::kDefaultThemePalette.end());
  struct Case {
    std::string_view xml;
    std::optional<DrawingColor> expected;
  };
  const Case cases[] = {
      {R"(<a:srgbClr val="FF0000"/>)", DrawingColor{{255, 0, 0}, 0}},
      {R"(<a:srgbClr val="FF000"/>)", std::nullopt},
      {R"(<a:srgbClr val="FF0000"><a:alpha val="40000"/></a:srgbClr>)", DrawingColor{{255, 0, 0}, 60}},
      {R"(<a:srgbClr val="808080"><a:shade val="50000"/></a:srgbClr>)", DrawingColor{{64, 64, 64}, 0}},
      {R"(<a:sysClr val="windowText" lastClr="112233"/>)", DrawingColor{{0x11, 0x22, 0x33}, 0}},
      {R"(<a:sysClr val="window"/>)", DrawingColor{{255, 255, 255}, 0}},
      {R"(<a:schemeClr val="accent1"/>)", DrawingColor{theme[4], 0}},
      {R"(<a:schemeClr val="phClr"/>)", std::nullopt},
      {R"(<a:prstClr val="Orange"/>)", DrawingColor{{0xFF, 0xA5, 0}, 0}},
      {R"(<a:scrgbClr r="100000" g="0" b="0"/>)", DrawingColor{{255, 0, 0}, 0}},
      {R"(<a:solidFill><a:srgbClr val="00FF00"/></a:solidFill>)", DrawingColor{{0, 255, 0}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto e = xml_parse(std::string("<x") + std::string(kDrawingNs) + ">" + std::string(c.xml) + "</x>");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(read_drawing_color(*xml_child_elements(e->children).front(), theme), c.expected);
  }
}

TEST(ReadDrawingFill, SolidGradientAndPattern) {
  const std::vector<doc::Rgb> theme(12, doc::Rgb{1, 2, 3});
  auto fill = [&](std::string_view xml) {
    auto e = xml_parse(std::string("<x") + std::string(kDrawingNs) + ">" + std::string(xml) + "</x>");
    EXPECT_TRUE(e.has_value());
    return read_drawing_fill(*xml_child_elements(e->children).front(), theme);
  };
  auto solid = fill(R"(<a:pattFill><a:fgClr><a:srgbClr val="0000FF"/></a:fgClr></a:pattFill>)");
  ASSERT_TRUE(solid);
  EXPECT_EQ(std::get<doc::SolidFill>(*solid).color, (doc::Rgb{0, 0, 255}));

  auto grad = fill(R"(<a:gradFill rotWithShape="1" flip="xy"><a:gsLst>)"
                   R"(<a:gs pos="100000"><a:srgbClr val="FFFFFF"/></a:gs><a:gs pos="0"><a:schemeClr val="dk1"/></a:gs>)"
                   R"(</a:gsLst><a:lin ang="5400000" scaled="true"/></a:gradFill>)");
  ASSERT_TRUE(grad);
  const auto& g = *std::get<doc::Shared<doc::Gradient>>(*grad);
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.stops[0].color, (doc::Rgb{1, 2, 3}));  // sorted by position
  EXPECT_FLOAT_EQ(std::get<doc::LinearGradient>(g.kind).angle, 90.0f);
  EXPECT_TRUE(std::get<doc::LinearGradient>(g.kind).scaled);
  EXPECT_TRUE(g.rot_with_shape);
  EXPECT_EQ(g.flip, doc::TileFlip::Xy);

  auto single = fill(R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="123456"/></a:gs></a:gsLst></a:gradFill>)");
  ASSERT_TRUE(single);
  EXPECT_TRUE(std::holds_alternative<doc::SolidFill>(*single));
  EXPECT_FALSE(fill("<a:noFill/>"));
}

TEST(ReadDrawingLine, DashesAndEffects) {
  auto e = xml_parse(std::string("<a:ln") + std::string(kDrawingNs) +
                     R"(><a:custDash><a:ds d="300000" sp="100000"/></a:custDash><a:prstDash val="dot"/></a:ln>)");
  ASSERT_TRUE(e.has_value());
  doc::LineDash dash = read_line_dash(&*e);
  EXPECT_EQ(dash.style, doc::DashStyle::Custom);
  ASSERT_EQ(dash.custom.size(), 1u);
  EXPECT_EQ(dash.custom[0], (std::pair<std::uint32_t, std::uint32_t>{300000, 100000}));

  auto fx = xml_parse(std::string("<a:effectLst") + std::string(kDrawingNs) +
                      R"(><a:outerShdw blurRad="50800" dist="38100" dir="-5400000" rotWithShape="0">)"
                      R"(<a:srgbClr val="000000"><a:alpha val="40000"/></a:srgbClr></a:outerShdw>)"
                      R"(<a:softEdge rad="0"/></a:effectLst>)");
  ASSERT_TRUE(fx.has_value());
  doc::ShapeEffects effects = read_effect_list(*fx);
  ASSERT_TRUE(effects.shadow);
  EXPECT_FLOAT_EQ(effects.shadow->angle, 270.0f);
  EXPECT_FLOAT_EQ(effects.shadow->blur, 4.0f);
  EXPECT_FLOAT_EQ(effects.shadow->transparency, 60.0f);
  EXPECT_FALSE(effects.shadow->rot_with_shape);
  EXPECT_FALSE(effects.soft_edge);
}

TEST(ReadDrawingShapeKind, PresetsAndVmlTypes) {
  EXPECT_EQ(preset_shape_kind("roundRect"), doc::ShapeKind::RoundedRectangle);
  EXPECT_EQ(preset_shape_kind("star32"), doc::ShapeKind::Star);
  EXPECT_EQ(preset_shape_kind("bentConnector3"), doc::ShapeKind::ElbowConnector);
  EXPECT_EQ(preset_shape_kind("rect"), doc::ShapeKind::Rectangle);
  EXPECT_EQ(preset_shape_kind("noSuchShape"), doc::ShapeKind::Rectangle);
  struct Case {
    std::uint32_t spt;
    std::optional<doc::ShapeKind> kind;
  };
  const Case cases[] = {{0, std::nullopt},    {75, std::nullopt}, {202, doc::ShapeKind::TextBox},
                        {1, doc::ShapeKind::Rectangle},           {3, doc::ShapeKind::Ellipse},
                        {32, doc::ShapeKind::Line},               {150, std::nullopt},
                        {187, doc::ShapeKind::Star},              {203, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spt);
    EXPECT_EQ(vml_spt_to_preset(c.spt), c.kind);
  }
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

XmlElement sp_pr_with_paths(std::string_view paths) {
  auto e = xml_parse(std::string("<wps:spPr") + std::string(kDrawingNs) +
                     R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><a:custGeom><a:pathLst>)" +
                     std::string(paths) + "</a:pathLst></a:custGeom></wps:spPr>");
  EXPECT_TRUE(e.has_value());
  return e ? std::move(*e) : XmlElement{};
}

TEST(ReadCustomGeometry, PathsScaleIntoTheShape) {
  struct Case {
    std::string_view paths;
    float w;
    std::vector<std::pair<float, float>> pts;
    bool closed;
  };
  const Case cases[] = {
      {R"(<a:path w="100" h="100"><a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo><a:pt x="100" y="0"/></a:lnTo>)"
       R"(<a:lnTo><a:pt x="100" y="100"/></a:lnTo><a:close/></a:path>)",
       50, {{0, 0}, {50, 0}, {50, 50}}, true},
      {R"(<a:path w="100" h="100" fill="none"><a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo><a:pt x="100" y="0"/></a:lnTo>)"
       R"(<a:lnTo><a:pt x="100" y="100"/></a:lnTo><a:close/></a:path>)",
       50, {{0, 0}, {50, 0}, {50, 50}}, false},
      // Without a path size, the coordinates are EMU of the shape's box.
      {R"(<a:path><a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo><a:pt x="x" y="5"/></a:lnTo>)"
       R"(<a:lnTo><a:pt x="914400" y="0"/></a:lnTo></a:path>)",
       72, {{0, 0}, {72, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths);
    auto f = custom_geometry_to_freeform(sp_pr_with_paths(c.paths), c.w, c.w);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->paths.size(), 1u);
    EXPECT_EQ(f->paths[0].pts, c.pts);
    EXPECT_EQ(f->paths[0].closed, c.closed);
  }
  EXPECT_FALSE(custom_geometry_to_freeform(sp_pr_with_paths(""), 10, 10));
}

TEST(ReadCustomGeometry, CurvesBecomePolylines) {
  auto f = custom_geometry_to_freeform(
      sp_pr_with_paths(R"(<a:path w="8" h="8"><a:cubicBezTo><a:pt x="0" y="0"/></a:cubicBezTo>)"
                       R"(<a:cubicBezTo><a:pt x="0" y="8"/><a:pt x="8" y="8"/><a:pt x="8" y="0"/></a:cubicBezTo></a:path>)"),
      8, 8);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->paths[0].pts.size(), 9u);  // the start, then eight points along the curve
  EXPECT_EQ(f->paths[0].pts.back(), (std::pair<float, float>{8, 0}));
  EXPECT_FLOAT_EQ(f->paths[0].pts[4].second, 6.0f);  // the curve's midpoint
}

TEST(ReadInkNames, PenAndOrder) {
  struct Case {
    std::string_view name;
    std::optional<doc::InkTool> tool;
    std::optional<std::uint32_t> order;
  };
  const Case cases[] = {
      {"Ink Pen Freeform 3", doc::InkTool::Pen, std::nullopt},
      {"ink pen x", std::nullopt, std::nullopt},
      {"Ink Highlighter Ink #7", doc::InkTool::Highlighter, 7},
      {"Ink PENCIL Freeform 3 #12", doc::InkTool::Pencil, 12},
      {"Ink Pen #5", doc::InkTool::Pen, std::nullopt},
      {"Ink Pen a #-1 #+9", doc::InkTool::Pen, 9},
      {"Ink Pen a #99999999999", doc::InkTool::Pen, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ink_tool_from_name(c.name), c.tool);
    EXPECT_EQ(ink_order_from_name(c.name), c.order);
  }
}

TEST(ReadDiagramDrawing, ShapesAndTextFitTheFrame) {
  auto root = xml_parse(
      std::string("<dsp:drawing") + std::string(kDrawingNs) +
      R"( xmlns:dsp="http://schemas.microsoft.com/office/drawing/2008/diagram"><dsp:spTree>)"
      R"(<dsp:sp><dsp:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="2540000" cy="1270000"/></a:xfrm>)"
      R"(<a:prstGeom prst="roundRect"/><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></dsp:spPr>)"
      R"(<dsp:txBody><a:bodyPr/><a:p><a:r><a:rPr sz="1000"/><a:t>First item</a:t></a:r></a:p></dsp:txBody></dsp:sp>)"
      R"(<dsp:sp><dsp:spPr><a:xfrm><a:off x="x" y="0"/><a:ext cx="1" cy="1"/></a:xfrm></dsp:spPr></dsp:sp>)"
      R"(</dsp:spTree></dsp:drawing>)");
  ASSERT_TRUE(root.has_value());
  const std::vector<doc::Rgb> theme(12, doc::Rgb{9, 9, 9});
  // The frame is half the drawing's size: everything shrinks by half.
  auto items = render_diagram_drawing(*root, theme, 100, 100, {});
  ASSERT_EQ(items.size(), 2u);
  const auto* box = std::get_if<doc::GraphicShape>(&items[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, doc::ShapeKind::RoundedRectangle);
  EXPECT_FLOAT_EQ(box->rect[2], 100.0f);
  EXPECT_EQ(box->fill, (doc::Rgb{255, 0, 0}));
  const auto* text = std::get_if<doc::GraphicText>(&items[1]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "First item");
  EXPECT_FLOAT_EQ(text->size, 5.0f);
  EXPECT_EQ(text->color, (doc::Rgb{9, 9, 9}));  // light text on a filled shape
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(ReadShapeStyle, ReferencesResolveThroughTheThemeLists) {
  auto parse_one = [](std::string_view xml) {
    auto e = xml_parse(std::string("<x") + std::string(kDrawingNs) + ">" + std::string(xml) + "</x>");
    EXPECT_TRUE(e.has_value());
    return clone_xml_element(*xml_child_elements(e->children).front());
  };
  const std::vector<XmlElement> fills = {
      parse_one(R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"),
      parse_one(R"(<a:solidFill><a:schemeClr val="phClr"><a:shade val="50000"/></a:schemeClr></a:solidFill>)")};
  const std::vector<XmlElement> lines = {
      parse_one(R"(<a:ln w="12700"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>)")};
  const XmlElement style = parse_one(
      R"(<wps:style xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
      R"(<a:lnRef idx="1"><a:srgbClr val="0000FF"/></a:lnRef><a:fillRef idx="2"><a:srgbClr val="C80000"/></a:fillRef>)"
      R"(</wps:style>)");
  const std::vector<doc::Rgb> theme(12, doc::Rgb{});
  ShapeFillAndLine fl = read_shape_fill_and_line(nullptr, &style, theme, std::nullopt, {fills, lines});
  ASSERT_TRUE(fl.fill);
  EXPECT_EQ(std::get<doc::SolidFill>(*fl.fill).color, (doc::Rgb{100, 0, 0}));
  EXPECT_EQ(fl.line.color, (doc::Rgb{0, 0, 255}));
  EXPECT_FLOAT_EQ(fl.line.width, 1.0f);

  // A shape's own settings win over the references.
  const XmlElement sp_pr = parse_one(
      R"(<wps:spPr xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><a:noFill/>)"
      R"(<a:ln><a:noFill/></a:ln></wps:spPr>)");
  ShapeFillAndLine own = read_shape_fill_and_line(&sp_pr, &style, theme, std::nullopt, {fills, lines});
  EXPECT_FALSE(own.fill);
  EXPECT_FALSE(own.line.color);
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

using Points = std::vector<std::pair<float, float>>;

TEST(ReadVmlPath, CommandsAndCoordinateSpace) {
  struct Case {
    std::string_view path;
    std::optional<std::string_view> size;
    std::optional<std::string_view> origin;
    float extent;
    Points first;
    bool closed;
  };
  const Case cases[] = {
      {"m0,0l100,0,100,100xe", "100,100", std::nullopt, 50, {{0, 0}, {50, 0}, {50, 50}}, true},
      {"m0,0l100,0,100,100xe", std::nullopt, std::nullopt, 1000, {{0, 0}, {100, 0}, {100, 100}}, true},
      {"m0,0l100,0", "200", std::nullopt, 1000, {{0, 0}, {500, 0}}, false},
      {"m0,0l100,0", "0,-5", "-100,-100", 1000, {{100, 100}, {200, 100}}, false},
      {"m10,10r5,5,5,5e", std::nullopt, std::nullopt, 1000, {{10, 10}, {15, 15}, {20, 20}}, false},
      {"m0,0l12.75,-.5", std::nullopt, std::nullopt, 1000, {{0, 0}, {12, 0}}, false},
      {"m0,0l,5", std::nullopt, std::nullopt, 1000, {{0, 0}, {0, 5}}, false},
      {"M0,0AT0,0,10,10,0,5,10,5", std::nullopt, std::nullopt, 1000, {{0, 0}, {0, 5}, {10, 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = vml_path_freeform(c.path, c.size, c.origin, c.extent, c.extent);
    ASSERT_TRUE(r);
    ASSERT_FALSE(r->freeform.paths.empty());
    EXPECT_EQ(r->freeform.paths[0].pts, c.first);
    EXPECT_EQ(r->freeform.paths[0].closed, c.closed);
  }
}

TEST(ReadVmlPath, FlagsFormulasAndEmptyPaths) {
  auto r = vml_path_freeform("m0,0l10,10NFNs", std::nullopt, std::nullopt, 10, 10);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->no_fill);
  EXPECT_TRUE(r->no_stroke);
  EXPECT_FALSE(vml_path_freeform("m@4@5l@4@11e", std::nullopt, std::nullopt, 10, 10));
  EXPECT_FALSE(vml_path_freeform("", std::nullopt, std::nullopt, 10, 10));
  auto curve = vml_path_freeform("m0,0c0,8,8,8,8,0,99e", "8,8", std::nullopt, 8, 8);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->freeform.paths[0].pts.size(), 9u);
}

}  // namespace
}  // namespace inkwright::docx
