// Every corpus DOCX saved by the package writer keeps its words as another
// program reads them: the saved copies, converted to text in one run of
// LibreOffice, against LibreOffice's text of the originals; and pandoc reads
// every saved copy. Skipped where these programs are not installed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <base/unicode.h>
#include <doc/document.h>

#include "docx/reader.h"
#include "docx/writer.h"
#include <inkwright/test_paths.h>

extern char** environ;

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && ::access((std::string(dir) + "/" + std::string(program)).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

/// Runs the program (found on PATH) with its output streams silenced; the
/// exit status, or -1 when it did not exit normally.
int run_quietly(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> storage(args);
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Words as runs of letters, digits, marks and '_', counted.
std::map<std::string, std::size_t> words_of(const fs::path& path) {
  const Bytes bytes = read_file(path);
  const std::string text(bytes.begin(), bytes.end());
  std::map<std::string, std::size_t> words;
  std::string word;
  for (std::size_t at = 0; at < text.size();) {
    const base::Utf8Char c = base::decode_utf8(text, at);
    const std::size_t length = c.length == 0 ? 1 : c.length;
    const char32_t cp = c.code_point;
    if (c.valid && (cp == U'_' || base::is_alphabetic(cp) || base::is_number_category(cp) || base::is_mark(cp))) {
      word.append(text, at, length);
    } else if (!word.empty()) {
      ++words[word];
      word.clear();
    }
    at += length;
  }
  if (!word.empty()) ++words[word];
  return words;
}

/// The words one side has more of than the other, both ways, over the
/// reference's word count.
double word_difference(const std::map<std::string, std::size_t>& reference,
                       const std::map<std::string, std::size_t>& ours) {
  std::size_t total = 0;
  std::size_t differ = 0;
  for (const auto& [w, n] : reference) {
    total += n;
    const auto it = ours.find(w);
    const std::size_t m = it == ours.end() ? 0 : it->second;
    differ += n > m ? n - m : m - n;
  }
  for (const auto& [w, m] : ours) {
    if (!reference.contains(w)) differ += m;
  }
  return static_cast<double>(differ) / static_cast<double>(std::max<std::size_t>(total, 1));
}

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "saved-words-XXXXXX").string();
    m_path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

/// Saves every corpus DOCX that has a reference text into `dir`; the names
/// saved, without extension.
std::vector<std::string> save_corpus(const fs::path& dir) {
  const fs::path corpus = fs::path(INKWRIGHT_CORPUS_DIR);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(corpus / "docx")) {
    if (e.is_regular_file() && e.path().extension() == ".docx") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> names;
  for (const fs::path& path : files) {
    const std::string name = path.stem().string();
    if (!fs::exists(corpus / "expected-text" / "docx" / (name + ".txt"))) continue;
    const Bytes bytes = read_file(path);
    auto document = docx_decode(bytes);
    // The corpus names the password of its one protected document.
    if (!document && name.find("password-is-pass") != std::string::npos) {
      document = docx_decode_with_password(bytes, "pass");
    }
    if (!document) {
      ADD_FAILURE() << name << ": not read: " << document.error().display();
      continue;
    }
    auto saved = docx_encode(*document, PackageKind::Document);
    if (!saved) {
      ADD_FAILURE() << name << ": not written: " << saved.error().display();
      continue;
    }
    std::ofstream(dir / (name + ".docx"), std::ios::binary)
        .write(reinterpret_cast<const char*>(saved->data()), static_cast<std::streamsize>(saved->size()));
    names.push_back(name);
  }
  return names;
}

TEST(WritePackageWords, SavedCopiesKeepTheWordsLibreOfficeReads) {
  if (!on_path("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  TempDir dir;
  const fs::path saved = dir.path() / "saved";
  const fs::path text = dir.path() / "text";
  fs::create_directories(saved);
  fs::create_directories(text);
  const std::vector<std::string> names = save_corpus(saved);
  ASSERT_FALSE(names.empty());
  // One start of LibreOffice for the whole folder, with a private profile.
  std::vector<std::string> args{"soffice",
                                "-env:UserInstallation=file://" + (dir.path() / "profile").string(),
                                "--headless",
                                "--convert-to",
                                "txt:Text (encoded):UTF8",
                                "--outdir",
                                text.string()};
  for (const std::string& name : names) args.push_back((saved / (name + ".docx")).string());
  (void)run_quietly(args);

  const fs::path reference_dir = fs::path(INKWRIGHT_CORPUS_DIR) / "expected-text" / "docx";
  std::size_t within = 0;
  std::string rest;
  for (const std::string& name : names) {
    const fs::path ours = text / (name + ".txt");
    if (!fs::exists(ours)) {
      rest += "\n  " + name + ": LibreOffice read nothing";
      continue;
    }
    const double share = word_difference(words_of(reference_dir / (name + ".txt")), words_of(ours));
    if (share <= 0.01) {
      ++within;
    } else {
      rest += "\n  " + name + ": " + std::to_string(share * 100.0).substr(0, 5) + "% of the words differ";
    }
  }
  std::cout << within << " of " << names.size() << " saved copies within 1% of the original's words" << rest
            << "\n";
  EXPECT_GE(within * 100, names.size() * 95) << "copies that lose words:" << rest;
}

TEST(WritePackageWords, PandocReadsEverySavedCopy) {
  if (!on_path("pandoc")) GTEST_SKIP() << "pandoc is not installed";
  TempDir dir;
  const std::vector<std::string> names = save_corpus(dir.path());
  ASSERT_FALSE(names.empty());
  std::string refused;
  for (const std::string& name : names) {
    const std::string path = (dir.path() / (name + ".docx")).string();
    if (run_quietly({"pandoc", "-f", "docx", "-t", "plain", path, "-o", "/dev/null"}) != 0) refused += "\n  " + name;
  }
  EXPECT_TRUE(refused.empty()) << "saved copies pandoc cannot read:" << refused;
}

}  // namespace
}  // namespace inkwright::docx
