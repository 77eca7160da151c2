// Drawings in runs become objects of the paragraph: pictures with their media,
// shapes whose text becomes text-box stories, groups in their own coordinate
// space, charts kept with their parts, VML objects, and equations as trees.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <doc/word_count.h>

#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;

constexpr std::string_view kDrawNs =
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:wpg="http://schemas.microsoft.com/office/word/2010/wordprocessingGroup")"
    R"( xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:w10="urn:schemas-microsoft-com:office:word")";

std::string drawing(std::string_view frame, std::string_view uri, std::string_view data) {
  return "<w:drawing" + std::string(kDrawNs) + ">" + std::string(frame) + "<a:graphic><a:graphicData uri=\"" +
         std::string(uri) + "\">" + std::string(data) + "</a:graphicData></a:graphic></wp:" +
         (frame.starts_with("<wp:inline") ? "inline" : "anchor") + "></w:drawing>";
}

constexpr std::string_view kPicUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kShapeUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view kGroupUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";

std::string picture(std::string_view rel, std::string_view sp_pr_inner = {}, std::string_view src_rect = {}) {
  return R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="1" name="p"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>)"
         R"(<a:blip r:embed=")" +
         std::string(rel) + "\"/>" + std::string(src_rect) + "</pic:blipFill><pic:spPr>" + std::string(sp_pr_inner) +
         "</pic:spPr></pic:pic>";
}

DocxBuilder with_media() {
  DocxBuilder b;
  b.parts["word/media/image1.png"] = "\x89PNG-not-really-a-png";
  b.doc_rels.push_back({"rIdImg", "image", "media/image1.png"});
  return b;
}

TEST(ReadDrawingObjects, InlinePictureKeepsItsBytesAndText) {
  DocxBuilder b = with_media();
  b.body("<w:p><w:r><w:t>a</w:t></w:r><w:r>" +
         drawing(R"(<wp:inline><wp:extent cx="1270000" cy="635000"/><wp:docPr id="1" name="x" descr="A cat" hidden="FALSE"/>)",
                 kPicUri, picture("rIdImg", R"(<a:xfrm rot="-5400000"/>)", R"(<a:srcRect l="25000" r="-10000" t="150000"/>)")) +
         "</w:r><w:r><w:t>b</w:t></w:r></w:p>");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 1u);
  const auto* image = p.objects[0].get<doc::InlineObject::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->w, 100.0f);
  EXPECT_FLOAT_EQ(image->h, 50.0f);
  EXPECT_EQ(image->alt, "A cat");
  EXPECT_TRUE(image->float_.hidden);
  EXPECT_EQ(image->float_.wrap, doc::WrapKind::Inline);
  EXPECT_FLOAT_EQ(image->float_.rot, 270.0f);
  EXPECT_FLOAT_EQ(image->crop[0], 0.25f);
  EXPECT_FLOAT_EQ(image->crop[1], 1.0f);
  EXPECT_FLOAT_EQ(image->crop[2], 0.0f);
  ASSERT_TRUE(d.media.contains(image->media));
  EXPECT_EQ(std::string(d.media.at(image->media)->begin(), d.media.at(image->media)->end()),
            "\x89PNG-not-really-a-png");
  EXPECT_EQ(p.text, "a\xEF\xBF\xBC" "b");
}

TEST(ReadDrawingObjects, PictureWithoutMediaGivesNothing) {
  DocxBuilder b = with_media();
  b.body("<w:p><w:r>" + drawing(R"(<wp:inline><wp:extent cx="1" cy="1"/>)", kPicUri, picture("rIdMissing")) +
         "</w:r></w:p>");
  doc::Document d = b.read();
  EXPECT_TRUE(para(d.body, 0).objects.empty());
}

