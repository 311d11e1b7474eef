// A table of objects addressed by 32-bit handles with generation counters.
// The low 20 bits of a handle are a slot index, the next 12 bits the slot's
// generation. Releasing an object bumps the generation, so an old handle
// never finds a later object; a slot whose generation is used up is retired
// and never reused. Slot 0 is never used, so 0 stays the null handle.
#pragma once

#include <cstdint>
#include <vector>

namespace vireo::detail {

template <class T>
class HandleTable {
public:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxGeneration = 0xFFFu;
    static constexpr std::uint32_t kMaxIndex = 0xFFFF0u;  // keeps clear of special handle values

    // Stores `object` and answers its handle, or 0 when the table is full.
    std::uint32_t add(T* object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.empty()) slots_.push_back({});  // slot 0: never used
            if (slots_.size() > kMaxIndex) return 0;
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.object = object;
        return index | (s.generation << kIndexBits);
    }

    // Adds at a fixed slot with generation 0 (for well-known handles such as
    // the desktop). The slot must be unused.
    std::uint32_t addFixed(std::uint32_t index, T* object) {
        if (slots_.size() <= index) slots_.resize(index + 1);
        slots_[index].object = object;
        slots_[index].generation = 0;
        return index;
    }

    T* get(std::uint32_t handle) const {
        std::uint32_t index = handle & kIndexMask;
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        if (s.object == nullptr || s.generation != (handle >> kIndexBits)) return nullptr;
        return s.object;
    }

    // Releases the handle; the object itself belongs to the caller.
    void remove(std::uint32_t handle) {
        std::uint32_t index = handle & kIndexMask;
        if (index == 0 || index >= slots_.size()) return;
        Slot& s = slots_[index];
        if (s.object == nullptr || s.generation != (handle >> kIndexBits)) return;
        s.object = nullptr;
        if (s.generation < kMaxGeneration) {
            ++s.generation;
            free_.push_back(index);
        }
    }

    template <class F>
    void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.object) f(s.object);
    }

    void clear() {
        slots_.clear();
        free_.clear();
    }

private:
    struct Slot {
        T* object = nullptr;           // live object or null
        std::uint32_t generation = 1;  // part of the handle
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace vireo::detail
