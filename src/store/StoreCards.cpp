/*
 * Holds the pack list and the shared building blocks for store cards, so that the sale popup and
 * the store popup look alike. PackCard assembles a complete card from them, while other callers
 * combine the pieces themselves. Order matters: the price and amount labels already exist when a
 * card is handed over, so the helpers move them above the background and button added later.
 */
#include "store/StoreCards.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/SingleIAPHandler.h"

namespace orv {

using namespace platform::ui;

const std::vector<StoreCards::Pack>& StoreCards::Packs() {
    // Built once, so the returned reference stays valid. The position decides a card's colour and
    // icon size in PackCard, so the list runs from the smallest pack to the largest.
    static const std::vector<Pack> packs = {
        {"orvanta_pack_1000coins", ""},
        {"orvanta_pack_6000coins", ""},
        {"orvanta_pack_15000coins", "MOST POPULAR"},
        {"orvanta_pack_40000coins", ""},
        {"orvanta_pack_120000coins", ""},
        {"orvanta_pack_300000coins", "BEST VALUE"},
    };
    return packs;
}

std::string StoreCards::NoteText(bool payingUser) {
    return payingUser ? "100 Coins equals $1.00 Game Dollar"
                      : "100 Coins equals $1.00 Game Dollar. Any purchase removes ad interruptions.";
}

Text& StoreCards::Label(Node& parent, const std::string& name, const std::string& text, int size, Color color) {
    Text& label = parent.Add<Text>(name, text, size);
    label.color = color;
    label.bold = true;
    label.vAlign = Text::VAlign::Middle;
    return label;
}

Text& StoreCards::AmountLabel(SingleIAPHandler& card, int size) {
    Text& coins = *card.coinAmountLabel;
    // The label was made in the card's constructor, before Face added the background, and would
    // otherwise be drawn beneath it.
    coins.SetAsLastSibling();
    coins.bold = true;
    coins.fontSize = size;
    coins.color = kGold;
    coins.vAlign = Text::VAlign::Middle;
    return coins;
}

void StoreCards::Face(Node& card, Color tint) {
    Image& frame = card.Add<Image>(card.Name() + "Frame", "Lobby_TileFrame");
    frame.type = Image::Type::Sliced;
    frame.borderScale = 0.5f;
    frame.Stretch();
    // The fill is a child of the frame, inset by 4 on each side so that the frame shows as a rim.
    Image& fill = frame.Add<Image>(card.Name() + "Fill", "Lobby_TileFill");
    fill.type = Image::Type::Sliced;
    fill.borderScale = 0.5f;
    fill.color = tint;
    fill.Stretch(4, 4, 4, 4);
}

Button& StoreCards::BuyButton(SingleIAPHandler& card, Vec2 anchor, Vec2 position, Vec2 size) {
    Button& buy = card.Add<Button>(card.Name() + "Buy", "Button_Green");
    buy.type = Image::Type::Sliced;
    buy.borderScale = 0.45f;
    buy.Place(anchor, {0.5f, 0.5f}, position, size);
    // Capturing the card by reference works because the button is the card's own child and the
    // card cannot be copied.
    buy.AddClickHandler([&card] { card.OnClick(); });
    Text& price = *card.priceLabel;
    // The price is a sibling of the button, not its child, so it is raised above it and given the
    // same rectangle.
    price.SetAsLastSibling();
    price.bold = true;
    price.fontSize = 24;
    price.hAlign = Text::HAlign::Center;
    price.vAlign = Text::VAlign::Middle;
    price.Place(anchor, {0.5f, 0.5f}, position, size);
    return buy;
}

SingleIAPHandler& StoreCards::PackCard(Node& parent, const std::string& name, size_t index) {
    // at() throws for an index outside the list.
    const Pack& pack = Packs().at(index);
    SingleIAPHandler& card = parent.Add<SingleIAPHandler>(name, pack.productId);
    card.sizeDelta = kPackSize;
    // Runs from 0 for the first pack to 1 for the last; the third of six gets 2 / 5 = 0.4. The
    // list needs at least two packs, or this would divide by zero.
    const float t = static_cast<float>(index) / static_cast<float>(Packs().size() - 1);
    // Shifts from blue towards red as packs grow: t = 0.4 gives red 0.36, green 0.272 and blue
    // 0.56.
    Face(card, Color{0.16f + 0.5f * t, 0.32f - 0.12f * t, 0.72f - 0.4f * t, 1});

    // From 54 for the smallest pack to 94 for the largest, with 70 at t = 0.4.
    const float icon = 54 + 40 * t;
    Image& coin = card.Add<Image>(name + "Icon", "Icon_Coin");
    coin.preserveAspect = true;
    coin.Place({0.5f, 0}, {0.5f, 0.5f}, {0, 78}, {icon, icon});
    card.appendCoinsSprite = false;
    Text& coins = AmountLabel(card, 32);
    coins.hAlign = Text::HAlign::Center;
    coins.Place({0.5f, 0}, {0.5f, 0}, {0, 130}, {170, 40});
    Text& unit = Label(card, name + "Unit", "COINS", 15, Color::White().WithAlpha(0.8f));
    unit.hAlign = Text::HAlign::Center;
    unit.Place({0.5f, 0}, {0.5f, 0}, {0, 166}, {170, 20});
    BuyButton(card, {0.5f, 1}, {0, -34}, {144, 48});

    if (!pack.tag.empty()) {
        Image& ribbon = card.Add<Image>(name + "Tag", "Button_Red");
        ribbon.type = Image::Type::Sliced;
        ribbon.borderScale = 0.35f;
        // Centred 4 below the card's top edge, so the 30 high ribbon reaches 11 above it.
        ribbon.Place({0.5f, 0}, {0.5f, 0.5f}, {0, 4}, {150, 30});
        Text& tag = Label(ribbon, name + "TagLabel", pack.tag, 15);
        tag.hAlign = Text::HAlign::Center;
        tag.Stretch();
    }
    // The constructor wrote the amount with the coin sprite; this writes it again without.
    card.Setup(pack.productId);
    return card;
}

}  // namespace orv
