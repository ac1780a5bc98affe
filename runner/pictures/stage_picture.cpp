#include "runner/pictures/stage_picture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"

namespace runner::pictures {
namespace {

struct SurfaceDrop {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDrop {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDrop>;
using Context = std::unique_ptr<cairo_t, ContextDrop>;

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void setRgb(cairo_t* cr, int32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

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
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return image;
}

class StageReader {
public:
    StageReader(refhost::World& world, refhost::Movie& movie) : world_(world), movie_(movie) {}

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
        if (e->ref.castIndex < 1 || e->ref.castIndex > movie_.castCount()) return nullptr;
        refhost::Member* m = movie_.cast(e->ref.castIndex).member(e->ref.memberIndex);
        return m != nullptr && !m->removed() ? m : nullptr;
    }

private:
    refhost::World& world_;
    refhost::Movie& movie_;
};

bool isBitmap(const refhost::Member& member) {
    std::string type = member.typeName();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "bitmap";
}

void drawBox(cairo_t* cr, const refhost::Member& member, int32_t x, int32_t y, int32_t color) {
    const double left = x - kBoxWidth / 2, top = y - kBoxHeight / 2;
    setRgb(cr, color);
    cairo_rectangle(cr, left, top, kBoxWidth, kBoxHeight);
    cairo_fill(cr);
    if (member.memberName().empty()) return;
    // The name in black or white, whichever stands out on the box.
    const int lightness = ((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF);
    setRgb(cr, lightness > 3 * 128 ? 0x000000 : 0xFFFFFF);
    cairo_save(cr);
    cairo_rectangle(cr, left, top, kBoxWidth, kBoxHeight);
    cairo_clip(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, left + 2, top + kBoxHeight / 2 + 4);
    cairo_show_text(cr, member.memberName().c_str());
    cairo_restore(cr);
}

}  // namespace

bool writeStage(refhost::World& world, refhost::Movie& movie, int32_t frame, const std::string& path,
                std::string* error) {
    // Cairo's and fontconfig's caches are let go once the picture is written (declared
    // first, so after the surface): a run draws seldom, and nothing is left for a leak
    // checker to find.
    struct ReleaseCaches {
        ~ReleaseCaches() {
            cairo_debug_reset_static_data();
            FcFini();
        }
    } releaseCaches;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStageWidth, kStageHeight));
    Context cr(cairo_create(surface.get()));
    const StageReader read(world, movie);
    setRgb(cr.get(), read.integer(movie.properties().value(world.symbol("stageColor")), 0));
    cairo_paint(cr.get());

    refhost::Score& score = movie.score;
    if (frame > score.frameCount()) frame = score.frameCount();
    for (int32_t channel = 1; frame >= 1 && channel <= score.channelCount(); ++channel) {
        if (!score.channelVisible(channel)) continue;
        refhost::Member* member = read.member(score.spriteValue(frame, channel, "member"));
        pellumor::HostPoint loc{0, 0};
        if (member == nullptr || !read.point(score.spriteValue(frame, channel, "loc"), &loc)) continue;
        Surface image = isBitmap(*member) ? pngOf(member->composite()) : nullptr;
        if (image) {
            // Centred on the loc, as a bitmap's registration point is by default.
            const int32_t w = cairo_image_surface_get_width(image.get());
            const int32_t h = cairo_image_surface_get_height(image.get());
            cairo_set_source_surface(cr.get(), image.get(), loc.x - w / 2, loc.y - h / 2);
            cairo_paint(cr.get());
        } else {
            drawBox(cr.get(), *member, loc.x, loc.y, read.integer(score.spriteValue(frame, channel, "forecolor"), 0));
        }
    }
    cairo_surface_flush(surface.get());
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (written == CAIRO_STATUS_SUCCESS) return true;
    *error = cairo_status_to_string(written);
    return false;
}

}  // namespace runner::pictures
