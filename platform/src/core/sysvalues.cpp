// Default system values and system colours.
#include "core/state.h"

namespace vireo::detail {

std::int32_t defaultSysValue(int id) {
    const DesktopState& s = state();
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
    default: return 0;
    }
}

std::uint32_t defaultSysColor(int id) {
    switch (id) {
    case SYSCOLOR_WINDOW: return 0xFFFFFF;
    case SYSCOLOR_WINDOWTEXT: return 0x000000;
    case SYSCOLOR_WINDOWFRAME: return 0x404040;
    case SYSCOLOR_HILITEBACKGROUND: return 0x2F5F9F;
    case SYSCOLOR_HILITEFOREGROUND: return 0xFFFFFF;
    case SYSCOLOR_DIALOGBACKGROUND: return 0xE4E4E0;
    case SYSCOLOR_BUTTONLIGHT: return 0xFFFFFF;
    case SYSCOLOR_BUTTONMIDDLE: return 0xD8D8D4;
    case SYSCOLOR_BUTTONDARK: return 0x808080;
    case SYSCOLOR_BUTTONDEFAULT: return 0x000000;
    case SYSCOLOR_ACTIVETITLE: return 0x2A5A9A;
    case SYSCOLOR_ACTIVETITLETEXT: return 0xFFFFFF;
    case SYSCOLOR_INACTIVETITLE: return 0xA8A8A8;
    case SYSCOLOR_INACTIVETITLETEXT: return 0xECECEC;
    case SYSCOLOR_MENU: return 0xF4F4F2;
    case SYSCOLOR_MENUTEXT: return 0x000000;
    case SYSCOLOR_MENUHILITE: return 0xFFFFFF;
    case SYSCOLOR_MENUHILITEBGND: return 0x2F5F9F;
    case SYSCOLOR_MENUDISABLEDTEXT: return 0x909090;
    case SYSCOLOR_BACKGROUND: return 0x3A6A8A;
    case SYSCOLOR_SCROLLBAR: return 0xE0E0DC;
    case SYSCOLOR_ENTRYFIELD: return 0xFFFFFF;
    case SYSCOLOR_DISABLEDTEXT: return 0x909090;
    case SYSCOLOR_TOOLTIP: return 0xFFFFE1;
    case SYSCOLOR_TOOLTIPTEXT: return 0x000000;
    default: return 0x000000;
    }
}

}  // namespace vireo::detail
