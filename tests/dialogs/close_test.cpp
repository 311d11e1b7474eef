// Closing while a modal loop runs: the display window closed (the program
// is to end) or Alt+F4 pressed inside a pop-up menu, the system menu,
// keyboard and mouse rectangle tracking, separator tracking of a
// multi-column control, and a nested dialog. Every loop must end, the
// dialog with Cancel, nothing of a loop may stay on the screen, and no
// further message loop may start waiting.
#include <cstring>

#include <tabula.h>

#include "dialog_support.h"

namespace vireo::test {
namespace {

using namespace automation;

constexpr std::uint16_t ID_GRID = 500;

// What the main dialog opens on Apply.
enum class Opens { Nothing, PopupMenu, Tracking, InnerDialog };

struct Loop {
    const char* name;
    Opens opens;                                 // what Apply starts
    std::vector<std::function<void()>> enter;    // steps that enter the loop (one per idle moment)
};

void PrintTo(const Loop& loop, std::ostream* os) { *os << loop.name; }

class CloseTest : public DialogTest {
protected:
    // Makes the main dialog carry a multi-column control and open `opens`
    // on Apply; the inner dialog's result lands in innerResult.
    void prepare(Opens opens) {
        reaction() = [this, opens](Window w, Message m, MParam p1, MParam, bool& handled) -> MResult {
            if (m == MSG_INITDIALOG && !grid) {
                const std::int32_t widths[] = {2, 1, 1};
                TabulaInfo record;
                std::memset(&record, 0, sizeof record);
                record.size = TABULAINFO_SIZE;
                record.titles = "Title!Author!Publisher";
                record.widths = widths;
                record.columnCount = 3;
                record.delimiter = '!';
                grid = TabulaCreateWindow(w, w, STYLE_VISIBLE | STYLE_TABSTOP, 10, 60, 300, 110, WINDOW_TOP, ID_GRID,
                                          &record);
                for (const char* row : {"A!B!C", "D!E!F", "G!H!I"})
                    sendMessage(grid, LIST_INSERTITEM, static_cast<std::uint16_t>(LIST_END), paramFromPtr(row));
                return 0;
            }
            if (m == MSG_CONTROL && loUShort(p1) == ID_GRID && hiUShort(p1) == TABULAN_COLUMNSRESIZED) ++resized;
            if (m != MSG_COMMAND || loUShort(p1) != ID_APPLY || w != outer()) return 0;
            handled = true;
            switch (opens) {
            case Opens::Nothing: break;
            case Opens::PopupMenu: {
                Window menu = loadMenu(w, Module{}, MENU_EDIT);
                menuShown = menu;
                popupMenu(WINDOW_DESKTOP, w, menu, 300, 300, 0, POPUP_KEYBOARD | POPUP_MOUSEBUTTON1);
                break;
            }
            case Opens::Tracking: {
                TrackInfo info;
                info.cxBorder = info.cyBorder = 2;
                info.cxKeyboard = info.cyKeyboard = 4;
                info.rclTrack = Rect{20, 20, 80, 60};
                info.rclBoundary = Rect{0, 0, 300, 200};
                info.ptlMinTrackSize = Point{60, 40};
                info.ptlMaxTrackSize = Point{60, 40};
                info.fs = TRACK_MOVE | TRACK_ALLINBOUNDARY;
                trackResult = trackRect(w, PresSpace{}, &info) ? 1 : 0;
                break;
            }
            case Opens::InnerDialog:
                innerResult = runDialog(WINDOW_DESKTOP, w, RecordingDialogProc, Module{}, DLG_INNER, nullptr);
                break;
            }
            return 0;
        };
    }
    Window outer() const { return grid ? queryWindow(grid, REL_PARENT) : Window{}; }

    // Everything the loops drew is gone: the screen equals itself painted
    // from scratch, and no top-level window is left showing.
    void expectNothingLeft() {
        processUntilIdle();
        std::vector<std::uint32_t> now = screen();
        repaintAll();
        EXPECT_TRUE(now == screen()) << "something of a loop stayed on the screen";
        for (Window w = queryWindow(WINDOW_DESKTOP, REL_TOP); w; w = queryWindow(w, REL_NEXT))
            EXPECT_FALSE(isWindowVisible(w)) << "window " << idOf(w) << " still shows";
    }
    static std::vector<std::uint32_t> screen() {
        std::vector<std::uint32_t> out;
        for (std::int32_t y = 0; y < 768; y += 1)
            for (std::int32_t x = 0; x < 1024; x += 1) out.push_back(readPixel(x, y));
        return out;
    }
    Window separator() const {
        for (Window c = queryWindow(grid, REL_TOP); c; c = queryWindow(c, REL_NEXT)) {
            char name[32] = {};
            queryClassName(c, sizeof name, name);
            if (std::string(name) == "TabulaSep") return c;
        }
        return Window{};
    }

