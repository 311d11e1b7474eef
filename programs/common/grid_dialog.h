// The main dialog of the multi-column programs: its template, its globals
// and its procedure, which creates the control, fills it, lays it out on
// every position change and writes the status line. Each program gives
// only its values and, where it needs them, three hooks.
#pragma once

#include <cstdint>

#include "main_dialog.h"
#include "tabula.h"
#include "vireo.h"

inline constexpr std::uint16_t ID_STATUSTEXT = 102; // status text of the template
inline constexpr std::uint16_t ID_TABULA = 500;     // the multi-column control

// What one program shows and how.
struct GridProgram {
    std::uint32_t style = 0;                   // control style word
    std::uint16_t columnCount = 0;             // number of columns
    const char* titles = "";                   // column titles divided by '!'
    const std::int32_t* widths = nullptr;      // relative column widths
    const char* const* rows = nullptr;         // rows inserted at the end, fields divided by '!'
    int rowCount = 0;                          // number of rows
    const char* titleFont = "";                // title font text, empty: default
    const char* listFont = "";                 // list font text, empty: default
    std::uint32_t titleBackColor = 0;          // title strip background
    std::uint32_t titleForeColor = 0;          // title text colour
    std::uint32_t listBackColor = 0;           // list background
    std::uint32_t listForeColor = 0;           // list text colour
    // Runs on MSG_INITDIALOG before the control is created, or null.
    void (*beforeCreate)(vireo::Window dialog) = nullptr;
    // Runs right after the control is created, before `rows` go in (to
    // attach an extension, or to insert rows of its own), or null.
    void (*afterCreate)(vireo::Window dialog, vireo::Window control) = nullptr;
    // Handles further messages first; answers true with *result when done.
    bool (*extraMessage)(vireo::Window dialog, vireo::Message message, vireo::MParam param1,
                         vireo::MParam param2, vireo::MResult* result) = nullptr;
    // Places what fills the area above the OK button on every layout (the
    // control, and whatever a program shows beside it), or null: the
    // control fills the area. `area` is in the dialog's pixels.
    void (*placeLists)(vireo::Window dialog, vireo::Window control, const vireo::Rect& area) = nullptr;
};

// The main dialog template: OK button and, unless left out, the status text.
inline constexpr vireo::DialogItem kMainDialogItems[] = {
    {vireo::DialogItemKind::PushButton, vireo::ID_OK, "~OK", 7, 2, 40, 14,
     vireo::STYLE_VISIBLE | vireo::STYLE_TABSTOP | vireo::BUTTONSTYLE_DEFAULT},
    {vireo::DialogItemKind::StaticText, ID_STATUSTEXT, "", 70, 6, 178, 8,
     vireo::STYLE_VISIBLE | vireo::STYLE_GROUP | vireo::STATICSTYLE_TEXT | vireo::TEXT_RIGHT | vireo::TEXT_VCENTER},
};

constexpr vireo::DialogTemplate mainDialogTemplate(const char* title, bool withStatusText) {
    vireo::DialogTemplate dialog;
    dialog.id = ID_MAINDLG;
    dialog.codePage = 437;
    dialog.title = title;
    dialog.x = 12;
    dialog.y = 6;
    dialog.cx = 313;
    dialog.cy = 105;
    dialog.style = vireo::STYLE_VISIBLE | vireo::STYLE_CLIPSIBLINGS | vireo::STYLE_SAVEBITS;
    dialog.frameFlags = vireo::FRAME_TITLEBAR | vireo::FRAME_SYSMENU | vireo::FRAME_MAXBUTTON | vireo::FRAME_SIZEBORDER;
    dialog.items = kMainDialogItems;
    dialog.itemCount = withStatusText ? 2 : 1;
    return dialog;
}

// Globals of the multi-column programs.
extern vireo::AppHandle hab;        // result of initialize
extern vireo::MsgQueue MyQ;         // the thread's message queue
extern vireo::Window TabulaHwnd;    // the control, null until MSG_INITDIALOG
extern char Buff[100];              // status texts are composed here
extern std::int16_t Item;           // row of the last selection query

// Makes `program` the one ID_MAINDLG_Proc serves.
void useGridProgram(const GridProgram* program);

// Runs the program: its main dialog with ID_MAINDLG_Proc serving `program`
// (runMainDialog, the handles kept in hab and MyQ). Answers 0.
int runGridProgram(const GridProgram& program);

vireo::MResult ID_MAINDLG_Proc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                               vireo::MParam param2);
