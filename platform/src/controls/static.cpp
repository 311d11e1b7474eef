// The static control: a text (STATICSTYLE_TEXT, aligned by the TEXT_ flags
// of its style) or a group box (STATICSTYLE_GROUPBOX: a thin frame with its
// title in the top edge). It takes no input and never the focus; its
// colours and font come from its own or inherited presentation parameters.
#include <algorithm>
#include <string>
#include <string_view>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

// Style bits passed on to drawText.
constexpr std::uint32_t kAlignFlags = TEXT_CENTER | TEXT_RIGHT | TEXT_VCENTER | TEXT_BOTTOM | TEXT_WORDBREAK |
                                      TEXT_MNEMONIC | TEXT_HALFTONE;

// The horizontal ellipsis (U+2026), which ends a line when text is hidden
// below it.
constexpr char kEllipsis[] = "\xE2\x80\xA6";

bool blank(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// Draws the last line there is room for when more text follows it: the
// line is cut at the end, by whole characters, until it and an ellipsis fit
// the width, so the reader sees that something is hidden.
void drawCutLine(PresSpace ps, std::string_view line, Rect rect, Color fg, Color bg, std::uint32_t flags) {
    const std::int32_t width = rect.right - rect.left;
    std::string shown(line);
    auto trim = [&] {
        while (!shown.empty() && blank(shown.back())) shown.pop_back();
    };
    trim();
    std::string candidate = shown + kEllipsis;
    while (!shown.empty() && textWidth(ps, candidate.c_str(), static_cast<std::int32_t>(candidate.size())) > width) {
        // One character off the end: its first byte and the UTF-8
        // continuation bytes after it.
        std::size_t last = shown.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(shown[last]) & 0xC0) == 0x80) --last;
        shown.resize(last);
        trim();
        candidate = shown + kEllipsis;
    }
    drawText(ps, static_cast<std::int32_t>(candidate.size()), candidate.c_str(), &rect, fg, bg, flags);
}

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
    // while they fit whole; the last of them ends in an ellipsis when text
    // is left over that would not show.
    const std::int32_t lineHeight = textHeight(ps);
    const auto length = static_cast<std::int32_t>(text.size());
    const std::uint32_t lineFlags = (flags & ~(TEXT_VCENTER | TEXT_BOTTOM)) | TEXT_TOP;
    std::int32_t done = 0;
    for (std::int32_t top = r.top; done < length && top > r.bottom; top -= lineHeight) {
        Rect line{r.left, std::max(r.bottom, top - lineHeight), r.right, top};
        const bool lastWhole = top - 2 * lineHeight < r.bottom;
        if (lastWhole) {
            Rect extent = line;
            const std::int32_t fits =
                drawText(ps, length - done, text.c_str() + done, &extent, fg, bg, lineFlags | TEXT_QUERYEXTENT);
            std::int32_t after = done + std::max(fits, 0);
            while (after < length && blank(text[static_cast<std::size_t>(after)])) ++after;
            if (fits > 0 && after < length) {
                drawCutLine(ps, std::string_view(text).substr(static_cast<std::size_t>(done), static_cast<std::size_t>(fits)),
                            line, fg, bg, lineFlags);
                break;
            }
        }
        const std::int32_t used = drawText(ps, length - done, text.c_str() + done, &line, fg, bg, lineFlags);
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
