// Driving Vireo from tests and scripts: a headless desktop, injected input,
// a virtual clock, idle hooks for modal loops, window-tree dumps and
// screenshots. Every test of the library and of programs built on it uses
// this header; so can anyone testing their own program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vireo.h"

namespace vireo::automation {

// Chooses the headless backend (framebuffer only, virtual clock, input from
// injection) with a desktop of the given size. Call before initialize();
// a later initialize() then uses it whatever the environment says
// (VIREO_DESKTOP, VIREO_SCALE and VIREO_SCHEME included: scale 1 and the
// light scheme unless chosen below).
void useHeadless(std::int32_t width = 1024, std::int32_t height = 768);

// The display scale for the next initialize(): device pixels per desktop
// unit, 1, 1.25, 1.5, 1.75 or 2 (others are taken to the nearest of them).
// The desktop, every window and every position a program sees stay in
// desktop units; the framebuffer (and every screenshot) has the desktop's
// size times the scale. Fixed for the session: a display asking for another
// scale is not followed.
void useScale(double scale);
// The scale in force (1 outside a session).
double displayScale();

// The colour scheme for the next initialize(), fixed for the session like
// VIREO_SCHEME: the system colours of the light (default) or dark set.
enum class ColorScheme { Light, Dark };
void useColorScheme(ColorScheme scheme);
ColorScheme colorScheme();

// Pointer and buttons (desktop coordinates, origin lower-left, y up).
// Each call queues the input and processes messages until idle.
void movePointer(std::int32_t x, std::int32_t y);
void pressButton(int button);    // 1, 2 or 3, at the current pointer position
void releaseButton(int button);
void click(int button, std::int32_t x, std::int32_t y);        // move, press, release
void doubleClick(int button, std::int32_t x, std::int32_t y);  // two clicks within the double-click time
void drag(int button, Point from, Point to, int steps = 4);     // press, move in steps, release
void wheel(std::int32_t notches);                               // positive: away from the user
// A click as a display reports it: at a pixel of the screen (a
// screenshot's column and row, from its top-left corner), at the display
// scale, turned into desktop units on the way in as a real display's input is.
void clickAtPixel(int button, std::int32_t x, std::int32_t y);

// Keys. `modifiers` is a combination of CHAR_SHIFT, CHAR_CTRL and CHAR_ALT;
// the modifier keys are held down around the key.
void pressKey(int virtualKey, std::uint16_t modifiers = 0);    // key down only
void releaseKey(int virtualKey, std::uint16_t modifiers = 0);  // key up only
void key(int virtualKey, std::uint16_t modifiers = 0);         // down and up
void typeChar(char c, std::uint16_t modifiers = 0);            // a character key, down and up
void typeText(const std::string& text);

// The user closes the display window (a window manager's close button):
// queued like any input, then processed until idle. The program is to end:
// the active window is asked to close and every message loop, modal ones
// included, stops once the messages already queued are handled.
void closeDisplay();

// The user resized the display window to `width` x `height` pixels (kept
// within 64 to 8192 each), queued like any input, then processed until
// idle. The desktop takes the new size and everything is painted again:
// maximised dialogs fill it, the others keep their distance from its top
// edge and stay on it.
void resizeDisplay(std::int32_t width, std::int32_t height);

// Processes messages (posted, input, paint) until none is left. Timers fire
// only when the clock is advanced.
void processUntilIdle();
// Advances the virtual clock by `milliseconds`, firing due timers in order
// and processing messages after each.
void advanceClock(std::uint32_t milliseconds);
std::uint64_t now();

// Overrides a system value or colour until terminate().
void setSysValue(int id, std::int32_t value);
void setSysColor(int id, std::uint32_t rgb);

// Called by a modal loop (dialog, menu, tracking) on the headless backend
// when it would wait for input. The hook injects input and answers true, or
// answers false to say it has nothing more; with no hook, or a false
// answer, the loop reports the stall on standard error and the program
// aborts, so a test never hangs. Returns the previous hook.
using IdleHook = std::function<bool()>;
IdleHook setIdleHook(IdleHook hook);

// The window tree as JSON, from the desktop down (see the README for the
// shape of each object). Every window in the accessibility tree carries its
// node under "access", with its elements (list items, table rows and their
// cells, menu items) under "access"."elements".
std::string dumpWindowTree();
bool writeDump(const std::string& path);

// Wipes the whole screen with a colour no window uses (magenta), then has
// every window paint itself anew and processes until idle: afterwards the
// screen shows what a screen painted from scratch shows, so a screenshot
// taken before and one taken after differ exactly where something stale was
// left, or where a window leaves part of itself unpainted.
void repaintAll();

// Screenshots.
// The desktop as PNG; with `withPointer` the current pointer is drawn in
// at the pointer position, its hot spot there, as a screen shows it.
bool saveScreenshot(const std::string& path, bool withPointer = false);
std::uint32_t readPixel(std::int32_t x, std::int32_t y);      // RGB at a desktop point (its unit's top-left pixel)
std::uint32_t readScreenPixel(std::int32_t x, std::int32_t y); // RGB of a screen pixel, from the top-left, at the scale
// Compares the desktop with a PNG file; on a mismatch writes the actual image
// beside it (name.actual.png) and answers false.
bool compareScreenshot(const std::string& expectedPath, int tolerance = 0);

// Texts as drawn: while tracing is on, every drawText that draws records
// where its line's characters went on the screen (pixels at the display
// scale, from the top-left, within the text's rectangle and the window's
// visible area), in which colour, and whether halftoned. For checks of what
// a person sees, such as the contrast between a text and its background.
struct DrawnText {
    std::int32_t left = 0;                                   // left edge, screen pixels at the display scale
    std::int32_t top = 0;                                    // top edge, screen pixels
    std::int32_t right = 0;                                  // right edge, excluded
    std::int32_t bottom = 0;                                 // bottom edge, excluded
    std::uint32_t rgb = 0;                                   // the text's colour
    bool halftone = false;                                   // drawn at half strength (TEXT_HALFTONE)
    std::string text;                                        // the characters of the line
};
void traceTexts(bool on);  // starting a trace forgets what an earlier one recorded
std::vector<DrawnText> drawnTexts();

// Pointer shape and sound.
std::string pointerName();  // "arrow", "sizewe", ..., or "resource:ID"
std::vector<std::pair<std::uint32_t, std::uint32_t>> beeps();  // (frequency, ms) played so far

// The accessibility tree, read as a screen reader reads it: one node per
// window and per element a window answers for (queryAccessNode).
struct AccessTreeNode {
    Window window;                         // the window the node belongs to
    AccessNode node;                       // its description; node.item and node.cell say which element
    std::vector<AccessTreeNode> children;  // the window's elements first (a table's header row, then its
                                           // items or rows, each row with its cells), then its child windows
};
// The tree from `root` (WINDOW_DESKTOP: the whole desktop) down. Hidden
// windows and the child windows of a window that owns them are left out,
// and a window of ROLE_NONE gives way to its child windows. With
// `shownOnly` a list or table gives only the items on the screen and, while
// it has the focus, the one with the focus, however many it holds. A node with no window (an invalid
// root) when there is nothing to read.
AccessTreeNode accessTree(Window root = WINDOW_DESKTOP, bool shownOnly = false);
// "list", "listitem", "columnheader", ...; "none" for ROLE_NONE.
const char* accessRoleName(std::uint16_t role);
// The names of the ACCSTATE_ flags set, in flag order, divided by blanks
// ("focused selected").
std::string accessStateNames(std::uint32_t states);
// The tree as indented text, one node a line: role, "name", value, states
// and "3 of 16"; for reading in a test's failure message.
std::string accessTreeText(const AccessTreeNode& tree);

// Per-class additions to the dump: a function that answers extra JSON
// members (",\"items\":[...]"-style text without the leading comma) for a
// window of the class.
using DumpExtension = std::string (*)(Window window);
void registerDumpExtension(const char* className, DumpExtension extension);

}  // namespace vireo::automation
