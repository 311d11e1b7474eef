// The list box window procedure: unpacks each message and calls the helper
// that handles it. Also registers the list box and scroll bar classes and
// the list box's part of the window-tree dump.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "internal.h"
#include "listbox.h"
#include "scrollbar.h"
#include "vireo_automation.h"

namespace vireo::detail::listbox {

namespace {

// The list boxes looked up last: most messages in a row go to one list box,
// or go round a few (the columns of a multi-column control). Handles are
// never reused, so a match is that window; an entry is dropped when its
// window is destroyed.
struct RecentLookup {
    Window window;               // the list box
    ListBox* record = nullptr;   // its record
};
constexpr std::size_t kRecentLookups = 4;
RecentLookup recent[kRecentLookups];
std::size_t nextRecent = 0;  // the entry a miss replaces

SelectMode modeFor(std::uint32_t style) {
    // Both bits together (as the multi-column control sets them) behave as
    // extended selection.
    if (style & LISTSTYLE_EXTENDEDSEL) return SelectMode::Extended;
    if (style & LISTSTYLE_MULTIPLESEL) return SelectMode::Multiple;
    return SelectMode::Single;
}

Window createScrollBar(Window list, std::uint32_t style, std::uint16_t id) {
    return createWindow(list, CLASS_SCROLLBAR, "", STYLE_VISIBLE | style, 0, 0, 0, 0, list, WINDOW_TOP, id, nullptr,
                        nullptr);
}

void releaseRecord(void* record) { delete static_cast<ListBox*>(record); }

MResult onCreate(Window window) {
    auto* lb = new (std::nothrow) ListBox;
    if (!lb) return 1;
    if (!releaseWithWindow(window, lb, releaseRecord)) {
        delete lb;
        return 1;
    }
    lb->window = window;
    lb->owner = queryWindow(window, REL_OWNER);
    lb->style = queryWindowULong(window, WORD_STYLE);
    lb->mode = modeFor(lb->style);
    WindowPos pos;
    queryWindowPos(window, &pos);
    lb->cx = pos.cx;
    lb->cy = pos.cy;
    setWindowPtr(window, kRecordSlot, lb);
    lb->vscroll = createScrollBar(window, SCROLLSTYLE_VERT, kVertScrollId);
    if (lb->style & LISTSTYLE_HORZSCROLL) lb->hscroll = createScrollBar(window, SCROLLSTYLE_HORZ, kHorzScrollId);
    if (!isWindow(window)) return 1;
    readSystemSizes(*lb);
    placeScrollBars(*lb);
    syncScrollBars(*lb);
    return 0;
}

// The record itself is released with the window; later messages find no
// record in the slot and go to the default procedure.
MResult onDestroy(ListBox& lb) {
    for (RecentLookup& entry : recent)
        if (entry.record == &lb) entry = RecentLookup{};
    stopTimer(lb.window, kAutoScrollTimer);
    if (queryCapture() == lb.window) setCapture(WINDOW_NULL);
    setWindowPtr(lb.window, kRecordSlot, nullptr);
    return 0;
}

MResult onSize(ListBox& lb, MParam p2) {
    lb.cx = loUShort(p2);
    lb.cy = hiUShort(p2);
    readSystemSizes(lb);
    placeScrollBars(lb);
    invalidateRect(lb.window, nullptr, false);
    // A wider text area has a shorter horizontal range: the position moves
    // back into it (to 0 when everything fits), or the text would stay cut
    // on the left with no way to scroll it back.
    setHorizontalOffset(lb, lb.hOffset);
    syncScrollBars(lb);
    setTop(lb, lb.top);
    return 0;
}

MResult onPresParamChanged(ListBox& lb) {
    forgetMetrics(lb);
    readSystemSizes(lb);
    invalidateRect(lb.window, nullptr, false);
    syncScrollBars(lb);
    setTop(lb, lb.top);
    return 0;
}

MResult setItemHeight(ListBox& lb, MParam p1) {
    auto height = static_cast<std::int32_t>(p1);
    if (height < 0 || height > 0x7FFF) return 0;
    lb.heightSet = height;
    forgetMetrics(lb);
    invalidateRows(lb);
    syncScrollBars(lb);
    setTop(lb, lb.top);
    return 1;
}

MResult setItemHandle(ListBox& lb, MParam p1, MParam p2) {
    int index = loShort(p1);
    if (!validIndex(lb, index)) return 0;
    try {
        lb.items.setHandle(index, p2);
    } catch (const std::bad_alloc&) {
        return 0;  // no room for the handles: the item keeps its old one
    }
    // An owner draws from the handle: show the item anew.
    if (lb.style & LISTSTYLE_OWNERDRAW) invalidateRow(lb, index);
    return 1;
}

MResult queryItemHandle(ListBox& lb, MParam p1) {
    int index = loShort(p1);
    return validIndex(lb, index) ? lb.items.handle(index) : 0;
}

MResult queryTopIndex(ListBox& lb) {
    return lb.items.count() == 0 ? static_cast<std::uint16_t>(LIST_NONE) : static_cast<std::uint16_t>(lb.top);
}

MResult dispatch(ListBox& lb, Message message, MParam p1, MParam p2) {
    switch (message) {
    case LIST_QUERYITEMCOUNT: return static_cast<MResult>(lb.items.count());
    case LIST_INSERTITEM: return insertItem(lb, p1, p2);
    case LIST_SETTOPINDEX: setTop(lb, loShort(p1)); return 1;
    case LIST_DELETEITEM: return deleteItem(lb, p1);
    case LIST_SELECTITEM: return selectItemMessage(lb, p1, p2);
    case LIST_QUERYSELECTION: return querySelection(lb, p1);
    case LIST_SETITEMTEXT: return setItemText(lb, p1, p2);
    case LIST_QUERYITEMTEXTLENGTH: return queryItemTextLength(lb, p1);
    case LIST_QUERYITEMTEXT: return queryItemText(lb, p1, p2);
    case LIST_SETITEMHANDLE: return setItemHandle(lb, p1, p2);
    case LIST_QUERYITEMHANDLE: return queryItemHandle(lb, p1);
    case LIST_SEARCHSTRING: return searchString(lb, p1, p2);
    case LIST_SETITEMHEIGHT: return setItemHeight(lb, p1);
    case LIST_QUERYTOPINDEX: return queryTopIndex(lb);
    case LIST_DELETEALL: return deleteAll(lb);
    case LIST_COPYSELECTION: return copySelectionMessage(lb, p1);
    case LIST_PERMUTEITEMS: return permuteItems(lb, p1, p2);
    case LIST_QUERYEXTENT: return queryExtent(lb);
    case MSG_QUERYCONVERTPOS: return QCP_NOCONVERT;
    case MSG_QUERYCONTEXTPOS: return contextMenuPoint(lb, p1);
    case kListBoxSyncScroll:
        if (lb.scrollSyncPosted) syncScrollBars(lb);
        return 0;
    case MSG_QUERYDLGCODE: return DLGC_LISTBOX;
    case MSG_QUERYACCESS: return describe(lb, ptrFromParam<AccessNode>(p1));
    case MSG_QUERYTOOLTIP: return answerTooltip(lb, p1, ptrFromParam<TooltipInfo>(p2));
    case MSG_PAINT: paint(lb); return 0;
    case MSG_SIZE: return onSize(lb, p2);
    case MSG_PRESPARAMCHANGED: return onPresParamChanged(lb);
    case MSG_ENABLE: invalidateRect(lb.window, nullptr, false); return 0;
    case MSG_DESTROY: return onDestroy(lb);
    case MSG_BUTTON1DOWN: return onButton1Down(lb, p1, p2);
    case MSG_BUTTON1UP: return onButton1Up(lb, p1, p2);
    case MSG_CAPTURELOST: return onCaptureLost(lb);
    case MSG_BUTTON1DBLCLK: return onButton1DoubleClick(lb, p1, p2);
    case MSG_MOUSEMOVE: return onMouseMove(lb, p1, p2);
    case MSG_TIMER: return onTimer(lb, p1, p2);
    case MSG_CHAR: return onChar(lb, p1, p2);
    case MSG_MOUSEWHEEL: return onWheel(lb, p1, p2);
    case MSG_FOCUSCHANGE: return onFocusChange(lb, p1, p2);
    case MSG_VSCROLL: onVScroll(lb, hiUShort(p2), loShort(p2)); return 0;
    case MSG_HSCROLL: onHScroll(lb, hiUShort(p2), loShort(p2)); return 0;
    default: return defaultWindowProc(lb.window, message, p1, p2);
    }
}

MResult listBoxProc(Window window, Message message, MParam p1, MParam p2) {
    if (message == MSG_CREATE) return onCreate(window);
    ListBox* lb = fromWindow(window);
    if (!lb) return defaultWindowProc(window, message, p1, p2);
    try {
        return dispatch(*lb, message, p1, p2);
    } catch (const std::bad_alloc&) {
        return message >= LIST_QUERYITEMCOUNT && message <= LIST_DELETEALL
                   ? static_cast<std::uint16_t>(LIST_MEMERROR)
                   : 0;
    }
}

// "items", "handles", "selected" (indexes), "top", "cursor" and "anchor" of a
// list box.
std::string dumpListBox(Window window) {
    ListBox* lb = fromWindow(window);
    if (!lb) return {};
    std::string out = "\"items\":[";
    int count = lb->items.count();
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        appendJsonString(out, lb->items.text(i));
    }
    out += "],\"handles\":[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::to_string(lb->items.handle(i));
    }
    out += "],\"selected\":[";
    bool first = true;
    for (int i = lb->items.nextSelected(-1); i >= 0; i = lb->items.nextSelected(i)) {
        if (!first) out += ',';
        first = false;
        out += std::to_string(i);
    }
    out += "],\"top\":" + std::to_string(lb->top) + ",\"cursor\":" + std::to_string(lb->cursor) +
           ",\"anchor\":" + std::to_string(lb->anchor);
    return out;
}

}  // namespace

