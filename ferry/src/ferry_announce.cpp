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
    const bool several = outcome.count > 1;
    const std::string item = several                    ? std::to_string(outcome.count) + " items"
                             : outcome.itemName.empty() ? std::string("The item")
                                                        : outcome.itemName;
    // An owner may have deleted the new item meanwhile: then no place is said.
    const std::string position = outcome.index >= 0 ? std::to_string(outcome.index + 1) : std::string();
    const std::string at = position.empty() ? std::string() : " position " + position;
    std::string text;
    if (outcome.stayed) {
        text = item + (several ? " stay at" : " stays at") + at;
    } else if (outcome.mode == FERRYMODE_MOVE && outcome.sameList) {
        text = item + " moved" + (at.empty() ? "" : " to" + at);
    } else if (outcome.mode == FERRYMODE_MOVE || outcome.mode == FERRYMODE_COPY) {
        text = item + (outcome.mode == FERRYMODE_MOVE ? " moved to " : " copied to ") + listName(outcome.target) +
               (at.empty() ? "" : "," + at);
    } else if (outcome.mode == FERRYMODE_REMOVE) {
        text = item + " removed from " + listName(outcome.target);
    } else {
        return;
    }
    announceAccessText(outcome.target, text.c_str());
}

}  // namespace ferry::detail
