// One line of a script for the script player, parsed into a step.
//
// Syntax, one step a line, "#" starting a comment:
//   move POS                      down B [POS]     up B [POS]
//   click B [POS]                 dblclick B [POS] drag B POS to POS
//   key NAME [ctrl] [alt] [shift] type "text"      wheel N
//   wait MS                       dump FILE        shot FILE [pointer]
//   close                         (MSG_CLOSE to the active window)
//   closedisplay                  (the display window closed: the program ends)
//   repaint                       (screen wiped, every window painted anew)
//   texts FILE                    (repaint, writing where every text went, in JSON)
//   resizedisplay W H             (the user resized the display window)
// POS is "X Y" on the desktop, or "PATH X Y" inside a window, PATH being
// window ids joined by "/" from the active top-level window down. B is 1,
// 2 or 3. NAME is a single character or Left Right Up Down Home End PageUp
// PageDown Enter Esc Tab Space Backspace Delete Insert Menu F1 .. F12.
// "shot FILE pointer" draws the current pointer into the screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireo::detail {

struct ScriptPos {
    bool given = false;                // a position was written
    std::vector<std::uint16_t> path;   // window ids below the active window; empty: desktop
    std::int32_t x = 0;                // relative to the window's (or desktop's) lower-left corner
    std::int32_t y = 0;
};

enum class ScriptVerb { None, Move, Down, Up, Click, DblClick, Drag, Key, Type, Wheel, Wait, Dump, Shot, Close,
                        CloseDisplay, Repaint, ResizeDisplay, Texts };

struct ScriptStep {
    ScriptVerb verb = ScriptVerb::None;  // None: a blank or comment line
    int button = 0;                      // 1..3
    ScriptPos pos;                       // where (Move, buttons, Drag start)
    ScriptPos to;                        // Drag end
    int virtualKey = 0;                  // KEY_ code, or 0 for a character key
    char character = 0;                  // character key
    std::uint16_t modifiers = 0;         // CHAR_CTRL | CHAR_ALT | CHAR_SHIFT (Key, Click, DblClick)
    std::string text;                    // Type text, Dump/Shot/Texts file
    std::int64_t number = 0;             // Wait milliseconds, Wheel notches
    bool withPointer = false;            // Shot: the current pointer is drawn in
    std::int32_t width = 0;              // ResizeDisplay: the display's new size in pixels
    std::int32_t height = 0;
};

// Parses one line; false with the reason in `error` for a bad line.
bool parseScriptLine(std::string_view line, ScriptStep* step, std::string* error);

}  // namespace vireo::detail
