// Story lists: blocks held behind shared reference counts, copied on write.
#pragma once

#include <memory>
#include <vector>

namespace inkwright::doc {

struct Block;
/// A shared block. Copying a list copies only these references; a block is
/// changed only after make_block_unique.
using BlockPtr = std::shared_ptr<Block>;
using BlockList = std::vector<BlockPtr>;

/// Afterwards `ptr` is the only owner of its block: kept when it already was,
/// otherwise replaced by a copy. Throws std::logic_error on a null pointer.
Block& make_block_unique(BlockPtr& ptr);
/// Block lists compare element by element by content.
[[nodiscard]] bool blocks_equal(const BlockList& a, const BlockList& b);

}  // namespace inkwright::doc
