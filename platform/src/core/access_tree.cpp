// Reading the accessibility tree whole: for tests (automation::accessTree),
// for the window-tree dump ("access" of every window) and for the web
// backend's mirror of the desktop.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/state.h"

namespace vireo::detail {

namespace {

// Indexed by the ROLE_ value itself in accessRoleName, so the order here must follow the role
// constants; a new role needs its name at the matching place.
constexpr const char* kRoleNames[] = {
    "none",  "window", "desktop", "dialog", "pushbutton", "checkbox", "radiobutton",  "entryfield", "statictext", "group",
    "list",  "listitem", "table", "row",    "cell",       "columnheader", "menu",     "menuitem",   "scrollbar",  "tooltip",
};

// Entry i names state bit 1 << i: "disabled" at index 2 stands for the bit with value 4.
// Reordering the entries would rename the states in both the JSON and the text output.
constexpr const char* kStateNames[] = {
    "focused", "selected", "disabled", "checked", "expanded", "offscreen",
    "focusable", "selectable", "multiselectable", "readonly", "default", "horizontal",
};

constexpr const char* kSortNames[] = {"none", "ascending", "descending"};

using automation::AccessTreeNode;

// The window is filled in even when the query fails, so callers must look at ok, not at the node,
// to know whether the element exists.
AccessTreeNode elementNode(Window window, std::int32_t item, std::int32_t cell, bool* ok) {
    AccessTreeNode n;
    n.window = window;
    *ok = queryAccessNode(window, item, cell, &n.node);
    return n;
}

// A row of a table (or the header row) with its cells.
void addCells(AccessTreeNode& row) {
    if (row.node.role != ROLE_ROW) return;
    for (std::int32_t c = 0; c < row.node.items; ++c) {
        bool ok = false;
        AccessTreeNode cell = elementNode(row.window, row.node.item, c, &ok);
        // A cell that gives no answer is skipped, not kept as a gap: if cell 1 of three fails,
        // column 2 ends up at index 1 of the children.
        if (ok) row.children.push_back(std::move(cell));
    }
}

// The window's elements: a table's header row, then its items or rows (all
// of them, or those on the screen and the focused one).
void addElements(AccessTreeNode& parent, bool shownOnly) {
    const AccessNode& self = parent.node;
    if (self.role == ROLE_TABLE) {
        bool ok = false;
        AccessTreeNode header = elementNode(parent.window, ACCESS_HEADER, ACCESS_SELF, &ok);
        if (ok) {
            addCells(header);
            parent.children.push_back(std::move(header));
        }
    }
    std::int32_t first = 0, end = self.items;
    if (shownOnly) {
        // The reported range is cut to the items that exist: with 10 items, firstShown 8 and
        // shownCount 5, first is 8 and end is 10 rather than 13.
        first = std::clamp(self.firstShown, 0, self.items);
        end = std::clamp(self.firstShown + self.shownCount, first, self.items);
    }
    // The element with the focus stays in the tree even when scrolled away:
    // a screen reader's focus must point at something.
    const std::int32_t focus = (self.states & ACCSTATE_FOCUSED) ? self.focusItem : ACCESS_SELF;
    auto add = [&](std::int32_t i) {
        bool ok = false;
        AccessTreeNode item = elementNode(parent.window, i, ACCESS_SELF, &ok);
        if (!ok) return;
        addCells(item);
        parent.children.push_back(std::move(item));
    };
    // A focused element outside the shown range goes before or after it, so the children stay in
    // item order: with items 20 to 29 shown, focus 5 is added ahead of 20 and focus 50 after 29.
    // Inside the range the loop adds it, so it never appears twice.
    if (shownOnly && focus >= 0 && focus < first && focus < self.items) add(focus);
    for (std::int32_t i = first; i < end; ++i) add(i);
    if (shownOnly && focus >= end && focus < self.items) add(focus);
}

// Declared ahead because addChildWindows and addWindow call each other to walk down the window
// tree.
void addWindow(std::vector<AccessTreeNode>& out, WindowRec* w, bool shownOnly);

void addChildWindows(std::vector<AccessTreeNode>& out, WindowRec* w, bool shownOnly) {
    // Answers run code of the windows: the list of children is taken first.
    std::vector<Window> children;
    for (WindowRec* c : w->children)
        if (!c->dead && (c->style & STYLE_VISIBLE)) children.push_back(c->handle);
    // Handles are kept instead of records because a query may destroy a sibling; each one is
    // looked up again, and a window that is gone by then is passed over.
    for (Window c : children)
        if (WindowRec* child = lookup(c)) addWindow(out, child, shownOnly);
}

void addWindow(std::vector<AccessTreeNode>& out, WindowRec* w, bool shownOnly) {
    const Window handle = w == state().desktop ? WINDOW_DESKTOP : w->handle;
    AccessTreeNode n;
    n.window = handle;
    if (!queryAccessNode(handle, ACCESS_SELF, ACCESS_SELF, &n.node)) return;
    // The query ran the window's own code, so w may no longer be valid and is not used from here
    // on.
    WindowRec* again = lookupOrDesktop(handle);
    if (!again) return;
    // A window that answers with no role gets no node: its children go into the same list, taking
    // its place under the parent.
    if (n.node.role == ROLE_NONE) {
        addChildWindows(out, again, shownOnly);
        return;
    }
    addElements(n, shownOnly);
    // With this flag the child windows are the window's own presentation, already told through its
    // elements, so they are not listed as well. The record is looked up once more because
    // addElements sends queries too.
    if (!(n.node.flags & ACCFLAG_OWNSCHILDREN))
        if (WindowRec* still = lookupOrDesktop(handle)) addChildWindows(n.children, still, shownOnly);
    out.push_back(std::move(n));
}

// Writes the comma first, so some member must already stand before it in the object. The key goes
// out unescaped and has to be plain text.
void appendNumber(std::string& out, const char* key, std::int32_t value) {
    out += ",\"";
    out += key;
    out += "\":" + std::to_string(value);
}

// One node's members, without the braces.
void appendNode(std::string& out, const AccessNode& n) {
    // The first member has no comma before it: a caller that has already written something into
    // the object, as appendElement does with "item", adds the comma itself.
    out += "\"role\":";
    appendJsonString(out, automation::accessRoleName(n.role));
    out += ",\"name\":";
    appendJsonString(out, n.name);
    if (!n.value.empty()) {
        out += ",\"value\":";
        appendJsonString(out, n.value);
    }
    if (!n.header.empty()) {
        out += ",\"header\":";
        appendJsonString(out, n.header);
    }
    out += ",\"states\":[";
    bool first = true;
    for (std::size_t bit = 0; bit < std::size(kStateNames); ++bit) {
        if (!(n.states & (1u << bit))) continue;
        if (!first) out += ',';
        first = false;
        appendJsonString(out, kStateNames[bit]);
    }
    out += ']';
    // Position counts from 1; at 0 the element has no place in a set, and both numbers are left
    // out.
    if (n.position > 0) {
        appendNumber(out, "position", n.position);
        appendNumber(out, "setSize", n.setSize);
    }
    if (n.role == ROLE_COLUMNHEADER) {
        out += ",\"sort\":";
        appendJsonString(out, n.sort < std::size(kSortNames) ? kSortNames[n.sort] : "none");
    }
    if (n.role == ROLE_SCROLLBAR) {
        appendNumber(out, "min", n.rangeMin);
        appendNumber(out, "max", n.rangeMax);
        appendNumber(out, "now", n.rangeNow);
    }
}

void appendElement(std::string& out, const AccessTreeNode& e) {
    out += "{\"item\":" + std::to_string(e.node.item) + ',';
    appendNode(out, e.node);
    if (e.node.role == ROLE_ROW) {
        out += ",\"cells\":[";
        for (std::size_t c = 0; c < e.children.size(); ++c) {
            if (c) out += ',';
            out += '{';
            appendNode(out, e.children[c].node);
            out += '}';
        }
        out += ']';
    }
    out += '}';
}

// Writes one line per node, children indented two spaces deeper. A selected list item at depth 1
// reads: listitem "Red" [selected] 2 of 5, after two spaces.
void appendText(std::string& out, const AccessTreeNode& n, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += automation::accessRoleName(n.node.role);
    out += " \"" + n.node.name + "\"";
    if (!n.node.value.empty()) out += " value \"" + n.node.value + "\"";
    if (!n.node.header.empty()) out += " header \"" + n.node.header + "\"";
    const std::string states = automation::accessStateNames(n.node.states);
    if (!states.empty()) out += " [" + states + "]";
    if (n.node.position > 0) out += " " + std::to_string(n.node.position) + " of " + std::to_string(n.node.setSize);
    out += '\n';
    for (const AccessTreeNode& c : n.children) appendText(out, c, depth + 1);
}

}  // namespace

void appendAccessDump(std::string& out, Window window) {
    WindowRec* w = lookupOrDesktop(window);
    // A window inside one that owns its children writes nothing, since queryAccessWindow then
    // returns that ancestor instead.
    if (!w || !window || queryAccessWindow(window) != window) return;
    automation::AccessTreeNode n;
    n.window = window;
    if (!queryAccessNode(window, ACCESS_SELF, ACCESS_SELF, &n.node)) return;
    // Takes all elements, scrolled away or not; firstShown and shownCount below tell which are on
    // the screen.
    addElements(n, false);
    // Starts with a comma because it continues a JSON object the caller has open and already put a
    // member in.
    out += ",\"access\":{";
    appendNode(out, n.node);
    if (n.node.items > 0 || n.node.role == ROLE_TABLE) {
        appendNumber(out, "items", n.node.items);
        if (n.node.role == ROLE_TABLE) appendNumber(out, "columns", n.node.columns);
        appendNumber(out, "firstShown", n.node.firstShown);
        appendNumber(out, "shownCount", n.node.shownCount);
    }
    out += ",\"elements\":[";
    for (std::size_t i = 0; i < n.children.size(); ++i) {
        if (i) out += ',';
        appendElement(out, n.children[i]);
    }
    out += "]}";
}

}  // namespace vireo::detail

