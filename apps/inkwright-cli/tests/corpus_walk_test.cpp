// Every real DOCX of the corpus through the real program: `convert` to native
// JSON and to plain text, and `text`. Each must succeed; Word 2003 XML files
// must end with a clear refusal. A crash or a signal is never acceptable.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <base/json.h>
#include "run_program.h"
#include <inkwright/test_paths.h>

namespace {

namespace fs = std::filesystem;

using inkwright::cli::testing::Ran;
using inkwright::cli::testing::run_program;

std::vector<fs::path> corpus_files(std::string_view folder) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(INKWRIGHT_CORPUS_DIR) / folder;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The corpus names the password of its encrypted files in the file name.
std::vector<std::string> password_args(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string marker = "password-is-";
  const std::size_t at = name.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t start = at + marker.size();
  return {"--password", name.substr(start, name.find('.', start) - start)};
}

struct Runs {
  Ran json;
  Ran txt;
  Ran text;
  std::string json_bytes;
  std::string txt_bytes;
  Ran json_again;
  Ran json_text;
  std::string json_again_bytes;
};

// The pretty JSON without the lines saving stamps into the core properties
// (the time of the save and the revision count).
std::string without_save_stamp(std::string_view json) {
  std::string out;
  std::size_t start = 0;
  while (start < json.size()) {
    std::size_t end = json.find('\n', start);
    if (end == std::string_view::npos) end = json.size();
    const std::string_view line = json.substr(start, end - start);
    const std::size_t key = line.find_first_not_of(' ');
    const bool stamp = key != std::string_view::npos &&
                       (line.substr(key).starts_with("\"modified\": ") || line.substr(key).starts_with("\"revision\": "));
    if (!stamp) out.append(line).push_back('\n');
    start = end + 1;
  }
  return out;
}

// A few programs at a time: each runs under the sanitizers.
template <class Work>
void for_each_parallel(std::size_t count, Work work) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < count; i = next++) work(i);
    });
  }
  for (auto& worker : workers) worker.join();
}

std::string describe(const Ran& run) {
  return "status " + std::to_string(run.status) + ", signal " + std::to_string(run.signal) + ", stderr: " + run.err;
}

class CorpusWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "corpus-walk-XXXXXX").string();
    m_dir = ::mkdtemp(tmpl.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  fs::path m_dir;
};

