// Caret stops, caret x and spans on hand-made lines: a plain line, a wrapped
// line and a bidirectional line.
#include <gtest/gtest.h>

#include "layout/line_queries.h"

namespace inkwright::layout {
namespace {

Cluster cluster(std::uint64_t start, std::uint64_t end, ClusterKind kind = ClusterKind::Text) {
  Cluster c;
  c.start = start;
  c.end = end;
  c.kind = kind;
  return c;
}

/// "ab cd": five one-byte clusters, wrapped after the space onto a second line.
ParaLayout wrapped() {
  ParaLayout pl;
  pl.text_len = 5;
  pl.clusters = {cluster(0, 1), cluster(1, 2), cluster(2, 3, ClusterKind::Space), cluster(3, 4), cluster(4, 5)};
  Line a;
  a.c0 = 0;
  a.c1 = 3;
  a.xs = {0, 10, 20, 25};
  a.start = 0;
  a.stop = 3;
  a.end = LineEnd::Wrap;
  Line b;
  b.c0 = 3;
  b.c1 = 5;
  b.xs = {0, 10, 20};
  b.start = 3;
  b.stop = 5;
  b.end = LineEnd::Para;
  pl.lines = {a, b};
  return pl;
}

TEST(LineQueries, CaretStopsAndPositions) {
  const auto pl = wrapped();
  EXPECT_EQ(line_caret_offsets(pl, 0), (std::vector<std::uint64_t>{0, 1, 2}));
  EXPECT_EQ(line_caret_offsets(pl, 1), (std::vector<std::uint64_t>{3, 4, 5}));
  EXPECT_TRUE(line_caret_offsets(pl, 2).empty());
  EXPECT_EQ(caret_x_in_line(pl, 0, 1), 10.0f);
  EXPECT_EQ(caret_x_in_line(pl, 1, 5), 20.0f);
  EXPECT_EQ(caret_x_in_line(pl, 9, 0), std::nullopt);
  EXPECT_EQ(offset_at_x_in_line(pl, 0, 5), 0u);  // halfway: the earlier stop
  EXPECT_EQ(offset_at_x_in_line(pl, 0, 14), 1u);
  EXPECT_EQ(offset_at_x_in_line(pl, 7, 0), 5u);
  EXPECT_EQ(line_byte_spans(pl, 1, 3, 5), (std::vector<Span>{{0, 20}}));
  EXPECT_EQ(line_cluster_spans(pl.lines[0], 1, 9), (std::vector<Span>{{10, 25}}));
}

TEST(LineQueries, BidiLine) {
  // "ab" then two right-to-left clusters shown right to left.
  ParaLayout pl;
  pl.text_len = 8;
  pl.clusters = {cluster(0, 1), cluster(1, 2), cluster(2, 5), cluster(5, 8)};
  Line l;
  l.c0 = 0;
  l.c1 = 4;
  l.start = 0;
  l.stop = 8;
  l.end = LineEnd::Para;
  l.vis = {{0, 10, 0}, {10, 10, 0}, {30, 10, 1}, {20, 10, 1}};
  l.xs = {0, 10, 30, 20, 20};
  pl.lines = {l};
  // Between "b" and the first right-to-left cluster the higher level owns the caret.
  EXPECT_EQ(caret_x_in_line(pl, 0, 2), 40.0f);
  EXPECT_EQ(caret_x_in_line(pl, 0, 8), 20.0f);
  EXPECT_EQ(line_cluster_spans(pl.lines[0], 0, 4), (std::vector<Span>{{0, 40}}));
  EXPECT_EQ(line_cluster_spans(pl.lines[0], 1, 3), (std::vector<Span>{{10, 20}, {30, 40}}));
  EXPECT_EQ(line_byte_spans(pl, 0, 5, 8), (std::vector<Span>{{20, 30}}));
}

TEST(LineQueries, SpaceSelections) {
  std::vector<Cluster> items = {cluster(0, 1), cluster(1, 2, ClusterKind::Space), cluster(2, 3, ClusterKind::Space)};
  EXPECT_EQ(stretchable_spaces(items, {0, 10, 99.995f}, 0, 100, 0, 3), std::vector<std::size_t>{1});
  EXPECT_EQ(stretchable_spaces(items, {0, 10, 99.98f}, 0, 100, 0, 3), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(stretchable_spaces(items, {0, 10}, 2, 100, 0, 9), std::vector<std::size_t>{2});  // item 1 has no position
  std::vector<std::pair<std::uint64_t, int>> records = {{1, 0}, {5, 0}};
  drop_records_from(records, 2);
  EXPECT_EQ(records.size(), 1u);
}

}  // namespace
}  // namespace inkwright::layout
