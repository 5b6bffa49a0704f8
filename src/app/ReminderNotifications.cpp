/*
 * Connects reminders to the running game and makes their texts drawable on the in-game banner. The
 * constructor puts the manager into the game manager's slot and the destructor clears it if it
 * still holds that manager. ShowOnBanner, the callback given to the service, passes title and text
 * through BannerText, and does nothing while no banner is registered.
 */
#include "app/ReminderNotifications.h"

#include <algorithm>
#include <string_view>

#include "playerdata/Collaborators.h"
#include "playerdata/GameManager.h"

namespace orv {
namespace {

void ShowOnBanner(const platform::LocalNotification& reminder) {
    if (IInGameBanner* banner = Collaborators::Shared().OrvInnerNotificationPopUp)
        banner->NotifyReminder(ReminderNotifications::BannerText(reminder.title),
                               ReminderNotifications::BannerText(reminder.text));
}

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string ReminderNotifications::BannerText(const std::string& text) {
    static constexpr std::string_view kPictures[][2] = {{"🪙", "<sprite=0>"}, {"🌟", "<sprite=1>"}};
    static constexpr std::string_view kVariationSelector = "\uFE0F", kJoiner = "\u200D", kChains = "\u26D3";
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at);
        // Clamped so that a sequence cut off at the end of the text cannot move `at` past that
        // end.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), rest.size());
        const std::string_view character = rest.substr(0, length);
        at += length;
        bool pictured = false;
        // Both pictured emoji are four bytes long, so they must be matched before the test below
        // drops four-byte characters.
        for (const auto& [emoji, picture] : kPictures)
            if (character == emoji) {
                out += picture;
                pictured = true;
            }
        // Emoji outside the basic plane, and the broken-chain sequence with its joiner.
        if (pictured || length == 4 || character == kVariationSelector || character == kJoiner || character == kChains)
            continue;
        if (character == " " && (out.empty() || out.back() == ' ')) continue;
        out += character;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The slot keeps a plain pointer to a member, so this object must outlive its use there.
ReminderNotifications::ReminderNotifications(platform::Runtime& runtime, GameManager& gameManager, bool headless)
    : service_(runtime, headless ? nullptr : &platform::ProcessRunner::Shared(), ShowOnBanner), manager_(service_) {
    gameManager.notificationManager = &manager_;
}

ReminderNotifications::~ReminderNotifications() {
    // The game manager may already be gone at shutdown.
    if (GameManager::instance && GameManager::instance->notificationManager == &manager_)
        GameManager::instance->notificationManager = nullptr;
}

}  // namespace orv
