/*
 * Builds a single screen of sample widgets, from cards and buttons to particles and a scrolling
 * list, and keeps it moving. The constructor lays out fixed panels in a 1280 by 720 frame, then
 * registers a per-frame update and a timed spark burst. Both use pointers stored by the Build
 * methods, so building has to come first. Tick refits the frame to the safe area and drives the
 * progress bar. The nodes live under a canvas on the stage, which the destructor removes after
 * stopping the callbacks.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameui/Theme.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CardPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stack.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kFelt = Color::FromBytes(18, 92, 58);
constexpr Color kGold = Theme::kGold;
constexpr CardPainter::Suit kSuits[] = {CardPainter::Suit::Spades, CardPainter::Suit::Hearts,
                                        CardPainter::Suit::Clubs, CardPainter::Suit::Diamonds};

// The rectangle is measured from the parent's top left corner, in reference units with y growing
// downwards.
Image& Panel(Node& parent, const char* name, Rect r) {
    Image& panel = parent.Add<Image>(name, "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Place({0, 0}, {0, 0}, r.Position(), r.Size());
    return panel;
}

Text& Heading(Node& parent, const std::string& label) {
    Text& t = parent.Add<Text>(label + "Heading", label, 18);
    t.bold = true;
    t.color = kGold;
    t.Place({0, 0}, {0, 0}, {14, 8}, {300, 24});
    return t;
}

}  // namespace

Gallery::Gallery(AppServices& services) : services_(services) {
    canvas_ = &services.stage.AddCanvas(kCanvas, 0);
    canvas_->referenceSize = {1280, 720};
    canvas_->expand = true;
    // Everything sits in a reference-sized frame, centred in the safe area and shrunk
    // to fit it (see Tick).
    safeArea_ = &canvas_->Add<Node>("SafeArea");
    Node& frame = safeArea_->Add<Node>("Frame");
    // Centred anchor and pivot make the scale set in Tick shrink the frame about its middle,
    // leaving equal margins on opposite sides.
    frame.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    frame_ = &frame;

    Text& title = frame.Add<Text>("Title", "Orvanta <color=#FFD65A>developer gallery</color>", 26);
    title.bold = true;
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    // The anchors span the full width, so the zero width in sizeDelta means exactly as wide as the
    // frame.
    title.SetAnchors({0, 0}, {1, 0});
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 10};
    title.sizeDelta = {0, 38};

    BuildCards(frame);
    BuildButtons(frame);
    BuildRichText(frame);
    BuildProgress(frame);
    BuildAnimations(frame);
    BuildScrollView(frame);

    update_ = services.runtime.OnUpdate([this] { Tick(); });
    // Bursts are 0.7 s apart and the colour goes by time modulo 2.1, so gold, red and blue take
    // turns: t = 3.0 leaves 0.9 and gives red. The position stays within x 240 to 360 and y 40 to
    // 80, inside the animation panel.
    auto burst = [this] {
        ParticleSystem::Emission burst;
        float t = static_cast<float>(services_.runtime.Time());
        burst.position = {300 + 60 * std::sin(t * 1.7f), 60 + 20 * std::cos(t)};
        burst.colorStart = std::fmod(t, 2.1f) < 0.7f ? kGold : (std::fmod(t, 2.1f) < 1.4f ? Color::FromBytes(255, 110, 90)
                                                                                         : Color::FromBytes(120, 200, 255));
        // Same colour with zero alpha, so sparks fade out without changing hue.
        burst.colorEnd = burst.colorStart.WithAlpha(0);
        sparks_->Emit(40, burst);
    };
    fireworks_ = services.runtime.Every(0.7, burst);
    // Fired by hand so that sparks exist before the timer's first call; the six steps that follow
    // age them by 6 x 0.075 = 0.45 s.
    burst();
    // Let the first burst spread so a single frame already shows it.
    for (int i = 0; i < 6; ++i) sparks_->Update(0.075f, 0.075f);
    // Without this the frame would be unfitted and the percentage empty until the first update.
    Tick();
}

// The update, the timer and the key handler all reach into nodes of the canvas, so they are
// stopped before it is destroyed.
Gallery::~Gallery() {
    update_.Reset();
    fireworks_.Reset();
    services_.stage.RemoveKeyHandler(spaceKey_);
    canvas_->Destroy();
}

Color Gallery::Backdrop() const { return kFelt; }

void Gallery::BuildCards(Node& canvas) {
    // Sized for its contents: five rows of 80 with four gaps of 6 and 12 of padding at each end
    // need 448 of the 452 height. Thirteen cards of 57 with twelve gaps of 6 take 813 of the 816
    // row width. Larger cards need a larger panel.
    Image& panel = Panel(canvas, kCardsPanel, {16, 56, 840, 452});
    Stack& rows = panel.Add<Stack>("CardRows", Stack::Direction::Vertical);
    rows.Stretch();
    rows.SetPadding(12);
    rows.spacing = 6;
    rows.expandCross = false;
    const Vec2 cardSize{57, 80};
    auto row = [&](const std::string& name) -> Stack& {
        Stack& r = rows.Add<Stack>(name, Stack::Direction::Horizontal);
        r.spacing = 6;
        r.expandCross = false;
        r.sizeDelta = {816, cardSize.y};
        return r;
    };
    auto card = [&](Stack& r, const std::string& picture) {
        Image& c = r.Add<Image>(picture, picture);
        c.sizeDelta = cardSize;
    };
    for (CardPainter::Suit suit : kSuits) {
        Stack& r = row(std::string("Row_") + CardPainter::SuitName(suit));
        for (int rank = 1; rank <= 13; ++rank) card(r, CardPainter::PictureName(rank, suit));
    }
    Stack& specials = row("Row_Specials");
    for (CardPainter::Suit suit : kSuits) card(specials, CardPainter::PictureName(2, suit, true));
    card(specials, CardPainter::kJokerPicture);
    card(specials, CardPainter::kBackPicture);
}

void Gallery::BuildButtons(Node& canvas) {
    Image& panel = Panel(canvas, "ButtonsPanel", {872, 56, 392, 150});
    Heading(panel, "Buttons");
    Stack& row = panel.Add<Stack>("ButtonRow", Stack::Direction::Horizontal);
    // Three buttons of 116 and two gaps of 8 fill the 364 exactly; a fourth would need narrower
    // buttons.
    row.Place({0, 0}, {0, 0}, {14, 40}, {364, 56});
    row.spacing = 8;
    auto button = [&](const char* name, const char* picture, const char* label) -> Button& {
        Button& b = row.Add<Button>(name, picture);
        b.type = Image::Type::Sliced;
        b.borderScale = 0.5f;
        b.sizeDelta = {116, 56};
        AddCenteredLabel(b, std::string(name) + "Label", label, 20);
        return b;
    };
    Button& normal = button(kNormalButton, "Button_Green", "DEAL");
    // The press is not followed by a release here, which keeps the button in its pressed look for
    // display.
    button(kPressedButton, "Button_Blue", "HOLD").PointerDown();
    button(kDisabledButton, "Button_Grey", "DRAW").interactable = false;
    clickCount_ = &panel.Add<Text>(kClickCount, "Press DEAL (or Space) to count clicks", 15);
    clickCount_->Place({0, 0}, {0, 0}, {14, 106}, {364, 30});
    clickCount_->vAlign = Text::VAlign::Middle;
    normal.AddClickHandler([this] {
        ++clicks_;
        clickCount_->SetText("Clicks: <b>" + std::to_string(clicks_) + "</b>");
    });
    // Space goes through the button's own Click, so key and pointer share one counter. The
    // captured reference names the button node, not a local, and stays valid until the canvas is
    // destroyed.
    spaceKey_ = services_.stage.AddKeyHandler(' ', [&normal] { normal.Click(); });
}

void Gallery::BuildRichText(Node& canvas) {
    Image& panel = Panel(canvas, "RichPanel", {872, 218, 392, 200});
    Heading(panel, "Rich text");
    Text& rich = panel.Add<Text>(kRichText,
                                 "Rich text in <color=#FFD65A>gold</color>, <color=red>red</color> and "
                                 "<color=lime>lime</color>, <b>bold</b> and <size=28>large</size> words, with "
                                 "inline pictures: <sprite=0> coins, <sprite=1> stars, <sprite=2> hearts and "
                                 "<sprite=3> gems. It wraps at the panel's width.",
                                 17);
    rich.wrap = true;
    rich.lineSpacing = 1.1f;
    // Margins are left, top, right and bottom; the 38 at the top keeps the text clear of the
    // heading, which ends at 32.
    rich.Stretch(14, 38, 14, 10);
}

void Gallery::BuildProgress(Node& canvas) {
    Image& panel = Panel(canvas, "ProgressPanel", {872, 430, 392, 90});
    Heading(panel, "Progress bar");
    progressLabel_ = &panel.Add<Text>("ProgressValue", "", 16);
    progressLabel_->hAlign = Text::HAlign::Right;
    progressLabel_->Place({1, 0}, {1, 0}, {-14, 8}, {120, 24});
    Image& back = panel.Add<Image>(kProgressBack, "ProgressBar_Back");
    back.type = Image::Type::Sliced;
    back.Place({0, 0}, {0, 0}, {14, 42}, {364, 32});
    // Stretched over the whole trough; how much of it shows is decided by the fill amount set in
    // Tick.
    progressFill_ = &back.Add<Image>(kProgressFill, "ProgressBar_Fill");
    progressFill_->type = Image::Type::Sliced;
    progressFill_->Stretch();
}

void Gallery::BuildAnimations(Node& canvas) {
    Image& panel = Panel(canvas, "AnimationPanel", {872, 532, 392, 172});
    Heading(panel, "Animation and particles");

    Image& card = panel.Add<Image>(kFlipCard, CardPainter::kBackPicture);
    // The centred pivot makes the card narrow towards its middle when the clip squeezes its width.
    card.Place({0, 0}, {0.5f, 0.5f}, {70, 100}, {70, 98});
    AnimationClip flip;
    flip.name = "GalleryCardFlip";
    flip.loop = true;
    // The width reaches zero at 0.25 s and 1.75 s, and the two events swap the picture at just
    // those times, while the card is edge-on. Moving a key without its event would make the swap
    // visible. The face shows from 0.25 to 1.75 s and the back for the rest of the 3 s loop.
    flip.Animate(AnimatedProperty::ScaleX, Curve{{0, 1}, {0.25f, 0, Ease::EaseIn}, {0.5f, 1, Ease::EaseOut},
                                                 {1.5f, 1}, {1.75f, 0, Ease::EaseIn}, {2.0f, 1, Ease::EaseOut}, {3.0f, 1}});
    flip.AddEvent(0.25f, "ShowFace").AddEvent(1.75f, "ShowBack");
    Animator& flipper = card.GetAnimator();
    flipper.AddClip(std::move(flip));
    flipper.onEvent = [&card](const std::string& e) {
        card.picture = e == "ShowFace" ? CardPainter::PictureName(1, CardPainter::Suit::Hearts) : CardPainter::kBackPicture;
    };
    flipper.Play("GalleryCardFlip");

    Image& coin = panel.Add<Image>("SpinCoin", "Icon_Coin");
    coin.Place({0, 0}, {0.5f, 0.5f}, {180, 100}, {64, 64});
    AnimationClip pulse;
    pulse.name = "GalleryCoinPulse";
    pulse.loop = true;
    // Rotation and scale both end at 1.2 s on their starting values, so the loop has no jump. The
    // coin is largest at 0.3 and 0.9 s, halfway through each swing.
    pulse.Animate(AnimatedProperty::Rotation, Curve{{0, -12}, {0.6f, 12, Ease::EaseInOut}, {1.2f, -12, Ease::EaseInOut}});
    pulse.Animate(AnimatedProperty::Scale, Curve{{0, 1}, {0.3f, 1.15f, Ease::EaseOut}, {0.6f, 1, Ease::EaseIn},
                                                 {0.9f, 1.15f, Ease::EaseOut}, {1.2f, 1, Ease::EaseIn}});
    coin.GetAnimator().AddClip(std::move(pulse));
    coin.GetAnimator().Play("GalleryCoinPulse");

    sparks_ = &panel.Add<ParticleSystem>("Sparks", 400, "Particle_Spark");
    sparks_->Place({0, 0}, {0, 0}, {0, 0}, {392, 172});
    // Positive y points down, so the sparks fall.
    sparks_->gravity = {0, 120};
    sparks_->drag = 0.6f;
}

void Gallery::BuildScrollView(Node& canvas) {
    Image& panel = Panel(canvas, "ScrollPanel", {16, 520, 840, 184});
    ScrollView& view = panel.Add<ScrollView>(kScrollView);
    view.Stretch(8, 8, 8, 8);
    Stack& content = view.Content();
    content.spacing = 2;
    const char* colors[] = {"#FFD65A", "#7FD7FF", "#FF8A7A", "#9CFF8A"};
    // Twenty-four rows of 34 with gaps of 2 come to 862, against a view height of 184 - 16 = 168,
    // so there is plenty to scroll. Picture and colour share the index i % 4: row 1 takes entry 1
    // and row 4 wraps to entry 0.
    for (int i = 1; i <= 24; ++i) {
        Node& row = content.Add<Node>("ScrollRow" + std::to_string(i));
        // The width is left to the stack; only the height is the row's own.
        row.sizeDelta = {0, 34};
        Image& shade = row.Add<Image>("ScrollRowShade" + std::to_string(i));
        // Opaque shades of the panel colour: plain copies are the cheapest thing to draw.
        shade.color = i % 2 ? Color::FromBytes(34, 60, 46) : Color::FromBytes(12, 34, 23);
        shade.Stretch();
        Text& t = row.Add<Text>("ScrollRowText" + std::to_string(i),
                                "<sprite=" + std::to_string(i % 4) + "> Row " + std::to_string(i) +
                                    " of the scroll view: <color=" + colors[i % 4] +
                                    ">drag it, or turn the mouse wheel</color>",
                                16);
        t.vAlign = Text::VAlign::Middle;
        t.Stretch(12, 0, 12, 0);
    }
}

void Gallery::Tick() {
    // Converts screen pixels to canvas units. At a scale factor of 1.5, k is 0.667 and a 90 pixel
    // notch becomes 60 units. The lower bound avoids dividing by zero when the canvas has no scale
    // yet.
    float k = 1 / std::max(1e-6f, canvas_->ScaleFactor());
    Rect safe = platform::ui::Screen::SafeArea();
    float screenW = platform::ui::Screen::Width(), screenH = platform::ui::Screen::Height();
    safeArea_->Stretch(safe.x * k, safe.y * k, (screenW - safe.Right()) * k, (screenH - safe.Bottom()) * k);
    Vec2 room{(safe.width) * k, (safe.height) * k};
    // The tighter direction decides, and the cap at 1 means the frame is never enlarged. A room of
    // 1220 by 720 gives min(1, 0.953, 1), so the frame shrinks to about 95%.
    float fit = std::min({1.0f, room.x / 1280, room.y / 720});
    frame_->scale = {fit, fit};

    float t = static_cast<float>(services_.runtime.Time());
    // The sine is mapped to 0..1 and then to 0.25..1, so the bar never empties; one swing takes
    // about 7.9 s. At t = 0 the amount is 0.625, which the label rounds to 63%.
    float amount = 0.25f + 0.75f * (0.5f + 0.5f * std::sin(t * 0.8f));
    progressFill_->fillAmount = amount;
    progressLabel_->SetText(std::to_string(static_cast<int>(std::lround(amount * 100))) + "%");
}

}  // namespace orv
