// icongrid: pictures in column 1 by owner drawing, descriptions in column 2.
#include <cstring>

#include "icongrid.h"

using namespace vireo;

// Both sizes are set by learnPictureSize and read by measure and draw, so they must be known
// before the list box first asks for an item's size.
std::int32_t BmpHSize;
std::int32_t BmpVSize;

namespace {

const DialogTemplate kDialogs[] = {mainDialogTemplate("Tabula Sample #2", true)};
// The seven pictures belong to the seven rows by position: row i uses bitmap 1000 + i.
const ResourceTable kResources{kDialogs, 1, nullptr, 0, kIconPictures, 7};
ResourceRegistration registration(kResources);

// No sizing bits are set in the style, so these are proportions: one sixth of the width for the
// pictures, five sixths for the descriptions.
const std::int32_t kWidths[] = {1, 5};

// Every row starts with the delimiter: column 1 shows only the picture.
const char* const kRows[] = {
    "!System clock setting",
    "!Keyboard mappings",
    "!Mouse speed and button mappings",
    "!System sound settings and volume control",
    "!Country setting",
    "!Display resolution, background, and lockup settings",
    "!Default color and font schemes",
};

constexpr std::uint16_t kFirstPicture = 1000;

// The dialog's surface from creation until the rows are in.
PresSpace gPs;

// Runs before the control is created. The surface it obtains is kept in gPs for
// insertRowsWithPictures, which releases it; the bitmap is loaded just to be measured.
void learnPictureSize(Window dialog) {
    gPs = getPS(dialog);
    Bitmap bitmap = loadBitmap(gPs, Module{}, kFirstPicture, 0, 0);
    BitmapInfo info;
    queryBitmapInfo(bitmap, &info);
    BmpHSize = static_cast<std::int32_t>(info.width) + 4;
    BmpVSize = static_cast<std::int32_t>(info.height) + 4;
    deleteBitmap(bitmap);
}

// Inserted right after the control is made, each row with its picture.
void insertRowsWithPictures(Window dialog, Window) {
    for (int i = 0; i < 7; ++i) {
        Bitmap bitmap = loadBitmap(gPs, Module{}, static_cast<std::uint16_t>(kFirstPicture + i), 0, 0);
        std::int16_t index = loShort(sendDialogItemMessage(dialog, ID_TABULA, LIST_INSERTITEM, lowParam(LIST_END),
                                                           paramFromPtr(kRows[i])));
        // The row must exist before it can take a handle. From here the item holds the bitmap,
        // which draw reads and deletePictures frees.
        sendDialogItemMessage(dialog, ID_TABULA, LIST_SETITEMHANDLE, lowParam(index), bitmap.value);
    }
    releasePS(gPs);
    gPs = PresSpace{};
}

// Answers the height in the low half and the width in the high half. The column number is also the
// id of that column's list box inside the control.
MResult measure(Window dialog, MParam param1, MParam param2) {
    std::uint16_t column = hiUShort(param1);
    Window listBox = windowFromId(windowFromId(dialog, ID_TABULA), column);
    // Column 1 has no text, so a blank stands in and still yields the font's height.
    char text[100] = " ";
    if (column == 2) {
        sendMessage(listBox, LIST_QUERYITEMTEXT, makeParam(loUShort(param2), std::uint16_t{100}), paramFromPtr(text));
    }
    PresSpace ps = getPS(listBox);
    // The rectangle starts far larger than any row, and the query shrinks it to the text's extent
    // without drawing.
    Rect rect{0, 0, 32000, 32000};
    drawText(ps, static_cast<std::int32_t>(std::strlen(text)), text, &rect, 0, 0, TEXT_QUERYEXTENT | TEXT_BOTTOM);
    releasePS(ps);
    std::int32_t height = rect.top - rect.bottom;
    // The taller of text and picture cell wins in both columns, which keeps their rows level. With
    // a 32-high picture the cell is 36, so a 16-high font gives 36.
    if (height < BmpVSize) height = BmpVSize;
    std::int32_t width = column == 1 ? BmpHSize : rect.right - rect.left;
    return makeParam(static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width));
}

MResult draw(MParam param1, MParam param2) {
    // The owner-draw style reaches both columns; answering 0 leaves the descriptions to the list
    // box.
    if (hiUShort(param1) != 1) return 0;
    auto* item = ptrFromParam<OwnerItem>(param2);
    // Equal states mean the whole item needs painting. When they differ, just the highlight
    // changes, and the picture is left alone.
    if (item->state == item->stateOld) {
        const Rect& r = item->itemRect;
        fillRect(item->presSpace, r, COLOR_CYAN);
        // Centres a cell of BmpHSize by BmpVSize: in an item from 0 to 100 with a 36-wide cell,
        // the picture starts at 50 - 18 = 32.
        Point at{r.left + (r.right - r.left) / 2 - BmpHSize / 2, r.bottom + (r.top - r.bottom) / 2 - BmpVSize / 2};
        drawBitmap(item->presSpace, Bitmap{static_cast<std::uint32_t>(item->itemHandle)}, nullptr, at, 0, 0,
                   DRAW_NORMAL);
        // A selected row: let the list box put its highlight over it.
        if (item->state) item->stateOld = 0;
    }
    return 1;
}

// Frees the bitmap behind each row's handle. An empty list gives a start index of -1, and the loop
// does not run.
void deletePictures(Window dialog) {
    std::uint16_t count = loUShort(sendDialogItemMessage(dialog, ID_TABULA, LIST_QUERYITEMCOUNT, 0, 0));
    for (int index = count - 1; index >= 0; --index) {
        MResult handle = sendDialogItemMessage(dialog, ID_TABULA, LIST_QUERYITEMHANDLE, lowParam(index), 0);
        deleteBitmap(Bitmap{static_cast<std::uint32_t>(handle)});
    }
}

// True means the message was dealt with and *result is set; on false *result is untouched.
bool extraMessage(Window dialog, Message message, MParam param1, MParam param2, MResult* result) {
    switch (message) {
    case MSG_MEASUREITEM:
        if (loUShort(param1) != ID_TABULA) return false;
        *result = measure(dialog, param1, param2);
        return true;
    case MSG_DRAWITEM:
        if (loUShort(param1) != ID_TABULA) return false;
        *result = draw(param1, param2);
        return true;
    case MSG_DESTROY:
        // The handles are read from the control, so this has to come before the default handling
        // of the destruction.
        deletePictures(dialog);
        *result = defaultDialogProc(dialog, message, param1, param2);
        return true;
    default:
        return false;
    }
}

// Leaves the program's own row fields alone, because afterCreate inserts the rows together with
// their pictures.
GridProgram makeProgram() {
    GridProgram program;
    program.style = STYLE_VISIBLE | STYLE_TABSTOP | LISTSTYLE_OWNERDRAW | LISTSTYLE_HORZSCROLL;
    program.columnCount = 2;
    program.titles = "Icon!Description";
    program.widths = kWidths;
    program.beforeCreate = learnPictureSize;
    program.afterCreate = insertRowsWithPictures;
    program.extraMessage = extraMessage;
    return program;
}

}  // namespace

const GridProgram& icongrid() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const GridProgram program = makeProgram();
    return program;
}
