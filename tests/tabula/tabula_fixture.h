// A headless desktop with a plain owner window that records what the
// control tells it (into the shared recorder), and helpers to make controls
// and read them back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/recorder.h"
#include "tabula.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace tabulatest {

using vireo::test::Notification;

// Sets up the desktop and owner window for a test, routes the owner's messages to the running
// fixture object, and tears both down afterwards. Messages reach ownerProc, which finds the object
// through the static pointer current, records them, and then lets the test's callbacks act or
// answer. Modal loops are driven by the steps queue, which must be filled before the call that
// enters the loop. The static helpers wrap list and control messages so that tests can compare
// plain strings and vectors.
class TabulaTest : public ::testing::Test {
public:
    // The window procedure is a static function and gets no object, so it reaches the fixture
    // through this pointer. It is set from SetUp to TearDown, which allows one live fixture at a
    // time.
    static TabulaTest* current;

    vireo::test::Recorder received;              // MSG_CONTROL, MSG_DRAWITEM and MSG_MEASUREITEM the owner got
    vireo::MResult measureAnswer = 0;            // answer to MSG_MEASUREITEM
    // Called on each MSG_CONTROL after it is recorded; answers the result.
    std::function<vireo::MResult(std::uint16_t code, vireo::MParam param2)> onControl;
    // Called on each MSG_MEASUREITEM after it is recorded, before the answer.
    std::function<void(vireo::MParam param1, vireo::MParam param2)> onMeasure;
    // Called on each MSG_DRAWITEM after it is recorded.
    std::function<void(vireo::MParam param1)> onDraw;

    vireo::AppHandle app;
    vireo::Window owner;
    // Input fed to modal loops (separator tracking, menus), one step each
    // time a loop waits; a loop that waits with none left stops the test.
    std::deque<std::function<void()>> steps;

protected:
    void SetUp() override {
        current = this;
        vireo::automation::useHeadless(1024, 768);
        app = vireo::initialize(0);
        vireo::registerClass(app, "TabulaTestOwner", ownerProc, 0, 4);
        owner = vireo::createWindow(vireo::WINDOW_DESKTOP, "TabulaTestOwner", "owner", vireo::STYLE_VISIBLE, 10, 10,
                                    600, 400, vireo::WINDOW_NULL, vireo::WINDOW_TOP, 1, nullptr, nullptr);
        // Runs one queued step per call and reports whether there was one. The step is copied and
        // popped before it runs, so a step that enters another waiting loop is not run again, and
        // a step may queue more.
        vireo::automation::setIdleHook([this] {
            if (steps.empty()) return false;
            auto step = steps.front();
            steps.pop_front();
            step();
            return true;
        });
    }
    void TearDown() override {
        // The hook captures this object, so it goes first. current is cleared last, so an owner
        // message sent during terminate still finds a live fixture.
        vireo::automation::setIdleHook(nullptr);
        vireo::terminate(app);
        current = nullptr;
    }

    // With no current fixture, every message falls through to the default procedure.
    static vireo::MResult ownerProc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                                    vireo::MParam param2) {
        TabulaTest* self = current;
        if (self && message == vireo::MSG_CONTROL) {
            // Recording comes before the callback, so notifications caused from inside onControl
            // are listed after the one that triggered them.
            self->received.record(window, message, param1, param2);
            if (self->onControl) return self->onControl(vireo::hiUShort(param1), param2);
            return 0;
        }
        if (self && message == vireo::MSG_DRAWITEM) {
            self->received.record(window, message, param1, param2);
            if (self->onDraw) self->onDraw(param1);
            return 0;
        }
        if (self && message == vireo::MSG_MEASUREITEM) {
            self->received.record(window, message, param1, param2);
            // measureAnswer is read after this call, so onMeasure can still choose the answer for
            // the very item being measured.
            if (self->onMeasure) self->onMeasure(param1, param2);
            return self->measureAnswer;
        }
        return vireo::defaultWindowProc(window, message, param1, param2);
    }

