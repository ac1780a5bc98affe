// What a picture shows, decided once for every platform: a list of filled boxes, PNG images
// and texts, in the order they are painted, each within its clip. The back end of the build
// (cairo, or GDI+ on Windows) paints the list and writes it as PNG; it decides nothing of
// what is drawn, so the platforms' pictures cannot drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner::pictures {

// Whole pixels, from the picture's top left.
struct Area {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t right() const { return left + width; }
    int32_t bottom() const { return top + height; }
    Area within(const Area& clip) const;
};

// Texts are drawn in this size (pixels, the font's em) in the platform's sans-serif font.
constexpr int32_t kTextSize = 10;

struct Item {
    enum class Kind { Fill, Image, Text };
    Kind kind = Kind::Fill;
    // Fill: the area filled. Image: the image's place and size (the size its header
    // states). Text: unused.
    Area area;
    // Nothing of the item is painted outside this.
    Area clip;
    // 0xRRGGBB of a fill or a text.
    int32_t rgb = 0;
    // Image: the PNG file's bytes, owned by the movie; valid while the list is painted.
    const std::vector<uint8_t>* png = nullptr;
    // Image: painted instead when the bytes do not decode.
    std::vector<Item> otherwise;
    // Text: its bytes, and where its baseline starts.
    std::string text;
    int32_t x = 0, y = 0;
};

class DisplayList {
public:
    DisplayList(int32_t width, int32_t height, int32_t background);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const Area& whole() const { return whole_; }
    const std::vector<Item>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    // The items added since size() was mark, taken out of the list (what an image paints
    // when its bytes do not decode).
    std::vector<Item> takeFrom(size_t mark);

    void fill(const Area& area, int32_t rgb, const Area& clip);
    void fill(const Area& area, int32_t rgb) { fill(area, rgb, whole_); }
    // Text in black or white, whichever stands out on the colour `on`.
    void label(const std::string& text, int32_t x, int32_t y, int32_t on, const Area& clip);
    void image(const std::vector<uint8_t>* png, const Area& area, const Area& clip, std::vector<Item> otherwise);

private:
    int32_t width_, height_;
    Area whole_;
    std::vector<Item> items_;
};

// What a back end paints with; paint() walks a list through it.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill(const Area& area, int32_t rgb) = 0;
    // False when the bytes are no image the back end decodes; then nothing is painted.
    virtual bool image(const std::vector<uint8_t>& png, const Area& area, const Area& clip) = 0;
    virtual void text(const std::string& text, int32_t x, int32_t y, int32_t rgb, const Area& clip) = 0;
};

void paint(const std::vector<Item>& items, Canvas& canvas);

}  // namespace runner::pictures
