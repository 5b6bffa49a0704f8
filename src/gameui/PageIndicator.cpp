/*
 * Start creates the dots and keeps pointers to them in created_; Update then turns the scroll
 * position into a page and repaints them.
 */
#include "gameui/PageIndicator.h"

#include <algorithm>
#include <cmath>

namespace orv {

int PageIndicator::PageFor(float position, int totalPages) {
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (totalPages <= 1 || std::isnan(position)) return 0;
    // With 3 pages, 0.25 gives 0.5 and so page 0, while 0.75 gives 1.5 and so page 2.
    float p = std::clamp(position, 0.0f, 1.0f) * static_cast<float>(totalPages - 1);
    // nearbyint in the default rounding mode rounds halves to the even neighbour.
    int page = static_cast<int>(std::nearbyint(p));
    return std::clamp(page, 0, totalPages - 1);
}

void PageIndicator::Start() {
    if (!dots) return;
    for (const auto& child : dots->Children()) child->Destroy();
    created_.clear();
    for (int i = 0; i < totalPages; ++i) {
        auto& dot = dots->Add<platform::ui::Image>("PageDot" + std::to_string(i), inactivePageSprite);
        dot.sizeDelta = dotSize;
        dot.preserveAspect = true;
        created_.push_back(&dot);
    }
    Colour();
}

void PageIndicator::Update() {
    if (scrollRect) SetCurrentPage(PageFor(scrollRect->ScrollPosition(), totalPages));
}

void PageIndicator::SetCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs ordered
    // bounds.
    currentPage = std::clamp(page, 0, std::max(0, totalPages - 1));
    Colour();
}

void PageIndicator::Colour() {
    for (size_t i = 0; i < created_.size(); ++i) {
        created_[i]->picture = static_cast<int>(i) == currentPage ? activePageSprite : inactivePageSprite;
    }
}

}  // namespace orv
