/*
 * Holds two heading labels and shows one of them at a time. The constructor builds both and begins
 * with the regular look. Start reads the epic window once, so a later change of the window needs
 * another Start.
 */
#include "rewards/JackpotHeaderComponent.h"

#include "gameui/Theme.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"

namespace orv {

using namespace platform::ui;

JackpotHeaderComponent::JackpotHeaderComponent(std::string name, const std::string& megaText, const std::string& epicText)
    : Node(std::move(name)) {
    // `name` was moved into Node above, so the child names are built from Name().
    Text& mega = AddCenteredLabel(*this, Name() + "Mega", megaText, 32);
    mega.color = Theme::kGold;
    Text& epicLabel = AddCenteredLabel(*this, Name() + "Epic", epicText, 34);
    epicLabel.color = Color::FromBytes(255, 120, 230);
    regular = &mega;
    epic = &epicLabel;
    SetUpAsMega();
}

void JackpotHeaderComponent::Start() {
    if (DataManager::IsEpicJackpot())
        SetUpAsEpic();
    else
        SetUpAsMega();
}

void JackpotHeaderComponent::SetUpAsEpic() {
    epic->active = true;
    regular->active = false;
}

void JackpotHeaderComponent::SetUpAsMega() {
    epic->active = false;
    regular->active = true;
}

}  // namespace orv
