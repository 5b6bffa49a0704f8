/*
 * Builds a centred settings popup in code and keeps its two preference buttons in step with the
 * stored settings. Build must run before Start and Setup, because both write through the node
 * pointers it sets. A click on a preference button passes the opposite of the stored value to
 * SoundPreferences and then runs Setup, which reads the record again and picks the pictures, so
 * the buttons hold no state of their own.
 */
#include "lobby/SettingsPopUp.h"

#include "gameui/Theme.h"
#include "lobby/FeedbackMail.h"
#include "lobby/SoundPreferences.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"

namespace orv {

using namespace platform::ui;

namespace {

// Returns a reference into DataManager's record rather than a copy, so a read after a change sees
// the new value.
const AppSettings& Preferences() { return DataManager::Instance().Data.localSettings.appSettings; }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The line hangs from the parent's bottom edge and y grows downwards, so y must be negative to
// land inside: -58 puts its centre 58 units above the edge.
Text& AddLine(Node& parent, const char* name, int size, float y) {
    Text& text = parent.Add<Text>(name, "", size);
    text.hAlign = Text::HAlign::Center;
    text.vAlign = Text::VAlign::Middle;
    text.color = Color::White().WithAlpha(0.6f);
    text.Place({0.5f, 1}, {0.5f, 0.5f}, {0, y}, {440, 24});
    return text;
}

}  // namespace

// Both arguments are kept as references and must outlive the popup.
SettingsPopUp::SettingsPopUp(const SettingsServices& services, FeedbackMail& mail)
    : BasePopUp("SettingsPopUp"), services_(services), mail_(mail) {
    Build();
    Start();
}

void SettingsPopUp::Build() {
    Image& body = content->Add<Image>("SettingsPopUpPanel", "Panel");
    body.type = Image::Type::Sliced;
    body.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 440});
    body.raycastTarget = true;
    content->Stretch();

    Text& title = body.Add<Text>("SettingsPopUpTitle", "SETTINGS", 34);
    title.bold = true;
    title.color = Theme::kGold;
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.Place({0.5f, 0}, {0.5f, 0.5f}, {0, 52}, {300, 48});

    Button& close = body.Add<Button>("SettingsPopUpClose", "Button_Red");
    close.type = Image::Type::Sliced;
    close.borderScale = 0.4f;
    close.Place({1, 0}, {1, 0.5f}, {-24, 52}, {52, 52});
    AddCenteredLabel(close, "SettingsPopUpCloseLabel", "X", 26);
    close.AddClickHandler([this] { PlayClose(); });
    escapeButton = &close;

    soundButton = &AddPreference(body, "SettingsPopUpSoundButton", "SOUND EFFECTS", 140);
    soundButton->AddClickHandler([this] { OnSoundButtonClick(); });
    musicButton = &AddPreference(body, "SettingsPopUpMusicButton", "MUSIC", 216);
    musicButton->AddClickHandler([this] { OnMusicButtonClick(); });

    Button& support = body.Add<Button>("SettingsPopUpSupportButton", "Button_Green");
    support.type = Image::Type::Sliced;
    support.borderScale = 0.5f;
    support.Place({0.5f, 0}, {0.5f, 0.5f}, {0, 306}, {368, 60});
    AddCenteredLabel(support, "SettingsPopUpSupportLabel", "SUPPORT MAIL", 22);
    support.AddClickHandler([this] { OpenMailForm(); });

    versionText = &AddLine(body, "SettingsPopUpVersion", 16, -58);
    userIdText = &AddLine(body, "SettingsPopUpUserId", 14, -32);
}

// The label is pinned to the left edge and the button to the right, both centred on y. In the 500
// wide body the label spans 48 to 288 and the button 340 to 452.
Button& SettingsPopUp::AddPreference(Node& parent, const char* name, const std::string& label, float y) {
    Text& text = parent.Add<Text>(std::string(name) + "Label", label, 22);
    text.bold = true;
    text.vAlign = Text::VAlign::Middle;
    text.Place({0, 0}, {0, 0.5f}, {48, y}, {240, 40});
    // The on picture is only a starting value; Setup replaces it from the preference before the
    // constructor returns.
    Button& button = parent.Add<Button>(name, onSprite);
    button.type = Image::Type::Sliced;
    button.Place({1, 0}, {1, 0.5f}, {-48, y}, {112, 48});
    return button;
}

void SettingsPopUp::Start() {
    versionText->SetText(services_.versionText);
    // Calling an empty std::function would throw, so without a playerId function the line ends
    // after "User ID: ".
    userIdText->SetText("User ID: " + (services_.playerId ? services_.playerId() : std::string()));
    Setup();
}

void SettingsPopUp::Setup() {
    const AppSettings& s = Preferences();
    soundButton->picture = s.SoundState ? onSprite : offSprite;
    musicButton->picture = s.MusicState ? onSprite : offSprite;
    platform::Log::Line(std::string("Setup appSettings.SoundState : ") + TrueFalse(s.SoundState) +
                        " appSettings.MusicState : " + TrueFalse(s.MusicState));
}

// The preference has to change before Setup runs, or the button would keep its old picture.
void SettingsPopUp::OnSoundButtonClick() {
    SoundPreferences::SetSoundState(!Preferences().SoundState);
    Setup();
}

void SettingsPopUp::OnMusicButtonClick() {
    SoundPreferences::SetMusicState(!Preferences().MusicState);
    Setup();
}

void SettingsPopUp::OpenMailForm() { mail_.OpenMailForm(); }

}  // namespace orv
