/*
 * Builds a full-screen dimmer with a spinning icon and a waiting text, and fades it in and out.
 * The constructor makes the nodes and both clips once and leaves the overlay inactive. Show and
 * Hide then play those clips, and Instance lets callers hide the overlay without holding a pointer
 * to it.
 */
#include "store/IAPDarkOverlay.h"

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr const char* kScaleIn = "IAPDarkOverlayScaleIn";
constexpr const char* kScaleOut = "IAPDarkOverlayScaleOut";
}  // namespace

IAPDarkOverlay::IAPDarkOverlay() : Node("IAPDarkOverlay") {
    Stretch();
    image = &Add<Image>("IAPDarkOverlayImage");
    image->Stretch();
    image->color = Color{0, 0, 0, 0.7f};
    image->raycastTarget = true;
    Node& centre = Add<Node>("IAPDarkOverlayCentre");
    centre.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {84, 84});
    cardContainer = &centre.Add<Node>("IAPDarkOverlayCard");
    cardContainer->Stretch();
    Image& card = cardContainer->Add<Image>("IAPDarkOverlayCoin", "Icon_Coin");
    card.Stretch();
    card.preserveAspect = true;
    Text& wait = Add<Text>("IAPDarkOverlayText", "Waiting for the store...", 24);
    wait.hAlign = Text::HAlign::Center;
    wait.Place({0.5f, 0.5f}, {0.5f, 0}, {0, -50}, {600, 36});

    // Despite their names, both clips change alpha and no scale, each over 0.2 s.
    Animator& animator = GetAnimator();
    AnimationClip in;
    in.name = kScaleIn;
    in.Animate(AnimatedProperty::Alpha, Curve{{0, 0}, {0.2f, 1, Ease::EaseOut}});
    animator.AddClip(std::move(in));
    AnimationClip out;
    out.name = kScaleOut;
    out.Animate(AnimatedProperty::Alpha, Curve{{0, 1}, {0.2f, 0, Ease::EaseIn}});
    animator.AddClip(std::move(out));
    // The fades run on unscaled time, so they still finish when game time is slowed or paused.
    animator.unscaledTime = true;
    active = false;
    Instance = this;
}

IAPDarkOverlay::~IAPDarkOverlay() {
    // A newer overlay may have taken Instance over, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void IAPDarkOverlay::Show() {
    active = true;
    GetAnimator().Play(kScaleIn);
}

void IAPDarkOverlay::Hide() {
    if (!active) return;
    // Going inactive waits for the clip's end, since doing it at once would cut the fade.
    GetAnimator().Play(kScaleOut, [this] { active = false; });
}

void IAPDarkOverlay::HideInstance() {
    if (Instance) Instance->Hide();
}

void IAPDarkOverlay::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    if (active) cardContainer->rotation += rotationSpeed * deltaTime;
}

}  // namespace orv
