// Copy-on-write of shared blocks and content equality of block lists.
#include <doc/block.h>

#include <stdexcept>

namespace inkwright::doc {

Block& make_block_unique(BlockPtr& ptr) {
  if (!ptr) throw std::logic_error("null block in a story list");
  // use_count() == 1 means no snapshot or other document holds this block.
  if (ptr.use_count() != 1) ptr = std::make_shared<Block>(*ptr);
  return *ptr;
}

bool blocks_equal(const BlockList& a, const BlockList& b) {
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    if (*x == *y) continue;  // the same block, or both null
    if (!*x || !*y || !(**x == **y)) return false;
  }
  return true;
}

bool operator==(const Cell& a, const Cell& b) {
  return a.props == b.props && blocks_equal(a.blocks, b.blocks) && a.controls == b.controls;
}

}  // namespace inkwright::doc
