// Inline objects: parsers, alternative text, placement figures, equality and
// sharing of payloads, group member frames and story ids.
#include <doc/inline_object.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(InlineParsers, Names) {
  EXPECT_EQ(parse_wrap_side("  BOTHSIDES \t"), WrapSide::BothSides);
  EXPECT_EQ(parse_wrap_side("both"), WrapSide::BothSides);
  EXPECT_EQ(parse_wrap_side("Largest"), WrapSide::Largest);
  EXPECT_EQ(parse_wrap_side("both sides"), std::nullopt);
  EXPECT_EQ(parse_ptab_align("Left"), std::nullopt);
  EXPECT_EQ(parse_ptab_align("right"), PtabAlign::Right);
  EXPECT_EQ(parse_ptab_relative("indent"), PtabRelative::Indent);
  EXPECT_EQ(parse_ptab_relative(" margin"), std::nullopt);
  EXPECT_EQ(parse_ruby_align("rightVertical"), RubyAlign::RightVertical);
  EXPECT_EQ(parse_ruby_align("rightvertical"), std::nullopt);
}

TEST(AltText, KindsAndLimit) {
  InlineObject image = InlineObject::Image{};
  std::string long_text;
  for (int i = 0; i < 10001; ++i) long_text += "\xC3\xA9";  // two bytes each
  EXPECT_TRUE(set_object_alt_text(image, long_text));
  EXPECT_EQ(image.get<InlineObject::Image>()->alt.size(), 20000u);

  InlineObject shape = InlineObject::Shape{};
  EXPECT_TRUE(set_object_alt_text(shape, "desc"));
  EXPECT_EQ(shape.get<InlineObject::Shape>()->float_.alt.text, "desc");

  InlineObject field = InlineObject::Field{};
  const InlineObject before = field;
  EXPECT_FALSE(set_object_alt_text(field, "x"));
  EXPECT_EQ(field, before);
}

TEST(NoteSeparator, Markup) {
  EXPECT_EQ(note_separator_object(false).get<InlineObject::Opaque>()->xml, "<w:r><w:separator/></w:r>");
  const auto cont = note_separator_object(true);
  EXPECT_EQ(cont.get<InlineObject::Opaque>()->xml, "<w:r><w:continuationSeparator/></w:r>");
  EXPECT_EQ(cont.get<InlineObject::Opaque>()->format, "docx");
  EXPECT_TRUE(cont.get<InlineObject::Opaque>()->text.empty());
}

TEST(ShapeExtra, Emptiness) {
  EXPECT_TRUE(shape_extra_is_empty(ShapeExtra{}));
  EXPECT_EQ(ShapeExtra{}.dash.style, DashStyle::Solid);
  ShapeExtra corner;
  corner.corner = 0;
  EXPECT_FALSE(shape_extra_is_empty(corner));
}

TEST(Placement, EffectExtentAndRotation) {
  Float f;
  f.effect = {-5, 2000, kNaN, 3};
  EXPECT_EQ(clamped_effect_extent(f), (std::array<float, 4>{0, 1584, 0, 3}));

  struct Case {
    float rot;
    float dx, dy;
  };
  const Case cases[] = {{90, -25, 25}, {450, -25, 25}, {kNaN, 0, 0}, {0, 0, 0}, {180, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rot);
    f.rot = c.rot;
    const auto [dx, dy] = rotation_overhang(f, 100, 50);
    EXPECT_NEAR(dx, c.dx, 1e-3);
    EXPECT_NEAR(dy, c.dy, 1e-3);
  }
  f.rot = -90;
  const auto minus = rotation_overhang(f, 100, 50);
  f.rot = 270;
  const auto plus = rotation_overhang(f, 100, 50);
  EXPECT_NEAR(minus.first, plus.first, 1e-3);
  EXPECT_NEAR(minus.second, plus.second, 1e-3);
  const auto huge = rotation_overhang(f, 1e9f, kNaN);
  EXPECT_TRUE(std::isfinite(huge.first) && std::isfinite(huge.second));
}

