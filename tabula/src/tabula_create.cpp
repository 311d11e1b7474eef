// Creation and destruction of the control: class registration, the
// creation record, the instance and column records, the child windows.
#include <cstdlib>
#include <cstring>
#include <new>

#include "tabula_internal.h"

using namespace vireo;

namespace {

// The list box procedure that the columns subclass. Messages that reach a
// column after its record was released go straight to it.
WindowProc gListBoxProc = nullptr;

// Frees the instance record, its column records and their titles; runs
// when the control window is gone and no handler runs any more.
void releaseRecords(void* record) {
    auto* instance = static_cast<TabulaInstance*>(record);
    if (TabulaColumn* head = instance->columnList) {
        while (head->next) {
            std::free(head->next->title);
            TabulaListDelete(head->next);
        }
        std::free(head);
    }
    delete instance->view;
    std::free(instance);
}

bool infoAcceptable(const TabulaInfo* info) {
    return info && info->size == TABULAINFO_SIZE && info->columnCount != 0 && info->titles;
}

char* duplicateText(const char* text) {
    std::size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

void setFont(Window window, const char* font) {
    if (font[0] != '\0') setPresParam(window, PRES_FONTNAMESIZE, std::strlen(font) + 1, font);
}

void setColors(Window window, std::uint32_t foreground, std::uint32_t background) {
    if (foreground == background) return;
    setPresParam(window, PRES_FOREGROUNDCOLOR, 4, &foreground);
    setPresParam(window, PRES_BACKGROUNDCOLOR, 4, &background);
}

// Builds the column records and their windows; columnCount ends up as the
// number of columns actually made. A font or colour makes an owner-drawn
// list box ask the owner for its row height, and the owner may destroy the
// control there: false then.
bool createColumns(Window window, TabulaInstance* instance, const TabulaInfo* info) {
    // Rows the owner would insert while the columns are still being made
    // would reach only the ones made so far.
    tabula::detail::ColumnWalk walk(instance);
    std::size_t titlesLength = std::strlen(info->titles);
    char* scratch = static_cast<char*>(std::malloc(titlesLength + 1));
    TabulaColumn* previous = instance->columnList;
    std::uint16_t made = 0;
    instance->columnCount = info->columnCount;
    for (std::uint16_t k = 1; k <= info->columnCount && scratch; ++k) {
        TabulaColumn* column = TabulaListInsert(previous, sizeof(TabulaColumn));
        if (!column) break;
        column->width = info->widths ? clampCoord(info->widths[k - 1]) : 100;
        column->initialWidth = column->width;
        column->instance = instance;
        column->number = k;
        TabulaSubStr(info->titles, scratch, k, instance->delimiter[0]);
        column->title = duplicateText(scratch);
        previous->right = column;
        // A new column shows last. The owner may have moved a column
        // already (from a row-height question), so the last one shown is
        // not necessarily the one made before.
        TabulaColumn* shownLast = instance->columnList;
        while (shownLast->displayNext) shownLast = shownLast->displayNext;
        shownLast->displayNext = column;
        made = k;
        TabulaCreateColumn(window, instance->style, column);
        setFont(column->listWindow, instance->listFont);
        if (!isWindow(window)) break;
        setColors(column->listWindow, instance->listForeColor, instance->listBackColor);
        if (!isWindow(window)) break;
        previous = column;
    }
    instance->columnCount = made;
    std::free(scratch);
    // The separators, in the order made, go to whichever columns are shown
    // next to each other (assignSeparators); at first, as made.
    try {
        for (TabulaColumn* column = tabula::detail::firstColumn(instance); column; column = column->right) {
            if (column->separatorWindow) instance->view->separators.push_back(column->separatorWindow);
        }
    } catch (const std::bad_alloc&) {
        // Without the list the separators stay with the columns they were
        // made for, as when nothing is hidden or moved.
        instance->view->separators.clear();
    }
    return isWindow(window);
}

void createFrame(Window window, TabulaInstance* instance) {
    instance->frameWindow = createWindow(window, "TabulaFrm", "", STYLE_VISIBLE | STYLE_CLIPSIBLINGS, 0, 0, 0, 0,
                                         window, WINDOW_BOTTOM, TABULA_FRAMEID, instance, nullptr);
    setFont(instance->frameWindow, instance->titleFont);
    if (instance->titleForeColor != instance->titleBackColor) {
        setColors(instance->frameWindow, instance->titleForeColor, instance->titleBackColor);
    } else {
        instance->titleBackColor = querySysColor(SYSCOLOR_WINDOW);
        instance->titleForeColor = querySysColor(SYSCOLOR_WINDOWTEXT);
        instance->titleColorsFromSystem = 1;
    }
}

}  // namespace

namespace tabula::detail {

TabulaInstance* instanceOf(Window control) {
    return static_cast<TabulaInstance*>(queryWindowPtr(control, TABULA_WORD_INSTANCE));
}

TabulaColumn* columnOfList(Window listBox) {
    return static_cast<TabulaColumn*>(queryWindowPtr(listBox, WORD_USER));
}

TabulaColumn* columnByNumber(const TabulaInstance* instance, int number) {
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        if (column->number == number) return column;
    }
    return nullptr;
}

void copyFontText(char* dest, const char* source, std::size_t sourceSize) {
    std::size_t limit = sourceSize < TABULA_FONTSIZE - 1 ? sourceSize : TABULA_FONTSIZE - 1;
    std::size_t length = source ? strnlen(source, limit) : 0;
    if (length) std::memcpy(dest, source, length);
    dest[length] = '\0';
}

MResult createControl(Window window, const TabulaInfo* info) {
    // A window made with createWindow directly gets the same checks as
    // TabulaCreateWindow; a bad record refuses the creation.
    if (!infoAcceptable(info)) return 1;
    auto* instance = static_cast<TabulaInstance*>(std::calloc(1, sizeof(TabulaInstance)));
    if (!instance) return 1;
    instance->columnList = TabulaListInsert(nullptr, sizeof(TabulaColumn));
    instance->view = new (std::nothrow) TabulaView;
    if (!instance->columnList || !instance->view || !releaseWithWindow(window, instance, releaseRecords)) {
        releaseRecords(instance);
        return 1;
    }
    setWindowPtr(window, TABULA_WORD_INSTANCE, instance);
    instance->view->stepAt = queryListDirectChanges();  // no rows yet: in step
    instance->size = sizeof(TabulaInstance);
    instance->controlWindow = window;
    instance->creating = 1;
    instance->delimiter[0] = info->delimiter;
    instance->controlId = queryWindowUShort(window, WORD_ID);
    instance->style = queryWindowULong(window, WORD_STYLE);
    instance->parentWindow = queryWindow(window, REL_PARENT);
    instance->ownerWindow = queryWindow(window, REL_OWNER);
    instance->titleBackColor = info->titleBackColor;
    instance->titleForeColor = info->titleForeColor;
    instance->listBackColor = info->listBackColor;
    instance->listForeColor = info->listForeColor;
    copyFontText(instance->titleFont, info->titleFont, sizeof info->titleFont);
    copyFontText(instance->listFont, info->listFont, sizeof info->listFont);

    // Destroyed during its own creation: nothing more is made or laid out.
    if (!createColumns(window, instance, info)) return 1;
    createFrame(window, instance);
    if (!isWindow(window)) return 1;

    WindowPos pos;
    queryWindowPos(window, &pos);
    TabulaSizeChildren(instance, pos.cx, pos.cy);
    instance->creating = 0;
    return 0;
}

void destroyControl(Window window, TabulaInstance* instance) {
    // Children still receive messages (their own MSG_DESTROY among them)
    // after this; with their slots cleared they find no record and work as
    // plain windows. The records themselves go with the window.
    setWindowPtr(window, TABULA_WORD_INSTANCE, nullptr);
    if (instance->frameWindow) setWindowPtr(instance->frameWindow, 0, nullptr);
    for (TabulaColumn* column = firstColumn(instance); column; column = column->right) {
        if (column->listWindow) setWindowPtr(column->listWindow, WORD_USER, nullptr);
        if (column->separatorWindow) setWindowPtr(column->separatorWindow, 0, nullptr);
    }
}

WindowProc listBoxProc() {
    return gListBoxProc;
}

}  // namespace tabula::detail

