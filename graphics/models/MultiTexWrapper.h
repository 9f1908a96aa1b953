// Selects texture units 0 to 2 and sends texture coordinates to one unit through ARB multitexture.
// Unit 0 carries the ordinary textures, unit 1 the light maps, unit 2 the shadow map.
#pragma once

class MultiTexWrapper {
public:
    // Looks the two entry points up again; when the extension is missing they stay null and every
    // operation below does nothing.
    MultiTexWrapper();
    ~MultiTexWrapper() {}

    void glActiveTextureARB0() const;
    void glActiveTextureARB1() const;
    void glActiveTextureARB2() const;

    void glMultiTexCoord2fARB0(double s, double t) const;
    void glMultiTexCoord2fARB1(double s, double t) const;
    void glMultiTexCoord2fARB2(double s, double t) const;

    // Shared by every wrapper.
    typedef void (*ActiveTextureFunction)(unsigned int unit);
    typedef void (*MultiTexCoord2fFunction)(unsigned int unit, float s, float t);
    static ActiveTextureFunction glActiveTextureARB;
    static MultiTexCoord2fFunction glMultiTexCoord2fARB;

private:
    static void activate(unsigned int unit);
    static void texCoord(unsigned int unit, double s, double t);
};