    Window grid;
    Window menuShown;
    int resized = 0;
    int trackResult = -1;
    std::uint32_t innerResult = 0;
};

class CloseInsideLoop : public CloseTest, public ::testing::WithParamInterface<Loop> {};

// The display window is closed inside the loop: the dialog cancels, every
// loop ends, and the quit stays pending for the program's own loop.
TEST_P(CloseInsideLoop, ClosingTheDisplayEndsEveryLoop) {
    const Loop& loop = GetParam();
    prepare(loop.opens);
    std::vector<std::function<void()>> steps = loop.enter;
    steps.push_back([] { closeDisplay(); });
    EXPECT_EQ(run(steps), ID_CANCEL);
    EXPECT_FALSE(isWindow(outer()));
    if (loop.opens == Opens::InnerDialog) {
        EXPECT_EQ(innerResult, ID_CANCEL);
    }
    if (loop.opens == Opens::Tracking) {
        EXPECT_EQ(trackResult, 0) << "the tracking was cancelled";
    }
    if (loop.opens == Opens::PopupMenu) {
        EXPECT_FALSE(isWindowVisible(menuShown));
    }
    EXPECT_EQ(resized, 0) << "a cancelled resize changed the columns";
    expectNothingLeft();
    QueueMessage m;
    EXPECT_FALSE(getMessage(&m)) << "a further message loop would wait for input";
}

const Point kOutside{900, 700};  // a desktop point the dialog does not cover

INSTANTIATE_TEST_SUITE_P(
    Loops, CloseInsideLoop,
    ::testing::Values(
        Loop{"TheDialogItself", Opens::Nothing, {}},
        Loop{"PopupMenu", Opens::PopupMenu, {[] { typeChar('a', CHAR_ALT); }}},
        Loop{"SystemMenu", Opens::Nothing, {[] { key(KEY_SPACE, CHAR_ALT); }}},
        Loop{"KeyboardMove", Opens::Nothing, {[] { key(KEY_SPACE, CHAR_ALT); }, [] { typeChar('m'); }, [] { key(KEY_RIGHT); }}},
        Loop{"KeyboardSize", Opens::Nothing, {[] { key(KEY_SPACE, CHAR_ALT); }, [] { typeChar('s'); }, [] { key(KEY_DOWN); }}},
        Loop{"PointerTracking", Opens::Tracking,
             {[] { typeChar('a', CHAR_ALT); }, [] { movePointer(kOutside.x, kOutside.y - 40); }}},
        Loop{"InnerDialog", Opens::InnerDialog, {[] { typeChar('a', CHAR_ALT); }}},
        Loop{"SystemMenuOfTheInnerDialog", Opens::InnerDialog,
             {[] { typeChar('a', CHAR_ALT); }, [] { key(KEY_SPACE, CHAR_ALT); }}}),
    [](const auto& param) { return std::string(param.param.name); });

// Separator tracking of the multi-column control, by the keyboard (Ctrl+Right
// in a column) and by the pointer (button 1 held on the separator).
TEST_F(CloseTest, ClosingTheDisplayDuringSeparatorTracking) {
    for (bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "keyboard" : "pointer");
        grid = Window{};
        resized = 0;
        prepare(Opens::Nothing);
        EXPECT_EQ(run({[&] {
                           if (byKeyboard) {
                               setFocus(windowFromId(grid, 1));
                               key(KEY_RIGHT, CHAR_CTRL);
                           } else {
                               Point at = centreOf(separator());
                               movePointer(at.x, at.y);
                               pressButton(1);
                           }
                       },
                       [&] {
                           if (byKeyboard) key(KEY_RIGHT);
                           else movePointer(centreOf(separator()).x + 30, centreOf(separator()).y);
                       },
                       [] { closeDisplay(); }}),
                  ID_CANCEL);
        if (!byKeyboard) releaseButton(1);
        EXPECT_EQ(resized, 0);
        expectNothingLeft();
        QueueMessage m;
        EXPECT_FALSE(getMessage(&m));
    }
}

// Alt+F4 inside a loop ends the loop and closes the dialog (Cancel), with
// no command chosen and nothing resized.
TEST_P(CloseInsideLoop, AltF4EndsTheLoopAndCancelsTheDialog) {
    const Loop& loop = GetParam();
    if (loop.opens == Opens::Tracking) GTEST_SKIP() << "rectangle tracking by the pointer takes no keys";
    prepare(loop.opens);
    std::vector<std::function<void()>> steps = loop.enter;
    steps.push_back([] { key(KEY_F1 + 3, CHAR_ALT); });
    if (loop.opens == Opens::InnerDialog) steps.push_back([] { key(KEY_F1 + 3, CHAR_ALT); });
    EXPECT_EQ(run(steps), ID_CANCEL);
    if (loop.opens == Opens::InnerDialog) {
        EXPECT_EQ(innerResult, ID_CANCEL);
    }
    for (std::uint16_t command : commands())
        EXPECT_TRUE(command == ID_CANCEL || command == ID_APPLY) << "command " << command << " was chosen";
    EXPECT_EQ(resized, 0);
    expectNothingLeft();
}

}  // namespace
}  // namespace vireo::test