TEST(ReadDrawingObjects, RotationGrowthLeavesTheEffectExtent) {
  DocxBuilder b = with_media();
  b.body("<w:p><w:r>" +
         drawing(R"(<wp:anchor><wp:extent cx="1270000" cy="635000"/>)"
                 R"(<wp:effectExtent l="317500" t="317500" r="317500" b="317500"/><wp:wrapSquare/>)",
                 kPicUri, picture("rIdImg", R"(<a:xfrm rot="5400000"/>)")) +
         "</w:r></w:p>");
  doc::Document d = b.read();
  const auto* image = para(d.body, 0).objects.at(0).get<doc::InlineObject::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->float_.wrap, doc::WrapKind::Square);
  EXPECT_FLOAT_EQ(image->float_.effect[0], 50.0f);
  EXPECT_FLOAT_EQ(image->float_.effect[1], 0.0f);
  EXPECT_FLOAT_EQ(image->float_.effect[2], 50.0f);
  EXPECT_FLOAT_EQ(image->float_.effect[3], 0.0f);
}

TEST(ReadDrawingObjects, TextBoxTextIsAStory) {
  DocxBuilder b;
  const std::string shape =
      R"(<wps:wsp><wps:cNvSpPr txBox="1"/><wps:spPr><a:prstGeom prst="rect"/>)"
      R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill><a:ln w="25400"><a:solidFill><a:srgbClr val="0000FF"/>)"
      R"(</a:solidFill><a:prstDash val="dash"/><a:tailEnd type="triangle"/></a:ln></wps:spPr>)"
      R"(<wps:txbx><w:txbxContent><w:p><w:r><w:t>inside the box</w:t></w:r></w:p></w:txbxContent></wps:txbx>)"
      R"(<wps:bodyPr anchor="ctr" lIns="0"><a:spAutoFit/></wps:bodyPr></wps:wsp>)";
  b.body("<w:p><w:r><w:t xml:space=\"preserve\">before </w:t></w:r><w:r>" +
         drawing(R"(<wp:anchor behindDoc="0"><wp:extent cx="12700" cy="12700"/><wp:docPr id="7" name="t"/>)"
                 R"(<wp:wrapNone/>)",
                 kShapeUri, shape) +
         "</w:r><w:r><w:t>after</w:t></w:r></w:p>");
  doc::Document d = b.read();
  const auto* s = para(d.body, 0).objects.at(0).get<doc::InlineObject::Shape>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, doc::ShapeKind::TextBox);
  EXPECT_EQ(s->float_.wrap, doc::WrapKind::InFrontOfText);
  EXPECT_EQ(s->extra.id, 7u);
  ASSERT_TRUE(s->fill);
  EXPECT_EQ(std::get<doc::SolidFill>(*s->fill).color, (doc::Rgb{255, 0, 0}));
  EXPECT_EQ(s->stroke, (doc::Rgb{0, 0, 255}));
  EXPECT_FLOAT_EQ(s->stroke_width, 2.0f);
  EXPECT_EQ(s->extra.dash.style, doc::DashStyle::Dash);
  EXPECT_TRUE(s->extra.arrow_end);
  EXPECT_FALSE(s->extra.arrow_start);
  ASSERT_TRUE(s->story);
  const doc::Part& part = d.parts.at(*s->story);
  EXPECT_EQ(part.kind, doc::PartKind::TextBox);
  EXPECT_EQ(para(part.blocks, 0).text, "inside the box");
  EXPECT_EQ(part.body.anchor, 1);
  EXPECT_TRUE(part.body.autoFit);
  ASSERT_TRUE(part.body.inset);
  EXPECT_EQ((*part.body.inset)[0], 0u);
  EXPECT_EQ(doc::document_word_count(d), 5u);
}

TEST(ReadDrawingObjects, TextBoxesNestOnlySoDeep) {
  // Each level wraps the next in a text box; the deepest ones are dropped.
  std::string inner = "<w:p><w:r><w:t>core</w:t></w:r></w:p>";
  for (int i = 0; i < 6; ++i) {
    inner = "<w:p><w:r>" +
            drawing(R"(<wp:inline><wp:extent cx="1" cy="1"/>)", kShapeUri,
                    "<wps:wsp><wps:txbx><w:txbxContent>" + inner + "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>") +
            "</w:r></w:p>";
  }
  DocxBuilder b;
  b.body(inner);
  doc::Document d = b.read();
  std::size_t boxes = 0;
  for (const auto& [id, part] : d.parts) boxes += part.kind == doc::PartKind::TextBox ? 1 : 0;
  EXPECT_EQ(boxes, 4u);
  testing::expect_invariants(d);
}

