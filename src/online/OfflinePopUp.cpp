/*
 * Lays out a centred panel with a title, a message and a waiting line, and turns connection
 * reports into opening and closing it. The manual check and the event both end in
 * OnConnectionStatusChange, which compares the report with isShowing, so a repeated report changes
 * nothing.
 */
#include "online/OfflinePopUp.h"

#include "gameui/Theme.h"
#include "online/ConnectivityManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/EventManager.h"

namespace orv {

using namespace platform::ui;

OfflinePopUp::OfflinePopUp() : BasePopUp("OfflinePopUp") {
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 300});
    Image& panel = content->Add<Image>("OfflinePanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Stretch();

    Text& title = panel.Add<Text>("OfflineTitle", kTitle, 30);
    title.bold = true;
    title.color = Theme::kGold;
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.SetAnchors({0, 0}, {1, 0});
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 40};
    title.sizeDelta = {-40, 44};

    Text& message = panel.Add<Text>("OfflineMessage", kMessage, 20);
    message.wrap = true;
    message.hAlign = Text::HAlign::Center;
    message.vAlign = Text::VAlign::Top;
    message.lineSpacing = 1.15f;
    message.Stretch(40, 106, 40, 60);

    Text& waiting = panel.Add<Text>("OfflineWaiting", "Waiting for the connection...", 17);
    waiting.color = Color::FromBytes(170, 200, 185);
    waiting.hAlign = Text::HAlign::Center;
    waiting.vAlign = Text::VAlign::Middle;
    waiting.SetAnchors({0, 1}, {1, 1});
    waiting.pivot = {0.5f, 1};
    waiting.anchoredPosition = {0, -22};
    waiting.sizeDelta = {-40, 28};
}

void OfflinePopUp::Start() {
    // Applies the current state at once, so the popup need not wait for an event to be right.
    CheckInternet();
    connection_ = EventManager::OnConnectionStatusChange.Subscribe(this, [this](bool connected) {
        OnConnectionStatusChange(connected);
    });
}

void OfflinePopUp::CheckInternet() { OnConnectionStatusChange(ConnectivityManager::CheckInternetConnectionManualy()); }

void OfflinePopUp::OnConnectionStatusChange(bool isConnected) {
    if (isConnected && isShowing) {
        platform::Log::Line("hiding offline popup");
        PlayClose();
    } else if (!isConnected && !isShowing) {
        PlayOpen();
    }
}

}  // namespace orv
