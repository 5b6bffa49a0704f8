/*
 * Changes the balance through the GameManager's ledger calls and announces each change, while a
 * frame callback keeps the shown balance current. The buttons therefore never touch the text
 * themselves.
 */
#include "debug/DebuggerMenuCoinPannel.h"

#include <array>

#include "debug/DebugWidgets.h"
#include "gameui/Utils.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"

namespace orv {

namespace {
// In coins, not dollars: 200000 coins read $2,000.00.
constexpr std::array<uint64_t, 5> kAmounts{1000, 10000, 100000, 1000000, 100000000};
}  // namespace

DebuggerMenuCoinPannel::DebuggerMenuCoinPannel(platform::Runtime& runtime, platform::ui::Node& panel)
    : balance_(&DebugWidgets::AddText(panel, "DebugBalance", "", {0, 0}, {600, 50}, 32)) {
    balance_->bold = true;
    for (size_t i = 0; i < kAmounts.size(); ++i) {
        const uint64_t amount = kAmounts[i];
        // The plain number goes into the node's name, as in "DebugAdd100000", which lets a test
        // find the button.
        DebugWidgets::AddButton(panel, "DebugAdd" + std::to_string(amount),
                                "+" + Utils::FormatAsUSCurrency(amount, true, true, false),
                                {static_cast<float>(i) * 200, 70}, {190, 56}, [this, amount] { Add(amount); }, "Button_Green");
    }
    DebugWidgets::AddButton(panel, "DebugRemoveAll", "REMOVE ALL", {0, 146}, {390, 56}, [this] { RemoveAll(); },
                            "Button_Red");
    frame_ = runtime.OnUpdate([this] {
        // Until the data manager exists, the text stays empty.
        if (DataManager::HasInstance()) balance_->SetText(Utils::FormatCashStringValue());
    });
}

void DebuggerMenuCoinPannel::Add(uint64_t amount) {
    GameManager::AddCoins(amount, "DEBUG_MENU", true);
    // Raised after the ledger call, so that listeners read the new balance.
    EventManager::CoinsHaveBeenChanged();
}

void DebuggerMenuCoinPannel::RemoveAll() {
    // The balance is read at the click, so exactly all of it is taken.
    GameManager::SubstractCoins(DataManager::Instance().Data.backend.userData.TotalCoins, "DEBUG_MENU", true);
    EventManager::CoinsHaveBeenChanged();
}

}  // namespace orv
