#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/AudioPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/DrawRecorder.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Stage.h"

struct SDL_Renderer;

namespace orv {

// What a screen is built from.
struct AppServices {
    platform::Runtime& runtime;
    platform::ui::Stage& stage;
    platform::ui::PictureRegistry& pictures;
    platform::ui::Renderer& renderer;
    platform::ui::FontProvider& fonts;
    platform::AudioPlayer& audio;
    platform::ui::SceneManager& scenes;
};

// A built screen; it lives as long as it is shown.
class AppScene {
public:
    virtual ~AppScene() = default;
    // What shows where no canvas draws.
    virtual platform::ui::Color Backdrop() const { return platform::ui::Color::FromBytes(10, 20, 16); }
};

using SceneFactory = std::function<std::unique_ptr<AppScene>(AppServices&)>;

// The parts every front end shares on top of an SDL renderer: the frame loop, the UI
// font, the scenes of the build, the drawn pictures (stock pictures, the card deck, PNG files under the assets'
// "pictures" folder), audio with the synthesised clips and a click on every button click, and the
// stage, which the runtime updates every frame.
class AppCore {
public:
    // Does not take ownership of `renderer`. Headless: silent audio that records plays.
    AppCore(SDL_Renderer* renderer, bool headless);
    ~AppCore();

    // False when the font could not be opened (logged).
    bool Ok() const { return ok_; }
    AppServices& Services() { return services_; }
    platform::ui::Stage& Stage() { return stage_; }
    platform::sdl::SdlRenderer& Renderer() { return renderer_; }
    platform::Runtime& Runtime() { return runtime_; }
    platform::AudioPlayer& Audio() { return *audio_; }
    platform::ui::SceneManager& Scenes() { return scenes_; }

    void Build(const SceneFactory& factory);
    // One frame: scenes unloaded since the last frame are released, then the runtime (`seconds` of time, or the real time since the last frame),
    // then layout and drawing.
    void Frame(std::optional<double> seconds);
    // One frame of `seconds` with layout but no drawing (scripted play between screenshots).
    void Advance(double seconds);
    // Layout and drawing of the current state, without running a frame.
    void Redraw();
    // One frame at the real time passed since the last, drawn only when its picture differs
    // from the last one drawn this way (or after Invalidate). True when it drew. With
    // `inPlace` (the target keeps its pixels between frames) only the area that changed is
    // drawn anew.
    bool FrameIfChanged(bool inPlace);
    // Makes the next FrameIfChanged draw (the window's content was lost).
    void Invalidate() { recorder_.Forget(); }
    AppScene* Scene() const { return scene_.get(); }

private:
    platform::ui::Color Backdrop() const;

    platform::Runtime runtime_;
    platform::sdl::SdlFonts fonts_;
    platform::sdl::SdlRenderer renderer_;
    platform::ui::DrawRecorder recorder_{renderer_};
    platform::ui::PictureRegistry pictures_;
    platform::ui::Stage stage_;
    platform::ui::SceneManager scenes_{stage_};
    std::unique_ptr<platform::AudioPlayer> audio_;
    AppServices services_;
    platform::Runtime::Registration update_;
    std::unique_ptr<AppScene> scene_;
    bool ok_ = false;
};

}  // namespace orv
