/*
 * Works through raw pointers to canvases the stage creates, so a scene can take its whole set off
 * the stage together.
 */
#include "platform/ui/Scene.h"

#include "platform/ui/Stage.h"

namespace orv::platform::ui {

Scene::Scene(Stage& stage, std::string name) : stage_(stage), name_(std::move(name)) {}

Scene::~Scene() { RemoveCanvases(); }

void Scene::RemoveCanvases() {
    for (Canvas* canvas : canvases_) stage_.RemoveCanvas(*canvas);
    // With the list empty, the destructor's later call does nothing for a scene already retired.
    canvases_.clear();
}

Canvas* Scene::FindCanvas(std::string_view name) const {
    for (Canvas* canvas : canvases_) {
        if (canvas->Name() == name) return canvas;
    }
    return nullptr;
}

Canvas& Scene::AddCanvas(std::string name, int sortOrder) {
    Canvas& canvas = stage_.AddCanvas(std::move(name), sortOrder);
    canvases_.push_back(&canvas);
    return canvas;
}

}  // namespace orv::platform::ui
