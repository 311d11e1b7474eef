// What a drop did, said in words for a screen reader: the item is named as
// its list reads it (a multi-column row by its cells), a list by its
// accessible name, a place by its position counted from 1, as rows are.
#include <string>

#include "ferry_internal.h"

using namespace vireo;

namespace ferry::detail {

namespace {

std::string listName(Window list) {
    AccessNode node;
    if (queryAccessNode(queryAccessWindow(list), ACCESS_SELF, ACCESS_SELF, &node) && !node.name.empty())
        return node.name;
    return "another list";
}

}  // namespace

std::string itemName(Window list, std::int16_t index) {
    if (!accessListening() || index < 0) return {};
    AccessNode node;
    if (!queryAccessNode(queryAccessWindow(list), index, ACCESS_SELF, &node)) return {};
    return node.name;
}

void announceDrop(const DropOutcome& outcome) {
    if (!accessListening() || !isWindow(outcome.target)) return;
    const std::string& item = outcome.itemName.empty() ? std::string("The item") : outcome.itemName;
    const std::string position = std::to_string(outcome.index + 1);
    std::string text;
    switch (outcome.mode) {
    case FERRYMODE_MOVE:
        text = outcome.sameList ? item + " moved to position " + position
                                : item + " moved to " + listName(outcome.target) + ", position " + position;
        break;
    case FERRYMODE_COPY:
        text = item + " copied to " + listName(outcome.target) + ", position " + position;
        break;
    case FERRYMODE_REMOVE:
        text = item + " removed from " + listName(outcome.target);
        break;
    default:
        return;
    }
    if (outcome.stayed) text = item + " stays at position " + position;
    announceAccessText(outcome.target, text.c_str());
}

}  // namespace ferry::detail
