#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Color.h"
#include "platform/ui/Curve.h"
#include "platform/ui/Vec2.h"
#include "playerdata/EventSubscription.h"
#include "rewards/JackpotLabel.h"

namespace orv::platform::ui {
class Image;
class Node;
class Text;
}  // namespace orv::platform::ui

namespace orv {

// The table's live jackpot banner: whether the current stake plays for the jackpot. Not
// qualified it cycles "INACTIVE", a marquee telling the stake to play and the running
// amount; qualified it grows to "ACTIVE" over the running amount; offline it collapses to
// "OFFLINE". Its amount moves in whole-second steps (step stays 0). Sizes are in banner
// units; the banner's node is scaled to fit its place. Main thread only.
//
// Stable node names: "JackpotBanner", its texts "JackpotBannerLabel" and "JackpotBannerLabel2".
class GamePlayLiveJackpotScreen : public JackpotLabel {
public:
    enum class GamePlayLiveJackpotScreenAnimation {
        OfflineInactive = 0,
        ScaleUp = 1,
        ScaleDown = 2,
        BetTextAnimation = 3,
        CoinAnimationActive = 4,
        CoinAnimationInactive = 5,
    };
    using Animation = GamePlayLiveJackpotScreenAnimation;

    static constexpr const char* kName = "JackpotBanner";
    static constexpr const char* kLabel = "JackpotBannerLabel";
    static constexpr const char* kLabel2 = "JackpotBannerLabel2";
    static constexpr int kFontSize = 64;
    static constexpr int kActiveFontSize = 40;

    // Builds the banner under `parent`, anchored at its top right and scaled by `scale`, or
    // less while it would be taller than the parent (the grown banner stays in its band).
    GamePlayLiveJackpotScreen(platform::ui::Node& parent, float scale);
    ~GamePlayLiveJackpotScreen();
    GamePlayLiveJackpotScreen(const GamePlayLiveJackpotScreen&) = delete;
    GamePlayLiveJackpotScreen& operator=(const GamePlayLiveJackpotScreen&) = delete;

    // The banner's own start-up; from then on it runs every frame of the current runtime.
    void Start();
    void Tick(float deltaTime);

    void Extend();
    void SetDefault();
    void OnDenominationBetIndexChange();
    void OnConnectionStatusChange(bool isConnected);
    float sizeExtended() const { return size + extendedAdditionalHeight; }

    platform::ui::Image* root = nullptr;
    platform::ui::Text* label = nullptr;
    platform::ui::Text* label2 = nullptr;
    platform::ui::Color red = platform::ui::Color::FromBytes(255, 70, 70);
    platform::ui::Color green = platform::ui::Color::FromBytes(110, 255, 130);
    std::string inactiveLongText = "Bet $1 or More & Bet 5 to Activate";
    std::string activeText = "ACTIVE";
    std::string inactiveText = "INACTIVE";
    std::string offlineText = "OFFLINE";
    float longTextLeftPadingStart = 80;
    float longTextLeftPadingEnd = -500;
    platform::ui::Curve firstPartAlphaChange;
    platform::ui::Curve animCurve3;
    platform::ui::Curve elementOpen;
    platform::ui::Curve elementClose;
    float duration1 = 6;
    float duration2 = 6;
    float duration3 = 2;
    float duration4 = 10;
    float labelSize = 74;
    float labelSizeShrinked = 42;
    float size = 84;
    float extendedAdditionalHeight = 60;
    float topLabelIpadAdditionalSize = 20;
    float width = 1000;
    // Left, top, right, bottom.
    float defaultTopMargins[4] = {0, 4, 0, 4};

    float timer = 0;
    Animation currentAnimation = Animation::OfflineInactive;
    bool isExtended = false;
    bool isOffline = false;

private:
    static bool Online();
    void WriteAmount(uint64_t value);
    void RunState(float deltaTime);
    // Banner height, label height and the label's left margin.
    void Lay(float height, float labelHeight, float leftMargin);
    void Grow(float curveValue, platform::ui::Color from, platform::ui::Color to, float p);
    void Show(const std::string& text, platform::ui::Color color, float alpha);

    float scale_ = 1;
    platform::Runtime::Registration frame_;
    EventSubscription denomination_;
    EventSubscription betIndex_;
    EventSubscription connection_;
};

}  // namespace orv
