// Column list boxes kept in step: the subclass procedure of every column,
// selection mirroring and top-row alignment.
#include "tabula_internal.h"

using namespace vireo;
using namespace tabula::detail;

namespace {

bool keyDown(int key) {
    return (getKeyState(key) & KEYSTATE_DOWN) != 0;
}

std::int16_t querySelection(const TabulaColumn* column, std::int16_t after) {
    return loShort(toColumn(column, LIST_QUERYSELECTION, lowParam(after), 0));
}

// A plain click under TABULAS_CLICKSELECT: every other row of this column
// is deselected before the list box handles the click. Locating the row
// (owner-drawn rows ask the owner for their height) and every deselection
// (reported to the owner) can destroy the control; false then.
bool deselectOthers(const TabulaColumn* column, MParam param1) {
    Window listBox = column->listWindow;
    std::int32_t item = TabulaLocateListboxItem(listBox, hiShort(param1));
    if (!isWindow(listBox)) return false;
    std::int16_t count = loShort(toColumn(column, LIST_QUERYITEMCOUNT, 0, 0));
    for (std::int16_t i = 0; i < count; ++i) {
        if (i != static_cast<std::int16_t>(item)) {
            toColumn(column, LIST_SELECTITEM, lowParam(i), 0);
            if (!isWindow(listBox)) return false;
        }
    }
    return true;
}

// Keys of the features a program turned on: Esc ends a title gesture,
// Alt+Shift+Left/Right move the column (TABULAF_REORDER), Ctrl+S and
// Ctrl+Shift+S sort by it (TABULAF_SORT). True when the key was one of them.
bool featureKey(TabulaColumn* column, MParam param1, MParam param2) {
    TabulaInstance* instance = column->instance;
    std::uint16_t flags = loUShort(param1);
    int key = hiUShort(param2);
    if (flags & CHAR_KEYUP) return false;
    bool virtualKey = (flags & CHAR_VIRTUALKEY) != 0;
    if (virtualKey && key == KEY_ESC && instance->view->pressed) {
        cancelTitleGesture(instance);
        return true;
    }
    std::uint16_t held = flags & (CHAR_ALT | CHAR_SHIFT | CHAR_CTRL);
    if ((instance->features & TABULAF_REORDER) && virtualKey && held == (CHAR_ALT | CHAR_SHIFT) &&
        (key == KEY_LEFT || key == KEY_RIGHT)) {
        moveColumnByKey(instance, column, key == KEY_LEFT ? -1 : 1);
        return true;
    }
    char ch = static_cast<char>(loUShort(param2));
    if ((instance->features & TABULAF_SORT) && (flags & CHAR_CHAR) && (held & ~CHAR_SHIFT) == CHAR_CTRL &&
        (ch == 's' || ch == 'S' || ch == 0x13)) {
        sortByClick(instance, column, (held & CHAR_SHIFT) != 0);
        return true;
    }
    return false;
}

MResult handleKey(Window listBox, TabulaColumn* column, MParam param1, MParam param2, bool* consumed) {
    std::uint16_t flags = loUShort(param1);
    int key = hiUShort(param2);
    *consumed = false;
    if (featureKey(column, param1, param2)) {
        *consumed = true;
        return 1;
    }
    if ((flags & (CHAR_VIRTUALKEY | CHAR_ALT | CHAR_KEYUP)) == (CHAR_VIRTUALKEY | CHAR_ALT)) {
        if (key == KEY_LEFT) {
            if (TabulaColumn* left = shownLeft(column->instance, column)) setFocus(left->listWindow);
        } else if (key == KEY_RIGHT) {
            if (TabulaColumn* right = shownRight(column)) setFocus(right->listWindow);
        } else {
            return 0;
        }
        *consumed = true;
        return 1;
    }
    if ((flags & (CHAR_VIRTUALKEY | CHAR_CTRL | CHAR_KEYUP)) == (CHAR_VIRTUALKEY | CHAR_CTRL)) {
        if (key != KEY_LEFT && key != KEY_RIGHT) return 0;
        if (column->separatorWindow) TabulaTracking(column->separatorWindow, column, TRACK_SETPOINTERPOS);
        *consumed = true;
        return 1;
    }
    return 0;
}

}  // namespace

