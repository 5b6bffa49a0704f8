#pragma once
#include <cstdint>
#include <memory>

#include "app/AppCore.h"

namespace orv {

namespace platform::ui {
class Text;
class Image;
class ParticleSystem;
}  // namespace platform::ui

// The developer gallery: the whole card deck, buttons in their three looks, rich text
// with colours and inline pictures, a scroll view, a progress bar, a card turn and a coin
// animation with sparks. Node names (below) let tests find what the layout placed.
class Gallery : public AppScene {
public:
    static constexpr const char* kCanvas = "Gallery";
    static constexpr const char* kNormalButton = "ButtonNormal";
    static constexpr const char* kPressedButton = "ButtonPressed";
    static constexpr const char* kDisabledButton = "ButtonDisabled";
    static constexpr const char* kClickCount = "ClickCount";
    static constexpr const char* kRichText = "RichText";
    static constexpr const char* kProgressBack = "ProgressBack";
    static constexpr const char* kProgressFill = "ProgressFill";
    static constexpr const char* kScrollView = "ScrollList";
    static constexpr const char* kFlipCard = "FlipCard";
    static constexpr const char* kCardsPanel = "CardsPanel";

    explicit Gallery(AppServices& services);
    ~Gallery() override;

    static std::unique_ptr<AppScene> Create(AppServices& services) { return std::make_unique<Gallery>(services); }
    // The table felt.
    platform::ui::Color Backdrop() const override;

private:
    void BuildCards(platform::ui::Node& canvas);
    void BuildButtons(platform::ui::Node& canvas);
    void BuildRichText(platform::ui::Node& canvas);
    void BuildProgress(platform::ui::Node& canvas);
    void BuildAnimations(platform::ui::Node& canvas);
    void BuildScrollView(platform::ui::Node& canvas);
    void Tick();

    AppServices& services_;
    platform::ui::Canvas* canvas_ = nullptr;
    platform::ui::Node* safeArea_ = nullptr;
    platform::ui::Node* frame_ = nullptr;
    platform::ui::Text* clickCount_ = nullptr;
    platform::ui::Image* progressFill_ = nullptr;
    platform::ui::Text* progressLabel_ = nullptr;
    platform::ui::ParticleSystem* sparks_ = nullptr;
    int clicks_ = 0;
    platform::Runtime::Registration update_;
    platform::Runtime::Registration fireworks_;
    uint64_t spaceKey_ = 0;
};

}  // namespace orv
