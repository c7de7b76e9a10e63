#pragma once
// Reads the size an image file declares (PNG header, SVG width/height or viewBox) without
// decoding it, so that a tiny file asking for a huge picture is refused before any memory goes
// to it.

#include <string>

namespace nudge {

class ImageProbe {
public:
    /// Largest width or height of a picture, in pixels.
    static constexpr int kMaxImageSide = 4096;

    /// The declared size of the image file; false when the file can't be read or declares none
    /// (formats other than PNG and SVG declare none here).
    static bool DeclaredSize(const std::string& file, double& width, double& height);
    /// "" when the file may be loaded, else why not (a size beyond kMaxImageSide, a broken header).
    static std::string Check(const std::string& file);
};

} // namespace nudge
