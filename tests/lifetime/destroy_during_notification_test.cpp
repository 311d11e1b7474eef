// Every control tells its owner things in the middle of its own work. An
// owner may destroy the control (or the whole dialog) right there, inside
// any of those messages. For each control and each message it sends or
// posts, this test has the owner do exactly that and then checks that the
// control stopped cleanly: no crash, no use of freed memory (run under
// AddressSanitizer), no leak, and no further report from the dead control.
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "book_rows.h"
#include "support/recorder.h"
#include "tabula.h"
#include "vireo.h"
#include "vireo_automation.h"

namespace {

using namespace vireo;

// Templates: the outer dialog every control lives in, and an inner dialog
// run modally for the cases about dialogs themselves.
constexpr std::uint16_t kOuterDialog = 100;
constexpr std::uint16_t kInnerDialog = 200;
constexpr std::uint16_t kMenu = 300;

constexpr std::uint16_t kEntryId = 10;
constexpr std::uint16_t kButtonId = 30;
constexpr std::uint16_t kStaticId = 50;
constexpr std::uint16_t kListId = 7;
constexpr std::uint16_t kScrollId = 9;
constexpr std::uint16_t kTabulaId = 500;
constexpr std::uint16_t kMenuFirst = 41;

const DialogItem outerItems[] = {
    {DialogItemKind::EntryField, kEntryId, "text", 200, 180, 80, 10, STYLE_VISIBLE | STYLE_TABSTOP | ENTRYSTYLE_MARGIN},
    {DialogItemKind::PushButton, ID_OK, "~OK", 200, 5, 40, 14, STYLE_VISIBLE | STYLE_TABSTOP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::PushButton, kButtonId, "~Apply", 250, 5, 40, 14, STYLE_VISIBLE | STYLE_TABSTOP},
    {DialogItemKind::StaticText, kStaticId, "Label", 200, 150, 60, 10, STYLE_VISIBLE | TEXT_LEFT},
};
const DialogItem innerItems[] = {
    {DialogItemKind::PushButton, ID_OK, "~OK", 6, 5, 40, 14, STYLE_VISIBLE | STYLE_TABSTOP | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::EntryField, kEntryId, "", 6, 30, 80, 10, STYLE_VISIBLE | STYLE_TABSTOP | ENTRYSTYLE_MARGIN},
};
const DialogTemplate dialogs[] = {
    {kOuterDialog, 437, "Outer", 10, 10, 300, 220, STYLE_VISIBLE,
     FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_SIZEBORDER | FRAME_MAXBUTTON, outerItems,
     static_cast<std::int32_t>(std::size(outerItems))},
    {kInnerDialog, 437, "Inner", 40, 40, 120, 60, STYLE_VISIBLE,
     FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_SIZEBORDER | FRAME_MAXBUTTON, innerItems,
     static_cast<std::int32_t>(std::size(innerItems))},
};
const MenuItemTemplate menuItems[] = {{kMenuFirst, "~First", 0}, {42, "~Second", 0}};
const MenuTemplate menus[] = {{kMenu, menuItems, static_cast<std::int32_t>(std::size(menuItems))}};
const ResourceTable resources{dialogs, static_cast<std::int32_t>(std::size(dialogs)), menus,
                              static_cast<std::int32_t>(std::size(menus))};
const ResourceRegistration registration(resources);

// What a case makes before it is armed.
enum class Subject {
    ListBox,         // list box with 30 items
    OwnerDrawnList,  // the same, owner-drawn
    OwnerDrawnWide,  // owner-drawn with a horizontal scroll bar (asks for widths)
    ScrollBar,       // vertical scroll bar, range 0..100
    Button,          // the template's Apply button
    EntryField,      // the template's entry field
    Static,          // the template's label
    Menu,            // a loaded pop-up menu
    Dialog,          // the inner dialog, made while the case runs
    Tabula,          // three-column control with 30 rows
    TabulaByOwner,   // the same, sized by its owner
    TabulaOwnerDrawn,
    TabulaOwnerDrawnWide,   // owner-drawn with a horizontal scroll bar (asks for widths)
    TabulaOwnerDrawnMulti,  // owner-drawn, multiple selection
    TabulaAtEnd,     // tall titles, scrolled to its last rows
    TabulaInCreation,  // nothing yet: the case creates an owner-drawn control sized by its owner
};

// Which message the owner answers by destroying.
struct Trigger {
    Message message = 0;    // what the listener receives
    int code = -1;          // MSG_CONTROL: high half of p1; scroll: command; COMMAND/SYSCOMMAND: id;
                            // POSCHANGED: the POS_ flags; -1: any
    std::uint16_t from = 0; // low half of p1 must be this id (0: not checked)
    int nth = 1;            // destroy on the nth match
};

struct Case {
    const char* name;      // test name
    Subject subject;       // what is made
    Trigger trigger;       // when the owner destroys
    bool subjectListens;   // the trigger is a message to the subject itself (dialogs), not to the outer dialog
    void (*provoke)();     // the user's (or program's) action
};

enum class Target { Control, Dialog };

// State of one run, shared with the window procedures.
struct Session {
    Trigger trigger;
    bool armed = false;
    bool fired = false;
    int seen = 0;
    Target target = Target::Control;
    bool subjectListens = false;
    Window outer;          // the outer dialog
    Window subject;        // the control under test
    std::uint16_t subjectId = 0;
    vireo::test::Recorder late;  // reports of the subject that arrived after it was destroyed
    std::deque<std::function<void()>> steps;  // input for modal loops, one step per idle moment
};

Session& session() {
    static Session r;
    return r;
}

int codeOf(Message m, MParam p1, MParam p2) {
    switch (m) {
    case MSG_CONTROL: return hiUShort(p1);
    case MSG_VSCROLL:
    case MSG_HSCROLL: return hiUShort(p2);
    case MSG_COMMAND:
    case MSG_SYSCOMMAND: return loUShort(p1);
    case MSG_DRAWITEM:
    case MSG_MEASUREITEM: return hiUShort(p1);  // a multi-column control's column
    case MSG_POSCHANGED: return static_cast<int>(p2);  // the POS_ flags of the change
    default: return -1;
    }
}

bool carriesId(Message m) {
    return m == MSG_CONTROL || m == MSG_VSCROLL || m == MSG_HSCROLL || m == MSG_DRAWITEM || m == MSG_MEASUREITEM ||
           m == MSG_COMMAND;
}

bool matches(const Trigger& t, Message m, MParam p1, MParam p2) {
    if (m != t.message) return false;
    if (t.code >= 0 && codeOf(m, p1, p2) != t.code) return false;
    return t.from == 0 || (carriesId(m) && loUShort(p1) == t.from);
}

MResult OwnerProc(Window w, Message m, MParam p1, MParam p2) {
    Session& r = session();
    if (m == MSG_INITDIALOG && r.outer && w != r.outer) r.subject = w;  // the inner dialog
    const Window listener = r.subjectListens ? r.subject : r.outer;
    if (r.fired && w == r.outer && !isWindow(r.subject) && carriesId(m) && loUShort(p1) == r.subjectId &&
        r.subjectId != 0)
        r.late.record(w, m, p1, p2, "outer");
    if (r.armed && w == listener && matches(r.trigger, m, p1, p2) && ++r.seen == r.trigger.nth) {
        r.armed = false;
        r.fired = true;
        // A control still being created is found by its id.
        const Window control = r.subject ? r.subject : windowFromId(r.outer, r.subjectId);
        destroyWindow(r.target == Target::Control ? control : r.outer);
        if (!isWindow(w)) return 0;
    }
    return defaultDialogProc(w, m, p1, p2);
}

// The owner draws nothing itself and gives rows 18 pixels, items 300.
MResult answerOwnerDraw(Message m) { return m == MSG_MEASUREITEM ? makeParam(18, 300) : 0; }

Point centre(Window w, std::int32_t x = -1, std::int32_t y = -1) {
    WindowPos pos;
    queryWindowPos(w, &pos);
    Point p{x < 0 ? pos.cx / 2 : x, y < 0 ? pos.cy / 2 : y};
    mapWindowPoints(w, WINDOW_DESKTOP, &p, 1);
    return p;
}

void clickOn(Window w, std::int32_t x = -1, std::int32_t y = -1, int button = 1) {
    const Point p = centre(w, x, y);
    automation::click(button, p.x, p.y);
    automation::advanceClock(1000);  // no double clicks between clicks
}

Window outerItem(std::uint16_t id) { return windowFromId(session().outer, id); }
Window subject() { return session().subject; }
// The list box of Tabula column `n`.
Window column(int n) { return windowFromId(session().subject, static_cast<std::uint16_t>(n)); }

void fillList(Window list, int rows, const char* text) {
    for (int i = 0; i < rows; ++i) {
        const std::string row = text + std::to_string(i);
        sendMessage(list, LIST_INSERTITEM, makeParam(LIST_END, 0), paramFromPtr(row.c_str()));
    }
}

Window createTabula(Window outer, std::uint32_t style, const char* titleFont, const char* listFont) {
    TabulaInfo info = bookColumnsInfo();
    std::strcpy(info.titleFont, titleFont);
    std::strcpy(info.listFont, listFont);
    return TabulaCreateWindow(outer, outer, style, 20, 60, 300, 200, WINDOW_TOP, kTabulaId, &info);
}

Window makeSubject(Subject kind, Window outer) {
    const std::uint32_t list = STYLE_VISIBLE | STYLE_TABSTOP;
    auto makeList = [&](std::uint32_t style) {
        Window w = createWindow(outer, CLASS_LISTBOX, "", list | style, 20, 60, 200, 162, outer, WINDOW_TOP, kListId,
                                nullptr, nullptr);
        fillList(w, 30, "Item ");
        return w;
    };
    auto makeTabula = [&](std::uint32_t style, const char* titleFont = "") {
        Window w = createTabula(outer, list | style, titleFont, "");
        fillList(w, 30, "Book!Writer!House ");
        return w;
    };
    switch (kind) {
    case Subject::ListBox: return makeList(0);
    case Subject::OwnerDrawnList: return makeList(LISTSTYLE_OWNERDRAW);
    case Subject::OwnerDrawnWide: return makeList(LISTSTYLE_OWNERDRAW | LISTSTYLE_HORZSCROLL);
    case Subject::ScrollBar: {
        Window w = createWindow(outer, CLASS_SCROLLBAR, "", STYLE_VISIBLE | SCROLLSTYLE_VERT, 260, 60, 16, 200, outer,
                                WINDOW_TOP, kScrollId, nullptr, nullptr);
        sendMessage(w, SCROLL_SETRANGE, makeParam(0, 100), 10);
        sendMessage(w, SCROLL_SETPOS, 50, 0);
        return w;
    }
    case Subject::Button: return windowFromId(outer, kButtonId);
    case Subject::EntryField: return windowFromId(outer, kEntryId);
    case Subject::Static: return windowFromId(outer, kStaticId);
    case Subject::Menu: return loadMenu(outer, Module{}, kMenu);
    case Subject::Dialog: return WINDOW_NULL;
    case Subject::Tabula: return makeTabula(0);
    case Subject::TabulaByOwner: return makeTabula(TABULAS_SIZEBYOWNER);
    case Subject::TabulaOwnerDrawn: return makeTabula(LISTSTYLE_OWNERDRAW);
    case Subject::TabulaOwnerDrawnWide: return makeTabula(LISTSTYLE_OWNERDRAW | LISTSTYLE_HORZSCROLL);
    case Subject::TabulaOwnerDrawnMulti: return makeTabula(LISTSTYLE_OWNERDRAW | LISTSTYLE_MULTIPLESEL);
    case Subject::TabulaAtEnd: {
        Window w = makeTabula(0, "40.Helv");
        sendMessage(w, LIST_SETTOPINDEX, makeParam(29, 0), 0);
        return w;
    }
    case Subject::TabulaInCreation: return WINDOW_NULL;
    }
    return WINDOW_NULL;
}

// The id the subject reports with.
std::uint16_t idOf(Subject kind) {
    switch (kind) {
    case Subject::ListBox:
    case Subject::OwnerDrawnList:
    case Subject::OwnerDrawnWide: return kListId;
    case Subject::ScrollBar: return kScrollId;
    case Subject::Button: return kButtonId;
    case Subject::EntryField: return kEntryId;
    case Subject::Tabula:
    case Subject::TabulaByOwner:
    case Subject::TabulaOwnerDrawn:
    case Subject::TabulaOwnerDrawnWide:
    case Subject::TabulaOwnerDrawnMulti:
    case Subject::TabulaAtEnd:
    case Subject::TabulaInCreation: return kTabulaId;
    default: return 0;
    }
}

MResult DrawingOwnerProc(Window w, Message m, MParam p1, MParam p2) {
    const MResult r = OwnerProc(w, m, p1, p2);
    if ((m == MSG_MEASUREITEM || m == MSG_DRAWITEM) && isWindow(w)) return answerOwnerDraw(m);
    return r;
}

// Provocations: what the user or the program does.
void clickRow() { clickOn(subject(), 40, 150); }
void clickTabulaRow() { clickOn(column(2), 30, 120); }
void focusThenKey(Window w, int key) {
    setFocus(w);
    automation::key(key);
}
void focusListThenEnd() { focusThenKey(subject(), KEY_END); }
void focusListThenEnter() { focusThenKey(subject(), KEY_ENTER); }
void focusListThenLeave() {
    setFocus(subject());
    clickOn(outerItem(kEntryId));
}
void focusColumnThenEnd() { focusThenKey(column(1), KEY_END); }
void focusColumnThenEnter() { focusThenKey(column(1), KEY_ENTER); }
void focusColumnThenLeave() {
    setFocus(column(1));
    clickOn(outerItem(kEntryId));
}
void changeListFont() { setPresParam(subject(), PRES_FONTNAMESIZE, 8, "12.Helv"); }
void changeColumnFont() { setPresParam(column(1), PRES_FONTNAMESIZE, 8, "12.Helv"); }
void changeColumnColour() {
    const std::uint32_t red = 0xFF0000;
    setPresParam(column(1), PRES_FOREGROUNDCOLOR, 4, &red);
}
void repaint() {
    invalidateRect(subject(), nullptr, true);
    updateWindow(subject());
}
void insertItem() { sendMessage(subject(), LIST_INSERTITEM, makeParam(LIST_END, 0), paramFromPtr("One more")); }
void resizeControl() { setWindowPos(subject(), WINDOW_TOP, 0, 0, 360, 220, POS_SIZE); }
void setTabulaListFont() { sendMessage(subject(), TABULA_SETLISTFONT, paramFromPtr("1.Helv"), 0); }
void setTabulaListColours() { sendMessage(subject(), TABULA_SETLISTCOLORS, 0x000000, 0xFFFFFF); }
void setSmallTitleFont() { sendMessage(subject(), TABULA_SETTITLEFONT, paramFromPtr("1.Helv"), 0); }
// A negative width: MSG_SIZE lays the control out for the width's low 16
// bits, the title font's relayout for the width itself, and the widths no
// longer fit: the owner is asked to share them out again.
void negativeWidthThenTitleFont() {
    setWindowPos(subject(), WINDOW_TOP, 0, 0, -10, 200, POS_SIZE);
    sendMessage(subject(), TABULA_SETTITLEFONT, paramFromPtr("20.Helv"), 0);
}
void selectInFirstColumn() { sendMessage(column(1), LIST_SELECTITEM, makeParam(0, 0), 1); }
void createTabulaWithListFont() {
    session().subject = createTabula(session().outer, STYLE_VISIBLE | LISTSTYLE_OWNERDRAW | TABULAS_SIZEBYOWNER, "",
                                     "12.Helv");
}

// The scroll bar is 200 pixels high; its arrows are as high as it is wide.
void clickLowerArrow() { clickOn(subject(), 8, 4); }
void holdOnTrack() {
    const Point p = centre(subject(), 8, 30);
    automation::movePointer(p.x, p.y);
    automation::pressButton(1);
    automation::advanceClock(2000);
    automation::releaseButton(1);
}
void dragThumb() {
    const Point from = centre(subject());
    automation::drag(1, from, Point{from.x, from.y - 40}, 4);
}

void clickButton() {
    clickOn(subject());
    automation::processUntilIdle();
}
void clickButtonFromEntry() {
    setFocus(outerItem(kEntryId));
    clickOn(subject());
}
void typeIntoEntry() {
    setFocus(subject());
    automation::typeChar('x');
}
void clickEntry() {
    setFocus(outerItem(ID_OK));
    clickOn(subject());
}
void leaveEntry() {
    setFocus(subject());
    clickOn(outerItem(kButtonId));
}
void contextMenuOnStatic() { clickOn(subject(), -1, -1, 2); }

// The separator between columns 1 and 2 is dragged; the tracking loop
// takes the moves and the release from the idle steps.
void dragSeparator() {
    Window separator;
    std::int32_t leftmost = 0;
    for (Window c = queryWindow(subject(), REL_TOP); c; c = queryWindow(c, REL_NEXT)) {
        char name[32] = {};
        queryClassName(c, sizeof name, name);
        WindowPos pos;
        queryWindowPos(c, &pos);
        if (std::strcmp(name, "TabulaSep") == 0 && (!separator || pos.x < leftmost)) {
            separator = c;
            leftmost = pos.x;
        }
    }
    const Point from = centre(separator);
    automation::movePointer(from.x, from.y);
    session().steps.push_back([from] { automation::movePointer(from.x + 20, from.y); });
    session().steps.push_back([] { automation::releaseButton(1); });
    automation::pressButton(1);
}

// The pop-up menu runs its own loop, started from outside every window
// procedure as a program's main could; the steps drive it.
void popUp(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) session().steps.push_back(std::move(s));
    popupMenu(WINDOW_DESKTOP, session().outer, subject(), 300, 300, 0, POPUP_KEYBOARD);
}
Point menuItemPoint(int index) {
    WindowPos pos;
    queryWindowPos(subject(), &pos);
    return centre(subject(), pos.cx / 2, pos.cy - 4 - index * querySysValue(SYS_CYMENU));
}
void hoverMenuItem() {
    popUp({[] {
               const Point p = menuItemPoint(0);
               automation::movePointer(p.x, p.y);
           },
           [] { automation::key(KEY_ESC); }});
}
void escapeMenu() {
    popUp({[] { automation::key(KEY_DOWN); }, [] { automation::key(KEY_ESC); }});
}
void chooseMenuItem() {
    popUp({[] { automation::key(KEY_DOWN); }, [] { automation::key(KEY_ENTER); }});
    automation::processUntilIdle();
}

