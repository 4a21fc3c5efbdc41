/*
 * Turns a picture file into an image component that holds the picture as a bitmap file in memory.
 * The two-argument Read checks the file, then the size its header gives, decodes it, paints it
 * over white and writes it out as BMP. Each refusal returns null with a message in the caller's
 * string, which stays empty on success. The one-argument Read passes that message to the UI state.
 */
#include "floorplan/ui/CAImageFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/core/diagram/DgDraw.h"
#include "platform/ui/QtText.h"

namespace {
constexpr int kStrNotAPicture = 9408;
constexpr int kStrPictureTooLarge = 9409;
constexpr int kStrFileTooLarge = 9410;
}  // namespace

std::unique_ptr<dg::CODImageComponent> CAImageFile::Read(const QString& path, std::string& error) {
    const QFileInfo info(path);
    const std::string name = bq::FromQStringLossy(info.fileName());
    error.clear();
    if (!info.isFile() || !info.isReadable()) {
        FormatResString(error, kStrNotAPicture, name.c_str());
        return nullptr;
    }
    if (info.size() > kMaxFileBytes) {
        FormatResString(error, kStrFileTooLarge, name.c_str(), static_cast<int>(kMaxFileBytes / (1024 * 1024)));
        return nullptr;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The header says how large the picture is before anything is decoded:
    // a small file may unpack into a huge one.
    const QSize size = reader.size();
    // A picture whose header gives no size passes here and meets the same limit after decoding. A
    // side of 2048 is accepted, 2049 is refused.
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) {
        FormatResString(error, kStrPictureTooLarge, name.c_str(), size.width(), size.height(), kMaxSide, kMaxSide);
        return nullptr;
    }
    QImage image;
    if (!reader.canRead() || !reader.read(&image) || image.isNull() || image.width() < 1 || image.height() < 1) {
        FormatResString(error, kStrNotAPicture, name.c_str());
        return nullptr;
    }
    if (image.width() > kMaxSide || image.height() > kMaxSide) {
        FormatResString(error, kStrPictureTooLarge, name.c_str(), image.width(), image.height(), kMaxSide, kMaxSide);
        return nullptr;
    }
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        // The painter must end before the bitmap is saved, so it has its own block.
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The minimum length also keeps the write to bytes 2 to 5 below inside the buffer.
    if (!flat.save(&buffer, "BMP") || bytes.size() < 26) {
        FormatResString(error, kStrNotAPicture, name.c_str());
        return nullptr;
    }
    std::vector<std::uint8_t> bmp(bytes.begin(), bytes.end());
    // The stored form finds the bitmap's end from its own header: it must
    // be the file's length.
    const std::uint32_t n = static_cast<std::uint32_t>(bmp.size());
    // Lowest byte first: a length of 70000, 0x11170, is stored as 70 11 01 00.
    for (int i = 0; i < 4; ++i) bmp[2 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    return dg::MakeImage(std::move(bmp), flat.width(), flat.height(), name);
}

std::unique_ptr<dg::CODImageComponent> CAImageFile::Read(const QString& path) {
    std::string error;
    auto image = Read(path, error);
    if (!image) GetUIState().ReportError(CAUIState::kUnknownErrorId, error.c_str());
    return image;
}
