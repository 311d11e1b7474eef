// Helpers shared by the files of the extension.
#pragma once

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "ferry.h"
#include "vireo.h"

namespace ferry::detail {

// The record of an attached list, or null.
inline FerryState* stateOf(vireo::Window list) {
    return static_cast<FerryState*>(vireo::queryWindowPtr(list, vireo::WORD_USER));
}

// A list message whose answer is a 16-bit signed value.
inline std::int16_t ask16(vireo::Window list, vireo::Message message, vireo::MParam param1 = 0,
                          vireo::MParam param2 = 0) {
    return vireo::loShort(vireo::sendMessage(list, message, param1, param2));
}

// Sends notification `code` about `list` to its owner; answers the owner's result.
vireo::MResult notifyOwner(vireo::Window list, std::uint16_t code, vireo::MParam param2);

// Deselects every item of `list`, then selects `index`.
void selectOnly(vireo::Window list, std::int16_t index);

// Plays the tone of a drag or drop that cannot be carried out.
void refusedTone();

// Names the class of `window` as the extension compares it: at most nine
// characters. True when it is `className`.
bool isClass(vireo::Window window, const char* className);

// The class name of the multi-column control.
inline constexpr const char* kTabulaClass = "TabulaCls";

// Ends a drag of `list`: clears the flag, releases the capture, stops the
// timer and puts the arrow back in place of a drag pointer.
void endTracking(vireo::Window list, FerryState* state);

// Ending a drag without a drop (ferry_cancel.cpp). cancelDrag ends one
// that runs. While a drag runs, presses of buttons 1 and 3 cancel it and
// every button message of theirs is consumed (otherButton); the keys are
// the drag's (dragKey): Esc and Alt+F4 cancel it, Alt+Space cancels it and
// goes on to the system menu, every other key does nothing.
void cancelDrag(vireo::Window list, FerryState* state);
bool isOtherButton(vireo::Message message);
vireo::MResult otherButton(vireo::Window list, FerryState* state, vireo::Message message);
vireo::MResult dragKey(vireo::Window list, FerryState* state, vireo::MParam param1, vireo::MParam param2);

// Message handlers of FerrySubclassListboxProc.
vireo::MResult beginDrag(vireo::Window list, FerryState* state, std::int16_t y);
vireo::MResult trackPointer(vireo::Window list, FerryState* state, std::int16_t x, std::int16_t y);
vireo::MResult scrollTick(vireo::Window list, FerryState* state);
vireo::MResult drop(vireo::Window list, FerryState* state, std::int16_t x, std::int16_t y);

// An item as the drop carries it (ferry_item.cpp): its text as the list it
// was read from holds it, and its handle. readItem reads item `index`; its
// text is null when the item cannot be read whole (too long for a text
// query, no memory, the list gone). findItem finds such an item in a list
// again by text and handle, at `expected` first, then ever farther above
// and below, passing over `skip`; LIST_NONE when it is not there.
struct FreeText {
    void operator()(char* text) const;
};
using TextBuffer = std::unique_ptr<char, FreeText>;
struct ItemCopy {
    TextBuffer text;             // the text, zero-terminated; null when it could not be read
    vireo::MResult length = 0;   // its length
    vireo::MResult handle = 0;   // the item's handle
};
ItemCopy readItem(vireo::Window list, std::int16_t index);
std::int16_t findItem(vireo::Window list, const ItemCopy& item, std::int16_t expected, std::int16_t skip);

// Pointers: loads those not loaded yet, shows the one for the location
// (with the count when several items travel), puts the arrow back when
// one of them shows, destroys them all.
void loadPointers(FerryState* state);
void showPointer(FerryState* state);
void hidePointer(const FerryState* state);
void destroyPointers(FerryState* state);

// Makes sure the pointer images are registered with the program's resources.
void registerPointerImages();
// A new pointer: the picture of FERRYPTR_ `id` (move, copy or remove) with
// `count` in a badge (over 99: "99+"); null when it cannot be loaded.
vireo::Pointer loadCountPointer(std::uint16_t id, int count);

// The record of `list` when the extension is attached to it (only then is
// its user slot the extension's), else null.
FerryState* attachedState(vireo::Window list);
// The FERRYOPT_ flags of `list`; 0 when the extension is not attached to it.
std::uint32_t optionsOf(vireo::Window list);

// Height of one row of a list box: the owner's for an owner-drawn list
// when it gives one, else the height of a space in the list's font.
std::int32_t rowHeight(vireo::Window listBox);

// Calls `each` for every list box that shows rows of `list`, until it
// answers false: the list itself, or every shown column of a multi-column
// control (its list-box children).
template <class Each>
void forEachRowsBox(vireo::Window list, Each each) {
    if (!isClass(list, kTabulaClass)) {
        each(list);
        return;
    }
    for (vireo::Window child = vireo::queryWindow(list, vireo::REL_TOP); child;
         child = vireo::queryWindow(child, vireo::REL_NEXT)) {
        if (isClass(child, vireo::CLASS_LISTBOX) && vireo::isWindowVisible(child) && !each(child)) return;
    }
}

// The rows a list shows (ferry_rows.cpp): the list box itself, or the
// first shown column of a multi-column control; its row height, top row,
// item count and how many whole rows it shows. False when the list shows
// no rows (no shown column, no row height, the list gone).
struct RowsView {
    vireo::Window rows;          // the list box whose rows are shown
    vireo::Rect rect;            // its rectangle, in its own coordinates
    std::int32_t height = 0;     // height of one row
    std::int16_t top = 0;        // index of the top row
    std::int16_t count = 0;      // number of items
    std::int32_t whole = 0;      // whole rows shown (at least 1)
};
bool viewRows(vireo::Window list, RowsView* view);
// The rows a drag of `list` carries, in order: the first selected one, or
// with several every selected one.
std::vector<std::int16_t> carriedRows(vireo::Window list, bool several);
// Whether moving `rows` within their list to gap `insertAt` leaves the list
// as it is: they follow each other and the gap lies at their block, or past
// the end when the block ends the list.
bool staysInPlace(const std::vector<std::int16_t>& rows, std::int16_t insertAt, std::int16_t sourceLast);

// Keyboard drags (ferry_keyboard.cpp). isPickUpKey tells the key that picks
// the selected item(s) up; pickUp starts the drag with the first gap at
// their place; keyboardKey handles a key while such a drag runs (Up, Down,
// PageUp, PageDown, Tab, Shift+Tab, Enter; Esc and the rest as in a drag
// of the mouse).
bool isPickUpKey(vireo::MParam param1, vireo::MParam param2);
vireo::MResult pickUp(vireo::Window list, FerryState* state);
vireo::MResult keyboardKey(vireo::Window list, FerryState* state, vireo::MParam param1, vireo::MParam param2);

// The insertion line (ferry_line.cpp): after every placement of the drag,
// drawn across the target at the gap the drop would use when the target
// wants it (FERRYOPT_LINE) or the keys drive the drag; erased, by painting
// what it covered again, when the gap changes or the drag ends.
void placeLine(vireo::Window source, FerryState* state, std::int16_t y);
void eraseLine(FerryState* state);

// Scrolling during a drag (ferry_scroll.cpp): how many rows a step moves
// for the pointer `depth` pixels into a zone `zone` pixels deep, and the
// step itself on the scroll timer.
void chooseScrollSpeed(FerryState* state, std::int32_t depth, std::int32_t zone);

// What a drop did, for its announcement (ferry_announce.cpp).
struct DropOutcome {
    vireo::Window target;    // the list the item went to; for a removal the list it left
    std::uint16_t mode = 0;  // FERRYMODE_
    bool sameList = false;   // the item moved within its own list
    bool stayed = false;     // it was dropped on its own place and did not move
    std::int16_t index = 0;  // its index in `target` now; where it was, for a removal
    std::string itemName;    // the item as its list reads it; the first item of several
    std::int16_t count = 1;  // how many items the drop carried
};
// The item as its list reads it (a multi-column row by its cells); empty
// while nobody listens.
std::string itemName(vireo::Window list, std::int16_t index);
// Says what the drop did: "Listbox item 1 moved to position 4", "Last name
// copied to Export List, position 2", "Zip code removed from Export List",
// "Listbox item 3 stays at position 4"; several items by their count, from
// the first one's position: "3 items moved to position 2".
void announceDrop(const DropOutcome& outcome);

}  // namespace ferry::detail
