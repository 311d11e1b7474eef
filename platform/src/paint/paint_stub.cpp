// Placeholder until painting lands: every drawing call fails cleanly.
#include "internal.h"
#include "vireo_automation.h"

namespace vireo {
// Even without drawing, the window's update region is still taken; the null passed along means no
// region is asked for. The Rect is never written, so a caller must not read it after the null
// PresSpace comes back.
PresSpace beginPaint(Window window, Rect*) { detail::takeUpdateRegion(window, nullptr); return {}; }
bool endPaint(PresSpace) { return false; }
PresSpace getPS(Window) { return {}; }
bool releasePS(PresSpace) { return false; }
bool fillRect(PresSpace, const Rect&, Color) { return false; }
// The result is 0 and the rectangle stays as the caller set it.
std::int32_t drawText(PresSpace, std::int32_t, const char*, Rect*, Color, Color, std::uint32_t) { return 0; }
// The point array is not filled, so its contents mean nothing after this false.
bool queryTextBox(PresSpace, std::int32_t, const char*, std::int32_t, Point*) { return false; }
bool moveTo(PresSpace, Point) { return false; }
bool lineTo(PresSpace, Point) { return false; }
bool setColor(PresSpace, Color) { return false; }
bool drawBorder(PresSpace, const Rect&, std::int32_t, std::int32_t, Color, Color, std::uint32_t) { return false; }
bool createLogColorTable(PresSpace, std::uint32_t, std::uint32_t, std::int32_t, std::int32_t, const std::int32_t*) { return false; }
bool queryColorData(PresSpace, std::int32_t, std::int32_t*) { return false; }
std::uint32_t queryRGBColor(PresSpace, Color) { return 0; }
bool setFont(PresSpace, const char*) { return false; }
Bitmap loadBitmap(PresSpace, Module, std::uint16_t, std::int32_t, std::int32_t) { return {}; }
bool deleteBitmap(Bitmap) { return false; }
bool queryBitmapInfo(Bitmap, BitmapInfo*) { return false; }
bool drawBitmap(PresSpace, Bitmap, const Rect*, Point, Color, Color, std::uint32_t, const Point*) { return false; }
Pointer querySysPointer(int) { return {}; }
// The copy flag makes no difference here: no pointer object is created, so the caller has none to
// destroy.
Pointer querySysPointer(Window, int, bool) { return {}; }
Pointer loadPointer(Module, std::uint16_t) { return {}; }
bool destroyPointer(Pointer) { return false; }
bool setPointer(Pointer) { return false; }
Pointer queryPointer() { return {}; }
bool beep(std::uint32_t, std::uint32_t) { return false; }
}  // namespace vireo

namespace vireo::automation {
bool saveScreenshot(const std::string&) { return false; }
// The same value readPixel() in screenshot.cpp gives for a point outside the desktop.
std::uint32_t readPixel(std::int32_t, std::int32_t) { return 0; }
bool compareScreenshot(const std::string&, int) { return false; }
// Matches what pointerName() in pointers.cpp reports while no pointer has been set.
std::string pointerName() { return "arrow"; }
// Stays empty because beep() above records nothing.
std::vector<std::pair<std::uint32_t, std::uint32_t>> beeps() { return {}; }
}  // namespace vireo::automation

namespace vireo::detail {
// Startup and shutdown can both be empty, since no function here keeps state between calls.
void paintStartup() {}
void paintShutdown() {}
void startScriptPlayerIfRequested() {}
void windowDestroyed(Window) {}
void showDefaultPointer() {}
}  // namespace vireo::detail