TEST_F(CorpusWalk, EveryDocxConvertsToJsonAndTextAndPrintsItsText) {
  const std::vector<fs::path> files = corpus_files("docx");
  ASSERT_FALSE(files.empty()) << "no corpus at " << INKWRIGHT_CORPUS_DIR;
  std::vector<Runs> runs(files.size());
  for_each_parallel(files.size(), [&](std::size_t i) {
    const std::string input = files[i].string();
    const std::vector<std::string> password = password_args(files[i]);
    const std::string stem = std::to_string(i);
    const fs::path json_out = m_dir / (stem + ".json");
    const fs::path txt_out = m_dir / (stem + ".txt");
    auto with = [&](std::vector<std::string> args) {
      args.insert(args.end(), password.begin(), password.end());
      return args;
    };
    runs[i].json = run_program(with({"convert", input, json_out.string()}));
    runs[i].txt = run_program(with({"convert", input, txt_out.string()}));
    runs[i].text = run_program(with({"text", input}));
    runs[i].json_bytes = read_all(json_out);
    runs[i].txt_bytes = read_all(txt_out);
    // The native form read back: converted again and printed.
    const fs::path json_again = m_dir / (stem + ".again.json");
    runs[i].json_again = run_program({"convert", json_out.string(), json_again.string()});
    runs[i].json_again_bytes = read_all(json_again);
    runs[i].json_text = run_program({"text", json_out.string()});
  });

  // Files the package layer refuses on purpose, with its exact words.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"libapache-poi-java__bug53475-password-is-solrcell.docx",
       "encrypted document: this file uses Standard encryption (Office 2007), which Quillet AI can't open yet"},
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].filename().string());
    const Runs& r = runs[i];
    const std::string stem = std::to_string(i);
    const auto refusal = std::find_if(std::begin(refused), std::end(refused),
                                      [&](const auto& entry) { return files[i].filename() == entry.first; });
    if (refusal != std::end(refused)) {
      const std::string err = "quillet-cli: " + std::string(refusal->second) + "\n";
      for (const Ran* run : {&r.json, &r.txt, &r.text}) {
        EXPECT_EQ(run->status, 1) << describe(*run);
        EXPECT_EQ(run->out, "");
        EXPECT_EQ(run->err, err);
      }
      EXPECT_FALSE(fs::exists(m_dir / (stem + ".json")));
      EXPECT_FALSE(fs::exists(m_dir / (stem + ".txt")));
      continue;
    }
    EXPECT_EQ(r.json.status, 0) << describe(r.json);
    EXPECT_EQ(r.json.err, "wrote " + (m_dir / (stem + ".json")).string() + "\n");
    EXPECT_TRUE(inkwright::base::parse_json(r.json_bytes).has_value()) << r.json_bytes.substr(0, 200);

    EXPECT_EQ(r.txt.status, 0) << describe(r.txt);
    EXPECT_EQ(r.txt.err, "wrote " + (m_dir / (stem + ".txt")).string() + "\n");

    // `text` prints what the .txt file holds, with line feeds only, and one
    // more line feed.
    EXPECT_EQ(r.text.status, 0) << describe(r.text);
    EXPECT_EQ(r.text.err, "");
    std::string expected;
    for (std::size_t k = 0; k < r.txt_bytes.size(); ++k)
      if (!(r.txt_bytes[k] == '\r' && k + 1 < r.txt_bytes.size() && r.txt_bytes[k + 1] == '\n'))
        expected += r.txt_bytes[k];
    EXPECT_EQ(r.text.out, expected + "\n");

    // Reading the native form gives the same document: the same text, and the
    // same JSON again but for the stamp that saving puts on it.
    EXPECT_EQ(r.json_again.status, 0) << describe(r.json_again);
    EXPECT_EQ(without_save_stamp(r.json_again_bytes), without_save_stamp(r.json_bytes));
    EXPECT_EQ(r.json_text.status, 0) << describe(r.json_text);
    EXPECT_EQ(r.json_text.out, r.text.out);
  }
}

TEST_F(CorpusWalk, Word2003XmlIsRefusedClearly) {
  const std::vector<fs::path> files = corpus_files("word2003xml");
  ASSERT_FALSE(files.empty()) << "no corpus at " << INKWRIGHT_CORPUS_DIR;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const fs::path out = m_dir / "out.txt";
    const std::string refusal = "quillet-cli: " + file.string() + ": this build can't read Word 2003 XML files\n";
    const Ran converted = run_program({"convert", file.string(), out.string()});
    EXPECT_EQ(converted.status, 1) << describe(converted);
    EXPECT_EQ(converted.out, "");
    EXPECT_EQ(converted.err, refusal);
    EXPECT_FALSE(fs::exists(out));

    // The content road (no extension) gives the same answer.
    const fs::path bare = m_dir / "document";
    fs::copy_file(file, bare, fs::copy_options::overwrite_existing);
    const Ran by_content = run_program({"text", bare.string()});
    EXPECT_EQ(by_content.status, 1) << describe(by_content);
    EXPECT_EQ(by_content.err, "quillet-cli: " + bare.string() + ": this build can't read Word 2003 XML files\n");

    const Ran printed = run_program({"text", file.string()});
    EXPECT_EQ(printed.status, 1) << describe(printed);
    EXPECT_EQ(printed.out, "");
    EXPECT_EQ(printed.err, converted.err);
  }
}

}  // namespace
