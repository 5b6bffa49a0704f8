/*
 * Turns a jackpot amount that changes in steps into a per-frame count and hands it to a write
 * function. Start takes the rate and the amount and registers Update with the current runtime, if
 * there is one. The frame callback captures `this`, so the object must stay in place once started.
 */
#include "rewards/JackpotLabel.h"

#include <algorithm>
#include <utility>

#include "gameui/Utils.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"

namespace orv {

JackpotLabel::JackpotLabel(std::function<void(uint64_t)> write) : write_(std::move(write)) {}

// The label is held by reference and must outlive this object.
JackpotLabel::JackpotLabel(platform::ui::Text& label)
    : write_([&label](uint64_t value) { label.SetText(FormatAmount(value)); }) {}

std::string JackpotLabel::FormatAmount(uint64_t value) {
    const IConnectivity* connectivity = Collaborators::Shared().ConnectivityManager;
    if (connectivity && !connectivity->IsConnected()) return "OFFLINE";
    return Utils::FormatAsUSCurrency(value, true, true, true);
}

void JackpotLabel::Start() {
    step = DataManager::Instance().Data.remoteConfigData.JackpotIncrementalReward;
    prevJackpot = currentJackpot = currentValue = DataManager::JackpotReward();
    SetText(currentValue);
    if (platform::Runtime* runtime = platform::Runtime::Current())
        frame_ = runtime->OnUpdate([this, runtime] { Update(static_cast<float>(runtime->DeltaTime())); });
}

void JackpotLabel::Update(float deltaTime) {
    const uint64_t jackpot = DataManager::JackpotReward();
    if (jackpot == prevJackpot) {
        elapsed += deltaTime;
    } else {
        // A change from 100 to 130 takes two frames: the first sets current to 130 and previous to
        // 100, the second sets previous to 130. Both leave elapsed at 0, and the third starts
        // counting.
        prevJackpot = currentJackpot;
        currentJackpot = jackpot;
        elapsed = 0;
    }
    // A negative or NaN rate adds nothing rather than wrapping below the amount.
    const float extra = step * std::clamp(elapsed, 0.0f, 1.0f);
    // Fractions are cut: a rate of 30 after 0.55 s gives 16.5, so 16 is added.
    currentValue = currentJackpot + (extra > 0 ? static_cast<uint64_t>(extra) : 0);
    if (setText) SetText(currentValue);
}

void JackpotLabel::SetText(uint64_t value) {
    if (write_) write_(value);
}

}  // namespace orv
