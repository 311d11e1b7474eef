// Item storage of the list box: texts, item handles and selection flags.
//
// Items live in blocks of at most kBlockMax item ids, so an insertion in the
// middle of 32,767 items moves a few hundred ids, not the whole list. Texts
// are kept in a chunked arena. Each block counts its selected items, so a
// walk over the selection skips unselected stretches block by block.
//
// An item may also borrow its text: a slice of a text the list box's owner
// keeps (a control made of list boxes that stores each row once). A
// borrowed text is never copied, counted or moved by the arena; the record
// keeps a tag of the lender's choosing beside it, by which the lender finds
// the whole text the slice belongs to when it moves or replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "vireo.h"

namespace vireo::detail::listbox {

// Texts of all items, packed in large chunks that never move.
class TextArena {
public:
    // Copies the text into the arena and answers its stable address.
    const char* store(std::string_view text);
    // Records that a stored text of `length` bytes is no longer used.
    void release(std::size_t length) { dead_ += length; }
    // True when most of the arena holds dropped texts.
    bool wantsCompaction() const { return dead_ > kChunkSize && dead_ > live(); }
    std::size_t live() const { return used_ - dead_; }
    // Drops every text. The normal chunks are kept for the texts stored
    // next, as a vector keeps its capacity: a list emptied and filled again
    // reuses them instead of handing the memory back to the system and
    // faulting it in anew.
    void clear();

private:
    static constexpr std::size_t kChunkSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> chunks_;  // normal chunks in use, newest last
    std::vector<std::unique_ptr<char[]>> spare_;   // normal chunks kept by clear(), not in use
    std::vector<std::unique_ptr<char[]>> long_;    // chunks of one long text each
    std::size_t chunkUsed_ = kChunkSize;           // bytes used in the newest normal chunk
    char* current_ = nullptr;                      // the newest normal chunk
    std::size_t used_ = 0;                         // bytes handed out in total
    std::size_t dead_ = 0;                         // bytes of dropped texts
};

// The ordered list of items.
class ItemStore {
public:
    ItemStore();
    int count() const { return count_; }
    std::string_view text(int index) const;
    std::uintptr_t handle(int index) const;
    // May throw std::bad_alloc for the first handle other than 0, leaving
    // the store unchanged.
    void setHandle(int index, std::uintptr_t handle);
    bool selected(int index) const;
    // Sets the selection flag; answers true when it changed.
    bool setSelected(int index, bool selected);
    int selectedCount() const { return selectedCount_; }
    // The first selected index after `after` (-1: from the start), or -1.
    int nextSelected(int after) const;

    // The longest text an item owns, the longest borrowed slice and the
    // largest lender's tag: the item records are small.
    static constexpr std::uint32_t kMaxOwned = 0x7FFFFFFF;
    static constexpr std::uint32_t kMaxSlice = kMaxLoanSlice;
    static constexpr std::uint32_t kMaxTag = kMaxLoanTag;
    static bool canBorrow(std::size_t length, std::uint32_t tag) { return length <= kMaxSlice && tag <= kMaxTag; }

