#pragma once
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace orv {

// The lobby's page dots: one dot per page under `dots`, the current page's showing
// activePageSprite. The current page follows the scroll list's horizontal position.
class PageIndicator {
public:
    platform::ui::Node* dots = nullptr;
    platform::ui::ScrollView* scrollRect = nullptr;
    std::string activePageSprite = "Lobby_DotActive";
    std::string inactivePageSprite = "Lobby_DotInactive";
    platform::ui::Vec2 dotSize{18, 18};
    int totalPages = 2;
    int currentPage = 0;

    // Replaces the dots under `dots` with totalPages new ones ("PageDot0", ...).
    void Start();
    // Follows the scroll position.
    void Update();
    void SetCurrentPage(int page);
    // Page for a scroll position (0..1): nearest page, halves to the even neighbour.
    static int PageFor(float position, int totalPages);

private:
    void Colour();
    std::vector<platform::ui::Image*> created_;
};

}  // namespace orv
