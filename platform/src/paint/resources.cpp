// The resource registry: every module's tables, in registration order.
//
// Programs register their tables from static initialisers, so the registry
// is built on first use and outlives initialize()/terminate(): resources
// belong to the executable, not to one session of the window system.
#include <cstdint>
#include <map>
#include <vector>

#include "internal.h"

namespace vireo {
namespace {

std::map<std::uint32_t, std::vector<ResourceTable>>& registry() {
    static std::map<std::uint32_t, std::vector<ResourceTable>> tables;
    return tables;
}

// Searches a module's tables in order for the first entry with `id`.
template <class T>
const T* find(Module module, std::uint16_t id, const T* ResourceTable::*list,
              std::int32_t ResourceTable::*count) {
    auto it = registry().find(module.value);
    if (it == registry().end()) return nullptr;
    for (const ResourceTable& table : it->second) {
        const T* entries = table.*list;
        if (!entries) continue;
        for (std::int32_t i = 0; i < table.*count; ++i)
            if (entries[i].id == id) return &entries[i];
    }
    return nullptr;
}

}  // namespace

void registerResources(Module module, const ResourceTable& table) {
    registry()[module.value].push_back(table);
}

namespace detail {

const DialogTemplate* findDialogTemplate(Module module, std::uint16_t id) {
    return find(module, id, &ResourceTable::dialogs, &ResourceTable::dialogCount);
}
const MenuTemplate* findMenuTemplate(Module module, std::uint16_t id) {
    return find(module, id, &ResourceTable::menus, &ResourceTable::menuCount);
}
const BitmapResource* findBitmapResource(Module module, std::uint16_t id) {
    return find(module, id, &ResourceTable::bitmaps, &ResourceTable::bitmapCount);
}
const PointerResource* findPointerResource(Module module, std::uint16_t id) {
    return find(module, id, &ResourceTable::pointers, &ResourceTable::pointerCount);
}

}  // namespace detail
}  // namespace vireo
