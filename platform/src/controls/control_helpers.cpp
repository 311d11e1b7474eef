// Registration of the dialog-side classes and the painting helpers they
// share.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "controls/controls_internal.h"

namespace vireo::detail {

// Registers the dialog-side classes in one call and supplies what controls share: colours and
// fonts from presentation parameters, text extents, mnemonic handling and the route to a control's
// owner. The helpers keep no state of their own, but presColor may add a colour to the surface it
// is given and applyPresFont may set its font. Text should therefore be measured after
// applyPresFont, or the extents belong to another font.
void registerDialogClasses(AppHandle app) {
    registerFrameClass(app);
    registerButtonClass(app);
    registerStaticClass(app);
    registerEntryClass(app);
    registerMenuClass(app);
    registerTrackerClass(app);
    registerTooltipClass(app);
}

Color presColor(PresSpace ps, Window window, std::uint32_t presType, int sysColor, std::uint32_t queryFlags) {
    std::uint32_t rgb = 0;
    if (queryPresParam(window, presType, queryFlags, sizeof rgb, &rgb) == sizeof rgb) {
        std::int32_t table[4] = {};
        queryColorData(ps, 4, table);
        // Goes after the highest index in use but not below 16: a highest index of 15 gives 16,
        // and 20 gives 21. If the append fails, the system colour is used.
        const std::int32_t index = std::max<std::int32_t>(table[QCD_HIINDEX] + 1, 16);
        const auto entry = static_cast<std::int32_t>(rgb & 0xFFFFFFu);
        if (createLogColorTable(ps, 0, LCOLF_CONSECRGB, index, 1, &entry)) return index;
    }
    return sysColor;
}

void applyPresFont(PresSpace ps, Window window) {
    char font[64] = {};
    // One byte is held back so the zeroed buffer still ends the string when the name fills it.
    if (queryPresParam(window, PRES_FONTNAMESIZE, 0, sizeof font - 1, font) > 0) setFont(ps, font);
}

std::int32_t textWidth(PresSpace ps, const char* text, std::int32_t length) {
    if (length <= 0) return 0;
    Point box[TXTBOX_COUNT];
    if (!queryTextBox(ps, length, text, TXTBOX_COUNT, box)) return length * 6;  // no fonts: fixed pitch
    return box[TXTBOX_CONCAT].x - box[TXTBOX_BOTTOMLEFT].x;
}

std::int32_t textHeight(PresSpace ps) {
    Point box[TXTBOX_COUNT];
    if (!queryTextBox(ps, 1, "M", TXTBOX_COUNT, box)) return 12;
    const std::int32_t h = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
    return h > 0 ? h : 12;
}

std::string stripMnemonic(const char* text, char* mnemonic) {
    std::string out;
    if (mnemonic) *mnemonic = 0;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        // The first mark sets the letter and later ones are just dropped: "Save ~As" gives "Save
        // As" and 'A'. A "~" at the very end marks nothing and stays in the text.
        if (*p == '~' && p[1]) {
            if (mnemonic && !*mnemonic) *mnemonic = p[1];
            continue;
        }
        out += *p;
    }
    return out;
}

std::string windowText(Window window) {
    std::string text(static_cast<std::size_t>(std::max(0, queryWindowTextLength(window))) + 1, '\0');
    const std::int32_t n = queryWindowText(window, static_cast<std::int32_t>(text.size()), text.data());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::string plainWindowText(Window window) { return stripMnemonic(windowText(window).c_str(), nullptr); }

bool matchesMnemonic(Window window, char ch) {
    const std::int32_t length = queryWindowTextLength(window);
    if (length <= 0) return false;
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    queryWindowText(window, length + 1, text.data());
    char mnemonic = 0;
    stripMnemonic(text.data(), &mnemonic);
    // The casts matter because tolower is undefined for most negative char values.
    return mnemonic && std::tolower(static_cast<unsigned char>(mnemonic)) ==
                           std::tolower(static_cast<unsigned char>(ch));
}

Window ownerOrParent(Window window) {
    Window owner = queryWindow(window, REL_OWNER);
    return owner ? owner : queryWindow(window, REL_PARENT);
}

MResult notifyOwner(Window window, std::uint16_t code, MParam param2) {
    const std::uint16_t id = queryWindowUShort(window, WORD_ID);
    // Sent rather than posted, so the owner's answer comes back to the control.
    return sendMessage(ownerOrParent(window), MSG_CONTROL, makeParam(id, code), param2);
}

}  // namespace vireo::detail
