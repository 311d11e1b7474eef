// The headless backend: the framebuffer is all there is, the clock is
// virtual and input comes only from injection.
#include "core/state.h"

namespace vireo::detail {

namespace {

class HeadlessBackend final : public Backend {
public:
    void present(const std::uint32_t*, std::int32_t, std::int32_t, std::int32_t, const Rect*, std::int32_t) override {}
    bool waitInput(std::uint64_t, InputEvent&) override { return false; }
    void setPointer(const PointerImage*) override {}
    void beep(std::uint32_t, std::uint32_t) override {}
    std::uint64_t now() override { return state().virtualClock; }
    bool isVirtual() const override { return true; }
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace vireo::detail
