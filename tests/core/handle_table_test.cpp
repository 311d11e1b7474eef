// The generation-counted handle table behind window and painting handles:
// stale handles find nothing, used-up slots are retired, a full table
// answers 0, and an owning table frees its objects exactly once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "handle_table.h"

using vireo::detail::HandleTable;

namespace {

// Counts live instances, so a test sees when an owning table frees them.
struct Counted {
    // One count shared by the whole program, so a test that checks exact numbers sets it to zero
    // first, with no instance alive.
    static inline int live = 0;
    int value;
    explicit Counted(int v) : value(v) { ++live; }
    ~Counted() { --live; }
};

using Owned = HandleTable<Counted, std::unique_ptr<Counted>, 16>;
using Borrowed = HandleTable<int, int*, 20, 0xFFFF0>;
using Tiny = HandleTable<int, int*, 2>;  // three slots, generations up to 2^30 - 1

}  // namespace

TEST(HandleTable, handlesHoldIndexAndGenerationSplitAtTheIndexBits) {
    int a = 0, b = 0;
    Borrowed windows;
    Owned paint;
    std::uint32_t window = windows.add(&a);
    std::uint32_t surface = paint.add(std::make_unique<Counted>(1));
    // The index sits in the low bits and the generation above it. With 20 index bits, slot 1 in
    // generation 1 is 0x100001; with 16 bits the same pair is 0x10001.
    EXPECT_EQ(window, 1u | (1u << 20)) << "20 index bits, slot 0 never used";
    EXPECT_EQ(surface, 1u | (1u << 16)) << "16 index bits, slot 0 never used";
    EXPECT_TRUE(windows.remove(window));
    EXPECT_TRUE(paint.remove(surface));
    EXPECT_EQ(windows.add(&b), 1u | (2u << 20)) << "the slot comes back with the next generation";
    EXPECT_EQ(paint.add(std::make_unique<Counted>(2)), 1u | (2u << 16));
}

TEST(HandleTable, staleUnknownAndNullHandlesFindNothing) {
    int a = 0, b = 0;
    Borrowed table;
    std::uint32_t first = table.add(&a);
    ASSERT_TRUE(table.remove(first));
    std::uint32_t second = table.add(&b);  // same slot, new generation
    struct Case {
        const char* name;
        std::uint32_t handle;
    };
    // The live handle is slot 1 in generation 2. Adding 5 keeps that generation but names slot 6,
    // which was never handed out; the wrong generation names the live slot with 7 instead of 2.
    const Case cases[] = {
        {"removed handle", first},
        {"null handle", 0},
        {"index past the end", second + 5},
        {"wrong generation", (second & Borrowed::kIndexMask) | (7u << 20)},
        {"all bits set", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.get(c.handle), nullptr) << c.name;
        EXPECT_FALSE(table.remove(c.handle)) << c.name;
    }
    // The refused removals must not touch the live entry, although the first handle names the same
    // slot.
    EXPECT_EQ(table.get(second), &b);
}

TEST(HandleTable, aSlotWhoseGenerationIsUsedUpIsRetired) {
    // 30 index bits leave two for the generation, and with 0 not given out by add, a slot serves
    // three times.
    HandleTable<int, int*, 30> table;  // generations 1..3
    int a = 0;
    std::uint32_t handles[3];
    for (std::uint32_t& h : handles) {
        h = table.add(&a);
        EXPECT_EQ(h & 0x3FFFFFFFu, 1u) << "slot 1 is reused while generations remain";
        table.remove(h);
    }
    // Generation 3 was the last that two bits can hold. Starting over on slot 1 would make the
    // first old handle valid again, so the table moves on to slot 2.
    std::uint32_t next = table.add(&a);
    EXPECT_EQ(next & 0x3FFFFFFFu, 2u) << "slot 1 never comes back";
    for (std::uint32_t h : handles) EXPECT_EQ(table.get(h), nullptr);
}

TEST(HandleTable, aFullTableAnswersZeroAndMaxIndexIsKept) {
    int a = 0;
    // The same pointer is added each time: the table does not look for duplicates, and each add
    // takes a slot of its own.
    Tiny tiny;
    EXPECT_NE(tiny.add(&a), 0u);
    EXPECT_NE(tiny.add(&a), 0u);
    EXPECT_NE(tiny.add(&a), 0u);
    EXPECT_EQ(tiny.add(&a), 0u) << "slots 1..3 used, slot 0 never";

    // Four index bits could number slots up to 15; the last template argument stops the table at
    // 2, so the third add fails.
    HandleTable<int, int*, 4, 2> capped;  // indexes up to 2 only
    EXPECT_NE(capped.add(&a), 0u);
    EXPECT_NE(capped.add(&a), 0u);
    EXPECT_EQ(capped.add(&a), 0u);
}

TEST(HandleTable, anOwningTableFreesOnRemoveClearAndResetOnce) {
    Counted::live = 0;
    {
        // The inner scope ends the table's life before the last check of the count.
        Owned table;
        std::uint32_t a = table.add(std::make_unique<Counted>(1));
        std::uint32_t b = table.add(std::make_unique<Counted>(2));
        table.add(std::make_unique<Counted>(3));
        EXPECT_EQ(Counted::live, 3);
        EXPECT_TRUE(table.remove(a));
        EXPECT_FALSE(table.remove(a));
        EXPECT_EQ(Counted::live, 2);

        int seen = 0;
        // Only the objects with values 2 and 3 are left, so a sum of 5 shows that the removed one
        // is skipped.
        table.forEach([&](std::uint32_t handle, const Counted& c) {
            EXPECT_EQ(table.get(handle), &c);
            seen += c.value;
        });
        EXPECT_EQ(seen, 5);

        table.clear();
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(table.get(b), nullptr) << "clear keeps generations: old handles stay dead";
        std::uint32_t again = table.add(std::make_unique<Counted>(4));
        EXPECT_NE(again, b);
        EXPECT_NE(again, a);
        table.add(std::make_unique<Counted>(5));
    }
    EXPECT_EQ(Counted::live, 0) << "the table's destruction frees what it still holds";
}

TEST(HandleTable, resetStartsHandleValuesOverAndFixedSlotsUseGenerationZero) {
    int a = 0, desktop = 0;
    Borrowed table;
    std::uint32_t first = table.add(&a);
    table.remove(first);
    table.reset();
    EXPECT_EQ(table.addFixed(1, &desktop), 1u);
    EXPECT_EQ(table.get(1), &desktop);
    // The fixed entry occupies slot 1, so add takes slot 2.
    EXPECT_EQ(table.add(&a), 2u | (1u << 20)) << "after reset the next slot starts at generation 1";
    // The old handle names slot 1 in generation 1, but the fixed entry there has generation 0, so
    // they do not match.
    EXPECT_EQ(table.get(first), nullptr);
}
