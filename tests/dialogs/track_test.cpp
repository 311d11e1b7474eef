// Rectangle tracking: by the pointer (started from a button press, as a
// separator does), by the keyboard, cancelled, and the screen restored.
#include <cstdlib>
#include <vector>

#include "dialog_support.h"
#include "internal.h"

namespace vireo::test {
namespace {

using namespace automation;

// Copies stride / 4 pixels for every row, padding included, so two results compare equal only when
// the framebuffer keeps its size and layout in between.
std::vector<std::uint32_t> screenPixels() {
    const detail::Framebuffer& fb = detail::framebuffer();
    return std::vector<std::uint32_t>(fb.pixels, fb.pixels + static_cast<std::size_t>(fb.stride / 4) * fb.height);
}

// Takes y from the bottom of the desktop while the rows are stored top first, hence the flip: y =
// 0 reads row height - 1. The mask drops the top byte, leaving the colour alone.
std::uint32_t pixelAt(std::int32_t x, std::int32_t y) {
    const detail::Framebuffer& fb = detail::framebuffer();
    return fb.pixels[static_cast<std::size_t>(fb.height - 1 - y) * (fb.stride / 4) + x] & 0xFFFFFF;
}

// What the tracking window's button-1 press does: track a separator-like
// bar sideways inside the window, as the multi-column control does.
struct TrackRequest {
    TrackInfo info;
    bool result = false;
    // Tells a tracking that returned false from one that never ran.
    bool done = false;
};
// The window procedure reaches the running test's request through this; while it is null, presses
// go to the default procedure.
TrackRequest* request = nullptr;

MResult TrackingProc(Window w, Message m, MParam p1, MParam p2) {
    if (m == MSG_BUTTON1DOWN && request) {
        // Returns only when tracking has ended, so the scripted steps run inside this call and the
        // button press that led here returns after them.
        request->result = trackRect(w, PresSpace{}, &request->info);
        request->done = true;
        return 1;
    }
    return defaultWindowProc(w, m, p1, p2);
}

class TrackTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerClass(app, "Tracking", TrackingProc, 0, 0);
        // The lower-left corner at 100, 100 makes desktop coordinates the window's plus 100: the
        // bar at 100 to 104 is at 200 to 204 on the desktop.
        window = createWindow(WINDOW_DESKTOP, "Tracking", "", STYLE_VISIBLE, 100, 100, 400, 300, Window{}, WINDOW_TOP,
                              0, nullptr, nullptr);
        processUntilIdle();
        req.info.cxBorder = req.info.cyBorder = 2;
        req.info.cxKeyboard = 2;
        req.info.cyKeyboard = 2;
        req.info.rclTrack = Rect{100, 0, 104, 300};          // a 4-pixel bar
        // Exactly as high as the bar, so only sideways moves are possible, with the left edge
        // between 20 and 296.
        req.info.rclBoundary = Rect{20, 0, 300, 300};
        // Equal minimum and maximum keep the bar at 4 x 300.
        req.info.ptlMinTrackSize = Point{4, 300};
        req.info.ptlMaxTrackSize = Point{4, 300};
        req.info.fs = TRACK_MOVE | TRACK_ALLINBOUNDARY;
        request = &req;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that no late press can start tracking
        // again.
        request = nullptr;
        DialogTest::TearDown();
    }
    Window window;
    TrackRequest req;
};

TEST_F(TrackTest, PointerMovesTheOutlineAndReleaseAccepts) {
    const auto before = screenPixels();
    std::uint32_t underOutline = 0, besideOutline = 0;
    Script script({
        [&] {
            // 30 to the right of the press, which takes the bar's left edge from 100 to 130.
            movePointer(202 + 30, 250);
            underOutline = pixelAt(100 + 130, 150);  // the outline's left column after the move
            besideOutline = pixelAt(100 + 100, 150); // where it was
        },
        [&] { releaseButton(1); },
    });
    // The press takes place where the pointer is, so it goes to the bar's middle first: 202 is 102
    // in the window. The script must exist by then, as the press does not return until the button
    // is released.
    movePointer(202, 250);
    pressButton(1);  // the window starts tracking from its button-1 press
    EXPECT_TRUE(script.finished());
    ASSERT_TRUE(req.done);
    EXPECT_TRUE(req.result);
    EXPECT_EQ(req.info.rclTrack.left, 130);
    EXPECT_EQ(req.info.rclTrack.right, 134);
    EXPECT_EQ(req.info.rclTrack.bottom, 0) << "the boundary keeps it from moving up or down";
    EXPECT_EQ(req.info.rclTrack.top, 300);
    EXPECT_NE(underOutline, before[0] & 0xFFFFFF);
    // Tracking is over here, so this holds only if the move had already restored the pixels at the
    // outline's old place.
    EXPECT_EQ(besideOutline, pixelAt(100 + 100, 150));
    processUntilIdle();
    EXPECT_EQ(screenPixels(), before) << "the screen is restored";
}

TEST_F(TrackTest, BoundaryHoldsTheRectangle) {
    // Overshoots on both sides, the left one last. Unchecked, the left edge would end at 100 -
    // 1000 = -900; it stops at 20 and the width stays 4.
    Script script({
        [&] { movePointer(202 + 1000, 250); },
        [&] { movePointer(202 - 1000, 400); },
        [&] { releaseButton(1); },
    });
    movePointer(202, 250);
    pressButton(1);
    ASSERT_TRUE(req.result);
    EXPECT_EQ(req.info.rclTrack.left, 20);
    EXPECT_EQ(req.info.rclTrack.right, 24);
}

