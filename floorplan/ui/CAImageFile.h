#pragma once
#include <QString>

#include <memory>

#include "platform/core/diagram/DgComponent.h"

// Reads a picture file for the image tool, defensively: a file that is too
// large, is no picture Qt can read, or holds a picture too large to keep
// in the event file is refused with a message to the user. The picture is
// kept as a 24-bit bitmap file (transparent parts over white), the form
// the event file stores images in.
class CAImageFile {
public:
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxSide = 2048;

    // The image component, or null after the refusal was reported.
    static std::unique_ptr<dg::CODImageComponent> Read(const QString& path);
    // The same without the message: `error` receives it.
    static std::unique_ptr<dg::CODImageComponent> Read(const QString& path, std::string& error);
};
