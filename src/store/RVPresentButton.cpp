/*
 * Keeps a button in step with whether a rewarded ad can be shown. Update polls the ads manager and
 * hands a changed answer to SetLook, which stores it in available_ and sets the visuals; PlayAd
 * tests the same flag, so look and tap agree. The coin label is written once, in the constructor.
 */
#include "store/RVPresentButton.h"

#include <algorithm>
#include <cmath>

#include "gameui/Theme.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "store/OrvAdsManager.h"

namespace orv {

using namespace platform::ui;

RVPresentButton::RVPresentButton(std::string name) : Button(name, "Button_Blue") {
    type = Type::Sliced;
    borderScale = 0.5f;
    sizeDelta = {230, 46};
    // The fade is the disabled look; the button's own tints stay neutral.
    disabledLook = normalLook;
    Image& coin = Add<Image>(name + "Coin", "Icon_Coin");
    coin.Place({0, 0.5f}, {0, 0.5f}, {10, 0}, {36, 36});
    Text& caption = Add<Text>(name + "Caption", "WATCH A VIDEO", 14);
    caption.bold = true;
    caption.color = Theme::kGold;
    caption.Place({0, 0}, {0, 0}, {54, 4}, {170, 18});
    const int32_t coins = DataManager::HasInstance() ? DataManager::Instance().Data.remoteConfigData.RVBonusCoinAmount : 0;
    label_ = &Add<Text>(name + "Label", std::to_string(std::max(0, coins)) + " coins", 20);
    label_->bold = true;
    label_->Place({0, 0}, {0, 0}, {54, 20}, {150, 24});
    spinner_ = &Add<Image>(name + "Spinner", "Icon_Star");
    spinner_->Place({1, 0.5f}, {0.5f, 0.5f}, {-24, 0}, {26, 26});
    AddClickHandler([this] { PlayAd(); });
    // Inside a constructor the virtual call runs this class's version, so a derived class has to
    // apply its own look once its parts exist.
    SetLook(false);
}

void RVPresentButton::SetLook(bool available) {
    available_ = available;
    interactable = available;
    color = Color::White().WithAlpha(available ? 1.0f : disabledAlpha);
    spinner_->active = !available;
}

void RVPresentButton::PlayAd() {
    if (!available_) return;
    if (OrvAdsManager::instance) OrvAdsManager::instance->ShowRewardedVideo();
    // Blocks a second tap at once; a later poll in Update turns the button back on if an ad is
    // ready.
    SetLook(false);
}

void RVPresentButton::Update(float deltaTime, float unscaledDeltaTime) {
    Button::Update(deltaTime, unscaledDeltaTime);
    // fmod wraps the angle, so 350 plus a step of 27 becomes 17.
    if (spinner_->active) spinner_->rotation = std::fmod(spinner_->rotation + spinnerSpeed * unscaledDeltaTime, 360.0f);
    sinceCheck_ += unscaledDeltaTime;
    // checked_ lets the first frame through without the wait. After that the elapsed time has to
    // reach 1, so frames of 0.3 check at 1.2.
    if (checked_ && sinceCheck_ < 1) return;
    checked_ = true;
    sinceCheck_ = 0;
    const bool ready = OrvAdsManager::IsAnyAdReady();
    if (ready != available_) SetLook(ready);
}

}  // namespace orv
