// The buttons and keys the driving page holds down, released for it when
// it goes away.
#include "web_wire.h"

#include <algorithm>

namespace vireo::detail::web {

namespace {

bool sameKey(const InputEvent& a, const InputEvent& b) {
    // A nonzero key decides the match by itself, so ch may differ between press and release. With
    // key 0 the other event must also have key 0 and the same ch, so a character never matches a
    // named key.
    return a.key != 0 ? a.key == b.key : (b.key == 0 && a.ch == b.ch);
}

}  // namespace

// Builds the state that releaseAll turns into release events. Buttons are bits at their own
// number, so holding 1 and 3 gives buttons_ = 2 + 8 = 10; keys keep the whole press event.
void HeldInput::note(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::PointerMove:
    case Kind::Wheel:
        break;
    case Kind::ButtonDown:
        buttons_ |= 1u << event.button;
        break;
    case Kind::ButtonUp:
        buttons_ &= ~(1u << event.button);
        break;
    case Kind::KeyDown:
        // An auto-repeated press arrives as another KeyDown. It is kept once, so releaseAll sends
        // a single KeyUp for it.
        if (std::none_of(keys_.begin(), keys_.end(), [&](const InputEvent& k) { return sameKey(k, event); }))
            keys_.push_back(event);
        return;
    case Kind::KeyUp:
        std::erase_if(keys_, [&](const InputEvent& k) { return sameKey(k, event); });
        return;
    default:
        return;
    }
    // Reached by pointer events only, since the key cases return above. releaseAll lets go of the
    // buttons at this last position.
    x_ = event.x;
    y_ = event.y;
}

std::vector<InputEvent> HeldInput::releaseAll() {
    std::vector<InputEvent> releases;
    // Buttons run from 1 to 3, the range parseInput accepts; bit 0 is unused.
    for (int button = 1; button <= 3; ++button) {
        if ((buttons_ & (1u << button)) == 0) continue;
        InputEvent up;
        up.kind = InputEvent::Kind::ButtonUp;
        up.button = button;
        up.x = x_;
        up.y = y_;
        releases.push_back(up);
    }
    for (const InputEvent& down : keys_) {
        InputEvent up;
        up.kind = InputEvent::Kind::KeyUp;
        up.key = down.key;
        up.ch = down.ch;
        releases.push_back(up);
    }
    // With the state emptied, a second call returns no events.
    buttons_ = 0;
    keys_.clear();
    return releases;
}

}  // namespace vireo::detail::web
