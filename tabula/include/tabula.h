// Tabula: a multi-column list control for Vireo.
//
// One control window ("TabulaCls") owns one Vireo list box per column, a
// separator window ("TabulaSep") right of every column but the last, and a
// title frame ("TabulaFrm") under all of them. To its owner it behaves like
// a single list box: a row is one text whose fields are divided by the
// delimiter chosen at creation; field k goes to column k.
//
// Style word given to TabulaCreateWindow:
//   high 16 bits  window styles (STYLE_*), for the control and every column
//   bits 0..10    list-box styles (LISTSTYLE_*), for every column list box
//   bits 11..15   the control's own TABULAS_* bits, kept by the control
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vireo.h"

// ---------------------------------------------------------------------------
// Own style bits (bits 11 to 15 of the style word)
// ---------------------------------------------------------------------------

inline constexpr std::uint32_t TABULAS_OWNMASK = 0xF800;          // all own bits
inline constexpr std::uint32_t TABULAS_NOSEPARATORS = 0x0800;     // no separators, 1-pixel gaps
inline constexpr std::uint32_t TABULAS_SIZEMASK = 0x3000;         // sizing-method field
inline constexpr std::uint32_t TABULAS_SIZEPROPORTIONAL = 0x0000; // widths scaled in proportion
inline constexpr std::uint32_t TABULAS_SIZELASTCOLUMN = 0x1000;   // last column takes the rest
inline constexpr std::uint32_t TABULAS_SIZEFIRSTCOLUMN = 0x2000;  // first column takes growth
inline constexpr std::uint32_t TABULAS_SIZEBYOWNER = 0x3000;      // owner shares out the width
inline constexpr std::uint32_t TABULAS_COLUMNCOLORS = 0x4000;     // colour changes stay per column
inline constexpr std::uint32_t TABULAS_CLICKSELECT = 0x8000;      // plain click selects one row only

// ---------------------------------------------------------------------------
// Own messages
// ---------------------------------------------------------------------------

