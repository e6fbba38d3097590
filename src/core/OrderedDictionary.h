#pragma once
// A small dictionary that keeps its keys in insertion order (as the save's dictionaries do).
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    V* Find(const K& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    // Adds the key with the value; false (and nothing changes) when the key is there already.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
