// The mirror of the accessibility tree in the web page (see web_access.h):
// the tree read with only the rows on the screen, each node turned into a
// small JSON object with a stable id, compared with what the page has.
#include "backend/web_access.h"

#include "internal.h"

namespace vireo::detail::web {

namespace {

using automation::AccessTreeNode;

// A node's id: its window's handle, then its item and cell ("h" for a
// table's header row).
std::string nodeId(const AccessTreeNode& n) {
    if (n.window == WINDOW_DESKTOP) return "d";
    std::string id = "w" + std::to_string(n.window.value);
    const AccessNode& a = n.node;
    if (a.item == ACCESS_SELF) return id;
    id += a.item == ACCESS_HEADER ? std::string(".h") : "." + std::to_string(a.item);
    if (a.cell != ACCESS_SELF) id += "." + std::to_string(a.cell);
    return id;
}

void jsonNumber(std::string& out, const char* key, std::int32_t value) {
    out += ",\"";
    out += key;
    out += "\":" + std::to_string(value);
}

void jsonText(std::string& out, const char* key, const std::string& value) {
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, value);
}

// The node as the page gets it: where it goes (parent, place among its
// siblings) and what it is. Only what differs from nothing is written.
std::string nodeJson(const AccessTreeNode& n, const std::string& id, const std::string& parent, std::size_t place) {
    const AccessNode& a = n.node;
    std::string out = "{\"id\":\"" + id + "\"";
    jsonText(out, "p", parent);
    jsonNumber(out, "i", static_cast<std::int32_t>(place));
    jsonText(out, "r", automation::accessRoleName(a.role));
    if (!a.name.empty()) jsonText(out, "n", a.name);
    if (!a.value.empty()) jsonText(out, "v", a.value);
    if (a.item != ACCESS_SELF) jsonNumber(out, "it", a.item);
    if (a.states) {
        out += ",\"s\":[";
        std::string names = automation::accessStateNames(a.states);
        bool first = true;
        for (std::size_t start = 0; start < names.size();) {
            std::size_t end = names.find(' ', start);
            if (end == std::string::npos) end = names.size();
            if (!first) out += ',';
            first = false;
            appendJsonString(out, names.substr(start, end - start));
            start = end + 1;
        }
        out += ']';
    }
    if (a.position > 0) {
        jsonNumber(out, "pos", a.position);
        jsonNumber(out, "size", a.setSize);
    }
    if (a.role == ROLE_TABLE || a.role == ROLE_LIST) {
        jsonNumber(out, "cnt", a.items);
        jsonNumber(out, "cols", a.columns);
    }
    if (a.role == ROLE_COLUMNHEADER && a.sort != ACCSORT_NONE)
        jsonText(out, "sort", a.sort == ACCSORT_ASCENDING ? "ascending" : "descending");
    if (a.role == ROLE_SCROLLBAR) {
        jsonNumber(out, "min", a.rangeMin);
        jsonNumber(out, "max", a.rangeMax);
        jsonNumber(out, "now", a.rangeNow);
    }
    out += '}';
    return out;
}

// Every node of the tree, parents before children, siblings in order.
void flatten(const AccessTreeNode& n, const std::string& parent, std::size_t place,
             std::vector<std::pair<std::string, std::string>>& out) {
    const std::string id = nodeId(n);
    out.emplace_back(id, nodeJson(n, id, parent, place));
    for (std::size_t i = 0; i < n.children.size(); ++i) flatten(n.children[i], id, i, out);
}

// The id of the element with the keyboard: the highlighted item of an open
// menu, else the element of the focus window (or of the window owning it).
std::string focusId(const AccessTreeNode& tree) {
    std::string menuItem;
    auto findMenu = [&](const AccessTreeNode& n, auto& self) -> void {
        if (n.node.role == ROLE_MENU && (n.node.states & ACCSTATE_EXPANDED) && n.node.focusItem >= 0) {
            AccessTreeNode item;
            item.window = n.window;
            item.node.item = n.node.focusItem;
            menuItem = nodeId(item);
            return;
        }
        for (const AccessTreeNode& c : n.children) self(c, self);
    };
    findMenu(tree, findMenu);
    if (!menuItem.empty()) return menuItem;
    const Window focus = queryFocus();
    if (!focus) return {};
    const Window shown = queryAccessWindow(focus);
    AccessTreeNode n;
    n.window = shown;
    if (!queryAccessNode(shown, ACCESS_SELF, ACCESS_SELF, &n.node)) return {};
    const std::int32_t item = n.node.focusItem, cell = n.node.focusCell;
    n.node = AccessNode{};
    n.node.item = item;
    n.node.cell = item == ACCESS_SELF ? ACCESS_SELF : cell;
    return nodeId(n);
}

}  // namespace

AccessMirror::~AccessMirror() { listen(false); }

void AccessMirror::listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        addAccessListener(heard, this);
        changed_ = true;
    } else {
        removeAccessListener(heard, this);
        announcements_.clear();
    }
}

void AccessMirror::heard(void* context, const AccessEvent& event) {
    auto* mirror = static_cast<AccessMirror*>(context);
    mirror->changed_ = true;
    if (event.event == ACCEVENT_ANNOUNCE && event.text) mirror->announcements_.emplace_back(event.text);
}

std::string AccessMirror::update(bool everything) {
    if (everything) {
        sent_.clear();
        focusSent_.clear();
        changed_ = true;
    }
    if (!changed_) return {};
    changed_ = false;
    const AccessTreeNode tree = automation::accessTree(WINDOW_DESKTOP, true);
    std::vector<std::pair<std::string, std::string>> nodes;
    if (tree.window) flatten(tree, std::string(), 0, nodes);

    std::string set, gone;
    std::map<std::string, std::string> now;
    for (auto& [id, json] : nodes) {
        auto before = sent_.find(id);
        if (before == sent_.end() || before->second != json) {
            if (!set.empty()) set += ',';
            set += json;
        }
        now.emplace(id, std::move(json));
    }
    for (const auto& [id, json] : sent_) {
        if (now.count(id)) continue;
        // The page removes a node with its descendants: only the topmost
        // of those gone is named.
        const std::string::size_type dot = id.rfind('.');
        const bool parentGoneToo = dot != std::string::npos && !now.count(id.substr(0, dot)) &&
                                   sent_.count(id.substr(0, dot));
        if (parentGoneToo) continue;
        if (!gone.empty()) gone += ',';
        appendJsonString(gone, id);
    }
    sent_ = std::move(now);
    const std::string focus = focusId(tree);
    const bool focusMoved = focus != focusSent_ || everything;
    if (set.empty() && gone.empty() && !focusMoved && announcements_.empty()) return {};

    std::string out = "{\"t\":\"access\"";
    if (everything) out += ",\"all\":true";
    out += ",\"set\":[" + set + "],\"del\":[" + gone + "]";
    if (focusMoved) {
        out += ",\"focus\":";
        appendJsonString(out, focus);
        focusSent_ = focus;
    }
    out += ",\"say\":[";
    for (std::size_t i = 0; i < announcements_.size(); ++i) {
        if (i) out += ',';
        appendJsonString(out, announcements_[i]);
    }
    out += "]}";
    announcements_.clear();
    return out;
}

}  // namespace vireo::detail::web
