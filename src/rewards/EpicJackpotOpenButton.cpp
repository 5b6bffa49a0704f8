/*
 * Keeps a button in step with DataManager::IsEpicJackpot: each Update shows or hides it and, while
 * it shows, rewrites the time left. A click opens the popup that the owner has put in `popUp`.
 */
#include "rewards/EpicJackpotOpenButton.h"

#include "gameui/BasePopUp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "rewards/EpicJackpotRemainingTimeTimer.h"

namespace orv {

using namespace platform::ui;

EpicJackpotOpenButton::EpicJackpotOpenButton(std::string name) : Node(std::move(name)) {
    content = &Add<Button>(kButton, "Button_Red");
    content->type = Image::Type::Sliced;
    content->borderScale = 0.5f;
    content->Stretch();
    Text& title = content->Add<Text>("EpicJackpotButtonLabel", "EPIC JACKPOT", 15);
    title.bold = true;
    title.hAlign = Text::HAlign::Center;
    title.SetAnchors({0, 0}, {1, 0.5f});
    title.sizeDelta = {0, 0};
    title.vAlign = Text::VAlign::Bottom;
    timerLabel = &content->Add<Text>(kTimer, "", 18);
    timerLabel->bold = true;
    timerLabel->color = Color::FromBytes(255, 230, 140);
    timerLabel->hAlign = Text::HAlign::Center;
    timerLabel->vAlign = Text::VAlign::Top;
    timerLabel->SetAnchors({0, 0.5f}, {1, 1});
    timerLabel->sizeDelta = {0, 0};
    content->AddClickHandler([this] {
        // Null until the owner sets it; a click does nothing before that.
        if (popUp) popUp->Show(true);
    });
}

void EpicJackpotOpenButton::Update(float deltaTime, float unscaledDeltaTime) {
    const bool epic = DataManager::IsEpicJackpot();
    // The flag goes on the child button, not on this node, whose Update has to go on to see the
    // next epic jackpot begin.
    content->active = epic;
    if (epic) timerLabel->SetText(EpicJackpotRemainingTimeTimer::RemainingText());
    Node::Update(deltaTime, unscaledDeltaTime);
}

}  // namespace orv
