// TGA, BMP, PCX, PNM, GIF and TIFF through GraphicsMagick, which OSS-Fuzz fuzzes and which has width,
// height and pixel limits of its own. The coder is named from the sniffed kind and never guessed by the
// library, so no other of its coders (PostScript, SVG, scripts) is reached. The header is read first
// (a ping); only a picture within the bounds is decoded, and the library's limits are set to the same
// bounds, so a file whose pixels claim more than its header is refused by the decoder too.
#include "graphics/textures/PictureFile.h"

#include <magick/api.h>

#include <cstdio>
#include <cstring>

namespace {

// The library's own messages come back through ExceptionInfo; nothing may print on its own.
void ignoreMessage(const ExceptionType, const char*, const char*)
{
}

// Blobs need no file, program or URL: every attempt at one is refused.
unsigned int refuseAccess(const ConfirmAccessMode, const char*, ExceptionInfo*)
{
    return MagickFail;
}

bool initialiseMagick()
{
    // Its signal handlers would catch the game's SIGTERM, SIGINT and crashes and end the game with an
    // exit status and a message of its own: signals stay as they are.
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    const bool started = InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception) == MagickPass;
    DestroyExceptionInfo(&exception);
    if (!started) {
        return false;
    }
    SetWarningHandler(ignoreMessage);
    SetErrorHandler(ignoreMessage);
    MagickSetConfirmAccessHandler(refuseAccess);
    // The game runs on one thread, and the pixel cache stays in memory, never in a temporary file.
    SetMagickResourceLimit(ThreadsResource, 1);
    SetMagickResourceLimit(DiskResource, 0);
    SetMagickResourceLimit(PixelsResource, PictureFile::MAX_PIXELS);
    return true;
}

// False when the library could not start; it is then asked for nothing.
bool startMagick()
{
    static const bool started = initialiseMagick();
    return started;
}

// A picture and its exception record, released together.
class MagickRead {
public:
    MagickRead() { GetExceptionInfo(&exception); }
    ~MagickRead()
    {
        if (image != nullptr) {
            DestroyImageList(image);
        }
        if (info != nullptr) {
            DestroyImageInfo(info);
        }
        DestroyExceptionInfo(&exception);
    }
    MagickRead(const MagickRead&) = delete;
    MagickRead& operator=(const MagickRead&) = delete;

    // The first frame only.
    void prepare(const char* kind)
    {
        info = CloneImageInfo(nullptr);
        std::snprintf(info->magick, sizeof(info->magick), "%s", kind);
        // "KIND:" before the name keeps the library from guessing the kind from the bytes.
        std::snprintf(info->filename, sizeof(info->filename), "%s:picture", kind);
        info->subimage = 0;
        info->subrange = 1;
    }

    // True when the library read the picture whole: corrupt or missing data counts as a failure.
    bool succeeded() const { return image != nullptr && exception.severity < CorruptImageWarning; }
    std::string message() const
    {
        if (exception.reason != nullptr) {
            return exception.reason;
        }
        return image == nullptr ? "cannot be decoded" : "picture data is corrupt";
    }

    ImageInfo* info = nullptr;
    Image* image = nullptr;
    ExceptionInfo exception;
};

// Layouts of RGB order stay RGB; TGA and BMP keep true colour as BGR, GIF as a palette, so they become
// RGBA, as grey, palette, alpha and any other layout of the other kinds do.
int depthOf(const Image& image, const char* kind, const std::vector<unsigned char>& bytes)
{
    if (std::strcmp(kind, "PNM") == 0) {
        // The library calls a PPM of grey pixels grey; its file stores RGB all the same.
        return bytes[1] == '3' || bytes[1] == '6' ? 3 : 4;
    }
    const bool rgbOrder = std::strcmp(kind, "PCX") == 0 || std::strcmp(kind, "TIFF") == 0;
    const bool rgb = image.storage_class == DirectClass && !image.matte && !image.is_grayscale &&
                     image.colorspace == RGBColorspace;
    return rgbOrder && rgb ? 3 : 4;
}

// A picture the library reports without alpha is opaque, whatever its colour map entries hold.
void makeOpaque(std::vector<unsigned char>& rgba)
{
    for (std::size_t at = 3; at < rgba.size(); at += 4) {
        rgba[at] = 255;
    }
}

// The most pixels one byte of each kind can encode: PBM packs eight to a byte, a TGA run packet of two
// bytes gives 128, a PCX run of two bytes 63 bytes of eight one-bit pixels, a GIF code of at least three
// bits up to 4096. A file claiming more pixels than its size can hold is cut or broken, and is refused
// before the library allocates for it. BMP (its end code leaves the rest unset) and TIFF (compression
// and sparse strips) have no such bound.
long pixelsPerByte(const char* kind)
{
    static const struct {
        const char* kind;
        long pixels;
    } DENSEST[] = {{"PNM", 8}, {"TGA", 64}, {"PCX", 252}, {"GIF", 4096 * 8 / 3 + 1}};
    for (const auto& d : DENSEST) {
        if (std::strcmp(kind, d.kind) == 0) {
            return d.pixels;
        }
    }
    return 0;
}

} // namespace

bool PictureFile::decodeWithMagick(const std::vector<unsigned char>& bytes, const char* kind)
{
    if (!startMagick()) {
        error = "the picture library cannot start";
        return false;
    }
    SetMagickResourceLimit(WidthResource, maxSide);
    SetMagickResourceLimit(HeightResource, maxSide);
    {
        MagickRead header;
        header.prepare(kind);
        header.image = PingBlob(header.info, bytes.data(), bytes.size(), &header.exception);
        if (header.image == nullptr) {
            error = header.message();
            return false;
        }
        if (!acceptSize(header.image->columns, header.image->rows)) {
            return false;
        }
    }
    const long densest = pixelsPerByte(kind);
    if (densest > 0 && long(width) * height / densest > long(bytes.size())) {
        error = "claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                std::to_string(bytes.size()) + " bytes can hold";
        return false;
    }
    MagickRead picture;
    picture.prepare(kind);
    picture.image = BlobToImage(picture.info, bytes.data(), bytes.size(), &picture.exception);
    if (!picture.succeeded()) {
        error = picture.message();
        return false;
    }
    const Image& image = *picture.image;
    if (image.columns != unsigned(width) || image.rows != unsigned(height)) {
        error = "its pixels do not match its header";
        return false;
    }
    depth = depthOf(image, kind, bytes);
    pixels.resize(std::size_t(width) * height * depth);
    if (!DispatchImage(&image, 0, 0, width, height, depth == 3 ? "RGB" : "RGBA", CharPixel, pixels.data(),
                       &picture.exception)) {
        error = picture.message();
        return false;
    }
    if (depth == 4 && !image.matte) {
        makeOpaque(pixels);
    }
    return true;
}
