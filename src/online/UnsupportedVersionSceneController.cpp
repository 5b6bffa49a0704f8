/*
 * Shows a panel telling the player to update, with a single button that leads to the store page. A
 * click goes through OpenAppStore(), which joins the store prefix and the application id into one
 * address and hands it to the shared URL opener. The scene offers no way on into the game.
 */
#include "online/UnsupportedVersionSceneController.h"

#include "gameui/LayerOrder.h"
#include "gameui/Theme.h"
#include "platform/log/Log.h"
#include "platform/native/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

UnsupportedVersionSceneController::UnsupportedVersionSceneController(Stage& stage) : Scene(stage, kSceneName) {
    Canvas& canvas = AddCanvas("UnsupportedVersionCanvas", LayerOrder::kSplash);
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    Image& backdrop = canvas.Add<Image>("UnsupportedBackdrop");
    backdrop.color = Color::FromBytes(14, 70, 46);
    backdrop.Stretch();

    Image& panel = canvas.Add<Image>("UnsupportedPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 380});

    Text& title = panel.Add<Text>("UnsupportedTitle", kTitle, 34);
    title.bold = true;
    title.color = Theme::kGold;
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.SetAnchors({0, 0}, {1, 0});
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 34};
    title.sizeDelta = {-40, 48};

    Text& message = panel.Add<Text>("UnsupportedMessage", kMessage, 21);
    message.wrap = true;
    message.hAlign = Text::HAlign::Center;
    message.lineSpacing = 1.15f;
    // Leaves room for the neighbours: the title ends at 34 + 48 = 82 from the top and the button
    // reaches 36 + 64 = 100 from the bottom, so the insets of 104 and 120 clear both.
    message.Stretch(48, 104, 48, 120);

    Button& store = panel.Add<Button>("OpenAppStoreButton", "Button_Green");
    store.type = Image::Type::Sliced;
    store.Place({0.5f, 1}, {0.5f, 1}, {0, -36}, {300, 64});
    Text& label = store.Add<Text>("OpenAppStoreLabel", "Update", 26);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.Stretch();
    store.AddClickHandler([this] { OpenAppStore(); });
}

std::string UnsupportedVersionSceneController::StorePageUrl() const {
    // Nothing is put between the two parts, so the prefix must already end where the id belongs.
    return storePageUrlPrefix + std::string(StaticDefines::androidId);
}

void UnsupportedVersionSceneController::OpenAppStore() {
    // Built once, so the logged address is the one opened.
    const std::string url = StorePageUrl();
    platform::Log::Line("[UnsupportedVersionSceneController] OpenAppStore " + url);
    platform::UrlOpener::Shared().Open(url);
}

}  // namespace orv
