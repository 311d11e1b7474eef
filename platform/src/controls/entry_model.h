// The entry field's text and selection, and the edits on them, apart from
// any window: the window procedure (entry.cpp) maps input onto these.
#pragma once

#include <cstdint>
#include <string>

namespace vireo::detail {

struct EntryData {
    std::string text;              // the field's content
    std::int32_t limit = 32;       // most characters the field takes
    std::int32_t anchor = 0;       // fixed end of the selection
    std::int32_t cursor = 0;       // moving end of the selection, where the caret is
    std::int32_t firstChar = 0;    // first character shown (horizontal scroll)
    bool tracking = false;         // button 1 is selecting with the pointer captured
    bool mouseFocus = false;       // the focus is arriving by a click (keep the click's caret)
    bool syncing = false;          // the field is storing its text in the window text
};

// Selection bounds, low and high.
std::int32_t selectionStart(const EntryData& data);
std::int32_t selectionEnd(const EntryData& data);
bool hasSelection(const EntryData& data);

// Moves the caret; `extend` keeps the anchor (selection with Shift).
void moveCursor(EntryData& data, std::int32_t position, bool extend);
// Replaces the selection with `text`, cut to what the limit leaves room
// for. True when the content changed.
bool insertText(EntryData& data, const std::string& text);
// Deletes the selection; true when something was deleted.
bool deleteSelection(EntryData& data);
// Backspace and Delete: the selection, else one character before/after.
bool deleteBackward(EntryData& data);
bool deleteForward(EntryData& data);
// Replaces the whole content (cut to the limit); the caret goes to the start.
void replaceText(EntryData& data, const std::string& text);
// Sets the limit; a longer content is cut. A negative limit counts as 0.
void setLimit(EntryData& data, std::int32_t limit);
// The selected text.
std::string selectedText(const EntryData& data);

// The program-wide clipboard of cut and copied text.
std::string& entryClipboard();

}  // namespace vireo::detail
