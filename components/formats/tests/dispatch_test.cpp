// Import and export by format name.
#include <formats/dispatch.h>

#include <string>

#include <gtest/gtest.h>

#include "test_docs.h"

namespace inkwright::formats {
namespace {

TEST(FormatNames, Normalised) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {{".MD", "md"}, {"Md", "md"}, {"..txt", "txt"}, {"tex.", "tex."}, {"...", ""},
                        {"", ""},      {"M\xC3\x84", "m\xC3\x84"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(normalize_format_name(c.input), c.expected);
  }
}

TEST(Dispatch, PlainTextRoutes) {
  doc::SectionProps setup;
  setup.page_w = 500.0f;
  int decoded = 0;
  const TextDecoder decode = [&](std::string_view bytes) {
    ++decoded;
    return std::string(bytes);
  };
  for (const std::string name : {"txt", ".TXT", "text", "..Text"}) {
    SCOPED_TRACE(name);
    const ImportOutcome with_setup = import_by_format(name, "a\r\nb", setup, decode);
    ASSERT_TRUE(std::holds_alternative<Imported>(with_setup));
    const doc::Document& d = std::get<Imported>(with_setup).document;
    EXPECT_EQ(d.body.size(), 2u);
    EXPECT_EQ(d.lastSection.page_w, 500.0f);

    const ImportOutcome plain = import_format_dispatch(name, "a", decode);
    ASSERT_TRUE(std::holds_alternative<Imported>(plain));
    EXPECT_EQ(std::get<Imported>(plain).document.lastSection, doc::SectionProps{});

    const ExportOutcome out = export_format_dispatch(name, std::get<Imported>(with_setup).document);
    ASSERT_TRUE(std::holds_alternative<Exported>(out));
    EXPECT_EQ(std::get<Exported>(out).bytes, "a\r\nb");
  }
  EXPECT_EQ(decoded, 8);
}

TEST(Dispatch, UnsupportedNames) {
  const doc::Document d = doc::document_new();
  for (const std::string name : {"", ".", "...", "txt.", "docx", "json", "hwpx"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::holds_alternative<Unsupported>(export_by_format(name, d, true)));
    EXPECT_TRUE(std::holds_alternative<Unsupported>(import_format_dispatch(name, "x", {})));
  }
}

TEST(Dispatch, CommentListOnlyWhenAsked) {
  const doc::Document d = testing::doc_of({doc::Block(testing::para("body"))});
  std::string seen_format;
  const CommentListAppender append = [&](std::string_view format, const doc::Document&, std::string text) {
    seen_format = std::string(format);
    return text + "|comments";
  };
  EXPECT_EQ(std::get<Exported>(export_by_format("TXT", d, false, append)).bytes, "body");
  EXPECT_EQ(seen_format, "");
  EXPECT_EQ(std::get<Exported>(export_by_format(".TXT", d, true, append)).bytes, "body|comments");
  EXPECT_EQ(seen_format, "txt");
  EXPECT_TRUE(std::holds_alternative<Unsupported>(export_by_format("zip", d, true, append)));
}

}  // namespace
}  // namespace inkwright::formats