namespace {

// Messages the columns act on before (or instead of) the list box.
bool columnMessage(Message message) {
    switch (message) {
    case MSG_BUTTON1DOWN:
    case MSG_FOCUSCHANGE:
    case MSG_CHAR:
    case MSG_PRESPARAMCHANGED:
    case MSG_BEGINDRAG:
    case MSG_ENDDRAG:
    case MSG_CONTEXTMENU:
    case MSG_BEGINSELECT:
    case MSG_ENDSELECT:
    case LIST_INSERTITEM:
    case LIST_SETITEMTEXT:
    case LIST_DELETEITEM:
    case LIST_DELETEALL:
    case LIST_PERMUTEITEMS:
        return true;
    default:
        return false;
    }
}

// A key or click in a column can move the cursor without changing the
// selection (Ctrl+Down in an extended-selection list): the cell with the
// focus is announced after the list box has handled it. The instance is
// still readable if the control went away meanwhile.
MResult withFocusAnnounced(TabulaInstance* instance, MResult result) {
    if (isWindow(instance->controlWindow)) announceTableFocus(instance);
    return result;
}

}  // namespace

MResult TabulaListBoxSubclassProc(Window window, Message message, MParam param1, MParam param2) {
    // Every column subclasses the list box procedure itself; the messages
    // the columns leave alone (nearly all) go straight to it.
    WindowProc listProc = listBoxProc();
    if (!columnMessage(message) && listProc) return listProc(window, message, param1, param2);
    TabulaColumn* column = columnOfList(window);
    if (!column) {
        // The control has released its records: the list box works alone.
        return listProc ? listProc(window, message, param1, param2) : defaultWindowProc(window, message, param1, param2);
    }
    TabulaInstance* instance = column->instance;
    WindowProc previous = column->savedListProc;

    switch (message) {
    case MSG_BUTTON1DOWN:
        if ((instance->style & TABULAS_CLICKSELECT) && !keyDown(KEY_CTRL) && !keyDown(KEY_SHIFT) &&
            !deselectOthers(column, param1)) {
            return 1;  // the control went away meanwhile
        }
        return withFocusAnnounced(instance, previous(window, message, param1, param2));
    case MSG_FOCUSCHANGE:
        instance->focusList = window;
        break;
    case MSG_CHAR: {
        bool consumed = false;
        MResult result = handleKey(window, column, param1, param2, &consumed);
        if (consumed) return result;
        return withFocusAnnounced(instance, previous(window, message, param1, param2));
    }
    case MSG_PRESPARAMCHANGED:
        listPresParamChanged(column, static_cast<std::uint32_t>(param1));
        // The owner, told of the change, may have destroyed the control.
        if (!isWindow(window)) return 0;
        break;
    case MSG_CONTEXTMENU:
        // Shift+F10 or the menu key in a column: the column menu when it is
        // on. Button 2 on a row goes to the control as before (a drag
        // extension attached there makes it a row's context menu).
        if ((instance->features & TABULAF_COLUMNMENU) && param2 == 1) {
            Point at;
            queryMsgPos(&at);
            openColumnMenu(instance, column, at);
            return 1;
        }
        return sendMessage(instance->controlWindow, message, param1, param2);
    case MSG_BEGINDRAG:
    case MSG_ENDDRAG:
    case MSG_BEGINSELECT:
    case MSG_ENDSELECT:
        return sendMessage(instance->controlWindow, message, param1, param2);
    case LIST_INSERTITEM:
    case LIST_SETITEMTEXT:
    case LIST_DELETEITEM:
    case LIST_DELETEALL:
    case LIST_PERMUTEITEMS:
        // The rows must still read as the columns show them.
        return changeColumn(column, previous, message, param1, param2);
    default:
        break;
    }
    return previous(window, message, param1, param2);
}

