/*
 * Builds the rating prompt with both of its panels at once and switches between them by their
 * active flags. A static entry point tests the pacing rules against the player's review record and
 * opens the one registered instance. Star taps only change the count; submitting acts on it,
 * updates the review record and saves. Both panels leave through OnClose, which also prepares the
 * prompt for its next opening.
 */
#include "lobby/RateMePopUp.h"

#include "gameui/Theme.h"
#include "lobby/FeedbackMail.h"
#include "platform/log/Log.h"
#include "platform/native/UrlOpener.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "rules/StaticDefines.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kGold = Theme::kGold;

Text& AddLabel(Node& parent, const char* name, const std::string& text, int size, float y, float height) {
    Text& label = parent.Add<Text>(name, text, size);
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.wrap = true;
    label.Place({0.5f, 0}, {0.5f, 0.5f}, {0, y}, {520, height});
    return label;
}

}  // namespace

RateMePopUp::RateMePopUp(const SettingsServices& services, FeedbackMail& mail)
    : BasePopUp("RateMePopUp"), services_(services), mail_(mail) {
    // Build comes first: the lines below and SetStars write through the node pointers it fills.
    Build();
    instance = this;
    mainPanel->active = true;
    secondaryPanel->active = false;
    SetStars(5);
}

RateMePopUp::~RateMePopUp() {
    // A prompt constructed later may have taken over `instance`; its pointer is then left alone.
    if (instance == this) instance = nullptr;
}

void RateMePopUp::Build() {
    Image& body = content->Add<Image>("RateMePanel", "Panel");
    body.type = Image::Type::Sliced;
    body.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    body.raycastTarget = true;
    content->Stretch();

    mainPanel = &body.Add<Node>("RateMeMain");
    mainPanel->Stretch();
    Text& title = AddLabel(*mainPanel, "RateMeTitle", "ENJOYING ORVANTA?", 34, 54, 50);
    title.bold = true;
    title.color = kGold;
    AddLabel(*mainPanel, "RateMeMessage", "Tap the stars to rate the game.", 22, 104, 34);
    for (int i = 0; i < 5; ++i) {
        Button& star = mainPanel->Add<Button>("RateMeStar" + std::to_string(i), starTexture);
        star.preserveAspect = true;
        // Centred on the middle star: x runs -168, -84, 0, 84, 168, which leaves 12 units between
        // stars 72 wide.
        star.Place({0.5f, 0}, {0.5f, 0.5f}, {(i - 2) * 84.0f, 186}, {72, 72});
        star.AddClickHandler([this, i] { OnStarClick(i); });
        stars[static_cast<size_t>(i)] = &star;
    }
    starCount = &AddLabel(*mainPanel, "RateMeStarCount", "", 22, 248, 30);
    starCount->bold = true;
    escapeButton = &AddButton(*mainPanel, "RateMeLater", "LATER", "Button_Grey", {-130, 330});
    escapeButton->AddClickHandler([this] { OnLater(); });
    AddButton(*mainPanel, "RateMeSubmit", "SUBMIT", "Button_Green", {130, 330}).AddClickHandler([this] { OnSubmit(); });

    secondaryPanel = &body.Add<Node>("RateMeFeedback");
    secondaryPanel->Stretch();
    Text& sorry = AddLabel(*secondaryPanel, "RateMeFeedbackTitle", "THANK YOU!", 34, 54, 50);
    sorry.bold = true;
    sorry.color = kGold;
    AddLabel(*secondaryPanel, "RateMeFeedbackMessage",
             "We are sorry the game did not earn five stars. Tell us what to make better: your mail goes straight to "
             "the team.",
             22, 200, 120);
    AddButton(*secondaryPanel, "RateMeNoThanks", "NO THANKS", "Button_Grey", {-130, 330})
        .AddClickHandler([this] { OnLater(); });
    AddButton(*secondaryPanel, "RateMeSendFeedback", "SEND MAIL", "Button_Green", {130, 330})
        .AddClickHandler([this] { OnSendFeedback(); });
}

