#pragma once
#include <cstdint>
#include <string>

#include "lobby/SettingsServices.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"

namespace orv {

// The support mail of the settings panel and the rating prompt. On a desktop with the
// xdg-email helper the mail opens in the player's mail program with the log archive
// attached. Without it a "mailto:" link opens instead; the archive then stays in the data
// folder and an alert tells the player where it is.
class FeedbackMail {
public:
    static constexpr const char* kSubject = "Feedback for Orvanta";
    static constexpr const char* kBodyFormat =
        "Enter your feedback here...\n\n\n\n\n\n\nDevice: {0}\nVersion Number: {1}\nMinor Version: {2}\nIssue Id: {3}\n"
        "Reference Id: {4}\n";

    explicit FeedbackMail(const SettingsServices& services) : services_(services) {}

    // Starts Send.
    void OpenMailForm();
    // Builds the log archive off the main thread, then opens the mail; true when the mail
    // program got the archive attached.
    platform::Task<bool> Send();

    // The body for the live player record.
    std::string Body() const;
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    std::string MailtoUrl() const;
    // Percent-encoding of the UTF-8 text; only letters, digits and "-_.~" stay as they are.
    static std::string EscapeURL(const std::string& text);
    // The build setting ORV_SUPPORT_EMAIL.
    static std::string DefaultSupportAddress();

private:
    const SettingsServices& services_;
    platform::TaskScope tasks_;
};

}  // namespace orv
