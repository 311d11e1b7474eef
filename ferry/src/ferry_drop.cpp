// The drop: the dragged item is carried to the target list at the gap under
// the pointer, in the mode the target's owner chose, and both owners are
// told. Owners run inside the notifications and may destroy either list;
// after every message that can reach them the drop checks that both lists
// are still there, and touches the source's record only before the first.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ferry_internal.h"

using namespace vireo;

namespace {

// Longest text a text query can carry: its size is a signed 16-bit value
// that counts the terminating zero.
constexpr std::uint32_t kMaxText = 32766;

// What the drop works on, copied out of the source's record.
struct Drop {
    Window source;                 // the list the item comes from
    Window target;                 // the list the item goes to
    std::uint16_t mode = 0;        // FERRYMODE_
    bool sameList = false;         // the item stays in its own list
    std::int16_t insertAt = 0;     // gap in the target, then the new item's index
    std::int16_t dragged = 0;      // the item's index in the source
    std::int16_t targetLast = 0;   // the target's last index before the drop
    std::uintptr_t handle = 0;     // the item's handle
    MResult length = 0;            // the length of the item's text

    bool alive() const { return isWindow(source) && isWindow(target); }
};

// Drawing of both lists is held while the items change, so each repaints
// once; lists destroyed meanwhile are skipped when it is resumed.
class HeldDrawing {
public:
    explicit HeldDrawing(const Drop& drop) : source_(drop.source), target_(drop.target) {
        enableWindowUpdate(source_, false);
        enableWindowUpdate(target_, false);
    }
    ~HeldDrawing() { resume(); }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;
    void resume() {
        if (!held_) return;
        held_ = false;
        if (isWindow(source_)) enableWindowUpdate(source_, true);
        if (isWindow(target_)) enableWindowUpdate(target_, true);
    }

private:
    Window source_;
    Window target_;
    bool held_ = true;
};

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using TextBuffer = std::unique_ptr<char, FreeText>;

// Reads the whole text of item `index` of `list`, `length` set to its
// length; null when it is longer than a text query carries, cannot be read
// whole, no memory is left, or the list went meanwhile.
TextBuffer readItemText(Window list, std::int16_t index, MResult* length) {
    *length = sendMessage(list, LIST_QUERYITEMTEXTLENGTH, lowParam(index), 0);
    if (!isWindow(list) || *length > kMaxText) return nullptr;
    TextBuffer text(static_cast<char*>(std::malloc(*length + 1)));
    if (!text) return nullptr;
    MResult copied = sendMessage(list, LIST_QUERYITEMTEXT,
                                 vireo::makeParam(static_cast<std::uint16_t>(index),
                                                  static_cast<std::uint16_t>(*length + 1)),
                                 paramFromPtr(text.get()));
    if (!isWindow(list) || copied != *length) return nullptr;
    return text;
}

// Whether item `index` of `list` is the carried item: the same text and handle.
bool isCarried(Window list, std::int16_t index, const Drop& drop, const char* text) {
    if (sendMessage(list, LIST_QUERYITEMHANDLE, lowParam(index), 0) != drop.handle || !isWindow(list)) return false;
    MResult length = 0;
    TextBuffer found = readItemText(list, index, &length);
    return found && length == drop.length && std::memcmp(found.get(), text, static_cast<std::size_t>(length)) == 0;
}

// Finds the carried item in `list` again after owners had their say: they
// may have inserted or deleted rows, or changed the selection. It is looked
// for at `expected` first, then ever farther above and below, skipping
// `skip` (the new copy in the same list); LIST_NONE when it is gone, or
// the list with it.
std::int16_t findCarried(Window list, const Drop& drop, const char* text, std::int16_t expected, std::int16_t skip) {
    std::int16_t count = ferry::detail::ask16(list, LIST_QUERYITEMCOUNT);
    if (!isWindow(list) || count <= 0) return LIST_NONE;
    expected = std::clamp<std::int16_t>(expected, 0, static_cast<std::int16_t>(count - 1));
    auto matches = [&](std::int32_t index) {
        return index >= 0 && index < count && index != skip &&
               isCarried(list, static_cast<std::int16_t>(index), drop, text);
    };
    if (matches(expected)) return expected;
    for (std::int32_t distance = 1; distance < count && isWindow(list); ++distance) {
        if (matches(expected - distance)) return static_cast<std::int16_t>(expected - distance);
        if (!isWindow(list)) break;
        if (matches(expected + distance)) return static_cast<std::int16_t>(expected + distance);
    }
    return LIST_NONE;
}

// Steps from the copy of the item to the final notification.
MResult carry(Drop drop) {
    using ferry::detail::notifyOwner;
    TextBuffer text = readItemText(drop.source, drop.dragged, &drop.length);
    if (!drop.alive()) return 1;
    if (!text) {
        // Nothing is dropped rather than a cut or empty item.
        ferry::detail::refusedTone();
        return 1;
    }
    drop.handle = sendMessage(drop.source, LIST_QUERYITEMHANDLE, lowParam(drop.dragged), 0);
    if (!drop.alive()) return 1;
    if (drop.insertAt > drop.targetLast) drop.insertAt = LIST_END;

    HeldDrawing held(drop);
    if (drop.mode != FERRYMODE_REMOVE) {
        std::int16_t inserted = ferry::detail::ask16(drop.target, LIST_INSERTITEM, lowParam(drop.insertAt),
                                                     paramFromPtr(text.get()));
        if (!drop.alive()) return 1;
        if (inserted < 0) {
            // The target took nothing (full, or out of memory): the source keeps its item.
            held.resume();
            ferry::detail::refusedTone();
            return 1;
        }
        drop.insertAt = inserted;
        sendMessage(drop.target, LIST_SETITEMHANDLE, lowParam(drop.insertAt), drop.handle);
        if (!drop.alive()) return 1;
    }
    // Where the dragged item should be now: one further down when the copy
    // went in above it in the same list.
    std::int16_t expected = drop.dragged;
    if (drop.sameList && drop.mode != FERRYMODE_REMOVE && drop.insertAt <= drop.dragged) ++expected;

    if (drop.mode == FERRYMODE_MOVE && !drop.sameList) {
        notifyOwner(drop.source, FERRYN_MOVEDOUT, paramFromWindow(drop.target));
        // The item is deleted only while its copy lives in the target.
        if (!drop.alive()) return 1;
    } else if (drop.mode == FERRYMODE_REMOVE) {
        notifyOwner(drop.source, FERRYN_REMOVED, paramFromWindow(drop.target));
        if (!isWindow(drop.source)) return 1;
    }

    if (drop.mode != FERRYMODE_COPY) {
        // The item carried goes, whatever the selection says now; an item
        // the owner deleted itself is not looked for in another's place.
        std::int16_t skip = drop.sameList && drop.mode == FERRYMODE_MOVE ? drop.insertAt : LIST_NONE;
        std::int16_t gone = findCarried(drop.source, drop, text.get(), expected, skip);
        if (!isWindow(drop.source)) return 1;
        if (gone != LIST_NONE) {
            sendMessage(drop.source, LIST_DELETEITEM, lowParam(gone), 0);
            if (!isWindow(drop.source)) return 1;
            if (drop.sameList && gone < drop.insertAt) --drop.insertAt;
        }
    }
    if (drop.mode == FERRYMODE_REMOVE) return 1;

    if (!drop.alive()) return 1;
    // The new item is selected where it is now: an owner told of the move
    // may have inserted or deleted rows of the target.
    if (!drop.sameList) drop.insertAt = findCarried(drop.target, drop, text.get(), drop.insertAt, LIST_NONE);
    if (!drop.alive()) return 1;
    text.reset();
    if (drop.insertAt != LIST_NONE) {
        ferry::detail::selectOnly(drop.target, drop.insertAt);
        if (!drop.alive()) return 1;
    }
    held.resume();
    std::uint16_t code = drop.mode == FERRYMODE_COPY ? FERRYN_COPIED
                         : drop.sameList             ? FERRYN_REORDERED
                                                     : FERRYN_MOVEDIN;
    notifyOwner(drop.target, code, paramFromWindow(drop.source));
    return 1;
}

}  // namespace

