#include "platform/ui/SceneManager.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace orv::platform::ui {

SceneManager::~SceneManager() {
    UnloadAll();
    ReleaseUnloaded();
}

void SceneManager::Retire(std::unique_ptr<Scene> scene) {
    scene->RemoveCanvases();
    unloaded_.push_back(std::move(scene));
}

void SceneManager::UnloadAll() {
    while (!loaded_.empty()) {
        std::unique_ptr<Scene> scene = std::move(loaded_.back());
        loaded_.pop_back();
        Retire(std::move(scene));
    }
}

void SceneManager::Register(std::string name, Builder builder) {
    for (Entry& e : build_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    build_.push_back({std::move(name), std::move(builder)});
}

std::vector<std::string> SceneManager::ScenesInBuild() const {
    std::vector<std::string> names;
    for (const Entry& e : build_) names.push_back(e.name);
    return names;
}

bool SceneManager::IsInBuild(std::string_view name) const { return FindEntry(name) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    auto it = std::find_if(build_.begin(), build_.end(), [&](const Entry& e) { return e.name == name; });
    return it == build_.end() ? nullptr : &*it;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Entry* entry = FindEntry(name);
    if (!entry || !entry->builder) {
        Log::Error("[SceneManager] scene \"" + std::string(name) + "\" is not in the build");
        return nullptr;
    }
    if (mode == LoadSceneMode::Additive) {
        if (Scene* scene = Loaded(name)) return scene;
    } else {
        UnloadAll();
    }
    Builder builder = entry->builder;  // a builder may register scenes
    std::unique_ptr<Scene> scene = builder(stage_);
    if (!scene) {
        Log::Error("[SceneManager] scene \"" + std::string(name) + "\" could not be built");
        return nullptr;
    }
    Log::Line("[SceneManager] loaded " + std::string(name) +
              (mode == LoadSceneMode::Additive ? " (additive)" : ""));
    loaded_.push_back(std::move(scene));
    return loaded_.back().get();
}

bool SceneManager::UnloadScene(std::string_view name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == loaded_.end()) return false;
    std::unique_ptr<Scene> scene = std::move(*it);
    loaded_.erase(it);
    Retire(std::move(scene));
    return true;
}

Scene* SceneManager::Loaded(std::string_view name) const {
    for (const auto& scene : loaded_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<std::string> SceneManager::LoadedScenes() const {
    std::vector<std::string> names;
    for (const auto& scene : loaded_) names.push_back(scene->Name());
    return names;
}

void SceneManager::ReleaseUnloaded() {
    // Destroying a scene may unload or release others; take the list first.
    while (!unloaded_.empty()) {
        std::vector<std::unique_ptr<Scene>> batch = std::move(unloaded_);
        unloaded_.clear();
        batch.clear();
    }
}

}  // namespace orv::platform::ui
