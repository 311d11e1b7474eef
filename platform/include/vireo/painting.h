// Painting: colours, surfaces, text, fonts, bitmaps, pointer shapes and
// sound.
// Part of vireo.h, the one header programs include.
#pragma once

#include <cstdint>

#include "vireo/windows.h"

namespace vireo {

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------

// A colour argument is an index into the surface's logical colour table
// (0..15 are the standard colours below, createLogColorTable adds more), a
// named colour below, or a SYSCOLOR_ value.
using Color = std::int32_t;
inline constexpr Color COLOR_DEFAULT = -1000;  // the surface's current/default colour
inline constexpr Color COLOR_WHITE = -1001;
inline constexpr Color COLOR_BLACK = -1002;
inline constexpr Color COLOR_BACKGROUND = 0;   // white
inline constexpr Color COLOR_BLUE = 1;
inline constexpr Color COLOR_RED = 2;
inline constexpr Color COLOR_PINK = 3;
inline constexpr Color COLOR_GREEN = 4;
inline constexpr Color COLOR_CYAN = 5;
inline constexpr Color COLOR_YELLOW = 6;
inline constexpr Color COLOR_NEUTRAL = 7;      // black
inline constexpr Color COLOR_DARKGRAY = 8;
inline constexpr Color COLOR_DARKBLUE = 9;
inline constexpr Color COLOR_DARKRED = 10;
inline constexpr Color COLOR_DARKPINK = 11;
inline constexpr Color COLOR_DARKGREEN = 12;
inline constexpr Color COLOR_DARKCYAN = 13;
inline constexpr Color COLOR_BROWN = 14;
inline constexpr Color COLOR_PALEGRAY = 15;

// createLogColorTable.
inline constexpr std::uint32_t LCOL_RESET = 0x0001;   // option: drop added entries first
inline constexpr std::uint32_t LCOLF_CONSECRGB = 2;   // format: consecutive 32-bit RGB values
// queryColorData: out[0] format, out[1] lowest index (0), out[2] highest index, out[3] entries.
inline constexpr int QCD_FORMAT = 0;
inline constexpr int QCD_LOINDEX = 1;
inline constexpr int QCD_HIINDEX = 2;
inline constexpr int QCD_COUNT = 3;

// drawText flags.
inline constexpr std::uint32_t TEXT_LEFT = 0x0000;
inline constexpr std::uint32_t TEXT_CENTER = 0x0100;
inline constexpr std::uint32_t TEXT_RIGHT = 0x0200;
inline constexpr std::uint32_t TEXT_TOP = 0x0000;
inline constexpr std::uint32_t TEXT_VCENTER = 0x0400;
inline constexpr std::uint32_t TEXT_BOTTOM = 0x0800;
inline constexpr std::uint32_t TEXT_HALFTONE = 0x1000;
inline constexpr std::uint32_t TEXT_MNEMONIC = 0x2000;    // "~" underlines the next character
inline constexpr std::uint32_t TEXT_WORDBREAK = 0x4000;
inline constexpr std::uint32_t TEXT_ERASERECT = 0x8000;   // fill the rectangle with the background first
inline constexpr std::uint32_t TEXT_QUERYEXTENT = 0x0002; // measure into the rectangle, draw nothing
inline constexpr std::uint32_t TEXT_TEXTATTRS = 0x0040;   // use the surface's current colour

// queryTextBox points.
inline constexpr int TXTBOX_TOPLEFT = 0;
inline constexpr int TXTBOX_BOTTOMLEFT = 1;
inline constexpr int TXTBOX_TOPRIGHT = 2;
inline constexpr int TXTBOX_BOTTOMRIGHT = 3;
inline constexpr int TXTBOX_CONCAT = 4;  // where the next text would start
inline constexpr int TXTBOX_COUNT = 5;

// drawBorder flags.
inline constexpr std::uint32_t BORDER_DEFAULT = 0x0000;
inline constexpr std::uint32_t BORDER_INTERIOR = 0x0001;  // fill the interior too

// drawBitmap modes.
inline constexpr std::uint32_t DRAW_NORMAL = 0x0000;
inline constexpr std::uint32_t DRAW_STRETCH = 0x0004;     // stretch to the destination rectangle

// What queryBitmapInfo tells of a bitmap.
struct BitmapInfo {
    std::uint32_t width = 0;    // pixels
    std::uint32_t height = 0;   // pixels
    std::uint16_t planes = 1;   // always 1
    std::uint16_t bitCount = 0; // bits per pixel of the source image
};

// System pointers.
inline constexpr int POINTER_ARROW = 1;
inline constexpr int POINTER_TEXT = 2;     // I-beam
inline constexpr int POINTER_WAIT = 3;
inline constexpr int POINTER_SIZE = 4;     // four-way arrow
inline constexpr int POINTER_MOVE = 5;
inline constexpr int POINTER_SIZENWSE = 6;
inline constexpr int POINTER_SIZENESW = 7;
inline constexpr int POINTER_SIZEWE = 8;   // horizontal double arrow
inline constexpr int POINTER_SIZENS = 9;   // vertical double arrow

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Painting.
PresSpace beginPaint(Window window, Rect* updateRect);
bool endPaint(PresSpace ps);
PresSpace getPS(Window window);
bool releasePS(PresSpace ps);
bool fillRect(PresSpace ps, const Rect& rect, Color color);
// Draws one line of text in `rect`, clipped to it, and answers the number of
// bytes of `text` used (length < 0: up to the terminating zero). The line
// ends at a line break or, with TEXT_WORDBREAK, after the last word that
// fits; the count then reaches the start of the next line, so a paragraph is
// drawn by calling again with the rest in a lower rectangle. With
// TEXT_QUERYEXTENT nothing is drawn and `rect` receives the line's extent,
// as high as the font's ascent plus descent (the height queryTextBox gives).
std::int32_t drawText(PresSpace ps, std::int32_t length, const char* text, Rect* rect, Color foreground,
                      Color background, std::uint32_t flags);
// The corners of a text's box relative to the start of its baseline (y up):
// top-left (0, ascent), bottom-left (0, -descent), top-right, bottom-right,
// and TXTBOX_CONCAT (width, 0). `count` points from TXTBOX_TOPLEFT on.
bool queryTextBox(PresSpace ps, std::int32_t length, const char* text, std::int32_t count, Point* points);
bool moveTo(PresSpace ps, Point point);
bool lineTo(PresSpace ps, Point point);
bool setColor(PresSpace ps, Color color);
bool drawBorder(PresSpace ps, const Rect& rect, std::int32_t cx, std::int32_t cy, Color border,
                Color interior, std::uint32_t flags);
bool createLogColorTable(PresSpace ps, std::uint32_t options, std::uint32_t format, std::int32_t start,
                         std::int32_t count, const std::int32_t* data);
bool queryColorData(PresSpace ps, std::int32_t count, std::int32_t* data);
std::uint32_t queryRGBColor(PresSpace ps, Color color);
// Font texts are "N.Face [Bold] [Italic]": N points at a fixed 96 DPI; Helv
// and Helvetica name the installed Helvetica-metric sans. An empty,
// malformed or unusable text gives the default font, 9-point Helv.
bool setFont(PresSpace ps, const char* fontText);  // use another font on this surface
Bitmap loadBitmap(PresSpace ps, Module module, std::uint16_t id, std::int32_t cx, std::int32_t cy);
bool deleteBitmap(Bitmap bitmap);
bool queryBitmapInfo(Bitmap bitmap, BitmapInfo* info);
// Draws the part `source` of the bitmap (null: all of it) with its lower-left
// corner at `dest` (or stretched into dest..dest+size with DRAW_STRETCH,
// `destSize` then holds the size).
bool drawBitmap(PresSpace ps, Bitmap bitmap, const Rect* source, Point dest, Color foreground,
                Color background, std::uint32_t mode, const Point* destSize = nullptr);

// Pointers and sound.
Pointer querySysPointer(int id);
Pointer querySysPointer(Window desktop, int id, bool copy);
Pointer loadPointer(Module module, std::uint16_t id);
bool destroyPointer(Pointer pointer);
bool setPointer(Pointer pointer);
Pointer queryPointer();
bool beep(std::uint32_t frequency, std::uint32_t milliseconds);

}  // namespace vireo
