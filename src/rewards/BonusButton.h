#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace orv::platform::ui {
class Animator;
class Button;
class Text;
}  // namespace orv::platform::ui

namespace orv {

class CoinGranter;

// The hourly bonus button of the lobby's store view (isInStore) and of the table: the
// countdown while the bonus waits, the ready look once it can be claimed, and the claim
// through the backend client, whose reload brings the credited coins and the new claim
// time. The scene sets the parts before the first Start(). Main thread only.
class BonusButton : public platform::ui::Node {
public:
    explicit BonusButton(std::string name = {});
    ~BonusButton() override;

    // A bonus button with the stock look under `parent`: the coin with its glow, the
    // two-line label over `readyPicture` or `timerPicture`, laid out for `width`; the
    // caller places and starts it.
    static BonusButton& AddTo(platform::ui::Node& parent, const std::string& name, bool isInStore,
                              const std::string& readyPicture, const std::string& timerPicture, float width);
    // The same look given to a button of a derived kind; returns `bonus`.
    static BonusButton& Dress(BonusButton& bonus, bool isInStore, const std::string& readyPicture,
                              const std::string& timerPicture, float width);

    CoinGranter* coinAttractorPlayer = nullptr;
    platform::ui::Node* vfx = nullptr;
    platform::ui::Button* button = nullptr;
    platform::ui::Text* text = nullptr;
    std::string onTimerBG;
    std::string readyBG;
    platform::ui::Animator* animator = nullptr;
    platform::ui::Node* coinImage = nullptr;
    float disabledAlpha = 1;
    bool isInStore = false;

    // The label while a claim is in flight and the next claim time is not known yet.
    static constexpr const char* kClaimingText = "Collecting\n...";

    // Claimable and no claim in flight.
    static bool canClaim();
    // The label while the button is not ready: the countdown, or kClaimingText during a claim.
    static std::string WaitingText();
    static uint64_t BonusCoins();

    // Remembers the coin image's place and draws the current state; wires the tap.
    void Start();
    void UpdateButtonState(bool canClaim);
    void ClaimBonus();
    void Update(float deltaTime, float unscaledDeltaTime) override;

    bool previousClaimStatus = false;

private:
    bool wasDue_ = false;  // the claim time had passed at the last frame
    bool claimStarted_ = false;  // the last ClaimBonus started a claim
    platform::ui::Vec2 coinPosition_;
    platform::ui::Vec2 coinScale_{1, 1};
    // Cleared when the button goes, so a late claim completion leaves it alone.
    std::shared_ptr<BonusButton*> self_;
};

}  // namespace orv
