// The accessibility tree of the desktop mirrored in the web page: an
// invisible part of the page that a screen reader reads while the canvas
// shows the pictures. The mirror listens for changes while a page drives
// the program and, once the program has handled what was queued, sends
// the page what changed since the last time: nodes new or different,
// nodes gone, the node with the focus and the announcements made. A long
// list sends only the rows on the screen (and the one with the focus).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vireo_automation.h"

namespace vireo::detail::web {

class AccessMirror {
public:
    AccessMirror() = default;
    ~AccessMirror();
    AccessMirror(const AccessMirror&) = delete;
    AccessMirror& operator=(const AccessMirror&) = delete;

    // Listens for changes (a page drives), or stops listening (none does).
    void listen(bool on);
    // The message for the page with what changed since the last message,
    // or empty when nothing did; with `everything`, the whole tree as for
    // a page that has nothing yet.
    std::string update(bool everything = false);

private:
    static void heard(void* context, const AccessEvent& event);

    bool listening_ = false;                    // registered as an access listener
    bool changed_ = true;                       // something changed since the last message
    std::vector<std::string> announcements_;    // texts to say, in order, not sent yet
    std::map<std::string, std::string> sent_;   // node id -> the node as the page has it (JSON)
    std::string focusSent_;                     // id of the node with the focus, as the page has it
};

}  // namespace vireo::detail::web
