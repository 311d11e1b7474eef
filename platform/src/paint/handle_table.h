// Generation-counted handle slots for painting objects (surfaces, bitmaps,
// pointers). A handle is the slot index + 1 in the low 16 bits and the
// slot's generation in the high 16 bits; freeing a slot bumps its
// generation, so a stale handle never finds a newer object. A slot whose
// generation would wrap is retired instead of reused, which keeps every
// freed handle invalid for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vireo::detail {

template <class T>
class HandleTable {
public:
    // Stores `object` and answers its handle value (0 when the table is full).
    std::uint32_t add(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) return 0;
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        return (index + 1) | (static_cast<std::uint32_t>(slot.generation) << 16);
    }

    // The object of a live handle, else null.
    T* find(std::uint32_t handle) const {
        std::uint32_t index = (handle & 0xFFFFu);
        if (index == 0 || index > slots_.size()) return nullptr;
        const Slot& slot = slots_[index - 1];
        if (slot.generation != (handle >> 16) || !slot.object) return nullptr;
        return slot.object.get();
    }

    // Frees a live handle's object; false for a stale or unknown handle.
    bool remove(std::uint32_t handle) {
        if (!find(handle)) return false;
        release(handle & 0xFFFFu);
        return true;
    }

    // Frees every object; their handles stay invalid.
    void clear() {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) release(i + 1);
    }

    // Calls fn(handle, object) for every live object.
    template <class Fn>
    void forEach(Fn fn) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                fn((i + 1) | (static_cast<std::uint32_t>(slots_[i].generation) << 16), *slots_[i].object);
    }

private:
    static constexpr std::size_t kMaxSlots = 0xFFFF;

    struct Slot {
        std::unique_ptr<T> object;     // the live object, or null when free
        std::uint16_t generation = 1;  // part of the handle; bumped on free
    };

    void release(std::uint32_t index) {
        Slot& slot = slots_[index - 1];
        std::unique_ptr<T> old = std::move(slot.object);  // destroyed after the slot is consistent
        if (slot.generation == 0xFFFF) return;  // retired: never handed out again
        ++slot.generation;
        free_.push_back(index - 1);
    }

    std::vector<Slot> slots_;           // every slot ever used
    std::vector<std::uint32_t> free_;   // indexes of free slots
};

}  // namespace vireo::detail
