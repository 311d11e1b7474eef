// Pieces shared by the controls other than the list box and scroll bar:
// the frame record, the modal loop state, the menu constructor used by the
// system menu, the key redirection of modal loops, and the small painting
// helpers (colours from presentation parameters, text extents).
#pragma once

#include <cstdint>
#include <string>

#include "internal.h"

namespace vireo::detail {

// Class registration of each control of this group.
void registerFrameClass(AppHandle app);
void registerButtonClass(AppHandle app);
void registerStaticClass(AppHandle app);
void registerEntryClass(AppHandle app);
void registerMenuClass(AppHandle app);
void registerTrackerClass(AppHandle app);  // the pointer holder of trackRect
void registerTooltipClass(AppHandle app);

// ---------------------------------------------------------------------------
// Frame (the dialog window itself)
// ---------------------------------------------------------------------------

// State of one running modal loop (processDialog). Lives on the loop's stack.
struct ModalRun {
    bool ended = false;          // dismissed, destroyed or quit
    std::uint32_t result = 0;    // dismissal result
};

// What the frame is doing with the pointer.
enum class FrameDrag : std::uint8_t {
    None,
    Move,         // title bar held: the frame follows the pointer
    Size,         // border held: the edges in `dragEdges` follow the pointer
    SysButton,    // the system menu is open from its button
    MaxButton,    // maximise/restore button held
};

// The frame's record, kept in the frame's second window slot.
struct FrameData {
    std::uint32_t flags = 0;          // FRAME_ flags
    bool maximized = false;           // filling the desktop
    Rect restoreRect;                 // desktop rectangle to restore to
    bool dismissed = false;           // dismissDialog was called
    std::uint32_t result = 0;         // result given to dismissDialog
    ModalRun* run = nullptr;          // innermost modal loop running this dialog
    FrameDrag drag = FrameDrag::None; // pointer operation in progress
    std::uint32_t dragEdges = 0;      // TRACK_ edges moved by a size drag
    Point dragStart;                  // pointer at the start of the drag, desktop
    Rect dragRect;                    // frame rectangle at the start, desktop
    bool buttonDown = false;          // a title-bar button shows pressed
    Window sysMenu;                   // system menu window, created on first use
};

// Slot offset of the FrameData pointer (offset 0 stays free for the program).
inline constexpr int kFrameDataSlot = 4;
FrameData* frameData(Window frame);

// Frame parts answered by frameHitTest.
enum class FramePart : std::uint8_t {
    Client,
    TitleBar,
    SysMenuButton,
    MaxButton,
    Border,   // with edges in the TRACK_ flags out-parameter
};

// Decoration geometry, in the frame's own coordinates.
struct FrameLayout {
    std::int32_t borderX = 0;  // border thickness left/right
    std::int32_t borderY = 0;  // border thickness bottom/top
    Rect title;                // the title bar (empty without FRAME_TITLEBAR)
    Rect sysButton;            // system-menu button (empty without FRAME_SYSMENU)
    Rect maxButton;            // maximise/restore button (empty without FRAME_MAXBUTTON)
};
FrameLayout frameLayout(Window frame, const FrameData& data);
FramePart frameHitTest(Window frame, const FrameData& data, Point pos, std::uint32_t* edges);
void paintFrame(Window frame, const FrameData& data);

// Frame behaviour used by the dialog procedure.
MResult frameMouse(Window frame, Message message, MParam param1, MParam param2);
void frameSysCommand(Window frame, std::uint16_t command);
void frameMaximize(Window frame, bool maximize);
void frameShowSysMenu(Window frame, bool byKeyboard);

// Creates the dialog of a template with its items, hidden until the caller
// shows it; a null handle when the frame cannot be made.
Window buildDialog(Window parent, Window owner, const DialogTemplate& tpl);

// ---------------------------------------------------------------------------
// Dialog keyboard
// ---------------------------------------------------------------------------

// Handles a key that reached the dialog; true when it was used.
bool dialogKey(Window dialog, MParam param1, MParam param2);
// The first enabled, visible tab stop among the dialog's children.
Window firstTabStop(Window dialog);
// The DLGC_ code of a window.
MResult dialogCode(Window window);

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

// Creates a hidden menu window owned by `owner`. A system menu sends
// MSG_SYSCOMMAND instead of MSG_COMMAND.
Window createMenuWindow(Window owner, const MenuItemTemplate* items, std::int32_t count, bool systemMenu);

// ---------------------------------------------------------------------------
// Keys of a modal loop
// ---------------------------------------------------------------------------

// While a KeyRedirect lives, the keys meant for the keyboard target (the
// focus window, else the active window) go to `handler` instead: a pop-up
// menu or a tracking rectangle takes the keyboard without moving the focus.
// Works the same whether the loop or someone else dispatches the keys.
using KeyHandler = void (*)(void* context, MParam param1, MParam param2);
class KeyRedirect {
public:
    // With no keyboard target, or one that hears no keys (disabled),
    // `fallback` gets the focus for the loop; the focus goes back after.
    KeyRedirect(KeyHandler handler, void* context, Window fallback);
    ~KeyRedirect();
    KeyRedirect(const KeyRedirect&) = delete;
    KeyRedirect& operator=(const KeyRedirect&) = delete;

private:
    Window window_;            // the window whose keys are taken
    bool focusedFallback_ = false;  // the fallback was given the focus
    Window previousFocus_;     // the focus before the fallback took it, given back after
};

// ---------------------------------------------------------------------------
// Painting helpers
// ---------------------------------------------------------------------------

// The colour to paint with: the window's (or inherited) presentation
// parameter when set (appended to the surface's colour table), else the
// system colour. QPF_NOINHERIT in `queryFlags` takes the window's own only.
Color presColor(PresSpace ps, Window window, std::uint32_t presType, int sysColor, std::uint32_t queryFlags = 0);
// Puts the window's (or inherited) presentation font on the surface.
void applyPresFont(PresSpace ps, Window window);
// Width in pixels of `length` characters of `text` on the surface.
std::int32_t textWidth(PresSpace ps, const char* text, std::int32_t length);
// Height of a text line on the surface.
std::int32_t textHeight(PresSpace ps);
// The text without the "~" mnemonic marks, and the marked letter (0: none).
std::string stripMnemonic(const char* text, char* mnemonic);
// The window text, whole.
std::string windowText(Window window);
// The window text without its "~" mnemonic marks: the name a screen reader says.
std::string plainWindowText(Window window);
// True when `ch` is the window text's mnemonic letter (case-insensitive).
bool matchesMnemonic(Window window, char ch);
// Sends MSG_CONTROL with (id, code) and param2 to the window's owner (or parent).
MResult notifyOwner(Window window, std::uint16_t code, MParam param2);
// The window's owner, or its parent when it has none.
Window ownerOrParent(Window window);

}  // namespace vireo::detail