    // Inserts at `index` (0..count). May throw std::bad_alloc (also for a
    // text longer than kMaxOwned), leaving the store unchanged. A `loan`
    // other than 0 (1 + a tag canBorrow allows, with the text's length)
    // inserts a borrowed text, which must outlive the item or its next
    // lend/own.
    void insert(int index, std::string_view text, std::uint32_t loan = 0);
    // 0 for an item that owns its text; for a borrowed one, 1 + the
    // lender's tag.
    std::uint32_t loan(int index) const;
    // The text and loan of an item in one lookup.
    std::uint32_t loanAt(int index, std::string_view* text) const;
    // The texts and loans of `n` items from `first` (both in range), walked
    // block by block: a reader of many rows pays no lookup per item.
    void loans(int first, int n, std::string_view* texts, std::uint32_t* loans) const;
    // Makes the item borrow `text`, which must read as its text reads now
    // (false, nothing changed, when it does not or canBorrow refuses), with
    // the lender's `tag`. Its own text, if it had one, is dropped.
    bool lend(int index, std::string_view text, std::uint32_t tag);
    // Gives a borrowed item a copy of its text of its own. May throw
    // std::bad_alloc, leaving the item unchanged.
    void own(int index);
    void erase(int index);
    void clear();
    // May throw std::bad_alloc, leaving the item unchanged.
    void setText(int index, std::string_view text);
    // Puts the items in a new order: order[i] is the index, before, of the
    // item that goes to place i. False, with nothing changed, unless `n` is
    // the count and `order` names every index once. May throw
    // std::bad_alloc, leaving the store unchanged.
    bool permute(const std::int32_t* order, int n);
    // Where a text goes in a list kept in ascending (or descending) order,
    // after all items that compare equal to it.
    int sortedPosition(std::string_view text, bool descending) const;

private:
    // 12 bytes an item: the address is kept in two halves, so the records
    // pack without padding.
    struct Record {
        std::uint32_t at[2];  // the text's address (in the arena, or borrowed; not terminated)
        std::uint32_t shape;  // owned: the length; borrowed (kBorrowed set): tag << 15 | length
        const char* text() const {
            const char* p;
            std::memcpy(&p, at, sizeof p);
            return p;
        }
        // Without a branch: an owned length keeps 31 bits, a slice's 15.
        std::uint32_t length() const { return shape & (0x7FFFFFFFu >> ((shape >> 31) << 4)); }
        // 0 for an owned text, else 1 + the lender's tag.
        std::uint32_t loan() const { return shape & kBorrowed ? (shape >> 15 & kMaxTag) + 1 : 0; }
        std::string_view view() const { return {text(), length()}; }
        void point(const char* p) { std::memcpy(at, &p, sizeof p); }
        // `length` at most kMaxOwned; for a loan, at most kMaxSlice and the
        // loan at most kMaxTag + 1.
        static Record make(const char* p, std::size_t length, std::uint32_t loan) {
            Record r;
            r.point(p);
            r.shape = loan ? kBorrowed | (loan - 1) << 15 | static_cast<std::uint32_t>(length)
                           : static_cast<std::uint32_t>(length);
            return r;
        }
    };
    static constexpr std::uint32_t kBorrowed = 0x80000000u;
    static_assert(sizeof(Record) == 12);
    static_assert(kMaxSlice == 0x7FFFFFFFu >> 16, "Record::length masks a slice's length to 15 bits");
    struct Block {
        std::vector<std::uint32_t> ids;  // record ids in list order
        int selected = 0;                // selected items in this block
    };
    static constexpr std::size_t kBlockMax = 512;

    // The block holding `index` and the offset inside it: the block of the
    // last lookup is tried inline, any other is searched.
    std::pair<std::size_t, std::size_t> locate(int index) const;
    std::pair<std::size_t, std::size_t> search(int index) const;
    // The record id at `index`.
    std::uint32_t idAt(int index) const;
    Record& record(int index);
    std::uint32_t newRecord(std::string_view text, std::uint32_t loan);
    void releaseRecord(std::uint32_t id);
    void compactIfNeeded();

    std::vector<Record> records_;      // records by id
    // Selection flags by id, apart from the records: selecting and walking
    // the selection read and write one byte per item.
    std::vector<std::uint8_t> selected_;
    // Item handles by id, apart from the records and empty until a handle
    // other than 0 is set: most lists never use handles, and the records
    // stay half as large. When not empty, as long as records_.
    std::vector<std::uintptr_t> handles_;
    std::vector<std::uint32_t> free_;  // ids of released records
    std::vector<Block> blocks_;        // the list, block by block
    std::vector<int> starts_;          // index of the first item of each block
    TextArena arena_;                  // storage of all texts
    mutable std::size_t lastBlock_ = 0; // block of the last lookup (walks hit it again)
    int count_ = 0;                    // number of items
    int selectedCount_ = 0;            // number of selected items
};

inline std::pair<std::size_t, std::size_t> ItemStore::locate(int index) const {
    if (lastBlock_ < blocks_.size()) {
        // An index before the block's start wraps to a large offset.
        auto offset = static_cast<std::size_t>(index - starts_[lastBlock_]);
        if (offset < blocks_[lastBlock_].ids.size()) return {lastBlock_, offset};
    }
    return search(index);
}

inline std::uint32_t ItemStore::idAt(int index) const {
    auto [b, o] = locate(index);
    return blocks_[b].ids[o];
}

inline std::string_view ItemStore::text(int index) const {
    return records_[idAt(index)].view();
}

inline std::uint32_t ItemStore::loanAt(int index, std::string_view* text) const {
    const Record& r = records_[idAt(index)];
    *text = r.view();
    return r.loan();
}

// Case-insensitive comparison of Latin-1 texts (negative, zero, positive).
int compareFolded(std::string_view a, std::string_view b);
char foldCase(char c);

}  // namespace vireo::detail::listbox
