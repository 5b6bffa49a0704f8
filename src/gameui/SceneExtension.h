#pragma once
#include <memory>
#include <string>

#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"

namespace orv {

// Adds `build` to every new scene registered as `name` that is a `SceneType`: it runs with the
// scene once the scene is built, and what it returns lives as long as the scene.
template <class SceneType, class Build>
void ExtendScene(platform::ui::SceneManager& scenes, const std::string& name, Build build) {
    scenes.Extend(name, [build](platform::ui::Scene& scene) -> std::shared_ptr<void> {
        auto* typed = dynamic_cast<SceneType*>(&scene);
        return typed ? build(*typed) : nullptr;
    });
}

}  // namespace orv
