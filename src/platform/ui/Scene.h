#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Canvas.h"

namespace orv::platform::ui {

class Stage;

// A loaded scene: a named set of canvases on the stage. Derived scenes build their
// canvases and components in their constructor; the canvases go away with the scene.
class Scene {
public:
    Scene(Stage& stage, std::string name);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Stage& GetStage() const { return stage_; }
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // The scene's canvas of that name; nullptr if none.
    Canvas* FindCanvas(std::string_view name) const;
    // A canvas of the scene (also for the scene manager's extensions); it goes with the scene.
    Canvas& AddCanvas(std::string name, int sortOrder = 0);

private:
    friend class SceneManager;
    // Takes the canvases off the stage (at once for drawing and input).
    void RemoveCanvases();

    Stage& stage_;
    std::string name_;
    std::vector<Canvas*> canvases_;
};

}  // namespace orv::platform::ui
