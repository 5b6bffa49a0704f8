#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace orv::platform::ui {

// How a button looks in one state: a picture replacing the image's own (empty keeps
// it) and a tint multiplied with the node's colour.
struct ButtonLook {
    std::string picture;
    Color tint = Color::White();
};

// A pressable image. A click is a press and a release over the button while it is
// interactable; press and release are reported on their own too (card press animations).
class Button : public Image {
public:
    enum class State { Normal, Pressed, Disabled };
    using Handler = std::function<void()>;

    explicit Button(std::string name = {}, std::string picture = {});

    bool interactable = true;
    ButtonLook normalLook;
    ButtonLook pressedLook{{}, Color{0.78f, 0.78f, 0.78f, 1}};
    ButtonLook disabledLook{{}, Color{0.6f, 0.6f, 0.6f, 0.6f}};

    void AddClickHandler(Handler handler) { clickHandlers_.push_back(std::move(handler)); }
    void AddPressHandler(Handler handler) { pressHandlers_.push_back(std::move(handler)); }
    void AddReleaseHandler(Handler handler) { releaseHandlers_.push_back(std::move(handler)); }
    void RemoveAllClickHandlers() { clickHandlers_.clear(); }

    State CurrentState() const;
    // Input entry points (the stage calls them; tests may too). A press ends with
    // Release, whether or not it became a click (released elsewhere, or a drag took over).
    void PointerDown();
    void Release();
    // Runs the click handlers as a tap would; nothing when not interactable.
    void Click();

protected:
    const std::string& CurrentPicture() const override;
    Color CurrentTint() const override;

private:
    const ButtonLook& Look() const;
    static void Run(const std::vector<Handler>& handlers);

    bool pressed_ = false;
    std::vector<Handler> clickHandlers_;
    std::vector<Handler> pressHandlers_;
    std::vector<Handler> releaseHandlers_;
};

}  // namespace orv::platform::ui
