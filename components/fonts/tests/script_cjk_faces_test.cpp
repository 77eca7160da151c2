// The built-in Korean face chosen for each interface weight.
#include <gtest/gtest.h>

#include <string>

#include "fonts/script_cjk_faces.h"

namespace inkwright::fonts {
namespace {

TEST(BuiltinKoreanFace, ExactStyleElseRegular) {
  struct Case {
    std::string_view style;
    std::string_view want;
  };
  const Case cases[] = {{"Regular", "Regular"}, {"Medium", "Medium"}, {"SemiBold", "SemiBold"},
                        {"Bold", "Bold"},       {"bold", "Regular"},  {"Light", "Regular"}, {"", "Regular"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.style));
    const EmbeddedFace* f = builtin_korean_face_for_style(c.style);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->family, "Pretendard");
    EXPECT_EQ(f->style, c.want);
  }
}

}  // namespace
}  // namespace inkwright::fonts
