// The display-mode record handed to the system's display-settings change: the 156-byte
// layout of the Win32 DEVMODEA, declared here so that it is the same on every binding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellumor::platform {

// Which fields of the record the system is to look at.
constexpr uint32_t kModeFieldBitsPerPixel = 0x00040000u;
constexpr uint32_t kModeFieldWidth = 0x00080000u;
constexpr uint32_t kModeFieldHeight = 0x00100000u;

struct DisplayMode {
    uint8_t deviceName[32];
    uint16_t specVersion;
    uint16_t driverVersion;
    uint16_t size;
    uint16_t driverExtra;
    uint32_t fields;
    uint8_t deviceSettings[16];  // printer settings or the display's position; never set here
    int16_t color;
    int16_t duplex;
    int16_t yResolution;
    int16_t trueTypeOption;
    int16_t collate;
    uint8_t formName[32];
    uint16_t logPixels;
    uint32_t bitsPerPixel;
    uint32_t width;
    uint32_t height;
    uint32_t displayFlags;
    uint32_t displayFrequency;
    uint32_t icmMethod;
    uint32_t icmIntent;
    uint32_t mediaType;
    uint32_t ditherType;
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t panningWidth;
    uint32_t panningHeight;
};

constexpr uint16_t kDisplayModeSize = 156;
static_assert(sizeof(DisplayMode) == kDisplayModeSize, "DisplayMode is the 156-byte record");
static_assert(offsetof(DisplayMode, deviceName) == 0, "DisplayMode.deviceName");
static_assert(offsetof(DisplayMode, size) == 36, "DisplayMode.size");
static_assert(offsetof(DisplayMode, fields) == 40, "DisplayMode.fields");
static_assert(offsetof(DisplayMode, color) == 60, "DisplayMode.color");
static_assert(offsetof(DisplayMode, formName) == 70, "DisplayMode.formName");
static_assert(offsetof(DisplayMode, logPixels) == 102, "DisplayMode.logPixels");
static_assert(offsetof(DisplayMode, bitsPerPixel) == 104, "DisplayMode.bitsPerPixel");
static_assert(offsetof(DisplayMode, width) == 108, "DisplayMode.width");
static_assert(offsetof(DisplayMode, height) == 112, "DisplayMode.height");
static_assert(offsetof(DisplayMode, displayFrequency) == 120, "DisplayMode.displayFrequency");
static_assert(offsetof(DisplayMode, panningHeight) == 152, "DisplayMode.panningHeight");

// A request for a pixel size and depth alone: every other byte stays zero, so the
// system keeps its own choice of device, refresh rate and the rest.
inline DisplayMode pixelMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel) {
    DisplayMode mode{};
    mode.size = kDisplayModeSize;
    mode.fields = kModeFieldBitsPerPixel | kModeFieldWidth | kModeFieldHeight;
    mode.bitsPerPixel = bitsPerPixel;
    mode.width = width;
    mode.height = height;
    return mode;
}

}  // namespace pellumor::platform
