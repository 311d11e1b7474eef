// The drop: the dragged item is carried to the target list at the gap under
// the pointer, in the mode the target's owner chose, and both owners are
// told. Owners run inside the notifications and may destroy either list;
// after every message that can reach them the drop checks that both lists
// are still there, and touches the source's record only before the first.
#include <algorithm>
#include <vector>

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

// What one item's carrying did: whether the drop may go on with the next
// item, whether the item got where it was going, where the copy went in
// (before the item left its place), where the item left its place, and
// where its copy is at the end.
struct Carried {
    bool goOn = false;                     // both lists live and the item arrived
    bool carried = false;                  // the item was placed (or removed) as the mode says
    std::int16_t insertedAt = LIST_NONE;   // index the target answered to the insertion
    std::int16_t goneAt = LIST_NONE;       // index the item was deleted from in the source
    std::int16_t arrivedAt = LIST_NONE;    // the copy's index at the end
};

// Steps from the copy of one item to its final notification. The first
// item of a drop is selected alone in the target; later ones join it.
Carried carry(Drop drop, const ferry::detail::ItemCopy& carried, bool first) {
    using namespace ferry::detail;
    Carried done;
    if (drop.insertAt > drop.targetLast) drop.insertAt = LIST_END;

    HeldDrawing held(drop);
    // The new item as the target holds it (a multi-column target joins the
    // fields its own way): what is selected at the end.
    ItemCopy arrived;
    if (drop.mode != FERRYMODE_REMOVE) {
        std::int16_t inserted = ask16(drop.target, LIST_INSERTITEM, lowParam(drop.insertAt),
                                      paramFromPtr(carried.text.get()));
        if (!drop.alive()) return done;
        if (inserted < 0) {
            // The target took nothing (full, or out of memory): the source keeps its item.
            held.resume();
            refusedTone();
            return done;
        }
        drop.insertAt = inserted;
        done.insertedAt = inserted;
        sendMessage(drop.target, LIST_SETITEMHANDLE, lowParam(drop.insertAt), carried.handle);
        if (!drop.alive()) return done;
        if (!drop.sameList) arrived = readItem(drop.target, drop.insertAt);
        if (!drop.alive()) return done;
    }
    // Where the dragged item should be now: one further down when the copy
    // went in above it in the same list.
    std::int16_t expected = drop.dragged;
    if (drop.sameList && drop.mode != FERRYMODE_REMOVE && drop.insertAt <= drop.dragged) ++expected;

    if (drop.mode == FERRYMODE_MOVE && !drop.sameList) {
        notifyOwner(drop.source, FERRYN_MOVEDOUT, paramFromWindow(drop.target));
        // The item is deleted only while its copy lives in the target.
        if (!drop.alive()) return done;
    } else if (drop.mode == FERRYMODE_REMOVE) {
        notifyOwner(drop.source, FERRYN_REMOVED, paramFromWindow(drop.target));
        if (!isWindow(drop.source)) return done;
    }

    if (drop.mode != FERRYMODE_COPY) {
        // The item carried goes, whatever the selection says now; an item
        // the owner deleted itself is not looked for in another's place.
        std::int16_t skip = drop.sameList && drop.mode == FERRYMODE_MOVE ? drop.insertAt : LIST_NONE;
        std::int16_t gone = findItem(drop.source, carried, expected, skip);
        if (!isWindow(drop.source)) return done;
        if (gone != LIST_NONE) {
            sendMessage(drop.source, LIST_DELETEITEM, lowParam(gone), 0);
            done.goneAt = gone;
            if (!isWindow(drop.source)) return done;
            if (drop.sameList && gone < drop.insertAt) --drop.insertAt;
        }
    }
    if (drop.mode == FERRYMODE_REMOVE) {
        done.carried = true;
        done.goOn = drop.alive();
        return done;
    }

    if (!drop.alive()) return done;
    // The new item is selected where it is now: an owner told of the move
    // may have inserted or deleted rows of the target.
    if (arrived.text) drop.insertAt = findItem(drop.target, arrived, drop.insertAt, LIST_NONE);
    if (!drop.alive()) return done;
    if (drop.insertAt != LIST_NONE) {
        if (first) {
            selectOnly(drop.target, drop.insertAt);
        } else {
            sendMessage(drop.target, LIST_SELECTITEM, lowParam(drop.insertAt), 1);
        }
        if (!drop.alive()) return done;
    }
    held.resume();
    done.carried = true;
    done.arrivedAt = drop.insertAt;
    std::uint16_t code = drop.mode == FERRYMODE_COPY ? FERRYN_COPIED
                         : drop.sameList             ? FERRYN_REORDERED
                                                     : FERRYN_MOVEDIN;
    notifyOwner(drop.target, code, paramFromWindow(drop.source));
    done.goOn = drop.alive();
    return done;
}

