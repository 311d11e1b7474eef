// Ferry: drag and drop of list items for Vireo.
//
// FerryInitialize attaches the extension to one list box or multi-column
// control ("TabulaCls"). From then on the user drags an item with the
// begin-drag gesture (button 2 pressed and moved) and drops it on the same
// list or on another one, to reorder, move, copy or remove it. The owner of
// every list under the pointer decides with FERRYN_QUERYDROP whether a drop
// is accepted and how, and is told afterwards what happened. All
// notifications arrive as MSG_CONTROL with the list's id in the low half of
// param1 and the code in the high half.
#pragma once

#include <cstdint>

#include "vireo.h"

// ---------------------------------------------------------------------------
// Drop modes: the high half of an accepting answer to FERRYN_QUERYDROP
// ---------------------------------------------------------------------------

inline constexpr std::uint16_t FERRYMODE_MOVE = 0;    // inserted into the target, deleted from the source
inline constexpr std::uint16_t FERRYMODE_COPY = 1;    // inserted into the target; the source keeps it
inline constexpr std::uint16_t FERRYMODE_REMOVE = 2;  // deleted from the source; inserted nowhere

// ---------------------------------------------------------------------------
// Pointer locations during a drag (FerryState::location)
// ---------------------------------------------------------------------------

inline constexpr std::int16_t FERRYLOC_TARGET = 1;      // over a list whose owner accepted
inline constexpr std::int16_t FERRYLOC_NONE = 2;        // no drop possible here
inline constexpr std::int16_t FERRYLOC_SCROLLUP = 3;    // in the zone just above the target
inline constexpr std::int16_t FERRYLOC_SCROLLDOWN = 4;  // in the zone just below the target

// ---------------------------------------------------------------------------
// Forms of FerryLocateListboxItem
// ---------------------------------------------------------------------------

inline constexpr std::uint16_t FERRYFIND_ITEM = 1;    // the item whose row holds the position
inline constexpr std::uint16_t FERRYFIND_INSERT = 2;  // the gap nearest to the position

// ---------------------------------------------------------------------------
// Notification codes (high half of param1 of MSG_CONTROL to a list's owner)
// ---------------------------------------------------------------------------

inline constexpr std::uint16_t FERRYN_CONTEXTMENU = 990;  // p2 low: item under the pointer or LIST_NONE
inline constexpr std::uint16_t FERRYN_QUERYDROP = 991;    // p2: source; answer low != 0 accepts, high: mode
inline constexpr std::uint16_t FERRYN_COPIED = 995;       // to the target's owner; p2: source
inline constexpr std::uint16_t FERRYN_MOVEDIN = 996;      // to the target's owner; p2: source
inline constexpr std::uint16_t FERRYN_REORDERED = 997;    // to the list's owner; p2: the list itself
inline constexpr std::uint16_t FERRYN_MOVEDOUT = 998;     // to the source's owner, item still there; p2: target
inline constexpr std::uint16_t FERRYN_REMOVED = 999;      // to the source's owner, item still there; p2: target

// ---------------------------------------------------------------------------
// Pointer resources (module 0 of every program that links Ferry)
// ---------------------------------------------------------------------------

inline constexpr std::uint16_t FERRYPTR_MOVE = 9000;        // arrow left with an item bar
inline constexpr std::uint16_t FERRYPTR_COPY = 9001;        // the same arrow half-toned
inline constexpr std::uint16_t FERRYPTR_NODROP = 9002;      // the arrow with a no-entry sign
inline constexpr std::uint16_t FERRYPTR_SCROLLUP = 9003;    // thick arrow up
inline constexpr std::uint16_t FERRYPTR_SCROLLDOWN = 9004;  // thick arrow down
inline constexpr std::uint16_t FERRYPTR_REMOVE = 9005;      // a dagger whose blade is the item bar

// Id of the auto-scroll timer of a dragging list.
inline constexpr std::uint32_t FERRYTIMER_SCROLL = 0x7FFE;

// Tones (frequency in Hz, length in ms).
inline constexpr std::uint32_t FERRY_REFUSED_HZ = 440;  // a drag or drop that cannot be carried out
inline constexpr std::uint32_t FERRY_NOMOVE_HZ = 700;   // an item dropped on its own place
inline constexpr std::uint32_t FERRY_TONE_MS = 50;

// ---------------------------------------------------------------------------
// Options an owner turns on per list (FerrySetOptions); all are off at attach
// ---------------------------------------------------------------------------

// A drag from this list carries every selected item, in order, not only the
// one under the pointer; owners hear of each as of a one-item drop.
inline constexpr std::uint32_t FERRYOPT_SEVERAL = 0x1;
// While an item is dragged over this list, a line across it marks the gap
// the item will land in (none while the drop would leave it in its place).
inline constexpr std::uint32_t FERRYOPT_LINE = 0x2;
// Dragged into a scroll zone of this list, the farther the pointer is from
// the list within the zone, the more rows a scroll step moves, up to a page.
inline constexpr std::uint32_t FERRYOPT_FASTSCROLL = 0x4;
// Ctrl+D in this list picks up its selected item(s) for a drag driven by
// the keys (see FERRY_PICKUP_CHAR); the list it goes to needs no option.
inline constexpr std::uint32_t FERRYOPT_KEYBOARD = 0x8;

