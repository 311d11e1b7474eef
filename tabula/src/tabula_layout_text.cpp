// The layout as a short text, to keep and apply again: every column, in
// the order shown, keyed by its title, with its width and whether it is
// hidden, and the sort keys. For example
//
//     v1;Title=2650;Publisher=1120h;Author=1480;sort=3d,1a
//
// "v1" names the format. Each column field is the title, '=', the width in
// hundredths of the list font's height (so a layout keeps its proportions
// to the text when the font or the screen's scale changes), and 'h' when
// hidden. In titles '%', ';', '=' and control characters are written as
// '%' and two hex digits. The last field names the sort keys by the place
// of their column field (from 1) with 'a' (ascending) or 'd'
// (descending); "sort=" alone means none.
//
// Applied to a control, columns are found by title (in order, for titles
// that repeat): they take the saved order among themselves, in the places
// such columns hold now, their widths and visibility; other columns stay
// as they are; saved columns the control does not have are ignored, and
// so are keys on them. At least one column stays shown. A text that does
// not follow the format is refused whole and changes nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "tabula_internal.h"

using namespace vireo;

namespace tabula::detail {
namespace {

constexpr std::string_view kVersion = "v1";
constexpr std::string_view kSort = "sort=";
constexpr std::uint32_t kMostUnits = 10'000'000;  // widths beyond this are no layout of ours
constexpr std::size_t kMostColumns = 0xFFFF;

struct SavedColumn {
    std::string title;        // the column's title
    std::uint32_t units = 0;  // width in hundredths of the list font's height
    bool hidden = false;      // hidden when saved
};

struct SavedLayout {
    std::vector<SavedColumn> columns;  // as they were shown, left to right
    std::vector<std::pair<std::size_t, bool>> keys;  // column field (from 0), descending
};

// Height of the list font in pixels: the layout's unit of width.
std::int32_t fontUnit(const TabulaInstance* instance) {
    TabulaColumn* first = firstColumn(instance);
    std::int32_t height = 0;
    if (first) {
        PresSpace ps = getPS(first->listWindow);
        Point box[TXTBOX_COUNT];
        if (ps && queryTextBox(ps, 1, " ", TXTBOX_COUNT, box)) height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        releasePS(ps);
    }
    return height > 0 ? height : 16;
}

bool needsEscape(unsigned char c) { return c == '%' || c == ';' || c == '=' || c < 0x20 || c == 0x7F; }

void appendTitle(std::string& out, const char* title) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const char* p = title ? title : ""; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (needsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool parseTitle(std::string_view text, std::string& title) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            title += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (needsEscape(c)) {
            return false;
        } else {
            title += static_cast<char>(c);
        }
    }
    return true;
}

// Decimal digits only, at least one, within kMostUnits.
bool parseNumber(std::string_view text, std::uint32_t most, std::uint32_t* value) {
    if (text.empty() || text.size() > 9) return false;
    std::uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (v > most) return false;
    *value = v;
    return true;
}

bool parseColumn(std::string_view field, SavedColumn& column) {
    std::size_t equals = field.rfind('=');
    if (equals == std::string_view::npos) return false;
    if (!parseTitle(field.substr(0, equals), column.title)) return false;
    std::string_view width = field.substr(equals + 1);
    if (!width.empty() && width.back() == 'h') {
        column.hidden = true;
        width.remove_suffix(1);
    }
    return parseNumber(width, kMostUnits, &column.units);
}

bool parseKeys(std::string_view field, SavedLayout& layout) {
    if (field.substr(0, kSort.size()) != kSort) return false;
    field.remove_prefix(kSort.size());
    while (!field.empty()) {
        std::size_t comma = field.find(',');
        std::string_view key = field.substr(0, comma);
        if (key.size() < 2) return false;
        char direction = key.back();
        if (direction != 'a' && direction != 'd') return false;
        std::uint32_t place = 0;
        if (!parseNumber(key.substr(0, key.size() - 1), static_cast<std::uint32_t>(layout.columns.size()), &place) ||
            place == 0)
            return false;
        std::size_t index = place - 1;
        for (const auto& k : layout.keys)
            if (k.first == index) return false;  // a column is one key at most
        layout.keys.emplace_back(index, direction == 'd');
        if (comma == std::string_view::npos) break;
        field.remove_prefix(comma + 1);
        if (field.empty()) return false;  // a comma with no key behind it
    }
    return true;
}

bool parseLayout(const char* text, SavedLayout& layout) {
    if (!text) return false;
    std::string_view rest(text);
    std::vector<std::string_view> fields;
    while (true) {
        std::size_t semicolon = rest.find(';');
        fields.push_back(rest.substr(0, semicolon));
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    // The version, at least one column, the keys.
    if (fields.size() < 3 || fields.front() != kVersion || fields.size() - 2 > kMostColumns) return false;
    bool anyShown = false;
    for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
        SavedColumn column;
        if (!parseColumn(fields[i], column)) return false;
        anyShown = anyShown || !column.hidden;
        layout.columns.push_back(std::move(column));
    }
    // A layout of ours always shows a column.
    return anyShown && parseKeys(fields.back(), layout);
}

}  // namespace

