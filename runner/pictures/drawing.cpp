/*
 * Paints one frame of a score onto a cairo context, or measures it without painting, and writes
 * finished surfaces out as PNG files. drawFrame goes through the channels in ascending order, asks
 * the sprite helpers for a box and a member, and then grows the caller's Bounds, paints the
 * member's decoded PNG or falls back to a filled, labelled box. Colours travel as 0xRRGGBB
 * integers until setRgb splits them into cairo's 0 to 1 range.
 */
#include "runner/pictures/drawing.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/pictures/stage_picture.h"
#include "runner/files/replacing_file.h"
#include "runner/movie/sprite_bounds.h"

namespace runner::pictures {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A PNG image in a member's bytes, or null: bytes that are no PNG are drawn as a box.
Surface pngOf(const std::vector<uint8_t>* bytes) {
    if (bytes == nullptr || bytes->size() < sizeof kPngSignature ||
        std::memcmp(bytes->data(), kPngSignature, sizeof kPngSignature) != 0)
        return nullptr;
    struct Reader {
        const std::vector<uint8_t>& bytes;
        size_t at = 0;
    } reader{*bytes};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        Reader& r = *static_cast<Reader*>(closure);
        if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r.bytes.data() + r.at, length);
        r.at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    Surface image(cairo_image_surface_create_from_png_stream(read, &reader));
    // Cairo reports failure with a surface in an error state, not with a null pointer, so the
    // status decides; the guard destroys a rejected surface.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return image;
}

class Reader {
public:
    Reader(refhost::World& world, refhost::Movie& movie) : world_(world), movie_(movie) {}

    int32_t integer(const pellumor::ScriptValue& v, int32_t otherwise) const {
        const refhost::ValueEntry* e = world_.store().find(v);
        return e != nullptr && e->type == refhost::ValueType::Integer ? e->integer : otherwise;
    }
    bool point(const pellumor::ScriptValue& v, pellumor::HostPoint* out) const {
        const refhost::ValueEntry* e = world_.store().find(v);
        if (e == nullptr || e->type != refhost::ValueType::Point) return false;
        *out = e->point;
        return true;
    }
    refhost::Member* member(const pellumor::ScriptValue& v) const {
        const refhost::ValueEntry* e = world_.store().find(v);
        if (e == nullptr || e->type != refhost::ValueType::MemberRef) return nullptr;
        // Cast numbers start at 1, so 0 and anything past castCount are turned away before cast()
        // is asked.
        if (e->ref.castIndex < 1 || e->ref.castIndex > movie_.castCount()) return nullptr;
        refhost::Member* m = movie_.cast(e->ref.castIndex).member(e->ref.memberIndex);
        return m != nullptr && !m->removed() ? m : nullptr;
    }

private:
    refhost::World& world_;
    refhost::Movie& movie_;
};

// The label is given the box's own colour, so that drawLabel can pick one that contrasts. Its
// baseline lies 4 below the middle: top 100 and height 20 put it at 114. The clip cuts a long name
// at the box, and the restore stops that clip from reaching the next sprite.
void drawBox(cairo_t* cr, const refhost::Member& member, const SpriteBox& box, int32_t color) {
    setRgb(cr, color);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_fill(cr);
    if (member.memberName().empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    drawLabel(cr, member.memberName(), box.left + 2, box.top + box.height / 2 + 4, color);
    cairo_restore(cr);
}

}  // namespace

ReleaseCaches::~ReleaseCaches() {
    // Cairo's cached fonts hold fontconfig objects, so cairo has to let go of them before FcFini.
    // The reset also requires that no surface or context is still alive.
    cairo_debug_reset_static_data();
    FcFini();
}

void Bounds::add(double l, double t, double r, double b) {
    // The first box replaces the zeros instead of being merged with them: otherwise one from 50 to
    // 80 would give an extent from 0 to 80.
    if (empty) {
        left = l, top = t, right = r, bottom = b;
        empty = false;
        return;
    }
    left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
}

