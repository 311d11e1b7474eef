// Editing operations of the entry field's text and selection.
#include <algorithm>

#include "controls/entry_model.h"

namespace vireo::detail {
namespace {

// Keeps a string and its selection in step while the text is edited. The selection is two offsets,
// anchor and cursor, in either order; equal offsets mean that nothing is selected. Insertion and
// the single-character deletions call deleteSelection first, so a selection is used up before
// anything else happens. Operations that shorten the text then clamp or reset the offsets, so they
// stay within the string.
std::int32_t length(const EntryData& data) { return static_cast<std::int32_t>(data.text.size()); }

// The upper bound is the length itself, since the caret may stand after the last character.
// firstChar needs the clamp too, or a cut could leave the view starting beyond the text.
void clampPositions(EntryData& data) {
    data.anchor = std::clamp(data.anchor, 0, length(data));
    data.cursor = std::clamp(data.cursor, 0, length(data));
    data.firstChar = std::clamp(data.firstChar, 0, length(data));
}

}  // namespace

std::int32_t selectionStart(const EntryData& data) { return std::min(data.anchor, data.cursor); }
std::int32_t selectionEnd(const EntryData& data) { return std::max(data.anchor, data.cursor); }
bool hasSelection(const EntryData& data) { return data.anchor != data.cursor; }

void moveCursor(EntryData& data, std::int32_t position, bool extend) {
    data.cursor = std::clamp(position, 0, length(data));
    if (!extend) data.anchor = data.cursor;
}

bool deleteSelection(EntryData& data) {
    if (!hasSelection(data)) return false;
    const std::int32_t start = selectionStart(data);
    data.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(selectionEnd(data) - start));
    data.anchor = data.cursor = start;
    clampPositions(data);
    return true;
}

bool insertText(EntryData& data, const std::string& text) {
    const std::int32_t selected = selectionEnd(data) - selectionStart(data);
    // Selected characters count as free because they are about to go. With limit 10, 8 characters
    // and 3 of them selected, room is 10 - (8 - 3) = 5.
    const std::int32_t room = data.limit - (length(data) - selected);
    if (room <= 0 || text.empty()) {
        // Nothing fits: the selection stays, so a full field loses nothing.
        return false;
    }
    const bool changed = deleteSelection(data);
    const std::string piece = text.substr(0, static_cast<std::size_t>(std::min<std::int32_t>(room, static_cast<std::int32_t>(text.size()))));
    data.text.insert(static_cast<std::size_t>(data.cursor), piece);
    data.cursor += static_cast<std::int32_t>(piece.size());
    data.anchor = data.cursor;
    return changed || !piece.empty();
}

bool deleteBackward(EntryData& data) {
    if (deleteSelection(data)) return true;
    if (data.cursor == 0) return false;
    data.text.erase(static_cast<std::size_t>(data.cursor - 1), 1);
    data.anchor = --data.cursor;
    clampPositions(data);
    return true;
}

bool deleteForward(EntryData& data) {
    if (deleteSelection(data)) return true;
    if (data.cursor >= length(data)) return false;
    data.text.erase(static_cast<std::size_t>(data.cursor), 1);
    data.anchor = data.cursor;
    clampPositions(data);
    return true;
}

void replaceText(EntryData& data, const std::string& text) {
    // A negative limit would turn into a huge size_t and let the whole text in, hence the max with
    // 0.
    data.text = text.substr(0, static_cast<std::size_t>(std::max(data.limit, 0)));
    data.anchor = data.cursor = data.firstChar = 0;
}

void setLimit(EntryData& data, std::int32_t limit) {
    data.limit = std::max(limit, 0);
    // Only a longer text is resized; resize on a shorter one would pad it with null characters.
    if (length(data) > data.limit) data.text.resize(static_cast<std::size_t>(data.limit));
    clampPositions(data);
}

std::string selectedText(const EntryData& data) {
    const std::int32_t start = selectionStart(data);
    return data.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(selectionEnd(data) - start));
}

std::string& entryClipboard() {
    // Created at the first call and returned by reference, so an assignment through it is what
    // later callers read.
    static std::string clipboard;
    return clipboard;
}

}  // namespace vireo::detail
