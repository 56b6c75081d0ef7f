#pragma once
// A map from text keys to values that keeps the order in which keys were first stored.

#include <string>
#include <utility>
#include <vector>

template <typename V>
class Dictionary {
public:
    void setValue(const std::string& key, V value)
    {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(key, std::move(value));
    }
    // Adds an entry under a key the caller knows is new, without looking for it.
    void append(const std::string& key, V value) { entries_.emplace_back(key, std::move(value)); }
    bool hasKey(const std::string& key) const { return find(key) != nullptr; }
    const V* find(const std::string& key) const
    {
        for (const auto& entry : entries_) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    V* find(const std::string& key)
    {
        return const_cast<V*>(static_cast<const Dictionary*>(this)->find(key));
    }
    bool remove(const std::string& key)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }
    const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, V>> entries_;
};
