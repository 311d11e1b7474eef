// A headless desktop with a dialog-like owner window holding two plain
// list boxes with the extension attached, a recorder of the extension's
// notifications, and helpers that drive drags as a user would: button 2
// pressed on an item, moved, released.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ferry.h"
#include "support/recorder.h"
#include "tabula.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace ferrytest {

using vireo::MParam;
using vireo::MResult;
using vireo::Point;
using vireo::Window;

using vireo::test::Notification;

inline std::string codeName(std::uint16_t code) {
    switch (code) {
    case FERRYN_CONTEXTMENU: return "CONTEXTMENU";
    case FERRYN_QUERYDROP: return "QUERYDROP";
    case FERRYN_COPIED: return "COPIED";
    case FERRYN_MOVEDIN: return "MOVEDIN";
    case FERRYN_REORDERED: return "REORDERED";
    case FERRYN_MOVEDOUT: return "MOVEDOUT";
    case FERRYN_REMOVED: return "REMOVED";
    default: return std::to_string(code);
    }
}

inline MResult accept(std::uint16_t mode) { return vireo::makeParam(std::uint16_t{1}, mode); }
constexpr MResult kRefuse = 0;

class FerryTest : public ::testing::Test {
public:
    static FerryTest* current;

    static constexpr std::uint16_t kLeftId = 101;
    static constexpr std::uint16_t kRightId = 102;
    static constexpr std::uint16_t kGridId = 500;

    vireo::test::Recorder received;        // the extension's notifications, in order
    std::map<std::uint16_t, MResult> answers;  // answer to FERRYN_QUERYDROP by list id; missing: refused
    std::function<void(const Notification&)> onNotice;  // runs after a notification is recorded
    MResult contextAnswer = 0;             // answer to FERRYN_CONTEXTMENU
    MResult measureAnswer = 0;             // answer to MSG_MEASUREITEM

    vireo::AppHandle app;
    Window dialog;  // parent and owner of the lists
    Window left;    // list box, id 101, extension attached
    Window right;   // list box, id 102, extension attached

protected:
    void SetUp() override {
        current = this;
        vireo::automation::useHeadless(1024, 768);
        app = vireo::initialize(0);
        vireo::registerClass(app, "FerryTestDlg", ownerProc, 0, 8);
        dialog = vireo::createWindow(vireo::WINDOW_DESKTOP, "FerryTestDlg", "dialog", vireo::STYLE_VISIBLE, 10, 10,
                                     760, 560, vireo::WINDOW_NULL, vireo::WINDOW_TOP, 1, nullptr, nullptr);
        left = makeList(kLeftId, 40, 100);
        right = makeList(kRightId, 300, 100);
        ASSERT_TRUE(FerryInitialize(left, vireo::Module{}));
        ASSERT_TRUE(FerryInitialize(right, vireo::Module{}));
        vireo::automation::processUntilIdle();
        beepsBefore = vireo::automation::beeps().size();
    }
    void TearDown() override {
        // Leaves no drag behind for the next test's desktop.
        if (vireo::queryCapture()) vireo::automation::releaseButton(2);
        vireo::terminate(app);
        current = nullptr;
    }

    static MResult ownerProc(Window window, vireo::Message message, MParam param1, MParam param2) {
        FerryTest* self = current;
        if (self && message == vireo::MSG_CONTROL && vireo::hiUShort(param1) >= FERRYN_CONTEXTMENU) {
            self->received.record(window, message, param1, param2);
            const Notification notice{vireo::loUShort(param1), vireo::hiUShort(param1), param2};
            if (self->onNotice) self->onNotice(notice);
            if (notice.code == FERRYN_CONTEXTMENU) return self->contextAnswer;
            if (notice.code == FERRYN_QUERYDROP) {
                auto it = self->answers.find(notice.id);
                return it == self->answers.end() ? kRefuse : it->second;
            }
            return 0;
        }
        if (self && message == vireo::MSG_MEASUREITEM) return self->measureAnswer;
        return vireo::defaultWindowProc(window, message, param1, param2);
    }

public:
    std::size_t beepsBefore = 0;

    Window makeList(std::uint16_t id, std::int32_t x, std::int32_t y, std::uint32_t style = 0,
                    std::int32_t cx = 200, std::int32_t cy = 240) {
        return vireo::createWindow(dialog, vireo::CLASS_LISTBOX, "", vireo::STYLE_VISIBLE | style, x, y, cx, cy,
                                   dialog, vireo::WINDOW_TOP, id, nullptr, nullptr);
    }

    // A three-column control owned by the dialog, with the extension
    // attached; `style` adds list-box styles for its columns.
    Window makeGrid(std::int32_t x = 300, std::int32_t y = 100, std::uint32_t style = 0) {
        TabulaInfo info;
        std::memset(&info, 0, sizeof info);
        info.size = TABULAINFO_SIZE;
        info.titles = "Title!Author!Publisher";
        info.columnCount = 3;
        info.delimiter = '!';
        Window grid = TabulaCreateWindow(dialog, dialog, vireo::STYLE_VISIBLE | style, x, y, 360, 240, vireo::WINDOW_TOP,
                                         kGridId, &info);
        EXPECT_TRUE(FerryInitialize(grid, vireo::Module{}));
        vireo::automation::processUntilIdle();
        return grid;
    }

    // --- items -----------------------------------------------------------

