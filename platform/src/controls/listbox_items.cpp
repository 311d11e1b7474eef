// Item storage of the list box (see listbox_items.h).
#include "listbox_items.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <tuple>

namespace vireo::detail::listbox {

namespace {

// Maps each byte to its lower case form: 'A' (65) becomes 97 and 0xC0 becomes 0xE0, while all
// other bytes map to themselves. The range stops at 0xDE because 0xDF, the sharp s, is already a
// small letter.
constexpr std::array<unsigned char, 256> makeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int folded = c;
        if (c >= 'A' && c <= 'Z') folded = c + 32;
        // Latin-1 capitals (except the multiplication sign) fold too.
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) folded = c + 32;
        table[c] = static_cast<unsigned char>(folded);
    }
    return table;
}
constexpr auto kFold = makeFoldTable();

const char kEmpty[] = "";

// Makes room for one more element, doubling so that growth stays amortised.
template <class V>
void roomForOne(V& v) {
    // Reserving ahead lets a caller do the step that may throw first; adding one element
    // afterwards cannot reallocate. Capacity goes 8, 16, 32; reserving just one more place each
    // time could copy the whole vector on every insertion.
    if (v.size() == v.capacity()) v.reserve(std::max<std::size_t>(8, v.size() * 2));
}

}  // namespace

// The inner cast matters where char is signed: a byte from 0x80 up would otherwise be a negative
// index.
char foldCase(char c) { return static_cast<char>(kFold[static_cast<unsigned char>(c)]); }

