// Dialogs: the default dialog procedure (frame and dialog behaviour), and
// running a dialog modally.
//
// A dialog is a frame window whose window procedure is the program's dialog
// procedure; everything the program does not handle goes to
// defaultDialogProc, which is also the frame class's own procedure. The
// modal loop of processDialog ends when the dialog is dismissed
// (dismissDialog, ID_OK/ID_CANCEL commands) or destroyed. A dialog
// destroyed without a dismissal ends with ID_CANCEL: it was not confirmed.
#include "controls/controls_internal.h"

namespace vireo::detail {

namespace {

constexpr std::uint32_t kDefaultFrameFlags = FRAME_TITLEBAR | FRAME_SYSMENU | FRAME_SIZEBORDER | FRAME_MAXBUTTON;

void releaseFrameData(void* data) { delete static_cast<FrameData*>(data); }

MResult create(Window dialog, MParam param1) {
    if (queryWindowPtr(dialog, kFrameDataSlot)) return 0;
    auto* data = new FrameData;
    if (!releaseWithWindow(dialog, data, releaseFrameData)) {
        delete data;
        return 1;
    }
    const auto* flags = ptrFromParam<const std::uint32_t>(param1);
    data->flags = flags ? *flags : kDefaultFrameFlags;
    setWindowPtr(dialog, kFrameDataSlot, data);
    return 0;
}

void destroy(Window dialog, FrameData* data) {
    if (!data) return;
    if (data->run) {
        data->run->ended = true;
        data->run->result = data->dismissed ? data->result : ID_CANCEL;
    }
    if (isWindow(data->sysMenu)) destroyWindow(data->sysMenu);
    // The record goes with the window; later messages find none.
    setWindowPtr(dialog, kFrameDataSlot, nullptr);
}

// A dialog is named by its title.
MResult describeDialog(Window dialog, AccessNode* node) {
    if (node->item != ACCESS_SELF) return 0;
    node->role = ROLE_DIALOG;
    node->name = plainWindowText(dialog);
    return 1;
}

// The keyboard focus is on `dialog` or one of its descendants.
bool focusWithin(Window dialog) {
    for (Window w = queryFocus(); w && w != WINDOW_DESKTOP; w = queryWindow(w, REL_PARENT))
        if (w == dialog) return true;
    return false;
}

void invalidateTitle(Window dialog, FrameData* data) {
    if (!data) return;
    const Rect title = frameLayout(dialog, *data).title;
    invalidateRect(dialog, &title, false);
}

}  // namespace

void registerFrameClass(AppHandle app) {
    registerClass(app, CLASS_FRAME, defaultDialogProc, CLASSSTYLE_CLIPCHILDREN | CLASSSTYLE_SIZEREDRAW, 8);
}

}  // namespace vireo::detail

