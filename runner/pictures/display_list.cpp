/*
 * Records painting steps as items, then paints them into a pixel buffer in the order they were
 * added, later ones over earlier ones. The recording methods settle geometry and clipping: ovals
 * become one-row fills, wrapped text becomes single lines, and clips are cut to the picture. The
 * painting half relies on that and writes pixels without bounds checks of its own. Images are
 * decoded only during render(), so their choice between picture and fallback is made there.
 */
#include "runner/pictures/display_list.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace runner::pictures {

Area Area::within(const Area& clip) const {
    const int32_t l = std::max(left, clip.left), t = std::max(top, clip.top);
    const int32_t r = std::min(right(), clip.right()), b = std::min(bottom(), clip.bottom());
    // Areas that do not meet give a size of zero, never a negative one: left 10, width 5 within
    // left 20, width 10 has edges 20 and 15, so its width is 0.
    return Area{l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

DisplayList::DisplayList(int32_t width, int32_t height, int32_t background)
    : width_(width), height_(height), whole_{0, 0, width, height} {
    // The first item, so the background lies beneath everything added later.
    fill(whole_, background);
}

void DisplayList::fill(const Area& area, int32_t rgb, const Area& clip) { fill(area, rgb, clip, 255); }

void DisplayList::fill(const Area& area, int32_t rgb, const Area& clip, int32_t alpha) {
    Item item;
    item.kind = Item::Kind::Fill;
    // Cutting to the picture here is what lets fillPixels() index the pixels directly; a fill that
    // ends up empty or fully transparent is not recorded.
    item.area = area.within(clip).within(whole_);
    item.clip = item.area;
    item.rgb = rgb;
    item.alpha = std::clamp(alpha, 0, 255);
    if (item.area.width > 0 && item.area.height > 0 && item.alpha > 0) items_.push_back(std::move(item));
}

void DisplayList::oval(const Area& area, int32_t rgb, const Area& clip, bool filled, int32_t alpha) {
    if (area.width <= 0 || area.height <= 0) return;
    // Each row's span: the pixels whose centres fall inside the ellipse.
    const double a = area.width / 2.0, b = area.height / 2.0;
    // Gives a row's pixels as from up to, but not including, to, counted from the area's left. In
    // a 4 by 4 oval, row 0 has half about 1.32, so from is 1 and to is 3; row 1 has half about
    // 1.94 and runs from 0 to 4.
    auto span = [&](int32_t row, int32_t* from, int32_t* to) {
        const double dy = (row + 0.5 - b) / b;
        const double half = dy * dy >= 1 ? -1 : a * std::sqrt(1 - dy * dy);
        *from = static_cast<int32_t>(std::ceil(a - half - 0.5));
        *to = static_cast<int32_t>(std::floor(a + half - 0.5)) + 1;
        return *to > *from;
    };
    for (int32_t row = 0; row < area.height; ++row) {
        int32_t from = 0, to = 0;
        if (!span(row, &from, &to)) continue;
        if (filled) {
            fill(Area{area.left + from, area.top + row, to - from, 1}, rgb, clip, alpha);
            continue;
        }
        // The outline: what of the row its neighbours' spans do not cover.
        int32_t inner = to, innerEnd = from;
        int32_t f = 0, t = 0;
        const bool above = row > 0 && span(row - 1, &f, &t);
        // A missing neighbour is given a reversed span, which leaves no interior, so the top and
        // bottom rows are painted whole. In the 4 by 4 oval, row 1 lies between spans 1 to 3 and 0
        // to 4, so its interior is 1 to 3 and only pixels 0 and 3 are painted.
        const int32_t aboveFrom = above ? f : to, aboveTo = above ? t : from;
        const bool below = row + 1 < area.height && span(row + 1, &f, &t);
        const int32_t belowFrom = below ? f : to, belowTo = below ? t : from;
        inner = std::max({from + 1, aboveFrom, belowFrom});
        innerEnd = std::min({to - 1, aboveTo, belowTo});
        if (innerEnd <= inner) {
            fill(Area{area.left + from, area.top + row, to - from, 1}, rgb, clip, alpha);
            continue;
        }
        // The two pieces never overlap, so a translucent outline is blended once a pixel.
        fill(Area{area.left + from, area.top + row, inner - from, 1}, rgb, clip, alpha);
        fill(Area{area.left + innerEnd, area.top + row, to - innerEnd, 1}, rgb, clip, alpha);
    }
}

void DisplayList::text(const std::string& text, int32_t x, int32_t y, int32_t rgb, const Area& clip) {
    Item item;
    item.kind = Item::Kind::Text;
    item.clip = clip.within(whole_);
    item.rgb = rgb;
    item.text = text;
    item.x = x;
    item.y = y;
    if (!text.empty() && item.clip.width > 0 && item.clip.height > 0) items_.push_back(std::move(item));
}

void DisplayList::label(const std::string& text, int32_t x, int32_t y, int32_t on, const Area& clip) {
    const int lightness = ((on >> 16) & 0xFF) + ((on >> 8) & 0xFF) + (on & 0xFF);
    // The three channels are summed and compared with 384: 0x808080 gives exactly 384 and gets
    // white text, 0x818181 gives 387 and gets black.
    this->text(text, x, y, lightness > 3 * 128 ? 0x000000 : 0xFFFFFF, clip);
}

void DisplayList::wrappedText(const std::string& text, const Area& box, int32_t rgb, const Area& clip) {
    // Bytes to a line, after 2 pixels of margin on each side: a box 100 wide fits (100 - 4) / 6 =
    // 16. At least one is allowed, or the loop that breaks long words would never end.
    const size_t fits = static_cast<size_t>(std::max((box.width - 4) / kTextAdvance, 1));
    const Area within = box.within(clip);
    int32_t baseline = box.top + kLineHeight - 2;
    std::string line;
    auto put = [&] {
        if (baseline <= box.bottom()) this->text(line, box.left + 2, baseline, rgb, within);
        // The baseline moves on even when nothing is drawn, so blank lines keep their height.
        baseline += kLineHeight;
        line.clear();
    };
    size_t i = 0;
    // The pass with i equal to text.size() puts out the last line, which no line break follows.
    while (i <= text.size() && baseline <= box.bottom()) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            put();
            // RETURN followed by a line feed counts as one break.
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            ++i;
            continue;
        }
        // A word at a time; a word longer than the line is broken where the line ends.
        size_t end = text.find_first_of(" \r\n", i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        // The 1 is the joining space. A word too long for a whole line also fails this test, so
        // line is empty before the loop below overwrites it.
        if (!line.empty() && line.size() + 1 + word.size() > fits) put();
        while (word.size() > fits) {
            line = word.substr(0, fits);
            word.erase(0, fits);
            put();
        }
        line += (line.empty() ? "" : " ") + word;
        i = end;
        // Skips just one space, the one put back when the next word is joined. At a further space
        // the word is empty, and this step is what keeps the loop moving.
        if (i < text.size() && text[i] == ' ') ++i;
    }
}

void DisplayList::image(const std::vector<uint8_t>* png, const Area& area, const Area& clip, std::vector<Item> otherwise,
                        Ink ink, int32_t alpha) {
    Item item;
    item.kind = Item::Kind::Image;
    // Unlike a fill's, the area is kept uncut: imagePixels() scales by it, and cutting it would
    // squeeze the image instead of hiding part of it.
    item.area = area;
    item.clip = clip.within(whole_);
    item.png = png;
    item.otherwise = std::move(otherwise);
    item.ink = ink;
    item.alpha = std::clamp(alpha, 0, 255);
    items_.push_back(std::move(item));
}

std::vector<Item> DisplayList::takeFrom(size_t mark) {
    std::vector<Item> taken(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(mark)),
                            std::make_move_iterator(items_.end()));
    // The items from mark on have been moved out, so only their empty shells are removed. With
    // mark 3 and 5 items, the last two are returned and 3 stay; mark must not exceed size().
    items_.resize(mark);
    return taken;
}

