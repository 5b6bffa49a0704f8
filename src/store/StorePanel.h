#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Node.h"
#include "playerdata/EventSubscription.h"
#include "store/DailyWeeklyIAPHandler.h"
#include "store/PayingUserElementEnabler.h"
#include "store/StoreVisibilityController.h"

namespace orv {

class IAPTimer;
class MainMenuSceneController;
class SingleIAPHandler;
class RVPresentCard;
class StorePackGrid;

namespace platform::ui {
class Button;
class Stack;
class Text;
}  // namespace platform::ui

// The coin store over the lobby canvas: its balance, the daily and weekly offer cards
// with their countdowns, the six coin packs, and the note on coin value and ads. It
// becomes the lobby's store view (its StoreButton opens it; an entry from a table shows
// it) and its back button leaves it as the lobby says.
//
// Stable node names: "StorePanel", "StoreBack", "StoreCashLabel", "StoreBonusButtonSlot"
// with the store's bonus button "StoreBonus", "DailyOffer", "WeeklyOffer" (with "...Buy",
// "...Timer", "...Bonus", "...Before"), "StorePack1".."StorePack6" (with "StorePackNBuy"),
// "StoreNote", "AdFreeBadge" (payers only).
class StorePanel : public platform::ui::Node {
public:
    // Builds into the lobby's canvas and becomes the lobby's store view.
    explicit StorePanel(MainMenuSceneController& lobby);
    ~StorePanel() override;

    void Update(float deltaTime, float unscaledDeltaTime) override;

    StoreVisibilityController& Visibility() { return *visibility_; }
    DailyWeeklyIAPHandler& Offers() { return offers_; }
    SingleIAPHandler& PackCard(size_t index) { return *packs_.at(index); }

    platform::ui::Text* storeCashLabel = nullptr;
    platform::ui::Node* bonusButtonSlot = nullptr;

protected:
    // Landscape: the bar across the top, the offers side by side over one row of six packs.
    // Portrait: a larger bar with the title under it, the offers over two rows of three packs.
    void ArrangeChildren(platform::ui::UiContext& ctx) override;

private:
    void ArrangeLandscape(platform::ui::Vec2 room);
    void ArrangePortrait(platform::ui::Vec2 room);
    void BuildTopBar(platform::ui::Node& parent);
    SingleIAPHandler& BuildOffer(platform::ui::Node& parent, const std::string& name, const std::string& title);
    // Prices, offers and the note, each time the store opens.
    void Refresh();
    void RefreshBalance();

    MainMenuSceneController& lobby_;
    std::unique_ptr<StoreVisibilityController> visibility_;
    DailyWeeklyIAPHandler offers_;
    std::vector<SingleIAPHandler*> packs_;
    platform::ui::Node* area_ = nullptr;
    platform::ui::Node* bar_ = nullptr;
    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* adFreeBadge_ = nullptr;
    platform::ui::Node* content_ = nullptr;
    platform::ui::Stack* offerRow_ = nullptr;
    StorePackGrid* packGrid_ = nullptr;
    RVPresentCard* rvCard_ = nullptr;
    platform::ui::Text* note_ = nullptr;
    std::unique_ptr<PayingUserElementEnabler> adFree_;
    uint64_t shownCoins_ = UINT64_MAX;
    EventSubscription purchase_;
};

}  // namespace orv
