/*
 * Rotates a list of short texts through one label and sizes the background behind it to each. Show
 * starts a coroutine held by tasks_, which waits, reveals both widgets and then calls ShowNext
 * once per cycle; Hide cancels it and hides both.
 */
#include "table/GamePlayMessageUI.h"

#include <utility>

#include "platform/runtime/WaitAwaiter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

GamePlayMessageUI::GamePlayMessageUI(platform::ui::Image& background, platform::ui::Text& text,
                                     platform::ui::UiContext& context)
    : title(&text), bgImageRect(&background), context_(&context), fontSize_(text.fontSize) {
    Hide();
}

void GamePlayMessageUI::Show(const std::string& gameName) {
    tasks_.CancelAll();
    tasks_.Start(Cycle(this, {gameName, "play 5 credits", "good luck"}), "GamePlayMessageUI Show");
}

platform::Task<> GamePlayMessageUI::Cycle(GamePlayMessageUI* self, std::vector<std::string> texts) {
    co_await platform::Wait(self->initalDelay);
    self->Messages = std::move(texts);
    self->bgImageRect->active = true;
    self->title->active = true;
    self->isHidden = false;
    while (true) {
        self->ShowNext();
        co_await platform::Wait(self->animationCycleDuration);
    }
}

void GamePlayMessageUI::ShowNext() {
    if (Messages.empty()) return;
    // Messages is public and may have shrunk since the last call, so the index is wrapped before
    // use.
    currentIndex %= Messages.size();
    title->SetText(Messages[currentIndex]);
    currentIndex = (currentIndex + 1) % Messages.size();
    FitToWidth();
}

void GamePlayMessageUI::FitToWidth() {
    title->FitWidth(*context_, fontSize_, maxWidth - padding.x);
    const float width = title->PreferredWidth(*context_);
    // With 12 of padding, a text 100 wide gets a background 112 wide.
    bgImageRect->sizeDelta = {width + padding.x, title->PreferredHeight(*context_, width) + padding.y};
}

void GamePlayMessageUI::Hide() {
    tasks_.CancelAll();
    bgImageRect->active = false;
    title->active = false;
    isHidden = true;
}

}  // namespace orv
