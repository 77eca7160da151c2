// Dispatch cost per edit command with undo on, on documents of 1,000 and
// 10,000 paragraphs (plain, and with tables and a content control), and the
// memory 500 undo steps hold beside the document.
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_set>

#include <doc/block.h>
#include <doc/controls.h>
#include <doc/document.h>
#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/undo.h>

using namespace inkwright;

namespace {

// An edit that takes its own undo step each time (not merged as typing).
engine::CommandResult mark_handler(engine::Session& s, const base::JsonValue&) {
  auto done = engine::insert_text_at_selection(s, "*", true);
  if (!done) return std::unexpected(done.error());
  return engine::selection_result(s);
}

engine::CommandResult type_handler(engine::Session& s, const base::JsonValue& args) {
  const auto* text = args.find("text") ? args.find("text")->as_string() : nullptr;
  auto done = engine::insert_text_at_selection(s, text ? *text : "x", true);
  if (!done) return std::unexpected(done.error());
  return engine::selection_result(s);
}

// Plain paragraphs only, or with a small table at every hundredth block and
// one content control in the middle (the upkeep then has something to find).
enum class Content { Plain, Mixed };

// Tables sit where index % 100 == 50; edits go to the paragraph after one.
constexpr std::size_t kTableEvery = 100;
constexpr std::size_t kTableAt = 50;

std::uint32_t paragraph_index(std::size_t wanted) {
  return static_cast<std::uint32_t>(wanted % kTableEvery == kTableAt ? wanted + 1 : wanted);
}

doc::Table small_table() {
  doc::Table table;
  for (int r = 0; r < 2; ++r) {
    doc::Row row;
    for (int c = 0; c < 2; ++c) {
      doc::Cell cell;
      cell.blocks.push_back(doc::make_block(doc::paragraph_with_text("cell", doc::CharProps{})));
      row.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

engine::Session make_session(std::size_t paragraphs, Content content = Content::Plain) {
  std::string text;
  for (std::size_t i = 0; i < paragraphs; ++i) {
    text += "Paragraph " + std::to_string(i) + " with some ordinary words in it to give it a realistic length.";
    if (i + 1 < paragraphs) text.push_back('\n');
  }
  doc::Document document = doc::document_from_plain_text(text);
  if (content == Content::Mixed) {
    for (std::size_t i = kTableAt; i + 1 < document.body.size(); i += kTableEvery)
      document.body.set(i, doc::make_block(small_table()));
    doc::Paragraph& p = *document.body.mut_block(paragraphs / 2 + 1).paragraph();
    doc::InlineObject::ControlStart start{doc::new_content_control(doc::ControlRichText{})};
    (void)doc::para_insert_object(p, 0, std::move(start), doc::CharProps{});
    (void)doc::para_insert_object(p, p.text.size(), doc::InlineObject::ControlEnd{}, doc::CharProps{});
  }
  auto registry = engine::build_command_registry();
  registry.commands[*registry.position("format.bold")].run = &mark_handler;
  registry.commands[*registry.position("text.insert")].run = &type_handler;
  auto shared = std::make_shared<const engine::CommandRegistry>(std::move(registry));
  return engine::session_new_with_registry(std::move(document), std::move(shared));
}

struct Timing {
  double mark_us = 0;
  double type_us = 0;
};

Timing time_dispatch(std::size_t paragraphs, int edits, Content content = Content::Plain) {
  engine::Session s = make_session(paragraphs, content);
  base::JsonValue args = base::JsonValue::object();
  args.set("text", "a");
  Timing timing;
  auto run = [&](const char* id) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < edits; ++i) {
      std::uint32_t para = paragraph_index((i * 7919u) % paragraphs);
      s.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {para}, 0});
      if (!engine::session_execute(s, id, args)) std::fprintf(stderr, "%s failed\n", id);
    }
    auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return elapsed / edits;
  };
  timing.mark_us = run("format.bold");
  // Typing at one place merges into one step.
  s.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {0}, 0});
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < edits; ++i)
    if (!engine::session_execute(s, "text.insert", args)) std::fprintf(stderr, "text.insert failed\n");
  timing.type_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / edits;
  return timing;
}

// Bytes a block list holds that `seen` has not counted yet: its own chunk
// table, then each chunk and each block once however many lists share them.
std::size_t list_bytes(const doc::BlockList& blocks, std::unordered_set<const void*>& seen) {
  // A shared pointer, a start index and a summary per chunk.
  std::size_t bytes = sizeof(doc::BlockList) + blocks.chunk_count() * (sizeof(doc::BlockPtr) + 2 * sizeof(std::size_t));
  for (std::size_t c = 0; c < blocks.chunk_count(); ++c) {
    if (!seen.insert(blocks.chunk_identity(c)).second) continue;
    // The chunk record with its shared count, and its element buffer.
    bytes += 64 + blocks.chunk_capacity(c) * sizeof(doc::BlockPtr);
    for (std::size_t i = blocks.chunk_begin(c); i < blocks.chunk_end(c); ++i) {
      const auto& block = blocks[i];
      if (!block || !seen.insert(block.get()).second) continue;
      bytes += sizeof(doc::Block) + 16;  // the block and its shared count
      if (const auto* p = block->paragraph()) {
        bytes += p->text.capacity() + p->runs.capacity() * sizeof(doc::Run) +
                 p->objects.capacity() * sizeof(doc::InlineObject);
      }
    }
  }
  return bytes;
}

}  // namespace

int main() {
  constexpr int kEdits = 10000;
  std::printf("dispatch cost per command, %d commands, undo on\n", kEdits);
  std::printf("%-28s %14s %14s\n", "command", "1k paragraphs", "10k paragraphs");
  Timing small = time_dispatch(1000, kEdits);
  Timing large = time_dispatch(10000, kEdits);
  std::printf("%-28s %11.2f us %11.2f us\n", "edit with own undo step", small.mark_us, large.mark_us);
  std::printf("%-28s %11.2f us %11.2f us\n", "typing (merged step)", small.type_us, large.type_us);
  Timing small_mixed = time_dispatch(1000, kEdits, Content::Mixed);
  Timing large_mixed = time_dispatch(10000, kEdits, Content::Mixed);
  std::printf("%-28s %11.2f us %11.2f us\n", "edit, tables and a control", small_mixed.mark_us, large_mixed.mark_us);
  std::printf("%-28s %11.2f us %11.2f us\n", "typing, tables and a control", small_mixed.type_us, large_mixed.type_us);

  engine::Session s = make_session(10000);
  for (int i = 0; i < 500; ++i) {
    s.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {static_cast<std::uint32_t>(i * 13 % 10000)}, 0});
    (void)engine::session_execute(s, "format.bold", base::JsonValue::object());
  }
  std::unordered_set<const void*> seen;
  std::size_t document = list_bytes(s.document.body, seen);
  std::size_t undo = 0;
  for (const auto& step : s.undo) undo += list_bytes(step->document.body, seen);
  std::printf("\n500 undo steps on 10k paragraphs (estimated from the block lists)\n");
  std::printf("document %zu KiB, undo steps %zu KiB, ratio %.2f (goal: within 2)\n", document / 1024, undo / 1024,
              static_cast<double>(undo) / static_cast<double>(document));
  return 0;
}
