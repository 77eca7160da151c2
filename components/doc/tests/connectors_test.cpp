// Connection sites, connector paths and group connector re-routing.
#include <doc/connectors.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTol = 1e-4f;

TEST(SitePosition, PlacedRotatedAndFlipped) {
  struct Case {
    const char* name;
    ShapeKind kind;
    ShapeFrame frame;
    ShapeTransform transform;
    std::uint32_t site;
    std::optional<ShapePoint> expected;
  };
  const ShapeFrame box{10, 20, 100, 50};
  const Case cases[] = {
      {"top middle", ShapeKind::Rectangle, box, {}, 0, ShapePoint{60, 20}},
      {"turned 90", ShapeKind::Rectangle, box, {90, false, false}, 0, ShapePoint{85, 45}},
      {"turned 450", ShapeKind::Rectangle, box, {450, false, false}, 0, ShapePoint{85, 45}},
      {"turned -270", ShapeKind::Rectangle, box, {-270, false, false}, 0, ShapePoint{85, 45}},
      {"turned 180", ShapeKind::Rectangle, box, {180, false, false}, 0, ShapePoint{60, 70}},
      {"NaN rotation", ShapeKind::Rectangle, box, {kNaN, false, false}, 0, ShapePoint{60, 20}},
      {"infinite rotation", ShapeKind::Rectangle, box, {kInf, false, false}, 0, ShapePoint{60, 20}},
      {"flipped left middle", ShapeKind::Rectangle, box, {0, true, false}, 1, ShapePoint{110, 45}},
      {"flipped vertically", ShapeKind::Rectangle, box, {0, false, true}, 0, ShapePoint{60, 70}},
      {"mirrored before turning", ShapeKind::Rectangle, box, {90, true, false}, 1, ShapePoint{60, 95}},
      {"rectangle has four sites", ShapeKind::Rectangle, box, {}, 4, std::nullopt},
      {"ellipse site 7", ShapeKind::Ellipse, {0, 0, 100, 50}, {}, 7, ShapePoint{85.355339f, 7.3223305f}},
      {"ellipse site 3", ShapeKind::Ellipse, {0, 0, 100, 50}, {}, 3, ShapePoint{14.644661f, 42.67767f}},
      {"ellipse has eight sites", ShapeKind::Ellipse, {0, 0, 100, 50}, {}, 8, std::nullopt},
      {"triangle site 1", ShapeKind::Triangle, {0, 0, 100, 50}, {}, 1, ShapePoint{25, 25}},
      {"triangle site 5", ShapeKind::Triangle, {0, 0, 100, 50}, {}, 5, ShapePoint{75, 25}},
      {"right triangle site 5", ShapeKind::RightTriangle, {0, 0, 100, 50}, {}, 5, ShapePoint{50, 25}},
      {"line end", ShapeKind::Line, {5, 5, 100, 50}, {}, 1, ShapePoint{105, 55}},
      {"connector has two sites", ShapeKind::ElbowConnector, {5, 5, 100, 50}, {}, 2, std::nullopt},
      {"heart uses the box sites", ShapeKind::Heart, {0, 0, 100, 50}, {}, 3, ShapePoint{100, 25}},
      {"NaN width counts as 0", ShapeKind::Rectangle, {10, 20, kNaN, 50}, {}, 3, ShapePoint{10, 45}},
      {"NaN position", ShapeKind::Rectangle, {kNaN, 20, 100, 50}, {}, 0, std::nullopt},
      {"infinite position", ShapeKind::Rectangle, {10, kInf, 100, 50}, {}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = site_position(c.kind, c.frame, c.transform, c.site);
    ASSERT_EQ(p.has_value(), c.expected.has_value());
    if (p) {
      EXPECT_NEAR(p->x, c.expected->x, kTol);
      EXPECT_NEAR(p->y, c.expected->y, kTol);
    }
  }
}

TEST(NearestSite, Cases) {
  const ShapeFrame box{0, 0, 100, 50};
  // Exactly between site 0 (50, 0) and site 1 (0, 25): the lower index wins.
  auto tie = nearest_site(ShapeKind::Rectangle, box, {}, ShapePoint{25, 12.5f});
  ASSERT_TRUE(tie);
  EXPECT_EQ(tie->index, 0u);
  EXPECT_NEAR(tie->distance, std::hypot(25.0f, 12.5f), kTol);

  auto right = nearest_site(ShapeKind::Rectangle, box, {}, ShapePoint{103, 29});
  ASSERT_TRUE(right);
  EXPECT_EQ(right->index, 3u);
  EXPECT_EQ(right->point, (ShapePoint{100, 25}));
  EXPECT_NEAR(right->distance, 5, kTol);

  // Turned half way round, the top site sits at the bottom.
  auto turned = nearest_site(ShapeKind::Rectangle, box, {180, false, false}, ShapePoint{50, 49});
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->index, 0u);

  EXPECT_FALSE(nearest_site(ShapeKind::Rectangle, {kNaN, 0, 100, 50}, {}, ShapePoint{0, 0}));
}

