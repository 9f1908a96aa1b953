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
    // v := v * M with v as a row vector. Inline with translate: the light maps take them for every texel.
    void multiply_vector_by_matrix(const float* m, float* v) const
    {
        const double x = v[0], y = v[1], z = v[2];
        store(v, x * m[0] + y * m[3] + z * m[6], x * m[1] + y * m[4] + z * m[7],
              x * m[2] + y * m[5] + z * m[8]);
    }
    void translate(float* v, double dx, double dy, double dz) const
    {
        store(v, v[0] + dx, v[1] + dy, v[2] + dz);
    }
    // Row-vector rotations v * R(angle): positive angles turn clockwise seen from the axis' positive end.
    void rotationX(float* v, double angle) const;
    void rotationY(float* v, double angle) const;
    void rotationZ(float* v, double angle) const;
    void scale(float* v, double s) const;

private:
    static void store(float* v, double x, double y, double z)
    {
        v[0] = static_cast<float>(x);
        v[1] = static_cast<float>(y);
        v[2] = static_cast<float>(z);
    }
};
