/*
 * Runs the banner as a small state machine. Tick adds the frame time to `timer`, compares the
 * connection with the last one seen, and hands over to RunState, which draws the current state by
 * its progress and moves on when its duration is over. Stake and connection events step in through
 * Extend and SetDefault, which restart the timer in a growing or collapsing state. The amount
 * comes from the JackpotLabel base and reaches the texts through WriteAmount, where isExtended
 * picks the text it goes to.
 */
#include "rewards/GamePlayLiveJackpotScreen.h"

#include <algorithm>

#include "gameui/TablePictures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

using namespace platform::ui;

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// WriteAmount needs both texts, which the body adds only after the base is built, so the callback
// must not run before the constructor ends. The curves are read with progress 0 to 1: of a 6 s
// state the first fades in over 0.48 s and out from 5.52 s.
GamePlayLiveJackpotScreen::GamePlayLiveJackpotScreen(Node& parent, float scale)
    : JackpotLabel([this](uint64_t value) { WriteAmount(value); }),
      firstPartAlphaChange{{0, 0}, {0.08f, 1, Ease::EaseOut}, {0.92f, 1}, {1, 0, Ease::EaseIn}},
      animCurve3{{0, 1}, {0.5f, 0, Ease::EaseIn}, {1, 1, Ease::EaseOut}},
      elementOpen{{0, 0}, {1, 1, Ease::EaseInOut}},
      elementClose{{0, 1}, {1, 0, Ease::EaseInOut}},
      scale_(scale) {
    root = &parent.Add<Image>(kName, TablePictures::kLcd);
    root->type = Image::Type::Sliced;
    root->borderScale = 1.2f;
    root->clipChildren = true;
    root->Place({1, 0}, {1, 0}, {0, 0}, {width, size});
    label = &root->Add<Text>(kLabel, "", kFontSize);
    label->bold = true;
    label->vAlign = Text::VAlign::Middle;
    label->richText = false;
    label2 = &root->Add<Text>(kLabel2, "", kFontSize);
    label2->bold = true;
    label2->hAlign = Text::HAlign::Center;
    label2->vAlign = Text::VAlign::Middle;
    label2->richText = false;
    Lay(size, labelSize, defaultTopMargins[0]);
}

GamePlayLiveJackpotScreen::~GamePlayLiveJackpotScreen() = default;

bool GamePlayLiveJackpotScreen::Online() {
    // With no connectivity manager the banner counts as online.
    const IConnectivity* connectivity = Collaborators::Shared().ConnectivityManager;
    return connectivity == nullptr || connectivity->IsConnected();
}

void GamePlayLiveJackpotScreen::Start() {
    // Adds to the field itself, so Start is meant for one call per banner; a second would add the
    // extra height again.
    labelSizeShrinked += topLabelIpadAdditionalSize * Screen::AspectFactor();
    label2->SetText("");
    label->color = red;
    Lay(size, labelSize, defaultTopMargins[0]);
    setText = false;
    prevJackpot = currentJackpot = currentValue = DataManager::JackpotReward();
    isOffline = !Online();
    denomination_ = EventManager::OnDenominationChange.Subscribe(this, [this] { OnDenominationBetIndexChange(); });
    betIndex_ = EventManager::OnBetIndexChange.Subscribe(this, [this] { OnDenominationBetIndexChange(); });
    connection_ = EventManager::OnConnectionStatusChange.Subscribe(this, [this](bool connected) { OnConnectionStatusChange(connected); });
    // A stake set before Start raises no event here, so it is looked up once.
    if (DataManager::playerQualifyForJackpot()) Extend();
    if (platform::Runtime* runtime = platform::Runtime::Current())
        frame_ = runtime->OnUpdate([this, runtime] { Tick(static_cast<float>(runtime->DeltaTime())); });
}

void GamePlayLiveJackpotScreen::Extend() {
    timer = 0;
    currentAnimation = Animation::ScaleUp;
    isExtended = true;
}

void GamePlayLiveJackpotScreen::SetDefault() {
    timer = 0;
    currentAnimation = Animation::ScaleDown;
    isExtended = false;
    label2->SetText("");
}

void GamePlayLiveJackpotScreen::OnDenominationBetIndexChange() {
    const bool qualifies = DataManager::playerQualifyForJackpot();
    // Acts only when the qualification flips, so going from one qualifying stake to another does
    // not restart the growth.
    if (!isExtended && qualifies)
        Extend();
    else if (isExtended && !qualifies)
        SetDefault();
}

void GamePlayLiveJackpotScreen::OnConnectionStatusChange(bool isConnected) {
    // The news of a reconnection may come before the next frame sees it: extend here too,
    // or a qualified player would be left on the inactive cycle.
    if (isConnected && isOffline && DataManager::playerQualifyForJackpot()) Extend();
    isOffline = !isConnected;
}

void GamePlayLiveJackpotScreen::Tick(float deltaTime) {
    timer += deltaTime;
    const bool online = Online();
    // Whichever sees the reconnection first, this line or the event, leads to isOffline being
    // cleared, so the other does not restart the growth.
    if (isOffline && online && DataManager::playerQualifyForJackpot()) Extend();
    isOffline = !online;
    // The two states left out are the offline one and the way to it. Without them each frame would
    // start the collapse afresh and return before RunState could finish it.
    if (isOffline && currentAnimation != Animation::OfflineInactive && currentAnimation != Animation::ScaleDown) {
        // Collapses from where it is: a banner extended for longer than the scale time at once.
        currentAnimation = Animation::ScaleDown;
        isExtended = false;
        return;
    }
    RunState(deltaTime);
}

