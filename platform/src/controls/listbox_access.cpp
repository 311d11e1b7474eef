// The list box to a screen reader: a list of items, each named by its text,
// with its place in the list, whether it is selected, has the focus or is
// scrolled away. Its scroll bars are how it shows itself, not parts of it.
#include <algorithm>

#include "listbox.h"

namespace vireo::detail::listbox {

MResult describe(ListBox& lb, AccessNode* node) {
    const int count = lb.items.count();
    // The rows on the screen depend on the row height, which an owner-drawn
    // list asks its owner for: the owner may act on the list meanwhile.
    const int shown = shownRows(lb);
    if (!isWindow(lb.window)) return 0;
    if (node->item == ACCESS_SELF) {
        node->role = ROLE_LIST;
        node->flags |= ACCFLAG_OWNSCHILDREN;
        node->states |= ACCSTATE_FOCUSABLE | (lb.mode != SelectMode::Single ? ACCSTATE_MULTISELECTABLE : 0);
        char text[256] = {};
        node->name.assign(text, static_cast<std::size_t>(std::max(0, queryWindowText(lb.window, sizeof text, text))));
        node->items = lb.items.count();
        node->firstShown = std::min(lb.top, count);
        node->shownCount = std::clamp(count - lb.top, 0, shown);
        if (count > 0) node->focusItem = std::clamp(lb.cursor, 0, count - 1);
        return 1;
    }
    const int index = node->item;
    if (node->cell != ACCESS_SELF || !validIndex(lb, index)) return 0;
    node->role = ROLE_LISTITEM;
    node->name = std::string(lb.items.text(index));
    node->position = index + 1;
    node->setSize = count;
    node->states |= ACCSTATE_SELECTABLE;
    if (lb.items.selected(index)) node->states |= ACCSTATE_SELECTED;
    if (lb.focused && lb.cursor == index) node->states |= ACCSTATE_FOCUSED;
    if (index < lb.top || index >= lb.top + shown) node->states |= ACCSTATE_OFFSCREEN;
    return 1;
}

void tellChange(ListBox& lb, std::uint32_t event, std::int32_t item, std::int32_t cell) {
    tooltipOwnerChanged(lb.window);
    announce(lb.window, event, item, cell);
}

}  // namespace vireo::detail::listbox