namespace vireo {

using namespace detail;

MResult defaultDialogProc(Window dialog, Message message, MParam param1, MParam param2) {
    FrameData* data = frameData(dialog);
    switch (message) {
    case MSG_CREATE:
        return frameData(dialog) || queryWindowPtr(dialog, kFrameDataSlot) ? 0 : create(dialog, param1);
    case MSG_DESTROY:
        destroy(dialog, data);
        return 0;
    case MSG_PAINT:
        if (data) paintFrame(dialog, *data);
        else defaultWindowProc(dialog, message, param1, param2);
        return 0;
    case MSG_INITDIALOG:
    case MSG_QUERYDLGCODE:
        return 0;
    case MSG_QUERYACCESS:
        return describeDialog(dialog, ptrFromParam<AccessNode>(param1));
    case MSG_COMMAND:
        if (loUShort(param1) == ID_OK || loUShort(param1) == ID_CANCEL) dismissDialog(dialog, loUShort(param1));
        return 0;
    case MSG_SYSCOMMAND:
        frameSysCommand(dialog, loUShort(param1));
        return 0;
    case MSG_CLOSE:
        frameSysCommand(dialog, SC_CLOSE);
        return 0;
    case MSG_CHAR:
        if (dialogKey(dialog, param1, param2)) return 1;
        return queryWindow(dialog, REL_PARENT) == WINDOW_DESKTOP ? 0
                                                                 : defaultWindowProc(dialog, message, param1, param2);
    case MSG_BUTTON1DOWN:
    case MSG_BUTTON1UP:
    case MSG_BUTTON1DBLCLK:
    case MSG_MOUSEMOVE:
    case MSG_CAPTURELOST:
        return frameMouse(dialog, message, param1, param2);
    case MSG_ACTIVATE:
        invalidateTitle(dialog, data);
        return defaultWindowProc(dialog, message, param1, param2);
    case MSG_SETWINDOWTEXT: {
        const MResult r = defaultWindowProc(dialog, message, param1, param2);
        invalidateTitle(dialog, data);
        return r;
    }
    default:
        return defaultWindowProc(dialog, message, param1, param2);
    }
}

bool dismissDialog(Window dialog, std::uint32_t result) {
    FrameData* data = frameData(dialog);
    if (!data) return false;
    data->dismissed = true;
    data->result = result;
    if (data->run) {
        data->run->ended = true;
        data->run->result = result;
    }
    if (isWindowVisible(dialog)) setWindowPos(dialog, WINDOW_NULL, 0, 0, 0, 0, POS_HIDE);
    return true;
}

Window loadDialog(Window parent, Window owner, WindowProc proc, Module module, std::uint16_t id, void* createParams) {
    const DialogTemplate* tpl = findDialogTemplate(module, id);
    if (!tpl) return WINDOW_NULL;
    const Window dialog = buildDialog(parent ? parent : WINDOW_DESKTOP, owner, *tpl);
    if (!dialog) return WINDOW_NULL;
    if (proc) subclassWindow(dialog, proc);

    const MResult keepFocus =
        sendMessage(dialog, MSG_INITDIALOG, paramFromWindow(firstTabStop(dialog)), paramFromPtr(createParams));
    if (!isWindow(dialog)) return WINDOW_NULL;
    // The procedure may have created controls: the first tab stop is asked again.
    const Window first = keepFocus ? WINDOW_NULL : firstTabStop(dialog);
    if (first) setFocus(first);
    if ((tpl->style & STYLE_VISIBLE) && isWindow(dialog) && !frameData(dialog)->dismissed) {
        setWindowPos(dialog, WINDOW_TOP, 0, 0, 0, 0, POS_SHOW | POS_ACTIVATE | POS_ZORDER);
        if (first && isWindow(first) && queryFocus() != first) setFocus(first);
    }
    return isWindow(dialog) ? dialog : WINDOW_NULL;
}

std::uint32_t processDialog(Window dialog) {
    FrameData* data = frameData(dialog);
    if (!data) return 0;
    const Window owner = queryWindow(dialog, REL_OWNER);
    const bool disableOwner = owner && owner != WINDOW_DESKTOP && isWindowEnabled(owner);
    if (disableOwner) enableWindow(owner, false);

    ModalRun run;
    ModalRun* outer = data->run;
    data->run = &run;
    if (data->dismissed) {
        // Dismissed while it initialised: the loop does not start.
        run.ended = true;
        run.result = data->result;
    } else if (!isWindowVisible(dialog)) {
        setWindowPos(dialog, WINDOW_TOP, 0, 0, 0, 0, POS_SHOW | POS_ACTIVATE | POS_ZORDER);
    }
    // The keys belong to the dialog while it runs: one without a tab stop
    // takes them itself (Esc cancels it), rather than leaving them with a
    // window outside that its owner's disabling has made deaf.
    if (!run.ended && isWindow(dialog) && !focusWithin(dialog)) setFocus(dialog);
    while (!run.ended && isWindow(dialog)) {
        QueueMessage message;
        if (!getMessage(&message)) {
            postQuitMessage(static_cast<std::int32_t>(message.param1));  // the loops outside end too
            run.result = ID_CANCEL;
            break;
        }
        dispatchMessage(message);
    }
    if (!run.ended && !isWindow(dialog) && run.result == 0) run.result = ID_CANCEL;
    if ((data = frameData(dialog))) {
        data->run = outer;
        data->dismissed = false;
    }
    if (disableOwner && isWindow(owner)) {
        enableWindow(owner, true);
        setActiveWindow(owner);
    }
    return run.result;
}

std::uint32_t runDialog(Window parent, Window owner, WindowProc proc, Module module, std::uint16_t id,
                        void* createParams) {
    const Window focusBefore = queryFocus();
    const Window dialog = loadDialog(parent, owner, proc, module, id, createParams);
    if (!dialog) return 0;
    const std::uint32_t result = processDialog(dialog);
    if (isWindow(dialog)) destroyWindow(dialog);
    if (isWindow(focusBefore) && isWindowVisible(focusBefore) && isWindowEnabled(focusBefore)) setFocus(focusBefore);
    return result;
}

bool setDialogItemText(Window dialog, std::uint16_t id, const char* text) {
    const Window item = windowFromId(dialog, id);
    return item ? setWindowText(item, text) : false;
}

std::int32_t queryDialogItemText(Window dialog, std::uint16_t id, std::int32_t size, char* buffer) {
    const Window item = windowFromId(dialog, id);
    if (!item) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return queryWindowText(item, size, buffer);
}

MResult sendDialogItemMessage(Window dialog, std::uint16_t id, Message message, MParam param1, MParam param2) {
    const Window item = windowFromId(dialog, id);
    return item ? sendMessage(item, message, param1, param2) : 0;
}

}  // namespace vireo