TEST(ConnectorPath, Kinds) {
  EXPECT_FALSE(connector_path(ShapeKind::Rectangle, 100, 40));
  EXPECT_FALSE(connector_path(ShapeKind::Line, 100, 40));
  EXPECT_EQ(connector_path(ShapeKind::ElbowConnector, 100, 40),
            (std::vector<PathSeg>{PathMove{0, 0}, PathLine{50, 0}, PathLine{50, 40}, PathLine{100, 40}}));
  EXPECT_EQ(connector_path(ShapeKind::StraightConnector, 100, 40),
            (std::vector<PathSeg>{PathMove{0, 0}, PathLine{100, 40}}));
  EXPECT_EQ(connector_path(ShapeKind::CurvedConnector, 100, 40),
            (std::vector<PathSeg>{PathMove{0, 0}, PathCubic{{50, 0, 50, 40, 100, 40}}}));
  EXPECT_EQ(connector_path(ShapeKind::StraightConnector, kNaN, 40),
            (std::vector<PathSeg>{PathMove{0, 0}, PathLine{0, 40}}));
}

InlineObject::Shape shape(ShapeKind kind, float w, float h, std::uint32_t id = 0) {
  InlineObject::Shape s;
  s.kind = kind;
  s.w = w;
  s.h = h;
  s.extra.id = id;
  return s;
}

InlineObject::Shape connector(float w, float h, std::optional<ConnEnd> start, std::optional<ConnEnd> end) {
  InlineObject::Shape s = shape(ShapeKind::StraightConnector, w, h);
  s.extra.start = start;
  s.extra.end = end;
  return s;
}

InlineObject group(float w, float h, float ch_w, float ch_h, std::vector<GroupChild> children) {
  InlineObject::Group g;
  g.w = w;
  g.h = h;
  g.ch_w = ch_w;
  g.ch_h = ch_h;
  g.children = std::move(children);
  return InlineObject{std::move(g)};
}

const GroupChild& child_at(const InlineObject& obj, std::size_t i) { return obj.get<InlineObject::Group>()->children.at(i); }
const InlineObject::Shape& shape_at(const InlineObject& obj, std::size_t i) {
  return *child_at(obj, i).obj.get<InlineObject::Shape>();
}

struct Expected {
  float x, y, w, h;
  bool flip_h, flip_v;
};

void expect_frame(const InlineObject& obj, std::size_t i, const Expected& e) {
  const GroupChild& c = child_at(obj, i);
  const auto& s = shape_at(obj, i);
  EXPECT_NEAR(c.x, e.x, kTol);
  EXPECT_NEAR(c.y, e.y, kTol);
  EXPECT_NEAR(s.w, e.w, kTol);
  EXPECT_NEAR(s.h, e.h, kTol);
  EXPECT_EQ(s.float_.flip_h, e.flip_h);
  EXPECT_EQ(s.float_.flip_v, e.flip_v);
  EXPECT_EQ(s.float_.rot, 0);
}

// Targets are lines: site 0 is the frame's top-left corner, site 1 its bottom-right one.
std::vector<GroupChild> glued(float sx0, float sy0, float ex1, float ey1, InlineObject::Shape conn) {
  return {GroupChild{sx0, sy0, shape(ShapeKind::Line, 10, 10, 1)},
          GroupChild{ex1 - 10, ey1 - 10, shape(ShapeKind::Line, 10, 10, 2)},
          GroupChild{40, 40, std::move(conn)}};
}

