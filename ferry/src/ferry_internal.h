// Helpers shared by the files of the extension.
#pragma once

#include <cstdint>
#include <string>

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

// Ends a drag of `list`: clears the flag, releases the capture and stops the timer.
void endTracking(vireo::Window list, FerryState* state);

// Message handlers of FerrySubclassListboxProc.
vireo::MResult beginDrag(vireo::Window list, FerryState* state, std::int16_t y);
vireo::MResult trackPointer(vireo::Window list, FerryState* state, std::int16_t x, std::int16_t y);
vireo::MResult scrollTick(vireo::Window list, FerryState* state);
vireo::MResult drop(vireo::Window list, FerryState* state, std::int16_t x, std::int16_t y);

// Pointers: loads those not loaded yet, shows the one for the location,
// destroys them all.
void loadPointers(FerryState* state);
void showPointer(const FerryState* state);
void destroyPointers(FerryState* state);

// Makes sure the pointer images are registered with the program's resources.
void registerPointerImages();

// What a drop did, for its announcement (ferry_announce.cpp).
struct DropOutcome {
    vireo::Window target;    // the list the item went to; for a removal the list it left
    std::uint16_t mode = 0;  // FERRYMODE_
    bool sameList = false;   // the item moved within its own list
    bool stayed = false;     // it was dropped on its own place and did not move
    std::int16_t index = 0;  // its index in `target` now; where it was, for a removal
    std::string itemName;    // the item as its list reads it
};
// The item as its list reads it (a multi-column row by its cells); empty
// while nobody listens.
std::string itemName(vireo::Window list, std::int16_t index);
// Says what the drop did: "Listbox item 1 moved to position 4", "Last name
// copied to Export List, position 2", "Zip code removed from Export List",
// "Listbox item 3 stays at position 4".
void announceDrop(const DropOutcome& outcome);

}  // namespace ferry::detail
