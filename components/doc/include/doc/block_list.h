// Story lists: blocks held behind shared reference counts, copied on write.
// The list itself is cut into chunks that copies share too, so copying a long
// story (for an undo step or a backup) copies one pointer per chunk, and a
// change copies only the chunk it lands in.
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace inkwright::doc {

struct Block;
/// A shared block. Copying a list copies only these references; a block is
/// changed only after make_block_unique.
using BlockPtr = std::shared_ptr<Block>;

/// What a run of blocks holds, kept per chunk so walks can skip chunks.
enum BlockSummary : std::uint32_t {
  kHoldsParagraph = 1u << 0,
  kHoldsTable = 1u << 1,
  /// A control start or end among the list's own blocks: an inline mark in a
  /// paragraph or a wrap around a table.
  kHoldsControlMark = 1u << 2,
  /// A control start or end anywhere inside the tables (nested lists).
  kHoldsNestedControlMark = 1u << 3,
  /// An inline control start, at any depth.
  kHoldsInlineControlStart = 1u << 4,
  /// A table with a cell that is empty or ends in a table (needs fix-up).
  kHoldsCellToFix = 1u << 5,
  /// A permission range start or end, at any depth.
  kHoldsPermMark = 1u << 6,
  /// A shape or group object (which may show a text box), at any depth.
  kHoldsShape = 1u << 7,
  /// A paragraph of the list itself that ends a section.
  kHoldsSectionBreak = 1u << 8,
};

/// A sequence of block pointers with the reading interface of a vector.
/// Elements are never changed through reading access; `mut` (or `set`)
/// makes the element's chunk private to this list first, so no other copy
/// of the list sees the change. Iterators and references are invalidated by
/// any change, as with a vector.
class BlockList {
  struct Chunk;
  struct Entry {
    std::shared_ptr<Chunk> chunk;
    std::size_t start = 0;  ///< index of the chunk's first element
    /// The chunk's BlockSummary bits plus kKnown once worked out, 0 when not
    /// known. Kept here rather than in the chunk so that walks over the
    /// summaries read one contiguous table.
    mutable std::atomic<std::uint32_t> summary{0};
    static constexpr std::uint32_t kKnown = 1u << 31;

    Entry() = default;
    Entry(std::shared_ptr<Chunk> c, std::size_t s) : chunk(std::move(c)), start(s) {}
    Entry(const Entry& other)
        : chunk(other.chunk), start(other.start), summary(other.summary.load(std::memory_order_relaxed)) {}
    Entry(Entry&& other) noexcept
        : chunk(std::move(other.chunk)), start(other.start), summary(other.summary.load(std::memory_order_relaxed)) {}
    Entry& operator=(const Entry& other) {
      chunk = other.chunk;
      start = other.start;
      summary.store(other.summary.load(std::memory_order_relaxed), std::memory_order_relaxed);
      return *this;
    }
    Entry& operator=(Entry&& other) noexcept {
      chunk = std::move(other.chunk);
      start = other.start;
      summary.store(other.summary.load(std::memory_order_relaxed), std::memory_order_relaxed);
      return *this;
    }
  };

 public:
  using value_type = BlockPtr;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = const BlockPtr&;
  using const_reference = const BlockPtr&;
  using pointer = const BlockPtr*;
  using const_pointer = const BlockPtr*;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = BlockPtr;
    using difference_type = std::ptrdiff_t;
    using pointer = const BlockPtr*;
    using reference = const BlockPtr&;

    const_iterator() = default;

    reference operator*() const { return m_items[m_index - m_begin]; }
    pointer operator->() const { return &m_items[m_index - m_begin]; }
    reference operator[](difference_type n) const { return *(*this + n); }

    const_iterator& operator++() {
      ++m_index;
      if (m_index == m_end && m_chunk + 1 < m_list->m_entries.size()) enter(m_chunk + 1);
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    const_iterator& operator--() {
      if (m_index == m_begin && m_chunk > 0) enter(m_chunk - 1);
      --m_index;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --*this;
      return old;
    }
    const_iterator& operator+=(difference_type n) {
      if (n == 0) return *this;
      const std::size_t to = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
      if (to >= m_begin && to < m_end) {
        m_index = to;
      } else {
        *this = m_list->iterator_at(to);
      }
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_index == b.m_index; }
    friend std::strong_ordering operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.m_index <=> b.m_index;
    }

    /// The element's index in the list.
    [[nodiscard]] std::size_t index() const { return m_index; }

   private:
    friend class BlockList;
    void enter(std::size_t chunk);

    const BlockList* m_list = nullptr;
    const BlockPtr* m_items = nullptr;  ///< the current chunk's elements
    std::size_t m_chunk = 0;
    std::size_t m_begin = 0;  ///< index range of the current chunk
    std::size_t m_end = 0;
    std::size_t m_index = 0;
  };
  using iterator = const_iterator;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;
  using reverse_iterator = const_reverse_iterator;

  BlockList() = default;
  BlockList(std::initializer_list<BlockPtr> items) { append_range(items.begin(), items.end()); }
  template <std::input_iterator It>
  BlockList(It first, It last) {
    append_range(first, last);
  }
  BlockList(size_type count, const BlockPtr& value) {
    for (size_type i = 0; i < count; ++i) push_back(value);
  }
  BlockList(const BlockList&) = default;
  BlockList(BlockList&& other) noexcept
      : m_entries(std::move(other.m_entries)), m_size(std::exchange(other.m_size, 0)) {}
  BlockList& operator=(const BlockList&) = default;
  BlockList& operator=(BlockList&& other) noexcept {
    if (this == &other) return *this;
    m_entries = std::move(other.m_entries);
    other.m_entries.clear();
    m_size = std::exchange(other.m_size, 0);
    return *this;
  }
  BlockList& operator=(std::initializer_list<BlockPtr> items) {
    clear();
    append_range(items.begin(), items.end());
    return *this;
  }

  [[nodiscard]] size_type size() const { return m_size; }
  [[nodiscard]] bool empty() const { return m_size == 0; }
  const BlockPtr& operator[](size_type i) const;
  /// Throws std::out_of_range past the end.
  const BlockPtr& at(size_type i) const;
  const BlockPtr& front() const { return (*this)[0]; }
  const BlockPtr& back() const { return (*this)[m_size - 1]; }

  const_iterator begin() const { return iterator_at(0); }
  const_iterator end() const { return iterator_at(m_size); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  /// The element, ready for change: its chunk is copied first when another
  /// list shares it. The block itself may still be shared (make_block_unique).
  /// Throws std::out_of_range past the end.
  BlockPtr& mut(size_type i);
  /// The element's block, ready for change (mut, then make_block_unique).
  Block& mut_block(size_type i);
  void set(size_type i, BlockPtr value) { mut(i) = std::move(value); }

  void push_back(const BlockPtr& value) { push_back(BlockPtr(value)); }
  void push_back(BlockPtr&& value);
  template <typename... Args>
  const BlockPtr& emplace_back(Args&&... args) {
    push_back(BlockPtr(std::forward<Args>(args)...));
    return back();
  }
  void pop_back() { erase(end() - 1); }

  const_iterator insert(const_iterator pos, BlockPtr value);
  template <std::input_iterator It>
  const_iterator insert(const_iterator pos, It first, It last) {
    std::vector<BlockPtr> items(first, last);
    return insert_items(pos.m_index, std::move(items));
  }
  const_iterator insert(const_iterator pos, std::initializer_list<BlockPtr> items) {
    return insert_items(pos.m_index, std::vector<BlockPtr>(items));
  }
  const_iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  const_iterator erase(const_iterator first, const_iterator last);
  void clear() {
    m_entries.clear();
    m_size = 0;
  }
  /// Kept for the vector interface; chunks grow on their own.
  void reserve(size_type) {}
  void resize(size_type count);
  void swap(BlockList& other) noexcept {
    m_entries.swap(other.m_entries);
    std::swap(m_size, other.m_size);
  }
  /// The elements as a vector; moved out of chunks no other list shares.
  [[nodiscard]] std::vector<BlockPtr> into_vector() &&;

  /// Same length and the same block pointers (identity, not content; see
  /// blocks_equal for content).
  friend bool operator==(const BlockList& a, const BlockList& b);

  // Chunk access, for walks that skip runs of blocks by their summary.
  [[nodiscard]] size_type chunk_count() const { return m_entries.size(); }
  [[nodiscard]] size_type chunk_begin(size_type chunk) const { return m_entries[chunk].start; }
  [[nodiscard]] size_type chunk_end(size_type chunk) const {
    return chunk + 1 < m_entries.size() ? m_entries[chunk + 1].start : m_size;
  }
  /// BlockSummary bits of the chunk's blocks. Remembered while other lists
  /// share the chunk (it cannot change then), worked out afresh otherwise.
  [[nodiscard]] std::uint32_t chunk_summary(size_type chunk) const;
  /// BlockSummary bits of the whole list (the union over its chunks).
  [[nodiscard]] std::uint32_t summary() const;
  /// Calls f(i) in order for the index of every block of the chunks whose
  /// summary holds any of `bits`; other chunks are skipped unread. `f` must
  /// not change the list.
  template <typename F>
  void for_each_index_with(std::uint32_t bits, F&& f) const {
    for (size_type c = 0; c < m_entries.size(); ++c) {
      if ((chunk_summary(c) & bits) == 0) continue;
      for (size_type i = chunk_begin(c), end = chunk_end(c); i < end; ++i) f(i);
    }
  }
  /// Whether the two lists hold the same chunk object at these positions.
  [[nodiscard]] bool shares_chunk(size_type chunk, const BlockList& other, size_type other_chunk) const {
    return m_entries[chunk].chunk == other.m_entries[other_chunk].chunk;
  }
  /// The chunks' identities, each shared chunk counted by the caller once.
  [[nodiscard]] const void* chunk_identity(size_type chunk) const { return m_entries[chunk].chunk.get(); }
  /// Element capacity held by the chunk (for memory estimates).
  [[nodiscard]] size_type chunk_capacity(size_type chunk) const;

 private:
  template <typename It>
  void append_range(It first, It last) {
    for (; first != last; ++first) push_back(BlockPtr(*first));
  }
  const_iterator iterator_at(size_type index) const;
  size_type chunk_of(size_type index) const;
  Chunk& own_chunk(size_type chunk);
  const_iterator insert_items(size_type index, std::vector<BlockPtr> items);
  void rebalance(size_type chunk);
  void renumber(size_type from);
  [[nodiscard]] std::uint32_t chunk_summary_at(size_type chunk, unsigned depth) const;
  [[nodiscard]] std::uint32_t summary_at(unsigned depth) const;
  friend std::uint32_t summarize_blocks(const std::vector<BlockPtr>& items, unsigned depth);

  std::vector<Entry> m_entries;
  size_type m_size = 0;
};

/// Afterwards `ptr` is the only owner of its block: kept when it already was,
/// otherwise replaced by a copy. Throws std::logic_error on a null pointer.
/// Pass an element of a list through BlockList::mut (or use mut_block).
Block& make_block_unique(BlockPtr& ptr);
/// Block lists compare element by element by content.
[[nodiscard]] bool blocks_equal(const BlockList& a, const BlockList& b);

struct BlockList::Chunk {
  std::vector<BlockPtr> items;

  Chunk() = default;
  explicit Chunk(std::vector<BlockPtr> from) : items(std::move(from)) {}
};

inline void BlockList::const_iterator::enter(std::size_t chunk) {
  const Entry& entry = m_list->m_entries[chunk];
  m_chunk = chunk;
  m_items = entry.chunk->items.data();
  m_begin = entry.start;
  m_end = entry.start + entry.chunk->items.size();
}

inline std::size_t BlockList::chunk_of(size_type index) const {
  // The last chunk whose start is not after the index.
  std::size_t lo = 0;
  std::size_t hi = m_entries.size();
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (m_entries[mid].start <= index) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

inline BlockList::const_iterator BlockList::iterator_at(size_type index) const {
  const_iterator it;
  it.m_list = this;
  it.m_index = index;
  if (!m_entries.empty()) it.enter(chunk_of(index));
  return it;
}

inline std::uint32_t BlockList::chunk_summary(size_type chunk) const {
  // Walks ask for every chunk's summary; a known one is read here inline.
  const std::uint32_t known = m_entries[chunk].summary.load(std::memory_order_relaxed);
  if (known & Entry::kKnown) return known & ~Entry::kKnown;
  return chunk_summary_at(chunk, 0);
}

inline const BlockPtr& BlockList::operator[](size_type i) const {
  const Entry& entry = m_entries[chunk_of(i)];
  return entry.chunk->items[i - entry.start];
}

}  // namespace inkwright::doc
