// Blocks: a story element, either a paragraph or a table.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include <doc/block_list.h>
#include <doc/paragraph.h>
#include <doc/table.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

struct Block {
  INKWRIGHT_RECORD_COPY_OUT_OF_LINE(Block);
  std::variant<Paragraph, Table> v;

  Block() = default;
  Block(Paragraph p) : v(std::move(p)) {}
  Block(Table t) : v(std::move(t)) {}

  [[nodiscard]] Paragraph* paragraph() { return std::get_if<Paragraph>(&v); }
  [[nodiscard]] const Paragraph* paragraph() const { return std::get_if<Paragraph>(&v); }
  [[nodiscard]] Table* table() { return std::get_if<Table>(&v); }
  [[nodiscard]] const Table* table() const { return std::get_if<Table>(&v); }

  friend bool operator==(const Block&, const Block&) = default;
};

[[nodiscard]] inline BlockPtr make_block(Paragraph p) { return std::make_shared<Block>(std::move(p)); }
[[nodiscard]] inline BlockPtr make_block(Table t) { return std::make_shared<Block>(std::move(t)); }
/// A deep copy of the block (a table's cells still share their blocks).
[[nodiscard]] inline Block block_clone(const Block& b) { return b; }

}  // namespace inkwright::doc