// Orders by folded byte value, and a text that is the start of another goes first: "ab" against
// "ABC" gives -1. Accented letters therefore sort after 'z', as 0xC4 folds to 0xE4.
int compareFolded(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = kFold[static_cast<unsigned char>(a[i])];
        unsigned char y = kFold[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// --- TextArena --------------------------------------------------------------

const char* TextArena::store(std::string_view text) {
    // Empty texts share one constant, so they take no arena space and still have a non-null
    // pointer. Other texts are copied without a terminating zero, so the length must be kept
    // beside the pointer.
    if (text.empty()) return kEmpty;
    // With long texts kept apart, moving on to a new chunk wastes less than a quarter of the old
    // one.
    if (text.size() > kChunkSize / 4) {
        // A long text gets a chunk of its own.
        roomForOne(long_);
        auto chunk = std::make_unique_for_overwrite<char[]>(text.size());
        std::memcpy(chunk.get(), text.data(), text.size());
        long_.push_back(std::move(chunk));
        used_ += text.size();
        return long_.back().get();
    }
    // Texts are never split over two chunks. Chunks do not move once allocated, so pointers handed
    // out earlier stay valid while the arena grows.
    if (chunkUsed_ + text.size() > kChunkSize) {
        roomForOne(chunks_);
        if (spare_.empty()) {
            chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunkSize));
        } else {
            chunks_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        current_ = chunks_.back().get();
        chunkUsed_ = 0;
    }
    char* place = current_ + chunkUsed_;
    std::memcpy(place, text.data(), text.size());
    chunkUsed_ += text.size();
    used_ += text.size();
    return place;
}

// Invalidates every pointer that store() gave out for a non-empty text. Ordinary chunks move to
// the spare list for store() to use again; the chunks of long texts are freed at once.
void TextArena::clear() {
    long_.clear();
    try {
        // The reserve is the only step here that can throw, and it comes before the first chunk is
        // moved.
        spare_.reserve(spare_.size() + chunks_.size());
        for (auto& chunk : chunks_) spare_.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
        // No room to keep them: they go back to the system.
    }
    chunks_.clear();
    current_ = nullptr;
    // A chunk that counts as full makes the next non-empty store() fetch a real one, so the null
    // current_ is never written through.
    chunkUsed_ = kChunkSize;
    used_ = 0;
    dead_ = 0;
}

// --- ItemStore --------------------------------------------------------------

ItemStore::ItemStore() = default;

// Turns a list index into a block and an offset in it. The index must be that of an existing item.
// Although const, it remembers the block found in lastBlock_, which the next search starts from.
std::pair<std::size_t, std::size_t> ItemStore::search(int index) const {
    // Sequential access moves on to the next block.
    for (std::size_t b = lastBlock_ + 1; b < lastBlock_ + 2 && b < blocks_.size(); ++b) {
        int offset = index - starts_[b];
        if (offset >= 0 && offset < static_cast<int>(blocks_[b].ids.size())) {
            lastBlock_ = b;
            return {b, static_cast<std::size_t>(offset)};
        }
    }
    // The last block whose first index is not above `index`.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
    // With starts 0, 5, 9 and index 7, upper_bound stops at the 9, so the block is 1 and the
    // offset 7 - 5 = 2.
    std::size_t block = static_cast<std::size_t>(it - starts_.begin()) - 1;
    lastBlock_ = block;
    return {block, static_cast<std::size_t>(index - starts_[block])};
}

// Records, selection flags and handles are indexed by an id that stays with the item; only the ids
// in the blocks follow the list order. The reference holds until records_ grows or is cleared.
ItemStore::Record& ItemStore::record(int index) { return records_[idAt(index)]; }

std::uintptr_t ItemStore::handle(int index) const { return handles_.empty() ? 0 : handles_[idAt(index)]; }

void ItemStore::setHandle(int index, std::uintptr_t handle) {
    // An empty handles_ means that all handles are zero, so lists that use none pay nothing. The
    // first non-zero handle creates an entry for every record, free ones included, since ids index
    // it.
    if (handles_.empty()) {
        if (handle == 0) return;
        handles_.assign(records_.size(), 0);
    }
    handles_[idAt(index)] = handle;
}

bool ItemStore::selected(int index) const { return selected_[idAt(index)] != 0; }

// Returns true only if the flag changed. The block's count and the total must move with the flag,
// because nextSelected() skips blocks and stops early by them.
bool ItemStore::setSelected(int index, bool selected) {
    auto [b, o] = locate(index);
    std::uint8_t& flag = selected_[blocks_[b].ids[o]];
    if ((flag != 0) == selected) return false;
    flag = selected ? 1 : 0;
    int delta = selected ? 1 : -1;
    blocks_[b].selected += delta;
    selectedCount_ += delta;
    return true;
}

// Returns the first selected index above `after`, or -1. Starting with -1 and passing each result
// back in walks the whole selection.
int ItemStore::nextSelected(int after) const {
    if (selectedCount_ == 0) return -1;
    int from = after + 1;
    if (from < 0) from = 0;
    if (from >= count_) return -1;
    auto [b, o] = locate(from);
    for (; b < blocks_.size(); ++b, o = 0) {
        const Block& block = blocks_[b];
        // A block without selected items is passed over without reading its flags. After the first
        // block, the scan begins at offset 0.
        if (block.selected == 0) continue;
        for (std::size_t i = o; i < block.ids.size(); ++i)
            if (selected_[block.ids[i]]) return starts_[b] + static_cast<int>(i);
    }
    return -1;
}

// Makes a record and returns its id, reusing a released one if there is any. `loan` is 0 for a
// text to be copied, else the lender's tag plus one, and then only the pointer is kept: the
// lender's bytes must outlive the record.
std::uint32_t ItemStore::newRecord(std::string_view text, std::uint32_t loan) {
    // Reserve everything first, so a failure leaves the store as it was.
    if (free_.empty()) {
        roomForOne(records_);
        roomForOne(selected_);
        if (!handles_.empty()) roomForOne(handles_);
    }
    if (loan ? !canBorrow(text.size(), loan - 1) : text.size() > kMaxOwned) throw std::bad_alloc();
    // The copy is made before an id is taken from the free list, so a failed allocation loses no
    // id.
    const char* stored = loan ? text.data() : arena_.store(text);
    Record r = Record::make(stored, text.size(), loan);
    if (!free_.empty()) {
        std::uint32_t id = free_.back();
        free_.pop_back();
        records_[id] = r;
        selected_[id] = 0;
        if (!handles_.empty()) handles_[id] = 0;
        return id;
    }
    records_.push_back(r);
    selected_.push_back(0);
    if (!handles_.empty()) handles_.push_back(0);
    return static_cast<std::uint32_t>(records_.size() - 1);
}

// The caller must have taken the item out of the selection counts already, since the flag is
// cleared here. The arena learns only the length, not the place, so the bytes themselves stay
// until a compaction or clear().
void ItemStore::releaseRecord(std::uint32_t id) {
    if (!records_[id].loan()) arena_.release(records_[id].length());
    records_[id] = Record::make(kEmpty, 0, 0);
    selected_[id] = 0;
    if (!handles_.empty()) handles_[id] = 0;
    free_.push_back(id);
}

// Accepts an index from 0 to count_, where count_ appends. The new item starts unselected and with
// handle 0, so no selection count changes.
void ItemStore::insert(int index, std::string_view text, std::uint32_t loan) {
    // Grow every container that may need it before changing anything.
    roomForOne(blocks_);
    roomForOne(starts_);
    if (blocks_.empty()) {
        blocks_.emplace_back();
        starts_.push_back(0);
    }
    std::size_t b;
    std::size_t o;
    // Appending needs its own branch, as no item exists at count_ for locate() to find.
    if (index == count_) {
        b = blocks_.size() - 1;
        o = blocks_[b].ids.size();
        if (o >= kBlockMax) {
            // Appending to a full last block starts a new one.
            Block fresh;
            fresh.ids.reserve(kBlockMax);
            blocks_.push_back(std::move(fresh));
            starts_.push_back(count_);
            ++b;
            o = 0;
        }
    } else {
        std::tie(b, o) = locate(index);
        if (blocks_[b].ids.size() >= kBlockMax) {
            // Split the full block in halves.
            Block upper;
            std::size_t half = kBlockMax / 2;
            upper.ids.reserve(kBlockMax);
            upper.ids.assign(blocks_[b].ids.begin() + static_cast<std::ptrdiff_t>(half), blocks_[b].ids.end());
            for (std::uint32_t id : upper.ids) upper.selected += selected_[id];
            blocks_[b].ids.resize(half);
            blocks_[b].selected -= upper.selected;
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
            starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(b) + 1, starts_[b] + static_cast<int>(half));
            // An offset in the moved half now belongs to the upper block: o == half becomes offset
            // 0 there.
            if (o >= half) {
                ++b;
                o -= half;
            }
        }
    }
    Block& block = blocks_[b];
    roomForOne(block.ids);
    std::uint32_t id = newRecord(text, loan);  // the only step left that may throw
    block.ids.insert(block.ids.begin() + static_cast<std::ptrdiff_t>(o), id);
    // Blocks after this one start one item later; the start of the block itself stays, even when
    // the item goes in at its front.
    for (std::size_t k = b + 1; k < starts_.size(); ++k) ++starts_[k];
    ++count_;
}