void GamePlayLiveJackpotScreen::RunState(float deltaTime) {
    float duration = 0;
    Animation next = currentAnimation;
    switch (currentAnimation) {
        case Animation::OfflineInactive:
            duration = duration1;
            next = isOffline ? Animation::OfflineInactive : Animation::BetTextAnimation;
            break;
        case Animation::BetTextAnimation:
            duration = duration2;
            next = Animation::CoinAnimationInactive;
            break;
        case Animation::CoinAnimationInactive:
            duration = duration4;
            next = Animation::OfflineInactive;
            break;
        case Animation::ScaleUp:
            duration = duration3;
            next = Animation::CoinAnimationActive;
            break;
        case Animation::ScaleDown:
            duration = duration3;
            next = Animation::OfflineInactive;
            break;
        // Has no duration, so time alone does not end this state.
        case Animation::CoinAnimationActive:
            break;
    }
    // 3 s into a 6 s state gives 0.5; a zero duration gives 0 and is never divided by.
    const float p = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 0;
    switch (currentAnimation) {
        case Animation::OfflineInactive:
            Lay(size, labelSize, defaultTopMargins[0]);
            label->hAlign = Text::HAlign::Center;
            Show(isOffline ? offlineText : inactiveText, label->color, firstPartAlphaChange.Evaluate(p));
            label2->SetText("");
            break;
        case Animation::BetTextAnimation:
            // The left margin slides from 80 to -500, so at half time it is 80 - 580 x 0.5 = -210.
            Lay(size, labelSize, longTextLeftPadingStart + (longTextLeftPadingEnd - longTextLeftPadingStart) * p);
            label->hAlign = Text::HAlign::Left;
            Show(inactiveLongText, red, 1);
            label2->SetText("");
            break;
        case Animation::CoinAnimationInactive:
            Lay(size, labelSize, defaultTopMargins[0]);
            label->hAlign = Text::HAlign::Center;
            label->fontSize = kFontSize;
            label->SetAlpha(1);
            Update(deltaTime);
            SetText(currentValue);
            break;
        case Animation::ScaleUp:
            Grow(elementOpen.Evaluate(p), red, green, p);
            break;
        case Animation::ScaleDown:
            Grow(elementClose.Evaluate(p), green, red, p);
            break;
        case Animation::CoinAnimationActive:
            Lay(sizeExtended(), labelSizeShrinked, defaultTopMargins[0]);
            label->hAlign = Text::HAlign::Center;
            Show(activeText, green, 1);
            Update(deltaTime);
            SetText(currentValue);
            break;
    }
    // Tested after drawing, so the last frame of a state is drawn at full progress before the next
    // one begins.
    if (duration > 0 && p >= 1) {
        currentAnimation = next;
        timer = 0;
    }
}

void GamePlayLiveJackpotScreen::WriteAmount(uint64_t value) {
    if (isExtended) {
        label->SetText(activeText);
        label2->SetText(FormatAmount(value));
        label2->color = red;
    } else {
        label->SetText(FormatAmount(value));
        label2->SetText("");
    }
}

void GamePlayLiveJackpotScreen::Lay(float height, float labelHeight, float leftMargin) {
    root->sizeDelta = {width, height};
    const float room = root->Parent()->Size().y;
    // A banner of 144 at scale 0.42 needs 60.48; in a room of 43 it gets 43 / 144, about 0.3,
    // while one of 84 needs 35.28 and keeps 0.42. A parent without height leaves the scale alone.
    const float fit = room > 0 && height * scale_ > room ? room / height : scale_;
    root->scale = {fit, fit};
    const float top = defaultTopMargins[1], right = defaultTopMargins[2];
    label->SetAnchors({0, 0}, {1, 0});
    label->pivot = {0, 0};
    label->anchoredPosition = {leftMargin, top};
    // The label is anchored to both sides, so a negative margin makes it wider and its right edge
    // stays put.
    label->sizeDelta = {-(leftMargin + right), labelHeight - top - defaultTopMargins[3]};
    label2->SetAnchors({0, 0}, {1, 1});
    label2->pivot = {0.5f, 0.5f};
    label2->SetOffsets({0, labelHeight}, {0, 0});
}

// The curve value `a` sizes the banner and runs from 1 to 0 on a collapse, while `p` runs from 0
// to 1 both ways and drives colour and fading.
void GamePlayLiveJackpotScreen::Grow(float a, Color from, Color to, float p) {
    const float extra = (sizeExtended() - size) * a;
    Lay(size + extra, labelSizeShrinked + a * (labelSize - labelSizeShrinked), defaultTopMargins[0]);
    label->hAlign = Text::HAlign::Center;
    label->color = Mix(from, to, p);
    label->SetAlpha(animCurve3.Evaluate(p));
    label2->SetAlpha(animCurve3.Evaluate(p));
    // animCurve3 is at 0 halfway, so the old texts go while they cannot be seen.
    if (p > 0.5f) {
        label->SetText("");
        label2->SetText("");
    }
}

void GamePlayLiveJackpotScreen::Show(const std::string& text, Color color, float alpha) {
    label->fontSize = currentAnimation == Animation::CoinAnimationActive ? kActiveFontSize : kFontSize;
    label->SetText(text);
    label->color = color;
    // Set after the colour, which brings an alpha of its own.
    label->SetAlpha(alpha);
    label2->SetAlpha(1);
}

}  // namespace orv
