#include "rewards/BonusReadyPopUp.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "rewards/Utils.h"

namespace orv {

using namespace platform::ui;

BonusReadyPopUp::BonusReadyPopUp() : BasePopUp("BonusReadyPopUp") {
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 280});
    Image& panel = content->Add<Image>("BonusReadyPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Stretch();

    Text& title = panel.Add<Text>("BonusReadyTitle", kTitle, 30);
    title.bold = true;
    title.color = Color::FromBytes(255, 214, 90);
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.SetAnchors({0, 0}, {1, 0});
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 34};
    title.sizeDelta = {-40, 44};

    Text& message = panel.Add<Text>("BonusReadyMessage", kMessage, 20);
    message.wrap = true;
    message.hAlign = Text::HAlign::Center;
    message.vAlign = Text::VAlign::Top;
    message.Stretch(40, 100, 40, 100);

    collectButton = &panel.Add<Button>(kButton, "Button_Green");
    collectButton->type = Image::Type::Sliced;
    collectButton->borderScale = 0.5f;
    collectButton->Place({0.5f, 1}, {0.5f, 1}, {0, -28}, {220, 64});
    Text& label = collectButton->Add<Text>("BonusReadyCollectLabel", "Collect", 24);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.Stretch();
    collectButton->AddClickHandler([this] { OnClick(); });
}

void BonusReadyPopUp::OnClick() {
    Close([] {
        if (ITableScreen* table = Collaborators::Shared().GamePlaySceneUIManager) table->ShowGameStore();
    });
}

void BonusReadyPopUp::PromptCollectIfBonusReady() {
    DataManager& dm = DataManager::Instance();
    const int32_t now = Utils::CurrentUnixTime();
    const int64_t nextReminder = dm.Data.backend.adPresentation.LastCollectReminderTime +
                                 dm.Data.remoteConfigData.MinTimeBetweenCollectReminder;
    if (!DataManager::CanClaimHourlyBonus() || dm.fakeClamedHourlyBonusState || nextReminder >= now) return;
    Show(true);
    dm.Data.backend.adPresentation.LastCollectReminderTime = now;
    dm.SaveGameInfo(false, true);
}

}  // namespace orv
