#pragma once
#include <string>
#include <vector>

#include "gameui/BasePopUp.h"
#include "playerdata/EventSubscription.h"

namespace orv::platform::ui {
class ScrollView;
}

namespace orv {

class JackpotHeaderComponent;
class JackpotWinnersListElement;

// The list of recent jackpot winners, newest first, the player's own wins marked. Rows are
// built from the winners list each time it opens (six a frame) and again when the list
// changes while it is open; the view is held at the top for 0.4 s after opening.
//
// Stable node names: "JackpotWinnersListPopUp", "JackpotWinnersList" (the scroll view),
// rows "JackpotWinnersRow0" ... with "...Amount", "...Name", "...Variant", "...Time",
// "...You"; "JackpotWinnersListClose".
class JackpotWinnersListPopUp : public BasePopUp {
public:
    static constexpr const char* kName = "JackpotWinnersListPopUp";
    static constexpr const char* kList = "JackpotWinnersList";
    static constexpr const char* kRow = "JackpotWinnersRow";
    static constexpr const char* kClose = "JackpotWinnersListClose";
    static constexpr int kRowsPerFrame = 6;
    static constexpr float kHoldAtTop = 0.4f;

    JackpotWinnersListPopUp();
    ~JackpotWinnersListPopUp() override;

    void OnShow() override;
    // Starts building the rows from the winners list.
    void Setup();
    void Update(float deltaTime, float unscaledDeltaTime) override;

    // The rows built so far.
    const std::vector<JackpotWinnersListElement*>& Rows() const { return rows_; }

    platform::ui::ScrollView* scrollView = nullptr;
    platform::ui::Node* emptyLabel = nullptr;
    JackpotHeaderComponent* header = nullptr;
    bool isOpening = false;
    float elapsed = 0;

protected:
    void ArrangeChildren(platform::ui::UiContext& ctx) override;

private:
    void BuildSomeRows();

    std::vector<JackpotWinnersListElement*> rows_;
    size_t next_ = 0;
    bool building_ = false;
    EventSubscription winnersChanged_;
};

}  // namespace orv
