// Plain text of block lists and stories.
#include <doc/story_text.h>

#include <utility>
#include <vector>

#include <doc/story.h>
#include <doc/symbol_fonts.h>

namespace inkwright::doc {

namespace {

constexpr std::uint32_t kMaxDepth = 16;

std::string paragraph_text(const Paragraph& p, TextMode mode) {
  switch (mode) {
    case TextMode::Plain:
      return para_plain_text(p);
    case TextMode::SymbolsMapped:
      return para_plain_text_mapped(p);
    case TextMode::WithoutDeletions: {
      std::vector<std::pair<std::uint64_t, std::uint64_t>> deleted;
      std::uint64_t at = 0;
      for (const auto& run : p.runs) {
        if (run.props.del) deleted.emplace_back(at, at + run.len);
        at += run.len;
      }
      return para_plain_text_excluding(p, std::move(deleted));
    }
  }
  return para_plain_text(p);
}

}  // namespace

void blocks_plain_text(const BlockList& blocks, std::string& out, std::uint32_t depth, TextMode mode) {
  if (depth > kMaxDepth) return;
  for (const auto& block : blocks) {
    if (!block) continue;
    if (const Paragraph* p = block->paragraph()) {
      out += paragraph_text(*p, mode);
      out += '\n';
      continue;
    }
    for (const auto& row : block->table()->rows) {
      bool first = true;
      for (const auto& cell : row.cells) {
        std::string text;
        blocks_plain_text(cell.blocks, text, depth + 1, mode);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        for (char& ch : text)
          if (ch == '\n') ch = ' ';
        if (!first) out += '\t';
        first = false;
        out += text;
      }
      out += '\n';
    }
  }
}

std::string story_plain_text(const Document& doc, const StoryRef& story, TextMode mode) {
  std::string out;
  const BlockList* blocks = story_blocks(doc, story);
  if (!blocks) return out;
  blocks_plain_text(*blocks, out, 0, mode);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace inkwright::doc