TEST(ReadDrawingObjects, GroupMembersLandInTheGroupSpace) {
  DocxBuilder b = with_media();
  auto member = [](std::string_view off, std::string_view ext) {
    return "<wps:wsp><wps:cNvPr id=\"3\" name=\"m\" descr=\"member\"/><wps:spPr><a:xfrm><a:off " + std::string(off) +
           "/><a:ext " + std::string(ext) + "/></a:xfrm><a:grpFill/></wps:spPr><wps:bodyPr/></wps:wsp>";
  };
  // Points as EMU: 100pt = 1270000.
  const std::string group =
      R"(<wpg:wgp><wpg:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="2540000" cy="2540000"/>)"
      R"(<a:chOff x="1270000" y="1270000"/><a:chExt cx="2540000" cy="2540000"/></a:xfrm>)"
      R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></wpg:grpSpPr>)" +
      member(R"(x="1905000" y="1905000")", R"(cx="127000" cy="127000")") +
      R"(<wpg:grpSp><wpg:grpSpPr><a:xfrm><a:off x="1397000" y="1397000"/><a:ext cx="1270000" cy="635000"/>)"
      R"(<a:chOff x="0" y="0"/><a:chExt cx="2540000" cy="1270000"/></a:xfrm></wpg:grpSpPr>)" +
      member(R"(x="254000" y="254000")", R"(cx="508000" cy="508000")") + "</wpg:grpSp>" +
      "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"9\" name=\"p\"/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImg\"/>"
      "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"1270000\" y=\"1270000\"/><a:ext cx=\"12700\" cy=\"12700\"/>"
      "</a:xfrm></pic:spPr></pic:pic></wpg:wgp>";
  b.body("<w:p><w:r>" + drawing(R"(<wp:inline><wp:extent cx="2540000" cy="2540000"/>)", kGroupUri, group) +
         "</w:r></w:p>");
  doc::Document d = b.read();
  const auto* g = para(d.body, 0).objects.at(0).get<doc::InlineObject::Group>();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->ch_w, 200.0f);
  ASSERT_EQ(g->children.size(), 3u);
  EXPECT_FLOAT_EQ(g->children[0].x, 50.0f);
  EXPECT_FLOAT_EQ(g->children[0].y, 50.0f);
  const auto* first = g->children[0].obj.get<doc::InlineObject::Shape>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->extra.id, 3u);
  EXPECT_EQ(first->float_.alt.text, "member");
  ASSERT_TRUE(first->fill);  // the group's fill stands for "a:grpFill"
  EXPECT_EQ(std::get<doc::SolidFill>(*first->fill).color, (doc::Rgb{255, 0, 0}));
  // The nested group halves its members and moves them by its offset.
  EXPECT_FLOAT_EQ(g->children[1].x, 10.0f + 10.0f);
  const auto* nested = g->children[1].obj.get<doc::InlineObject::Shape>();
  ASSERT_NE(nested, nullptr);
  EXPECT_FLOAT_EQ(nested->w, 20.0f);
  EXPECT_TRUE(g->children[2].obj.is<doc::InlineObject::Image>());
  EXPECT_FLOAT_EQ(g->children[2].x, 0.0f);
}

TEST(ReadDrawingObjects, GroupsAreBoundedInSizeAndDepth) {
  const std::string shape = "<wps:wsp><wps:spPr/><wps:bodyPr/></wps:wsp>";
  std::string many = "<wpg:wgp><wpg:grpSpPr/>";
  for (int i = 0; i < 1200; ++i) many += shape;
  many += "</wpg:wgp>";
  // Nine nested groups below the outer one, each holding one shape.
  std::string deep = shape;
  for (int i = 0; i < 9; ++i) deep = "<wpg:grpSp><wpg:grpSpPr/>" + shape + deep + "</wpg:grpSp>";
  deep = "<wpg:wgp><wpg:grpSpPr/>" + shape + deep + "</wpg:wgp>";
  std::string vml = R"(<w:pict)" + std::string(kDrawNs) + "><v:group style='width:10pt;height:10pt'>";
  for (int i = 0; i < 40; ++i) vml += "<v:group>";
  vml += "<v:rect/>";
  for (int i = 0; i < 40; ++i) vml += "</v:group>";
  vml += "<v:rect/></v:group></w:pict>";
  DocxBuilder b;
  b.body("<w:p><w:r>" + drawing(R"(<wp:inline><wp:extent cx="1" cy="1"/>)", kGroupUri, many) +
         drawing(R"(<wp:inline><wp:extent cx="1" cy="1"/>)", kGroupUri, deep) + vml + "</w:r></w:p>");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 3u);
  EXPECT_EQ(p.objects[0].get<doc::InlineObject::Group>()->children.size(), 1000u);
  // The outer shape and those of nested levels one to eight.
  EXPECT_EQ(p.objects[1].get<doc::InlineObject::Group>()->children.size(), 9u);
  EXPECT_EQ(p.objects[2].get<doc::InlineObject::Group>()->children.size(), 1u);
}

