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
//
// Extensions let the code that composes the build add parts to a scene it does not own
// (a button built elsewhere, a popup sequence): each runs right after its scene is built,
// and the handle it returns lives as long as the scene and is released just before it.
class SceneManager {
public:
    using Builder = std::function<std::unique_ptr<Scene>(Stage&)>;
    using Extension = std::function<std::shared_ptr<void>(Scene&)>;

    explicit SceneManager(Stage& stage) : stage_(stage) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Adds a scene to the build (a second registration of a name replaces the builder).
    void Register(std::string name, Builder builder);
    // The names of the scenes in the build, in registration order.
    std::vector<std::string> ScenesInBuild() const;
    // Runs `extension` on every later build of the scene `name`, after the earlier ones.
    void Extend(std::string name, Extension extension);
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
        std::vector<Extension> extensions;
    };
    // A built scene with its extensions' handles (released first).
    struct Live {
        std::unique_ptr<Scene> scene;
        std::vector<std::shared_ptr<void>> parts;
        Live() = default;
        Live(Live&&) = default;
        Live& operator=(Live&&) = default;
        ~Live();
    };
    const Entry* FindEntry(std::string_view name) const;
    Entry& EntryFor(std::string name);
    void Retire(Live live);

    Stage& stage_;
    std::vector<Entry> build_;
    std::vector<Live> loaded_;
    std::vector<Live> unloaded_;
};

}  // namespace orv::platform::ui