// ---------------------------------------------------------------------------
// Keyboard drag
// ---------------------------------------------------------------------------

// Ctrl+D in a list with FERRYOPT_KEYBOARD picks up its selected item(s);
// the character the key gives (d, D or the control character).
inline constexpr char FERRY_PICKUP_CHAR = 'd';

// ---------------------------------------------------------------------------
// Per-list record, kept in the list's user slot (WORD_USER)
// ---------------------------------------------------------------------------

// The extension's record of one attached list.
struct FerryState {
    void* savedUserPtr;              // the user slot's value before the extension took it over
    vireo::Pointer ptrMove;          // FERRYPTR_MOVE once loaded, else null
    vireo::Pointer ptrCopy;          // FERRYPTR_COPY once loaded, else null
    vireo::Pointer ptrNoDrop;        // FERRYPTR_NODROP once loaded, else null
    vireo::Pointer ptrRemove;        // FERRYPTR_REMOVE once loaded, else null
    vireo::Pointer ptrScrollUp;      // FERRYPTR_SCROLLUP once loaded, else null
    vireo::Pointer ptrScrollDown;    // FERRYPTR_SCROLLDOWN once loaded, else null
    vireo::Module resourceModule;    // module holding the six pointers; null: the program's own
    vireo::WindowProc previousProc;  // the list's procedure before the extension; gets the rest
    vireo::Window target;            // the list that last accepted a drop; the list itself at first
    std::uint16_t dropMode;          // FERRYMODE_ from the last accepting answer
    std::int16_t location;           // FERRYLOC_ of the pointer during a drag
    std::uint32_t dragging;          // nonzero while a drag is in progress
    std::uint32_t options;           // FERRYOPT_ flags the owner turned on
    std::int16_t carryIndex;         // during a drop from this list: the item owners hear of, from 0
    std::int16_t carryCount;         // during a drop from this list: how many items travel; else 0
    std::uint32_t byKeyboard;        // nonzero while the drag in progress is driven by the keys
    vireo::Window keyList;           // during a keyboard drag: the list whose gap the keys choose
    std::int16_t keyGap;             // during a keyboard drag: that gap (0: before the first item)
    std::int16_t lineGap;            // gap the insertion line marks, while lineList is set
    vireo::Window lineList;          // the list the insertion line of this drag is drawn across, or null
    std::int32_t lineY;              // the line's height in lineList's rows, as drawn
    std::int16_t scrollRows;         // rows the next scroll step moves
    std::int16_t carrying;           // how many items the drag in progress carries (the pointer shows it)
    vireo::Pointer ptrCount;         // the drag pointer with the count, once made for ptrCountKey
    std::uint32_t ptrCountKey;       // the pointer id (high half) and count (low half) ptrCount shows
};

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Attaches the extension to `list` (a list box or a multi-column control),
// with its pointers loaded from `resourceModule` (null: the program's own
// resources, where Ferry registers them). False when the list cannot be
// subclassed; the list is then left as it was.
bool FerryInitialize(vireo::Window list, vireo::Module resourceModule);

// Turns the FERRYOPT_ flags `options` on for `list` and every other one
// off. False when the extension is not attached to `list`.
bool FerrySetOptions(vireo::Window list, std::uint32_t options);

// During a drop from `source`, which of the items carried the owners are
// being told about (from 0, in the order they travel) and how many travel
// in all: the last one has arrived when `index` is `count` - 1. Owners ask
// it from inside FERRYN_QUERYDROP and the drop notifications (the source
// is the list itself or the window in param2). False, with both 0, when no
// drop from `source` is under way.
bool FerryQueryCarry(vireo::Window source, std::int16_t* index, std::int16_t* count);

// The window procedure installed on an attached list.
vireo::MResult FerrySubclassListboxProc(vireo::Window list, vireo::Message message, vireo::MParam param1,
                                        vireo::MParam param2);

// Classifies the pointer at (x, y) in `source`'s coordinates during a drag
// of `source`: sets dragState->location, and on an accepting answer
// dragState->target and dragState->dropMode.
void FerryCheckTargetLocation(vireo::Window source, FerryState* dragState, std::int16_t x, std::int16_t y);

// The item (FERRYFIND_ITEM) or insertion gap (FERRYFIND_INSERT) of `list`
// at height `y`, given in `from`'s coordinates. Not clamped: a position
// below the last item gives the item count or more.
std::int16_t FerryLocateListboxItem(vireo::Window list, vireo::Window from, std::int16_t y, std::uint16_t form);