void forgetLastLookup() {
    for (RecentLookup& entry : recent) entry = RecentLookup{};
    nextRecent = 0;
}

ListBox* fromWindow(Window window) {
    for (const RecentLookup& entry : recent)
        if (entry.window == window && entry.record) return entry.record;
    // Only a list box keeps a list box record in that slot: a window of
    // another class, handed to insertListItem, queryListItemView or
    // LIST_COPYSELECTION, may keep anything there.
    char name[16] = {};
    if (queryClassName(window, sizeof name, name) <= 0 || std::strcmp(name, CLASS_LISTBOX) != 0) return nullptr;
    auto* lb = static_cast<ListBox*>(queryWindowPtr(window, kRecordSlot));
    if (lb) {
        recent[nextRecent] = RecentLookup{window, lb};
        nextRecent = (nextRecent + 1) % kRecentLookups;
    }
    return lb;
}

}  // namespace vireo::detail::listbox

namespace vireo::detail {

void registerListBoxClasses(AppHandle app) {
    // A new session may hand out the handle values of the last one again.
    listbox::forgetLastLookup();
    // Slot 0 is the application's (WORD_USER), slot 4 the list box record.
    registerClass(app, CLASS_LISTBOX, listbox::listBoxProc, CLASSSTYLE_CLIPCHILDREN | CLASSSTYLE_HOVERTIPS, 8);
    registerScrollBarClass(app);
    automation::registerDumpExtension(CLASS_LISTBOX, listbox::dumpListBox);
}

}  // namespace vireo::detail

