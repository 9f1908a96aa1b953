// Geometry of one model triangle for its light map: corners c0..c2 and the frame spanned from c0.
#pragma once

struct surface3 {
    float corner[3][3];
    // Rows: u, the unit vector along c1 - c2; v, the unit vector along c1 - c0; the normal u x v.
    float basis[3][3];
    float uLength; // |c1 - c2|
    float vLength; // |c1 - c0|
};
