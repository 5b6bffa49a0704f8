/*
 * Builds the store popup once, in its constructor, and lays it out again to suit the shape of the
 * screen. The constructor hangs the pack grid, a started bonus button, the note and the close
 * button on one panel and registers the popup as the shared instance. ArrangeChildren picks the
 * places from the popup's own size, while OnShow fills in what can change between openings.
 */
#include "store/ShopPopUp.h"

#include "gameui/PopUpPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "store/ShopPanelBonusButton.h"
#include "store/SingleIAPHandler.h"
#include "store/StoreCards.h"
#include "store/StorePackGrid.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr Vec2 kLandscapeSize{1200, 500};
constexpr Vec2 kPortraitSize{640, 900};
}  // namespace

ShopPopUp::ShopPopUp() : BasePopUp("ShopPopUp") {
    Image& panel = PopUpPanel::Build(*this, "ShopPanel", kLandscapeSize, "MORE COINS");

    grid_ = &panel.Add<StorePackGrid>("ShopPacks", "ShopPack", 12);
    packs = grid_->Packs();

    bonusButton = &ShopPanelBonusButton::AddTo(panel, "ShopBonus", this);
    bonusButton->Start();

    bottomLabel = &StoreCards::Label(panel, "ShopNote", "", 18, Color::White().WithAlpha(0.8f));
    bottomLabel->bold = false;
    bottomLabel->hAlign = Text::HAlign::Center;

    escapeButton = &PopUpPanel::AddButton(panel, "ShopClose", "CLOSE", "Button_Grey", 0, 220);
    escapeButton->AddClickHandler([this] { Show(false); });
    instance = this;
}

ShopPopUp::~ShopPopUp() {
    // A newer popup may have taken over the pointer, so only the one still registered clears it.
    if (instance == this) instance = nullptr;
}

void ShopPopUp::ArrangeChildren(UiContext&) {
    if (Size().y > Size().x) {
        // Upright: the bonus under the title, the packs in two rows, the note wrapped.
        content->sizeDelta = kPortraitSize;
        bonusButton->Place({0.5f, 0}, {0.5f, 0}, {0, 80}, {200, 50});
        grid_->stacked = true;
        // stacked has to be set before this call, because ContentSize measures the current
        // arrangement: two rows of 558 by 250 with 24 between them give 558 by 524, which ends at
        // 674, above the note at 690.
        grid_->Place({0.5f, 0}, {0.5f, 0}, {0, 150}, grid_->ContentSize());
        bottomLabel->wrap = true;
        bottomLabel->Place({0.5f, 0}, {0.5f, 0}, {0, 690}, {580, 50});
        return;
    }
    content->sizeDelta = kLandscapeSize;
    bonusButton->Place({1, 0}, {1, 0}, {-28, 20}, {200, 50});
    grid_->stacked = false;
    grid_->Place({0.5f, 0}, {0.5f, 0}, {0, 84}, {1160, StoreCards::kPackSize.y});
    bottomLabel->wrap = false;
    bottomLabel->Place({0.5f, 0}, {0.5f, 0}, {0, 346}, {1000, 30});
}

void ShopPopUp::OnShow() {
    // The grid makes one card per catalogue entry, in catalogue order, so index i means the same
    // pack in both lists.
    for (size_t i = 0; i < packs.size(); ++i) packs[i]->Setup(StoreCards::Packs()[i].productId);
    bottomLabel->SetText(StoreCards::NoteText(DataManager::HasInstance() && DataManager::isPayingUser()));
}

}  // namespace orv
