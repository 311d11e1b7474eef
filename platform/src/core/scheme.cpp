// The colour schemes (see internal/scheme.h): the light and the dark set of
// system colours, the choice at start (automation, VIREO_SCHEME) and a
// switch a display asks for later.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/state.h"

namespace vireo::detail {

namespace {

// Each scheme's colour for SYSCOLOR_WINDOW (-1) down to SYSCOLOR_LAST (-25).
constexpr int kSysColorCount = -SYSCOLOR_LAST;

constexpr std::uint32_t kLight[kSysColorCount] = {
    0xFFFFFF,  // SYSCOLOR_WINDOW
    0x000000,  // SYSCOLOR_WINDOWTEXT
    0x404040,  // SYSCOLOR_WINDOWFRAME
    0x2F5F9F,  // SYSCOLOR_HILITEBACKGROUND
    0xFFFFFF,  // SYSCOLOR_HILITEFOREGROUND
    0xE4E4E0,  // SYSCOLOR_DIALOGBACKGROUND
    0xFFFFFF,  // SYSCOLOR_BUTTONLIGHT
    0xD8D8D4,  // SYSCOLOR_BUTTONMIDDLE
    0x808080,  // SYSCOLOR_BUTTONDARK
    0x000000,  // SYSCOLOR_BUTTONDEFAULT
    0x2A5A9A,  // SYSCOLOR_ACTIVETITLE
    0xFFFFFF,  // SYSCOLOR_ACTIVETITLETEXT
    0xA8A8A8,  // SYSCOLOR_INACTIVETITLE
    0xECECEC,  // SYSCOLOR_INACTIVETITLETEXT
    0xF4F4F2,  // SYSCOLOR_MENU
    0x000000,  // SYSCOLOR_MENUTEXT
    0xFFFFFF,  // SYSCOLOR_MENUHILITE
    0x2F5F9F,  // SYSCOLOR_MENUHILITEBGND
    0x909090,  // SYSCOLOR_MENUDISABLEDTEXT
    0x3A6A8A,  // SYSCOLOR_BACKGROUND
    0xE0E0DC,  // SYSCOLOR_SCROLLBAR
    0xFFFFFF,  // SYSCOLOR_ENTRYFIELD
    0x909090,  // SYSCOLOR_DISABLEDTEXT
    0xFFFFE1,  // SYSCOLOR_TOOLTIP
    0x000000,  // SYSCOLOR_TOOLTIPTEXT
};

// Chosen for contrast: text colours have at least 4.5:1 (about 9:1 and
// more for body text) against every background they are drawn on, disabled
// text at least 3:1, frames and lines at least 3:1 against their surfaces.
constexpr std::uint32_t kDark[kSysColorCount] = {
    0x1E1F22,  // SYSCOLOR_WINDOW
    0xE6E6E6,  // SYSCOLOR_WINDOWTEXT
    0x8C9096,  // SYSCOLOR_WINDOWFRAME
    0x2F5F9F,  // SYSCOLOR_HILITEBACKGROUND
    0xFFFFFF,  // SYSCOLOR_HILITEFOREGROUND
    0x2B2D31,  // SYSCOLOR_DIALOGBACKGROUND
    0x55595F,  // SYSCOLOR_BUTTONLIGHT
    0x3A3D42,  // SYSCOLOR_BUTTONMIDDLE
    0x111214,  // SYSCOLOR_BUTTONDARK
    0xD0D0D0,  // SYSCOLOR_BUTTONDEFAULT
    0x2A5A9A,  // SYSCOLOR_ACTIVETITLE
    0xFFFFFF,  // SYSCOLOR_ACTIVETITLETEXT
    0x3A3D42,  // SYSCOLOR_INACTIVETITLE
    0xB4B8BE,  // SYSCOLOR_INACTIVETITLETEXT
    0x2F3136,  // SYSCOLOR_MENU
    0xE6E6E6,  // SYSCOLOR_MENUTEXT
    0xFFFFFF,  // SYSCOLOR_MENUHILITE
    0x2F5F9F,  // SYSCOLOR_MENUHILITEBGND
    0x8A8E95,  // SYSCOLOR_MENUDISABLEDTEXT
    0x1B2B38,  // SYSCOLOR_BACKGROUND
    0x26282C,  // SYSCOLOR_SCROLLBAR
    0x1E1F22,  // SYSCOLOR_ENTRYFIELD
    0x8A8E95,  // SYSCOLOR_DISABLEDTEXT
    0x3B3E44,  // SYSCOLOR_TOOLTIP
    0xECECEC,  // SYSCOLOR_TOOLTIPTEXT
};

// "light" 0, "dark" 1, anything else -1.
int parseScheme(const char* text) {
    if (std::strcmp(text, "light") == 0) return 0;
    if (std::strcmp(text, "dark") == 0) return 1;
    return -1;
}

void addHandle(Window window, int, void* context) {
    if (window != WINDOW_DESKTOP) static_cast<std::vector<Window>*>(context)->push_back(window);
}

}  // namespace

std::uint32_t defaultSysColor(int id) {
    if (id > SYSCOLOR_WINDOW || id < SYSCOLOR_LAST) return 0x000000;
    return (state().darkScheme ? kDark : kLight)[-id - 1];
}

bool readSchemeSetting() {
    DesktopState& s = state();
    if (s.askedScheme >= 0) {
        s.darkScheme = s.askedScheme == 1;
        s.schemeFixed = true;
        return true;
    }
    // A test on the headless desktop keeps the light scheme unless it asks otherwise.
    if (s.forceHeadless) return true;
    const char* text = std::getenv("VIREO_SCHEME");
    if (!text || !*text) return true;
    const int scheme = parseScheme(text);
    if (scheme < 0) {
        std::fprintf(stderr, "vireo: VIREO_SCHEME=\"%s\" is neither light nor dark\n", text);
        std::fflush(stderr);
        return false;
    }
    s.darkScheme = scheme == 1;
    s.schemeFixed = true;
    return true;
}

void displayAskedForScheme(bool dark) {
    if (!state().schemeFixed) setColorScheme(dark);
}

void setColorScheme(bool dark) {
    DesktopState& s = state();
    if (!s.initialized || dark == s.darkScheme) return;
    s.darkScheme = dark;
    // Controls that keep a system colour of their own hear of the change;
    // the handles are taken first, as a handler may destroy windows.
    std::vector<Window> windows;
    forEachWindow(addHandle, &windows);
    for (Window w : windows)
        if (isWindow(w)) sendMessage(w, MSG_SYSCOLORCHANGE, 0, 0);
    invalidateRect(WINDOW_DESKTOP, nullptr, true);
}

}  // namespace vireo::detail