inline constexpr vireo::Message TABULA_SETTITLES = vireo::MSG_USER + 0x64;         // p1: title text
inline constexpr vireo::Message TABULA_SETTITLEFONT = vireo::MSG_USER + 0x65;      // p1: font text or 0
inline constexpr vireo::Message TABULA_SETLISTFONT = vireo::MSG_USER + 0x66;       // p1: font text or 0
inline constexpr vireo::Message TABULA_SETTITLECOLORS = vireo::MSG_USER + 0x67;    // p1: fore, p2: back RGB
inline constexpr vireo::Message TABULA_SETLISTCOLORS = vireo::MSG_USER + 0x68;     // p1: fore, p2: back RGB
inline constexpr vireo::Message TABULA_SETCOLUMNWIDTHS = vireo::MSG_USER + 0x69;   // p1: int32 widths[]
inline constexpr vireo::Message TABULA_QUERYCOLUMNWIDTHS = vireo::MSG_USER + 0x6A; // p1: int32 widths[]
inline constexpr vireo::Message TABULA_QUERYINFO = vireo::MSG_USER + 0x6B;         // p1: TabulaInfo*
inline constexpr vireo::Message TABULA_QUERYSTYLE = vireo::MSG_USER + 0x6C;        // answer: own style bits
inline constexpr vireo::Message TABULA_QUERYCOLUMNSPACE = vireo::MSG_USER + 0x6D;  // answer: columnSpace
inline constexpr vireo::Message TABULA_QUERYNOTIFYCOLUMN = vireo::MSG_USER + 0x6E; // answer: notifyColumn
// The title strip's features: the gestures a program turns on (TABULAF_*
// below), and the messages behind them, which work whether the gestures
// are on or not. Columns are named by their number as created (1..n)
// wherever the screen shows them; a "place" counts the columns as shown,
// hidden ones included, from 1 on the left.
//   TABULA_SETFEATURES     p1: the TABULAF_ bits to have on; answers the
//                          bits before. A title gesture under way ends.
//   TABULA_FITCOLUMNS      p1: a column shown, or 0 for every column shown.
//                          A column takes the width of its widest text: the
//                          widest field as its list box measures it (text
//                          and margins, or the width an owner-drawn
//                          column's owner answers to MSG_MEASUREITEM in the
//                          high half), and its title with the sort mark.
//                          One column fitted, the others share what is left
//                          by the sizing method; all fitted, each takes its
//                          width and the layout fits them by the sizing
//                          method. Answers 1, or 0 for no such column or a
//                          hidden one. No notification: the user's fits
//                          tell TABULAN_COLUMNSRESIZED.
//   TABULA_SORT            p1: TabulaSortKey keys[], most significant
//                          first; p2: how many (0: the unsorted order, see
//                          "Sorting" below). Each column at most once.
//                          The owner is asked (TABULAN_SORTING) and told
//                          (TABULAN_SORTED). Answers TABULA_SORT_*.
//   TABULA_QUERYSORTKEYS   p1: TabulaSortKey keys[] or 0; p2: room in it.
//                          Fills as many keys as fit; answers how many
//                          there are.
//   TABULA_SHOWCOLUMN      p1: column; p2: 1 show, 0 hide. The last column
//                          shown cannot be hidden. A hidden column keeps
//                          its rows: every row text the owner reads and
//                          writes is unchanged. Answers 1 (also when it was
//                          so already), 0 for no such column or the last
//                          shown. No notification.
//   TABULA_QUERYCOLUMNSHOWN p1: column; answers 1 shown, 0 hidden or no
//                          such column.
//   TABULA_MOVECOLUMN      p1: column; p2: its new place. Only the screen
//                          changes: fields, column numbers and widths keep
//                          their creation order in every message. Answers
//                          1, 0 for no such column or place. No
//                          notification.
//   TABULA_QUERYCOLUMNORDER p1: std::uint16_t columns[columnCount] or 0:
//                          the column numbers in the order shown, hidden
//                          ones included. Answers columnCount.
//   TABULA_RESETCOLUMNS    every column back in its place, shown, with the
//                          width it was created with; the sort stays.
//                          Answers 1. No notification.
//   TABULA_QUERYLAYOUT     p1: a buffer or 0; p2: its size. Copies the
//                          layout text (below), cut to size - 1 characters
//                          and terminated; answers its whole length.
//   TABULA_APPLYLAYOUT     p1: a layout text. Answers 1 when applied, 0
//                          with nothing changed for a malformed text.
//
// TABULA_SETCOLUMNWIDTHS and TABULA_QUERYCOLUMNWIDTHS keep their creation
// order; a hidden column's entry is 0 in a query and not read when set (it
// keeps its width for when it is shown again), and so in the width array of
// TABULAN_SIZECOLUMNS.
//
// The layout text names every column, in the order shown, by its title,
// with its width and whether it is hidden, then the sort keys:
//     v1;Title=2650;Publisher=1120h;Author=1480;sort=3d,1a
// Widths are in hundredths of the list font's height, so that a layout
// keeps its proportion to the text when the font or the screen's scale
// changes; 'h' marks a hidden column; '%', ';', '=' and control characters
// in titles are written as '%' and two hex digits; the keys name columns
// by their place in the text, 'a' ascending, 'd' descending. Applied to a
// control whose columns differ, columns found by title (in order, for
// titles that repeat) take their saved order among the places they hold,
// their width and visibility; other columns keep theirs; saved columns the
// control does not have, and keys on them, are ignored. The rows are
// sorted again when the keys differ from the control's or rows changed
// since its last sort.
inline constexpr vireo::Message TABULA_SETFEATURES = vireo::MSG_USER + 0x6F;      // p1: TABULAF_ bits; answer: the bits before
inline constexpr vireo::Message TABULA_QUERYFEATURES = vireo::MSG_USER + 0x70;    // answer: TABULAF_ bits on
inline constexpr vireo::Message TABULA_FITCOLUMNS = vireo::MSG_USER + 0x71;       // p1: column, 0 all; answer 1, 0 no such column
inline constexpr vireo::Message TABULA_SORT = vireo::MSG_USER + 0x72;             // p1: TabulaSortKey[], p2: count; answer TABULA_SORT_*
inline constexpr vireo::Message TABULA_QUERYSORTKEYS = vireo::MSG_USER + 0x73;    // p1: TabulaSortKey[] or 0, p2: room; answer: keys
inline constexpr vireo::Message TABULA_SHOWCOLUMN = vireo::MSG_USER + 0x74;       // p1: column, p2: 1 show, 0 hide; answer 1 or 0
inline constexpr vireo::Message TABULA_QUERYCOLUMNSHOWN = vireo::MSG_USER + 0x75; // p1: column; answer 1 shown, 0 hidden or none
inline constexpr vireo::Message TABULA_MOVECOLUMN = vireo::MSG_USER + 0x76;       // p1: column, p2: place from 1; answer 1 or 0
inline constexpr vireo::Message TABULA_QUERYCOLUMNORDER = vireo::MSG_USER + 0x77; // p1: uint16 columns[columnCount]; answer: columnCount
inline constexpr vireo::Message TABULA_RESETCOLUMNS = vireo::MSG_USER + 0x78;     // answer 1
inline constexpr vireo::Message TABULA_QUERYLAYOUT = vireo::MSG_USER + 0x79;      // p1: char buffer or 0, p2: size; answer: length
inline constexpr vireo::Message TABULA_APPLYLAYOUT = vireo::MSG_USER + 0x7A;      // p1: layout text; answer 1, 0 malformed
// Posted by the control to itself.
inline constexpr vireo::Message TABULA_SYNCTOPINDEX = vireo::MSG_USER + 0x1F4;     // aligns top rows
inline constexpr vireo::Message TABULA_RESTOREFOCUS = vireo::MSG_USER + 0x1F5;     // focus to a column