bool TabulaRegisterClasses(AppHandle app) {
    registerClass(app, "TabulaSep", TabulaSepProc, CLASSSTYLE_SIZEREDRAW, 4);
    registerClass(app, "TabulaFrm", TabulaFrameProc, CLASSSTYLE_SIZEREDRAW, 4);
    registerClass(app, "TabulaCls", TabulaMainProc, CLASSSTYLE_CLIPCHILDREN | CLASSSTYLE_SIZEREDRAW, 8);
    tabula::detail::registerTabulaDump();
    return true;
}

Window TabulaCreateWindow(Window parent, Window owner, std::uint32_t style, std::int32_t x, std::int32_t y,
                          std::int32_t cx, std::int32_t cy, Window insertBehind, std::uint16_t id,
                          const TabulaInfo* info) {
    TabulaRegisterClasses(queryAppHandle(owner));
    if (!infoAcceptable(info)) return WINDOW_NULL;
    if (style & (LISTSTYLE_MULTIPLESEL | LISTSTYLE_EXTENDEDSEL | TABULAS_CLICKSELECT)) {
        style |= LISTSTYLE_MULTIPLESEL | LISTSTYLE_EXTENDEDSEL;
    }
    return createWindow(parent, "TabulaCls", "", style, x, y, cx, cy, owner, insertBehind, id,
                        const_cast<TabulaInfo*>(info), nullptr);
}

