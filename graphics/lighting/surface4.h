// Geometry of one terrain quad for its light map: corners c0..c3 and the frame spanned from c0.
#pragma once

struct surface4 {
    float corner[4][3];
    // Rows: u, the unit vector along c3 - c0; v, the unit vector along c1 - c0; the normal u x v.
    float basis[3][3];
    float uLength; // |c3 - c0|
    float vLength; // |c1 - c0|
};