public:
    // The notifications received, in order.
    std::vector<Notification> notices() const { return received.notifications(); }
    // param1 of each MSG_DRAWITEM (or MSG_MEASUREITEM) received, in order.
    std::vector<vireo::MParam> params1(vireo::Message message) const {
        std::vector<vireo::MParam> out;
        for (const vireo::test::Received& r : received.of(message)) out.push_back(r.param1);
        return out;
    }

    // A zeroed record with the given titles and widths.
    static TabulaInfo info(std::uint16_t columns, const char* titles, const std::int32_t* widths = nullptr) {
        TabulaInfo record;
        // Zeroing leaves every field not set below at zero. The titles and widths pointers are
        // stored as given, so what they point to must live at least as long as the record is used.
        std::memset(&record, 0, sizeof record);
        record.size = TABULAINFO_SIZE;
        record.titles = titles;
        record.widths = widths;
        record.columnCount = columns;
        record.delimiter = '!';
        return record;
    }

    vireo::Window make(std::uint32_t style, const TabulaInfo& record, std::int32_t cx = 300, std::int32_t cy = 200,
                       std::uint16_t id = 500) {
        return TabulaCreateWindow(owner, owner, style, 10, 10, cx, cy, vireo::WINDOW_TOP, id, &record);
    }

    vireo::Window make3(std::uint32_t style = vireo::STYLE_VISIBLE, std::int32_t cx = 300, std::int32_t cy = 200) {
        // Static because the record holds only a pointer to the array.
        static const std::int32_t widths[] = {2, 1, 1};
        return make(style, info(3, "Title!Author!Publisher", widths), cx, cy);
    }

    // Each column's list box is a child of the control with the column number, from 1, as its
    // window id.
    static vireo::Window column(vireo::Window control, std::uint16_t number) {
        return vireo::windowFromId(control, number);
    }

    // The message is given the buffer without a length, so columns has to match the control's
    // column count.
    static std::vector<std::int32_t> widths(vireo::Window control, int columns) {
        std::vector<std::int32_t> result(columns);
        vireo::sendMessage(control, TABULA_QUERYCOLUMNWIDTHS, vireo::paramFromPtr(result.data()), 0);
        return result;
    }

    // The casts to unsigned carry a signed position such as LIST_END through makeParam with its
    // bits unchanged. A where of 0 puts the row first.
    static vireo::MResult insert(vireo::Window control, const char* row, std::uint16_t sortColumn = 0,
                                 std::int16_t where = vireo::LIST_END) {
        return vireo::sendMessage(control, vireo::LIST_INSERTITEM,
                                  vireo::makeParam(static_cast<std::uint16_t>(where), sortColumn),
                                  vireo::paramFromPtr(row));
    }

    static std::string itemText(vireo::Window listBox, std::int16_t index) {
        // Zeroed, so a query that writes nothing reads back as an empty string.
        char buffer[256] = {};
        vireo::sendMessage(listBox, vireo::LIST_QUERYITEMTEXT,
                           vireo::makeParam(static_cast<std::uint16_t>(index), std::uint16_t{sizeof buffer}),
                           vireo::paramFromPtr(buffer));
        return buffer;
    }

    // Passing a small size tests how the control cuts a row to fit, and answer receives the raw
    // result of the message.
    static std::string rowText(vireo::Window control, std::int16_t index, std::uint16_t size = 256,
                               vireo::MResult* answer = nullptr) {
        std::vector<char> buffer(size + 8, 'X');
        vireo::MResult result =
            vireo::sendMessage(control, vireo::LIST_QUERYITEMTEXT,
                               vireo::makeParam(static_cast<std::uint16_t>(index), size),
                               vireo::paramFromPtr(buffer.data()));
        if (answer) *answer = result;
        // strnlen stops at size, so a text left without a terminator gives at most size characters
        // instead of running into the 'X' fill.
        return std::string(buffer.data(), strnlen(buffer.data(), size));
    }

    static std::vector<std::int16_t> selected(vireo::Window listBox) {
        std::vector<std::int16_t> rows;
        std::int16_t at = vireo::LIST_FIRST;
        for (;;) {
            // Each answer is the starting point of the next query. With rows 3 and 150 selected,
            // LIST_FIRST gives 3, 3 gives 150, and 150 gives LIST_NONE.
            at = vireo::loShort(vireo::sendMessage(listBox, vireo::LIST_QUERYSELECTION,
                                                   vireo::lowParam(at),
                                                   0));
            // Stop on the end, and on an answer that does not move on.
            if (at == vireo::LIST_NONE || (!rows.empty() && at <= rows.back())) break;
            rows.push_back(at);
        }
        return rows;
    }

    static vireo::WindowPos pos(vireo::Window window) {
        vireo::WindowPos p;
        vireo::queryWindowPos(window, &p);
        return p;
    }

    // Walks the direct children from the top sibling downwards; windows nested deeper are not
    // counted, and the class name must match in case too.
    static int childrenOfClass(vireo::Window parent, const char* className) {
        int count = 0;
        for (vireo::Window child = vireo::queryWindow(parent, vireo::REL_TOP); child;
             child = vireo::queryWindow(child, vireo::REL_NEXT)) {
            char name[64] = {};
            vireo::queryClassName(child, sizeof name, name);
            if (std::strcmp(name, className) == 0) ++count;
        }
        return count;
    }
};

// Being inline, the definition can sit in this header and be included by several test files
// without clashing at link time.
inline TabulaTest* TabulaTest::current = nullptr;

}  // namespace tabulatest
