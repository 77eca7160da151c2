#include "markdown.h"

#include <doc/paragraph.h>
#include <doc/story.h>

namespace inkwright::commands {

namespace {

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

doc::Paragraph styled(std::string_view text, std::string style) {
  doc::Paragraph para = doc::paragraph_with_text(text, doc::CharProps{});
  if (!style.empty()) para.props.style = std::move(style);
  return para;
}

}  // namespace

doc::Document markdown_to_document(std::string_view markdown) {
  doc::Document document = doc::document_from_plain_text("");
  doc::BlockList blocks;
  std::string pending;
  auto flush = [&] {
    if (!pending.empty()) blocks.push_back(doc::make_block(styled(pending, "")));
    pending.clear();
  };
  while (!markdown.empty()) {
    const auto nl = markdown.find('\n');
    const std::string_view raw = markdown.substr(0, nl);
    markdown.remove_prefix(nl == std::string_view::npos ? markdown.size() : nl + 1);
    const std::string_view line = trim(raw);
    if (line.empty()) {
      flush();
      continue;
    }
    std::size_t hashes = 0;
    while (hashes < line.size() && hashes < 7 && line[hashes] == '#') ++hashes;
    if (hashes >= 1 && hashes <= 6 && hashes < line.size() && line[hashes] == ' ') {
      flush();
      blocks.push_back(doc::make_block(styled(trim(line.substr(hashes)), "Heading" + std::to_string(hashes))));
    } else if (line.starts_with("> ")) {
      flush();
      blocks.push_back(doc::make_block(styled(trim(line.substr(2)), "Quote")));
    } else if (line.size() > 2 && (line.starts_with("- ") || line.starts_with("* ") || line.starts_with("+ "))) {
      flush();
      blocks.push_back(doc::make_block(styled(trim(line.substr(2)), "ListParagraph")));
    } else {
      if (!pending.empty()) pending += ' ';
      pending += line;
    }
  }
  flush();
  if (!blocks.empty()) document.body = std::move(blocks);
  doc::fix_up_blocks(document);
  return document;
}

std::string document_to_markdown(const doc::Document& document) {
  std::string out;
  bool previous_item = false;
  for (const auto& block : document.body) {
    if (!block) continue;
    const doc::Paragraph* para = block->paragraph();
    std::string text = para ? doc::para_plain_text(*para) : std::string("[table]");
    const std::string style = para && para->props.style ? *para->props.style : std::string();
    std::string prefix;
    if (style.size() == 8 && style.starts_with("Heading") && style[7] >= '1' && style[7] <= '6') {
      prefix = std::string(static_cast<std::size_t>(style[7] - '0'), '#') + " ";
    } else if (style == "Quote") {
      prefix = "> ";
    } else if (style == "ListParagraph" || (para && para->props.numbering && para->props.numbering->num != 0)) {
      prefix = "- ";
    }
    const bool item = prefix == "- ";
    if (!out.empty() && !(item && previous_item)) out += "\n";
    out += prefix + text + "\n";
    previous_item = item;
  }
  return out;
}

}  // namespace inkwright::commands
