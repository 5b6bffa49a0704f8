#pragma once
#include <array>
#include <string>

#include "gameui/BasePopUp.h"
#include "lobby/SettingsServices.h"

namespace orv {

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

class FeedbackMail;

// The rating prompt: one to five stars; four or five open the game's store page, fewer
// turn the prompt to its feedback panel, which offers the support mail. The remote
// configuration paces it (ShowRatingsPopUpIfPossible).
//
// Stable node names: "RateMeStar0" ... "RateMeStar4", "RateMeStarCount", "RateMeSubmit",
// "RateMeLater", and on the feedback panel "RateMeSendFeedback", "RateMeNoThanks".
class RateMePopUp : public BasePopUp {
public:
    RateMePopUp(const SettingsServices& services, FeedbackMail& mail);
    ~RateMePopUp() override;

    inline static RateMePopUp* instance = nullptr;

    platform::ui::Node* mainPanel;
    platform::ui::Node* secondaryPanel;
    platform::ui::Text* starCount;
    std::array<platform::ui::Image*, 5> stars{};
    std::string starTexture = "Icon_Star";
    std::string starTextureDisabled = "RateMe_StarOff";
    int count = 5;

    // Runs every pacing test of the remote configuration in order and, when all pass,
    // notes the showing and opens the prompt if the device is online. Nothing without an
    // instance.
    static void ShowRatingsPopUpIfPossible();

    void SetStars(int n);
    void OnStarClick(int index);
    void OnSubmit();
    void SendDataToBackend();
    void OnSendFeedback();
    void OnLater();
    // Closes; afterwards the main panel is back with five stars.
    void OnClose();
    void OnShow() override;

    // The store page: the prefix followed by the application identifier.
    std::string StorePageUrl() const;
    // The build setting ORV_STORE_PAGE_URL_PREFIX.
    static std::string DefaultStorePageUrlPrefix();

private:
    void Build();
    platform::ui::Button& AddButton(platform::ui::Node& parent, const char* name, const std::string& label,
                                    const char* picture, platform::ui::Vec2 position);

    const SettingsServices& services_;
    FeedbackMail& mail_;
};

}  // namespace orv
