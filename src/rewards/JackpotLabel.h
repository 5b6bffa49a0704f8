#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"

namespace orv {

namespace platform::ui {
class Text;
}

// The running jackpot amount: follows DataManager::JackpotReward, which changes once a
// second, and between two changes counts up by `step` coins per second so the shown
// amount moves smoothly. Main thread only.
class JackpotLabel {
public:
    // `write` shows an amount; it is called every frame while `setText` is on.
    explicit JackpotLabel(std::function<void(uint64_t)> write);
    // Writes each amount into `label` as a money text, "OFFLINE" while offline.
    explicit JackpotLabel(platform::ui::Text& label);

    // The amount as the label shows it.
    static std::string FormatAmount(uint64_t value);

    // Takes the configured growth rate and the current amount, writes it, and from then on
    // updates every frame of the current runtime.
    void Start();
    void Update(float deltaTime);
    void SetText(uint64_t value);

    uint64_t prevJackpot = 0;
    uint64_t currentJackpot = 0;
    float step = 0;
    uint64_t currentValue = 0;
    bool setText = true;
    float elapsed = 0;

private:
    std::function<void(uint64_t)> write_;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
