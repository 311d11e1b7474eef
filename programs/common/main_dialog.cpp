// The shared start and end of the demonstration programs.
#include "main_dialog.h"

using namespace vireo;

int runMainDialog(WindowProc dialogProc, AppHandle* app, MsgQueue* queue) {
    AppHandle hab = initialize(0);
    if (app) *app = hab;
    if (!hab) return 2;  // no display could be started; the window system said why
    MsgQueue msgQueue = createMsgQueue(hab, 0);
    if (queue) *queue = msgQueue;
    runDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, dialogProc, Module{}, ID_MAINDLG, nullptr);
    destroyMsgQueue(msgQueue);
    terminate(hab);
    return 0;
}