// The inner dialog is run modally over the outer one; the steps drive it.
void runInner(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) session().steps.push_back(std::move(s));
    // Whatever happens, the last step ends the dialog if it still runs.
    session().steps.push_back([] {
        if (isWindow(session().subject)) dismissDialog(session().subject, ID_CANCEL);
    });
    runDialog(WINDOW_DESKTOP, session().outer, OwnerProc, Module{}, kInnerDialog, nullptr);
}
void runInnerPlain() { runInner({}); }
void clickInnerOk() {
    runInner({[] { clickOn(windowFromId(session().subject, ID_OK)); }});
}
void maximiseInner() {
    runInner({[] { postMessage(session().subject, MSG_SYSCOMMAND, SC_MAXIMIZE, 0); }});
}
void sizeInnerByBorder() {
    runInner({[] {
        WindowPos pos;
        queryWindowPos(session().subject, &pos);
        const Point edge = centre(session().subject, pos.cx - 2, pos.cy / 2);
        automation::drag(1, edge, Point{edge.x + 30, edge.y}, 3);
    }});
}
void closeInner() {
    runInner({[] { postMessage(session().subject, MSG_SYSCOMMAND, SC_CLOSE, 0); }});
}
void tabInInner() {
    runInner({[] { automation::key(KEY_TAB); }});
}