TEST(ReadDrawingObjects, ChartKeepsItsMarkupAndParts) {
  DocxBuilder b;
  b.parts["word/charts/chart1.xml"] =
      R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"/>)";
  b.doc_rels.push_back({"rIdChart", "chart", "charts/chart1.xml"});
  b.body("<w:p><w:r>" +
         drawing(R"(<wp:inline><wp:extent cx="127000" cy="254000"/><wp:docPr id="2" name="c" title="Sales"/>)",
                 "http://schemas.openxmlformats.org/drawingml/2006/chart", R"(<c:chart r:id="rIdChart"/>)") +
         "</w:r></w:p>");
  doc::Document d = b.read();
  const auto* g = para(d.body, 0).objects.at(0).get<doc::InlineObject::Graphic>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->graphic->kind, doc::GraphicKind::Chart);
  EXPECT_FLOAT_EQ(g->h, 20.0f);
  EXPECT_EQ(g->alt, "Sales");
  ASSERT_TRUE(g->graphic->source);
  ASSERT_EQ(g->graphic->source->refs.size(), 1u);
  EXPECT_EQ(g->graphic->source->refs[0].kind, "chart");
  EXPECT_EQ(g->graphic->source->refs[0].target, "word/charts/chart1.xml");
  EXPECT_TRUE(d.passthrough.contains("word/charts/chart1.xml"));
}

TEST(ReadDrawingObjects, VmlObjects) {
  DocxBuilder b = with_media();
  const std::string pict =
      R"(<w:pict)" + std::string(kDrawNs) +
      R"(><v:shape type="#_x0000_t202" style="position:ABSOLUTE;z-index:-5;left:10pt;margin-left:5pt;top:1in;width:50pt;height:20pt" fillcolor="#0f0" stroked="f">)"
      R"(<v:textbox><w:txbxContent><w:p><w:r><w:t>vml text</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict>)";
  const std::string image = R"(<w:pict)" + std::string(kDrawNs) +
                            R"(><v:shape style="width:30pt;height:15pt"><v:imagedata r:id="rIdImg"/></v:shape></w:pict>)";
  const std::string gradient =
      R"(<w:pict)" + std::string(kDrawNs) +
      R"(><v:rect style="width:10pt;height:10pt" fillcolor="red"><v:fill type="gradient" color2="#0000ff" angle="90" opacity="50%"/></v:rect></w:pict>)";
  b.body("<w:p><w:r>" + pict + image + gradient + "</w:r></w:p>");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 3u);
  const auto* s = p.objects[0].get<doc::InlineObject::Shape>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, doc::ShapeKind::TextBox);
  EXPECT_EQ(s->float_.wrap, doc::WrapKind::BehindText);
  EXPECT_FLOAT_EQ(s->float_.x, 15.0f);
  EXPECT_FLOAT_EQ(s->float_.y, 72.0f);
  EXPECT_FLOAT_EQ(s->w, 50.0f);
  EXPECT_FALSE(s->stroke);
  ASSERT_TRUE(s->fill);
  EXPECT_EQ(std::get<doc::SolidFill>(*s->fill).color, (doc::Rgb{0, 255, 0}));
  ASSERT_TRUE(s->story);
  EXPECT_EQ(para(d.parts.at(*s->story).blocks, 0).text, "vml text");
  const auto* im = p.objects[1].get<doc::InlineObject::Image>();
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->float_.wrap, doc::WrapKind::Inline);
  EXPECT_FLOAT_EQ(im->w, 30.0f);
  const auto* rect = p.objects[2].get<doc::InlineObject::Shape>();
  ASSERT_NE(rect, nullptr);
  ASSERT_TRUE(rect->fill);
  const auto* g = std::get_if<doc::Shared<doc::Gradient>>(&*rect->fill);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ((*g)->stops.size(), 2u);
  EXPECT_EQ((*g)->stops[0].color, (doc::Rgb{255, 0, 0}));
  EXPECT_FLOAT_EQ((*g)->stops[0].transparency, 50.0f);
  EXPECT_EQ((*g)->stops[1].color, (doc::Rgb{0, 0, 255}));
  EXPECT_FLOAT_EQ(std::get<doc::LinearGradient>((*g)->kind).angle, 0.0f);
}

