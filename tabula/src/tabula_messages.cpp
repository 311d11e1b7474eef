// The control's own messages: titles, fonts, colours, widths and queries of
// what a single list box does not have.
#include <cstdlib>
#include <cstring>

#include "tabula_internal.h"

using namespace vireo;
using tabula::detail::firstColumn;

namespace {

// Gives each column the field that matches its number. Null text, or no memory for the scratch
// buffer, leaves every title as it was; the answer is 0 in either case, so the caller cannot tell.
MResult setTitles(TabulaInstance* instance, const char* text) {
    if (!text) return 0;
    // Sized for the whole text, the longest a single field can be, so one buffer serves all
    // columns.
    char* scratch = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    if (!scratch) return 0;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        TabulaSubStr(text, scratch, column->number, instance->delimiter[0]);
        std::size_t length = std::strlen(scratch);
        char* title = static_cast<char*>(std::malloc(length + 1));
        if (!title) continue;  // the column keeps its old title
        std::memcpy(title, scratch, length + 1);
        // The old title goes only once its replacement is complete, so a failed allocation never
        // leaves a dangling pointer.
        std::free(column->title);
        column->title = title;
    }
    std::free(scratch);
    // Show the new titles at once.
    invalidateRect(instance->frameWindow, nullptr, false);
    return 0;
}

// A null font removes the setting instead of storing one. The length passed on includes the
// terminator.
MResult setWindowFont(Window window, const char* font) {
    if (!font) return removePresParam(window, PRES_FONTNAMESIZE);
    return setPresParam(window, PRES_FONTNAMESIZE, std::strlen(font) + 1, font);
}

MResult setColors(Window window, MParam foreground, MParam background) {
    // Equal colours are the request to drop both settings: 0 and 0 removes them and does not set
    // black on black. Only the low 32 bits are compared, as only those are stored.
    if (static_cast<std::uint32_t>(foreground) == static_cast<std::uint32_t>(background)) {
        removePresParam(window, PRES_FOREGROUNDCOLOR);
        return removePresParam(window, PRES_BACKGROUNDCOLOR);
    }
    std::uint32_t fore = static_cast<std::uint32_t>(foreground);
    std::uint32_t back = static_cast<std::uint32_t>(background);
    setPresParam(window, PRES_FOREGROUNDCOLOR, 4, &fore);
    // Told of the first change, the owner may have destroyed the control.
    if (!isWindow(window)) return 0;
    return setPresParam(window, PRES_BACKGROUNDCOLOR, 4, &back);
}

// Answers with the result of the last column reached, or 0 if there was none.
MResult setListColors(TabulaInstance* instance, MParam foreground, MParam background) {
    MResult result = 0;
    Window control = instance->controlWindow;
    for (int number = 1; number <= instance->columnCount; ++number) {
        // Walk by number: a change handler may have destroyed the control.
        if (!isWindow(control)) break;
        // Looked up afresh in each round, so no column pointer is carried across setColors, which
        // can run the owner's code.
        TabulaColumn* column = tabula::detail::columnByNumber(instance, number);
        if (column) result = setColors(column->listWindow, foreground, background);
    }
    return result;
}

// A hidden column keeps the width it had; its entry is not read.
MResult setColumnWidths(TabulaInstance* instance, const std::int32_t* widths) {
    if (!widths) return 0;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        // Entries go by column number, not by display place: column 3 reads widths[2] wherever it
        // is shown. The caller's array must therefore reach up to the highest number, hidden
        // columns included.
        if (!column->hidden) column->width = clampCoord(widths[column->number - 1]);
    }
    // The stored widths show only after this pass, which lays the children out again at the
    // control's present size.
    tabula::detail::relayout(instance);
    return 0;
}

// A hidden column takes no room: its entry is 0, and the entries add up to
// the column space.
MResult queryColumnWidths(TabulaInstance* instance, std::int32_t* widths) {
    if (!widths) return 0;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        widths[column->number - 1] = column->hidden ? 0 : column->width;
    }
    return 0;
}

// Answers the previous flags, so a caller can put them back later. Bits outside TABULAF_ALL are
// dropped.
MResult setFeatures(TabulaInstance* instance, MParam features) {
    std::uint32_t before = instance->features;
    instance->features = static_cast<std::uint32_t>(features) & TABULAF_ALL;
    // A gesture of a feature turned off ends.
    if (!(instance->features & (TABULAF_SORT | TABULAF_REORDER))) tabula::detail::cancelTitleGesture(instance);
    return before;
}

