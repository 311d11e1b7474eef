// A headless desktop for the accessibility tests: a dialog with one of each
// standard control (template kAccessDialog), the tree read back through the
// automation layer, and the events heard in the shared recorder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book_rows.h"
#include "bookgrid.h"
#include "support/recorder.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace vireo::test {

// The test dialog and its items (access_resources.cpp).
inline constexpr std::uint16_t kAccessDialog = 700;
inline constexpr std::uint16_t kAccessMenu = 700;
inline constexpr std::uint16_t ID_NAMELABEL = 10;  // "~Name:", left of the entry field
inline constexpr std::uint16_t ID_NAME = 11;       // entry field "Ada"
inline constexpr std::uint16_t ID_FIXEDLABEL = 12; // "Read only:"
inline constexpr std::uint16_t ID_FIXED = 13;      // read-only entry field "fixed"
inline constexpr std::uint16_t ID_BOOKSLABEL = 20; // "~Books", above the list
inline constexpr std::uint16_t ID_BOOKS = 21;      // list box of 16 items "Item 0" ... "Item 15"
inline constexpr std::uint16_t ID_OPTIONS = 30;    // group box "Options"
inline constexpr std::uint16_t ID_PLAIN = 31;      // static text "Plain text"
inline constexpr std::uint16_t ID_ZOOMLABEL = 32;  // "Zoom", left of the scroll bar
inline constexpr std::uint16_t ID_ZOOM = 33;       // horizontal scroll bar, 0 to 10, at 3
inline constexpr std::uint16_t ID_UNNAMED = 40;    // push button without a text
inline constexpr std::uint16_t CMD_OPEN = 701;     // menu items: "~Open", "~Delete" (disabled), "~Wrap" (checked)
inline constexpr std::uint16_t CMD_DELETE = 702;
inline constexpr std::uint16_t CMD_WRAP = 703;

class AccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, defaultDialogProc, Module{}, kAccessDialog, nullptr);
        ASSERT_TRUE(dialog);
        for (int i = 0; i < 16; ++i) {
            const std::string text = "Item " + std::to_string(i);
            sendMessage(item(ID_BOOKS), LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(text.c_str()));
        }
        sendMessage(item(ID_ZOOM), SCROLL_SETRANGE, makeParam(0, 10), 2);
        sendMessage(item(ID_ZOOM), SCROLL_SETPOS, 3, 0);
        automation::processUntilIdle();
    }
    void TearDown() override {
        automation::setIdleHook(nullptr);
        terminate(app);
    }

    Window item(std::uint16_t id) const { return windowFromId(dialog, id); }

    static AccessNode node(Window window, std::int32_t item = ACCESS_SELF, std::int32_t cell = ACCESS_SELF) {
        AccessNode n;
        EXPECT_TRUE(queryAccessNode(window, item, cell, &n)) << "no node " << item << "," << cell;
        return n;
    }

    // A window's name in event rows: its id in the dialog, "dialog" or "desktop".
    std::string nameOf(Window w) const {
        if (w == dialog) return "dialog";
        if (w == WINDOW_DESKTOP) return "desktop";
        return std::to_string(queryWindowUShort(w, WORD_ID));
    }

    AppHandle app;
    Window dialog;
};

// bookgrid's main dialog, shown headless: its multi-column control of 3
// columns and 9 book rows, and its status line.
class BookgridTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        useGridProgram(&bookgrid());
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, ID_MAINDLG, nullptr);
        ASSERT_TRUE(dialog);
        automation::processUntilIdle();
        control = windowFromId(dialog, ID_TABULA);
        ASSERT_TRUE(control);
    }
    void TearDown() override {
        automation::setIdleHook(nullptr);
        terminate(app);
    }

public:
    // Column n (from 1) of the control.
    Window column(std::uint16_t n) const { return windowFromId(control, n); }
    // The fields of book row `row`.
    static std::vector<std::string> fields(int row) {
        std::vector<std::string> out;
        std::string text = kBookRows[row];
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('!', start);
            out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) return out;
            start = end + 1;
        }
    }
    std::string nameOf(Window w) const {
        if (w == control) return "table";
        if (w == dialog) return "dialog";
        return std::to_string(queryWindowUShort(w, WORD_ID));
    }

    AppHandle app;
    Window dialog;
    Window control;
};

// Desktop point in the middle of row `row` (from the top row shown) of a
// list box, `across` pixels right of its left edge.
inline Point rowPoint(Window list, int row, std::int32_t across = 20) {
    PresSpace ps = getPS(list);
    Point box[TXTBOX_COUNT];
    queryTextBox(ps, 1, " ", TXTBOX_COUNT, box);
    releasePS(ps);
    const std::int32_t h = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    Rect r;
    queryWindowRect(list, &r);
    Point p{across, r.top - 2 - row * h - h / 2};
    mapWindowPoints(list, WINDOW_DESKTOP, &p, 1);
    return p;
}

// The first node of the tree with `role` (and `name`, when given), depth first.
inline const automation::AccessTreeNode* findNode(const automation::AccessTreeNode& tree, std::uint16_t role,
                                                  const char* name = nullptr) {
    if (tree.node.role == role && (!name || tree.node.name == name)) return &tree;
    for (const auto& child : tree.children)
        if (const auto* found = findNode(child, role, name)) return found;
    return nullptr;
}

}  // namespace vireo::test
