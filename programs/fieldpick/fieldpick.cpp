// fieldpick's template, record and dialog procedure: two lists with the
// drag-and-drop extension whose drops the dialog steers by its answers,
// and the sample line rebuilt after every change of the export list.
#include "fieldpick.h"

#include <cstring>
#include <iterator>

#include "ferry.h"
#include "main_dialog.h"

using namespace vireo;

// Entry i belongs with kFieldValues[i], as initDialog joins the two by index: 4 is "City" and
// "Millbrook". Add, remove or move a field in both tables together, and keep kFieldCount in step,
// since missing entries would be null pointers.
const char* const kFieldNames[kFieldCount] = {
    "Last name", "First name", "Middle initial", "Street", "City", "State", "Zip code",
    "Customer number", "Date of entry", "License ID", "Contact method", "E-mail", "Version", "Last upgrade",
};

const char* const kFieldValues[kFieldCount] = {
    "Lindqvist", "Marta", "J", "48 Orchard Lane", "Millbrook", "OR", "97321",
    "QX7B-2048", "03/21/95", "5E0C19A7", "Phone", "marta@example.org", "1.4.1", "00/00/00",
};

namespace {

constexpr std::uint32_t kTabStop = STYLE_VISIBLE | STYLE_TABSTOP;
constexpr std::uint32_t kGroup = STYLE_VISIBLE | STYLE_GROUP;

// The table is handed over as a bare pointer with no count, so the zero entry must stay last to
// mark its end.
const PresParamInit kSamplePresParams[] = {
    {PRES_FOREGROUNDCOLOR, 0x000000, nullptr},
    {PRES_BACKGROUNDCOLOR, 0xFFFF00, nullptr},
    {PRES_FONTNAMESIZE, 0, "8.Helv"},
    {0, 0, nullptr},
};

// Heights grow upward from the bottom edge: the field list covers 47 to 125, so its label at 131
// stands above it.
const DialogItem kItems[] = {
    {DialogItemKind::ListBox, ID_FIELDLIST, "", 12, 47, 98, 78, kTabStop | LISTSTYLE_HORZSCROLL},
    {DialogItemKind::PushButton, ID_OK, "~OK", 12, 2, 51, 14, kTabStop | BUTTONSTYLE_DEFAULT},
    {DialogItemKind::ListBox, ID_EXPORTLIST, "", 144, 48, 98, 78, kTabStop | LISTSTYLE_HORZSCROLL},
    {DialogItemKind::StaticText, ID_FIELDLABEL, "Fields", 12, 131, 101, 8, kGroup | TEXT_CENTER | TEXT_TOP},
    {DialogItemKind::StaticText, ID_EXPORTLABEL, "Export List", 143, 132, 101, 8, kGroup | TEXT_CENTER | TEXT_TOP},
    {DialogItemKind::StaticText, ID_ARROWLABEL, "<-->", 117, 88, 20, 8, kGroup | TEXT_LEFT | TEXT_TOP},
    {DialogItemKind::GroupBox, ID_SAMPLEGROUP, "Sample", 12, 19, 231, 25, kGroup},
    {DialogItemKind::PushButton, ID_CANCEL, "~Cancel", 71, 2, 51, 14, kTabStop},
    {DialogItemKind::StaticText, ID_SAMPLETEXT, "", 16, 21, 223, 15, kGroup | TEXT_LEFT | TEXT_TOP | TEXT_WORDBREAK,
     kSamplePresParams},
};

const DialogTemplate kDialogs[] = {
    {ID_MAINDLG, 437, "Export Database Fields", 19, 6, 259, 145 + kTitleBarRoom,
     STYLE_VISIBLE | STYLE_CLIPSIBLINGS | STYLE_SAVEBITS, FRAME_DLGBORDER | FRAME_TITLEBAR | FRAME_SYSMENU, kItems,
     static_cast<std::int32_t>(std::size(kItems))},
};

const ResourceTable kResources{kDialogs, static_cast<std::int32_t>(std::size(kDialogs))};
// Registering is a side effect of constructing this object, which happens during static
// initialization.
const ResourceRegistration registration(kResources);

// Fills the field list before the drag extension is attached to either list. The closing message
// runs updateSample on a still empty export list, which blanks the sample line.
MResult initDialog(Window window) {
    for (int i = 0; i < kFieldCount; ++i) {
        std::int16_t index = loShort(sendDialogItemMessage(window, ID_FIELDLIST, LIST_INSERTITEM, lowParam(LIST_END),
                                                           paramFromPtr(kFieldNames[i])));
        // The handle is the address of a string literal, so it stays valid for the whole run and
        // nobody has to release it. updateSample casts export list handles back to such pointers.
        sendDialogItemMessage(window, ID_FIELDLIST, LIST_SETITEMHANDLE, lowParam(index),
                              paramFromPtr(kFieldValues[i]));
    }
    FerryInitialize(windowFromId(window, ID_EXPORTLIST), Module{});
    FerryInitialize(windowFromId(window, ID_FIELDLIST), Module{});
    sendMessage(window, UM_UPDATESAMPLE, 0, 0);
    return 0;
}

// Copy into the export list, reorder within it, remove by dropping back
// onto the field list; the field list itself is never reordered.
MResult answerDropQuery(Window window, std::uint16_t target, Window source) {
    Window exportList = windowFromId(window, ID_EXPORTLIST);
    Window fieldList = windowFromId(window, ID_FIELDLIST);
    // The source decides the mode: from the export list itself the item moves, from elsewhere it
    // is copied and the field list keeps its entry.
    if (target == ID_EXPORTLIST)
        return makeParam(std::uint16_t{1}, source == exportList ? FERRYMODE_MOVE : FERRYMODE_COPY);
    // Past this point the target is the field list, as DLG_MAIN_Proc lets just the two lists
    // through. Its own items get 0, no drop; others are taken out of the export list.
    if (source == fieldList) return 0;
    return makeParam(std::uint16_t{1}, FERRYMODE_REMOVE);
}

MResult listNotification(Window window, Message message, MParam param1, MParam param2) {
    std::uint16_t id = loUShort(param1);
    std::uint16_t code = hiUShort(param1);
    switch (code) {
    case LISTN_SELECT:
    case LISTN_ENTER: return 0;
    case FERRYN_QUERYDROP: return answerDropQuery(window, id, windowFromParam(param2));
    // These reports matter for the export list alone; from the field list they fall through to the
    // default procedure.
    case FERRYN_COPIED:
    case FERRYN_MOVEDIN:
    case FERRYN_REORDERED:
    case FERRYN_MOVEDOUT:
    case FERRYN_REMOVED:
        // The item may still be in the list: the line is rebuilt once the
        // drop is done.
        if (id == ID_EXPORTLIST) {
            postMessage(window, UM_UPDATESAMPLE, 0, 0);
            return 0;
        }
        break;
    default: break;
    }
    return defaultDialogProc(window, message, param1, param2);
}

MResult updateSample(Window window) {
    char line[kSampleSize];
    line[0] = '\0';
    for (std::int16_t i = 0; i < loShort(sendDialogItemMessage(window, ID_EXPORTLIST, LIST_QUERYITEMCOUNT, 0, 0)); ++i) {
        auto value = ptrFromParam<const char>(
            sendDialogItemMessage(window, ID_EXPORTLIST, LIST_QUERYITEMHANDLE, lowParam(i), 0));
        // Stops at the first value that does not fit, so that no later, shorter value is shown out
        // of sequence.
        if (!appendSampleValue(line, sizeof line, value)) break;
    }
    // Drops the comma of the last separator but keeps its space: "Marta ,OR ," becomes "Marta ,OR
    // ". The length test keeps an empty line from being indexed at -1.
    if (std::size_t length = std::strlen(line)) line[length - 1] = '\0';
    setWindowText(windowFromId(window, ID_SAMPLETEXT), line);
    return 0;
}

}  // namespace