TEST_F(TrackTest, KeyboardTrackingPlacesThePointerAndStepsByTheKeyboardStep) {
    req.info.fs |= TRACK_SETPOINTERPOS;
    Point placed;
    Script script({
        [&] {
            queryPointerPos(&placed);
            key(KEY_RIGHT);
            key(KEY_RIGHT);
            key(KEY_RIGHT);
            key(KEY_LEFT);
            key(KEY_ENTER);
        },
    });
    // Called directly, with no button down; the script's Enter key ends it.
    const bool ok = trackRect(window, PresSpace{}, &req.info);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(ok);
    EXPECT_EQ(placed.x, 100 + 102);  // the centre of the bar, on the desktop
    EXPECT_EQ(placed.y, 100 + 150);
    // Three steps right and one left are two steps of 2: 100 + 4.
    EXPECT_EQ(req.info.rclTrack.left, 104);
}

TEST_F(TrackTest, EscCancelsAndLeavesEverythingAsItWas) {
    req.info.fs |= TRACK_SETPOINTERPOS;
    const auto before = screenPixels();
    const Rect start = req.info.rclTrack;
    bool drawn = false;
    Script script({
        [&] {
            key(KEY_LEFT);
            // Must be read before Esc, which ends the tracking and takes the outline away.
            drawn = screenPixels() != before;
            key(KEY_ESC);
        },
    });
    EXPECT_FALSE(trackRect(window, PresSpace{}, &req.info));
    EXPECT_TRUE(drawn) << "the outline was on the screen";
    // The left key had moved the outline, yet a cancelled tracking does not write that back.
    EXPECT_EQ(req.info.rclTrack.left, start.left);
    EXPECT_EQ(req.info.rclTrack.right, start.right);
    processUntilIdle();
    EXPECT_EQ(screenPixels(), before);
}

TEST_F(TrackTest, SizingOneEdgeKeepsTheSizeLimits) {
    req.info.rclTrack = Rect{50, 50, 150, 150};
    req.info.rclBoundary = Rect{0, 0, 400, 300};
    req.info.ptlMinTrackSize = Point{40, 40};
    req.info.ptlMaxTrackSize = Point{200, 200};
    // Only the right and top edges follow the pointer. Moved by 300 they would reach 450, but the
    // 200 limit stops them at 50 + 200 = 250, before the boundary at 400 and 300 matters.
    req.info.fs = TRACK_RIGHT | TRACK_TOP | TRACK_ALLINBOUNDARY;
    Script script({
        [&] { movePointer(200 + 300, 200 + 300); },
        [&] { releaseButton(1); },
    });
    movePointer(200, 200);
    pressButton(1);
    ASSERT_TRUE(req.result);
    EXPECT_EQ(req.info.rclTrack.left, 50);
    EXPECT_EQ(req.info.rclTrack.right, 250) << "at most 200 wide";
    EXPECT_EQ(req.info.rclTrack.top, 250);
}

// Rectangles, limits and steps anywhere in 32 bits are taken within window
// coordinates: moving and limiting the edges cannot overflow, and the
// answer is a proper rectangle there.
TEST_F(TrackTest, ExtremeRectanglesAreTakenWithinWindowCoordinates) {
    struct Case {
        const char* name;
        Rect track;
        Rect boundary;
        Point minSize, maxSize;
        std::uint32_t fs;
    };
    const Case cases[] = {
        {"bar at the right end", {INT32_MAX - 4, 0, INT32_MAX, 300}, {INT32_MIN, 0, INT32_MAX, 300}, {4, 300},
         {4, 300}, TRACK_MOVE | TRACK_ALLINBOUNDARY},
        {"bar at the left end", {INT32_MIN, 0, INT32_MIN + 4, 300}, {INT32_MIN, 0, INT32_MAX, 300}, {4, 300},
         {4, 300}, TRACK_MOVE | TRACK_ALLINBOUNDARY},
        {"widest sizes", {0, 0, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, TRACK_RIGHT | TRACK_TOP | TRACK_ALLINBOUNDARY},
    };
    for (const Case& c : cases) {
        // Tracking writes its answer into the same structure, so each case sets the rectangle,
        // limits and flags afresh.
        req.info.rclTrack = c.track;
        req.info.rclBoundary = c.boundary;
        req.info.ptlMinTrackSize = c.minSize;
        req.info.ptlMaxTrackSize = c.maxSize;
        // One press of the right key then adds the largest step to an edge that may already be at
        // INT32_MAX.
        req.info.cxKeyboard = INT32_MAX;
        req.info.fs = c.fs | TRACK_SETPOINTERPOS;
        Script script({[&] {
            key(KEY_RIGHT);
            key(KEY_UP);
            key(KEY_ENTER);
        }});
        ASSERT_TRUE(trackRect(window, PresSpace{}, &req.info)) << c.name;
        const Rect& r = req.info.rclTrack;
        for (std::int32_t v : {r.left, r.bottom, r.right, r.top}) {
            // Widened to 64 bits first, because the absolute value of INT32_MIN does not fit in
            // 32.
            EXPECT_LE(std::abs(std::int64_t{v}), std::int64_t{4} * COORD_LIMIT) << c.name;
        }
        EXPECT_LE(r.left, r.right) << c.name;
        EXPECT_LE(r.bottom, r.top) << c.name;
    }
}

// No script is waiting to end a loop, so both calls have to fail before tracking starts.
TEST_F(TrackTest, BadArgumentsFail) {
    EXPECT_FALSE(trackRect(window, PresSpace{}, nullptr));
    EXPECT_FALSE(trackRect(Window{0x7777}, PresSpace{}, &req.info));
}

}  // namespace
}  // namespace vireo::test
