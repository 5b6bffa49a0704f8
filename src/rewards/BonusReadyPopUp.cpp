/*
 * Offers the player at the table a claimable hourly bonus and leads to the store.
 * PromptCollectIfBonusReady decides from the player data whether to open; the two buttons built in
 * the constructor then end it, Collect through OnClick and Later directly, both by way of Close.
 */
#include "rewards/BonusReadyPopUp.h"

#include "gameui/PopUpPanel.h"
#include "gameui/TablePictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "rewards/Utils.h"

namespace orv {

using namespace platform::ui;

BonusReadyPopUp::BonusReadyPopUp() : BasePopUp("BonusReadyPopUp") {
    Image& panel = PopUpPanel::Build(*this, "BonusReadyPanel", {560, 280}, kTitle);
    Text& message = PopUpPanel::AddText(panel, "BonusReadyMessage", 1.1f);
    message.SetText(kMessage);
    message.Stretch(40, 80, 40, 100);
    collectButton = &PopUpPanel::AddButton(panel, kButton, "Collect", "Button_Green", -120, 200);
    collectButton->AddClickHandler([this] { OnClick(); });
    // Staying at the table is the player's choice too.
    escapeButton = &PopUpPanel::AddButton(panel, kCloseButton, "Later", TablePictures::kButton, 120, 200);
    escapeButton->AddClickHandler([this] { Close({}); });
}

void BonusReadyPopUp::OnClick() {
    Close([] {
        // The table is looked up when this callback runs, not at the click; with no table there,
        // the popup just closes.
        if (ITableScreen* table = Collaborators::Shared().GamePlaySceneUIManager) table->ShowGameStore();
    });
}

void BonusReadyPopUp::PromptCollectIfBonusReady() {
    DataManager& dm = DataManager::Instance();
    const int32_t now = Utils::CurrentUnixTime();
    const int64_t nextReminder = dm.Data.backend.adPresentation.LastCollectReminderTime +
                                 dm.Data.remoteConfigData.MinTimeBetweenCollectReminder;
    // The comparison is strict: with an interval of 180 and a last reminder at 1000, a call at
    // 1180 is refused and one at 1181 passes.
    if (!DataManager::CanClaimHourlyBonus() || dm.fakeClamedHourlyBonusState || nextReminder >= now) return;
    Show(true);
    dm.Data.backend.adPresentation.LastCollectReminderTime = now;
    dm.SaveGameInfo(false, true);
}

}  // namespace orv
