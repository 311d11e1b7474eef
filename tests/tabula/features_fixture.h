// What the tests of the features a program turns on share: the desktop
// points of titles and separators, and what the owner reads back (rows,
// column order, sort keys).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tabula_fixture.h"

namespace tabulatest {

class FeatureTest : public TabulaTest {
protected:
    vireo::Window control;

    // A control with `features` on.
    vireo::Window makeWith(std::uint32_t features, std::uint32_t style, const TabulaInfo& record,
                           std::int32_t cx = 400, std::int32_t cy = 200) {
        vireo::Window made = make(style, record, cx, cy);
        vireo::sendMessage(made, TABULA_SETFEATURES, features, 0);
        return made;
    }

    // The width a list box gives a text: its extent and the 2-pixel margin
    // either side.
    static std::int32_t textWidth(vireo::Window window, const std::string& text) {
        vireo::PresSpace ps = vireo::getPS(window);
        vireo::Point box[vireo::TXTBOX_COUNT];
        vireo::queryTextBox(ps, static_cast<std::int32_t>(text.size()), text.c_str(), vireo::TXTBOX_COUNT, box);
        vireo::releasePS(ps);
        return box[vireo::TXTBOX_CONCAT].x + 4;
    }
    // A point of a window on the desktop.
    static vireo::Point onDesktop(vireo::Window window, vireo::Point at) {
        vireo::mapWindowPoints(window, vireo::WINDOW_DESKTOP, &at, 1);
        return at;
    }
    // The middle of a column's title on the desktop.
    static vireo::Point titlePoint(vireo::Window control, std::uint16_t number) {
        vireo::Window list = column(control, number);
        vireo::WindowPos p = pos(list), c = pos(control);
        vireo::Point at{p.x + p.cx / 3, p.cy + (c.cy - p.cy) / 2};
        vireo::mapWindowPoints(control, vireo::WINDOW_DESKTOP, &at, 1);
        return at;
    }
    // The middle of a visible separator, counted left to right from 0.
    static vireo::Point separatorPoint(vireo::Window control, int index) {
        std::vector<vireo::Window> found;
        for (vireo::Window child = vireo::queryWindow(control, vireo::REL_TOP); child;
             child = vireo::queryWindow(child, vireo::REL_NEXT)) {
            char name[32] = {};
            vireo::queryClassName(child, sizeof name, name);
            if (std::strcmp(name, "TabulaSep") == 0 && vireo::isWindowVisible(child)) found.push_back(child);
        }
        std::sort(found.begin(), found.end(), [](vireo::Window a, vireo::Window b) { return pos(a).x < pos(b).x; });
        vireo::Window sep = found.at(static_cast<std::size_t>(index));
        vireo::WindowPos p = pos(sep);
        vireo::Point at{p.cx / 2, p.cy / 2};
        vireo::mapWindowPoints(sep, vireo::WINDOW_DESKTOP, &at, 1);
        return at;
    }

    // Every row as the owner reads it (LIST_QUERYITEMTEXT to the control).
    static std::vector<std::string> rows(vireo::Window control) {
        std::vector<std::string> out;
        int count = vireo::loShort(vireo::sendMessage(control, vireo::LIST_QUERYITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) out.push_back(rowText(control, static_cast<std::int16_t>(i)));
        return out;
    }
    // The column numbers in the order shown, hidden ones included.
    static std::vector<int> order(vireo::Window control) {
        std::vector<std::uint16_t> numbers(16);
        int n = static_cast<int>(vireo::sendMessage(control, TABULA_QUERYCOLUMNORDER,
                                                    vireo::paramFromPtr(numbers.data()), 0));
        return std::vector<int>(numbers.begin(), numbers.begin() + n);
    }
    static std::vector<TabulaSortKey> keys(vireo::Window control) {
        std::vector<TabulaSortKey> out(8);
        int n = static_cast<int>(vireo::sendMessage(control, TABULA_QUERYSORTKEYS, vireo::paramFromPtr(out.data()),
                                                    out.size()));
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
    static bool shown(vireo::Window control, std::uint16_t number) {
        return vireo::sendMessage(control, TABULA_QUERYCOLUMNSHOWN, number, 0) == 1;
    }
};

}  // namespace tabulatest

// Sort keys compare by column and direction (found by the standard
// algorithms through the key's own namespace).
inline bool operator==(const TabulaSortKey& a, const TabulaSortKey& b) {
    return a.column == b.column && a.descending == b.descending;
}