// ---------------------------------------------------------------------------
// Notification codes (high half of param1 of MSG_CONTROL to the owner)
// ---------------------------------------------------------------------------

inline constexpr std::uint16_t TABULAN_COLUMNSRESIZED = 400;   // p2: column moved or fitted; 0 all fitted
inline constexpr std::uint16_t TABULAN_SIZECOLUMNS = 401;      // p2: int32[n+1] width array
inline constexpr std::uint16_t TABULAN_PRESPARAMCHANGED = 402; // p2: column (low) / kind (high)
inline constexpr std::uint16_t TABULAN_SORTING = 403;          // p2: const TabulaSortInfo*; answer non-zero refuses
inline constexpr std::uint16_t TABULAN_SORTED = 404;           // p2: const TabulaSortInfo* with the order
inline constexpr std::uint16_t TABULAN_COLUMNSHOWN = 405;      // p2: column (low) / 1 shown, 0 hidden (high)
inline constexpr std::uint16_t TABULAN_COLUMNMOVED = 406;      // p2: column (low) / its new place (high)
inline constexpr std::uint16_t TABULAN_COLUMNSRESET = 407;     // p2: 0

// TABULAN_SORTING and TABULAN_SORTED come for the user's clicks and keys as
// for TABULA_SORT; COLUMNSHOWN, COLUMNMOVED and COLUMNSRESET only for the
// user's gestures and column menu. The owner may change the rows or
// destroy the control inside any of them.

// Features (TABULA_SETFEATURES). A control starts with none: without them
// it looks and behaves exactly as one that has never heard of them (button
// 2 on the title strip asks the owner for a context menu as before).
//   TABULAF_FIT         a double click with button 1 on a separator fits the
//                       column left of it to its widest text; Space does
//                       the same while a separator is moved by keyboard
//   TABULAF_SORT        a click on a title sorts by its column, a second
//                       reverses, a third puts the rows back in their
//                       unsorted order; Shift+click adds (then reverses,
//                       then removes) a further key; Ctrl+S and
//                       Ctrl+Shift+S do the same for the focused column
//   TABULAF_COLUMNMENU  button 2 on the title strip, or Shift+F10 or the
//                       menu key in a column, opens the column menu: one
//                       check item per column to show or hide it, "Fit
//                       column", "Fit all columns", "Reset columns"
//   TABULAF_REORDER     dragging a title with button 1 past the middle of
//                       another moves its column there; Alt+Shift+Left and
//                       Alt+Shift+Right move the focused column
inline constexpr std::uint32_t TABULAF_FIT = 0x0001;
inline constexpr std::uint32_t TABULAF_SORT = 0x0002;
inline constexpr std::uint32_t TABULAF_COLUMNMENU = 0x0004;
inline constexpr std::uint32_t TABULAF_REORDER = 0x0008;
inline constexpr std::uint32_t TABULAF_ALL = 0x000F;

