// What a picture shows, decided once for every platform: a list of filled boxes, PNG images
// and texts, in the order they are painted, each within its clip. The list is painted here,
// pixel by pixel (render()): boxes, images stretched to their places, inks and blends alike on
// every platform. The back end of the build (cairo, or GDI+ on Windows) only decodes PNG
// images, draws the texts' letters and writes the picture as PNG, so the platforms' pictures
// differ in the letters alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner::pictures {

// A picture's pixels, 0xRRGGBB a pixel, rows from the top; an image's opacity a pixel
// (0 to 255, none: opaque).
struct Pixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> rgb;
    std::vector<uint8_t> alpha;
    uint32_t at(int32_t x, int32_t y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// How an image's pixels are put on what is beneath: as they are, without its white pixels,
// or without the white around it (the white reached from its edges); the others the host
// knows are drawn as copy here.
enum class Ink { Copy, BackgroundTransparent, Matte };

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
    // Fill: the area filled. Image: the image's place and size (stretched to it). Text: unused.
    Area area;
    // Nothing of the item is painted outside this.
    Area clip;
    // 0xRRGGBB of a fill or a text.
    int32_t rgb = 0;
    // Fill, image: how opaque (255: fully), as a sprite's blend gives it.
    int32_t alpha = 255;
    // Image: how it is put on what is beneath.
    Ink ink = Ink::Copy;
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
    // A fill that lets what is beneath show through (alpha 0 to 255).
    void fill(const Area& area, int32_t rgb, const Area& clip, int32_t alpha);
    // An oval within area, filled or its outline one pixel wide, as rows of fills.
    void oval(const Area& area, int32_t rgb, const Area& clip, bool filled, int32_t alpha);
    // Text in rgb, its lines broken at RETURN and where they would leave the box (at a
    // width of kTextAdvance a character, the same on every platform), one under another.
    void wrappedText(const std::string& text, const Area& box, int32_t rgb, const Area& clip);
    void text(const std::string& text, int32_t x, int32_t y, int32_t rgb, const Area& clip);
    // Text in black or white, whichever stands out on the colour `on`.
    void label(const std::string& text, int32_t x, int32_t y, int32_t on, const Area& clip);
    void image(const std::vector<uint8_t>* png, const Area& area, const Area& clip, std::vector<Item> otherwise,
               Ink ink = Ink::Copy, int32_t alpha = 255);
    // Why the list is not to be painted (an image past the pixels a picture may have, refused
    // before it is decoded); empty when it may. The first reason given stays.
    const std::string& refusal() const { return refusal_; }
    void refuse(std::string why) {
        if (refusal_.empty()) refusal_ = std::move(why);
    }

private:
    std::string refusal_;
    int32_t width_, height_;
    Area whole_;
    std::vector<Item> items_;
};

// The width a character of text is taken to have where lines are broken, and the height of
// a line.
constexpr int32_t kTextAdvance = 6;
constexpr int32_t kLineHeight = 12;

// What a back end does for render().
class Canvas {
public:
    virtual ~Canvas() = default;
    // The PNG image's pixels with their opacity; false when the bytes are no image it decodes.
    virtual bool decode(const std::vector<uint8_t>& png, Pixels* out) = 0;
    // Text's letters onto the picture, its baseline starting at (x, y), nothing outside clip.
    virtual void text(Pixels& picture, const std::string& text, int32_t x, int32_t y, int32_t rgb, const Area& clip) = 0;
};

// The list painted: its pixels, opaque.
Pixels render(const DisplayList& list, Canvas& canvas);

}  // namespace runner::pictures