namespace vireo::automation {

using namespace detail;

AccessTreeNode accessTree(Window root, bool shownOnly) {
    WindowRec* w = lookupOrDesktop(root);
    if (!w || !root) return AccessTreeNode{};
    std::vector<AccessTreeNode> out;
    addWindow(out, w, shownOnly);
    // The single entry is moved out because returning front() directly would copy the whole tree.
    if (out.size() == 1) return std::move(out.front());
    // A root of ROLE_NONE stands for its children under an empty node.
    AccessTreeNode n;
    n.window = root;
    n.children = std::move(out);
    return n;
}

const char* accessRoleName(std::uint16_t role) {
    // A role beyond the table reads as "none" instead of indexing past its end.
    return role < std::size(kRoleNames) ? kRoleNames[role] : "none";
}

std::string accessStateNames(std::uint32_t states) {
    std::string out;
    // Bits with no entry in the table are passed over, so an unnamed state leaves no trace in the
    // text.
    for (std::size_t bit = 0; bit < std::size(kStateNames); ++bit) {
        if (!(states & (1u << bit))) continue;
        if (!out.empty()) out += ' ';
        out += kStateNames[bit];
    }
    return out;
}

std::string accessTreeText(const AccessTreeNode& tree) {
    std::string out;
    appendText(out, tree, 0);
    return out;
}

}  // namespace vireo::automation