    static MResult insert(Window list, const std::string& text, std::int16_t where = vireo::LIST_END) {
        return vireo::sendMessage(list, vireo::LIST_INSERTITEM, vireo::lowParam(where), vireo::paramFromPtr(text.c_str()));
    }
    static void fill(Window list, const std::vector<std::string>& texts) {
        for (const std::string& text : texts) insert(list, text);
        vireo::automation::processUntilIdle();
    }
    static std::vector<std::string> items(Window list) {
        std::vector<std::string> result;
        std::int16_t count = vireo::loShort(vireo::sendMessage(list, vireo::LIST_QUERYITEMCOUNT, 0, 0));
        for (std::int16_t i = 0; i < count; ++i) {
            std::int32_t length =
                static_cast<std::int32_t>(vireo::sendMessage(list, vireo::LIST_QUERYITEMTEXTLENGTH, vireo::lowParam(i), 0));
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            vireo::sendMessage(list, vireo::LIST_QUERYITEMTEXT,
                               vireo::makeParam(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(length + 1)),
                               vireo::paramFromPtr(text.data()));
            text.resize(static_cast<std::size_t>(length));
            result.push_back(text);
        }
        return result;
    }
    static std::vector<std::int16_t> selected(Window list) {
        std::vector<std::int16_t> rows;
        std::int16_t at = vireo::LIST_FIRST;
        for (;;) {
            at = vireo::loShort(vireo::sendMessage(list, vireo::LIST_QUERYSELECTION, vireo::lowParam(at), 0));
            if (at == vireo::LIST_NONE || (!rows.empty() && at <= rows.back())) break;
            rows.push_back(at);
        }
        return rows;
    }
    static std::int16_t topIndex(Window list) {
        return vireo::loShort(vireo::sendMessage(list, vireo::LIST_QUERYTOPINDEX, 0, 0));
    }

    // --- geometry --------------------------------------------------------

    // Row height of a list box as the list draws it: a space in its font.
    static std::int32_t rowHeight(Window listBox) {
        vireo::PresSpace ps = vireo::getPS(listBox);
        Point box[vireo::TXTBOX_COUNT];
        vireo::queryTextBox(ps, 1, " ", vireo::TXTBOX_COUNT, box);
        vireo::releasePS(ps);
        return box[vireo::TXTBOX_TOPLEFT].y - box[vireo::TXTBOX_BOTTOMLEFT].y;
    }
    // The list box whose rows a list shows: itself, or a control's first column.
    static Window measured(Window list) {
        char name[16] = {};
        vireo::queryClassName(list, sizeof name, name);
        return std::strcmp(name, "TabulaCls") == 0 ? vireo::windowFromId(list, 1) : list;
    }
    // Desktop point `below` pixels under the inner top edge of `list` (2
    // pixels under its top edge), `across` pixels right of its left edge.
    static Point belowInnerTop(Window list, std::int32_t below, std::int32_t across = 20) {
        Window rows = measured(list);
        vireo::Rect r;
        vireo::queryWindowRect(rows, &r);
        Point p{across, r.top - 2 - below};
        vireo::mapWindowPoints(list, vireo::WINDOW_DESKTOP, &p, 1);
        return p;
    }
    // Middle of shown row `row`, and points in the upper and lower half of it.
    static Point rowMiddle(Window list, int row) {
        std::int32_t h = rowHeight(measured(list));
        return belowInnerTop(list, row * h + h / 2);
    }
    static Point upperHalf(Window list, int row) { return belowInnerTop(list, row * rowHeight(measured(list)) + 1); }
    static Point lowerHalf(Window list, int row) {
        std::int32_t h = rowHeight(measured(list));
        return belowInnerTop(list, row * h + h - 2);
    }
    static vireo::Rect desktopRect(Window window) {
        vireo::Rect r;
        vireo::queryWindowRect(window, &r);
        vireo::mapWindowRect(window, vireo::WINDOW_DESKTOP, &r);
        return r;
    }

    // --- gestures --------------------------------------------------------

    // Button 2 pressed at `from` and moved past the drag threshold: the
    // window system begins the drag at `from`.
    static void startDrag(Point from) {
        vireo::automation::movePointer(from.x, from.y);
        vireo::automation::pressButton(2);
        vireo::automation::movePointer(from.x + 6, from.y);
    }
    static void moveTo(Point to) { vireo::automation::movePointer(to.x, to.y); }
    static void release() { vireo::automation::releaseButton(2); }
    static void dragAndDrop(Point from, Point to) {
        startDrag(from);
        moveTo(to);
        release();
    }

    // --- what was heard --------------------------------------------------

    std::vector<std::pair<std::uint32_t, std::uint32_t>> newBeeps() const {
        auto all = vireo::automation::beeps();
        return {all.begin() + static_cast<std::ptrdiff_t>(beepsBefore), all.end()};
    }
    // The notifications, in order.
    std::vector<Notification> notices() const { return received.notifications(); }
    // The notifications without the queries of every movement.
    std::vector<Notification> outcome() const {
        std::vector<Notification> result;
        for (const Notification& n : notices())
            if (n.code != FERRYN_QUERYDROP) result.push_back(n);
        return result;
    }
    static FerryState* stateOf(Window list) {
        return static_cast<FerryState*>(vireo::queryWindowPtr(list, vireo::WORD_USER));
    }
};

inline FerryTest* FerryTest::current = nullptr;

using Beeps = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
inline const std::pair<std::uint32_t, std::uint32_t> kRefusedTone{FERRY_REFUSED_HZ, FERRY_TONE_MS};
inline const std::pair<std::uint32_t, std::uint32_t> kNoMoveTone{FERRY_NOMOVE_HZ, FERRY_TONE_MS};

}  // namespace ferrytest
