#pragma once

namespace orv {

// The store view that the lobby canvas hosts, when the build has one.
class IStoreView {
public:
    virtual ~IStoreView() = default;
    // Slides the store in over the lobby (the lobby's store button).
    virtual void AnimateToStore() = 0;
    // Brings the store in on entry from a table.
    virtual void AnimateToStoreFromGamePlay() = 0;
    virtual void HideStoreInstantly() = 0;
};

}  // namespace orv