TEST(RerouteGroupConnectors, BothEndsGlued) {
  struct Case {
    const char* name;
    float start_x, start_y, end_x, end_y;
    Expected expected;
  };
  const Case cases[] = {
      {"down right", 0, 0, 200, 100, {0, 0, 200, 100, false, false}},
      {"down left", 200, 0, 0, 100, {0, 0, 200, 100, true, false}},
      {"up left", 200, 100, 0, 0, {0, 0, 200, 100, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The end target is placed so that its site 1 lands on the end point; the
    // start target so that its site 0 lands on the start point.
    InlineObject::Shape conn = connector(5, 5, ConnEnd{1, 0}, ConnEnd{2, 1});
    conn.float_.rot = 30;
    InlineObject g = group(300, 300, 300, 300, glued(c.start_x, c.start_y, c.end_x, c.end_y, conn));
    EXPECT_TRUE(reroute_group_connectors(g));
    expect_frame(g, 2, c.expected);
    // A second pass finds nothing to do.
    EXPECT_FALSE(reroute_group_connectors(g));
  }
}

TEST(RerouteGroupConnectors, AlreadyInPlaceIsNotAChange) {
  InlineObject::Shape conn = connector(200.005f, 100, ConnEnd{1, 0}, ConnEnd{2, 1});
  std::vector<GroupChild> children = glued(0, 0, 200, 100, conn);
  children[2].x = 0.004f;
  children[2].y = 0;
  InlineObject g = group(300, 300, 300, 300, children);
  EXPECT_FALSE(reroute_group_connectors(g));
  EXPECT_EQ(child_at(g, 2).x, 0.004f);

  // The same frame with a flip that does not match is changed.
  children[2].obj.get<InlineObject::Shape>()->float_.flip_v = true;
  InlineObject flipped = group(300, 300, 300, 300, children);
  EXPECT_TRUE(reroute_group_connectors(flipped));
  EXPECT_FALSE(shape_at(flipped, 2).float_.flip_v);
}

TEST(RerouteGroupConnectors, OneEndGluedUsesTheCurrentOtherEnd) {
  struct Case {
    const char* name;
    float w, h, ch_w, ch_h;
    bool changed;
    Expected expected;
  };
  // The connector sits at child (10, 10), 20 x 20; its start is glued to (0, 0).
  const Case cases[] = {
      {"scale 1", 100, 100, 100, 100, true, {0, 0, 30, 30, false, false}},
      {"scale 2", 200, 200, 100, 100, true, {0, 0, 30, 30, false, false}},
      {"no child extent uses scale 1", 100, 100, 0, 0, true, {0, 0, 30, 30, false, false}},
      {"zero width makes the scale unusable", 0, 100, 100, 100, false, {10, 10, 20, 20, false, false}},
      {"NaN width makes the scale unusable", kNaN, 100, 100, 100, false, {10, 10, 20, 20, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GroupChild> children = {GroupChild{0, 0, shape(ShapeKind::Line, 5, 5, 1)},
                                        GroupChild{10, 10, connector(20, 20, ConnEnd{1, 0}, std::nullopt)}};
    InlineObject g = group(c.w, c.h, c.ch_w, c.ch_h, children);
    EXPECT_EQ(reroute_group_connectors(g), c.changed);
    expect_frame(g, 1, c.expected);
  }
}

TEST(RerouteGroupConnectors, CurrentEndFollowsTheConnectorsOwnPlacement) {
  // Flipped horizontally, the connector runs from its top-right corner (30, 10)
  // to its bottom-left one (10, 30); its end is glued to (40, 50).
  InlineObject::Shape conn = connector(20, 20, std::nullopt, ConnEnd{1, 1});
  conn.float_.flip_h = true;
  std::vector<GroupChild> children = {GroupChild{30, 40, shape(ShapeKind::Line, 10, 10, 1)},
                                      GroupChild{10, 10, conn}};
  InlineObject g = group(100, 100, 100, 100, children);
  EXPECT_TRUE(reroute_group_connectors(g));
  expect_frame(g, 1, {30, 10, 10, 40, false, false});
}

TEST(RerouteGroupConnectors, SkipsWhatCannotBeRouted) {
  // Unresolved target: nothing glued resolves, the other end stays, so the frame is unchanged.
  InlineObject missing = group(100, 100, 100, 100, {GroupChild{10, 10, connector(20, 20, ConnEnd{9, 0}, std::nullopt)}});
  EXPECT_FALSE(reroute_group_connectors(missing));

  // A site index past the target's sites leaves that end unresolved as well.
  InlineObject bad_site = group(100, 100, 100, 100,
                                {GroupChild{0, 0, shape(ShapeKind::Rectangle, 10, 10, 1)},
                                 GroupChild{10, 10, connector(20, 20, ConnEnd{1, 4}, std::nullopt)}});
  EXPECT_FALSE(reroute_group_connectors(bad_site));

  // Half-glued and longer than 4000 after the move: left alone.
  InlineObject far = group(100, 100, 100, 100,
                           {GroupChild{0, 0, shape(ShapeKind::Line, 5, 5, 1)},
                            GroupChild{3000, 0, connector(2000, 0, ConnEnd{1, 0}, std::nullopt)}});
  EXPECT_FALSE(reroute_group_connectors(far));
  EXPECT_EQ(child_at(far, 1).x, 3000);

  // Glued at both ends the length limit does not apply.
  InlineObject long_glued = group(100, 100, 100, 100,
                                  {GroupChild{0, 0, shape(ShapeKind::Line, 5, 5, 1)},
                                   GroupChild{4990, 0, shape(ShapeKind::Line, 10, 10, 2)},
                                   GroupChild{0, 0, connector(1, 1, ConnEnd{1, 0}, ConnEnd{2, 1})}});
  EXPECT_TRUE(reroute_group_connectors(long_glued));
  expect_frame(long_glued, 2, {0, 0, 5000, 10, false, false});

  // Not glued at all, or not a connector: never touched.
  InlineObject loose = group(100, 100, 100, 100,
                             {GroupChild{0, 0, shape(ShapeKind::Line, 5, 5, 1)},
                              GroupChild{10, 10, connector(20, 20, std::nullopt, std::nullopt)}});
  EXPECT_FALSE(reroute_group_connectors(loose));
  InlineObject::Shape line = shape(ShapeKind::Line, 20, 20);
  line.extra.start = ConnEnd{1, 0};
  InlineObject plain = group(100, 100, 100, 100, {GroupChild{0, 0, shape(ShapeKind::Line, 5, 5, 1)},
                                                  GroupChild{10, 10, line}});
  EXPECT_FALSE(reroute_group_connectors(plain));

  InlineObject not_group{connector(20, 20, ConnEnd{1, 0}, std::nullopt)};
  EXPECT_FALSE(reroute_group_connectors(not_group));
}

}  // namespace
}  // namespace inkwright::doc
