// Session creation: the author from the environment, the citation style, the
// interface request queue, the custom dictionary and the password.
#include <engine/session.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include <doc/story.h>

namespace inkwright::engine {
namespace {

TEST(Session, AuthorFromTheEnvironment) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::string author;
  };
  const std::string hundred(100, 'a');
  const Case cases[] = {
      {"username wins", {{"USERNAME", "Ann"}, {"USER", "bob"}}, "Ann"},
      {"first 64 letters", {{"USERNAME", hundred}}, std::string(64, 'a')},
      {"control and blanks fall through", {{"USERNAME", "\t \x01  "}, {"USER", "bob"}}, "bob"},
      {"controls dropped inside", {{"USERNAME", " An\x07n "}}, "Ann"},
      {"not valid UTF-8", {{"USERNAME", "\xFF\xFE"}, {"USER", "bob"}}, "bob"},
      {"nothing set", {}, "Quillet User"},
      {"only blanks", {{"USERNAME", "   "}, {"USER", "\n"}}, "Quillet User"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lookup = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(author_from_environment(lookup), c.author);
  }
}

TEST(Session, CitationStyleFromTheDocument) {
  EXPECT_EQ(citation_style_for(std::nullopt), "APA");
  EXPECT_EQ(citation_style_for(std::string("chicago")), "Chicago");
  EXPECT_EQ(citation_style_for(std::string("MLA")), "MLA");
  EXPECT_EQ(citation_style_for(std::string("no such style")), "APA");
}

TEST(Session, NewSessionStartsAtTheBodyStart) {
  Session s = session_new(doc::document_from_plain_text("one\ntwo"));
  EXPECT_EQ(s.selection, doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {0}, 0}));
  EXPECT_EQ(s.generation, 1u);
  EXPECT_EQ(s.document_serial, 1u);
  EXPECT_EQ(s.registry->commands.size(), 646u);
  EXPECT_FALSE(s.modified);
}

TEST(Session, TheRequestQueueKeepsTheNewest64) {
  Session s = session_new(doc::document_new());
  for (int i = 1; i <= 65; ++i) session_request_ui(s, base::JsonValue(i));
  ASSERT_EQ(s.ui_requests.size(), 64u);
  EXPECT_EQ(s.ui_requests.front(), base::JsonValue(2));
  EXPECT_EQ(s.ui_requests.back(), base::JsonValue(65));
}

TEST(Session, CustomDictionaryIsWrittenOnlyWithAPath) {
  Session s = session_new(doc::document_new());
  session_save_custom_dictionary(s, {"alpha"});  // no path: nothing happens
  std::string path = ::testing::TempDir() + "session_dictionary.dic";
  s.custom_dictionary_path = path;
  session_save_custom_dictionary(s, {"alpha", "beta"});
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "alpha\nbeta\n");
  std::remove(path.c_str());
  // A folder that does not exist is only logged.
  s.custom_dictionary_path = ::testing::TempDir() + "missing-folder/x/y.dic";
  session_save_custom_dictionary(s, {"alpha"});
}

TEST(Session, PasswordBytesAreWipedOnRelease) {
  SecretBytes secret({'p', 'a', 's', 's'});
  secret.wipe();
  EXPECT_TRUE(secret.bytes().empty());
  EXPECT_EQ(secret.bytes().capacity(), 0u);
}

}  // namespace
}  // namespace inkwright::engine
