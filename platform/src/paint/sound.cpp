// beep: played by the backend and recorded for automation.
#include <utility>
#include <vector>

#include "internal.h"
#include "paint/paint_parts.h"
#include "vireo_automation.h"

namespace vireo {
namespace {

std::vector<std::pair<std::uint32_t, std::uint32_t>>& played() {
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> beeps;
    return beeps;
}

}  // namespace

namespace detail {
void soundStartup() { played().clear(); }
}  // namespace detail

bool beep(std::uint32_t frequency, std::uint32_t milliseconds) {
    played().emplace_back(frequency, milliseconds);
    if (detail::Backend* backend = detail::backend()) backend->beep(frequency, milliseconds);
    return true;
}

namespace automation {
std::vector<std::pair<std::uint32_t, std::uint32_t>> beeps() { return played(); }
}  // namespace automation

}  // namespace vireo
