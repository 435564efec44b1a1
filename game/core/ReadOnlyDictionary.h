#pragma once
// A read-only view of a map: reads pass through to the wrapped map; every change fails with
// "This dictionary is read-only".
#include <map>
#include <stdexcept>
#include <utility>

template <class K, class V, class Map = std::map<K, V>>
class ReadOnlyDictionary {
  public:
    explicit ReadOnlyDictionary(const Map& wrapped) : map_(&wrapped) {}

    const V& operator[](const K& key) const {
        return map_->at(key);
    }  // throws std::out_of_range when missing
    const V& at(const K& key) const { return map_->at(key); }
    bool ContainsKey(const K& key) const { return map_->find(key) != map_->end(); }
    bool TryGetValue(const K& key, V& out) const {
        auto it = map_->find(key);
        if (it == map_->end()) return false;
        out = it->second;
        return true;
    }
    std::size_t Count() const { return map_->size(); }
    auto begin() const { return map_->begin(); }
    auto end() const { return map_->end(); }
    auto find(const K& key) const { return map_->find(key); }

    [[noreturn]] void Add(const K&, const V&) { Fail(); }
    [[noreturn]] void Remove(const K&) { Fail(); }
    [[noreturn]] void Set(const K&, const V&) { Fail(); }
    [[noreturn]] void Clear() { Fail(); }

  private:
    [[noreturn]] static void Fail() { throw std::logic_error("This dictionary is read-only"); }
    const Map* map_;
};
