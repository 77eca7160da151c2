// The drawing writers on small objects: what each writes into the run, and
// what comes back when the written body is read again.
#include <gtest/gtest.h>

#include <doc/inline_object.h>

#include "docx/writer.h"
#include "write/drawing/drawing_writer.h"
#include "write/text_form/text_form.h"
#include "write_story_support_test.h"

namespace inkwright::docx {
namespace {

using testing::StoryWrite;

std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

doc::InlineObject picture(float w = 144, float h = 72) {
  doc::InlineObject::Image image;
  image.media = "m1";
  image.w = w;
  image.h = h;
  return doc::InlineObject(image);
}

doc::InlineObject shape(doc::ShapeKind kind) {
  doc::InlineObject::Shape s;
  s.kind = kind;
  s.w = 100;
  s.h = 50;
  return doc::InlineObject(s);
}

struct Fixture {
  doc::Document document = doc::document_new();
  StoryWrite write{document};
  Fixture() { write.state.media_names.emplace("m1", "image1.png"); }
};

TEST(WriteDrawingPicture, WritesTheFrameAndSharesOneRelationshipPerMedia) {
  Fixture f;
  const std::string& xml = f.write.object(picture());
  EXPECT_NE(xml.find(R"(<a:off x="0" y="0"/><a:ext cx="1828800" cy="914400"/>)"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(<pic:cNvPr id="0" name="image1.png" descr=""/>)"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(name="Picture 1")"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<wp:inline"), std::string::npos);
  f.write.object(picture());
  EXPECT_EQ(f.write.rels.size(), 1u);
  EXPECT_EQ(count(f.write.out, R"(r:embed="rId1")"), 2u);
  EXPECT_TRUE(f.write.state.referenced_media.contains("m1"));
  EXPECT_NE(f.write.out.find(R"(name="Picture 2")"), std::string::npos);
}

TEST(WriteDrawingPicture, MissingMediaWritesNothing) {
  Fixture f;
  doc::InlineObject o = picture();
  o.get<doc::InlineObject::Image>()->media = "absent";
  EXPECT_EQ(f.write.object(o), "");
}

TEST(WriteDrawingPicture, CropAndRotationValues) {
  struct Case {
    std::array<float, 4> crop;
    float rot;
    std::string_view expect;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {{0.1f, 0, 0, 0}, 0, R"(<a:srcRect l="10000" t="0" r="0" b="0"/>)"},
      {{1.5f, 0, 0, 0}, 0, R"(l="100000")"},
      {{inf, 0, 0, 0}, 0, "<a:stretch>"},
      {{0, 0, 0, 0}, 90, R"(<a:xfrm rot="5400000">)"},
      {{0, 0, 0, 0}, -45, R"(<a:xfrm rot="18900000">)"},
      {{0, 0, 0, 0}, 360, "<a:xfrm><a:off"},
  };
  for (const Case& c : cases) {
    Fixture f;
    doc::InlineObject o = picture();
    o.get<doc::InlineObject::Image>()->crop = c.crop;
    o.get<doc::InlineObject::Image>()->float_.rot = c.rot;
    const std::string& xml = f.write.object(o);
    EXPECT_NE(xml.find(c.expect), std::string::npos) << c.expect << "\n" << xml;
    if (c.crop[0] == inf) {
      EXPECT_NE(xml.find(R"(<a:srcRect l="0" t="0" r="0" b="0"/>)"), std::string::npos) << xml;
    }
  }
}

TEST(WriteDrawingHead, AnchorsCountTheirHeightAndDefaultTheWrapPolygon) {
  Fixture f;
  doc::InlineObject o = picture();
  doc::Float& fl = o.get<doc::InlineObject::Image>()->float_;
  fl.wrap = doc::WrapKind::Tight;
  fl.h_rel = doc::AnchorRel::TopMargin;
  fl.v_rel = doc::AnchorRel::Character;
  fl.h_align = doc::FloatAlign::End;
  fl.y = 10;
  fl.dist = 2000;  // capped at 1584 pt
  const std::string& xml = f.write.object(o);
  EXPECT_NE(xml.find(R"(<wp:anchor distT="0" distB="0" distL="20116800" distR="20116800" simplePos="0" )"
                     R"(relativeHeight="251658241" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1">)"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<wp:positionH relativeFrom="column"><wp:align>right</wp:align></wp:positionH>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<wp:positionV relativeFrom="paragraph"><wp:posOffset>127000</wp:posOffset></wp:positionV>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<wp:wrapPolygon edited="0"><wp:start x="0" y="0"/><wp:lineTo x="0" y="21600"/>)"
                     R"(<wp:lineTo x="21600" y="21600"/><wp:lineTo x="21600" y="0"/><wp:lineTo x="0" y="0"/>)"
                     R"(</wp:wrapPolygon>)"),
            std::string::npos)
      << xml;
  fl.z = 7;
  f.write.object(o);
  fl.z = 0;
  f.write.object(o);
  EXPECT_NE(f.write.out.find(R"(relativeHeight="7")"), std::string::npos);
  EXPECT_NE(f.write.out.find(R"(relativeHeight="8")"), std::string::npos);
}

TEST(WriteDrawingHead, RotationWidensTheEffectExtent) {
  Fixture f;
  doc::InlineObject o = picture(100, 100);
  o.get<doc::InlineObject::Image>()->float_.rot = 45;
  const std::string& xml = f.write.object(o);
  // 100 pt square turned by 45 degrees: each side grows by (141.42 - 100) / 2 pt.
  EXPECT_NE(xml.find(R"(<wp:effectExtent l="263026" t="263026" r="263026" b="263026"/>)"), std::string::npos) << xml;
}

TEST(WriteDrawingShape, LinesPresetsAndIds) {
  struct Case {
    doc::ShapeKind kind;
    float stroke_width;
    std::optional<std::uint32_t> corner;
    std::string_view expect;
  };
  const Case cases[] = {
      {doc::ShapeKind::RoundedRectangle, 0.75f, 80000u, R"(<a:gd name="adj" fmla="val 50000"/>)"},
      {doc::ShapeKind::RoundedRectangle, 0.75f, std::nullopt, R"(<a:prstGeom prst="roundRect"><a:avLst/>)"},
      {doc::ShapeKind::Line, 0.75f, std::nullopt, R"(</a:prstGeom><a:noFill/><a:ln w="9525">)"},
      {doc::ShapeKind::Star, 250.0f, std::nullopt, R"(<a:ln w="1270000">)"},
      {doc::ShapeKind::TextBox, 1.0f, std::nullopt, R"(<wps:cNvSpPr txBox="1"/>)"},
  };
  for (const Case& c : cases) {
    Fixture f;
    doc::InlineObject o = shape(c.kind);
    auto& s = *o.get<doc::InlineObject::Shape>();
    s.fill = doc::SolidFill{{1, 2, 3}, 0};
    s.stroke = doc::Rgb{0x1F, 0x4E, 0x79};
    s.stroke_width = c.stroke_width;
    s.extra.corner = c.corner;
    const std::string& xml = f.write.object(o);
    EXPECT_NE(xml.find(c.expect), std::string::npos) << c.expect << "\n" << xml;
    EXPECT_EQ(xml.find("wps:cNvPr"), std::string::npos);
  }
  {
    Fixture f;
    doc::InlineObject o = shape(doc::ShapeKind::Freeform);
    auto& s = *o.get<doc::InlineObject::Shape>();
    doc::Freeform pen;
    pen.paths = {doc::FreePath{{{0, 0}, {10, 10}}, false}};
    pen.alpha = 0.5f;
    pen.ink = doc::InkTool::Pen;
    pen.order = 3;
    s.freeform = doc::Shared<doc::Freeform>(std::move(pen));
    s.stroke = doc::Rgb{0x1F, 0x4E, 0x79};
    s.stroke_width = 1;
    s.fill = doc::SolidFill{};
    const std::string& xml = f.write.object(o);
    EXPECT_NE(xml.find(R"(name="Ink Pen 1 #3")"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(</a:custGeom><a:noFill/><a:ln w="12700" cap="rnd"><a:solidFill><a:srgbClr val="1F4E79">)"
                       R"(<a:alpha val="50000"/></a:srgbClr></a:solidFill><a:round/></a:ln>)"),
              std::string::npos)
        << xml;
  }
  Fixture f;
  doc::InlineObject o = shape(doc::ShapeKind::ElbowConnector);
  o.get<doc::InlineObject::Shape>()->extra.end = doc::ConnEnd{4, 2};
  o.get<doc::InlineObject::Shape>()->extra.id = 5;
  f.write.object(o);
  f.write.object(o);
  EXPECT_NE(f.write.out.find(R"(<wps:cNvCnPr><a:endCxn id="4" idx="2"/></wps:cNvCnPr>)"), std::string::npos);
  EXPECT_EQ(count(f.write.out, R"(<wp:docPr id="5")"), 1u) << f.write.out;
  EXPECT_EQ(count(f.write.out, R"(<wp:docPr id="1")"), 1u) << f.write.out;
}

TEST(WriteDrawingShape, ATextBoxStoryIsWrittenOnceAndComesBack) {
  doc::Document d = doc::document_new();
  const std::uint32_t story = doc::add_part_id(d, doc::PartKind::TextBox, {});
  ASSERT_NE(story, 0u);
  auto part = d.parts.find(story);
  doc::Part changed = part->second;
  changed.blocks = doc::BlockList{};
  changed.blocks.push_back(std::make_shared<doc::Block>(doc::Block(doc::paragraph_with_text("boxed words", {}))));
  changed.body.vert = 2;
  changed.body.anchor = 1;
  changed.body.inset = std::array<std::uint32_t, 4>{91440, 45720, 91440, 45720};
  d.parts.insert_or_assign(story, changed);
  doc::InlineObject o = shape(doc::ShapeKind::TextBox);
  o.get<doc::InlineObject::Shape>()->story = story;
  d.body = doc::BlockList{};
  d.body.push_back(std::make_shared<doc::Block>(doc::Block(testing::para_with_object("", o))));
  d.body.push_back(std::make_shared<doc::Block>(doc::Block(testing::para_with_object("", o))));

  StoryWrite w(d);
  w.blocks(d.body);
  EXPECT_EQ(count(w.out, "boxed words"), 1u);
  EXPECT_NE(w.out.find("<w:txbxContent><w:p/></w:txbxContent>"), std::string::npos);
  EXPECT_NE(w.out.find(R"(<wps:bodyPr vert="vert270" anchor="ctr" lIns="91440" tIns="45720" rIns="91440" bIns="45720"/>)"),
            std::string::npos)
      << w.out;

  auto bytes = docx_encode(d, PackageKind::Document);
  ASSERT_TRUE(bytes.has_value());
  auto decoded = docx_decode(*bytes);
  ASSERT_TRUE(decoded.has_value());
  const doc::Document& back = *decoded;
  ASSERT_FALSE(back.body.empty());
  const doc::Paragraph* p = back.body.front()->paragraph();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->objects.size(), 1u);
  const auto* s = p->objects[0].get<doc::InlineObject::Shape>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->story.has_value());
  const auto box = back.parts.find(*s->story);
  ASSERT_NE(box, back.parts.end());
  ASSERT_FALSE(box->second.blocks.empty());
  EXPECT_EQ(box->second.blocks.front()->paragraph()->text, "boxed words");
}

/// The first drawing object of the saved and reread body.
doc::InlineObject saved_object(const doc::InlineObject& o) {
  doc::Document d = doc::document_new();
  d.body = doc::BlockList{};
  d.body.push_back(std::make_shared<doc::Block>(doc::Block(testing::para_with_object("a", o, "b"))));
  auto bytes = docx_encode(d, PackageKind::Document);
  EXPECT_TRUE(bytes.has_value());
  auto back = docx_decode(*bytes);
  EXPECT_TRUE(back.has_value());
  if (!back || back->body.empty() || !back->body.front()->paragraph()) return {};
  const auto& objects = back->body.front()->paragraph()->objects;
  return objects.empty() ? doc::InlineObject{} : objects.front();
}

TEST(WriteDrawingShape, SettingsComeBackFromTheReader) {
  using Change = void (*)(doc::InlineObject::Shape&);
  const Change changes[] = {
      [](doc::InlineObject::Shape& s) { s.fill = doc::SolidFill{{0x12, 0x34, 0x56}, 25}; },
      [](doc::InlineObject::Shape& s) {
        doc::Gradient g;
        g.stops = {{0, {255, 0, 0}, 0}, {100, {0, 0, 255}, 0}};
        g.kind = doc::LinearGradient{90, true};
        s.fill = doc::Shared<doc::Gradient>(std::move(g));
      },
      [](doc::InlineObject::Shape& s) {
        s.stroke = doc::Rgb{1, 2, 3};
        s.stroke_width = 2;
        s.extra.dash.style = doc::DashStyle::LongDashDot;
      },
      [](doc::InlineObject::Shape& s) {
        s.stroke = doc::Rgb{1, 2, 3};
        s.stroke_width = 1;
        s.extra.dash = doc::LineDash{doc::DashStyle::Custom, {{100000, 300000}}};
      },
      [](doc::InlineObject::Shape& s) { s.effects.shadow = doc::Shadow{{0, 0, 0}, 60, 4, 3, 45, false}; },
      [](doc::InlineObject::Shape& s) { s.effects.soft_edge = 5.0f; },
      [](doc::InlineObject::Shape& s) { s.extra.warp = doc::TextWarp{"textArchUp", {{"adj", 10800000}}}; },
      [](doc::InlineObject::Shape& s) {
        s.kind = doc::ShapeKind::Freeform;
        doc::Freeform f;
        f.w = 100;
        f.h = 50;
        f.paths = {doc::FreePath{{{0, 0}, {100, 0}, {50, 50}}, true}};
        s.freeform = doc::Shared<doc::Freeform>(std::move(f));
      },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    doc::InlineObject o = shape(doc::ShapeKind::Ellipse);
    changes[i](*o.get<doc::InlineObject::Shape>());
    // The reader keeps the drawing id the writer handed out.
    o.get<doc::InlineObject::Shape>()->extra.id = 1;
    const doc::InlineObject back = saved_object(o);
    EXPECT_TRUE(back == o) << "change " << i << "\n" << canonical_text(o) << "\n" << canonical_text(back);
  }
}

TEST(WriteDrawingGroup, FramesCanvasesAndMemberLimits) {
  Fixture f;
  doc::InlineObject::Group g;
  g.w = 200;
  g.h = 100;
  g.ch_w = 400;
  g.ch_h = 200;
  g.float_.rot = -90;
  for (int i = 0; i < 1200; ++i) g.children.push_back(doc::GroupChild{1, 2, shape(doc::ShapeKind::Rectangle)});
  g.children.push_back(doc::GroupChild{0, 0, picture()});
  const std::string& xml = f.write.object(doc::InlineObject(g));
  EXPECT_NE(xml.find(R"(<a:xfrm rot="16200000"><a:off x="0" y="0"/><a:ext cx="2540000" cy="1270000"/>)"
                     R"(<a:chOff x="0" y="0"/><a:chExt cx="5080000" cy="2540000"/></a:xfrm>)"),
            std::string::npos)
      << xml.substr(0, 2000);
  EXPECT_EQ(count(xml, "<wps:wsp>"), 1000u);
  EXPECT_EQ(count(xml, "<pic:pic>"), 0u);
  EXPECT_NE(xml.find(R"(<wps:cNvPr id="2" name="Shape 2" descr=""/>)"), std::string::npos);

  Fixture c;
  doc::InlineObject::Group canvas;
  canvas.canvas = doc::CanvasStyle{std::nullopt, doc::Rgb{0, 0, 0}, 150};
  canvas.children.push_back(doc::GroupChild{30, 40, picture()});
  const std::string& cx = c.write.object(doc::InlineObject(canvas));
  EXPECT_NE(cx.find(R"(<wpc:bg><a:noFill/></wpc:bg><wpc:whole><a:ln w="1270000">)"), std::string::npos) << cx;
  EXPECT_NE(cx.find(R"(<a:off x="381000" y="508000"/>)"), std::string::npos);
  EXPECT_EQ(cx.find("wpc:extLst"), std::string::npos);
  EXPECT_NE(cx.find(R"(name="Canvas 1")"), std::string::npos);
}

TEST(WriteDrawingEmbedded, KeptMarkupIsWrittenOnlyWithItsParts) {
  struct Case {
    std::string xml;
    std::vector<doc::EmbeddedRef> refs;
    bool written;
  };
  const std::string contentPart =
      R"(<w:contentPart xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:id="rId9"/>)";
  const std::string plain = R"(<w:contentPart xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";
  const Case cases[] = {
      {plain, {}, true},
      {contentPart, {}, false},
      {contentPart, {{"rId9", "customXml", "word/ink/ink1.xml", false}}, false},
      {contentPart, {{"rId9", "customXml", "http://example.com/ink", true}}, true},
      {"<w:contentPart", {}, false},
  };
  for (const Case& c : cases) {
    Fixture f;
    doc::InlineObject::Graphic o;
    doc::Graphic g;
    g.kind = doc::GraphicKind::Ink;
    g.source = doc::Shared<doc::Embedded>(doc::Embedded{c.xml, c.refs});
    o.graphic = doc::Shared<doc::Graphic>(std::move(g));
    const std::string& out = f.write.object(doc::InlineObject(o));
    EXPECT_EQ(out.find("<w:contentPart") != std::string::npos, c.written) << c.xml << "\n" << out;
    if (c.written && !c.refs.empty()) {
      EXPECT_NE(out.find(R"(r:id="rId1")"), std::string::npos) << out;
      EXPECT_TRUE(f.write.rels.items.at(0).external);
    }
  }
  Fixture f;
  f.write.state.kept.embedded_markup_budget = plain.size() - 1;
  doc::InlineObject::Image image;
  image.media = "m1";
  image.ole = doc::Shared<doc::Embedded>(doc::Embedded{plain, {}});
  const std::string& out = f.write.object(doc::InlineObject(image));
  // Over the markup budget the picture falls back to its preview.
  EXPECT_EQ(out.find("<w:contentPart"), std::string::npos);
  EXPECT_NE(out.find("<pic:pic>"), std::string::npos);
}

TEST(WriteDrawingEmbedded, InkStandsAloneOnlyOutsideGroups) {
  constexpr std::string_view kNs =
      R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
      R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
      R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
      R"( xmlns:wpg="http://schemas.microsoft.com/office/word/2010/wordprocessingGroup")"
      R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")";
  const auto with_ns = [&](std::string_view xml) {
    std::string out(xml);
    out.insert(out.find_first_of(" >/", 1), kNs);
    return out;
  };
  struct Case {
    std::string xml;
    bool standalone;
  };
  const Case cases[] = {
      {with_ns("<w:contentPart/>"), true},
      {with_ns("<a:graphic/>"), true},
      {with_ns("<mc:AlternateContent><mc:Choice><w:drawing><a:graphic/></w:drawing></mc:Choice></mc:AlternateContent>"),
       true},
      {with_ns("<mc:AlternateContent><mc:Choice><a:graphic/></mc:Choice></mc:AlternateContent>"), false},
      {with_ns("<w14:contentPart/>"), false},
      {"<w:contentPart", false},
  };
  for (const Case& c : cases) EXPECT_EQ(drawing::ink_markup_standalone(c.xml), c.standalone) << c.xml;

  // A group member's ink is placed at the member's offset and size.
  Fixture f;
  doc::InlineObject::Graphic ink;
  ink.w = 10;
  ink.h = 20;
  doc::Graphic g;
  g.kind = doc::GraphicKind::Ink;
  g.source = doc::Shared<doc::Embedded>(doc::Embedded{
      with_ns(R"(<wpg:graphicFrame><a:xfrm rot="60000"><a:off x="5" y="5"/></a:xfrm><a:xfrm/></wpg:graphicFrame>)"),
      {}});
  ink.graphic = doc::Shared<doc::Graphic>(std::move(g));
  doc::InlineObject::Group group;
  group.children.push_back(doc::GroupChild{1, 2, doc::InlineObject(ink)});
  const std::string& xml = f.write.object(doc::InlineObject(group));
  EXPECT_EQ(count(xml, R"(<a:xfrm><a:off x="12700" y="25400"/><a:ext cx="127000" cy="254000"/></a:xfrm>)"), 2u) << xml;
  // Outside its group the same markup is not written.
  Fixture alone;
  EXPECT_EQ(alone.write.object(group.children[0].obj), "");
}

}  // namespace
}  // namespace inkwright::docx
