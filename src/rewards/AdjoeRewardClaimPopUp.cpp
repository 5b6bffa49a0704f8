#include "rewards/AdjoeRewardClaimPopUp.h"

#include <utility>

#include "online/BackendHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "table/Utils.h"

namespace orv {

using namespace platform::ui;

AdjoeRewardClaimPopUp::AdjoeRewardClaimPopUp()
    : BasePopUp("AdjoeRewardClaimPopUp"), self_(std::make_shared<AdjoeRewardClaimPopUp*>(this)) {
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 340});
    Image& panel = content->Add<Image>("AdjoeRewardPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Stretch();

    Text& title = panel.Add<Text>("AdjoeRewardTitle", "Offer Completed!", 32);
    title.bold = true;
    title.color = Color::FromBytes(255, 214, 90);
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.SetAnchors({0, 0}, {1, 0});
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 30};
    title.sizeDelta = {-40, 44};

    Text& message = panel.Add<Text>("AdjoeRewardMessage", "You earned coins on the offerwall.", 20);
    message.hAlign = Text::HAlign::Center;
    message.vAlign = Text::VAlign::Top;
    message.Stretch(40, 90, 40, 210);

    coinCountLabel = &panel.Add<Text>("AdjoeRewardCoins", "", 40);
    coinCountLabel->bold = true;
    coinCountLabel->hAlign = Text::HAlign::Center;
    coinCountLabel->vAlign = Text::VAlign::Middle;
    coinCountLabel->SetAnchors({0, 0.5f}, {1, 0.5f});
    coinCountLabel->sizeDelta = {-40, 56};
    coinCountLabel->anchoredPosition = {0, 14};

    claimButton = &panel.Add<Button>("AdjoeRewardClaimButton", "Button_Green");
    claimButton->type = Image::Type::Sliced;
    claimButton->borderScale = 0.5f;
    claimButton->Place({0.5f, 1}, {0.5f, 1}, {0, -30}, {220, 64});
    Text& label = claimButton->Add<Text>("AdjoeRewardClaimLabel", "Collect", 24);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.Stretch();
    claimButton->AddClickHandler([this] { ClaimRewardedCoins(); });
}

AdjoeRewardClaimPopUp::~AdjoeRewardClaimPopUp() { *self_ = nullptr; }

void AdjoeRewardClaimPopUp::ShowAndClaimReward(std::function<void()> completion) {
    completion_ = std::move(completion);
    // The amount of the moment: the poll may have raised it since the popup was made.
    const uint64_t reward = DataManager::Instance().Data.backend.userData.AdjoeCoinReward;
    coinCountLabel->SetText("<sprite=0> " + Utils::FormatAsUSCurrency(reward, false, false, false));
    claimButton->interactable = true;
    Show(true);
}

void AdjoeRewardClaimPopUp::ClaimRewardedCoins() {
    if (!claimButton->interactable) return;
    claimButton->interactable = false;
    auto done = [self = self_] {
        if (!*self) return;
        AdjoeRewardClaimPopUp& popUp = **self;
        popUp.Close(std::exchange(popUp.completion_, {}));
    };
    if (!BackendHandler::HasInstance()) {
        done();
        return;
    }
    BackendHandler::Instance().PerformClaimAdjoeBonus(done);
}

}  // namespace orv
