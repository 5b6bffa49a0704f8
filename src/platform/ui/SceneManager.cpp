/*
 * Builds scenes from registered builders and takes them down in two steps. Loading copies the
 * entry, runs the builder and then the extensions, and appends the result to loaded_. Unloading
 * takes the canvases off the stage and moves the record to unloaded_, where it waits until
 * ReleaseUnloaded destroys it. Code running inside a scene can therefore unload that same scene.
 */
#include "platform/ui/SceneManager.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace orv::platform::ui {

SceneManager::~SceneManager() {
    // Retiring calls into the stage, so the stage has to outlive the manager.
    UnloadAll();
    ReleaseUnloaded();
}

// Handles go newest first and the scene last, so a handle's destructor can still reach the scene.
SceneManager::Live::~Live() {
    while (!parts.empty()) parts.pop_back();
    scene.reset();
}

void SceneManager::Retire(Live live) {
    live.scene->RemoveCanvases();
    unloaded_.push_back(std::move(live));
}

void SceneManager::UnloadAll() {
    while (!loaded_.empty()) {
        Live live = std::move(loaded_.back());
        loaded_.pop_back();
        Retire(std::move(live));
    }
}

SceneManager::Entry& SceneManager::EntryFor(std::string name) {
    for (Entry& e : build_) {
        if (e.name == name) return e;
    }
    // Extend may create the entry before Register does; its empty builder then keeps the name out
    // of the build.
    build_.push_back({std::move(name), nullptr, {}});
    return build_.back();
}

void SceneManager::Register(std::string name, Builder builder) { EntryFor(std::move(name)).builder = std::move(builder); }

void SceneManager::Extend(std::string name, Extension extension) {
    EntryFor(std::move(name)).extensions.push_back(std::move(extension));
}

std::vector<std::string> SceneManager::ScenesInBuild() const {
    std::vector<std::string> names;
    for (const Entry& e : build_) {
        if (e.builder) names.push_back(e.name);
    }
    return names;
}

bool SceneManager::IsInBuild(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry && entry->builder;
}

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
        // Reached only for a name in the build, so an unknown name leaves the loaded scenes alone.
        // If the builder then returns nothing, the earlier scenes are already unloaded.
        UnloadAll();
    }
    // A builder or an extension may register scenes: work on copies.
    Builder builder = entry->builder;
    std::vector<Extension> extensions = entry->extensions;
    Live live;
    live.scene = builder(stage_);
    if (!live.scene) {
        Log::Error("[SceneManager] scene \"" + std::string(name) + "\" could not be built");
        return nullptr;
    }
    for (const Extension& extend : extensions) {
        if (auto part = extend(*live.scene)) live.parts.push_back(std::move(part));
    }
    Log::Line("[SceneManager] loaded " + std::string(name) +
              (mode == LoadSceneMode::Additive ? " (additive)" : ""));
    // The scene joins the list only now, so an extension that looks it up by name during the build
    // does not find it.
    loaded_.push_back(std::move(live));
    return loaded_.back().scene.get();
}

bool SceneManager::UnloadScene(std::string_view name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Live& l) { return l.scene->Name() == name; });
    if (it == loaded_.end()) return false;
    Live live = std::move(*it);
    loaded_.erase(it);
    Retire(std::move(live));
    return true;
}

Scene* SceneManager::Loaded(std::string_view name) const {
    for (const Live& live : loaded_) {
        // Compares the name the scene object carries, so the additive check in LoadScene relies on
        // builders passing on the registered name.
        if (live.scene->Name() == name) return live.scene.get();
    }
    return nullptr;
}

std::vector<std::string> SceneManager::LoadedScenes() const {
    std::vector<std::string> names;
    for (const Live& live : loaded_) names.push_back(live.scene->Name());
    return names;
}

void SceneManager::ReleaseUnloaded() {
    // Destroying a scene may unload or release others; take the list first.
    while (!unloaded_.empty()) {
        std::vector<Live> batch = std::move(unloaded_);
        unloaded_.clear();
        batch.clear();
    }
}

}  // namespace orv::platform::ui
