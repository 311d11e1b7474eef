// The drop: the dragged item is carried to the target list at the gap under
// the pointer, in the mode the target's owner chose, and both owners are
// told. Owners run inside the notifications and may destroy either list;
// after every message that can reach them the drop checks that both lists
// are still there, and touches the source's record only before the first.
#include <algorithm>
#include <cstdlib>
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

// Reads the whole text of the dragged item; null when it is longer than a
// text query carries, cannot be read whole, or no memory is left.
TextBuffer copyItemText(const Drop& drop) {
    MResult length = sendMessage(drop.source, LIST_QUERYITEMTEXTLENGTH, lowParam(drop.dragged), 0);
    if (!drop.alive() || length > kMaxText) return nullptr;
    TextBuffer text(static_cast<char*>(std::malloc(length + 1)));
    if (!text) return nullptr;
    MResult copied = sendMessage(drop.source, LIST_QUERYITEMTEXT,
                                 vireo::makeParam(static_cast<std::uint16_t>(drop.dragged),
                                                  static_cast<std::uint16_t>(length + 1)),
                                 paramFromPtr(text.get()));
    if (!drop.alive() || copied != length) return nullptr;
    return text;
}

// Steps from the copy of the item to the final notification.
MResult carry(Drop drop) {
    using ferry::detail::notifyOwner;
    const std::string name = ferry::detail::itemName(drop.source, drop.dragged);
    if (!drop.alive()) return 1;
    TextBuffer text = copyItemText(drop);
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
    text.reset();

    if (drop.mode == FERRYMODE_MOVE && !drop.sameList) {
        notifyOwner(drop.source, FERRYN_MOVEDOUT, paramFromWindow(drop.target));
        // The item is deleted only while its copy lives in the target.
        if (!drop.alive()) return 1;
    } else if (drop.mode == FERRYMODE_REMOVE) {
        notifyOwner(drop.source, FERRYN_REMOVED, paramFromWindow(drop.target));
        if (!isWindow(drop.source)) return 1;
    }

    if (drop.mode != FERRYMODE_COPY) {
        // An insertion into the same list may have shifted the dragged item.
        std::int16_t gone = ferry::detail::ask16(drop.source, LIST_QUERYSELECTION, lowParam(LIST_FIRST));
        if (!isWindow(drop.source)) return 1;
        if (gone != LIST_NONE) {
            sendMessage(drop.source, LIST_DELETEITEM, lowParam(gone), 0);
            if (!isWindow(drop.source)) return 1;
            if (drop.sameList && gone < drop.insertAt) --drop.insertAt;
        }
    }
    if (drop.mode == FERRYMODE_REMOVE) {
        ferry::detail::announceDrop({drop.source, drop.mode, false, false, drop.dragged, name});
        return 1;
    }

    if (!drop.alive()) return 1;
    ferry::detail::selectOnly(drop.target, drop.insertAt);
    if (!drop.alive()) return 1;
    held.resume();
    ferry::detail::announceDrop({drop.target, drop.mode, drop.sameList, false, drop.insertAt, name});
    if (!drop.alive()) return 1;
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
        announceDrop({list, drop.mode, true, true, drop.dragged, itemName(list, drop.dragged)});
        beep(FERRY_NOMOVE_HZ, FERRY_TONE_MS);
        return 1;
    }
    return carry(drop);
}

}  // namespace ferry::detail
