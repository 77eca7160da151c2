// Vector and map whose copies share storage until one side writes.
#include <doc/cow_containers.h>

#include <string>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

TEST(CowVector, WritesStayOnTheWritingSide) {
  struct Case {
    std::string_view name;
    void (*write)(CowVector<std::string>&);
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"index", [](CowVector<std::string>& v) { v[1] = "B"; }, {"a", "B", "c"}},
      {"at", [](CowVector<std::string>& v) { v.at(0) += "!"; }, {"a!", "b", "c"}},
      {"loop", [](CowVector<std::string>& v) { for (auto& s : v) s += s; }, {"aa", "bb", "cc"}},
      {"back", [](CowVector<std::string>& v) { v.back() = "z"; }, {"a", "b", "z"}},
      {"push", [](CowVector<std::string>& v) { v.push_back("d"); }, {"a", "b", "c", "d"}},
      {"insert", [](CowVector<std::string>& v) { v.insert(v.begin() + 1, "x"); }, {"a", "x", "b", "c"}},
      {"erase", [](CowVector<std::string>& v) { v.erase(v.begin()); }, {"b", "c"}},
      {"erase from a read-only walk",
       [](CowVector<std::string>& v) {
         const auto& read = v;
         v.erase(read.begin() + 1, read.end());
       },
       {"a"}},
      {"clear", [](CowVector<std::string>& v) { v.clear(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CowVector<std::string> original{"a", "b", "c"};
    CowVector<std::string> copy = original;
    c.write(copy);
    EXPECT_EQ(copy.store(), c.written);
    EXPECT_EQ(original.store(), (std::vector<std::string>{"a", "b", "c"}));
    // And the other way round.
    CowVector<std::string> source{"a", "b", "c"};
    const CowVector<std::string> kept = source;
    c.write(source);
    EXPECT_EQ(source.store(), c.written);
    EXPECT_EQ(kept.store(), (std::vector<std::string>{"a", "b", "c"}));
  }
}

TEST(CowVector, ReadsAndEquality) {
  const CowVector<int> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_EQ(empty, CowVector<int>(std::vector<int>{}));
  const CowVector<int> a{1, 2, 3};
  CowVector<int> b = a;
  EXPECT_EQ(a, b);
  b[0] = 1;  // same content after a private copy
  EXPECT_EQ(a, b);
  b[0] = 5;
  EXPECT_NE(a, b);
  const std::span<const int> view = a;
  EXPECT_EQ(view.size(), 3u);
  EXPECT_EQ(view[2], 3);
  const std::vector<int>& store = a;
  EXPECT_EQ(store, (std::vector<int>{1, 2, 3}));
}

TEST(CowMap, WritesStayOnTheWritingSide) {
  using Map = CowMap<int, std::string>;
  struct Case {
    std::string_view name;
    void (*write)(Map&);
    std::map<int, std::string> written;
  };
  const Case cases[] = {
      {"index", [](Map& m) { m[2] = "B"; }, {{1, "a"}, {2, "B"}}},
      {"new key", [](Map& m) { m[3] = "c"; }, {{1, "a"}, {2, "b"}, {3, "c"}}},
      {"find", [](Map& m) { m.find(1)->second = "A"; }, {{1, "A"}, {2, "b"}}},
      {"at", [](Map& m) { m.at(2) += "!"; }, {{1, "a"}, {2, "b!"}}},
      {"loop", [](Map& m) { for (auto& [k, v] : m) v = std::to_string(k); }, {{1, "1"}, {2, "2"}}},
      {"emplace", [](Map& m) { m.emplace(0, "z"); }, {{0, "z"}, {1, "a"}, {2, "b"}}},
      {"insert or assign", [](Map& m) { m.insert_or_assign(1, "y"); }, {{1, "y"}, {2, "b"}}},
      {"erase key", [](Map& m) { m.erase(1); }, {{2, "b"}}},
      {"erase from a read-only walk", [](Map& m) { m.erase(std::as_const(m).find(2)); }, {{1, "a"}}},
      {"clear", [](Map& m) { m.clear(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Map original{{1, "a"}, {2, "b"}};
    Map copy = original;
    c.write(copy);
    EXPECT_EQ(copy.store(), c.written);
    EXPECT_EQ(original.store(), (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
  }
}

TEST(CowMap, ReadsAndEquality) {
  const CowMap<int, int> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_FALSE(empty.contains(1));
  EXPECT_EQ(empty.find(1), empty.end());
  const CowMap<int, int> a{{1, 10}, {3, 30}};
  EXPECT_EQ(a.rbegin()->first, 3);
  EXPECT_EQ(a.lower_bound(2)->first, 3);
  EXPECT_EQ(a.count(3), 1u);
  EXPECT_THROW((void)a.at(2), std::out_of_range);
  CowMap<int, int> b = a;
  EXPECT_EQ(a, b);
  b[1] = 11;
  EXPECT_NE(a, b);
  const std::map<int, int>& store = a;
  EXPECT_EQ(store.size(), 2u);
}

}  // namespace
}  // namespace inkwright::doc