Button& RateMePopUp::AddButton(Node& parent, const char* name, const std::string& label, const char* picture,
                               Vec2 position) {
    Button& button = parent.Add<Button>(name, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    button.Place({0.5f, 0}, {0.5f, 0.5f}, position, {220, 60});
    AddCenteredLabel(button, std::string(name) + "Label", label, 22);
    return button;
}

void RateMePopUp::ShowRatingsPopUpIfPossible() {
    if (!instance || !DataManager::HasInstance()) return;
    DataManager& dm = DataManager::Instance();
    const RemoteConfigDataSet& rc = dm.Data.remoteConfigData;
    Review& review = dm.Data.backend.userData.review;
    const int32_t sessions = dm.Data.backend.userData.gameStats.SessionsTotal;
    const int32_t now = platform::Clock::CurrentUnixTime();
    if (!rc.IsRatingsDialogOn) return;
    if (review.ReviewPromptsSinceLastVersion > rc.MaxRatingsShowPerVersion) return;
    if (DataManager::currentSessionDrawCount < rc.MinDrawCountInSessionForRatingsToShow) return;
    // A player who has submitted a rating before waits by a separate interval from one who never
    // has.
    const int32_t interval =
        review.UserTotalReviewTimes > 0 ? rc.MinTimeBetweenRatingsShowIfReviewed : rc.MinTimeBetweenRatingsShow;
    // Widened to 64 bits before subtracting, so the difference can't overflow 32 bits.
    if (static_cast<int64_t>(now) - review.LastReviewedShowTime < interval) return;
    // The limit itself doesn't pass: with a limit of 3, the fourth session is the first to
    // qualify.
    if (sessions <= rc.SessionsUntilReviewPrompt) return;
    // Submitting any rating stores the app version, so the prompt stays away until the version
    // changes.
    if (review.LastReviewedProductVersion == instance->services_.appVersion) return;
    // Once a prompt has been counted, only session totals divisible by five pass, such as 10 or
    // 15.
    if (review.ReviewPromptsSinceLastVersion != 0 && sessions % 5 != 0) return;
    // The time and the count are noted before the connection is checked, so an attempt made
    // offline also restarts the interval.
    review.LastReviewedShowTime = now;
    review.ReviewPromptsSinceLastVersion += 1;
    // An unset checkConnection counts as offline.
    const bool online = instance->services_.checkConnection && instance->services_.checkConnection();
    if (online && !instance->isShowing) instance->PlayOpen();
}

void RateMePopUp::SetStars(int n) {
    count = n;
    starCount->SetText(std::to_string(n));
    // Stars are numbered from 1 here but stored from 0: n = 3 lights stars[0] to stars[2] and dims
    // the other two.
    for (int k = 1; k <= 5; ++k) stars[static_cast<size_t>(k - 1)]->picture = k <= n ? starTexture : starTextureDisabled;
}

void RateMePopUp::OnStarClick(int index) { SetStars(index + 1); }

std::string RateMePopUp::DefaultStorePageUrlPrefix() { return std::string(StaticDefines::storePageUrlPrefix); }

// Nothing is inserted between the two parts, so the prefix must already end where the identifier
// begins.
std::string RateMePopUp::StorePageUrl() const {
    return services_.storePageUrlPrefix + std::string(StaticDefines::androidId);
}

void RateMePopUp::OnSubmit() {
    // Four stars open the store page and close the prompt; three keep it open and swap the panels,
    // leaving the next step to the feedback buttons.
    if (count > 3) {
        const std::string url = StorePageUrl();
        platform::Log::Line("[RateMePopUp] Opening the store page " + url);
        platform::UrlOpener::Shared().Open(url);
        OnClose();
    } else {
        mainPanel->active = false;
        secondaryPanel->active = true;
    }
    // Reached from both branches: a low rating counts as a review too, and so selects the other
    // interval and blocks this version in ShowRatingsPopUpIfPossible.
    Review& review = DataManager::Instance().Data.backend.userData.review;
    review.TappedReviewButtonOrPrompt = true;
    review.UserTotalReviewTimes += 1;
    review.LastReviewedProductVersion = services_.appVersion;
    SendDataToBackend();
}

// Saves whatever the caller has already changed in the review record, so OnSubmit sets its fields
// first. A DataManager must exist, as it isn't tested here.
void RateMePopUp::SendDataToBackend() {
    DataManager& dm = DataManager::Instance();
    dm.Data.backend.userData.review.ReviewPromptsSinceLastVersion += 1;
    dm.SaveGameInfo(false, true);
}

void RateMePopUp::OnSendFeedback() {
    mail_.OpenMailForm();
    OnClose();
}

void RateMePopUp::OnLater() { OnClose(); }

void RateMePopUp::OnClose() {
    // The same object is opened again later, so the reset belongs to the closing callback;
    // otherwise the feedback panel or an old star count would greet the player.
    Close([this] {
        mainPanel->active = true;
        secondaryPanel->active = false;
        SetStars(5);
    });
}

void RateMePopUp::OnShow() { SendDataToBackend(); }

}  // namespace orv