const Case cases[] = {
    {"ListBoxSelect", Subject::ListBox, {MSG_CONTROL, LISTN_SELECT, kListId}, false, clickRow},
    {"ListBoxSetFocusByClick", Subject::ListBox, {MSG_CONTROL, LISTN_SETFOCUS, kListId}, false, clickRow},
    {"ListBoxKillFocus", Subject::ListBox, {MSG_CONTROL, LISTN_KILLFOCUS, kListId}, false, focusListThenLeave},
    {"ListBoxScrollByKey", Subject::ListBox, {MSG_CONTROL, LISTN_SCROLL, kListId}, false, focusListThenEnd},
    {"ListBoxEnter", Subject::ListBox, {MSG_CONTROL, LISTN_ENTER, kListId}, false, focusListThenEnter},
    {"ListBoxMeasureRow", Subject::OwnerDrawnList, {MSG_MEASUREITEM, -1, kListId}, false, changeListFont},
    {"ListBoxDrawItemWhilePainting", Subject::OwnerDrawnList, {MSG_DRAWITEM, -1, kListId}, false, repaint},
    {"ListBoxDrawItemOfSelection", Subject::OwnerDrawnList, {MSG_DRAWITEM, -1, kListId}, false, clickRow},
    {"ListBoxMeasureWidth", Subject::OwnerDrawnWide, {MSG_MEASUREITEM, -1, kListId}, false, insertItem},
    {"ScrollBarLineDown", Subject::ScrollBar, {MSG_VSCROLL, SB_LINEDOWN, kScrollId}, false, clickLowerArrow},
    {"ScrollBarEndScroll", Subject::ScrollBar, {MSG_VSCROLL, SB_ENDSCROLL, kScrollId}, false, clickLowerArrow},
    {"ScrollBarRepeatedPage", Subject::ScrollBar, {MSG_VSCROLL, SB_PAGEDOWN, kScrollId, 2}, false, holdOnTrack},
    {"ScrollBarSliderTrack", Subject::ScrollBar, {MSG_VSCROLL, SB_SLIDERTRACK, kScrollId}, false, dragThumb},
    {"ScrollBarSliderPosition", Subject::ScrollBar, {MSG_VSCROLL, SB_SLIDERPOSITION, kScrollId}, false, dragThumb},
    {"ButtonCommand", Subject::Button, {MSG_COMMAND, kButtonId}, false, clickButton},
    {"ButtonWhileTakingFocus", Subject::Button, {MSG_CONTROL, ENTRYN_KILLFOCUS, kEntryId}, false,
     clickButtonFromEntry},
    {"EntryChange", Subject::EntryField, {MSG_CONTROL, ENTRYN_CHANGE, kEntryId}, false, typeIntoEntry},
    {"EntrySetFocusByClick", Subject::EntryField, {MSG_CONTROL, ENTRYN_SETFOCUS, kEntryId}, false, clickEntry},
    {"EntryKillFocus", Subject::EntryField, {MSG_CONTROL, ENTRYN_KILLFOCUS, kEntryId}, false, leaveEntry},
    {"StaticContextMenu", Subject::Static, {MSG_CONTEXTMENU}, false, contextMenuOnStatic},
    {"MenuSelect", Subject::Menu, {MSG_MENUSELECT}, false, hoverMenuItem},
    {"MenuEnd", Subject::Menu, {MSG_MENUEND}, false, escapeMenu},
    {"MenuCommand", Subject::Menu, {MSG_COMMAND, kMenuFirst}, false, chooseMenuItem},
    {"DialogInit", Subject::Dialog, {MSG_INITDIALOG}, true, runInnerPlain},
    {"DialogActivate", Subject::Dialog, {MSG_ACTIVATE}, true, runInnerPlain},
    {"DialogCommand", Subject::Dialog, {MSG_COMMAND, ID_OK}, true, clickInnerOk},
    {"DialogMaximise", Subject::Dialog, {MSG_POSCHANGED, static_cast<int>(POS_MOVE | POS_SIZE | POS_MAXIMIZE)}, true,
     maximiseInner},
    {"DialogSizeByBorder", Subject::Dialog, {MSG_SIZE}, true, sizeInnerByBorder},
    {"DialogSysCommandClose", Subject::Dialog, {MSG_SYSCOMMAND, SC_CLOSE}, true, closeInner},
    {"DialogFocusByTab", Subject::Dialog, {MSG_CONTROL, ENTRYN_SETFOCUS, kEntryId}, true, tabInInner},
    {"TabulaSelect", Subject::Tabula, {MSG_CONTROL, LISTN_SELECT, kTabulaId}, false, clickTabulaRow},
    {"TabulaSetFocus", Subject::Tabula, {MSG_CONTROL, LISTN_SETFOCUS, kTabulaId}, false, clickTabulaRow},
    {"TabulaKillFocus", Subject::Tabula, {MSG_CONTROL, LISTN_KILLFOCUS, kTabulaId}, false, focusColumnThenLeave},
    {"TabulaScroll", Subject::Tabula, {MSG_CONTROL, LISTN_SCROLL, kTabulaId}, false, focusColumnThenEnd},
    {"TabulaEnter", Subject::Tabula, {MSG_CONTROL, LISTN_ENTER, kTabulaId}, false, focusColumnThenEnter},
    {"TabulaColumnsResized", Subject::Tabula, {MSG_CONTROL, TABULAN_COLUMNSRESIZED, kTabulaId}, false,
     dragSeparator},
    {"TabulaSizeColumns", Subject::TabulaByOwner, {MSG_CONTROL, TABULAN_SIZECOLUMNS, kTabulaId}, false,
     resizeControl},
    {"TabulaPresParamChanged", Subject::Tabula, {MSG_CONTROL, TABULAN_PRESPARAMCHANGED, kTabulaId}, false,
     changeColumnColour},
    {"TabulaFontSpread", Subject::Tabula, {MSG_CONTROL, TABULAN_PRESPARAMCHANGED, kTabulaId}, false,
     changeColumnFont},
    {"TabulaMeasureItem", Subject::TabulaOwnerDrawn, {MSG_MEASUREITEM, -1, kTabulaId}, false, changeColumnFont},
    {"TabulaScrollWhileListFontSpreads", Subject::TabulaAtEnd, {MSG_CONTROL, LISTN_SCROLL, kTabulaId}, false,
     setTabulaListFont},
    {"TabulaPresParamWhileListColoursSpread", Subject::Tabula, {MSG_CONTROL, TABULAN_PRESPARAMCHANGED, kTabulaId},
     false, setTabulaListColours},
    {"TabulaScrollWhileTitleFontRelayouts", Subject::TabulaAtEnd, {MSG_CONTROL, LISTN_SCROLL, kTabulaId}, false,
     setSmallTitleFont},
    {"TabulaSizeColumnsWhileTitleFontRelayouts", Subject::TabulaByOwner,
     {MSG_CONTROL, TABULAN_SIZECOLUMNS, kTabulaId, 2}, false, negativeWidthThenTitleFont},
    {"TabulaMeasureColumnTwoWhileInserting", Subject::TabulaOwnerDrawnWide, {MSG_MEASUREITEM, 2, kTabulaId}, false,
     insertItem},
    {"TabulaDrawColumnTwoWhileMirroring", Subject::TabulaOwnerDrawnMulti, {MSG_DRAWITEM, 2, kTabulaId}, false,
     selectInFirstColumn},
    {"TabulaMeasureWhileCreating", Subject::TabulaInCreation, {MSG_MEASUREITEM, -1, kTabulaId}, false,
     createTabulaWithListFont},
    {"TabulaDrawItem", Subject::TabulaOwnerDrawn, {MSG_DRAWITEM, -1, kTabulaId}, false, repaint},
};