// Answers of TABULA_SORT.
inline constexpr vireo::MResult TABULA_SORT_DONE = 1;     // the rows are in the new order
inline constexpr vireo::MResult TABULA_SORT_REFUSED = 0;  // the owner refused (TABULAN_SORTING)
inline constexpr vireo::MResult TABULA_SORT_ERROR = 0xFFFF; // bad keys, or asked while the rows are busy: nothing done

// Kinds of TABULAN_PRESPARAMCHANGED (high half of param2).
inline constexpr std::uint16_t TABULA_PPKIND_FONT = 1;
inline constexpr std::uint16_t TABULA_PPKIND_FOREGROUND = 2;
inline constexpr std::uint16_t TABULA_PPKIND_BACKGROUND = 3;

// Window id of the title frame; column list boxes have ids 1..n, separators 0.
inline constexpr std::uint16_t TABULA_FRAMEID = 0x7FFF;
// Byte offset of the instance in the control window's data (offset 0 stays
// free for the application).
inline constexpr int TABULA_WORD_INSTANCE = 4;
// Length of the font fields, terminating zero included.
inline constexpr std::size_t TABULA_FONTSIZE = 36;

// ---------------------------------------------------------------------------
// Creation record
// ---------------------------------------------------------------------------

// Laid out by the caller, set to zero, then filled. With 8-byte pointers the
// two pointer fields are 8 bytes wide and aligned, which gives this layout:
//
//   offset  width  field
//        0      4  size             must hold TABULAINFO_SIZE (184)
//        4      4  fill0            zero
//        8      8  titles
//       16     36  titleFont
//       52     36  listFont
//       88      4  titleBackColor
//       92      4  titleForeColor
//       96      4  listBackColor
//      100      4  listForeColor
//      104      8  widths
//      112     64  reserved
//      176      2  columnCount
//      178      1  delimiter
//      179      5  fill1            zero
//   size 184
//
// TABULA_QUERYINFO hands out `titles` and `widths` allocated with
// std::malloc; the caller releases them with std::free.
struct TabulaInfo {
    std::uint32_t size;                // byte size of the record, TABULAINFO_SIZE
    std::uint32_t fill0;               // alignment fill for the pointer behind, zero
    const char* titles;                // title text, one field per column; not null
    char titleFont[TABULA_FONTSIZE];   // title font text ("10.Helvetica Bold Italic"), empty: default
    char listFont[TABULA_FONTSIZE];    // list font text ("8.Helv"), empty: default
    std::uint32_t titleBackColor;      // title strip background, RGB
    std::uint32_t titleForeColor;      // title text colour, RGB (equal to back: system colours)
    std::uint32_t listBackColor;       // list background, RGB
    std::uint32_t listForeColor;       // list text colour, RGB (equal to back: list defaults)
    const std::int32_t* widths;        // columnCount initial widths, or null for 100 each
    std::uint8_t reserved[64];         // not read; zero
    std::uint16_t columnCount;         // number of columns, at least 1
    char delimiter;                    // field delimiter of title and row texts
    std::uint8_t fill1[5];             // fill to the record size, zero
};

inline constexpr std::uint32_t TABULAINFO_SIZE = 184;  // byte size of TabulaInfo, for its `size` field

static_assert(sizeof(void*) == 8, "TabulaInfo is laid out for 8-byte pointers");
static_assert(offsetof(TabulaInfo, size) == 0);
static_assert(offsetof(TabulaInfo, fill0) == 4);
static_assert(offsetof(TabulaInfo, titles) == 8);
static_assert(offsetof(TabulaInfo, titleFont) == 16);
static_assert(offsetof(TabulaInfo, listFont) == 52);
static_assert(offsetof(TabulaInfo, titleBackColor) == 88);
static_assert(offsetof(TabulaInfo, titleForeColor) == 92);
static_assert(offsetof(TabulaInfo, listBackColor) == 96);
static_assert(offsetof(TabulaInfo, listForeColor) == 100);
static_assert(offsetof(TabulaInfo, widths) == 104);
static_assert(offsetof(TabulaInfo, reserved) == 112);
static_assert(offsetof(TabulaInfo, columnCount) == 176);
static_assert(offsetof(TabulaInfo, delimiter) == 178);
static_assert(offsetof(TabulaInfo, fill1) == 179);
static_assert(sizeof(TabulaInfo) == TABULAINFO_SIZE);