void setRgb(cairo_t* cr, int32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void drawLabel(cairo_t* cr, const std::string& text, double x, double y, int32_t on) {
    // The three channels add up to 0 to 765 and are compared with 384: 0xFFFF00 gives 510 and
    // black text, while 0x808080 gives exactly 384 and still gets white.
    const int lightness = ((on >> 16) & 0xFF) + ((on >> 8) & 0xFF) + (on & 0xFF);
    setRgb(cr, lightness > 3 * 128 ? 0x000000 : 0xFFFFFF);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// cr may be null only together with bounds, since the painting branches use it unchecked.
std::string drawFrame(cairo_t* cr, refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                      Bounds* bounds) {
    const Reader read(world, movie);
    // Frame 9 of a 5-frame score becomes 5. A score without frames gives 0, and the loop's frame
    // >= 1 test then draws nothing, as it does for a negative frame.
    frame = std::min(frame, score.frameCount());
    for (int32_t channel = 1; frame >= 1 && channel <= score.channelCount(); ++channel) {
        if (!score.channelVisible(channel)) continue;
        SpriteBox box{};
        if (!spriteBox(world, movie, score, frame, channel, &box)) continue;
        // Cairo keeps coordinates in 24 bits: a box far off the picture is not given it.
        if (cr != nullptr) {
            double left = 0, top = 0, right = 0, bottom = 0;
            cairo_clip_extents(cr, &left, &top, &right, &bottom);
            if (box.right() <= left || box.left >= right || box.bottom() <= top || box.top >= bottom) continue;
        }
        refhost::Member* member = spriteMember(world, movie, score, frame, channel);
        Surface image;
        if (bounds == nullptr && isBitmap(*member)) {
            // The header's size is checked before anything is decoded; what has no header of
            // a size a box can take is no image (pngSize) and is drawn as a box.
            const std::vector<uint8_t>* bytes = member->composite();
            int32_t w = 0, h = 0;
            if (pngSize(bytes, &w, &h)) {
                // Widened before multiplying: 70000 by 70000 does not fit 32 bits. Returning here
                // leaves the lower channels already painted on cr.
                if (int64_t{w} * h > kLargestPicturePixels)
                    return "member \"" + member->memberName() + "\" is an image of " + std::to_string(w) + " by " +
                           std::to_string(h) + " pixels, past the " + std::to_string(kLargestPicturePixels) +
                           " pixels a picture may have";
                image = pngOf(bytes);
            }
        }
        if (bounds != nullptr) {
            bounds->add(box.left, box.top, box.right(), box.bottom());
        } else if (image) {
            // The image is painted at its own pixel size from the box's top left corner; the box's
            // width and height do not scale it.
            cairo_set_source_surface(cr, image.get(), box.left, box.top);
            cairo_paint(cr);
        } else {
            drawBox(cr, *member, box, read.integer(score.spriteValue(frame, channel, "forecolor"), 0));
        }
    }
    return {};
}

refhost::Member* memberAt(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                          int32_t channel) {
    return Reader(world, movie).member(score.spriteValue(frame, channel, "member"));
}

int32_t stageColorOf(refhost::World& world, refhost::Movie& movie) {
    return Reader(world, movie).integer(movie.properties().value(world.symbol("stageColor")), 0);
}

bool writePng(cairo_surface_t* surface, const std::string& path, std::string* error) {
    cairo_surface_flush(surface);
    // Written beside the old picture and put in its place when whole, as every output is.
    ReplacingFile out;
    if (!out.open(path, error)) return false;
    // Having no captures, the lambda converts to the plain function pointer cairo takes; the FILE
    // arrives through the closure argument. A short write becomes an error status.
    auto write = [](void* into, const unsigned char* data, unsigned int length) {
        return std::fwrite(data, 1, length, static_cast<std::FILE*>(into)) == length ? CAIRO_STATUS_SUCCESS
                                                                                     : CAIRO_STATUS_WRITE_ERROR;
    };
    const cairo_status_t written = cairo_surface_write_to_png_stream(surface, write, out.file());
    // A failure returns before commit, so an incomplete PNG is not put in the old picture's place.
    if (written != CAIRO_STATUS_SUCCESS) return *error = cairo_status_to_string(written), false;
    return out.commit(error);
}

}  // namespace runner::pictures
