// Resources, dialogs and menus: images in text form, dialog and menu
// templates, resource tables and their registration, and the functions
// that load and run dialogs and menus.
// Part of vireo.h, the one header programs include.
#pragma once

#include <cstdint>

#include "vireo/controls.h"
#include "vireo/painting.h"

namespace vireo {

// ---------------------------------------------------------------------------
// Resources
// ---------------------------------------------------------------------------

// An image in readable text form: a palette and one text row per pixel row,
// the top row first. The palette is a list of entries "C=RRGGBB" separated
// by blanks, with C the character used in the rows; "C=none" marks a
// transparent character.
struct ImageText {
    std::int32_t width = 0;              // pixels in every row
    std::int32_t height = 0;             // number of rows
    const char* palette = nullptr;       // "C=RRGGBB ..." entries
    const char* const* rows = nullptr;   // height rows of width characters, top first
};

// A bitmap among a module's resources (loadBitmap).
struct BitmapResource {
    std::uint16_t id = 0;    // resource id
    std::uint16_t bitCount = 4; // nominal colour depth reported by queryBitmapInfo
    ImageText image;         // the picture
};

// A pointer shape among a module's resources (loadPointer), in two sizes.
struct PointerResource {
    std::uint16_t id = 0;      // resource id
    ImageText small;           // 32 x 32 image
    Point smallHotSpot;        // hot spot in the small image (from its lower-left corner)
    ImageText large;           // 40 x 40 image for desktops of 1024 x 768 and more
    Point largeHotSpot;        // hot spot in the large image
};

// Kinds of dialog items.
enum class DialogItemKind : std::uint16_t {
    PushButton,
    StaticText,
    GroupBox,
    EntryField,
    ListBox,
    Custom,  // window of a registered class named in DialogItem::className
};

// One control of a dialog template.
struct DialogItem {
    DialogItemKind kind = DialogItemKind::StaticText; // what to create
    std::uint16_t id = 0;                  // window id
    const char* text = "";                 // window text ("~" marks a mnemonic)
    std::int16_t x = 0, y = 0;             // lower-left corner in dialog units
    std::int16_t cx = 0, cy = 0;           // size in dialog units
    std::uint32_t style = 0;               // window styles | control styles
    const PresParamInit* presParams = nullptr; // list ending with type 0, or null
    const char* className = nullptr;       // for DialogItemKind::Custom
};

// A dialog among a module's resources (runDialog, loadDialog): its frame and controls.
struct DialogTemplate {
    std::uint16_t id = 0;                  // resource id
    std::uint16_t codePage = 437;          // code page of the texts
    const char* title = "";                // title-bar text
    std::int16_t x = 0, y = 0;             // position on the desktop in dialog units
    std::int16_t cx = 0, cy = 0;           // size in dialog units
    std::uint32_t style = 0;               // window styles of the dialog
    std::uint32_t frameFlags = 0;          // FRAME_ flags
    const DialogItem* items = nullptr;     // the children, in template (tab) order
    std::int32_t itemCount = 0;  // number of items
};

// One item of a pop-up menu template.
struct MenuItemTemplate {
    std::uint16_t id = 0;                  // command id
    const char* text = "";                 // item text ("~" marks a mnemonic)
    std::uint16_t attributes = 0;          // MENUATTR_ flags at load
};

// A pop-up menu among a module's resources (loadMenu).
struct MenuTemplate {
    std::uint16_t id = 0;                  // resource id
    const MenuItemTemplate* items = nullptr;  // the items, top first
    std::int32_t itemCount = 0;  // number of items
};

// All resources of one module. Tables may be null with a count of 0.
struct ResourceTable {
    const DialogTemplate* dialogs = nullptr;  // dialog templates
    std::int32_t dialogCount = 0;  // number of dialog templates
    const MenuTemplate* menus = nullptr;  // menu templates
    std::int32_t menuCount = 0;  // number of menu templates
    const BitmapResource* bitmaps = nullptr;  // bitmaps
    std::int32_t bitmapCount = 0;  // number of bitmaps
    const PointerResource* pointers = nullptr;  // pointer shapes
    std::int32_t pointerCount = 0;  // number of pointer shapes
};

// Adds a table to a module's resources (module 0: the program's own). Later
// tables are searched after earlier ones; several tables may serve a module,
// so a library can bring resources of its own.
void registerResources(Module module, const ResourceTable& table);

// Registers a program's resources for module 0 at static initialisation.
struct ResourceRegistration {
    // Registers `table` for module 0.
    explicit ResourceRegistration(const ResourceTable& table) { registerResources(Module{}, table); }
};

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Dialogs.
std::uint32_t runDialog(Window parent, Window owner, WindowProc proc, Module module, std::uint16_t id,
                        void* createParams);
Window loadDialog(Window parent, Window owner, WindowProc proc, Module module, std::uint16_t id,
                  void* createParams);
std::uint32_t processDialog(Window dialog);
bool dismissDialog(Window dialog, std::uint32_t result);
MResult defaultDialogProc(Window window, Message message, MParam param1, MParam param2);
bool setDialogItemText(Window dialog, std::uint16_t id, const char* text);
std::int32_t queryDialogItemText(Window dialog, std::uint16_t id, std::int32_t size, char* buffer);
MResult sendDialogItemMessage(Window dialog, std::uint16_t id, Message message, MParam param1, MParam param2);
// Dialog units to pixels for the default dialog font.
Point dialogUnitsToPixels(Point units);

// Menus.
Window loadMenu(Window owner, Module module, std::uint16_t id);
// A pop-up menu made from items given at run time (a control's menu whose
// items depend on what it shows), kept hidden until popupMenu shows it; the
// caller destroys it. Null for no items.
Window createMenu(Window owner, const MenuItemTemplate* items, std::int32_t count);
bool popupMenu(Window parent, Window owner, Window menu, std::int32_t x, std::int32_t y,
               std::uint16_t preselected, std::uint32_t options);

}  // namespace vireo
