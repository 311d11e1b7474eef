// The drop: the dragged item is carried to the target list at the gap under
// the pointer, in the mode the target's owner chose, and both owners are
// told. Owners run inside the notifications and may destroy either list;
// after every message that can reach them the drop checks that both lists
// are still there, and touches the source's record only before the first.
#include <algorithm>

#include "ferry_internal.h"

using namespace vireo;

namespace {

// What the drop works on, copied out of the source's record.
struct Drop {
    Window source;                 // the list the item comes from
    Window target;                 // the list the item goes to
    std::uint16_t mode = 0;        // FERRYMODE_
    bool sameList = false;         // the item stays in its own list
    std::int16_t insertAt = 0;     // gap in the target, then the new item's index
    std::int16_t dragged = 0;      // the item's index in the source
    std::int16_t targetLast = 0;   // the target's last index before the drop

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

// Steps from the copy of the item to the final notification.
MResult carry(Drop drop) {
    using namespace ferry::detail;
    ItemCopy carried = readItem(drop.source, drop.dragged);
    if (!drop.alive()) return 1;
    if (!carried.text) {
        // Nothing is dropped rather than a cut or empty item.
        refusedTone();
        return 1;
    }
    if (drop.insertAt > drop.targetLast) drop.insertAt = LIST_END;

    HeldDrawing held(drop);
    // The new item as the target holds it (a multi-column target joins the
    // fields its own way): what is selected at the end.
    ItemCopy arrived;
    if (drop.mode != FERRYMODE_REMOVE) {
        std::int16_t inserted = ask16(drop.target, LIST_INSERTITEM, lowParam(drop.insertAt),
                                      paramFromPtr(carried.text.get()));
        if (!drop.alive()) return 1;
        if (inserted < 0) {
            // The target took nothing (full, or out of memory): the source keeps its item.
            held.resume();
            refusedTone();
            return 1;
        }
        drop.insertAt = inserted;
        sendMessage(drop.target, LIST_SETITEMHANDLE, lowParam(drop.insertAt), carried.handle);
        if (!drop.alive()) return 1;
        if (!drop.sameList) arrived = readItem(drop.target, drop.insertAt);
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
        std::int16_t gone = findItem(drop.source, carried, expected, skip);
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
    if (arrived.text) drop.insertAt = findItem(drop.target, arrived, drop.insertAt, LIST_NONE);
    if (!drop.alive()) return 1;
    if (drop.insertAt != LIST_NONE) {
        selectOnly(drop.target, drop.insertAt);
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
