/*
 * Plans the local reminders that bring a player back to the game. Each time login data has loaded,
 * after a delay if a runtime exists, it cancels all planned notifications and builds the set again
 * from the player's data and the remote configuration. All of them pass through
 * ScheduleNotification, which numbers them, and SetupAndroidNotification, which turns the delay
 * into a point in time and hands it to the notification service.
 */
#include "telemetry/NotificationManager.h"

#include <string_view>

#include "platform/time/Clock.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {
namespace {

constexpr const char* kProductName = "Orvanta";

std::string ReplaceFirstArgument(std::string text, std::string_view value) {
    constexpr std::string_view kArgument = "{0}";
    // Replaces every "{0}", not just the first. The search resumes behind the inserted value, so a
    // value that itself contains "{0}" is not expanded again and the loop ends. With the value
    // "500", "Collect your 🪙{0} Coin Bonus!" becomes "Collect your 🪙500 Coin Bonus!".
    for (size_t at = text.find(kArgument); at != std::string::npos; at = text.find(kArgument, at + value.size()))
        text.replace(at, kArgument.size(), value);
    return text;
}

}  // namespace

NotificationManager::NotificationManager(platform::LocalNotifications& service) : service_(service) {
    loginDataLoaded_ = EventManager::OnLoginDataLoaded.Subscribe(this, [this] {
        // Without a current runtime there is no timer to wait on, so the set-up runs at once.
        if (platform::Runtime* runtime = platform::Runtime::Current())
            loginDelay_ = runtime->After(kLoginDelaySeconds, [this] { SetupLocalNotifications(); });
        else
            SetupLocalNotifications();
    });
    service_.RequestPermission();
}

void NotificationManager::ClearNotifications() { service_.CancelAll(); }

