// The static control: a text (STATICSTYLE_TEXT, aligned by the TEXT_ flags
// of its style) or a group box (STATICSTYLE_GROUPBOX: a thin frame with its
// title in the top edge). It takes no input and never the focus; its
// colours and font come from its own or inherited presentation parameters.
#include <algorithm>
#include <string>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

// Style bits passed on to drawText.
constexpr std::uint32_t kAlignFlags = TEXT_CENTER | TEXT_RIGHT | TEXT_VCENTER | TEXT_BOTTOM | TEXT_WORDBREAK |
                                      TEXT_MNEMONIC | TEXT_HALFTONE;

void paintText(Window window, PresSpace ps, const Rect& r, std::uint32_t style) {
    const Color bg = presColor(ps, window, PRES_BACKGROUNDCOLOR, SYSCOLOR_DIALOGBACKGROUND);
    const Color fg = isWindowEnabled(window) ? presColor(ps, window, PRES_FOREGROUNDCOLOR, SYSCOLOR_WINDOWTEXT)
                                             : static_cast<Color>(SYSCOLOR_DISABLEDTEXT);
    fillRect(ps, r, bg);
    const std::string text = windowText(window);
    const std::uint32_t flags = (style & kAlignFlags) | TEXT_MNEMONIC;
    if (!(flags & TEXT_WORDBREAK)) {
        Rect textRect = r;
        drawText(ps, -1, text.c_str(), &textRect, fg, bg, flags);
        return;
    }
    // drawText lays out one line at a time: the lines go down from the top
    // while they fit.
    const std::int32_t lineHeight = textHeight(ps);
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t done = 0;
    for (std::int32_t top = r.top; done < length && top > r.bottom; top -= lineHeight) {
        Rect line{r.left, std::max(r.bottom, top - lineHeight), r.right, top};
        const std::int32_t used = drawText(ps, length - done, text.c_str() + done, &line, fg, bg,
                                           (flags & ~(TEXT_VCENTER | TEXT_BOTTOM)) | TEXT_TOP);
        if (used <= 0) break;
        done += used;
    }
}

void paintGroupBox(Window window, PresSpace ps, const Rect& r) {
    const Color bg = presColor(ps, window, PRES_BACKGROUNDCOLOR, SYSCOLOR_DIALOGBACKGROUND);
    const Color fg = presColor(ps, window, PRES_FOREGROUNDCOLOR, SYSCOLOR_WINDOWTEXT);
    fillRect(ps, r, bg);
    const std::string text = windowText(window);
    const std::int32_t h = textHeight(ps);
    // The frame's top edge runs through the middle of the title line.
    const Rect frame{r.left, r.bottom, r.right, r.top - h / 2};
    if (frame.top - frame.bottom >= 2 && frame.right - frame.left >= 2)
        drawBorder(ps, frame, 1, 1, SYSCOLOR_BUTTONDARK, bg, BORDER_DEFAULT);
    if (text.empty()) return;
    const std::string shown = stripMnemonic(text.c_str(), nullptr);
    const std::int32_t w = textWidth(ps, shown.c_str(), static_cast<std::int32_t>(shown.size()));
    Rect title{r.left + 6, r.top - h, r.left + 6 + w + 4, r.top};
    if (title.right > r.right) title.right = r.right;
    fillRect(ps, title, bg);
    title.left += 2;
    drawText(ps, -1, text.c_str(), &title, fg, bg, TEXT_LEFT | TEXT_TOP | TEXT_MNEMONIC);
}

void paintStatic(Window window) {
    PresSpace ps = beginPaint(window, nullptr);
    if (!ps) return;
    applyPresFont(ps, window);
    WindowPos pos;
    queryWindowPos(window, &pos);
    const Rect r{0, 0, pos.cx, pos.cy};
    const std::uint32_t style = queryWindowULong(window, WORD_STYLE);
    if ((style & 0x00FF) == STATICSTYLE_GROUPBOX)
        paintGroupBox(window, ps, r);
    else
        paintText(window, ps, r, style);
    endPaint(ps);
}

// A text is read as it shows; a group box names the group it frames.
MResult describeStatic(Window window, AccessNode* node) {
    if (node->item != ACCESS_SELF) return 0;
    const bool groupBox = (queryWindowULong(window, WORD_STYLE) & 0x00FF) == STATICSTYLE_GROUPBOX;
    node->role = groupBox ? ROLE_GROUP : ROLE_STATICTEXT;
    node->name = plainWindowText(window);
    return 1;
}

MResult staticProc(Window window, Message message, MParam param1, MParam param2) {
    switch (message) {
    case MSG_PAINT:
        paintStatic(window);
        return 0;
    case MSG_SETWINDOWTEXT: {
        const MResult r = defaultWindowProc(window, message, param1, param2);
        invalidateRect(window, nullptr, false);
        return r;
    }
    case MSG_ENABLE:
    case MSG_PRESPARAMCHANGED:
        invalidateRect(window, nullptr, false);
        return 0;
    case MSG_QUERYDLGCODE:
        return DLGC_STATIC;
    case MSG_QUERYACCESS:
        return describeStatic(window, ptrFromParam<AccessNode>(param1));
    case MSG_BUTTON1DOWN:
    case MSG_BUTTON2DOWN:
    case MSG_BUTTON3DOWN:
        return 1;  // takes no focus
    default:
        return defaultWindowProc(window, message, param1, param2);
    }
}

}  // namespace

void registerStaticClass(AppHandle app) {
    registerClass(app, CLASS_STATIC, staticProc, CLASSSTYLE_SIZEREDRAW, 8);
}

}  // namespace vireo::detail
