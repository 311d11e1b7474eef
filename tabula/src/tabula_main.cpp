// The control window's procedure: unpacks each message and hands it to the
// helper of its concern.
#include "tabula_internal.h"

using namespace vireo;
using namespace tabula::detail;

// MSG_CREATE comes before the lookup because it sets the control up and needs no record yet;
// everything after the lookup works on a record that exists. List messages and the control's own
// messages are answered completely by their handlers. In the switch, a case that breaks still
// reaches the default procedure, while one that returns replaces it.
MResult TabulaMainProc(Window window, Message message, MParam param1, MParam param2) {
    if (message == MSG_CREATE) return createControl(window, ptrFromParam<const TabulaInfo>(param1));
    TabulaInstance* instance = instanceOf(window);
    // A window without a record gets default handling, so the helpers below are not handed a null
    // instance.
    if (!instance) return defaultWindowProc(window, message, param1, param2);

    if (isListMessage(message)) return routeListMessage(instance, message, param1, param2);
    if (isOwnMessage(message)) return handleOwnMessage(instance, message, param1, param2);

    switch (message) {
    case MSG_DESTROY:
        destroyControl(window, instance);
        break;
    case MSG_SIZE:
        TabulaSizeChildren(instance, loUShort(param2), hiUShort(param2));
        break;
    case MSG_CONTROL:
        return handleChildNotification(window, instance, param1, param2);
    case MSG_DRAWITEM:
    case MSG_MEASUREITEM:
        return forwardOwnerDraw(instance, message, param1, param2);
    case MSG_FOCUSCHANGE:
        if (loUShort(param2) != 0) focusReceived(instance);
        break;
    case MSG_QUERYACCESS:
        return describeTable(window, instance, ptrFromParam<AccessNode>(param1));
    case MSG_COMMAND:
        // A choice of the column menu, posted once the menu closed.
        if (loUShort(param2) == CMDSRC_MENU && columnMenuCommand(instance, loUShort(param1))) return 0;
        break;
    default:
        break;
    }
    return defaultWindowProc(window, message, param1, param2);
}
