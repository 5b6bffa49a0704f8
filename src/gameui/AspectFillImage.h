#pragma once

namespace orv {

namespace platform::ui {
class Canvas;
class Image;
class PictureRegistry;
}  // namespace platform::ui

// Sizes its picture to cover the whole canvas at the sprite's own aspect ratio (cropping
// the longer side) and centres it on the canvas.
class AspectFillImage {
public:
    platform::ui::Image* image = nullptr;
    platform::ui::Canvas* canvas = nullptr;
    // Where the sprite's size is looked up.
    const platform::ui::PictureRegistry* pictures = nullptr;

    // Reads the canvas's size from its last layout.
    void FillImageToCanvas();
};

}  // namespace orv
