// Selects texture units 0 to 2 and sends texture coordinates to one unit through ARB multitexture.
// Unit 0 carries the ordinary textures, unit 1 the light maps, unit 2 the shadow map.
#pragma once

class MultiTexWrapper {
public:
    // Looks the two entry points up unless the current context already has them; when the extension is
    // missing they stay null and every operation below does nothing.
    MultiTexWrapper();
    ~MultiTexWrapper() {}

    // Static, as they use only the shared entry points: code that holds no wrapper can call them too.
    static void glActiveTextureARB0();
    static void glActiveTextureARB1();
    static void glActiveTextureARB2();

    static void glMultiTexCoord2fARB0(double s, double t);
    static void glMultiTexCoord2fARB1(double s, double t);
    static void glMultiTexCoord2fARB2(double s, double t);

    // Shared by every wrapper.
    typedef void (*ActiveTextureFunction)(unsigned int unit);
    typedef void (*MultiTexCoord2fFunction)(unsigned int unit, float s, float t);
    static ActiveTextureFunction glActiveTextureARB;
    static MultiTexCoord2fFunction glMultiTexCoord2fARB;

private:
    static void activate(unsigned int unit);
    static void texCoord(unsigned int unit, double s, double t);
};