void ItemStore::erase(int index) {
    auto [b, o] = locate(index);
    Block& block = blocks_[b];
    std::uint32_t id = block.ids[o];
    // The flag has to be read before releaseRecord() clears it, or the counts would keep an item
    // that is gone.
    if (selected_[id]) {
        --block.selected;
        --selectedCount_;
    }
    releaseRecord(id);
    block.ids.erase(block.ids.begin() + static_cast<std::ptrdiff_t>(o));
    for (std::size_t k = b + 1; k < starts_.size(); ++k) --starts_[k];
    --count_;
    // An emptied block is dropped together with its start, so both vectors stay parallel. The last
    // remaining block is left to clear() below.
    if (block.ids.empty() && blocks_.size() > 1) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        // Merging only up to half of kBlockMax leaves room for insertions, so the block is not
        // split again soon. The start of the merged block does not change.
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(b));
    } else if (b + 1 < blocks_.size() && block.ids.size() + blocks_[b + 1].ids.size() <= kBlockMax / 2) {
        // Merge two small neighbours so deletions do not leave many tiny blocks.
        Block& next = blocks_[b + 1];
        block.ids.insert(block.ids.end(), next.ids.begin(), next.ids.end());
        block.selected += next.selected;
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1);
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    }
    if (count_ == 0) clear();
    else compactIfNeeded();
}

void ItemStore::clear() {
    records_.clear();
    selected_.clear();
    handles_.clear();
    free_.clear();
    blocks_.clear();
    starts_.clear();
    arena_.clear();
    count_ = 0;
    selectedCount_ = 0;
}

// The item keeps its id, and with it its selection and handle. The new text is stored before the
// old one is given up, so a failed allocation leaves the item as it was. A borrowed text becomes
// an owned one.
void ItemStore::setText(int index, std::string_view text) {
    Record& r = record(index);
    if (text.size() > kMaxOwned) throw std::bad_alloc();
    const char* stored = arena_.store(text);
    if (!r.loan()) arena_.release(r.length());
    r = Record::make(stored, text.size(), 0);
    compactIfNeeded();
}

std::uint32_t ItemStore::loan(int index) const { return records_[idAt(index)].loan(); }


// Fills both arrays for n items from `first`, finding the block once and then walking on. All n
// items must exist, as the walk does not check for the end of the list.
void ItemStore::loans(int first, int n, std::string_view* texts, std::uint32_t* loans) const {
    if (n <= 0) return;
    auto [b, o] = locate(first);
    for (int k = 0; k < n; ++b, o = 0) {
        const std::vector<std::uint32_t>& ids = blocks_[b].ids;
        for (; o < ids.size() && k < n; ++o, ++k) {
            const Record& r = records_[ids[o]];
            texts[k] = r.view();
            loans[k] = r.loan();
        }
    }
    // The loop has already stepped past the last block it read, hence the minus one.
    lastBlock_ = b - 1;
}

