// Default system values (the system colours are the colour scheme's).
#include "core/state.h"

namespace vireo::detail {

// Answers a system value by its id, for the most part from a fixed table; the screen size comes
// from the desktop state, so it follows a resize, and overrides kept in that state are not
// consulted here.
std::int32_t defaultSysValue(int id) {
    const DesktopState& s = state();
    // Both sides must reach the limit: 1024 x 768 gives pointers of 40, while 1280 x 720 gives 32.
    bool large = s.width >= 1024 && s.height >= 768;
    switch (id) {
    case SYS_CXSCREEN: return s.width;
    case SYS_CYSCREEN: return s.height;
    case SYS_CXVSCROLL: return 16;
    case SYS_CYHSCROLL: return 16;
    case SYS_CXSIZEBORDER: return 4;
    case SYS_CYSIZEBORDER: return 4;
    case SYS_CXDLGFRAME: return 3;
    case SYS_CYDLGFRAME: return 3;
    case SYS_CYTITLEBAR: return 22;
    case SYS_CYMENU: return 20;
    case SYS_SCROLLRATE: return 50;
    case SYS_FIRSTSCROLLRATE: return 300;
    case SYS_CXDRAGTHRESHOLD: return 4;
    case SYS_CYDRAGTHRESHOLD: return 4;
    case SYS_DBLCLKTIME: return 400;
    case SYS_CXDBLCLK: return 4;
    case SYS_CYDBLCLK: return 4;
    case SYS_CXPOINTER: return large ? 40 : 32;
    case SYS_CYPOINTER: return large ? 40 : 32;
    case SYS_CURSORRATE: return 500;
    case SYS_CXBORDER: return 1;
    case SYS_CYBORDER: return 1;
    case SYS_CXMINMAXBUTTON: return 20;
    case SYS_CYMINMAXBUTTON: return 18;
    case SYS_KEYREPEATDELAY: return 400;
    case SYS_KEYREPEATRATE: return 40;
    case SYS_TOOLTIPDELAY: return 500;
    // An unknown id gives 0, the same as a value that is really 0.
    default: return 0;
    }
}

}  // namespace vireo::detail
