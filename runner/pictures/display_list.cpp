#include "runner/pictures/display_list.h"

#include <algorithm>
#include <iterator>

namespace runner::pictures {

Area Area::within(const Area& clip) const {
    const int32_t l = std::max(left, clip.left), t = std::max(top, clip.top);
    const int32_t r = std::min(right(), clip.right()), b = std::min(bottom(), clip.bottom());
    return Area{l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

DisplayList::DisplayList(int32_t width, int32_t height, int32_t background)
    : width_(width), height_(height), whole_{0, 0, width, height} {
    fill(whole_, background);
}

void DisplayList::fill(const Area& area, int32_t rgb, const Area& clip) {
    Item item;
    item.kind = Item::Kind::Fill;
    item.area = area.within(clip).within(whole_);
    item.clip = item.area;
    item.rgb = rgb;
    if (item.area.width > 0 && item.area.height > 0) items_.push_back(std::move(item));
}

void DisplayList::label(const std::string& text, int32_t x, int32_t y, int32_t on, const Area& clip) {
    const int lightness = ((on >> 16) & 0xFF) + ((on >> 8) & 0xFF) + (on & 0xFF);
    Item item;
    item.kind = Item::Kind::Text;
    item.clip = clip.within(whole_);
    item.rgb = lightness > 3 * 128 ? 0x000000 : 0xFFFFFF;
    item.text = text;
    item.x = x;
    item.y = y;
    if (!text.empty() && item.clip.width > 0 && item.clip.height > 0) items_.push_back(std::move(item));
}

void DisplayList::image(const std::vector<uint8_t>* png, const Area& area, const Area& clip, std::vector<Item> otherwise) {
    Item item;
    item.kind = Item::Kind::Image;
    item.area = area;
    item.clip = clip.within(whole_);
    item.png = png;
    item.otherwise = std::move(otherwise);
    items_.push_back(std::move(item));
}

std::vector<Item> DisplayList::takeFrom(size_t mark) {
    std::vector<Item> taken(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(mark)),
                            std::make_move_iterator(items_.end()));
    items_.resize(mark);
    return taken;
}

void paint(const std::vector<Item>& items, Canvas& canvas) {
    for (const Item& item : items) {
        switch (item.kind) {
            case Item::Kind::Fill: canvas.fill(item.area, item.rgb); break;
            case Item::Kind::Text: canvas.text(item.text, item.x, item.y, item.rgb, item.clip); break;
            case Item::Kind::Image:
                if (item.png == nullptr || !canvas.image(*item.png, item.area, item.clip)) paint(item.otherwise, canvas);
                break;
        }
    }
}

}  // namespace runner::pictures