TEST(ReadDrawingObjects, InkAndChartExKeepTheirMarkup) {
  DocxBuilder b = with_media();
  b.parts["[Content_Types].xml"] =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/word/ink/ink1.xml" ContentType="application/inkml+xml"/></Types>)";
  b.parts["word/ink/ink1.xml"] = R"(<inkml:ink xmlns:inkml="http://www.w3.org/2003/InkML"/>)";
  b.parts["word/charts/chartEx1.xml"] = R"(<cx:chartSpace xmlns:cx="http://schemas.microsoft.com/office/drawing/2014/chartex"/>)";
  b.doc_rels.push_back({"rIdInk", "customXml", "ink/ink1.xml"});
  b.doc_rels.push_back({"rIdCx", "http://schemas.microsoft.com/office/2014/relationships/chartEx", "charts/chartEx1.xml"});
  const std::string content_part = R"(<w:contentPart r:id="rIdInk"/>)";
  const std::string not_ink = R"(<w:contentPart r:id="rIdImg"/>)";
  const std::string chartex =
      R"(<mc:AlternateContent><mc:Choice Requires="cx1" xmlns:cx1="http://schemas.microsoft.com/office/drawing/2015/9/8/chartex">)" +
      drawing(R"(<wp:inline><wp:extent cx="12700" cy="12700"/>)", "http://schemas.microsoft.com/office/drawing/2014/chartex",
              R"(<cx:chart xmlns:cx="http://schemas.microsoft.com/office/drawing/2014/chartex" r:id="rIdCx"/>)") +
      "</mc:Choice><mc:Fallback>" +
      drawing(R"(<wp:inline><wp:extent cx="254000" cy="127000"/>)", kPicUri, picture("rIdImg")) +
      "</mc:Fallback></mc:AlternateContent>";
  const std::string signature =
      R"(<w:pict)" + std::string(kDrawNs) +
      R"(><v:shapetype id="t75"/><v:shape style="width:20pt;height:10pt"><v:imagedata r:id="rIdImg"/>)"
      R"(<o:signatureline issignatureline="t"/></v:shape></w:pict>)";
  b.body("<w:p><w:r>" + content_part + not_ink + chartex + signature + "</w:r></w:p>");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 3u);
  const auto* ink = p.objects[0].get<doc::InlineObject::Graphic>();
  ASSERT_NE(ink, nullptr);
  EXPECT_EQ(ink->graphic->kind, doc::GraphicKind::Ink);
  ASSERT_TRUE(ink->graphic->source);
  EXPECT_TRUE(d.passthrough.contains("word/ink/ink1.xml"));

  const auto* chart = p.objects[1].get<doc::InlineObject::Graphic>();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->graphic->kind, doc::GraphicKind::Chart);
  EXPECT_FLOAT_EQ(chart->w, 20.0f);
  ASSERT_EQ(chart->graphic->items.size(), 1u);
  EXPECT_FALSE(std::get<doc::GraphicImage>(chart->graphic->items[0]).media.empty());
  ASSERT_TRUE(chart->graphic->source);
  EXPECT_NE(chart->graphic->source->xml.find("mc:Fallback"), std::string::npos);

  const auto* sig = p.objects[2].get<doc::InlineObject::Image>();
  ASSERT_NE(sig, nullptr);
  ASSERT_TRUE(sig->ole);
  EXPECT_NE(sig->ole->xml.find("signatureline"), std::string::npos);
}

