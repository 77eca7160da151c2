// Vector and map whose copies share one store until either side changes it,
// for the large document tables (list definitions, secondary stories) that
// every undo step and command backup copies but few commands change.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <doc/record_fields.h>

namespace inkwright::doc {

/// A std::vector with shared storage. Reading through a const object never
/// copies; any access through a non-const object first makes the store
/// private. As with story lists, a pointer or reference taken before a copy
/// of the container must not be written through after it.
template <class T>
class CowVector {
 public:
  using Store = std::vector<T>;
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  CowVector() = default;
  CowVector(Store items) : m_store(items.empty() ? nullptr : std::make_shared<Store>(std::move(items))) {}
  CowVector(std::initializer_list<T> items) : CowVector(Store(items)) {}
  explicit CowVector(size_type count) : CowVector(Store(count)) {}
  template <class It>
  CowVector(It first, It last) : CowVector(Store(first, last)) {}

  /// The whole store, read only.
  [[nodiscard]] const Store& store() const { return m_store ? *m_store : empty_store(); }
  operator const Store&() const { return store(); }

  [[nodiscard]] size_type size() const { return m_store ? m_store->size() : 0; }
  [[nodiscard]] bool empty() const { return size() == 0; }
  [[nodiscard]] const T* data() const { return m_store ? m_store->data() : nullptr; }
  [[nodiscard]] T* data() { return own().data(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  iterator begin() { return own().data(); }
  iterator end() { return own().data() + size(); }
  const T& operator[](size_type i) const { return store()[i]; }
  T& operator[](size_type i) { return own()[i]; }
  const T& at(size_type i) const { return store().at(i); }
  T& at(size_type i) { return own().at(i); }
  const T& front() const { return store().front(); }
  T& front() { return own().front(); }
  const T& back() const { return store().back(); }
  T& back() { return own().back(); }

  void push_back(const T& value) { own().push_back(value); }
  void push_back(T&& value) { own().push_back(std::move(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return own().emplace_back(std::forward<Args>(args)...);
  }
  void pop_back() { own().pop_back(); }
  iterator insert(const_iterator pos, T value) {
    const auto at = pos - begin_of_current();
    Store& items = own();
    return items.data() + (items.insert(items.begin() + at, std::move(value)) - items.begin());
  }
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const auto from = first - begin_of_current();
    const auto to = last - begin_of_current();
    Store& items = own();
    return items.data() + (items.erase(items.begin() + from, items.begin() + to) - items.begin());
  }
  void clear() { m_store.reset(); }
  void reserve(size_type count) { own().reserve(count); }
  void resize(size_type count) { own().resize(count); }

  /// Element by element, even for one store held twice.
  friend bool operator==(const CowVector& a, const CowVector& b) { return a.store() == b.store(); }

 private:
  static const Store& empty_store() {
    static const Store none;
    return none;
  }
  const T* begin_of_current() const { return data(); }
  Store& own() {
    if (!m_store)
      m_store = std::make_shared<Store>();
    else if (m_store.use_count() > 1)
      m_store = std::make_shared<Store>(*m_store);
    return *m_store;
  }

  std::shared_ptr<Store> m_store;
};

/// A std::map with shared storage, on the same terms as CowVector.
template <class K, class V>
class CowMap {
 public:
  using Store = std::map<K, V>;
  using key_type = K;
  using mapped_type = V;
  using value_type = typename Store::value_type;
  using size_type = std::size_t;
  using iterator = typename Store::iterator;
  using const_iterator = typename Store::const_iterator;
  using reverse_iterator = typename Store::reverse_iterator;
  using const_reverse_iterator = typename Store::const_reverse_iterator;

  CowMap() = default;
  CowMap(Store items) : m_store(items.empty() ? nullptr : std::make_shared<Store>(std::move(items))) {}
  CowMap(std::initializer_list<value_type> items) : CowMap(Store(items)) {}

  [[nodiscard]] const Store& store() const { return m_store ? *m_store : empty_store(); }
  operator const Store&() const { return store(); }

  [[nodiscard]] size_type size() const { return store().size(); }
  [[nodiscard]] bool empty() const { return store().empty(); }
  const_iterator begin() const { return store().begin(); }
  const_iterator end() const { return store().end(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  const_reverse_iterator rbegin() const { return store().rbegin(); }
  const_reverse_iterator rend() const { return store().rend(); }
  iterator begin() { return own().begin(); }
  iterator end() { return own().end(); }
  reverse_iterator rbegin() { return own().rbegin(); }
  reverse_iterator rend() { return own().rend(); }

  const_iterator find(const K& key) const { return store().find(key); }
  iterator find(const K& key) { return own().find(key); }
  const_iterator lower_bound(const K& key) const { return store().lower_bound(key); }
  iterator lower_bound(const K& key) { return own().lower_bound(key); }
  const_iterator upper_bound(const K& key) const { return store().upper_bound(key); }
  iterator upper_bound(const K& key) { return own().upper_bound(key); }
  [[nodiscard]] size_type count(const K& key) const { return store().count(key); }
  [[nodiscard]] bool contains(const K& key) const { return store().contains(key); }
  const V& at(const K& key) const { return store().at(key); }
  V& at(const K& key) { return own().at(key); }
  V& operator[](const K& key) { return own()[key]; }

  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    return own().emplace(std::forward<Args>(args)...);
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    return own().try_emplace(key, std::forward<Args>(args)...);
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    return own().insert_or_assign(key, std::forward<M>(value));
  }
  std::pair<iterator, bool> insert(value_type value) { return own().insert(std::move(value)); }
  template <class It>
  void insert(It first, It last) {
    own().insert(first, last);
  }
  size_type erase(const K& key) { return own().erase(key); }
  /// The position may come from a const walk over a store shared at the
  /// time; the key finds it again in the private store.
  iterator erase(const_iterator pos) {
    if (m_store && m_store.use_count() > 1) {
      const K key = pos->first;
      Store& items = own();
      return items.erase(items.find(key));
    }
    return own().erase(pos);
  }
  iterator erase(iterator pos) { return erase(const_iterator(pos)); }
  void clear() { m_store.reset(); }

  friend bool operator==(const CowMap& a, const CowMap& b) { return a.store() == b.store(); }

 private:
  static const Store& empty_store() {
    static const Store none;
    return none;
  }
  Store& own() {
    if (!m_store)
      m_store = std::make_shared<Store>();
    else if (m_store.use_count() > 1)
      m_store = std::make_shared<Store>(*m_store);
    return *m_store;
  }

  std::shared_ptr<Store> m_store;
};

// The record walks (equality, writers, readers) treat them as their stores.
template <class T> struct IsVector<CowVector<T>> : std::true_type {};
template <class K, class V> struct IsMap<CowMap<K, V>> : std::true_type {};

/// Readers that fill a std::map (found through their context's namespace)
/// fill a shared map by way of a store of its own.
template <class C, class K, class V>
auto read_map(C& c, CowMap<K, V>& out) -> decltype(read_map(c, std::declval<std::map<K, V>&>())) {
  std::map<K, V> items;
  auto status = read_map(c, items);
  if (status) out = CowMap<K, V>(std::move(items));
  return status;
}

}  // namespace inkwright::doc
