// The owner of the drag-and-drop harness: its answers, its reactions inside
// the notifications, and the books of a step.
#include "support/drag_owner.h"

#include <algorithm>

#include "ferry.h"
#include "support/desktop.h"

using namespace vireo;

namespace fuzz {
namespace {

// A modal dialog without a tab stop (nothing in it takes the focus by
// itself), one with a tab stop, and a pop-up menu, as an owner shows them.
constexpr std::uint16_t kBareDialog = 901;
constexpr std::uint16_t kMenu = 902;
constexpr std::uint16_t kDialog = 903;
const DialogItem kBareItems[] = {{DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 4, 4, 40, 14, STYLE_VISIBLE}};
const DialogItem kItems[] = {
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 4, 4, 40, 14, STYLE_VISIBLE | STYLE_TABSTOP}};
const DialogTemplate kDialogs[] = {
    {kBareDialog, 437, "Asked", 40, 40, 80, 40, STYLE_VISIBLE, FRAME_DLGBORDER | FRAME_TITLEBAR, kBareItems, 1},
    {kDialog, 437, "Asked", 40, 40, 80, 40, STYLE_VISIBLE, FRAME_DLGBORDER | FRAME_TITLEBAR, kItems, 1}};
const MenuItemTemplate kMenuItems[] = {{1, "~One", 0}, {2, "~Two", 0}};
const MenuTemplate kMenus[] = {{kMenu, kMenuItems, 2}};
const ResourceRegistration registration(ResourceTable{kDialogs, 2, kMenus, 1});

enum class Act { DeselectAll, SelectRow, InsertRows, DeleteRows, PopupMenu, ModalDialog, Destroy, Focus, Hide, Disable };
constexpr int kActs = 10;

// The notifications a reaction may act on.
const std::uint16_t kCodes[] = {FERRYN_QUERYDROP, FERRYN_MOVEDOUT,    FERRYN_MOVEDIN, FERRYN_REORDERED,
                                FERRYN_COPIED,    FERRYN_REMOVED,     FERRYN_CONTEXTMENU, LISTN_SELECT};
constexpr int kCodeCount = 8;

struct Reaction {
    std::uint16_t code = 0;  // the notification
    int list = -1;           // only about this list, -1: about any
    Act act = Act::DeselectAll;
    int subject = 0;         // 0: the list notified about, 1: the other list named in param2, 2..: that list
    int a = 0, b = 0;        // arguments (rows, counts, which dialog)
    int firesLeft = 0;       // times it may still act
    int armedAt = 0;         // the step from which on it acts
};

constexpr int kMaxReactions = 3;
constexpr int kMaxDepth = 2;  // reactions inside reactions

// The drop a step's release led to, as the owner heard of it.
struct DropBooks {
    std::string carried;       // the text of the item the drop takes (the source's selection at the drop)
    bool carriedKnown = false; // a query of the release told it
    bool inserted = false;     // the copy went into the target
    bool deleted = false;      // the carried item is to go from the source
    bool movedOut = false;     // FERRYN_MOVEDOUT was heard
    vireo::Window target;      // the list the release's query asked about
    std::size_t targetHeld = 0;// how often it held the carried text then
    bool selectionActedOn = false; // the owner acted when it heard of a selection the drop made
};

DragScene* g_scene = nullptr;
MResult g_same[kMaxDragLists];   // answer to a query about list i from itself
MResult g_other[kMaxDragLists];  // answer to a query about list i from another list
Reaction g_reactions[kMaxReactions];
int g_reactionCount = 0;
int g_depth = 0;
int g_step = 0;
bool g_releasing = false;
std::multiset<std::string> g_added, g_removed;
DropBooks g_drop;                       // the item of the drop that travels now
std::vector<std::string> g_carriedItems; // every item the drop carries, in order (several: the selection)
std::multiset<std::string> g_dropAdded, g_dropTaken;  // what the items before the current one did

// The item that travelled is booked; the next one starts afresh.
void flushItem() {
    if (g_drop.inserted) g_dropAdded.insert(g_drop.carried);
    if (g_drop.deleted) g_dropTaken.insert(g_drop.carried);
    g_drop = DropBooks{};
}

MResult pickAnswer(FuzzInput& in) {
    switch (in.pick(6)) {
    case 0: return 0;
    case 1: return makeParam(std::uint16_t{1}, FERRYMODE_MOVE);
    case 2: return makeParam(std::uint16_t{1}, FERRYMODE_COPY);
    case 3: return makeParam(std::uint16_t{1}, FERRYMODE_REMOVE);
    case 4: return makeParam(std::uint16_t{1}, static_cast<std::uint16_t>(3 + in.pick(4)));  // a mode nobody knows
    default: return makeParam(std::uint16_t{0}, FERRYMODE_COPY);                            // refused, with a mode
    }
}

std::size_t timesHeld(Window list, const std::string& text) {
    if (!isWindow(list)) return 0;
    std::vector<std::string> texts = listTexts(list);
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

bool holds(Window list, const std::string& text) { return timesHeld(list, text) > 0; }

// The copy may have gone into the target without a notification about it
// yet (the owner hears first of the selection it makes there): it is seen
// before the owner acts on anything.
void noticeInsertion() {
    if (!g_releasing || !g_drop.carriedKnown || g_drop.inserted) return;
    if (timesHeld(g_drop.target, g_drop.carried) > g_drop.targetHeld) g_drop.inserted = true;
}

Window listWindow(int index) {
    if (!g_scene || index < 0 || index >= static_cast<int>(g_scene->lists.size())) return Window{};
    return g_scene->lists[static_cast<std::size_t>(index)].window;
}

Window subjectOf(const Reaction& r, int notified, MParam param2, std::uint16_t code) {
    if (r.subject == 0) return listWindow(notified);
    if (r.subject == 1) {
        bool namesAList = code != LISTN_SELECT && code != FERRYN_CONTEXTMENU;
        int other = namesAList ? listIndex(*g_scene, windowFromParam(param2)) : -1;
        return listWindow(other >= 0 ? other : notified);
    }
    int index = r.subject - 2;
    return index < static_cast<int>(g_scene->lists.size()) ? listWindow(index) : listWindow(notified);
}

std::int32_t countOf(Window list) { return static_cast<std::int32_t>(sendMessage(list, LIST_QUERYITEMCOUNT, 0, 0)); }

void act(const Reaction& r, Window list) {
    Window owner = desktopOwner();
    if (!isWindow(list) && r.act != Act::PopupMenu && r.act != Act::ModalDialog) return;
    switch (r.act) {
    case Act::DeselectAll: sendMessage(list, LIST_SELECTITEM, makeParam(LIST_NONE, std::int16_t{0}), 0); break;
    case Act::SelectRow:
        if (std::int32_t count = countOf(list); count > 0)
            sendMessage(list, LIST_SELECTITEM, makeParam(static_cast<std::int16_t>(r.a % count), std::int16_t{0}), 1);
        break;
    case Act::InsertRows:
        for (int i = 0; i <= r.b % 3 && isWindow(list); ++i)
            insertRowBooked(*g_scene, listIndex(*g_scene, list), static_cast<std::int16_t>(r.a % (countOf(list) + 1)));
        break;
    case Act::DeleteRows:
        for (int i = 0; i <= r.b % 3 && isWindow(list); ++i)
            if (std::int32_t count = countOf(list); count > 0)
                deleteRowBooked(list, static_cast<std::int16_t>(r.a % count));
        break;
    case Act::PopupMenu: {
        Window menu = loadMenu(owner, Module{}, kMenu);
        popupMenu(WINDOW_DESKTOP, owner, menu, 200, 200, 0, POPUP_KEYBOARD | POPUP_MOUSEBUTTON1);
        destroyWindow(menu);
        break;
    }
    case Act::ModalDialog:
        runDialog(WINDOW_DESKTOP, owner, defaultDialogProc, Module{}, (r.b & 1) ? kDialog : kBareDialog, nullptr);
        break;
    case Act::Destroy:
        for (const std::string& text : listTexts(list)) rowRemoved(text);
        destroyWindow(list);
        break;
    case Act::Focus: setFocus(list); break;
    case Act::Hide: showWindow(list, false); break;
    case Act::Disable: enableWindow(list, false); break;
    }
}

void react(std::uint16_t code, int notified, MParam param2) {
    if (g_depth >= kMaxDepth) return;
    for (int i = 0; i < g_reactionCount; ++i) {
        Reaction& r = g_reactions[i];
        if (r.code != code || r.firesLeft <= 0 || r.armedAt > g_step || (r.list >= 0 && r.list != notified)) continue;
        --r.firesLeft;
        if (code == LISTN_SELECT && g_releasing) g_drop.selectionActedOn = true;
        Window subject = subjectOf(r, notified, param2, code);
        trace("  owner reacts to code %u about list %d with act %d on list %d (%d, %d)", code, notified,
              static_cast<int>(r.act), listIndex(*g_scene, subject), r.a, r.b);
        ++g_depth;
        act(r, subject);
        --g_depth;
    }
}

// A notification of the drop itself may come only from a release.
void dropHeard(std::uint16_t code) {
    if (!g_releasing) fail("a drop without a release", code);
    if (!g_drop.carriedKnown) fail("a drop without a query at the release", code);
}

MResult queryDrop(int candidate, MParam param2) {
    Window source = windowFromParam(param2);
    react(FERRYN_QUERYDROP, candidate, param2);
    std::int16_t item = 0;
    std::int16_t items = 0;
    if (g_releasing && isWindow(source) && FerryQueryCarry(source, &item, &items) && item > 0) {
        // A further item of a drop that carries several: the one before is done.
        flushItem();
        g_drop.carried = static_cast<std::size_t>(item) < g_carriedItems.size() ? g_carriedItems[item] : "";
        g_drop.carriedKnown = true;
        g_drop.target = listWindow(candidate);
        g_drop.targetHeld = timesHeld(g_drop.target, g_drop.carried);
        trace("  item %d of %d asks list %d; it would carry %s", item, items, candidate, g_drop.carried.c_str());
    } else if (g_releasing && isWindow(source)) {
        // The drop takes what is selected when the query is answered: the
        // first selected item, or with several every one.
        g_drop.carried = firstSelectedText(source);
        g_drop.carriedKnown = true;
        g_drop.target = listWindow(candidate);
        g_drop.targetHeld = timesHeld(g_drop.target, g_drop.carried);
        auto* state = static_cast<FerryState*>(queryWindowPtr(source, WORD_USER));
        bool several = state && (state->options & FERRYOPT_SEVERAL);
        g_carriedItems = several ? selectedTexts(source) : std::vector<std::string>{g_drop.carried};
        trace("  the release asks list %d; the drop would carry %s (%zu in all)", candidate, g_drop.carried.c_str(),
              g_carriedItems.size());
    }
    int from = listIndex(*g_scene, source);
    return from == candidate ? g_same[candidate] : g_other[candidate];
}

// MOVEDOUT and REMOVED come while the carried item is still in the source:
// it goes once the owner has had its say, if it is still there (and, for a
// move, the copy still lives in the target).
void carriedLeaves(std::uint16_t code, int notified, MParam param2) {
    dropHeard(code);
    trace("  code %u: %s is to leave list %d", code, g_drop.carried.c_str(), notified);
    Window source = listWindow(notified);
    Window target = windowFromParam(param2);
    if (code == FERRYN_MOVEDOUT) {
        g_drop.inserted = true;
        g_drop.movedOut = true;
    }
    react(code, notified, param2);
    bool targetLives = code == FERRYN_REMOVED || isWindow(target);
    g_drop.deleted = targetLives && holds(source, g_drop.carried);
    trace("  so it leaves: %d", g_drop.deleted);
}

// COPIED, MOVEDIN and REORDERED come about the target once the copy is in
// and selected.
void carriedArrived(std::uint16_t code, int notified, MParam param2) {
    dropHeard(code);
    trace("  code %u: %s arrived in list %d", code, g_drop.carried.c_str(), notified);
    Window target = listWindow(notified);
    if (code == FERRYN_MOVEDIN && !g_drop.movedOut) fail("FERRYN_MOVEDIN without FERRYN_MOVEDOUT");
    if (code == FERRYN_COPIED) g_drop.inserted = true;
    // Within one list the copy went in and the item left before anybody
    // heard of it: the list holds the carried text as often as before.
    if (code == FERRYN_REORDERED) g_drop.inserted = g_drop.deleted = false;
    // Unless the owner changed it when it heard of it, the copy is selected
    // (with the items that arrived before it, when several travel).
    if (!g_drop.selectionActedOn && holds(target, g_drop.carried)) {
        std::vector<std::string> chosen = selectedTexts(target);
        if (std::find(chosen.begin(), chosen.end(), g_drop.carried) == chosen.end())
            fail("the drop selects another row than the one it carried", code);
    }
    react(code, notified, param2);
}

bool ownerHook(Window, Message message, MParam param1, MParam param2, MResult* result) {
    if (message != MSG_CONTROL || !g_scene) return false;
    std::uint16_t code = hiUShort(param1);
    int notified = listIndex(*g_scene, loUShort(param1));
    if (notified < 0) return false;
    noticeInsertion();
    *result = 0;
    switch (code) {
    case FERRYN_QUERYDROP: *result = queryDrop(notified, param2); return true;
    case FERRYN_MOVEDOUT:
    case FERRYN_REMOVED: carriedLeaves(code, notified, param2); return true;
    case FERRYN_COPIED:
    case FERRYN_MOVEDIN:
    case FERRYN_REORDERED: carriedArrived(code, notified, param2); return true;
    case FERRYN_CONTEXTMENU:
        react(code, notified, param2);
        *result = 1;
        return true;
    case LISTN_SELECT:
        react(code, notified, param2);
        return true;
    default: return false;
    }
}

}  // namespace

void readDragOwner(FuzzInput& in, DragScene* scene) {
    g_scene = scene;
    for (int i = 0; i < kMaxDragLists; ++i) {
        g_same[i] = pickAnswer(in);
        g_other[i] = pickAnswer(in);
    }
    g_reactionCount = in.pick(kMaxReactions + 1);
    for (int i = 0; i < g_reactionCount; ++i) {
        Reaction& r = g_reactions[i];
        r = Reaction{};
        r.code = kCodes[in.pick(kCodeCount)];
        r.list = in.pick(kMaxDragLists + 1) - 1;
        r.act = static_cast<Act>(in.pick(kActs));
        r.subject = in.pick(kMaxDragLists + 2);
        r.a = in.u8();
        r.b = in.u8();
        r.firesLeft = 1 + in.pick(3);
        r.armedAt = in.pick(4) ? 0 : in.range(1, 12);
        trace("reaction %d: code %u about list %d, act %d on subject %d (%d, %d), %d times from step %d", i, r.code,
              r.list, static_cast<int>(r.act), r.subject, r.a, r.b, r.firesLeft, r.armedAt);
    }
    g_depth = 0;
    g_step = 0;
    g_releasing = false;
    setOwnerHook(ownerHook);
}

void setDragStep(int step) { g_step = step; }

void beginRelease() {
    g_releasing = true;
    flushItem();
    g_carriedItems.clear();
}

void endRelease() { g_releasing = false; }

void beginStepBooks() {
    g_added.clear();
    g_removed.clear();
    g_dropAdded.clear();
    g_dropTaken.clear();
    g_carriedItems.clear();
    g_drop = DropBooks{};
}

void rowAdded(const std::string& text) { g_added.insert(normalized(text)); }
void rowRemoved(const std::string& text) { g_removed.insert(normalized(text)); }

std::multiset<std::string> checkStepBooks(const std::multiset<std::string>& before) {
    flushItem();
    std::multiset<std::string> expected = before;
    expected.insert(g_added.begin(), g_added.end());
    expected.insert(g_dropAdded.begin(), g_dropAdded.end());
    auto take = [&](const std::string& text) {
        auto it = expected.find(text);
        if (it == expected.end()) fail("the books take out a row that was never there");
        expected.erase(it);
    };
    for (const std::string& text : g_removed) take(text);
    for (const std::string& text : g_dropTaken) take(text);
    std::multiset<std::string> actual = sceneTexts(*g_scene);
    if (actual == expected) return actual;
    if (tracing()) {
        for (const std::string& text : actual)
            if (actual.count(text) != expected.count(text))
                trace("  row %s: %zu in the lists, %zu by the books", text.c_str(), actual.count(text),
                      expected.count(text));
        for (const std::string& text : expected)
            if (!actual.count(text)) trace("  row %s: none in the lists, %zu by the books", text.c_str(), expected.count(text));
    }
    fail("the lists hold other rows than the drop and the owner account for", static_cast<long>(actual.size()),
         static_cast<long>(expected.size()));
}

void deleteRowBooked(Window list, std::int16_t index) {
    std::vector<std::string> texts = listTexts(list);
    if (index < 0 || index >= static_cast<std::int16_t>(texts.size())) return;
    rowRemoved(texts[static_cast<std::size_t>(index)]);
    sendMessage(list, LIST_DELETEITEM, makeParam(index, std::int16_t{0}), 0);
}

void insertRowBooked(DragScene& scene, int list, std::int16_t index) {
    if (list < 0) return;
    const DragList& target = scene.lists[static_cast<std::size_t>(list)];
    std::string text = "n" + std::to_string(scene.nextRow++);
    std::string row = rowFor(target, text);
    MResult at = sendMessage(target.window, LIST_INSERTITEM, makeParam(index, std::int16_t{0}), paramFromPtr(row.c_str()));
    if (loShort(at) < 0) return;
    rowAdded(row);
    sendMessage(target.window, LIST_SETITEMHANDLE, makeParam(loShort(at), std::int16_t{0}),
                static_cast<MParam>(90000 + scene.nextRow));
}

}  // namespace fuzz
