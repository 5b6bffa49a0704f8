/*
 * Builds a grid with one button per entry of StaticDefines::CreditAmounts and applies the chosen
 * entry to the local settings. Opening the popup runs EnableGrid, which attaches the click
 * handlers and disables what the balance cannot cover; hiding it removes the handlers again. A
 * click goes to ValueChosen, which saves, announces the change and closes. A button's position in
 * `buttons` is its index in the amounts list, and the two must stay in step.
 */
#include "table/CoinDenominationPopUp.h"

#include <algorithm>

#include "gameui/PopUpPanel.h"
#include "gameui/TablePictures.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "rules/StaticDefines.h"
#include "table/DenominationButtonController.h"
#include "table/DenominationPopUpJackpotPart.h"
#include "telemetry/AnalyticsEventLogger.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr int kColumns = 6;
}  // namespace

CoinDenominationPopUp::CoinDenominationPopUp() : BasePopUp("DenominationPopUp") {
    Image& panel = PopUpPanel::Build(*this, "DenominationPanel", {900, 560}, "COIN DENOMINATION");
    jackpotPart = &panel.Add<DenominationPopUpJackpotPart>();
    jackpotPart->Place({0.5f, 0}, {0.5f, 0}, {0, 80}, {860, 0});

    Node& grid = panel.Add<Node>("DenominationGrid");
    grid.Stretch(36, 172, 36, 110);
    const auto count = static_cast<int>(StaticDefines::CreditAmounts.size());
    // Rounds up so that a partly filled last row still gets its space: 18 amounts in 6 columns
    // give (18 + 5) / 6 = 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int i = 0; i < count; ++i) {
        const float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
        Button& b = grid.Add<Button>("DenominationChoice" + std::to_string(i + 1), TablePictures::kButton);
        b.type = Image::Type::Sliced;
        b.borderScale = 0.5f;
        const float w = 1.0f / kColumns, h = 1.0f / static_cast<float>(rows);
        // Anchors are fractions of the grid. With three rows, index 7 falls in column 1 and row 1
        // and spans 1/6 to 2/6 across and 1/3 to 2/3 down. The offsets below then inset each
        // button by 6 on every side.
        b.SetAnchors({col * w, row * h}, {(col + 1) * w, (row + 1) * h});
        b.SetOffsets({6, 6}, {-6, -6});
        Text& label = b.Add<Text>("DenominationChoiceLabel" + std::to_string(i + 1), "", 26);
        label.bold = true;
        label.hAlign = Text::HAlign::Center;
        label.vAlign = Text::VAlign::Middle;
        label.Stretch();
        Image& mark = b.Add<Image>("DenominationCurrent" + std::to_string(i + 1), TablePictures::kSelectedRing);
        mark.type = Image::Type::Sliced;
        mark.borderScale = 0.9f;
        mark.Stretch(-7, -7, -7, -7);
        // Hidden at first; the controller receives the mark through currentMark.
        mark.active = false;
        auto controller = std::make_unique<DenominationButtonController>(b, label, false);
        controller->currentMark = &mark;
        controller->regular = controller->regularClicked = TablePictures::kButton;
        controller->advanced = controller->advancedClicked = TablePictures::kGoldButton;
        controller->disabled = TablePictures::kDisabledButton;
        controller->regularColor = Color::FromBytes(60, 30, 0);
        buttons.push_back(std::move(controller));
    }
    PopUpPanel::AddButton(panel, "GetMoreCredits", "GET MORE CREDITS", TablePictures::kActionButton, -150, 280)
        .AddClickHandler([this] { OnGetMoreCredits(); });
    PopUpPanel::AddButton(panel, "DenominationClose", "CLOSE", TablePictures::kButton, 150, 200)
        .AddClickHandler([this] { Show(false); });
}

CoinDenominationPopUp::~CoinDenominationPopUp() = default;

void CoinDenominationPopUp::OnShow() { EnableGrid(); }

void CoinDenominationPopUp::OnHide() {
    // The handlers stay if the popup counts as showing when this runs, since the grid is then
    // still in use.
    if (!isShowing) DisableGrid();
}

void CoinDenominationPopUp::RefreshJackpotPart() {
    jackpotPart->Setup(DataManager::playerQualifyForJackpotCoinDenomination(), DataManager::playerQualifyForJackpotBetIndex());
}

void CoinDenominationPopUp::EnableGrid() {
    RefreshJackpotPart();
    const DataManager& data = DataManager::Instance();
    const uint64_t balance = data.Data.backend.userData.TotalCoins;
    // A negative bet index is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned number. At level 0 every denomination costs 0 and so stays available.
    const auto level = static_cast<uint64_t>(std::max(data.Data.localSettings.CreditBetIndex, 0));
    for (size_t i = 0; i < buttons.size(); ++i) {
        DenominationButtonController& b = *buttons[i];
        // With a balance of 499 at level 5, a denomination of 100 needs 500 and is disabled, while
        // 25 needs 125 and is offered.
        const bool isDisabled = balance < StaticDefines::CreditAmounts[i] * level;
        // The grid can be enabled again without having been disabled, and a leftover handler would
        // make one click choose twice.
        b.button->RemoveAllClickHandlers();
        b.button->AddClickHandler([this, i] { ValueChosen(static_cast<int>(i)); });
        b.SetupButton(isDisabled, static_cast<int>(i));
        b.button->interactable = !isDisabled;
    }
}

void CoinDenominationPopUp::DisableGrid() {
    for (auto& b : buttons) b->button->RemoveAllClickHandlers();
}

void CoinDenominationPopUp::ValueChosen(int index) {
    platform::Log::Line("[CoinDenominationPopUp] ValueChosen " + std::to_string(index));
    const auto& amounts = StaticDefines::CreditAmounts;
    // An index past the end takes the last amount, so 25 in a list of 18 becomes 17. The balance
    // is not checked here, as that is left to the disabled buttons and to the deal.
    index = std::clamp(index, 0, static_cast<int>(amounts.size()) - 1);
    DataManager& data = DataManager::Instance();
    data.Data.localSettings.CoinDenomination = amounts[static_cast<size_t>(index)];
    data.SaveGameInfo(false, true);
    AnalyticsEventLogger::LogDenominationChanged(data.Data.localSettings.CoinDenomination);
    // Raised after the new value is stored, so that listeners reading the settings see it.
    EventManager::DenominationChanged();
    // This can also be called while the picker is closed, and then there is nothing to hide.
    if (isShowing) Show(false);
    RefreshJackpotPart();
}

void CoinDenominationPopUp::OnGetMoreCredits() {
    // The store is opened from the close callback rather than directly, and without a game manager
    // the popup just closes.
    Close([] {
        if (GameManager::instance) GameManager::instance->ShowGameStore();
    });
}

}  // namespace orv
