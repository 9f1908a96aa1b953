// The sky cube around the camera: its six pictures with the corners and texture coordinates they are
// laid on. The game draws it, and the bench loop, the data viewer and the sky painter lay their faces
// from this one table, so a face turned or wound differently in one of them cannot happen.
#pragma once

namespace skycube {

// Half the cube's edge: the faces never come nearer the eye than this along an axis.
constexpr float HALF = 200.0f;

struct Face {
    const char* texture;
    float corners[4][3];
    int st[4][2];
};

constexpr int FACE_COUNT = 6;
// The faces above and below the eye in the table; the other four stand upright.
constexpr int TOP = 0;
constexpr int FLOOR = 1;

// Drawn in this order, every face clockwise as seen from inside, since the level start makes clockwise
// faces the front ones and culls the back ones. The top face is laid so that its edges meet the four
// sides' top edges.
inline constexpr Face FACES[FACE_COUNT] = {
    {"up.png",
     {{-HALF, HALF, HALF}, {HALF, HALF, HALF}, {HALF, HALF, -HALF}, {-HALF, HALF, -HALF}},
     {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
    {"bottom.png",
     {{-HALF, -HALF, -HALF}, {HALF, -HALF, -HALF}, {HALF, -HALF, HALF}, {-HALF, -HALF, HALF}},
     {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
    {"front.png",
     {{-HALF, HALF, -HALF}, {HALF, HALF, -HALF}, {HALF, -HALF, -HALF}, {-HALF, -HALF, -HALF}},
     {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    {"left.png",
     {{-HALF, HALF, HALF}, {-HALF, HALF, -HALF}, {-HALF, -HALF, -HALF}, {-HALF, -HALF, HALF}},
     {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    {"back.png",
     {{HALF, HALF, HALF}, {-HALF, HALF, HALF}, {-HALF, -HALF, HALF}, {HALF, -HALF, HALF}},
     {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    {"right.png",
     {{HALF, HALF, -HALF}, {HALF, HALF, HALF}, {HALF, -HALF, HALF}, {HALF, -HALF, -HALF}},
     {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
};

// The corner of the face that carries texture coordinate (s, t), or null when none does.
inline const float* cornerAt(const Face& face, int s, int t)
{
    for (int k = 0; k < 4; ++k) {
        if (face.st[k][0] == s && face.st[k][1] == t) {
            return face.corners[k];
        }
    }
    return nullptr;
}

} // namespace skycube
