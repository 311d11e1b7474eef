// Building a dialog from its template, and dialog units.
//
// Dialog units come from the default font: a horizontal unit is a quarter
// of its average character width (measured over the 52 Latin letters), a
// vertical unit an eighth of its character height. Without fonts the
// figures are 6 and 16 pixels.
#include <vector>

#include "controls/controls_internal.h"

namespace vireo::detail {
namespace {

// Border and margin of an entry field with ENTRYSTYLE_MARGIN, pixels.
constexpr std::int32_t kEntryMargin = 3;

struct FontFigures {
    std::int32_t alphabetWidth = 52 * 6;  // width of the 52 letters
    std::int32_t height = 16;             // character height
};

FontFigures defaultFontFigures() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    FontFigures figures;
    PresSpace ps = getPS(WINDOW_DESKTOP);
    if (!ps) return figures;
    Point box[TXTBOX_COUNT];
    if (queryTextBox(ps, 52, letters, TXTBOX_COUNT, box)) {
        const std::int32_t width = box[TXTBOX_CONCAT].x - box[TXTBOX_BOTTOMLEFT].x;
        const std::int32_t height = box[TXTBOX_TOPLEFT].y - box[TXTBOX_BOTTOMLEFT].y;
        if (width > 0 && height > 0) figures = FontFigures{width, height};
    }
    releasePS(ps);
    return figures;
}

Point toPixels(Point units, const FontFigures& font) {
    return Point{static_cast<std::int32_t>(static_cast<std::int64_t>(units.x) * font.alphabetWidth / (52 * 4)),
                 static_cast<std::int32_t>(static_cast<std::int64_t>(units.y) * font.height / 8)};
}

const char* itemClass(const DialogItem& item) {
    switch (item.kind) {
    case DialogItemKind::PushButton: return CLASS_BUTTON;
    case DialogItemKind::StaticText:
    case DialogItemKind::GroupBox: return CLASS_STATIC;
    case DialogItemKind::EntryField: return CLASS_ENTRYFIELD;
    case DialogItemKind::ListBox: return CLASS_LISTBOX;
    case DialogItemKind::Custom: return item.className;
    }
    return nullptr;
}

std::uint32_t itemStyle(const DialogItem& item) {
    switch (item.kind) {
    case DialogItemKind::StaticText: return (item.style & ~STATICSTYLE_GROUPBOX) | STATICSTYLE_TEXT;
    case DialogItemKind::GroupBox: return (item.style & ~STATICSTYLE_TEXT) | STATICSTYLE_GROUPBOX;
    default: return item.style;
    }
}

// Each item goes below the ones before it, so the z-order (and tab order)
// follows the template.
Window createItem(Window dialog, const DialogItem& item, const FontFigures& font) {
    const char* className = itemClass(item);
    if (!className) return WINDOW_NULL;
    Point pos = toPixels(Point{item.x, item.y}, font);
    Point size = toPixels(Point{item.cx, item.cy}, font);
    if (item.kind == DialogItemKind::EntryField && (item.style & ENTRYSTYLE_MARGIN)) {
        // The margin and border lie around the template's rectangle, so the
        // text gets all of it.
        pos = Point{pos.x - kEntryMargin, pos.y - kEntryMargin};
        size = Point{size.x + 2 * kEntryMargin, size.y + 2 * kEntryMargin};
    }
    return createWindow(dialog, className, item.text ? item.text : "", itemStyle(item), pos.x, pos.y, size.x, size.y,
                        dialog, WINDOW_BOTTOM, item.id, nullptr, item.presParams);
}

}  // namespace

Window buildDialog(Window parent, Window owner, const DialogTemplate& tpl) {
    const FontFigures font = defaultFontFigures();
    const Point pos = toPixels(Point{tpl.x, tpl.y}, font);
    const Point size = toPixels(Point{tpl.cx, tpl.cy}, font);
    std::uint32_t frameFlags = tpl.frameFlags;
    const Window dialog = createWindow(parent, CLASS_FRAME, tpl.title ? tpl.title : "", tpl.style & ~STYLE_VISIBLE,
                                       pos.x, pos.y, size.x, size.y, owner, WINDOW_TOP, tpl.id, &frameFlags, nullptr);
    if (!dialog) return WINDOW_NULL;
    std::vector<Window> groupBoxes;
    for (std::int32_t i = 0; tpl.items && i < tpl.itemCount; ++i) {
        const Window w = createItem(dialog, tpl.items[i], font);
        if (w && tpl.items[i].kind == DialogItemKind::GroupBox) groupBoxes.push_back(w);
    }
    // Siblings above a window hide it, so a group box goes below the items
    // it frames. It is no tab stop; only the group it starts moves along.
    for (Window box : groupBoxes) setWindowPos(box, WINDOW_BOTTOM, 0, 0, 0, 0, POS_ZORDER);
    return dialog;
}

}  // namespace vireo::detail

namespace vireo {

Point dialogUnitsToPixels(Point units) {
    return detail::toPixels(units, detail::defaultFontFigures());
}

}  // namespace vireo
