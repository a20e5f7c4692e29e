// A flat hash map from two texts, viewed where they are kept, to a value:
// one array of entries in insertion order and one open-addressing array of
// their numbers, so filling it allocates nothing once it has had its size, and
// emptying it keeps the storage for the next fill.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/text.h"

namespace ui {

// A hash of two texts, eight bytes at a time; the last bytes of a text are
// read in at most two loads that may overlap. Never stored: it may differ
// between builds.
inline std::uint64_t hashTextPair(std::string_view first, std::string_view second) noexcept {
    constexpr std::uint64_t k1 = 0x9e3779b97f4a7c15ULL, k2 = 0xc2b2ae3d27d4eb4fULL;
    auto rotl = [](std::uint64_t x, int s) { return (x << s) | (x >> (64 - s)); };
    auto load64 = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    auto load32 = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, 4);
        return static_cast<std::uint64_t>(w);
    };
    std::uint64_t h = (first.size() * k1) ^ (second.size() * k2 + 0x165667b19e3779f9ULL);
    auto step = [&](std::uint64_t w) { h = rotl(h ^ (w * k1), 29) * k2; };
    auto add = [&](std::string_view s) {
        const char* p = s.data();
        std::size_t n = s.size();
        if (n > 8) {
            for (; n > 8; p += 8, n -= 8) step(load64(p));
            step(load64(p + n - 8));
        } else if (n >= 4) {
            step((load32(p) << 32) | load32(p + n - 4));
        } else if (n > 0) {
            const auto* b = reinterpret_cast<const unsigned char*>(p);
            step((std::uint64_t{b[0]} << 16) | (std::uint64_t{b[n >> 1]} << 8) | b[n - 1]);
        } else {
            step(0);
        }
    };
    add(first);
    add(second);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

template <class V>
class TextPairMap {
public:
    struct Entry {
        TextPair key;
        V value;
    };

    // Empties the map; room for expected keys without growing.
    void clear(std::size_t expected = 0) {
        entries_.clear();
        entries_.reserve(expected);
        std::size_t capacity = 16;
        while (capacity < 2 * expected) capacity *= 2;
        if (slots_.size() < capacity) slots_.resize(capacity);
        for (Slot& s : slots_) s.entry = kEmpty;
        mask_ = slots_.size() - 1;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // In insertion order.
    const std::vector<Entry>& entries() const { return entries_; }

    static std::uint64_t hash(TextPair key) { return hashTextPair(key.first, key.second); }

    // The value of key, or null.
    const V* find(TextPair key) const { return find(key, hash(key)); }
    const V* find(TextPair key, std::uint64_t h) const {
        if (slots_.empty()) return nullptr;
        const auto tag = static_cast<std::uint32_t>(h);
        for (std::size_t i = tag & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.entry == kEmpty) return nullptr;
            if (s.tag == tag && entries_[s.entry].key == key) return &entries_[s.entry].value;
        }
    }
    V* find(TextPair key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    // The value of key, added as value when the key is new; true when added.
    std::pair<V*, bool> insert(TextPair key, V value) { return insert(key, hash(key), std::move(value)); }
    std::pair<V*, bool> insert(TextPair key, std::uint64_t h, V value) {
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        const auto tag = static_cast<std::uint32_t>(h);
        for (std::size_t i = tag & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.entry == kEmpty) {
                s.tag = tag;
                s.entry = static_cast<std::uint32_t>(entries_.size());
                entries_.push_back(Entry{key, std::move(value)});
                return {&entries_.back().value, true};
            }
            if (s.tag == tag && entries_[s.entry].key == key) return {&entries_[s.entry].value, false};
        }
    }

    // The value of key, added as V{} when the key is new.
    V& operator[](TextPair key) { return *insert(key, V{}).first; }

private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    struct Slot {
        std::uint32_t tag = 0;  // the low bits of the key's hash: its place, and a quick test
        std::uint32_t entry = kEmpty;
    };

    void grow() {
        std::vector<Slot> bigger(slots_.empty() ? 16 : 2 * slots_.size());
        const std::size_t mask = bigger.size() - 1;
        for (const Slot& s : slots_) {
            if (s.entry == kEmpty) continue;
            std::size_t i = s.tag & mask;
            while (bigger[i].entry != kEmpty) i = (i + 1) & mask;
            bigger[i] = s;
        }
        slots_ = std::move(bigger);
        mask_ = mask;
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

}  // namespace ui