void TabulaCreateColumn(Window controlWindow, std::uint32_t style, TabulaColumn* column) {
    std::uint32_t listStyle = (style & ~TABULAS_OWNMASK) | STYLE_VISIBLE | STYLE_CLIPSIBLINGS;
    column->listWindow = createWindow(controlWindow, CLASS_LISTBOX, "", listStyle, 0, 0, 0, 0, controlWindow,
                                      WINDOW_TOP, column->number, nullptr, nullptr);
    if (!column->listWindow) return;
    setWindowPtr(column->listWindow, WORD_USER, column);
    column->savedListProc = subclassWindow(column->listWindow, TabulaListBoxSubclassProc);
    if (!gListBoxProc) gListBoxProc = column->savedListProc;
    if (column->number == column->instance->columnCount || (style & TABULAS_NOSEPARATORS)) return;
    column->separatorWindow = createWindow(controlWindow, "TabulaSep", "", STYLE_VISIBLE | STYLE_CLIPSIBLINGS, 0,
                                           0, 0, 0, controlWindow, WINDOW_TOP, 0, column, nullptr);
}

char* TabulaSubStr(const char* text, char* dest, int fieldNumber, char delimiter) {
    const char* start = tabula::detail::fieldStart(text, fieldNumber, delimiter);
    std::size_t length = tabula::detail::fieldLength(start, delimiter);
    std::memcpy(dest, start, length);
    dest[length] = '\0';
    return dest + length;
}

TabulaColumn* TabulaListInsert(TabulaColumn* after, std::uint32_t size) {
    if (size < sizeof(TabulaColumn)) return nullptr;
    auto* record = static_cast<TabulaColumn*>(std::calloc(1, size));
    if (!record) return nullptr;
    record->size = size;
    if (after) {
        record->prev = after;
        record->next = after->next;
        if (after->next) after->next->prev = record;
        after->next = record;
    }
    return record;
}

void TabulaListDelete(TabulaColumn* record) {
    if (!record || !record->prev) return;
    record->prev->next = record->next;
    if (record->next) record->next->prev = record->prev;
    std::free(record);
}
