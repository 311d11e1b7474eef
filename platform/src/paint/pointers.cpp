// Pointer shapes: system pointers, pointers loaded from resources, the
// current pointer and the name automation reports for it.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "internal.h"
#include "handle_table.h"
#include "paint/image_text.h"
#include "paint/paint_parts.h"
#include "paint/system_pointers.h"
#include "vireo_automation.h"

namespace vireo {
namespace detail {
namespace {

struct PointerObject {
    std::vector<std::uint32_t> pixels;  // ARGB, top row first
    PointerImage image;                 // the pointer in desktop units (pixels point above)
    bool system = false;                // a shared system pointer: never destroyed by callers
    int systemId = 0;                   // POINTER_ id of a system pointer's picture, else 0
    std::vector<std::uint32_t> devicePixels; // the picture at the display scale, made on use
    PointerImage deviceImage;           // what the backend is given at that scale
    int deviceQuarters = 0;             // the scale deviceImage was made for (0: not made)
};

struct PointerState {
    HandleTable<PointerObject, std::unique_ptr<PointerObject>, 16> table;  // every pointer of the session
    std::map<int, std::uint32_t> system;// system pointer id -> handle
    Pointer current;                    // the pointer shown now (null: none set yet)
};

PointerState& pointerState() {
    static PointerState instance;
    return instance;
}

// The large (40 x 40) pointer images serve desktops of 1024 x 768 units and more.
bool largePointers() { return querySysValue(SYS_CXSCREEN) >= 1024 && querySysValue(SYS_CYSCREEN) >= 768; }

std::unique_ptr<PointerObject> fromPicture(PointerPicture&& picture) {
    auto object = std::make_unique<PointerObject>();
    object->pixels = std::move(picture.pixels);
    object->image.width = picture.size;
    object->image.height = picture.size;
    object->image.hotX = picture.hotX;
    object->image.hotY = picture.hotY;
    object->image.name = picture.name;
    object->image.pixels = object->pixels.data();
    return object;
}

std::unique_ptr<PointerObject> makeSystemPointer(int id) {
    PointerPicture picture;
    if (!drawSystemPointer(id, largePointers() ? 40 : 32, &picture)) return nullptr;
    std::unique_ptr<PointerObject> object = fromPicture(std::move(picture));
    object->systemId = id;
    return object;
}

// The pointer at the display scale: a system pointer drawn again at the
// scaled size, a loaded one resampled (sharp at whole factors); the hot
// spot goes along. At scale 1 the pointer itself.
const PointerImage& deviceImage(PointerObject& object) {
    const int quarters = scaleQuarters();
    if (quarters == kUnitScale) return object.image;
    if (object.deviceQuarters == quarters) return object.deviceImage;
    PointerImage& d = object.deviceImage;
    PointerPicture picture;
    if (object.systemId != 0 && drawSystemPointer(object.systemId, object.image.width, &picture, quarters)) {
        object.devicePixels = std::move(picture.pixels);
        d.width = d.height = picture.size;
        d.hotX = picture.hotX;
        d.hotY = picture.hotY;
    } else {
        d.width = object.image.width * quarters / kUnitScale;
        d.height = object.image.height * quarters / kUnitScale;
        object.devicePixels = resamplePixels(object.pixels.data(), object.image.width, 0, 0, object.image.width,
                                             object.image.height, d.width, d.height);
        d.hotX = std::min(object.image.hotX * quarters / kUnitScale, d.width - 1);
        d.hotY = std::min(object.image.hotY * quarters / kUnitScale, d.height - 1);
    }
    d.name = object.image.name;
    d.pixels = object.devicePixels.data();
    object.deviceQuarters = quarters;
    return d;
}

}  // namespace

void pointersStartup() {
    PointerState& s = pointerState();
    s.table.clear();
    s.system.clear();
    s.current = Pointer{};
}

void pointersShutdown() { pointersStartup(); }

const PointerImage* pointerImage(Pointer pointer) {
    PointerObject* object = pointerState().table.get(pointer.value);
    return object ? &object->image : nullptr;
}

const PointerImage* devicePointerImage(Pointer pointer) {
    PointerObject* object = pointerState().table.get(pointer.value);
    return object ? &deviceImage(*object) : nullptr;
}

void showDefaultPointer() {
    Pointer arrow = querySysPointer(POINTER_ARROW);
    if (pointerState().current != arrow) setPointer(arrow);
}

}  // namespace detail

Pointer querySysPointer(int id) {
    detail::PointerState& s = detail::pointerState();
    auto it = s.system.find(id);
    if (it != s.system.end()) return Pointer{it->second};
    std::unique_ptr<detail::PointerObject> object = detail::makeSystemPointer(id);
    if (!object) return Pointer{};
    object->system = true;
    std::uint32_t handle = s.table.add(std::move(object));
    if (handle) s.system[id] = handle;
    return Pointer{handle};
}

Pointer querySysPointer(Window, int id, bool copy) {
    if (!copy) return querySysPointer(id);
    std::unique_ptr<detail::PointerObject> object = detail::makeSystemPointer(id);
    if (!object) return Pointer{};
    return Pointer{detail::pointerState().table.add(std::move(object))};
}

Pointer loadPointer(Module module, std::uint16_t id) {
    const PointerResource* resource = detail::findPointerResource(module, id);
    if (!resource) return Pointer{};
    bool large = detail::largePointers() && resource->large.width > 0;
    const ImageText& image = large ? resource->large : resource->small;
    const Point hot = large ? resource->largeHotSpot : resource->smallHotSpot;
    auto object = std::make_unique<detail::PointerObject>();
    std::string error;
    if (!detail::parseImageText(image, &object->pixels, &error)) {
        std::fprintf(stderr, "vireo: pointer %u: %s\n", static_cast<unsigned>(id), error.c_str());
        return Pointer{};
    }
    object->image.width = image.width;
    object->image.height = image.height;
    object->image.hotX = std::clamp(hot.x, 0, image.width - 1);
    // Resources count the hot spot from the bottom row; the backend from the top.
    object->image.hotY = std::clamp(image.height - 1 - hot.y, 0, image.height - 1);
    object->image.name = "resource:" + std::to_string(id);
    object->image.pixels = object->pixels.data();
    return Pointer{detail::pointerState().table.add(std::move(object))};
}

bool destroyPointer(Pointer pointer) {
    detail::PointerState& s = detail::pointerState();
    detail::PointerObject* object = s.table.get(pointer.value);
    if (!object || object->system) return false;
    if (s.current == pointer) {
        // The backend may still show it: put the arrow up before it goes.
        Pointer arrow = querySysPointer(POINTER_ARROW);
        setPointer(arrow);
    }
    return s.table.remove(pointer.value);
}

bool setPointer(Pointer pointer) {
    detail::PointerState& s = detail::pointerState();
    detail::PointerObject* object = s.table.get(pointer.value);
    if (!object) return false;
    s.current = pointer;
    if (detail::Backend* backend = detail::backend()) backend->setPointer(&detail::deviceImage(*object));
    return true;
}

Pointer queryPointer() { return detail::pointerState().current; }

namespace automation {

std::string pointerName() {
    detail::PointerObject* object = detail::pointerState().table.get(detail::pointerState().current.value);
    return object ? object->image.name : "arrow";
}

}  // namespace automation
}  // namespace vireo
