// The chunked story list: chunk bookkeeping, copy on write of chunks and the
// per-chunk summaries that let walks skip runs of plain paragraphs.
#include <doc/block_list.h>

#include <algorithm>
#include <stdexcept>

#include <doc/block.h>

namespace inkwright::doc {

namespace {

// Appends fill chunks to this size; inserts may grow one to twice that before
// it is split, and erases shrink it to a quarter before it is merged.
constexpr std::size_t kChunkTarget = 64;
constexpr std::size_t kChunkMax = 2 * kChunkTarget;
constexpr std::size_t kChunkMin = kChunkTarget / 4;
// Deeper tables are summarised as holding everything, so walks look inside.
constexpr unsigned kSummaryDepth = 16;
// Bits that count what nested tables hold as well.
constexpr std::uint32_t kDeepBits = kHoldsInlineControlStart | kHoldsPermMark | kHoldsShape;

bool cell_needs_paragraph(const Cell& cell) {
  return cell.blocks.empty() || !cell.blocks.back() || cell.blocks.back()->table();
}

}  // namespace

std::uint32_t summarize_blocks(const std::vector<BlockPtr>& items, unsigned depth) {
  std::uint32_t bits = 0;
  for (const auto& b : items) {
    if (!b) continue;
    if (const Paragraph* p = b->paragraph()) {
      bits |= kHoldsParagraph;
      if (p->section) bits |= kHoldsSectionBreak;
      for (const auto& o : p->objects) {
        if (o.is<InlineObject::ControlStart>()) bits |= kHoldsControlMark | kHoldsInlineControlStart;
        else if (o.is<InlineObject::ControlEnd>()) bits |= kHoldsControlMark;
        else if (o.is<InlineObject::PermStart>() || o.is<InlineObject::PermEnd>()) bits |= kHoldsPermMark;
        else if (o.is<InlineObject::Shape>() || o.is<InlineObject::Group>()) bits |= kHoldsShape;
      }
      continue;
    }
    const Table& t = *b->table();
    bits |= kHoldsTable;
    if (!t.controls.open.empty() || t.controls.close > 0) bits |= kHoldsControlMark;
    for (const auto& row : t.rows) {
      for (const auto& cell : row.cells) {
        if (cell_needs_paragraph(cell)) bits |= kHoldsCellToFix;
        if (depth >= kSummaryDepth) {
          bits |= kHoldsNestedControlMark | kDeepBits;
          continue;
        }
        const std::uint32_t inner = cell.blocks.summary_at(depth + 1);
        if (inner & (kHoldsControlMark | kHoldsNestedControlMark)) bits |= kHoldsNestedControlMark;
        bits |= inner & kDeepBits;
      }
    }
  }
  return bits;
}

const BlockPtr& BlockList::at(size_type i) const {
  if (i >= m_size) throw std::out_of_range("block index past the end of the list");
  return (*this)[i];
}

BlockList::Chunk& BlockList::own_chunk(size_type chunk) {
  Entry& entry = m_entries[chunk];
  // One owner means no other list can see the change. Either way the
  // summary goes stale.
  if (entry.chunk.use_count() != 1) entry.chunk = std::make_shared<Chunk>(*entry.chunk);
  entry.summary.store(0, std::memory_order_relaxed);
  return *entry.chunk;
}

BlockPtr& BlockList::mut(size_type i) {
  if (i >= m_size) throw std::out_of_range("block index past the end of the list");
  const size_type chunk = chunk_of(i);
  return own_chunk(chunk).items[i - m_entries[chunk].start];
}

Block& BlockList::mut_block(size_type i) { return make_block_unique(mut(i)); }

void BlockList::push_back(BlockPtr&& value) {
  if (m_entries.empty() || m_entries.back().chunk->items.size() >= kChunkTarget)
    m_entries.push_back(Entry{std::make_shared<Chunk>(), m_size});
  Chunk& chunk = own_chunk(m_entries.size() - 1);
  chunk.items.push_back(std::move(value));
  ++m_size;
}

BlockList::const_iterator BlockList::insert(const_iterator pos, BlockPtr value) {
  std::vector<BlockPtr> items;
  items.push_back(std::move(value));
  return insert_items(pos.m_index, std::move(items));
}

BlockList::const_iterator BlockList::insert_items(size_type index, std::vector<BlockPtr> items) {
  if (index > m_size) throw std::out_of_range("insert position past the end of the block list");
  if (items.empty()) return iterator_at(index);
  const size_type count = items.size();
  size_type chunk = 0;
  if (m_entries.empty()) {
    m_entries.push_back(Entry{std::make_shared<Chunk>(std::move(items)), 0});
  } else {
    // At a chunk boundary the earlier chunk takes the items when it has room,
    // so appending after a full chunk does not copy the next one.
    chunk = chunk_of(index);
    if (index == m_entries[chunk].start && chunk > 0 &&
        m_entries[chunk - 1].chunk->items.size() + count <= kChunkMax)
      --chunk;
    Chunk& target = own_chunk(chunk);
    const size_type off = index - m_entries[chunk].start;
    target.items.insert(target.items.begin() + static_cast<std::ptrdiff_t>(off), std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
  }
  m_size += count;
  rebalance(chunk);
  return iterator_at(index);
}

BlockList::const_iterator BlockList::erase(const_iterator first, const_iterator last) {
  const size_type a = first.m_index;
  const size_type b = std::min(last.m_index, m_size);
  if (a >= b) return iterator_at(a);
  const size_type first_chunk = chunk_of(a);
  size_type k = first_chunk;
  // Starts keep their old numbering until renumber, so they still compare
  // with [a, b).
  while (k < m_entries.size() && m_entries[k].start < b) {
    const size_type s = m_entries[k].start;
    const size_type e = s + m_entries[k].chunk->items.size();
    const size_type lo = std::max(a, s);
    const size_type hi = std::min(b, e);
    if (lo == s && hi == e) {
      m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    Chunk& chunk = own_chunk(k);
    chunk.items.erase(chunk.items.begin() + static_cast<std::ptrdiff_t>(lo - s),
                      chunk.items.begin() + static_cast<std::ptrdiff_t>(hi - s));
    ++k;
  }
  m_size -= b - a;
  renumber(first_chunk);
  if (first_chunk + 1 < m_entries.size()) rebalance(first_chunk + 1);
  if (first_chunk < m_entries.size()) rebalance(first_chunk);
  return iterator_at(a);
}

void BlockList::rebalance(size_type chunk) {
  if (chunk >= m_entries.size()) return;
  const size_type n = m_entries[chunk].chunk->items.size();
  if (n > kChunkMax) {
    // Split into near-equal pieces around the target size.
    const size_type pieces = (n + kChunkTarget - 1) / kChunkTarget;
    std::vector<BlockPtr>& items = own_chunk(chunk).items;
    std::vector<Entry> replaced;
    replaced.reserve(pieces);
    size_type from = 0;
    for (size_type p = 0; p < pieces; ++p) {
      const size_type to = n * (p + 1) / pieces;
      std::vector<BlockPtr> part(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(from)),
                                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(to)));
      replaced.push_back(Entry{std::make_shared<Chunk>(std::move(part)), 0});
      from = to;
    }
    const auto at = m_entries.begin() + static_cast<std::ptrdiff_t>(chunk);
    m_entries.erase(at);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(chunk), std::make_move_iterator(replaced.begin()),
                     std::make_move_iterator(replaced.end()));
  } else if (n == 0) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(chunk));
    if (chunk > 0) --chunk;
  } else if (n < kChunkMin && m_entries.size() > 1) {
    // Join the small chunk with a neighbour when the two fit in one.
    size_type left = chunk;
    if (chunk > 0 && m_entries[chunk - 1].chunk->items.size() + n <= kChunkMax) {
      left = chunk - 1;
    } else if (chunk + 1 >= m_entries.size() || m_entries[chunk + 1].chunk->items.size() + n > kChunkMax) {
      renumber(chunk);
      return;
    }
    std::vector<BlockPtr> joined;
    const auto& x = m_entries[left].chunk->items;
    const auto& y = m_entries[left + 1].chunk->items;
    joined.reserve(x.size() + y.size());
    joined.insert(joined.end(), x.begin(), x.end());
    joined.insert(joined.end(), y.begin(), y.end());
    m_entries[left] = Entry{std::make_shared<Chunk>(std::move(joined)), 0};
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(left + 1));
    chunk = left;
  }
  renumber(chunk);
}

