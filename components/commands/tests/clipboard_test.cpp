// Copy, cut, paste in its flavours, undo and redo, and Markdown in and out.
#include "test_session.h"

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(Clipboard, CopyCutPasteRoundTrip) {
  auto s = session_over("alpha\nbeta\ngamma");
  s.selection = doc::Selection{at(0, 2), at(1, 2)};
  auto copied = run(s, "edit.copy");
  EXPECT_EQ(*copied.find("text")->as_string(), "pha\nbe");
  EXPECT_EQ(s.clipboard_history.size(), 1u);
  run(s, "edit.cut");
  EXPECT_EQ(para_text(s, 0), "alta");
  run(s, "edit.paste");
  EXPECT_EQ(para_text(s, 0), "alpha");
  EXPECT_EQ(para_text(s, 1), "beta");
  // A second copy of the same content keeps one pane item.
  s.selection = doc::Selection{at(0, 2), at(1, 2)};
  run(s, "edit.copy");
  EXPECT_EQ(s.clipboard_history.size(), 1u);
}

TEST(Clipboard, CopyOfNothingKeepsTheClipboard) {
  auto s = session_over("abc");
  s.selection = doc::Selection{at(0, 0), at(0, 1)};
  run(s, "edit.copy");
  s.selection = doc::Selection::caret(at(0, 2));
  EXPECT_EQ(*run(s, "edit.copy").find("text")->as_string(), "");
  EXPECT_EQ(s.clipboard_text, "a");
  EXPECT_EQ(error_of(s, "edit.cut", base::JsonValue::object()), "not available: edit.cut: nothing is selected");
}

TEST(Paste, FlavoursFallBackToText) {
  struct Case {
    std::vector<base::JsonObject::Member> args;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{{"text", "one\r\ntwo"}}, {"one", "two"}},
      // The richest flavour this build reads wins over the plain text.
      {{{"html", "<p>x</p>"}, {"text", "plain"}}, {"x"}},
      {{{"rtf", "{\\rtf1 x}"}, {"text", "from rtf"}}, {"x"}},
      // Markup that holds no text falls back to the plain text.
      {{{"html", "<p></p>"}, {"text", "plain"}}, {"plain"}},
  };
  for (const Case& c : cases) {
    auto s = session_over("");
    run(s, "edit.paste", args(c.args));
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(para_text(s, static_cast<std::uint32_t>(i)), c.after[i]);
  }
  auto s = session_over("");
  EXPECT_EQ(error_of(s, "edit.paste", base::JsonValue::object()), "the clipboard is empty");
}

TEST(Paste, SpecialListsFormatsAndPastesTheChosenOne) {
  auto s = session_over("");
  auto listed = run(s, "edit.pasteSpecial", args({{"text", "t"}, {"html", "<b>h</b>"}}));
  const auto* formats = listed.find("formats")->as_array();
  ASSERT_TRUE(formats);
  ASSERT_EQ(formats->size(), 2u);
  EXPECT_EQ(*(*formats)[0].as_string(), "html");
  EXPECT_EQ(*(*formats)[1].as_string(), "text");
  auto pasted = run(s, "edit.pasteSpecial", args({{"as", "UNFORMATTED"}, {"text", "t"}}));
  EXPECT_EQ(*pasted.find("pastedAs")->as_string(), "text");
  EXPECT_EQ(para_text(s, 0), "t");
  auto markdown = run(s, "edit.pasteSpecial", args({{"as", "markdown"}, {"markdown", "# Title\n\nbody"}}));
  EXPECT_EQ(*markdown.find("pastedAs")->as_string(), "markdown");
  EXPECT_EQ(error_of(s, "edit.pasteSpecial", args({{"as", "ZIP"}})),
            "bad parameters: unknown format `zip` (formatted, rtf, html, picture or text)");
  EXPECT_EQ(error_of(s, "edit.pasteSpecial", args({{"as", "rtf"}, {"text", "t"}})),
            "the clipboard has no rtf content (available: text)");
  // Asking twice leaves one dialog request.
  s.ui_requests.clear();
  run(s, "edit.pasteSpecial", args({{"text", "t"}}));
  run(s, "edit.pasteSpecial", args({{"text", "t"}}));
  EXPECT_EQ(s.ui_requests.size(), 1u);
}

TEST(Undo, EveryCommandIsOneStepAndRedoComesBack) {
  auto s = session_over("start");
  const doc::Document original = s.document;
  s.selection = doc::Selection::caret(at(0, 5));
  for (char c : std::string(" more")) run(s, "text.insert", args({{"text", std::string(1, c)}}));
  run(s, "text.newParagraph");
  run(s, "text.insert", args({{"text", "x"}}));
  run(s, "select.all");
  run(s, "edit.cut");
  run(s, "edit.paste");
  const doc::Document edited = s.document;
  auto history = run(s, "edit.undoHistory");
  EXPECT_EQ(*history.find("undo")->as_array()->front().as_string(), "Paste");
  while (!s.undo.empty()) run(s, "edit.undo");
  EXPECT_EQ(s.document, original);
  while (!s.redo.empty()) run(s, "edit.redo");
  EXPECT_EQ(s.document, edited);
}

TEST(Undo, UndoToCountsAndStops) {
  auto s = session_over("");
  run(s, "text.insert", args({{"text", "a"}}));
  run(s, "text.newParagraph");
  run(s, "text.insert", args({{"text", "b"}}));
  EXPECT_EQ(error_of(s, "edit.undoTo", args({{"count", 0}})), "bad parameters: `count` must be 1 or more");
  auto result = run(s, "edit.undoTo", args({{"count", 50}}));
  EXPECT_EQ(*result.find("undone")->as_u64(), 3u);
  EXPECT_EQ(*result.find("depth")->as_u64(), 0u);
}

TEST(Markdown, InAndOut) {
  auto s = session_over("");
  run(s, "edit.insertMarkdown", args({{"markdown", "# Title\n\nSome text\nwraps.\n\n- one\n- two\n"}}));
  auto out = run(s, "document.markdown");
  EXPECT_EQ(*out.find("markdown")->as_string(), "# Title\n\nSome text wraps.\n\n- one\n- two\n");
  auto cut = run(s, "document.markdown", args({{"maxChars", 3}}));
  EXPECT_EQ(*cut.find("markdown")->as_string(), "# T");
  EXPECT_TRUE(*cut.find("truncated")->as_bool());
}

TEST(Spike, CollectsAndGivesBack) {
  auto s = session_over("ab\ncd");
  s.selection = doc::Selection{at(0, 0), at(0, 1)};
  run(s, "edit.spike");
  s.selection = doc::Selection{at(1, 0), at(1, 1)};
  run(s, "edit.spike");
  EXPECT_EQ(para_text(s, 0), "b");
  EXPECT_EQ(para_text(s, 1), "d");
  s.selection = doc::Selection::caret(at(1, 1));
  run(s, "edit.insertSpike");
  EXPECT_EQ(error_of(s, "edit.insertSpike", base::JsonValue::object()), "not available: edit.insertSpike: the Spike is empty");
}

}  // namespace
}  // namespace inkwright::commands