namespace ferry::detail {

MResult drop(Window list, FerryState* state, std::int16_t x, std::int16_t y) {
    endTracking(list, state);
    FerryCheckTargetLocation(list, state, x, y);
    if (!isWindow(list) || state->location != FERRYLOC_TARGET) return 1;
    Drop drop;
    drop.source = list;
    drop.target = state->target;
    drop.mode = state->dropMode;
    drop.sameList = drop.target == list;
    // The record is not read again: an owner may destroy the list from here on.
    if (drop.mode > FERRYMODE_REMOVE || !drop.alive()) return 1;
    std::int16_t sourceLast = static_cast<std::int16_t>(ask16(list, LIST_QUERYITEMCOUNT) - 1);
    if (!drop.alive()) return 1;
    drop.targetLast = static_cast<std::int16_t>(ask16(drop.target, LIST_QUERYITEMCOUNT) - 1);
    if (!drop.alive()) return 1;
    drop.insertAt = FerryLocateListboxItem(drop.target, list, y, FERRYFIND_INSERT);
    if (!drop.alive()) return 1;
    if (drop.insertAt < 0) drop.insertAt = 0;
    drop.dragged = ask16(list, LIST_QUERYSELECTION, lowParam(LIST_FIRST));
    if (!drop.alive()) return 1;
    // The keyboard may have taken the selection away during the drag.
    if (drop.dragged < 0) return 1;
    if (drop.mode == FERRYMODE_MOVE && drop.sameList &&
        (drop.dragged == std::min(drop.insertAt, sourceLast) || drop.dragged + 1 == drop.insertAt)) {
        beep(FERRY_NOMOVE_HZ, FERRY_TONE_MS);
        return 1;
    }
    return carry(drop);
}

}  // namespace ferry::detail