TEST(ReadDrawingObjects, InkInAGroupShowsItsFallbackPicture) {
  DocxBuilder b = with_media();
  b.parts["[Content_Types].xml"] =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/word/ink/ink1.xml" ContentType="application/inkml+xml"/></Types>)";
  b.parts["word/ink/ink1.xml"] = R"(<inkml:ink xmlns:inkml="http://www.w3.org/2003/InkML"/>)";
  b.doc_rels.push_back({"rIdInk", "customXml", "ink/ink1.xml"});
  const std::string group =
      R"(<wpg:wgp><wpg:grpSpPr/><mc:AlternateContent>)"
      R"(<mc:Choice Requires="wpi" xmlns:wpi="http://schemas.microsoft.com/office/word/2010/wordprocessingInk">)"
      R"(<w14:contentPart r:id="rIdInk"><w14:nvContentPartPr><w14:cNvPr id="4" name="Ink 4"/></w14:nvContentPartPr>)"
      R"(<w14:xfrm rot="5400000"><a:off x="127000" y="0"/><a:ext cx="254000" cy="127000"/></w14:xfrm></w14:contentPart>)"
      R"(</mc:Choice><mc:Fallback>)" +
      picture("rIdImg") + "</mc:Fallback></mc:AlternateContent></wpg:wgp>";
  b.body("<w:p><w:r>" + drawing(R"(<wp:inline><wp:extent cx="254000" cy="254000"/>)", kGroupUri, group) +
         "</w:r></w:p>");
  doc::Document d = b.read();
  const auto* g = para(d.body, 0).objects.at(0).get<doc::InlineObject::Group>();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->children.size(), 1u);
  EXPECT_FLOAT_EQ(g->children[0].x, 10.0f);
  const auto* ink = g->children[0].obj.get<doc::InlineObject::Graphic>();
  ASSERT_NE(ink, nullptr);
  EXPECT_EQ(ink->graphic->kind, doc::GraphicKind::Ink);
  EXPECT_FLOAT_EQ(ink->w, 20.0f);
  EXPECT_FLOAT_EQ(ink->float_.rot, 90.0f);
  ASSERT_EQ(ink->graphic->items.size(), 1u);
  EXPECT_FALSE(std::get<doc::GraphicImage>(ink->graphic->items[0]).media.empty());
  ASSERT_TRUE(ink->graphic->source);
  EXPECT_NE(ink->graphic->source->xml.find("mc:Fallback"), std::string::npos);
}

TEST(ReadDrawingObjects, EquationsAreTrees) {
  DocxBuilder b;
  b.body(R"(<w:p><m:oMathPara><m:oMathParaPr><m:jc m:val="left"/></m:oMathParaPr><m:oMath>)"
         R"(<m:r><w:rPr><w:color w:val="FF0000"/></w:rPr><m:t>x</m:t></m:r>)"
         R"(<m:sSup><m:e><m:r><w:rPr><w:color w:val="FF0000"/></w:rPr><m:t>y</m:t></m:r></m:e>)"
         R"(<m:sup><m:r><w:rPr><w:color w:val="FF0000"/></w:rPr><m:t>2</m:t></m:r></m:sup></m:sSup>)"
         R"(</m:oMath></m:oMathPara></w:p>)");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 1u);
  const auto* eq = p.objects[0].get<doc::InlineObject::Equation>();
  ASSERT_NE(eq, nullptr);
  EXPECT_TRUE(eq->display);
  EXPECT_EQ(eq->linear, "xy2");
  EXPECT_EQ(eq->math.jc, doc::MathJc::Left);
  EXPECT_GE(eq->math.nodes.size(), 2u);
  EXPECT_NE(eq->math.omml.find("m:sSup"), std::string::npos);
  ASSERT_FALSE(p.runs.empty());
  EXPECT_EQ(p.runs[0].props.color, doc::Color::from_rgb({255, 0, 0}));
}

}  // namespace
}  // namespace inkwright::docx
