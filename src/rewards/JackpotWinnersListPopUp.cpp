/*
 * Shows the winners list in a scroll view whose rows are built in batches, so a long list does not
 * cost one slow frame. OnShow and the winners event both go through Setup, which drops the old
 * rows and builds the first batch; Update adds the rest. The cursor next_ and the flag building_
 * carry the progress between frames. Winners are read again for each batch, not copied.
 */
#include "rewards/JackpotWinnersListPopUp.h"

#include "gameui/PopUpPanel.h"
#include "online/BackendHandler.h"
#include "platform/cloud/CloudService.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "rewards/JackpotHeaderComponent.h"
#include "rewards/JackpotWinnersListElement.h"
#include "rewards/JackpotWinnersScroller.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr float kRowHeight = 46;

// Returns a reference, so the empty list used without a DataManager is static and outlives the
// call.
const std::vector<JackpotWinEvent>& Winners() {
    static const std::vector<JackpotWinEvent> none;
    return DataManager::HasInstance() ? DataManager::Instance().jackpotWinEvents : none;
}

// Empty when there is no backend; BuildSomeRows then marks no row as the player's own, even if an
// event's user id is empty too.
std::string PlayerId() {
    return BackendHandler::HasInstance() ? BackendHandler::Instance().Cloud().PlayerId() : std::string();
}

// Upright screens get a taller list: more winners at a glance.
constexpr platform::ui::Vec2 kLandscapeSize{860, 600};
constexpr platform::ui::Vec2 kPortraitSize{860, 1100};

}  // namespace

// Chosen at each layout, so turning the screen switches the size. A square screen takes the
// landscape one.
void JackpotWinnersListPopUp::ArrangeChildren(platform::ui::UiContext&) {
    content->sizeDelta = Size().y > Size().x ? kPortraitSize : kLandscapeSize;
}

JackpotWinnersListPopUp::JackpotWinnersListPopUp() : BasePopUp(kName) {
    Image& panel = PopUpPanel::Build(*this, std::string(kName) + "Panel", kLandscapeSize, "");
    // One name for the winners everywhere, the ticker's; the epic window only changes the look.
    header = &panel.Add<JackpotHeaderComponent>("JackpotWinnersHeader", JackpotWinnersScroller::kTitle,
                                                JackpotWinnersScroller::kTitle);
    header->Place({0.5f, 0}, {0.5f, 0}, {0, 18}, {700, 48});
    header->Start();
    Image& frame = panel.Add<Image>("JackpotWinnersListFrame", "ProgressBar_Back");
    frame.type = Image::Type::Sliced;
    frame.borderScale = 0.5f;
    frame.Stretch(30, 84, 30, 104);
    scrollView = &frame.Add<ScrollView>(kList);
    scrollView->Stretch(6, 6, 6, 6);
    scrollView->Content().spacing = 4;
    Text& empty = frame.Add<Text>("JackpotWinnersListEmpty", "No jackpot has been won yet.\nYours could be the first!", 24);
    empty.hAlign = Text::HAlign::Center;
    empty.vAlign = Text::VAlign::Middle;
    empty.Stretch();
    emptyLabel = &empty;
    Button& close = PopUpPanel::AddButton(panel, kClose, "Close", "Button_Green", 0, 220);
    close.AddClickHandler([this] { Show(false); });
    escapeButton = &close;
    // Changes that come while the pop-up is hidden need no work here, as OnShow builds the rows
    // afresh.
    winnersChanged_ = EventManager::OnJackpotWinnersChanged.Subscribe(this, [this] {
        if (isShowing) Setup();
    });
}

JackpotWinnersListPopUp::~JackpotWinnersListPopUp() = default;

void JackpotWinnersListPopUp::OnShow() {
    isOpening = true;
    elapsed = 0;
    Setup();
}

// Also jumps back to the top when the list changes while open. The raw pointers in rows_ are
// cleared right after their nodes are destroyed, so Rows() does not hand out dead rows.
void JackpotWinnersListPopUp::Setup() {
    scrollView->SetScrollPosition(0);
    for (JackpotWinnersListElement* row : rows_) row->Destroy();
    rows_.clear();
    next_ = 0;
    building_ = true;
    emptyLabel->active = Winners().empty();
    BuildSomeRows();
}

// The cursor is both the index into the winners and the number in the row's name. With 14 winners,
// Setup builds 6 rows, the next Update 6 and the one after it 2, which ends the build. An empty
// list ends it at once.
void JackpotWinnersListPopUp::BuildSomeRows() {
    const std::vector<JackpotWinEvent>& winners = Winners();
    const std::string me = PlayerId();
    for (int built = 0; built < kRowsPerFrame && next_ < winners.size(); ++built, ++next_) {
        auto& row = scrollView->Content().Add<JackpotWinnersListElement>(kRow + std::to_string(next_));
        row.sizeDelta = {0, kRowHeight};
        const JackpotWinEvent& e = winners[next_];
        row.Setup(e, !me.empty() && e.userId == me, next_ % 2 == 0);
        rows_.push_back(&row);
    }
    if (next_ >= winners.size()) building_ = false;
}

void JackpotWinnersListPopUp::Update(float deltaTime, float unscaledDeltaTime) {
    BasePopUp::Update(deltaTime, unscaledDeltaTime);
    if (building_) BuildSomeRows();
    if (isOpening) {
        // Counted in unscaled time, so the hold does not stretch or shrink with the game's time
        // scale.
        elapsed += unscaledDeltaTime;
        // Held at the top (a drag started now goes nowhere) until the rows have settled.
        scrollView->SetScrollPosition(0);
        if (elapsed >= kHoldAtTop) isOpening = false;
    }
}

}  // namespace orv
