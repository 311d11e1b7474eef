// The window tree as JSON, for tests, scripts and VIREO_DUMP_ON_EXIT.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/state.h"

namespace vireo::detail {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x80) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

static void dumpWindow(std::string& out, WindowRec* w, bool isDesktop) {
    DesktopState& s = state();
    Window handle = isDesktop ? WINDOW_DESKTOP : w->handle;
    Rect r = rectOnDesktop(w);
    out += "{\"class\":";
    appendJsonString(out, w->cls->name);
    out += ",\"id\":" + std::to_string(w->id);
    char text[4096];
    std::int32_t n = isDesktop ? 0 : queryWindowText(handle, sizeof text, text);
    out += ",\"text\":";
    appendJsonString(out, std::string(text, static_cast<std::size_t>(std::max(0, n))));
    out += ",\"rect\":[" + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," + std::to_string(r.right) +
           "," + std::to_string(r.top) + "]";
    out += std::string(",\"visible\":") + ((w->style & STYLE_VISIBLE) ? "true" : "false");
    out += std::string(",\"enabled\":") + ((w->style & STYLE_DISABLED) ? "false" : "true");
    out += std::string(",\"focus\":") + ((!isDesktop && s.focus == w->handle) ? "true" : "false");
    // Where the window's pixels are on the screen at the display scale:
    // device pixels from the lower-left corner, y up, like "rect".
    const Rect d = toDevice(r);
    out += ",\"device\":[" + std::to_string(d.left) + "," + std::to_string(d.bottom) + "," +
           std::to_string(d.right) + "," + std::to_string(d.top) + "]";
    appendAccessDump(out, handle);
    auto ext = s.dumpExtensions.find(w->cls->name);
    if (ext != s.dumpExtensions.end() && ext->second) {
        std::string extra = ext->second(handle);
        if (!extra.empty()) {
            if (extra.front() != ',') out += ',';
            out += extra;
        }
    }
    if (isDesktop) {
        char scale[16];
        std::snprintf(scale, sizeof scale, "%g", scaleFactor());
        out += std::string(",\"scale\":") + scale;
        out += std::string(",\"scheme\":") + (s.darkScheme ? "\"dark\"" : "\"light\"");
        out += ",\"pointer\":";
        appendJsonString(out, automation::pointerName());
        out += ",\"beeps\":[";
        bool first = true;
        for (const auto& [f, ms] : automation::beeps()) {
            if (!first) out += ',';
            first = false;
            out += "[" + std::to_string(f) + "," + std::to_string(ms) + "]";
        }
        out += "]";
    }
    out += ",\"children\":[";
    std::vector<WindowRec*> children = w->children;
    bool first = true;
    for (WindowRec* c : children) {
        if (c->dead) continue;
        if (!first) out += ',';
        first = false;
        dumpWindow(out, c, false);
    }
    out += "]}";
}

// A dump that cannot be written is said once, naming the path, and makes
// the program end with status 2 (terminate()): a run checked by its dump
// must not pass with the dump missing.
void dumpOnExitIfRequested() {
    const char* path = std::getenv("VIREO_DUMP_ON_EXIT");
    if (!path || !*path || automation::writeDump(path)) return;
    DesktopState& s = state();
    if (!s.dumpOnExitFailed) {
        std::fprintf(stderr, "vireo: cannot write the window tree to %s (VIREO_DUMP_ON_EXIT)\n", path);
        std::fflush(stderr);
    }
    s.dumpOnExitFailed = true;
    s.failedStatus = 2;
}

void beforeTerminate() {
    // Windows still shown at the end are recorded too; hidden ones left over
    // (loaded menus) would only overwrite the last dialog's state.
    if (topmostVisibleTopLevel(nullptr)) dumpOnExitIfRequested();
}

}  // namespace vireo::detail

namespace vireo::automation {

using namespace detail;

std::string dumpWindowTree() {
    DesktopState& s = state();
    if (!s.initialized || !s.desktop) return "{}";
    std::string out;
    dumpWindow(out, s.desktop, true);
    return out;
}

bool writeDump(const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << dumpWindowTree() << '\n';
    return static_cast<bool>(f);
}

}  // namespace vireo::automation