MResult queryLayoutText(TabulaInstance* instance, char* buffer, MParam size) {
    std::string text;
    try {
        std::int32_t unit = fontUnit(instance);
        text += kVersion;
        std::vector<TabulaColumn*> order;
        for (TabulaColumn* column = displayFirst(instance); column; column = column->displayNext) {
            order.push_back(column);
            text += ';';
            appendTitle(text, column->title);
            std::int64_t width = std::max<std::int32_t>(column->width, 0);
            std::int64_t units = std::min<std::int64_t>((width * 100 + unit / 2) / unit, kMostUnits);
            text += '=' + std::to_string(units);
            if (column->hidden) text += 'h';
        }
        text += ';';
        text += kSort;
        std::vector<TabulaSortKey> keys(instance->sortKeyCount);
        keys.resize(static_cast<std::size_t>(querySortKeys(instance, keys.data(), static_cast<int>(keys.size()))));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            TabulaColumn* column = columnByNumber(instance, keys[k].column);
            auto at = std::find(order.begin(), order.end(), column);
            if (at == order.end()) continue;
            if (k) text += ',';
            text += std::to_string(at - order.begin() + 1);
            text += keys[k].descending ? 'd' : 'a';
        }
    } catch (const std::bad_alloc&) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    // Like a text query: at most size - 1 characters and a terminator;
    // the answer is the whole length, so a caller can size its buffer.
    if (buffer && size > 0) {
        std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<MResult>(text.size());
}

MResult applyLayoutText(TabulaInstance* instance, const char* text) {
    if (instance->view->sorting || instance->walkDepth > 0) return 0;
    SavedLayout layout;
    std::vector<TabulaColumn*> matched;  // by saved column: the control's column, or null
    std::vector<TabulaColumn*> order;    // the new display order
    std::vector<TabulaSortKey> keys;     // the keys on columns found
    std::vector<TabulaSortKey> current;  // the keys now
    // Everything is worked out first; only then does anything change.
    try {
        if (!parseLayout(text, layout)) return 0;
        // Columns found by title, in order for titles that repeat.
        std::vector<bool> taken(static_cast<std::size_t>(instance->columnCount) + 1, false);
        for (const SavedColumn& saved : layout.columns) {
            TabulaColumn* found = nullptr;
            for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
                if (!taken[column->number] && saved.title == (column->title ? column->title : "")) {
                    found = column;
                    taken[column->number] = true;
                    break;
                }
            }
            matched.push_back(found);
        }
        // The found columns take the saved order among the places they hold.
        std::vector<TabulaColumn*> savedOrder;
        for (TabulaColumn* column : matched)
            if (column) savedOrder.push_back(column);
        for (TabulaColumn* column = displayFirst(instance); column; column = column->displayNext) order.push_back(column);
        std::size_t next = 0;
        for (TabulaColumn*& slot : order) {
            if (std::find(savedOrder.begin(), savedOrder.end(), slot) != savedOrder.end()) slot = savedOrder[next++];
        }
        for (const auto& [index, descending] : layout.keys) {
            if (TabulaColumn* column = matched[index])
                keys.push_back(TabulaSortKey{column->number, static_cast<std::uint16_t>(descending ? 1 : 0)});
        }
        current.resize(instance->sortKeyCount);
        current.resize(static_cast<std::size_t>(querySortKeys(instance, current.data(), static_cast<int>(current.size()))));
    } catch (const std::bad_alloc&) {
        return 0;
    }

    TabulaColumn* link = instance->columnList;
    bool moved = false;
    for (TabulaColumn* column : order) {
        moved = moved || link->displayNext != column;
        link->displayNext = column;
        link = column;
    }
    link->displayNext = nullptr;
    if (moved) instance->view->restack = true;
    std::int32_t unit = fontUnit(instance);
    for (std::size_t i = 0; i < matched.size(); ++i) {
        if (!matched[i]) continue;
        matched[i]->width = clampCoord((std::int64_t{layout.columns[i].units} * unit + 50) / 100);
        matched[i]->hidden = layout.columns[i].hidden ? 1 : 0;
    }
    if (!firstShown(instance)) displayFirst(instance)->hidden = 0;  // one column stays shown
    // The focus, and the column the control hands it to, leave a column
    // hidden now.
    TabulaColumn* focusColumn = columnOfList(instance->focusList);
    if (focusColumn && focusColumn->instance == instance && focusColumn->hidden)
        instance->focusList = firstShown(instance)->listWindow;
    TabulaColumn* focused = columnOfList(queryFocus());
    if (focused && focused->instance == instance && focused->hidden) setFocus(firstShown(instance)->listWindow);
    Window control = instance->controlWindow;
    if (!isWindow(control)) return 1;
    relayout(instance);
    if (!isWindow(control)) return 1;

    // The rows are sorted again only when the keys differ, or rows changed
    // since the last sort.
    bool same = keys.size() == current.size() &&
                std::equal(keys.begin(), keys.end(), current.begin(), [](const TabulaSortKey& a, const TabulaSortKey& b) {
                    return a.column == b.column && a.descending == b.descending;
                });
    if (!same || (!keys.empty() && instance->view->rowsChanged))
        sortRows(instance, keys.data(), static_cast<int>(keys.size()));
    return 1;
}

}  // namespace tabula::detail
