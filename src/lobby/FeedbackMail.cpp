/*
 * Builds a support mail from player and device data and offers it by one of two routes. Send first
 * awaits the log archive and tries a desktop composer that can attach it; if there is no archive
 * or the composer can't take it, a mailto link with the same subject and text is opened. In that
 * case an archive that was made is named in an alert, so the player can attach it by hand.
 */
#include "lobby/FeedbackMail.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/log/Log.h"
#include "platform/native/DesktopMail.h"
#include "platform/native/UrlOpener.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"
#include "telemetry/OrvLogger.h"

namespace orv {

namespace {

// Replaces the first match only, so a placeholder that stands twice in the text keeps its second
// copy.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

}  // namespace

std::string FeedbackMail::DefaultSupportAddress() { return ORV_SUPPORT_EMAIL; }

std::string FeedbackMail::Body() const {
    const UserData& user = DataManager::Instance().Data.backend.userData;
    // 12.34 becomes 1234; rounding matters because the product can land just under a whole number,
    // and a negative total counts as 0.
    const auto cents = static_cast<uint64_t>(std::llround(std::max(0.0, static_cast<double>(user.gameStats.IapTotalPurchaseAmount)) * 100));
    std::string minor = services_.formatCents ? services_.formatCents(cents) : std::to_string(cents);
    std::erase(minor, '.');
    std::string body = kBodyFormat;
    body = Replace(body, "{0}", services_.deviceModel);
    body = Replace(body, "{1}", services_.versionText);
    body = Replace(body, "{2}", minor);
    body = Replace(body, "{3}", std::to_string(user.LegacyUserId));
    body = Replace(body, "{4}", services_.playerId ? services_.playerId() : "");
    return body;
}

std::string FeedbackMail::EscapeURL(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken unsigned: isalnum is undefined for most negative values, and the shift below
    // must yield an index of 0 to 15. A space becomes %20, and a two-byte UTF-8 letter becomes two
    // escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FeedbackMail::MailtoUrl() const {
    return "mailto:" + services_.supportAddress + "?subject=" + EscapeURL(kSubject) + "&body=" + EscapeURL(Body());
}

void FeedbackMail::OpenMailForm() { tasks_.Start(Send(), "support mail"); }

platform::Task<bool> FeedbackMail::Send() {
    std::optional<std::filesystem::path> archive;
    if (OrvLogger* logger = OrvLogger::Instance()) {
        auto bytes = logger->ArchiveLogsAsync();
        // The path is kept only if packing succeeded; an empty archive skips the composer and,
        // later, the alert.
        if (co_await std::move(bytes)) archive = logger->zipLocation();
    }
    platform::DesktopMail mail(platform::ProcessRunner::Shared());
    if (archive && mail.CanAttach() &&
        mail.Compose({services_.supportAddress, kSubject, Body(), *archive})) {
        platform::Log::Line("[FeedbackMail] Mail composer was opened with " + archive->string());
        co_return true;
    }
    platform::UrlOpener::Shared().Open(MailtoUrl());
    if (!archive) co_return false;
    platform::Log::Line("[FeedbackMail] The log archive is kept at " + archive->string());
    GameManager::ShowAlert("Support Mail", "Please attach the log archive to your mail:\n" + archive->string(), false,
                           [] {}, [] {});
    co_return false;
}

}  // namespace orv
