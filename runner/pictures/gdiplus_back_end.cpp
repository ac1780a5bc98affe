// The back end of Windows builds: PNG images decoded, texts' letters drawn and pictures
// written with GDI+, which every Windows has, and PNG files read back through its decoder:
// pellumor-run needs nothing beside it to draw.
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include <cstring>
#include <memory>

#include "runner/pictures/png_file.h"

namespace runner::pictures {
namespace {

namespace gp = Gdiplus;

// GDI+ for the run: started with the first picture, shut down when the program ends. Once,
// not for each picture: the headers keep the generic string format for the whole process,
// and it is GDI+'s own object, which a shutdown would free under them.
class GdiplusStarted {
public:
    GdiplusStarted() {
        gp::GdiplusStartupInput input;
        ok_ = gp::GdiplusStartup(&token_, &input, nullptr) == gp::Ok;
    }
    ~GdiplusStarted() {
        if (ok_) gp::GdiplusShutdown(token_);
    }
    GdiplusStarted(const GdiplusStarted&) = delete;
    GdiplusStarted& operator=(const GdiplusStarted&) = delete;
    bool ok() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

bool gdiplusStarted() {
    static const GdiplusStarted started;
    return started.ok();
}

const char* reasonOf(gp::Status status) {
    switch (status) {
        case gp::Ok: return "ok";
        case gp::OutOfMemory: return "out of memory";
        case gp::InvalidParameter: return "invalid picture";
        case gp::Win32Error: return "the file cannot be written";
        case gp::FileNotFound: return "no such file";
        case gp::AccessDenied: return "permission denied";
        case gp::UnknownImageFormat: return "no PNG image";
        default: return "GDI+ failed";
    }
}

// Text as GDI+ takes it: UTF-8 where the bytes are that, else the user's code page.
std::wstring wide(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const DWORD strict = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int size = MultiByteToWideChar(codePage, strict, text.data(), length, nullptr, 0);
    if (size <= 0) return codePage == CP_UTF8 ? wide(text, CP_ACP) : std::wstring();
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, strict, text.data(), length, out.data(), size);
    return out;
}

gp::Color colorOf(int32_t rgb) {
    return gp::Color(255, static_cast<BYTE>((rgb >> 16) & 0xFF), static_cast<BYTE>((rgb >> 8) & 0xFF),
                     static_cast<BYTE>(rgb & 0xFF));
}

gp::Rect rectOf(const Area& a) { return gp::Rect(a.left, a.top, a.width, a.height); }

struct StreamRelease {
    void operator()(IStream* s) const { s->Release(); }
};

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The first of these sans-serif families the system has (Windows' own, then those Wine
// finds among the machine's fonts), else its first family of any kind; null where it has no
// font at all, and then texts are left out.
std::unique_ptr<gp::FontFamily> sansSerif() {
    for (const wchar_t* name : {L"Arial", L"Tahoma", L"Microsoft Sans Serif", L"Liberation Sans", L"DejaVu Sans"}) {
        auto family = std::make_unique<gp::FontFamily>(name);
        if (family->IsAvailable()) return family;
    }
    gp::InstalledFontCollection installed;
    if (installed.GetFamilyCount() <= 0) return nullptr;
    auto family = std::make_unique<gp::FontFamily>();
    INT found = 0;
    if (installed.GetFamilies(1, family.get(), &found) != gp::Ok || found != 1 || !family->IsAvailable()) return nullptr;
    return family;
}

// A bitmap onto the picture's own pixels: GDI+'s 32bppRGB is 0xRRGGBB in a 32-bit word, as
// Pixels holds them, and drawing on it changes them where they are.
std::unique_ptr<gp::Bitmap> bitmapOf(Pixels& picture) {
    return std::make_unique<gp::Bitmap>(picture.width, picture.height, picture.width * 4, PixelFormat32bppRGB,
                                        reinterpret_cast<BYTE*>(picture.rgb.data()));
}

class GdiplusCanvas : public Canvas {
public:
    GdiplusCanvas() : family_(sansSerif()) {
        if (!family_) return;
        font_ = std::make_unique<gp::Font>(family_.get(), static_cast<gp::REAL>(kTextSize), gp::FontStyleRegular,
                                           gp::UnitPixel);
        // From the top of the text's line to its baseline.
        const int style = gp::FontStyleRegular;
        ascent_ = static_cast<gp::REAL>(kTextSize) * family_->GetCellAscent(style) / family_->GetEmHeight(style);
    }

    bool decode(const std::vector<uint8_t>& png, Pixels* out) override {
        if (png.size() < sizeof kPngSignature || std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0)
            return false;
        std::unique_ptr<IStream, StreamRelease> stream(SHCreateMemStream(png.data(), static_cast<UINT>(png.size())));
        if (!stream) return false;
        gp::Bitmap decoded(stream.get());
        if (decoded.GetLastStatus() != gp::Ok) return false;
        out->width = static_cast<int32_t>(decoded.GetWidth());
        out->height = static_cast<int32_t>(decoded.GetHeight());
        gp::BitmapData data;
        gp::Rect whole(0, 0, out->width, out->height);
        // Straight (not premultiplied) colours with their opacity, as render() takes them.
        if (decoded.LockBits(&whole, gp::ImageLockModeRead, PixelFormat32bppARGB, &data) != gp::Ok) return false;
        const size_t count = static_cast<size_t>(out->width) * static_cast<size_t>(out->height);
        out->rgb.resize(count);
        out->alpha.resize(count);
        for (int32_t y = 0; y < out->height; ++y) {
            const auto* row = static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
            for (int32_t x = 0; x < out->width; ++x) {
                uint32_t p;
                std::memcpy(&p, row + 4 * x, 4);
                const size_t k = static_cast<size_t>(y) * static_cast<size_t>(out->width) + static_cast<size_t>(x);
                out->rgb[k] = p & 0xFFFFFF;
                out->alpha[k] = static_cast<uint8_t>(p >> 24);
            }
        }
        decoded.UnlockBits(&data);
        return true;
    }
    void text(Pixels& picture, const std::string& text, int32_t x, int32_t y, int32_t rgb, const Area& clip) override {
        const std::wstring shown = wide(text, CP_UTF8);
        if (shown.empty() || !font_ || font_->GetLastStatus() != gp::Ok) return;
        // Typographic: no padding before the text, so that it starts at x as cairo's does.
        const gp::StringFormat* typographic = gp::StringFormat::GenericTypographic();
        if (typographic == nullptr) return;
        std::unique_ptr<gp::Bitmap> bitmap = bitmapOf(picture);
        if (bitmap->GetLastStatus() != gp::Ok) return;
        {
            gp::Graphics g(bitmap.get());
            g.SetTextRenderingHint(gp::TextRenderingHintAntiAliasGridFit);
            gp::SolidBrush brush(colorOf(rgb));
            gp::StringFormat format(typographic);
            format.SetFormatFlags(format.GetFormatFlags() | gp::StringFormatFlagsNoWrap);
            g.SetClip(rectOf(clip));
            g.DrawString(shown.c_str(), static_cast<INT>(shown.size()), font_.get(),
                         gp::PointF(static_cast<gp::REAL>(x), static_cast<gp::REAL>(y) - ascent_), &format, &brush);
            g.Flush(gp::FlushIntentionSync);
        }
    }

private:
    std::unique_ptr<gp::FontFamily> family_;
    std::unique_ptr<gp::Font> font_;
    gp::REAL ascent_ = 0;
};

bool pngEncoder(CLSID* out) {
    UINT count = 0, bytes = 0;
    if (gp::GetImageEncodersSize(&count, &bytes) != gp::Ok || bytes == 0) return false;
    std::vector<uint8_t> room(bytes);
    auto* encoders = reinterpret_cast<gp::ImageCodecInfo*>(room.data());
    if (gp::GetImageEncoders(count, bytes, encoders) != gp::Ok) return false;
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(encoders[i].MimeType, L"image/png") == 0) return *out = encoders[i].Clsid, true;
    return false;
}

}  // namespace

bool encodeListAsPng(const DisplayList& list, std::vector<unsigned char>* bytes, std::string* error) {
    if (!gdiplusStarted()) return *error = "GDI+ does not start", false;
    Pixels picture;
    {
        GdiplusCanvas canvas;
        picture = render(list, canvas);
    }
    // Written from 24 bits a pixel, as an opaque picture.
    gp::Bitmap bitmap(picture.width, picture.height, PixelFormat24bppRGB);
    if (bitmap.GetLastStatus() != gp::Ok) return *error = reasonOf(bitmap.GetLastStatus()), false;
    gp::BitmapData data;
    gp::Rect whole(0, 0, picture.width, picture.height);
    const gp::Status locked = bitmap.LockBits(&whole, gp::ImageLockModeWrite, PixelFormat24bppRGB, &data);
    if (locked != gp::Ok) return *error = reasonOf(locked), false;
    for (int32_t y = 0; y < picture.height; ++y) {
        auto* row = static_cast<uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.at(x, y);
            row[3 * x] = static_cast<uint8_t>(p & 0xFF);
            row[3 * x + 1] = static_cast<uint8_t>(p >> 8 & 0xFF);
            row[3 * x + 2] = static_cast<uint8_t>(p >> 16 & 0xFF);
        }
    }
    bitmap.UnlockBits(&data);
    CLSID png;
    if (!pngEncoder(&png)) return *error = "GDI+ has no PNG encoder", false;
    // Encoded into memory: the file is written whole by writePng.
    struct StreamRelease {
        void operator()(IStream* s) const { s->Release(); }
    };
    const std::unique_ptr<IStream, StreamRelease> stream(SHCreateMemStream(nullptr, 0));
    if (!stream) return *error = "out of memory", false;
    const gp::Status saved = bitmap.Save(stream.get(), &png, nullptr);
    if (saved != gp::Ok) return *error = reasonOf(saved), false;
    ULARGE_INTEGER size{};
    const LARGE_INTEGER start{};
    if (FAILED(stream->Seek(start, STREAM_SEEK_END, &size)) || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return *error = "the encoded picture cannot be read back", false;
    bytes->resize(static_cast<size_t>(size.QuadPart));
    ULONG read = 0;
    if (FAILED(stream->Read(bytes->data(), static_cast<ULONG>(bytes->size()), &read)) || read != bytes->size())
        return *error = "the encoded picture cannot be read back", false;
    return true;
}

bool readPng(const std::string& path, Pixels* out, std::string* error) {
    if (!gdiplusStarted()) return *error = "GDI+ does not start", false;
    gp::Bitmap file(wide(path, CP_ACP).c_str());
    if (file.GetLastStatus() != gp::Ok) return *error = reasonOf(file.GetLastStatus()), false;
    out->width = static_cast<int32_t>(file.GetWidth());
    out->height = static_cast<int32_t>(file.GetHeight());
    gp::BitmapData data;
    gp::Rect whole(0, 0, out->width, out->height);
    const gp::Status locked = file.LockBits(&whole, gp::ImageLockModeRead, PixelFormat32bppPARGB, &data);
    if (locked != gp::Ok) return *error = reasonOf(locked), false;
    out->rgb.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
    for (int32_t y = 0; y < out->height; ++y) {
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        for (int32_t x = 0; x < out->width; ++x) {
            uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            out->rgb[static_cast<size_t>(y) * static_cast<size_t>(out->width) + static_cast<size_t>(x)] = p & 0xFFFFFF;
        }
    }
    file.UnlockBits(&data);
    return true;
}

}  // namespace runner::pictures
