// JPEG through libjpeg. Its errors and warnings jump back here instead of ending the program or printing,
// and a progressive file is refused after a bounded number of scans (a few bytes can claim thousands).
#include "graphics/textures/PictureFile.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

const int MAX_SCANS = 64;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jumpBack(j_common_ptr info)
{
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning means corrupt or missing data, which libjpeg would fill in with grey: the file is refused.
void refuseOnWarning(j_common_ptr info, int level)
{
    if (level < 0) {
        jumpBack(info);
    }
}

void limitScans(j_common_ptr info)
{
    const j_decompress_ptr decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MAX_SCANS) {
        JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof(errors->message), "more than %d scans", MAX_SCANS);
        std::longjmp(errors->jump, 1);
    }
}

} // namespace

bool PictureFile::decodeJpeg(const std::vector<unsigned char>& bytes)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    errors.manager.emit_message = refuseOnWarning;
    progress.progress_monitor = limitScans;
    // Everything setjmp may come back to is set before it; what changes after lives in members.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!acceptSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool trueColour = info.jpeg_color_space != JCS_GRAYSCALE;
    info.out_color_space = trueColour ? JCS_RGB : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    depth = info.output_components;
    const std::size_t rowBytes = std::size_t(width) * depth;
    pixels.resize(rowBytes * height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
