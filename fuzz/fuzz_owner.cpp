// Fuzzes owners that act inside notifications: before the steps, the input
// chooses up to four reactions, each armed from the creation or from a
// later step on, each for a notification (a list notification,
// one of the control's own, an owner-drawing request, optionally of one
// column) and what the owner does when it comes: destroy the list or
// control, delete rows, empty it, select or deselect, resize it, scroll
// it, insert rows, change a font or the titles, write widths of its own
// into TABULAN_SIZECOLUMNS' array, refuse a sort, sort again, hide, show
// or move a column, apply a layout or reset the columns, set a text on a
// column's list box itself. The target is a plain list box or a
// multi-column control; the steps are those of the other harnesses, with
// the same invariants after each, and nothing may be left behind when the
// target goes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/actions.h"
#include "support/desktop.h"
#include "support/invariants.h"
#include "tabula.h"

using namespace vireo;

namespace {

enum class Act {
    Destroy, DeleteRow, DeleteAll, Select, DeselectAll, Resize, SetTop, Insert, Font, Titles, Widths,
    Refuse, Sort, Hide, Move, Layout, ColumnText
};
constexpr int kActs = 17;

// One reaction of the owner.
struct Reaction {
    Message message = 0;      // MSG_CONTROL, MSG_DRAWITEM or MSG_MEASUREITEM
    std::uint16_t code = 0;   // the notification code (MSG_CONTROL)
    std::uint16_t column = 0; // only from this column (drawing requests), 0: any
    Act act = Act::Destroy;   // what the owner does
    std::int32_t a = 0;       // first argument (index, width, ...)
    std::int32_t b = 0;       // second argument
    int firesLeft = 0;        // times it may still act
    int armedAt = 0;          // the step from which on it acts (0: from the creation on)
};

constexpr int kMaxReactions = 4;
constexpr int kMaxDepth = 3;  // reactions inside reactions

Reaction g_reactions[kMaxReactions];  // this input's reactions
int g_reactionCount = 0;              // how many are set
int g_depth = 0;                      // reactions running now
int g_step = 0;                       // the step being played
fuzz::Target g_target;                // the list or control acted on

// The list or control acted on; while it is being created, before its
// handle is known, found by its id under the owner.
Window acted() {
    if (g_target.window) return g_target.window;
    return windowFromId(fuzz::desktopOwner(), g_target.tabula ? 500 : 7);
}

std::int16_t indexFor(std::int32_t choice) {
    std::int32_t count = static_cast<std::int32_t>(sendMessage(acted(), LIST_QUERYITEMCOUNT, 0, 0));
    switch (choice & 3) {
    case 0: return 0;
    case 1: return static_cast<std::int16_t>(count - 1);
    case 2: return static_cast<std::int16_t>(count);
    default: return static_cast<std::int16_t>(count > 0 ? (choice >> 2) % count : 0);
    }
}

// Does what the reaction says; answers true with *result when the owner's
// answer is its own.
bool act(const Reaction& r, MParam param2, MResult* result) {
    Window w = acted();
    switch (r.act) {
    case Act::Destroy: destroyWindow(w); break;
    case Act::DeleteRow:
        for (int i = 0; i <= (r.b & 15); ++i) sendMessage(w, LIST_DELETEITEM, makeParam(indexFor(r.a), std::int16_t{0}), 0);
        break;
    case Act::DeleteAll: sendMessage(w, LIST_DELETEALL, 0, 0); break;
    case Act::Select: sendMessage(w, LIST_SELECTITEM, makeParam(indexFor(r.a), std::int16_t{0}), r.b & 1); break;
    case Act::DeselectAll: sendMessage(w, LIST_SELECTITEM, makeParam(LIST_NONE, std::int16_t{0}), 0); break;
    case Act::Resize: setWindowPos(w, WINDOW_TOP, 0, 0, r.a, r.b, POS_SIZE); break;
    case Act::SetTop: sendMessage(w, LIST_SETTOPINDEX, makeParam(indexFor(r.a), std::int16_t{0}), 0); break;
    case Act::Insert:
        for (int i = 0; i <= (r.b & 7); ++i) {
            std::string row = "new" + std::string(1, g_target.delimiter) + std::to_string(i);
            sendMessage(w, LIST_INSERTITEM, makeParam(indexFor(r.a), std::int16_t{0}), paramFromPtr(row.c_str()));
        }
        break;
    case Act::Font: {
        static const char* const kFonts[] = {"1.Helv", "8.Helv", "30.Helv", ""};
        const char* font = kFonts[r.a & 3];
        if (g_target.tabula) sendMessage(w, (r.b & 1) ? TABULA_SETTITLEFONT : TABULA_SETLISTFONT, paramFromPtr(font), 0);
        else setPresParam(w, PRES_FONTNAMESIZE, static_cast<std::uint32_t>(std::strlen(font) + 1), font);
        break;
    }
    case Act::Titles:
        if (g_target.tabula) sendMessage(w, TABULA_SETTITLES, paramFromPtr((r.a & 1) ? "x" : "a!b!c!d"), 0);
        break;
    case Act::Refuse:
        // Any answer not 0: a sort asked for is refused. A drawing or
        // measuring request keeps the owner's usual answer: a row height of
        // one column's own would leave the columns with rows of different
        // heights, which an owner measuring every column alike never does.
        if (r.message != MSG_CONTROL) break;
        *result = static_cast<MResult>(1 + (r.a & 0xFF));
        return true;
    case Act::Sort:
        if (g_target.tabula) {
            TabulaSortKey keys[2] = {{static_cast<std::uint16_t>(1 + r.a % 4), static_cast<std::uint16_t>(r.b & 1)},
                                     {static_cast<std::uint16_t>(1 + (r.a >> 2) % 4), 0}};
            sendMessage(w, TABULA_SORT, paramFromPtr(keys), (r.b >> 1) % 3);
        }
        break;
    case Act::Hide:
        if (g_target.tabula) sendMessage(w, TABULA_SHOWCOLUMN, 1 + r.a % 4, r.b & 1);
        break;
    case Act::Move:
        if (g_target.tabula) sendMessage(w, TABULA_MOVECOLUMN, 1 + r.a % 4, 1 + r.b % 4);
        break;
    case Act::Layout:
        if (g_target.tabula)
            sendMessage(w, (r.b & 1) ? TABULA_APPLYLAYOUT : TABULA_RESETCOLUMNS,
                        paramFromPtr((r.a & 1) ? "v1;B=900h;A=2000;sort=1d" : "v1;a=10;sort="), 0);
        break;
    case Act::ColumnText:
        // A program sets a text on one column's list box itself.
        if (g_target.tabula && g_target.columns > 0) {
            Window list = windowFromId(w, static_cast<std::uint16_t>(1 + (r.b & 0xFF) % g_target.columns));
            if (list) sendMessage(list, LIST_SETITEMTEXT, makeParam(indexFor(r.a), std::int16_t{0}), paramFromPtr("direct"));
        }
        break;
    case Act::Widths:
        // The owner shares out the width itself: entries 1 to n of the array.
        if (r.message == MSG_CONTROL && r.code == TABULAN_SIZECOLUMNS && param2 && g_target.window) {
            auto* widths = reinterpret_cast<std::int32_t*>(param2);
            for (int k = 1; k <= g_target.columns; ++k) widths[k] = (k & 1) ? r.a : r.b;
            *result = 1;
            return true;
        }
        break;
    }
    return false;
}

bool ownerHook(Window, Message message, MParam param1, MParam param2, MResult* result) {
    if (g_depth >= kMaxDepth || !isWindow(acted())) return false;
    for (int i = 0; i < g_reactionCount; ++i) {
        Reaction& r = g_reactions[i];
        if (r.firesLeft <= 0 || r.armedAt > g_step || r.message != message) continue;
        if (message == MSG_CONTROL && hiUShort(param1) != r.code) continue;
        if (message != MSG_CONTROL && r.column && hiUShort(param1) != r.column) continue;
        --r.firesLeft;
        fuzz::trace("  owner reacts to message %#x code %u (param1 %#lx) with act %d (%d, %d)", message, r.code,
                    static_cast<unsigned long>(param1), static_cast<int>(r.act), r.a, r.b);
        ++g_depth;
        bool answered = act(r, param2, result);
        --g_depth;
        if (answered) return true;
        if (message == MSG_MEASUREITEM || message == MSG_DRAWITEM || !isWindow(acted())) return false;
    }
    return false;
}

void readReactions(fuzz::FuzzInput& in) {
    static const std::uint16_t kCodes[] = {LISTN_SELECT,          LISTN_SETFOCUS,      LISTN_KILLFOCUS,
                                           LISTN_SCROLL,          LISTN_ENTER,         TABULAN_COLUMNSRESIZED,
                                           TABULAN_SIZECOLUMNS,   TABULAN_PRESPARAMCHANGED, TABULAN_SORTING,
                                           TABULAN_SORTED,        TABULAN_COLUMNSHOWN, TABULAN_COLUMNMOVED,
                                           TABULAN_COLUMNSRESET};
    constexpr int kCodeCount = sizeof kCodes / sizeof kCodes[0];
    g_reactionCount = 1 + in.pick(kMaxReactions);
    for (int i = 0; i < g_reactionCount; ++i) {
        Reaction& r = g_reactions[i];
        r = Reaction{};
        int kind = in.pick(10);
        r.message = kind < 8 ? MSG_CONTROL : kind == 8 ? MSG_MEASUREITEM : MSG_DRAWITEM;
        r.code = kCodes[in.pick(kCodeCount)];
        r.column = static_cast<std::uint16_t>(in.pick(5));
        r.act = static_cast<Act>(in.pick(kActs));
        r.a = r.act == Act::Resize || r.act == Act::Widths ? fuzz::pickSize(in) : in.u16();
        r.b = r.act == Act::Resize || r.act == Act::Widths ? fuzz::pickSize(in) : in.u8();
        r.firesLeft = 1 + in.pick(3);
        r.armedAt = in.pick(4) ? 0 : in.range(1, 12);
        fuzz::trace("reaction %d: message %#x code %u column %u act %d (%d, %d) %d times from step %d", i, r.message,
                    r.code, r.column, static_cast<int>(r.act), r.a, r.b, r.firesLeft, r.armedAt);
    }
}

void beforeStep(int step) { g_step = step + 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in{data, size};
    Window owner = fuzz::desktopOwner();
    bool tabula = in.pick(3) != 0;
    readReactions(in);
    g_depth = 0;
    g_step = 0;
    g_target = fuzz::Target{};
    g_target.tabula = tabula;
    // The reactions start with the creation: an owner may act on the
    // first measuring of a row already.
    fuzz::setOwnerHook(ownerHook);
    g_target = tabula ? fuzz::createTabula(in, owner) : fuzz::createListBox(in, owner);
    if (isWindow(g_target.window)) fuzz::playSteps(in, g_target, 200, beforeStep);
    fuzz::finishInput(g_target.window);
    return 0;
}
