// The start and end every demonstration program shares: open the window
// system, create the thread's message queue, run the main dialog (template
// ID_MAINDLG of the program's own resources) modally with the program's
// dialog procedure, then close the queue and the window system. A
// program's main is one call of runMainDialog.
#pragma once

#include <cstdint>

#include "vireo.h"

inline constexpr std::uint16_t ID_MAINDLG = 100;  // resource id of every program's main dialog

// Dialog units a fixed-size dialog adds to its height for its frame's title
// bar and top border (25 pixels). Items are placed from the frame's bottom
// edge, so without this room the top items of a dialog sized to hold just
// its items would lie under the title bar.
inline constexpr std::int32_t kTitleBarRoom = 14;

// Runs the main dialog with `dialogProc`, parent and owner the desktop, and
// answers the exit status: 0, or 2 when the window system could not start
// (a web backend whose port is taken, say). While the dialog runs, the
// handles of the window system and of the queue are in *app and *queue for
// a program that keeps them (null: not kept).
int runMainDialog(vireo::WindowProc dialogProc, vireo::AppHandle* app = nullptr, vireo::MsgQueue* queue = nullptr);
