// Hooks between the parts: class registration, painting start and end,
// the script player, the dump on exit, and what painting does when a window
// goes.
#pragma once

#include "vireo.h"

namespace vireo::detail {

// Registration of the predefined classes, called by initialize().
void registerListBoxClasses(AppHandle app);   // list box, scroll bar
void registerDialogClasses(AppHandle app);    // frame, button, static, entry field, menu
// Painting state set up by initialize() and dropped by terminate().
void paintStartup();
void paintShutdown();
// Starts the script player when VIREO_SCRIPT names a script (called by
// initialize(), after the backend is chosen).
void startScriptPlayerIfRequested();
// Called by terminate() before everything is released (VIREO_DUMP_ON_EXIT).
void beforeTerminate();
// Called by terminate() when the program ends: names the first script step
// that was not played and answers false, or answers true (no script, or
// every step played).
bool scriptPlayedToTheEnd();
// Called by the core when a window is destroyed, so painting can drop
// surfaces still bound to it.
void windowDestroyed(Window window);
// The pointer the core shows when a window answers 0 to MSG_MOUSEMOVE.
void showDefaultPointer();
// The window system's tooltip (core/hover.cpp): its hover timer, kept by the
// tooltip window, fired; and a window whose look changed (scrolled, its
// items changed) loses a tooltip shown for it. The check costs one
// comparison with the window the tooltip explains (null while none shows).
inline constexpr std::uint32_t kHoverTimer = 0x7FF3;
void hoverTimerFired();
extern Window g_tooltipOwner;
void hideHoverTooltip();
inline void tooltipOwnerChanged(Window window) {
    if (g_tooltipOwner == window && window) hideHoverTooltip();
}

}  // namespace vireo::detail