std::int32_t TabulaLocateListboxItem(Window listBox, std::int32_t y) {
    std::int32_t height = 0;
    if (queryWindowULong(listBox, WORD_STYLE) & LISTSTYLE_OWNERDRAW) {
        Window owner = queryWindow(listBox, REL_OWNER);
        height = loUShort(sendMessage(owner, MSG_MEASUREITEM, queryWindowUShort(listBox, WORD_ID), 0));
    }
    if (height == 0) {
        PresSpace ps = getPS(listBox);
        Point box[TXTBOX_COUNT];
        if (ps && queryTextBox(ps, 1, " ", TXTBOX_COUNT, box)) {
            height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        }
        releasePS(ps);
    }
    std::int32_t top = loShort(sendMessage(listBox, LIST_QUERYTOPINDEX, 0, 0));
    // Without a row height no row can be told apart: the top row answers.
    if (height <= 0) return top;
    Rect rect;
    queryWindowRect(listBox, &rect);
    return (rect.top - 2 - static_cast<std::int16_t>(y)) / height + top;
}

// LIST_SELECTITEM to every column but one. Owner-drawn columns ask the
// owner to draw the rows whose highlight changed, and the owner may destroy
// the control there: the walk stops then.
void TabulaSelectAllColumns(TabulaInstance* instance, Window exceptListBox, std::int16_t index, bool select) {
    forEachColumn(instance, [&](TabulaColumn* column) {
        if (column->listWindow != exceptListBox) {
            toColumn(column, LIST_SELECTITEM, lowParam(index), select ? 1 : 0);
        }
    });
}

namespace tabula::detail {

// Runs while the notification guard is set, so the reports the other
// columns make on the way are dropped; stops when the control is destroyed
// on the way.
void mirrorSelection(TabulaInstance* instance, Window source, std::uint16_t sourceId) {
    ColumnWalk walk(instance);
    TabulaColumn* from = columnByNumber(instance, sourceId);
    if (!from || from->listWindow != source) return;
    if (!(instance->style & (LISTSTYLE_MULTIPLESEL | LISTSTYLE_EXTENDEDSEL))) {
        std::int16_t sel = querySelection(from, LIST_FIRST);
        std::int16_t top = loShort(toColumn(from, LIST_QUERYTOPINDEX, 0, 0));
        Window control = instance->controlWindow;
        forEachColumn(instance, [&](TabulaColumn* column) {
            if (column->number == sourceId) return;
            toColumn(column, LIST_SELECTITEM, lowParam(sel), 1);
            if (isWindow(control)) toColumn(column, LIST_SETTOPINDEX, lowParam(top), 0);
        });
        return;
    }
    // Every other column takes the source's selection in one message, which
    // compares the rows in one pass and changes only those that differ.
    forEachColumn(instance, [&](TabulaColumn* column) {
        if (column != from) toColumn(column, LIST_COPYSELECTION, paramFromWindow(source), 0);
    });
}

void syncTopIndex(TabulaInstance* instance, std::uint16_t columnId) {
    TabulaColumn* scrolled = columnByNumber(instance, columnId);
    if (!scrolled) return;
    ColumnWalk walk(instance);
    std::int16_t top = loShort(toColumn(scrolled, LIST_QUERYTOPINDEX, 0, 0));
    forEachColumn(instance, [&](TabulaColumn* column) {
        if (loShort(toColumn(column, LIST_QUERYTOPINDEX, 0, 0)) != top) {
            toColumn(column, LIST_SETTOPINDEX, lowParam(top), 0);
        }
    });
}

}  // namespace tabula::detail
