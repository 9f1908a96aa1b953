// One decoded image: size, colour depth, pixel format, pixels, and its DevIL and GL names.
#pragma once

class DevilImageDefinition {
public:
    DevilImageDefinition() {}
    ~DevilImageDefinition() {}

    int getIlImageWidth() const { return ilImageWidth; }
    void setIlImageWidth(int width) { ilImageWidth = width; }
    int getIlImageHeight() const { return ilImageHeight; }
    void setIlImageHeight(int height) { ilImageHeight = height; }
    // Bytes per pixel, 3 or 4; also the internal format handed to GL.
    int getIlImageColorDepth() const { return ilImageColorDepth; }
    void setIlImageColorDepth(int depth) { ilImageColorDepth = depth; }
    // GL_RGB or GL_RGBA.
    int getIlImageFormat() const { return ilImageFormat; }
    void setIlImageFormat(int format) { ilImageFormat = format; }
    // 0 while the image is not uploaded.
    unsigned int getGlTextureID() const { return glTextureID; }
    void setGlTextureID(unsigned int id) { glTextureID = id; }
    unsigned int getIlTextureID() const { return ilTextureID; }
    void setIlTextureID(unsigned int id) { ilTextureID = id; }
    // Rows back to back. Not owned: DevIL's image after decoding, the scaled copy after upload.
    unsigned char* getIlImageData() const { return ilImageData; }
    void setIlImageData(unsigned char* data) { ilImageData = data; }

private:
    int ilImageWidth = 0;
    int ilImageHeight = 0;
    int ilImageColorDepth = 0;
    int ilImageFormat = 0;
    unsigned int glTextureID = 0;
    unsigned int ilTextureID = 0;
    unsigned char* ilImageData = nullptr;
};