namespace {

// Source over destination at opacity alpha (0 to 255), each channel rounded to nearest.
uint32_t over(uint32_t source, uint32_t destination, int32_t alpha) {
    if (alpha >= 255) return source & 0xFFFFFF;
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int32_t s = static_cast<int32_t>(source >> shift & 0xFF), d = static_cast<int32_t>(destination >> shift & 0xFF);
        // Adding 127 before dividing rounds to nearest: 200 over 100 at alpha 128 is (25600 +
        // 12700 + 127) / 255 = 150.
        out |= static_cast<uint32_t>((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// The pixels of a matte image to leave out: its white reached from its edges through white.
std::vector<bool> matteOf(const Pixels& image) {
    std::vector<bool> out(image.rgb.size(), false);
    std::vector<size_t> todo;
    auto visit = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        const size_t k = static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
        if (out[k] || (image.rgb[k] & 0xFFFFFF) != 0xFFFFFF) return;
        out[k] = true;
        todo.push_back(k);
    };
    for (int32_t x = 0; x < image.width; ++x) visit(x, 0), visit(x, image.height - 1);
    for (int32_t y = 0; y < image.height; ++y) visit(0, y), visit(image.width - 1, y);
    while (!todo.empty()) {
        const size_t k = todo.back();
        todo.pop_back();
        const auto x = static_cast<int32_t>(k % static_cast<size_t>(image.width)), y = static_cast<int32_t>(k / static_cast<size_t>(image.width));
        // Spreads to the four side neighbours only, so white enclosed by a line that touches just
        // at corners is still kept.
        visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
    }
    return out;
}

void fillPixels(Pixels& picture, const Area& area, int32_t rgb, int32_t alpha) {
    for (int32_t y = area.top; y < area.bottom(); ++y)
        for (int32_t x = area.left; x < area.right(); ++x) {
            uint32_t& p = picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
            p = over(static_cast<uint32_t>(rgb), p, alpha);
        }
}

// The image stretched onto area (each picture pixel takes the image pixel under its centre),
// within clip.
void imagePixels(Pixels& picture, const Pixels& image, const Item& item) {
    const Area shown = item.area.within(item.clip);
    if (shown.width <= 0 || shown.height <= 0 || image.width <= 0 || image.height <= 0) return;
    const std::vector<bool> matte = item.ink == Ink::Matte ? matteOf(image) : std::vector<bool>();
    for (int32_t y = shown.top; y < shown.bottom(); ++y) {
        // Doubling both sides keeps the half-pixel centre in whole numbers, and 64 bits keep the
        // product from overflowing. An image 2 pixels high on an area 4 high gives rows 0, 0, 1,
        // 1. Counting from item.area rather than shown keeps a clipped image in place.
        const int64_t iy = (int64_t{y - item.area.top} * 2 + 1) * image.height / (int64_t{item.area.height} * 2);
        for (int32_t x = shown.left; x < shown.right(); ++x) {
            const int64_t ix = (int64_t{x - item.area.left} * 2 + 1) * image.width / (int64_t{item.area.width} * 2);
            const size_t k = static_cast<size_t>(iy) * static_cast<size_t>(image.width) + static_cast<size_t>(ix);
            const uint32_t source = image.rgb[k] & 0xFFFFFF;
            if (item.ink == Ink::BackgroundTransparent && source == 0xFFFFFF) continue;
            if (item.ink == Ink::Matte && matte[k]) continue;
            const int32_t opacity = image.alpha.empty() ? 255 : image.alpha[k];
            uint32_t& p = picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
            // The pixel's own opacity and the item's multiply: 128 and 128 give (16384 + 127) /
            // 255 = 64.
            p = over(source, p, (opacity * item.alpha + 127) / 255);
        }
    }
}

void paintItems(const std::vector<Item>& items, Pixels& picture, Canvas& canvas) {
    for (const Item& item : items) {
        switch (item.kind) {
            case Item::Kind::Fill: fillPixels(picture, item.area, item.rgb, item.alpha); break;
            case Item::Kind::Text: canvas.text(picture, item.text, item.x, item.y, item.rgb, item.clip); break;
            case Item::Kind::Image: {
                Pixels image;
                // The size check guards the indexing in imagePixels(). A null png, a failed decode
                // or a wrong pixel count paints the fallback items instead, which may hold images
                // with fallbacks of their own.
                const bool decoded = item.png != nullptr && canvas.decode(*item.png, &image) &&
                                     image.rgb.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
                if (decoded) imagePixels(picture, image, item);
                else paintItems(item.otherwise, picture, canvas);
                break;
            }
        }
    }
}

}  // namespace

Pixels render(const DisplayList& list, Canvas& canvas) {
    Pixels picture;
    picture.width = list.width();
    picture.height = list.height();
    picture.rgb.assign(static_cast<size_t>(list.width()) * static_cast<size_t>(list.height()), 0);
    paintItems(list.items(), picture, canvas);
    return picture;
}

}  // namespace runner::pictures
