// A table of objects addressed by 32-bit handles with generation counters,
// used for windows and for painting objects alike.
//
// The low IndexBits of a handle are a slot index, the remaining high bits
// the slot's generation. Releasing an object bumps the generation, so an old
// handle never finds a later object; a slot whose generation is used up is
// retired and never reused. Slot 0 is never used, so 0 stays the null handle.
//
// Holder says who owns the objects: a raw pointer (T*) leaves them to the
// caller, std::unique_ptr<T> makes the table free them on remove and clear.
// MaxIndex caps the slot indexes, for callers that keep some handle values
// for themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vireo::detail {

template <class T, class Holder, std::uint32_t IndexBits, std::uint32_t MaxIndex = (1u << IndexBits) - 1>
class HandleTable {
    static_assert(IndexBits > 0 && IndexBits < 32, "a handle needs index and generation bits");
    static_assert(MaxIndex < (1u << IndexBits), "slot indexes must fit their bits");

public:
    static constexpr std::uint32_t kIndexMask = (1u << IndexBits) - 1;
    static constexpr std::uint32_t kMaxGeneration = 0xFFFFFFFFu >> IndexBits;

    // Stores `object` and answers its handle, or 0 when the table is full.
    std::uint32_t add(Holder object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.empty()) slots_.emplace_back();  // slot 0: never used
            if (slots_.size() > MaxIndex) return 0;
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.object = std::move(object);
        return handleOf(index);
    }

    // Adds at a fixed slot with generation 0 (for well-known handles such as
    // the desktop). The slot must be unused.
    std::uint32_t addFixed(std::uint32_t index, Holder object) {
        if (slots_.size() <= index) slots_.resize(index + 1);
        slots_[index].object = std::move(object);
        slots_[index].generation = 0;
        return index;
    }

    // The object of a live handle, else null.
    T* get(std::uint32_t handle) const {
        std::uint32_t index = handle & kIndexMask;
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        if (!s.object || s.generation != (handle >> IndexBits)) return nullptr;
        return std::to_address(s.object);
    }

    // Releases a live handle (freeing its object when the table owns it);
    // false for a stale or unknown handle.
    bool remove(std::uint32_t handle) {
        if (!get(handle)) return false;
        release(handle & kIndexMask);
        return true;
    }

    // Releases every object; their handles stay invalid.
    void clear() {
        for (std::uint32_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].object) release(i);
    }

    // Releases every object and forgets the generations, so handle values
    // start over as in a new table.
    void reset() {
        slots_.clear();
        free_.clear();
    }

    // Calls fn(handle, object) for every live object.
    template <class Fn>
    void forEach(Fn fn) const {
        for (std::uint32_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].object) fn(handleOf(i), *slots_[i].object);
    }

private:
    struct Slot {
        Holder object{};               // the live object, or null when free
        std::uint32_t generation = 1;  // part of the handle; bumped on release
    };

    std::uint32_t handleOf(std::uint32_t index) const { return index | (slots_[index].generation << IndexBits); }

    void release(std::uint32_t index) {
        Slot& s = slots_[index];
        [[maybe_unused]] Holder old = std::exchange(s.object, Holder{});  // freed after the slot is consistent
        if (s.generation >= kMaxGeneration) return;       // retired: never handed out again
        ++s.generation;
        free_.push_back(index);
    }

    std::vector<Slot> slots_;          // every slot ever used; slot 0 stays empty
    std::vector<std::uint32_t> free_;  // indexes of free slots
};

}  // namespace vireo::detail
