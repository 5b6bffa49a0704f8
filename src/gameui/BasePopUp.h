#pragma once
#include <functional>
#include <string>

#include "gameui/CoinGranter.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

namespace orv::platform::ui {
class Button;
}  // namespace orv::platform::ui

namespace orv {

// The base of every modal popup. It covers its parent: a full-screen dimmer
// (`darkOverlay`, which also takes the taps meant for what lies below) behind the
// panel `content`, which derived popups fill. It opens and closes by playing the clips
// named openAnimName and closeAnimName on content's animator (the overlay fades with
// the panel); when a close has finished, the one-shot closeAction runs.
//
// States (isShowing, isAnimating): Hidden (false, false) -> PlayOpen -> Opening (true,
// true) -> end of clip -> Shown (true, false) -> PlayClose -> Closing (false, true) ->
// end of clip -> Hidden. InstantlyClose is also taken while Opening; every other
// request while a clip runs is ignored. The popup is registered with PopUpManager from
// the start of its open clip until the end of its close clip.
class BasePopUp : public CoinGranter {
public:
    explicit BasePopUp(std::string name = {});
    ~BasePopUp() override;

    platform::ui::Image* darkOverlay;
    platform::ui::Node* content;
    platform::ui::Animator& animator;

    bool isShowing = false;
    bool isAnimating = false;
    std::string openAnimName = "BasePopUpOpenAnim";
    std::string closeAnimName = "BasePopUpCloseAnim";
    std::function<void()> closeAction;
    float animationSpeed = 1;
    // The button that Escape presses while this popup is on top (its close, "later" or
    // "ok"); none leaves the popup up.
    platform::ui::Button* escapeButton = nullptr;

    // true: opens unless showing; false: closes if showing.
    void Show(bool on);
    // Stores `completion` as closeAction (replacing an earlier one), then closes if
    // showing; when hidden it runs at the end of the next close.
    void Close(std::function<void()> completion);
    void ToggleVisibility();
    void PlayOpen();
    void PlayClose();
    // Closes without a visible animation: the close clip jumps to its end, so the
    // close finishes (closeAction, OnHide) within this call.
    void InstantlyClose();
    // The end of an open or close clip.
    void FinishedAnimation();

    virtual void OnShow() {}
    virtual void OnHide() {}

    void Update(float deltaTime, float unscaledDeltaTime) override;

    // The stock clips: the panel pops in from 80% with a small overshoot while it fades
    // in, and shrinks a little while it fades out.
    static platform::ui::AnimationClip OpenClip(std::string name = "BasePopUpOpenAnim");
    static platform::ui::AnimationClip CloseClip(std::string name = "BasePopUpCloseAnim");

    // Opacity of the dimmer when the popup is fully open.
    float overlayAlpha = 0.72f;
};

}  // namespace orv