// Replaces the item's own copy with the lender's, but only if both have the same bytes; otherwise
// it returns false and changes nothing. The tag is kept plus one, so that tag 0 differs from an
// owned text.
bool ItemStore::lend(int index, std::string_view text, std::uint32_t tag) {
    Record& r = record(index);
    if (!canBorrow(text.size(), tag) || text != r.view()) return false;
    if (!r.loan()) arena_.release(r.length());
    // An empty slice keeps its place too: the lender finds its text by it.
    r = Record::make(text.data(), text.size(), tag + 1);
    compactIfNeeded();
    return true;
}

// Ends a loan by copying the text into the arena. The copy is finished before the record changes,
// so if it throws, the loan still stands.
void ItemStore::own(int index) {
    Record& r = record(index);
    if (!r.loan()) return;
    r = Record::make(arena_.store(r.view()), r.length(), 0);
}

// Copies the owned texts into a new arena and drops the old one, which invalidates pointers and
// views to owned texts taken earlier.
void ItemStore::compactIfNeeded() {
    if (!arena_.wantsCompaction()) return;
    try {
        TextArena fresh;
        // Borrowed texts are not the arena's: they stay where their lender
        // keeps them.
        std::vector<const char*> moved(records_.size(), nullptr);
        // Two passes: no record is redirected until every copy has succeeded, otherwise a failure
        // midway would leave records pointing into the discarded new arena. Released records hold
        // an empty text and cost no space.
        for (std::size_t id = 0; id < records_.size(); ++id)
            if (!records_[id].loan()) moved[id] = fresh.store(records_[id].view());
        for (std::size_t id = 0; id < records_.size(); ++id)
            if (!records_[id].loan()) records_[id].point(moved[id]);
        arena_ = std::move(fresh);
    } catch (const std::bad_alloc&) {
        // Keep the old arena: it is larger than needed but intact.
    }
}

// order[i] is the old index of the item that goes to place i: A, B, C with 2, 0, 1 becomes C, A,
// B. A wrong length, an index out of range or a duplicate returns false with the list unchanged.
bool ItemStore::permute(const std::int32_t* order, int n) {
    if (!order || n != count_) return false;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(count_), 0);
    for (int i = 0; i < n; ++i) {
        std::int32_t from = order[i];
        if (from < 0 || from >= count_ || seen[static_cast<std::size_t>(from)]) return false;
        seen[static_cast<std::size_t>(from)] = 1;
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(static_cast<std::size_t>(count_));
    for (const Block& block : blocks_) ids.insert(ids.end(), block.ids.begin(), block.ids.end());
    // The new blocks are built whole before anything is replaced: the
    // records, texts, handles and selection flags stay where they are and
    // only the order of their ids changes, so every item keeps them.
    std::vector<Block> blocks;
    std::vector<int> starts;
    blocks.reserve(static_cast<std::size_t>(count_) / kBlockMax + 1);
    starts.reserve(blocks.capacity());
    for (int i = 0; i < n; ++i) {
        if (blocks.empty() || blocks.back().ids.size() >= kBlockMax) {
            blocks.emplace_back();
            blocks.back().ids.reserve(kBlockMax);
            starts.push_back(i);
        }
        std::uint32_t id = ids[static_cast<std::size_t>(order[i])];
        blocks.back().ids.push_back(id);
        blocks.back().selected += selected_[id];
    }
    if (blocks.empty()) return true;  // no items: nothing to move
    blocks_ = std::move(blocks);
    starts_ = std::move(starts);
    // The blocks were cut anew, so the remembered block number no longer means anything.
    lastBlock_ = 0;
    return true;
}

// Expects the items to be sorted already in the same direction. Equal texts go behind those
// present: "B" into a, b, b, c gives 3.
int ItemStore::sortedPosition(std::string_view text, bool descending) const {
    // True when `text` goes before `item`.
    auto before = [&](std::uint32_t id) {
        int c = compareFolded(text, records_[id].view());
        return descending ? c > 0 : c < 0;
    };
    if (count_ == 0) return 0;
    // First block whose first item comes after the text; the place is in the
    // block before it.
    std::size_t lo = 0;
    std::size_t hi = blocks_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (!blocks_[mid].ids.empty() && before(blocks_[mid].ids.front())) hi = mid;
        else lo = mid + 1;
    }
    // The text goes before the very first item, so there is no earlier block to look in.
    if (lo == 0) return 0;
    std::size_t b = lo - 1;
    const auto& ids = blocks_[b].ids;
    auto it = std::partition_point(ids.begin(), ids.end(), [&](std::uint32_t id) { return !before(id); });
    return starts_[b] + static_cast<int>(it - ids.begin());
}

}  // namespace vireo::detail::listbox
