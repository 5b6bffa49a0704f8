/*
 * Builds a popup that offers a coin reward and pays it at most once per player record. The
 * qualification check reads the record's claim time and install time, and Claim asks it again
 * before paying. Setup copies the configured amount into the label and the coin fields, once in
 * the constructor and again at each showing.
 */
#include "rewards/JackpotAnouncmentPopUp.h"

#include "gameui/PopUpPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rewards/GrantPanel.h"
#include "rewards/Utils.h"

namespace orv {

using namespace platform::ui;

JackpotAnouncmentPopUp::JackpotAnouncmentPopUp() : BasePopUp(kName) {
    Image& panel = PopUpPanel::Build(*this, std::string(kName) + "Panel", {640, 400}, "NEW TABLES & MEGA JACKPOT");
    Text& message = PopUpPanel::AddText(panel, "JackpotAnouncmentMessage", 1.15f);
    message.SetText(
        "A fresh new look, and one jackpot shared by every player. Play $1 or more at max bet and a royal flush "
        "wins it! Here is a thank-you for playing with us:");
    message.Stretch(40, 76, 40, 220);
    amountLabel = &GrantPanel::AddCoinCount(panel, "JackpotAnouncmentCoins");
    amountLabel->anchoredPosition = {0, 50};
    Button& claim = PopUpPanel::AddButton(panel, kClaim, "Collect", "Button_Green", 0, 220);
    claim.AddClickHandler([this] { Claim(); });
    isCoinGranter = true;
    grantSpawn = amountLabel;
    // Setup writes into amountLabel, so it must follow the label's creation.
    Setup();
}

bool JackpotAnouncmentPopUp::QualifyForPresentation() {
    if (!DataManager::HasInstance()) return false;
    const GameInfo& data = DataManager::Instance().Data;
    const int64_t installed = data.backend.appData.InstallTime;
    // With a timestamp of 1000, an install at 999 qualifies and one at 1000 does not.
    return data.backend.adPresentation.JackpotAnouncmentRewardClaimTime == 0 && installed != 0 &&
           installed < data.remoteConfigData.NewLayoutAndJackpotRewardQualifyTimestamp;
}

void JackpotAnouncmentPopUp::Setup() {
    reward = DataManager::HasInstance() ? DataManager::Instance().Data.remoteConfigData.NewLayoutAndJackpotReward : 0;
    coinsGranted = reward;
    amountLabel->SetText(GrantPanel::CoinCountText(reward));
}

void JackpotAnouncmentPopUp::Claim() {
    if (QualifyForPresentation()) {
        // Once this is set, a second click during the close fails the check above and adds
        // nothing.
        DataManager::Instance().Data.backend.adPresentation.JackpotAnouncmentRewardClaimTime = Utils::CurrentUnixTime();
        GameManager::AddCoins(reward, "Jackpot_Anouncment_Reward", true);
        Show(false);
        const uint64_t total = DataManager::Instance().Data.backend.userData.TotalCoins;
        // The total is read after the coins went in, so with 1500 and a reward of 500 the earlier
        // balance is 1000; the guard keeps the unsigned subtraction from wrapping.
        EventManager::CoinsHaveBeenAdded(reward, total >= reward ? total - reward : 0);
        OnGrant();
    }
    Show(false);
}

}  // namespace orv
