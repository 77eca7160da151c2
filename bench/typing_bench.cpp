// Typing into the middle of the 500-page document one character at a time
// through the dispatcher (undo on, no layout), and a replace-all of a common
// word beside sed over the document's text. Prints per-command medians.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <commands/install.h>
#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/story_text.h>
#include <docx/reader.h>
#include <engine/dispatch.h>
#include <engine/session.h>

using namespace inkwright;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kCharacters = 10'000;
constexpr int kReplaceRuns = 5;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

std::optional<doc::Document> open_bench_document(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto document = docx::docx_decode(bytes);
  if (!document) return std::nullopt;
  return std::move(*document);
}

engine::Session session_for(doc::Document document) {
  auto registry = std::make_shared<engine::CommandRegistry>(engine::build_command_registry());
  commands::install_editing_commands(*registry);
  return engine::session_new_with_registry(std::move(document), std::move(registry));
}

// The middle paragraph of the body that holds text.
doc::Pos middle_of(const engine::Session& session) {
  const auto paths = doc::story_paragraph_paths(session.document, doc::StoryRef::body());
  for (std::size_t i = paths.size() / 2; i < paths.size(); ++i) {
    const doc::Paragraph* para = doc::paragraph_at(session.document, doc::StoryRef::body(), paths[i]);
    if (!para || para->text.size() < 10) continue;
    std::uint64_t off = para->text.size() / 2;
    while (off > 0 && (static_cast<unsigned char>(para->text[off]) & 0xC0) == 0x80) --off;
    return doc::Pos{doc::StoryRef::body(), paths[i], off};
  }
  return doc::story_start_pos(session.document, doc::StoryRef::body());
}

base::JsonValue text_args(std::string text) {
  return base::JsonValue(base::JsonObject::from_members({{"text", std::move(text)}}));
}

double sed_replace_ms(const std::string& text, const std::string& word) {
  char dir[] = "/tmp/typing-bench-XXXXXX";
  if (!mkdtemp(dir)) return -1;
  const std::string input = std::string(dir) + "/text.txt";
  std::ofstream(input, std::ios::binary) << text;
  const std::string command = "sed -e 's/\\b" + word + "\\b/WORD/g' " + input + " > /dev/null";
  std::vector<double> runs;
  for (int i = 0; i < kReplaceRuns; ++i) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    runs.push_back(micros(Clock::now() - start) / 1000.0);
  }
  std::remove(input.c_str());
  rmdir(dir);
  return median(runs);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  auto document = open_bench_document(path);
  if (!document) {
    std::fprintf(stderr, "typing_bench: cannot open %s\n", path.c_str());
    return 1;
  }
  const doc::Document original = *document;

  // Typing: one command per character, merged into one undo step as typing is.
  engine::Session session = session_for(*document);
  session.selection = doc::Selection::caret(middle_of(session));
  static constexpr std::string_view kSample = "The quick brown fox jumps over the lazy dog, again and again. ";
  std::vector<double> typing;
  typing.reserve(kCharacters);
  for (std::size_t i = 0; i < kCharacters; ++i) {
    const base::JsonValue args = text_args(std::string(1, kSample[i % kSample.size()]));
    const auto start = Clock::now();
    auto result = engine::session_execute(session, "text.insert", args);
    typing.push_back(micros(Clock::now() - start));
    if (!result) {
      std::fprintf(stderr, "typing_bench: %s\n", result.error().display().c_str());
      return 1;
    }
  }
  std::printf("text.insert, %zu characters into the middle of %s (no layout)\n", kCharacters, path.c_str());
  std::printf("  median %.1f us, p90 %.1f us, p99 %.1f us per character (goal: under 50 us)\n", median(typing),
              percentile(typing, 0.9), percentile(typing, 0.99));

  // The handler alone, without the dispatcher's backup, undo and upkeep.
  {
    engine::Session direct = session_for(original);
    direct.selection = doc::Selection::caret(middle_of(direct));
    const engine::CommandSpec* spec = direct.registry->find("text.insert");
    std::vector<double> handler;
    handler.reserve(kCharacters);
    for (std::size_t i = 0; i < kCharacters; ++i) {
      const base::JsonValue args = text_args(std::string(1, kSample[i % kSample.size()]));
      const auto start = Clock::now();
      auto result = spec->run(direct, args);
      handler.push_back(micros(Clock::now() - start));
      if (!result) return 1;
    }
    std::printf("  the handler alone: median %.1f us, p90 %.1f us\n", median(handler), percentile(handler, 0.9));
  }

  // Replace all of a common word, each run on a fresh copy of the document.
  const std::string word = "the";
  std::vector<double> replace;
  std::size_t replaced = 0;
  for (int i = 0; i < kReplaceRuns; ++i) {
    engine::Session fresh = session_for(original);
    const base::JsonValue args = base::JsonValue(base::JsonObject::from_members(
        {{"matchCase", true}, {"text", word}, {"wholeWord", true}, {"with", std::string("WORD")}}));
    const auto start = Clock::now();
    auto result = engine::session_execute(fresh, "edit.replaceAll", args);
    replace.push_back(micros(Clock::now() - start) / 1000.0);
    if (!result) {
      std::fprintf(stderr, "typing_bench: %s\n", result.error().display().c_str());
      return 1;
    }
    replaced = *result->find("replaced")->as_u64();
  }
  const std::string text = doc::story_plain_text(original, doc::StoryRef::body(), doc::TextMode::Plain);
  std::printf("edit.replaceAll of \"%s\" (%zu replacements): median %.1f ms\n", word.c_str(), replaced,
              median(replace));
  std::printf("  sed over the same text (%zu bytes): median %.1f ms\n", text.size(), sed_replace_ms(text, word));
  return 0;
}