bool appendSampleValue(char* line, std::size_t size, const char* value) {
    static constexpr char kSeparator[] = " ,";
    if (!value) value = "";
    std::size_t used = std::strlen(line);
    std::size_t length = std::strlen(value);
    // Using >= reserves the byte for the terminator. With size 400 and 390 used, 7 characters make
    // 399 and fit, while 8 make 400 and are refused.
    if (used + length + (sizeof kSeparator - 1) >= size) return false;
    std::memcpy(line + used, value, length);
    // The size counts the separator's zero byte, which ends the line again after the old
    // terminator was overwritten.
    std::memcpy(line + used + length, kSeparator, sizeof kSeparator);
    return true;
}

// Drop queries are answered at once through listNotification, whereas changes come back later as
// UM_UPDATESAMPLE and rebuild the line from nothing, so repeated messages give the same result.
MResult DLG_MAIN_Proc(Window window, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_INITDIALOG: return initDialog(window);
    case MSG_CONTROL:
        if (loUShort(param1) == ID_FIELDLIST || loUShort(param1) == ID_EXPORTLIST)
            return listNotification(window, message, param1, param2);
        break;
    case UM_UPDATESAMPLE: return updateSample(window);
    default: break;
    }
    return defaultDialogProc(window, message, param1, param2);
}