void NotificationManager::SetupLocalNotifications() {
    // Comes before the check of the player's setting, so that switching notifications off also
    // removes those planned earlier. It also keeps a repeated login from planning everything
    // twice.
    ClearNotifications();
    const GameInfo& data = DataManager::Instance().Data;
    if (!data.localSettings.appSettings.NotificationState) return;

    const RemoteConfigDataSet& config = data.remoteConfigData;
    const std::string bonusCoins = std::to_string(config.BonusCoins);
    const std::string secondDayGrant = std::to_string(config.SecondDayCoinGrant);
    const std::string lapsedGrant = std::to_string(config.LapsedPlayerCoinGrant);
    // Shared by reference through the calls below. A reminder that is skipped uses up no number,
    // so the daily bonus gets 4 if all three conditional ones before it are planned and 1 if none
    // is.
    int badge = 1;

    const int64_t now = platform::Clock::CurrentUnixTime();
    const bool canClaimBonus = DataManager::CanClaimHourlyBonus();
    // Seconds until the hourly bonus can be claimed, or 0 if it can be claimed now. With 1800
    // seconds left, the bonus reminder comes after 1920 seconds and the calendar reminder ONE_DAY
    // later than that.
    const int64_t bonusRemaining = canClaimBonus ? 0 : DataManager::HourlyBonusClaimTime() - now;
    const auto schedule = [&](int64_t delay, const std::string& body, const std::string& title) {
        ScheduleNotification(delay, body, badge, title);
    };

    if (!canClaimBonus)
        schedule(bonusRemaining + 120, ReplaceFirstArgument("Collect your 🪙{0} Coin Bonus!", bonusCoins),
                 "🌟 HOURLY BONUS READY! 🌟");
    const int64_t secondDayDelay = data.backend.appData.InstallTime + ONE_DAY - now;
    // Planned only while the gift is unclaimed and its time lies ahead. Once ONE_DAY has passed
    // since the install the delay is below 1 and the reminder is left out.
    if (data.backend.adPresentation.SecondDayCoinClaimTime == 0 && secondDayDelay >= 1)
        schedule(secondDayDelay, ReplaceFirstArgument("Claim your New 🪙{0} Coin Gift!", secondDayGrant),
                 "🎁NEW COIN GIFT!🎁");
    const int64_t epicStart = DataManager::EpicJackpotStartTime();
    // A start that has passed, or is exactly now, gets no reminder.
    if (epicStart > now)
        schedule(epicStart - now, "💸 $12k Minimum Epic Jackpots all Weekend starts now! 💸",
                 "🏆 $12k EPIC JACKPOTS LIVE! 🏆");
    // From here on the reminders are planned unconditionally. Their delays count from this run, so
    // each new login pushes them back.
    schedule(ONE_DAY, "Collect your DAILY BONUS Coins! ⛓️‍💥 Don't break on your streak!", "🗓️DAILY BONUS READY!🗓️");
    schedule(bonusRemaining + ONE_DAY + 120, "Collect your 🗓️ Calendar Bonus 🗓️ now before you break your streak!",
             "⛓️‍💥Don't lose your streak!⛓️‍💥");
    schedule(2 * ONE_DAY, "Get your FREE Credits and win with BIG JACKPOTS!", "🎆 MEGA JACKPOTS ACTIVE! 🎆");
    schedule(3 * ONE_DAY, "🎰 Collect, play, and WIN NOW! 🎰", "💰Free Coins await!💰");
    schedule(4 * ONE_DAY, "FREE COIN BONUSES await! Collect and play!", "📫 Collect Your BONUSES! 📫");
    schedule(5 * ONE_DAY, "😊Play Video Poker now and get some big wins!😊", "🍀Today is your lucky day!🍀");
    schedule(6 * ONE_DAY, "🙌 Your FREE Coin Bonus is waiting for you! 💸 Don't lose out!", "💸 Don't lose your Coins! 💸");
    // The delay and the amount come from the remote configuration. The badge number follows the
    // order of the calls, not the delivery time, so it does not depend on this delay.
    schedule(config.LapsedPlayerDuration,
             ReplaceFirstArgument("FREE 🪙{0} COIN GIFT 🎁 ADDED! Come back and CLAIM NOW!", lapsedGrant),
             ReplaceFirstArgument("🪙{0} COIN GIFT!🪙", lapsedGrant));
    schedule(10 * ONE_DAY, "See who is hitting it big! 🎆 Play Video Poker now and get some big wins!",
             "🎆 MEGA JACKPOTS WINNERS! 🎆");
    schedule(14 * ONE_DAY, "🎰 Collect, play, and WIN NOW! 🎰", "💰Free Coins await!💰");
    schedule(17 * ONE_DAY, "Come back and play! 🃏Free Coins and Big Wins await!", "😞 It has been a while! 😞");
    schedule(21 * ONE_DAY, "Who doesn't like free stuff! 🙌 Get yours now!", "💵Collect FREE Credits!💵");
    schedule(24 * ONE_DAY, "Shuffle the cards and have a BLAST 🚀 with Orvanta!", "🚀 Shuffle and Play! 🚀");
    schedule(28 * ONE_DAY, "🃏 Start playing and start winning!  🃏", "♥️♠️ The Cards are Waiting! ♣️♦️");
    schedule(30 * ONE_DAY, "Play now and be ready for your next trip to the casino! 🏦", "☄️Play and win BIG! ☄️");
    schedule(35 * ONE_DAY, "Collect, play, and WIN!", "🙌 FREE COIN Bonus Awaits! 🙌");
    schedule(40 * ONE_DAY, "Get your FREE Credits and win with BIG JACKPOTS!", "🎆 MEGA JACKPOTS ACTIVE! 🎆");
    schedule(45 * ONE_DAY, "Come back and play! 🃏Free Coins and Big Wins await!", "😞 It has been a while! 😞");
}

void NotificationManager::ScheduleNotification(int64_t delaySeconds, const std::string& messageTemplate,
                                               int& badgeNumber, const std::string& title) {
    // The caller's counter moves on while this notification keeps the old value, so numbers are
    // consecutive. The coin texts have had their "{0}" filled in already; one still present in a
    // body stands for the product name. Titles are passed on unchanged.
    const int number = badgeNumber++;
    SetupAndroidNotification(delaySeconds, number, ReplaceFirstArgument(messageTemplate, kProductName), title);
}

void NotificationManager::SetupAndroidNotification(int64_t delaySeconds, int badgeNumber, const std::string& alertBody,
                                                   const std::string& title) {
    // Done before every Schedule call, because the notification names this channel and Android
    // shows none whose channel does not exist.
    service_.RegisterChannel({kChannelId, "Default Channel", "Generic notifications", 4});
    // A moment already past becomes two seconds from now; a delay of 0 stays as it is.
    if (delaySeconds < 0) delaySeconds = 2;
    service_.Schedule({title, alertBody, "icon_small", "icon_large", platform::Clock::NowUnixSeconds() + delaySeconds,
                       badgeNumber, kChannelId});
}

}  // namespace orv
