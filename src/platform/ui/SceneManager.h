#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Scene.h"

namespace orv::platform::ui {

class Stage;

enum class LoadSceneMode { Single, Additive };

// The scenes of the build, registered by name with the code that builds them, and the
// scenes loaded now. Single loading unloads every loaded scene first (newest first);
// additive loading puts the new scene's canvases on top of the loaded ones. A scene
// unloaded from inside its own callbacks stays alive until ReleaseUnloaded, which the
// frame loop calls between frames. Main thread only.
class SceneManager {
public:
    using Builder = std::function<std::unique_ptr<Scene>(Stage&)>;

    explicit SceneManager(Stage& stage) : stage_(stage) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Adds a scene to the build (a second registration of a name replaces the builder).
    void Register(std::string name, Builder builder);
    // The names of the scenes in the build, in registration order.
    std::vector<std::string> ScenesInBuild() const;
    bool IsInBuild(std::string_view name) const;

    // Loads a scene of the build and returns it; nullptr (logged) for a name that is
    // not in the build or a builder that returned nothing. A scene that is already
    // loaded is loaded once more only in Single mode (it is rebuilt).
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // False when no loaded scene has that name.
    bool UnloadScene(std::string_view name);
    // Unloads every loaded scene, newest first.
    void UnloadAll();
    Scene* Loaded(std::string_view name) const;
    template <class T>
    T* LoadedAs(std::string_view name) const { return dynamic_cast<T*>(Loaded(name)); }
    // Names of the loaded scenes, oldest first.
    std::vector<std::string> LoadedScenes() const;

    // Destroys the scenes unloaded since the last call.
    void ReleaseUnloaded();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* FindEntry(std::string_view name) const;
    void Retire(std::unique_ptr<Scene> scene);

    Stage& stage_;
    std::vector<Entry> build_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<std::unique_ptr<Scene>> unloaded_;
};

}  // namespace orv::platform::ui