// The count of a drop in progress, kept in the source's record for
// FerryQueryCarry while the items travel. The record outlives the list
// until its procedures have returned, so it is written to the end.
class CarryBooks {
public:
    CarryBooks(FerryState* state, std::int16_t count) : state_(state) {
        state_->carryIndex = 0;
        state_->carryCount = count;
    }
    ~CarryBooks() {
        state_->carryIndex = 0;
        state_->carryCount = 0;
    }
    CarryBooks(const CarryBooks&) = delete;
    CarryBooks& operator=(const CarryBooks&) = delete;

private:
    FerryState* state_;
};

// Carries the items one after the other, each as a one-item drop into the
// gap after the one before. Every item after the first is asked for again:
// an owner that refuses it, or a list that goes, ends the drop there, and
// the items not carried yet stay where they are.
MResult carryAll(Drop drop, FerryState* state, std::vector<std::int16_t> rows,
                 const std::vector<ferry::detail::ItemCopy>& copies) {
    using namespace ferry::detail;
    // The gesture is said once, at its end, in the first item's mode: one
    // item by its name, several by their count.
    DropOutcome said;
    said.target = drop.mode == FERRYMODE_REMOVE ? drop.source : drop.target;
    said.mode = drop.mode;
    said.sameList = drop.sameList;
    said.itemName = itemName(drop.source, rows.front());
    said.count = 0;
    if (!drop.alive()) return 1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        state->carryIndex = static_cast<std::int16_t>(k);
        if (k > 0) {
            MResult answer = notifyOwner(drop.target, FERRYN_QUERYDROP, paramFromWindow(drop.source));
            if (!drop.alive() || loUShort(answer) == 0 || hiUShort(answer) > FERRYMODE_REMOVE) break;
            drop.mode = hiUShort(answer);
            drop.targetLast = static_cast<std::int16_t>(ask16(drop.target, LIST_QUERYITEMCOUNT) - 1);
            if (!drop.alive()) break;
        }
        drop.dragged = rows[k];
        Carried done = carry(drop, copies[k], k == 0);
        if (done.carried) ++said.count;
        if (done.carried && said.count == 1) {
            said.index = drop.mode == FERRYMODE_REMOVE ? rows[k] : done.arrivedAt;
        } else if (said.count > 1 && drop.sameList && done.goneAt != LIST_NONE && done.goneAt < said.index) {
            // A later item left its place above the first one's new place.
            --said.index;
        }
        if (!done.goOn) break;
        // The rows still to go shift with what went in and out of the source.
        for (std::size_t j = k + 1; j < rows.size(); ++j) {
            if (drop.sameList && done.insertedAt != LIST_NONE && rows[j] >= done.insertedAt) ++rows[j];
            if (done.goneAt != LIST_NONE && rows[j] > done.goneAt) --rows[j];
        }
        if (done.arrivedAt != LIST_NONE) {
            drop.insertAt = static_cast<std::int16_t>(done.arrivedAt + 1);
        } else if (drop.sameList && done.goneAt != LIST_NONE && done.goneAt < drop.insertAt) {
            // An item removed from above the gap of its own list moves the gap up with the rows.
            --drop.insertAt;
        }
    }
    if (said.count > 0) announceDrop(said);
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
    std::vector<std::int16_t> rows = carriedRows(list, state->options & FERRYOPT_SEVERAL);
    if (!drop.alive()) return 1;
    // The keyboard may have taken the selection away during the drag.
    if (rows.empty()) return 1;
    if (drop.mode == FERRYMODE_MOVE && drop.sameList && staysInPlace(rows, drop.insertAt, sourceLast)) {
        announceDrop({list, drop.mode, true, true, rows.front(), itemName(list, rows.front()),
                      static_cast<std::int16_t>(rows.size())});
        beep(FERRY_NOMOVE_HZ, FERRY_TONE_MS);
        return 1;
    }
    std::vector<ItemCopy> copies;
    copies.reserve(rows.size());
    for (std::int16_t row : rows) {
        copies.push_back(readItem(list, row));
        if (!drop.alive()) return 1;
        if (!copies.back().text) {
            // Nothing is dropped rather than a cut or empty item.
            refusedTone();
            return 1;
        }
    }
    CarryBooks books(state, static_cast<std::int16_t>(rows.size()));
    return carryAll(drop, state, rows, copies);
}

}  // namespace ferry::detail