TEST(Equality, PayloadsByContent) {
  InlineObject::Image a;
  a.crop = {0, 0, 0, 0.5f};
  InlineObject::Image b = a;
  EXPECT_EQ(InlineObject(a), InlineObject(b));
  b.crop[3] = 0.25f;
  EXPECT_NE(InlineObject(a), InlineObject(b));

  Graphic g;
  g.w = 10;
  InlineObject::Graphic ga, gb;
  ga.graphic = Shared<Graphic>(g);
  gb.graphic = Shared<Graphic>(g);  // a distinct record of equal content
  EXPECT_NE(ga.graphic.get(), gb.graphic.get());
  EXPECT_EQ(ga, gb);

  Gradient grad;
  grad.stops.push_back(GradStop{0, Rgb{1, 2, 3}, 0});
  const Fill f1 = Shared<Gradient>(grad), f2 = Shared<Gradient>(grad);
  EXPECT_EQ(f1, f2);
  const Fill nan_fill = SolidFill{Rgb{}, kNaN};
  EXPECT_NE(nan_fill, nan_fill);
}

TEST(Copying, SharesPayloadsDeepCopiesTheRest) {
  InlineObject::Image img;
  img.ole = Shared<Embedded>(Embedded{"<x/>", {}});
  const InlineObject original = img;
  const InlineObject copy = original;
  EXPECT_EQ(copy.get<InlineObject::Image>()->ole.get(), original.get<InlineObject::Image>()->ole.get());
  EXPECT_EQ(original.get<InlineObject::Image>()->ole.use_count(), 3);

  InlineObject::Ruby ruby;
  ruby.props.bold = true;
  InlineObject r1 = ruby;
  InlineObject r2 = r1;
  r2.get<InlineObject::Ruby>()->props.bold = false;
  EXPECT_EQ(r1.get<InlineObject::Ruby>()->props.bold, true);
}

InlineObject shape_obj(float w, float h, std::optional<std::uint32_t> story = std::nullopt) {
  InlineObject::Shape s;
  s.w = w;
  s.h = h;
  s.story = story;
  return s;
}

TEST(GroupFrames, MappingAndClamps) {
  InlineObject::Group inner;
  inner.children.push_back(GroupChild{0, 0, shape_obj(1, 1, 99)});
  std::vector<GroupChild> children = {
      GroupChild{1, 1, inner},
      GroupChild{2, 3, shape_obj(10, 20)},
      GroupChild{kNaN, 0, shape_obj(5000, -3)},
  };
  const auto two = group_child_frames(children, 2, 0, 2, 100, 1);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].x, 4);
  EXPECT_EQ(two[0].y, 103);
  EXPECT_EQ(two[0].w, 20);
  EXPECT_EQ(two[0].h, 20);
  EXPECT_EQ(two[0].child, &children[1]);
  const auto all = group_child_frames(children, 10, 7, 1, 0, 1);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].x, 7);
  EXPECT_EQ(all[1].w, 4000);
  EXPECT_EQ(all[1].h, 0);
}

TEST(StoryIds, ShapesAndGroups) {
  InlineObject::Group inner;
  inner.children.push_back(GroupChild{0, 0, shape_obj(1, 1, 5)});
  InlineObject::Group nested;
  nested.children.push_back(GroupChild{0, 0, inner});
  EXPECT_TRUE(shape_story_ids(nested.children).empty());

  InlineObject::Group group;
  group.children = {GroupChild{0, 0, shape_obj(1, 1, 9)}, GroupChild{0, 0, shape_obj(1, 1)},
                    GroupChild{0, 0, shape_obj(1, 1, 4)}};
  const std::vector<InlineObject> objects = {shape_obj(1, 1, 7), InlineObject::Image{}, group};
  EXPECT_EQ(object_story_ids(objects), (std::vector<std::uint32_t>{7, 9, 4}));
}

}  // namespace
}  // namespace inkwright::doc
