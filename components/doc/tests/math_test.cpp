// Equation tree records: equality, nesting check and the number mark.
#include <doc/math.h>

#include <gtest/gtest.h>

#include <limits>

namespace inkwright::doc {
namespace {

MNode run(std::string text, bool lit = false, bool nor = false) {
  MRun r;
  r.text = std::move(text);
  r.lit = lit;
  r.nor = nor;
  return r;
}

MNode nested_fractions(int levels) {
  MFrac f;
  f.num.push_back(run("x"));
  MNode node = f;
  for (int i = 1; i < levels; ++i) {
    MFrac outer;
    outer.num.push_back(std::move(node));
    node = std::move(outer);
  }
  return node;
}

TEST(MathTree, Equality) {
  MFrac a, b;
  EXPECT_TRUE(math_node_eq(a, b));
  b.kind = FracKind::Skewed;
  EXPECT_FALSE(math_node_eq(a, b));
  MRun r;
  r.size = std::numeric_limits<float>::quiet_NaN();
  const MNode n = r;
  const MNode copy = n;
  EXPECT_FALSE(math_node_eq(n, copy));
  MDelim d;
  d.beg.reset();
  d.end.reset();
  const MNode delim = d;
  const MNode delim_copy = delim;
  EXPECT_TRUE(math_node_eq(delim, delim_copy));
  EXPECT_FALSE(std::get<MDelim>(delim_copy.v).beg.has_value());
  EXPECT_FALSE(math_node_eq(MNode(MBar{}), MNode(MBoxed{})));
}

TEST(MathTree, NestingCheck) {
  // The innermost run sits one level below the deepest fraction.
  EXPECT_FALSE(math_nesting_too_deep(nested_fractions(30)));
  EXPECT_TRUE(math_nesting_too_deep(nested_fractions(31)));
  MMatrix m;
  m.rows = {{{run("a")}}};
  EXPECT_FALSE(math_nesting_too_deep(m));
  EXPECT_TRUE(math_nesting_too_deep(nested_fractions(2000)));
}

TEST(MathTree, NumberMark) {
  EXPECT_TRUE(math_has_number_mark({run("E=mc^2#(1)")}));
  EXPECT_FALSE(math_has_number_mark({run("#", true)}));
  EXPECT_FALSE(math_has_number_mark({run("#", false, true)}));
  MFrac f;
  f.num.push_back(run("#"));
  EXPECT_FALSE(math_has_number_mark({f}));
}

}  // namespace
}  // namespace inkwright::doc
