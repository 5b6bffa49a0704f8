/*
 * Shows short banners and closes them by timer. The Notify methods differ only in the texts and
 * picture they hand to PresentationOption, which fills the one set of nodes, shows it and starts a
 * timer. Two of them are also triggered from inside: the winners event announces a jackpot, and
 * Update watches for the calendar turning claimable. The constructor puts the banner in two shared
 * slots, which the destructor gives back.
 */
#include "rewards/OrvInnerNotificationPopUp.h"

#include <vector>

#include "gameui/Theme.h"
#include "gameui/Utils.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "rewards/CalendarRewardDataExtension.h"
#include "rules/EnumExtensions.h"

namespace orv {

using namespace platform::ui;

OrvInnerNotificationPopUp::OrvInnerNotificationPopUp() : BasePopUp("OrvInnerNotificationPopUp") {
    // A banner: no dimmer, the page below stays usable.
    darkOverlay->active = false;
    overlayAlpha = 0;
    darkOverlay->raycastTarget = false;
    content->Place({0.5f, 0}, {0.5f, 0}, {0, 16}, {760, 96});
    Image& panel = content->Add<Image>("BannerPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.45f;
    panel.Stretch();
    image = &panel.Add<Image>("BannerIcon", spriteAtlas[0]);
    image->preserveAspect = true;
    image->Place({0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64});
    titleLabel = &panel.Add<Text>("BannerTitle", "", 22);
    titleLabel->bold = true;
    titleLabel->color = Theme::kGold;
    titleLabel->hAlign = Text::HAlign::Center;
    titleLabel->Stretch(92, 12, 16, 52);
    subtext = &panel.Add<Text>("BannerSubtext", "", 16);
    subtext->wrap = true;
    subtext->hAlign = Text::HAlign::Center;
    subtext->Stretch(92, 44, 16, 8);

    instance = this;
    Collaborators::Shared().OrvInnerNotificationPopUp = this;
    winners_ = EventManager::OnJackpotWinnersChanged.Subscribe(this, [this] { OnJackpotWinnersChanged(); });
}

// Each slot is cleared only if it still points here, so destroying an older banner does not
// unregister a newer one that took its place.
OrvInnerNotificationPopUp::~OrvInnerNotificationPopUp() {
    if (instance == this) instance = nullptr;
    if (Collaborators::Shared().OrvInnerNotificationPopUp == this) Collaborators::Shared().OrvInnerNotificationPopUp = nullptr;
}

void OrvInnerNotificationPopUp::NotifyHourlyBonusReady() {
    // The configured count is signed. Zero or less shows as 0, since a negative number cast to
    // unsigned would read as a huge bonus.
    const int32_t coins = DataManager::Instance().Data.remoteConfigData.BonusCoins;
    PresentationOption("<sprite=8> HOURLY BONUS READY <sprite=8>",
                       "Your Hourly Bonus is ready. Go to the Store to claim your <sprite=0>" +
                           Utils::FormatAsUSCurrency(coins > 0 ? static_cast<uint64_t>(coins) : 0, false, false,
                                                     false) +
                           " Bonus now!",
                       0);
}

void OrvInnerNotificationPopUp::NotifyHourlyBonusClaimRefused() {
    PresentationOption(kBonusRefusedTitle, kBonusRefusedText, 0);
}

void OrvInnerNotificationPopUp::NotifyCalendarBonusReady() {
    PresentationOption("<sprite=18> DAILY BONUS READY <sprite=18>",
                       "Your Daily Bonus Calendar is ready to be claimed! Claim your Daily Bonus from the Lobby now!",
                       1);
}

// The amount is in cents: 123456 reads as $1,234.56.
void OrvInnerNotificationPopUp::NotifyJackpotWin(uint64_t winAmount, GameMode gameMode) {
    PresentationOption("<sprite=7> MEGA JACKPOT WON <sprite=7>",
                       "<sprite=7> A Player has won " + Utils::FormatAsUSCurrency(winAmount, true, true, true) +
                           " playing " + EnumExtensions::GetDescription(gameMode) + "!",
                       2);
}

void OrvInnerNotificationPopUp::NotifyEpicJackpotStart() {
    PresentationOption("<sprite=19> $12,000 Epic Jackpot Weekend now Live! <sprite=19>",
                       "Play and win with $12,000 minimum Epic Jackpots all weekend. Live Now!", 3);
}

void OrvInnerNotificationPopUp::NotifyReminder(const std::string& title, const std::string& text) {
    PresentationOption(title, text, 0);
}

// Announces the front entry alone, which is the newest win, however many entries changed. An
// emptied list shows nothing.
void OrvInnerNotificationPopUp::OnJackpotWinnersChanged() {
    if (!DataManager::HasInstance()) return;
    const auto& winners = DataManager::Instance().jackpotWinEvents;
    if (winners.empty()) return;
    NotifyJackpotWin(winners.front().winAmount, static_cast<GameMode>(winners.front().gameMode));
}

// Reacts to the change from not claimable to claimable, not to the state itself. As
// calendarIsClaimable starts true, a calendar already claimable at launch brings no banner; it
// must first be seen as not claimable.
void OrvInnerNotificationPopUp::Update(float deltaTime, float unscaledDeltaTime) {
    BasePopUp::Update(deltaTime, unscaledDeltaTime);
    if (!DataManager::HasInstance()) return;
    const bool claimable = CalendarRewardDataExtension::isClaimableNow();
    if (claimable != calendarIsClaimable && claimable) NotifyCalendarBonusReady();
    // Stored after the comparison, which needs the value from the previous Update.
    calendarIsClaimable = claimable;
}

// The last argument is an index into spriteAtlas; one past its end keeps the picture of the banner
// before.
void OrvInnerNotificationPopUp::PresentationOption(const std::string& title, const std::string& text, size_t sprite) {
    titleLabel->SetText(title);
    subtext->SetText(text);
    if (sprite < spriteAtlas.size()) image->picture = spriteAtlas[sprite];
    Show(true);
    platform::Runtime* runtime = platform::Runtime::Current();
    // Without a runtime there is no timer, so the banner stays up until something else closes it.
    if (!runtime) return;
    // Finished timers are dropped here, so the list does not grow with every banner shown.
    std::erase_if(closeTimers_, [](const platform::Runtime::Registration& timer) { return !timer.Active(); });
    // Timers already running are left alone: with a banner at 0 s and another at 1 s, the first
    // timer closes both at 2 s.
    closeTimers_.push_back(runtime->After(showDuration, [this] { Close({}); }));
}

}  // namespace orv
