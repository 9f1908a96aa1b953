// The frame's camera-space transform and view test, shared by the object and the effect culling: a
// world point relative to the eye, turned by the heading about y and by the pitch about x. The camera
// looks along -z'.
#pragma once

class CameraSpace {
public:
    // Eye in world units, heading and pitch in degrees.
    CameraSpace(const float* eye, float heading, float pitch);

    void transform(const float* world, float* camera) const;

    // In front of the camera: z' below 0.1.
    static bool inFront(const float* camera) { return camera[2] < 0.1f; }
    // Within 60 degrees to either side of the view direction (no top, bottom or far test).
    static bool inWedge(const float* camera);
    static bool inside(const float* camera) { return inFront(camera) && inWedge(camera); }

private:
    float eye[3];
    float cosHeading;
    float sinHeading;
    float cosPitch;
    float sinPitch;
};