namespace vireo {

namespace {
// The count queryListDirectChanges answers; never starts over.
std::uint64_t directChanges = 1;
}  // namespace

std::uint64_t queryListDirectChanges() { return directChanges; }

MResult insertListItem(Window listBox, std::int16_t where, std::string_view text) {
    ++directChanges;
    // The owner may be asked for the new item's width and destroy the list.
    detail::RecordsKept kept;
    detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb) return static_cast<std::uint16_t>(LIST_ERROR);
    try {
        return detail::listbox::insertItemText(*lb, where, text);
    } catch (const std::bad_alloc&) {
        return static_cast<std::uint16_t>(LIST_MEMERROR);
    }
}

MResult insertListItemBorrowed(Window listBox, std::int16_t where, std::string_view text, std::uint32_t tag) {
    ++directChanges;
    detail::RecordsKept kept;  // as for insertListItem
    detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb || !detail::listbox::ItemStore::canBorrow(text.size(), tag))
        return static_cast<std::uint16_t>(LIST_ERROR);
    try {
        return detail::listbox::insertItemText(*lb, where, text, tag + 1);
    } catch (const std::bad_alloc&) {
        return static_cast<std::uint16_t>(LIST_MEMERROR);
    }
}

bool queryListItemLoan(Window listBox, std::int32_t index, std::string_view* text, std::uint32_t* tag) {
    const detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb || index < 0 || index >= lb->items.count()) return false;
    std::string_view borrowed;
    std::uint32_t loan = lb->items.loanAt(static_cast<int>(index), &borrowed);
    if (!loan) return false;
    if (text) *text = borrowed;
    if (tag) *tag = loan - 1;
    return true;
}

std::int32_t queryListItemViews(Window listBox, std::int32_t first, std::int32_t count, std::string_view* texts,
                                std::uint32_t* tags) {
    const detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb || !texts || first < 0 || count < 0 || first >= lb->items.count()) return 0;
    int n = static_cast<int>(std::min<std::int32_t>(count, lb->items.count() - first));
    constexpr int kChunk = 256;
    std::uint32_t loans[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        int k = std::min(kChunk, n - done);
        lb->items.loans(static_cast<int>(first) + done, k, texts + done, loans);
        // A tag is the loan less one; an owned item's 0 wraps to 0xFFFFFFFF.
        if (tags)
            for (int i = 0; i < k; ++i) tags[done + i] = loans[i] - 1;
    }
    return n;
}

bool lendListItem(Window listBox, std::int32_t index, std::string_view text, std::uint32_t tag) {
    ++directChanges;
    detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb || index < 0 || index >= lb->items.count()) return false;
    return lb->items.lend(static_cast<int>(index), text, tag);
}

bool ownListItem(Window listBox, std::int32_t index) {
    ++directChanges;
    detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb || index < 0 || index >= lb->items.count()) return false;
    try {
        lb->items.own(static_cast<int>(index));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool queryListItemView(Window listBox, std::int32_t index, std::string_view* text) {
    if (!text) return false;
    const detail::listbox::ListBox* lb = detail::listbox::fromWindow(listBox);
    if (!lb || index < 0 || index >= lb->items.count()) {
        *text = {};
        return false;
    }
    *text = lb->items.text(static_cast<int>(index));
    return true;
}

}  // namespace vireo