// ---------------------------------------------------------------------------
// Sorting
// ---------------------------------------------------------------------------
//
// Rows are compared field by field of the key columns, most significant
// key first: letters without regard to case, and a run of digits as the
// number it writes ("item 2" before "item 10", "007" equal to "7"). Rows
// equal in every key keep their unsorted order, which is the order they had
// before the first sort, with rows inserted while sorted behind them in the
// order they came; no keys (TABULA_SORT with count 0, the third click)
// put the rows back in it. Every column's field, the item handle and the
// selection travel with their row; the cursor row stays in view. The keys
// name the order the rows were last put in: rows inserted or changed
// afterwards stay where the owner puts them until the next sort.

// One sort key.
struct TabulaSortKey {
    std::uint16_t column;       // column number (as created, from 1)
    std::uint16_t descending;   // 0 ascending, 1 descending
};

// What TABULAN_SORTING (before) and TABULAN_SORTED (after) tell the owner.
struct TabulaSortInfo {
    std::uint32_t size;             // byte size of the record
    std::uint16_t keyCount;         // keys in `keys`; 0: the unsorted order
    std::uint16_t fill;             // zero
    const TabulaSortKey* keys;      // the keys, most significant first
    std::int32_t rowCount;          // rows put in order
    std::int32_t fill2;             // zero
    const std::int32_t* order;      // TABULAN_SORTED: order[i] is the index before the sort of the row now
                                    // at i (rowCount entries); null in TABULAN_SORTING
};

// ---------------------------------------------------------------------------
// Instance and column records (kept by a live control)
// ---------------------------------------------------------------------------

struct TabulaColumn;

// The record of a live control (TABULA_WORD_INSTANCE of its window data).
struct TabulaInstance {
    std::uint32_t size;                 // byte size of the record
    TabulaColumn* columnList;           // head record; its next/right lead to column 1
    char titleFont[TABULA_FONTSIZE];    // title font text, kept current by the frame
    char listFont[TABULA_FONTSIZE];     // list font text, kept current by the list boxes
    std::uint32_t titleBackColor;       // title strip background, RGB
    std::uint32_t titleForeColor;       // title text colour, RGB
    std::uint32_t listBackColor;        // list background, RGB
    std::uint32_t listForeColor;        // list text colour, RGB
    char delimiter[2];                  // field delimiter and a zero byte behind it
    vireo::Window parentWindow;         // parent of the control, read at creation
    vireo::Window ownerWindow;          // owner of the control; receives every notification
    vireo::Window controlWindow;        // the control window itself
    vireo::Window frameWindow;          // the title frame child
    vireo::Window focusList;            // list box that last took part in a focus change
    std::uint32_t style;                // the control's style word
    std::int32_t listHeight;            // height of every column list box
    std::int32_t columnSpace;           // width shared by the column text areas
    std::uint32_t inNotify;             // set while a child notification is handled
    std::uint32_t inPresParam;          // set while a list font or colour is spread
    std::uint32_t creating;             // set while MSG_CREATE is handled
    std::uint16_t columnCount;          // number of columns
    std::uint16_t controlId;            // the control's window id
    std::uint16_t notifyColumn;         // child id of the last notification handled
    std::uint32_t layoutGeneration;     // layouts begun; one that finds it changed after a send stops
    std::uint32_t holdDepth;            // routed messages being handed to the columns now
    std::uint32_t heldReports;          // column reports held until the columns all have the change
    std::uint16_t heldSelectColumn;     // column that reported the held selection change first
    std::uint16_t heldScrollColumn;     // column that reported the held scroll first
    std::uint32_t walkDepth;            // walks through the columns under way; owner changes are refused
    std::uint32_t features;             // TABULAF_ bits turned on
    std::uint16_t sortKeyCount;         // columns that are sort keys now (their sortRank 1..sortKeyCount)
    struct TabulaView* view;            // state of sorting, title gestures and the column menu (the control's own)
    std::uint32_t titleColorsFromSystem; // the title colours are the system's: taken again when the scheme changes
};