void BlockList::renumber(size_type from) {
  if (m_entries.empty()) return;
  size_type start = from == 0 ? 0 : m_entries[from - 1].start + m_entries[from - 1].chunk->items.size();
  for (size_type k = from; k < m_entries.size(); ++k) {
    m_entries[k].start = start;
    start += m_entries[k].chunk->items.size();
  }
}

void BlockList::resize(size_type count) {
  if (count < m_size) {
    erase(begin() + static_cast<difference_type>(count), end());
    return;
  }
  while (m_size < count) push_back(BlockPtr{});
}

std::vector<BlockPtr> BlockList::into_vector() && {
  std::vector<BlockPtr> out;
  out.reserve(m_size);
  for (auto& entry : m_entries) {
    if (entry.chunk.use_count() == 1) {
      out.insert(out.end(), std::make_move_iterator(entry.chunk->items.begin()),
                 std::make_move_iterator(entry.chunk->items.end()));
    } else {
      out.insert(out.end(), entry.chunk->items.begin(), entry.chunk->items.end());
    }
  }
  clear();
  return out;
}

bool operator==(const BlockList& a, const BlockList& b) {
  if (a.m_size != b.m_size) return false;
  for (std::size_t k = 0; k < a.m_entries.size(); ++k) {
    const auto& x = a.m_entries[k];
    if (k < b.m_entries.size() && b.m_entries[k].chunk == x.chunk && b.m_entries[k].start == x.start) continue;
    const auto& items = x.chunk->items;
    auto other = b.begin() + static_cast<std::ptrdiff_t>(x.start);
    for (std::size_t i = 0; i < items.size(); ++i, ++other)
      if (items[i] != *other) return false;
  }
  return true;
}

std::uint32_t BlockList::chunk_summary_at(size_type chunk, unsigned depth) const {
  const Entry& entry = m_entries[chunk];
  const std::uint32_t known = entry.summary.load(std::memory_order_relaxed);
  if (known & Entry::kKnown) return known & ~Entry::kKnown;
  const std::uint32_t bits = summarize_blocks(entry.chunk->items, depth);
  // A chunk another list shares cannot change any more (a change copies it
  // first), so its summary holds until this list changes it (own_chunk).
  // A private chunk may be changed through pointers taken from mut, so it
  // is worked out each time.
  if (entry.chunk.use_count() > 1) entry.summary.store(bits | Entry::kKnown, std::memory_order_relaxed);
  return bits;
}

std::uint32_t BlockList::summary_at(unsigned depth) const {
  std::uint32_t bits = 0;
  for (size_type k = 0; k < m_entries.size(); ++k) bits |= chunk_summary_at(k, depth);
  return bits;
}

std::uint32_t BlockList::summary() const { return summary_at(0); }

BlockList::size_type BlockList::chunk_capacity(size_type chunk) const {
  return m_entries[chunk].chunk->items.capacity();
}

}  // namespace inkwright::doc