class DestroyDuringNotification : public ::testing::TestWithParam<std::tuple<Case, Target>> {
protected:
    void SetUp() override {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        queue = createMsgQueue(app, 0);
        session() = Session{};
        automation::setIdleHook([] {
            Session& r = session();
            if (r.steps.empty()) return false;
            auto step = std::move(r.steps.front());
            r.steps.pop_front();
            step();
            return true;
        });
    }
    void TearDown() override {
        automation::setIdleHook(nullptr);
        destroyMsgQueue(queue);
        terminate(app);
        session() = Session{};
    }
    AppHandle app;
    MsgQueue queue;
};

TEST_P(DestroyDuringNotification, TheControlStopsCleanly) {
    const auto& [c, target] = GetParam();
    Session& r = session();
    const bool owned = c.subject == Subject::OwnerDrawnList || c.subject == Subject::OwnerDrawnWide ||
                       c.subject == Subject::TabulaOwnerDrawn || c.subject == Subject::TabulaOwnerDrawnWide ||
                       c.subject == Subject::TabulaOwnerDrawnMulti || c.subject == Subject::TabulaInCreation;
    r.outer = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, owned ? DrawingOwnerProc : OwnerProc, Module{}, kOuterDialog,
                         nullptr);
    ASSERT_TRUE(r.outer);
    r.subject = makeSubject(c.subject, r.outer);
    ASSERT_TRUE(c.subject == Subject::Dialog || c.subject == Subject::TabulaInCreation || isWindow(r.subject));
    // Children go with the dialog; menus and dialogs are only owned by it.
    const bool child = queryWindow(r.subject, REL_PARENT) == r.outer;
    automation::processUntilIdle();
    r.subjectId = idOf(c.subject);
    r.trigger = c.trigger;
    r.subjectListens = c.subjectListens;
    r.target = target;
    r.armed = true;

    c.provoke();
    automation::processUntilIdle();
    automation::advanceClock(2000);  // timers and posted work of the dead control find nothing

    EXPECT_TRUE(r.fired) << "the owner never received the message it was to destroy in";
    if (target == Target::Control) {
        EXPECT_FALSE(isWindow(r.subject));
        EXPECT_TRUE(isWindow(r.outer)) << "only what the owner destroyed is gone";
    } else {
        EXPECT_FALSE(isWindow(r.outer));
        if (child) {
            EXPECT_FALSE(isWindow(r.subject)) << "a child goes with its dialog";
        }
    }
    EXPECT_RECORDED(std::vector<std::string>{}, r.late.lines()) << "the destroyed control still reported";
    if (isWindow(r.outer)) {
        // The dialog goes on working: its OK button still ends it.
        clickOn(outerItem(ID_OK));
        EXPECT_FALSE(isWindowVisible(r.outer));
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Case, Target>>& info) {
    const auto& [c, target] = info.param;
    return std::string(c.name) + (target == Target::Control ? "_DestroysTheControl" : "_DestroysTheDialog");
}

INSTANTIATE_TEST_SUITE_P(EveryControl, DestroyDuringNotification,
                         ::testing::Combine(::testing::ValuesIn(cases),
                                            ::testing::Values(Target::Control, Target::Dialog)),
                         caseName);

}  // namespace
