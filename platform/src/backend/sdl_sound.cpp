// Beeps: a sine tone queued on the SDL audio device. The audio subsystem is
// opened on the first beep, so a machine without sound costs nothing until
// then; without a device the tone is skipped silently.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <vector>

#include "sdl_backend.h"

namespace vireo::detail::sdl {

namespace {
constexpr int kRate = 44100;                // requested samples per second
constexpr std::uint32_t kLongestMs = 5000;  // longer beeps are cut to this
constexpr double kVolume = 0.25;            // of full scale
constexpr int kFadeMs = 5;                  // fade in and out, no clicks

// Keeps standard error quiet while it lives: sound libraries print their
// failures to find a device there, and a missing device is no error here.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the original standard error
};
}  // namespace

void Tone::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    subsystem_ = false;
    tried_ = false;
}

bool Tone::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    rate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Tone::play(std::uint32_t frequency, std::uint32_t milliseconds) {
    if (frequency == 0 || milliseconds == 0 || !open()) return;
    milliseconds = std::min(milliseconds, kLongestMs);
    // Above half the sample rate a sine cannot be represented.
    if (frequency >= static_cast<std::uint32_t>(rate_ / 2)) return;
    const auto count = static_cast<std::size_t>(static_cast<std::uint64_t>(rate_) * milliseconds / 1000);
    const auto fade = std::min<std::size_t>(count / 2, static_cast<std::size_t>(rate_) * kFadeMs / 1000);
    std::vector<Sint16> samples(count);
    const double step = 2.0 * std::numbers::pi * frequency / rate_;
    for (std::size_t i = 0; i < count; ++i) {
        double gain = kVolume;
        if (fade > 0) {
            std::size_t edge = std::min(i, count - 1 - i);
            if (edge < fade) gain *= static_cast<double>(edge) / static_cast<double>(fade);
        }
        samples[i] = static_cast<Sint16>(std::lround(std::sin(step * static_cast<double>(i)) * gain * 32767.0));
    }
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
}

}  // namespace vireo::detail::sdl