// The record of one column, linked left to right from the instance's head record.
struct TabulaColumn {
    std::uint32_t size;                 // byte size of the record
    TabulaColumn* next;                 // next record of the column list, null at the end
    TabulaColumn* prev;                 // previous record (the head record for column 1)
    TabulaColumn* right;                // column to the right, null for the last
    TabulaInstance* instance;           // the owning control
    vireo::Window listWindow;           // the column's list box
    vireo::Window separatorWindow;      // separator right of the column, or null
    vireo::WindowProc savedListProc;    // list box procedure before subclassing
    char* title;                        // the column's title, owned
    std::int32_t width;                 // width of the text area in pixels, no scroll bar
    std::uint16_t number;               // column number from 1; also the list box id
    TabulaColumn* displayNext;          // column right of it on the screen, hidden ones included (the head
                                        // record's: the leftmost); null for the rightmost
    std::uint16_t hidden;               // 1 while the column is hidden; it keeps its rows
    std::uint16_t sortRank;             // place among the sort keys from 1; 0 when not a key
    std::uint16_t sortDescending;       // 1 when its key sorts descending
    std::int32_t initialWidth;          // width given at creation; TABULA_RESETCOLUMNS puts it back
};

// ---------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------

// Registers "TabulaSep", "TabulaFrm" and "TabulaCls"; always true.
bool TabulaRegisterClasses(vireo::AppHandle app);

// Creates a control; null for a bad record (null, wrong size, no columns,
// null titles) or when the window cannot be created.
vireo::Window TabulaCreateWindow(vireo::Window parent, vireo::Window owner, std::uint32_t style,
                                 std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                                 vireo::Window insertBehind, std::uint16_t id, const TabulaInfo* info);

// Creates the list box of a column and, where wanted, its separator.
void TabulaCreateColumn(vireo::Window controlWindow, std::uint32_t style, TabulaColumn* column);

// Copies field `fieldNumber` (from 1) of `text` into `dest`, which needs
// room for the whole text and a zero byte. Returns the address of the zero
// byte written.
char* TabulaSubStr(const char* text, char* dest, int fieldNumber, char delimiter);

// Doubly linked column list: insert a zero-filled record of `size` bytes
// behind `after` (null: a new head record); unlink and release a record.
TabulaColumn* TabulaListInsert(TabulaColumn* after, std::uint32_t size);
void TabulaListDelete(TabulaColumn* record);

// Fits the widths by the sizing method and places the children.
void TabulaSizeChildren(TabulaInstance* instance, std::int32_t cx, std::int32_t cy);

// The text of a row as LIST_QUERYITEMTEXT answers it, without a message and
// without a copy: a view into the control's own store of its rows (or, for
// a row that must be joined from its columns, into a buffer of the
// control's), valid until the rows change or the next call. False, with an
// empty view, for a bad row or a window that is no such control.
bool TabulaQueryRowView(vireo::Window control, std::int16_t index, std::string_view* text);
// The fastest way to read many rows: `count` rows from `first` (cut at the
// last row) into `rows`, each as TabulaQueryRowView answers it, valid until
// the rows change or the next call. Answers how many were filled: fewer at
// the end of the rows or before a row the control cannot read; 0 for a bad
// `first`, a negative count or a window that is no such control.
std::int32_t TabulaQueryRowViews(vireo::Window control, std::int32_t first, std::int32_t count,
                                 std::string_view* rows);

// Index of the row under window coordinate y of a column list box.
std::int32_t TabulaLocateListboxItem(vireo::Window listBox, std::int32_t y);

// LIST_SELECTITEM to every column list box but `exceptListBox`.
void TabulaSelectAllColumns(TabulaInstance* instance, vireo::Window exceptListBox, std::int16_t index,
                            bool select);

// Lets the user move a separator and applies the new widths. flags is 0 for
// a mouse start, TRACK_SETPOINTERPOS for a keyboard start. Returns 0 when
// cancelled, else the owner's answer to TABULAN_COLUMNSRESIZED.
vireo::MResult TabulaTracking(vireo::Window separator, TabulaColumn* leftColumn, std::uint32_t flags);

// An index of `surface`'s logical colour table under which `rgb` is drawn.
vireo::Color TabulaColorIndex(vireo::PresSpace surface, std::uint32_t rgb);

// Window procedures.
vireo::MResult TabulaMainProc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                              vireo::MParam param2);
vireo::MResult TabulaListBoxSubclassProc(vireo::Window window, vireo::Message message,
                                         vireo::MParam param1, vireo::MParam param2);
vireo::MResult TabulaFrameProc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                               vireo::MParam param2);
vireo::MResult TabulaSepProc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                             vireo::MParam param2);