MResult fitColumnsMessage(TabulaInstance* instance, MParam number) {
    TabulaColumn* column = nullptr;
    if (number != 0) {
        // Numbers above 0xFFFF become 0, which matches no column since numbering starts at 1.
        // Narrowed directly, a 64-bit 0x100000001 would turn into 1 and hit the wrong column.
        column = tabula::detail::columnByNumber(instance, static_cast<int>(number > 0xFFFF ? 0 : number));
        if (!column || column->hidden) return 0;
    }
    return tabula::detail::fitColumns(instance, column) ? 1 : 0;
}

MResult showColumn(TabulaInstance* instance, MParam number, MParam shown) {
    TabulaColumn* column = tabula::detail::columnByNumber(instance, static_cast<int>(number > 0xFFFF ? 0 : number));
    if (!column) return 0;
    if (column->hidden == (shown ? 0 : 1)) return 1;  // as asked already
    // A refused change answers 0 and skips the layout, as nothing moved.
    if (!tabula::detail::setShown(instance, column, shown != 0)) return 0;
    tabula::detail::relayout(instance);
    return 1;
}

// An unknown number answers 0, the same as a hidden column.
MResult queryColumnShown(TabulaInstance* instance, MParam number) {
    TabulaColumn* column = tabula::detail::columnByNumber(instance, static_cast<int>(number > 0xFFFF ? 0 : number));
    return column && !column->hidden ? 1 : 0;
}

// Moves a column to a place of the display order (from 1, hidden columns
// counted).
MResult moveColumn(TabulaInstance* instance, MParam number, MParam place) {
    TabulaColumn* column = tabula::detail::columnByNumber(instance, static_cast<int>(number > 0xFFFF ? 0 : number));
    if (!column || place < 1 || place > instance->columnCount) return 0;
    // The column that will be right of it: the one at `place` among the
    // others.
    TabulaColumn* before = nullptr;
    MParam at = 1;
    for (TabulaColumn* c = tabula::detail::displayFirst(instance); c; c = c->displayNext) {
        if (c == column) continue;
        // With the order 1, 2, 3, moving column 1 to place 2 skips column 1, counts column 2 as
        // place 1 and stops at column 3, giving 2, 1, 3. The last place finds no column, so
        // `before` stays null and means the right end.
        if (at++ == place) {
            before = c;
            break;
        }
    }
    // An order that did not change needs no layout but still counts as success. Unlike a drag or a
    // key move, this function sends no TABULAN_COLUMNMOVED itself.
    if (tabula::detail::moveBefore(instance, column, before)) tabula::detail::relayout(instance);
    return 1;
}

// A null buffer asks for the count alone. Otherwise the buffer needs room for columnCount entries,
// filled from left to right as displayed.
MResult queryColumnOrder(TabulaInstance* instance, std::uint16_t* columns) {
    if (columns) {
        std::size_t i = 0;
        for (TabulaColumn* c = tabula::detail::displayFirst(instance); c; c = c->displayNext) columns[i++] = c->number;
    }
    return instance->columnCount;
}

// Fills the caller's record with the current settings in a form that
// TabulaCreateWindow accepts once `size` is set. The caller releases
// `titles` and `widths` with std::free.
MResult queryInfo(TabulaInstance* instance, TabulaInfo* info) {
    if (!info) return 0;
    std::memset(info, 0, sizeof *info);
    info->columnCount = instance->columnCount;
    info->delimiter = instance->delimiter[0];

    // The extra entry keeps the size above zero for a control without columns, where malloc(0)
    // might return null.
    auto* widths = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * (instance->columnCount + 1)));
    // One byte for the terminator, then each title's length plus a delimiter. Titles "A" and "BC"
    // reserve 1 + 2 + 3 = 6 bytes.
    std::size_t titlesLength = 1;
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        titlesLength += std::strlen(column->title ? column->title : "") + 1;
    }
    char* titles = static_cast<char*>(std::malloc(titlesLength));
    if (titles) {
        char* end = titles;
        for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
            // A missing title still contributes an empty field, so the titles after it keep their
            // places.
            const char* title = column->title ? column->title : "";
            std::size_t length = std::strlen(title);
            std::memcpy(end, title, length);
            end += length;
            *end++ = instance->delimiter[0];
        }
        // Without columns nothing was written, and stepping back would leave the buffer.
        if (end > titles) --end;  // the last delimiter goes
        *end = '\0';
    }
    if (widths) {
        for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
            // Hidden columns report their kept width here, whereas queryColumnWidths answers 0 for
            // them.
            widths[column->number - 1] = column->width;
        }
    }
    // Either pointer is null if its allocation failed. The answer is 0 regardless, so the caller
    // has to check both.
    info->titles = titles;
    info->widths = widths;
    std::memcpy(info->titleFont, instance->titleFont, TABULA_FONTSIZE);
    std::memcpy(info->listFont, instance->listFont, TABULA_FONTSIZE);
    info->titleBackColor = instance->titleBackColor;
    info->titleForeColor = instance->titleForeColor;
    info->listBackColor = instance->listBackColor;
    info->listForeColor = instance->listForeColor;
    return 0;
}

}  // namespace

