// Vectors held as float[3], combined and transformed in place; 3x3 matrices are float[9], row-major.
// Angles are radians. The class holds no state: one instance serves any number of callers.
#pragma once

class VectorOperations {
public:
    VectorOperations() {}
    ~VectorOperations() {}

    float dot_product(const float* a, const float* b) const;
    // No test for the zero vector: it comes out NaN.
    void normalize(float* v) const;
    void cross_product(const float* a, const float* b, float* out) const;
    // v := v * M with v as a row vector.
    void multiply_vector_by_matrix(const float* m, float* v) const;
    void translate(float* v, double dx, double dy, double dz) const;
    // Row-vector rotations v * R(angle): positive angles turn clockwise seen from the axis' positive end.
    void rotationX(float* v, double angle) const;
    void rotationY(float* v, double angle) const;
    void rotationZ(float* v, double angle) const;
    void scale(float* v, double s) const;
};
