#include "store/ShopPopUp.h"

#include "gameui/PopUpPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Stack.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "store/ShopPanelBonusButton.h"
#include "store/SingleIAPHandler.h"
#include "store/StoreCards.h"

namespace orv {

using namespace platform::ui;

ShopPopUp::ShopPopUp() : BasePopUp("ShopPopUp") {
    Image& panel = PopUpPanel::Build(*this, "ShopPanel", {1200, 500}, "MORE COINS");

    Stack& row = panel.Add<Stack>("ShopPacks", Stack::Direction::Horizontal);
    row.Place({0.5f, 0}, {0.5f, 0}, {0, 84}, {1160, StoreCards::kPackSize.y});
    row.spacing = 12;
    row.mainAlign = Stack::Align::Center;
    row.expandCross = false;
    for (size_t i = 0; i < StoreCards::Packs().size(); ++i)
        packs.push_back(&StoreCards::PackCard(row, "ShopPack" + std::to_string(i + 1), i));

    bonusButton = &ShopPanelBonusButton::AddTo(panel, "ShopBonus", this);
    bonusButton->Place({1, 0}, {1, 0}, {-28, 20}, {200, 50});
    bonusButton->Start();

    bottomLabel = &StoreCards::Label(panel, "ShopNote", "", 18, Color::White().WithAlpha(0.8f));
    bottomLabel->bold = false;
    bottomLabel->hAlign = Text::HAlign::Center;
    bottomLabel->Place({0.5f, 0}, {0.5f, 0}, {0, 346}, {1000, 30});

    escapeButton = &PopUpPanel::AddButton(panel, "ShopClose", "CLOSE", "Button_Grey", 0, 220);
    escapeButton->AddClickHandler([this] { Show(false); });
    instance = this;
}

ShopPopUp::~ShopPopUp() {
    if (instance == this) instance = nullptr;
}

void ShopPopUp::OnShow() {
    for (size_t i = 0; i < packs.size(); ++i) packs[i]->Setup(StoreCards::Packs()[i].productId);
    bottomLabel->SetText(StoreCards::NoteText(DataManager::HasInstance() && DataManager::isPayingUser()));
}

}  // namespace orv
