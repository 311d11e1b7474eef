// An item of a list as the drop knows it (its text as that list holds it,
// and its handle), read out of a list and found in it again after owners
// had their say: they may have inserted or deleted rows, or changed the
// selection, inside a notification.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ferry_internal.h"

using namespace vireo;

namespace {

// Longest text a text query can carry: its size is a signed 16-bit value
// that counts the terminating zero.
constexpr MResult kMaxText = 32766;

// Whether item `index` of `list` is `item`: the same handle and text.
bool isItem(Window list, std::int16_t index, const ferry::detail::ItemCopy& item) {
    if (sendMessage(list, LIST_QUERYITEMHANDLE, lowParam(index), 0) != item.handle || !isWindow(list)) return false;
    ferry::detail::ItemCopy found = ferry::detail::readItem(list, index);
    return found.text && found.length == item.length &&
           std::memcmp(found.text.get(), item.text.get(), static_cast<std::size_t>(item.length)) == 0;
}

}  // namespace

namespace ferry::detail {

void FreeText::operator()(char* text) const { std::free(text); }

ItemCopy readItem(Window list, std::int16_t index) {
    ItemCopy item;
    MResult length = sendMessage(list, LIST_QUERYITEMTEXTLENGTH, lowParam(index), 0);
    if (!isWindow(list) || length > kMaxText) return item;
    TextBuffer text(static_cast<char*>(std::malloc(length + 1)));
    if (!text) return item;
    MResult copied = sendMessage(list, LIST_QUERYITEMTEXT,
                                 makeParam(static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(length + 1)),
                                 paramFromPtr(text.get()));
    if (!isWindow(list) || copied != length) return item;
    MResult handle = sendMessage(list, LIST_QUERYITEMHANDLE, lowParam(index), 0);
    if (!isWindow(list)) return item;
    item.text = std::move(text);
    item.length = length;
    item.handle = handle;
    return item;
}

std::int16_t findItem(Window list, const ItemCopy& item, std::int16_t expected, std::int16_t skip) {
    if (!item.text) return LIST_NONE;
    std::int16_t count = ask16(list, LIST_QUERYITEMCOUNT);
    if (!isWindow(list) || count <= 0) return LIST_NONE;
    expected = std::clamp<std::int16_t>(expected, 0, static_cast<std::int16_t>(count - 1));
    auto matches = [&](std::int32_t index) {
        return index >= 0 && index < count && index != skip && isItem(list, static_cast<std::int16_t>(index), item);
    };
    if (matches(expected)) return expected;
    for (std::int32_t distance = 1; distance < count && isWindow(list); ++distance) {
        if (matches(expected - distance)) return static_cast<std::int16_t>(expected - distance);
        if (!isWindow(list)) break;
        if (matches(expected + distance)) return static_cast<std::int16_t>(expected + distance);
    }
    return LIST_NONE;
}

}  // namespace ferry::detail
