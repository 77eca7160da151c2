// Formatting applied through commands survives the native JSON form, and
// formatting under tracked changes carries its change records.
#include "formatting_fixture.h"

#include <native/native_json.h>
#include <native/native_read.h>

namespace inkwright::commands {
namespace {

using namespace testing;

doc::Document round_trip(const doc::Document& document) {
  const std::string text = native::docjson_write_document_pretty(document);
  auto read = native::read_document_json(text);
  if (!read) throw std::runtime_error("the written document did not read back");
  return std::move(*read);
}

TEST(FormattingRoundTrip, CharacterAndParagraphFormattingSurviveNativeJson) {
  auto s = formatting_session("Title line\nbody text here\nlast");
  select(s, at(0, 0), at(0, 5));
  run(s, "format.bold");
  run(s, "format.underline", args({{"style", "wave"}}));
  run(s, "format.color", args({{"color", "3366FF"}}));
  run(s, "format.highlight", args({{"color", "cyan"}}));
  run(s, "format.size", args({{"size", 17.5}}));
  run(s, "format.border");
  run(s, "format.superscript");
  run(s, "format.spacing", args({{"points", 1.5}}));
  run(s, "format.font", args({{"name", "Source Serif"}, {"eastAsia", "Noto Sans CJK"}}));
  select(s, at(1, 0), at(2, 2));
  run(s, "para.alignCenter");
  run(s, "para.lineSpacing", args({{"exactly", 18}}));
  run(s, "para.spacing", args({{"before", 6}, {"after", 3}}));
  run(s, "para.indents", args({{"left", 20}, {"firstLine", -10}}));
  run(s, "para.borders", args({{"kind", "outside"}, {"color", "00AA00"}}));
  run(s, "para.shading", args({{"color", "EEEEEE"}}));
  run(s, "para.tabs", json(R"({"set": [{"pos": 72, "align": "center", "leader": "dot"}]})"));
  run(s, "para.keepNext");
  run(s, "para.outlineLevel", args({{"level", 2}}));

  const doc::Document back = round_trip(s.document);
  for (std::uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const doc::Paragraph* before = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{i});
    const doc::Paragraph* after = doc::paragraph_at(back, doc::StoryRef::body(), doc::Path{i});
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->runs, before->runs);
    EXPECT_EQ(after->props, before->props);
    EXPECT_EQ(after->mark, before->mark);
  }
  EXPECT_EQ(props_at(s, 0, 0).underline, doc::Underline::Wave);
  EXPECT_EQ(para_of(s, 1).props.align, doc::Align::Center);
}

// Style sheet, design settings, page borders and field objects made through
// commands read back unchanged.
TEST(FormattingRoundTrip, StylesDesignAndFieldsSurviveNativeJson) {
  auto s = formatting_session("ab\nsecond");
  select(s, at(0, 0), at(0, 0));
  run(s, "styles.create", args({{"name", "Pull Quote"}}));
  run(s, "styles.modify", json(R"({"style": "PullQuote", "chr": {"italic": true}, "para": {"align": "center"}})"));
  run(s, "styles.setVisibility", json(R"({"style": "Quote", "hidden": true})"));
  run(s, "design.theme", args({{"name", "Atelier"}}));
  run(s, "design.paragraphSpacing", args({{"value", "relaxed"}}));
  run(s, "design.watermark", json(R"({"text": "SECRET", "color": "FF0000"})"));
  run(s, "design.pageColor", args({{"color", "FAFAF0"}}));
  run(s, "design.pageBorders", json(R"({"style": "double", "width": 2, "color": "0000FF"})"));
  select(s, at(0, 0), at(0, 2));
  run(s, "format.enclose", args({{"shape", "square"}}));
  select(s, at(0, 0), at(0, 3));
  run(s, "fields.lock");
  select(s, at(1, 0), at(1, 6));
  run(s, "format.changeCase", args({{"mode", "upper"}}));

  const doc::Document back = round_trip(s.document);
  EXPECT_EQ(back.styles, s.document.styles);
  EXPECT_EQ(back.settings.watermark, s.document.settings.watermark);
  EXPECT_EQ(back.settings.pageColor, s.document.settings.pageColor);
  EXPECT_EQ(back.settings.themeName, "Atelier");
  EXPECT_EQ(back.settings.themeColors, s.document.settings.themeColors);
  EXPECT_EQ(back.settings.majorFont, s.document.settings.majorFont);
  EXPECT_EQ(back.lastSection.page_borders, s.document.lastSection.page_borders);
  const doc::Paragraph* first = doc::paragraph_at(back, doc::StoryRef::body(), doc::Path{0});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->objects, para_of(s, 0).objects);
  EXPECT_EQ(first->props.style, "PullQuote");
  const doc::Paragraph* second = doc::paragraph_at(back, doc::StoryRef::body(), doc::Path{1});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->text, "SECOND");
}

TEST(FormattingRoundTrip, TrackedFormattingRecordsTheOldFormatting) {
  auto s = formatting_session("plain words");
  s.document.settings.trackChanges = true;
  s.author = "Ada";
  select(s, at(0, 0), at(0, 5));
  run(s, "format.bold");
  const doc::CharProps changed = props_at(s, 0, 0);
  ASSERT_TRUE(changed.fmt_change.has_value());
  const std::uint32_t rev = changed.fmt_change->rev;
  ASSERT_LT(rev, s.document.revisions.size());
  EXPECT_EQ(s.document.revisions[rev].kind, doc::RevisionKind::Format);
  EXPECT_EQ(s.document.revisions[rev].author, "Ada");
  EXPECT_FALSE(changed.fmt_change->old.bold.has_value());
  EXPECT_FALSE(props_at(s, 0, 7).fmt_change.has_value());

  // A second change by the same author keeps the first old formatting.
  run(s, "format.italic");
  EXPECT_FALSE(props_at(s, 0, 0).fmt_change->old.italic.has_value());
  EXPECT_FALSE(props_at(s, 0, 0).fmt_change->old.bold.has_value());

  const doc::Document back = round_trip(s.document);
  const doc::Paragraph* para = doc::paragraph_at(back, doc::StoryRef::body(), doc::Path{0});
  ASSERT_TRUE(para);
  EXPECT_EQ(para->runs, para_of(s, 0).runs);
  EXPECT_EQ(back.revisions, s.document.revisions);
}

TEST(FormattingRoundTrip, UntrackedFormattingLeavesNoRecords) {
  auto s = formatting_session("plain words");
  select(s, at(0, 0), at(0, 5));
  run(s, "format.bold");
  EXPECT_FALSE(props_at(s, 0, 0).fmt_change.has_value());
  EXPECT_TRUE(s.document.revisions.empty());
}

}  // namespace
}  // namespace inkwright::commands