namespace tabula::detail {

// The range test relies on the message numbers from TABULA_SETTITLES to TABULA_APPLYLAYOUT being
// consecutive. The two tested separately are messages the control posts to itself.
bool isOwnMessage(Message message) {
    return (message >= TABULA_SETTITLES && message <= TABULA_APPLYLAYOUT) || message == TABULA_SYNCTOPINDEX ||
           message == TABULA_RESTOREFOCUS;
}

MResult handleOwnMessage(TabulaInstance* instance, Message message, MParam param1, MParam param2) {
    switch (message) {
    case TABULA_SETTITLES: return setTitles(instance, ptrFromParam<const char>(param1));
    case TABULA_SETTITLEFONT: return setWindowFont(instance->frameWindow, ptrFromParam<const char>(param1));
    case TABULA_SETLISTFONT: {
        // The font is set on the first column's list box only, unlike the colours, which
        // setListColors applies column by column.
        TabulaColumn* first = firstColumn(instance);
        return first ? setWindowFont(first->listWindow, ptrFromParam<const char>(param1)) : 0;
    }
    case TABULA_SETTITLECOLORS: return setColors(instance->frameWindow, param1, param2);
    case TABULA_SETLISTCOLORS: return setListColors(instance, param1, param2);
    case TABULA_SETCOLUMNWIDTHS: return setColumnWidths(instance, ptrFromParam<const std::int32_t>(param1));
    case TABULA_QUERYCOLUMNWIDTHS: return queryColumnWidths(instance, ptrFromParam<std::int32_t>(param1));
    case TABULA_QUERYINFO: return queryInfo(instance, ptrFromParam<TabulaInfo>(param1));
    case TABULA_QUERYSTYLE: return instance->style & TABULAS_OWNMASK;
    // Going through an unsigned 32-bit value keeps a negative number from being sign-extended into
    // a wider result.
    case TABULA_QUERYCOLUMNSPACE: return static_cast<MResult>(static_cast<std::uint32_t>(instance->columnSpace));
    // Notifications carry the control's id, so an owner handling one asks here which column it
    // came from.
    case TABULA_QUERYNOTIFYCOLUMN: return instance->notifyColumn;
    case TABULA_SETFEATURES: return setFeatures(instance, param1);
    case TABULA_QUERYFEATURES: return instance->features;
    case TABULA_FITCOLUMNS: return fitColumnsMessage(instance, param1);
    case TABULA_SORT:
        return sortRows(instance, ptrFromParam<const TabulaSortKey>(param1),
                        param2 > 0xFFFF ? -1 : static_cast<int>(param2));
    case TABULA_QUERYSORTKEYS:
        // Too large a count is capped here, while TABULA_SORT turns it into -1.
        return querySortKeys(instance, ptrFromParam<TabulaSortKey>(param1),
                             param2 > 0xFFFF ? 0xFFFF : static_cast<int>(param2));
    case TABULA_SHOWCOLUMN: return showColumn(instance, param1, param2);
    case TABULA_QUERYCOLUMNSHOWN: return queryColumnShown(instance, param1);
    case TABULA_MOVECOLUMN: return moveColumn(instance, param1, param2);
    case TABULA_QUERYCOLUMNORDER: return queryColumnOrder(instance, ptrFromParam<std::uint16_t>(param1));
    case TABULA_RESETCOLUMNS: resetColumns(instance); return 1;
    case TABULA_QUERYLAYOUT: return queryLayoutText(instance, ptrFromParam<char>(param1), param2);
    case TABULA_APPLYLAYOUT: return applyLayoutText(instance, ptrFromParam<const char>(param1));
    // Posted by handleChildNotification when a column scrolls; the low half of param1 is that
    // column's number.
    case TABULA_SYNCTOPINDEX: syncTopIndex(instance, loUShort(param1)); return 0;
    // Posted by focusReceived, so the focus moves to a list box only after the focus change has
    // been handled.
    case TABULA_RESTOREFOCUS: restoreFocus(instance); return 0;
    default: return 0;
    }
}

}  // namespace tabula::detail
