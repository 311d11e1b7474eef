// A test-only program for the real-display test: one window that writes
// what it receives into its own text, so a dump taken on exit shows which
// clicks, keys and closes reached it, with positions in its coordinates.
#include <cstdio>
#include <string>

#include <vireo.h>

namespace {

using namespace vireo;

constexpr std::int32_t kLeft = 100;  // window position and size on the desktop
constexpr std::int32_t kBottom = 100;
constexpr std::int32_t kWidth = 400;
constexpr std::int32_t kHeight = 300;
constexpr std::uint32_t kColorBefore = 0x204080;  // background until the first click
constexpr std::uint32_t kColorAfter = 0xC08040;   // background after it

// Everything received, as space-separated tokens; typed characters gather
// in one "type:" token.
std::string received;
bool typing = false;  // the last token is a "type:" token

void append(Window window, const std::string& token) {
    if (!received.empty()) received += ' ';
    received += token;
    typing = false;
    setWindowText(window, received.c_str());
}

void appendTyped(Window window, char ch) {
    if (!typing) {
        append(window, "type:");
        typing = true;
    }
    received += ch;
    setWindowText(window, received.c_str());
}

std::string at(const char* name, MParam position) {
    return std::string(name) + "(" + std::to_string(loShort(position)) + "," + std::to_string(hiShort(position)) + ")";
}

// Characters are gathered as typed; Enter and Ctrl combinations by name.
void recordChar(Window window, MParam param1, MParam param2) {
    const std::uint16_t flags = loUShort(param1);
    if (flags & CHAR_KEYUP) return;
    const int key = hiUShort(param2);
    const auto ch = static_cast<char>(loUShort(param2));
    if ((flags & CHAR_VIRTUALKEY) && key == KEY_ENTER) {
        append(window, "<enter>");
        beep(880, 50);  // through the display's sound device
    } else if ((flags & CHAR_CHAR) && ch != 0 && (flags & CHAR_CTRL)) {
        append(window, std::string("^") + ch);
    } else if ((flags & CHAR_CHAR) && ch != 0) {
        appendTyped(window, ch);
    }
}

MResult probeProc(Window window, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_BUTTON1DOWN: {
        append(window, at("b1", param1));
        // A visible change, so the test can see the new frame on the screen.
        setPresParam(window, PRES_BACKGROUNDCOLOR, sizeof kColorAfter, &kColorAfter);
        invalidateRect(window, nullptr, false);
        setFocus(window);
        return 1;
    }
    case MSG_BUTTON1DBLCLK: append(window, at("dbl", param1)); return 1;
    case MSG_BUTTON2DOWN: append(window, at("b2", param1)); return 1;
    case MSG_BUTTON3DOWN: append(window, at("b3", param1)); return 1;
    case MSG_CONTEXTMENU: append(window, "menu"); return 1;
    case MSG_MOUSEWHEEL: append(window, "wheel(" + std::to_string(loShort(param2)) + ")"); return 1;
    case MSG_CHAR: recordChar(window, param1, param2); return 1;
    case MSG_MOUSEMOVE:
        // The right half shows the horizontal sizing pointer, the left half
        // the default arrow.
        if (loShort(param1) < kWidth / 2) return 0;
        setPointer(querySysPointer(POINTER_SIZEWE));
        return 1;
    case MSG_CLOSE: append(window, "close"); postQuitMessage(0); return 0;
    default: return defaultWindowProc(window, message, param1, param2);
    }
}

}  // namespace

int main() {
    AppHandle app = initialize(0);
    MsgQueue queue = createMsgQueue(app, 0);
    registerClass(app, "DisplayProbe", probeProc, CLASSSTYLE_SIZEREDRAW, 0);
    const PresParamInit colors[] = {{PRES_BACKGROUNDCOLOR, kColorBefore, nullptr}, {}};
    Window probe = createWindow(WINDOW_DESKTOP, "DisplayProbe", "", STYLE_VISIBLE, kLeft, kBottom, kWidth, kHeight,
                                WINDOW_NULL, WINDOW_TOP, 1, nullptr, colors);
    if (!probe) {
        std::fprintf(stderr, "display_probe: no window\n");
        return 1;
    }
    setFocus(probe);
    QueueMessage message;
    while (getMessage(&message)) dispatchMessage(message);
    // The window stays until terminate(), so the exit dump shows its text.
    destroyMsgQueue(queue);
    terminate(app);
    return 0;
}
