#include "rewards/WelcomeGroupBasePopUp.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/Utils.h"
#include "table/Utils.h"

namespace orv {

using namespace platform::ui;

WelcomeGroupBasePopUp::WelcomeGroupBasePopUp(std::string name, std::string titleText, std::string messageText)
    : BasePopUp(name) {
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 360});
    Image& panel = content->Add<Image>(name + "Panel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Stretch();

    Text& title = panel.Add<Text>(name + "Title", std::move(titleText), 32);
    title.bold = true;
    title.color = Color::FromBytes(255, 214, 90);
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.SetAnchors({0, 0}, {1, 0});
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 30};
    title.sizeDelta = {-40, 44};

    Text& message = panel.Add<Text>(name + "Message", std::move(messageText), 20);
    message.wrap = true;
    message.hAlign = Text::HAlign::Center;
    message.vAlign = Text::VAlign::Top;
    message.Stretch(40, 90, 40, 190);

    coinCountLabel = &panel.Add<Text>(name + "Coins", "", 40);
    coinCountLabel->bold = true;
    coinCountLabel->hAlign = Text::HAlign::Center;
    coinCountLabel->vAlign = Text::VAlign::Middle;
    coinCountLabel->SetAnchors({0, 0.5f}, {1, 0.5f});
    coinCountLabel->sizeDelta = {-40, 56};
    coinCountLabel->anchoredPosition = {0, 20};

    claimButton = &panel.Add<Button>(name + "ClaimButton", "Button_Green");
    claimButton->type = Image::Type::Sliced;
    claimButton->borderScale = 0.5f;
    claimButton->Place({0.5f, 1}, {0.5f, 1}, {0, -30}, {220, 64});
    Text& label = claimButton->Add<Text>(name + "ClaimLabel", "Collect", 24);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.Stretch();
    claimButton->AddClickHandler([this] { ClaimCoins(); });

    isCoinGranter = true;
    grantSpawn = coinCountLabel;
}

void WelcomeGroupBasePopUp::Setup() {
    coinGrant = ConfiguredGrant();
    coinCountLabel->SetText("<sprite=0> " + Utils::FormatAsUSCurrency(coinGrant, false, false, false));
    coinsGranted = coinGrant;
    SetupClaim();
}

void WelcomeGroupBasePopUp::ClaimCoins() {
    OnGrant();
    if (onClaim) onClaim();
    Show(false);
}

void WelcomeGroupBasePopUp::CreditOnClaim(int64_t AdPresentation::*claimTime, const char* reason) {
    const uint64_t balance = DataManager::Instance().Data.backend.userData.TotalCoins;
    startCoins = balance;
    endCoins = balance + coinGrant;
    onClaim = [this, claimTime, reason] {
        DataManager::Instance().Data.backend.adPresentation.*claimTime = Utils::CurrentUnixTime();
        GameManager::AddCoins(coinGrant, reason, true);
        const uint64_t total = DataManager::Instance().Data.backend.userData.TotalCoins;
        EventManager::CoinsHaveBeenAdded(coinGrant, total >= coinGrant ? total - coinGrant : 0);
    };
}

}  // namespace orv
