// The general three-float vector. Every two-vector operation takes each operand as three floats, a
// pointer or a reference; member forms that change the object return it for chaining. Arithmetic runs
// in double and every stored component is a float. Angles are radians.
#pragma once

// Most operations come in three forms: static overloads that take both operands and return a new
// vector or scalar, member forms that change the object and return this, and operators. Operands
// can be three floats, a pointer or a reference, in any pairing on either side.
class Vector3D {
public:
    // Public components, read and written directly; every constructor sets all three.
    float x;
    float y;
    float z;

    Vector3D() : x(0.0f), y(0.0f), z(0.0f) {}
    // Explicit, so a lone float never becomes a vector silently; without it the many const
    // Vector3D& overloads would let a call such as v.add(2.0f) compile.
    explicit Vector3D(float a) : x(a), y(a), z(a) {}
    Vector3D(float x, float y, float z) : x(x), y(y), z(z) {}
    explicit Vector3D(const Vector3D* v) : x(v->x), y(v->y), z(v->z) {}
    Vector3D(const Vector3D& v) = default;

    // Diagnostic hooks; they write nothing.
    void dump() const {}
    void dump(const char* text) const;

    // Sum.
    static Vector3D add(float ax, float ay, float az, float bx, float by, float bz);
    static Vector3D add(float ax, float ay, float az, const Vector3D* b);
    static Vector3D add(float ax, float ay, float az, const Vector3D& b);
    static Vector3D add(const Vector3D* a, float bx, float by, float bz);
    static Vector3D add(const Vector3D* a, const Vector3D* b);
    static Vector3D add(const Vector3D* a, const Vector3D& b);
    static Vector3D add(const Vector3D& a, float bx, float by, float bz);
    static Vector3D add(const Vector3D& a, const Vector3D* b);
    static Vector3D add(const Vector3D& a, const Vector3D& b);
    // Adds the operand to the object itself and returns this, so calls chain through ->. For
    // example, v.add(1, 0, 0)->scale(2) turns (1, 1, 1) into (4, 2, 2).
    Vector3D* add(float vx, float vy, float vz);
    Vector3D* add(const Vector3D* v);
    Vector3D* add(const Vector3D& v);
    // Returns a new sum and leaves the object unchanged; the pointer overload makes a + &b add the
    // pointed-to vector instead of doing pointer arithmetic.
    Vector3D operator+(const Vector3D* v) const;
    Vector3D operator+(const Vector3D& v) const;
    // Compound assignment returns a pointer, not a reference, so it chains as (a += b)->scale(2).
    Vector3D* operator+=(const Vector3D* v);
    Vector3D* operator+=(const Vector3D& v);

    // Difference; xsub puts the operand first (this := v - this).
    static Vector3D sub(float ax, float ay, float az, float bx, float by, float bz);
    static Vector3D sub(float ax, float ay, float az, const Vector3D* b);
    static Vector3D sub(float ax, float ay, float az, const Vector3D& b);
    static Vector3D sub(const Vector3D* a, float bx, float by, float bz);
    static Vector3D sub(const Vector3D* a, const Vector3D* b);
    static Vector3D sub(const Vector3D* a, const Vector3D& b);
    static Vector3D sub(const Vector3D& a, float bx, float by, float bz);
    static Vector3D sub(const Vector3D& a, const Vector3D* b);
    static Vector3D sub(const Vector3D& a, const Vector3D& b);
    Vector3D* sub(float vx, float vy, float vz);
    Vector3D* sub(const Vector3D* v);
    Vector3D* sub(const Vector3D& v);
    Vector3D operator-(const Vector3D* v) const;
    Vector3D operator-(const Vector3D& v) const;
    Vector3D* operator-=(const Vector3D* v);
    Vector3D* operator-=(const Vector3D& v);
    // Example: with the object at (1, 2, 3), xsub(4, 4, 4) leaves (3, 2, 1), where sub(4, 4, 4)
    // would leave (-3, -2, -1).
    Vector3D* xsub(float vx, float vy, float vz);
    Vector3D* xsub(const Vector3D* v);
    Vector3D* xsub(const Vector3D& v);

    // Dot product.
    static float smul(float ax, float ay, float az, float bx, float by, float bz);
    static float smul(float ax, float ay, float az, const Vector3D* b);
    static float smul(float ax, float ay, float az, const Vector3D& b);
    static float smul(const Vector3D* a, float bx, float by, float bz);
    static float smul(const Vector3D* a, const Vector3D* b);
    static float smul(const Vector3D* a, const Vector3D& b);
    static float smul(const Vector3D& a, float bx, float by, float bz);
    static float smul(const Vector3D& a, const Vector3D* b);
    static float smul(const Vector3D& a, const Vector3D& b);
    // Example: (1, 2, 3) dotted with (4, 5, 6) gives 4 + 10 + 18 = 32. The const member forms
    // return the scalar and never change the object.
    float smul(float vx, float vy, float vz) const;
    float smul(const Vector3D* v) const;
    float smul(const Vector3D& v) const;
    // With a vector operand, * is the dot product and yields a float; with a float operand,
    // declared further down, it scales and yields a vector.
    float operator*(const Vector3D* v) const;
    float operator*(const Vector3D& v) const;

    // Cross product; xmul keeps the object on the left (this x v), xxmul puts it right (v x this).
    static Vector3D xmul(float ax, float ay, float az, float bx, float by, float bz);
    static Vector3D xmul(float ax, float ay, float az, const Vector3D* b);
    static Vector3D xmul(float ax, float ay, float az, const Vector3D& b);
    static Vector3D xmul(const Vector3D* a, float bx, float by, float bz);
    static Vector3D xmul(const Vector3D* a, const Vector3D* b);
    static Vector3D xmul(const Vector3D* a, const Vector3D& b);
    static Vector3D xmul(const Vector3D& a, float bx, float by, float bz);
    static Vector3D xmul(const Vector3D& a, const Vector3D* b);
    static Vector3D xmul(const Vector3D& a, const Vector3D& b);
    // Example: (1, 0, 0) xmul (0, 1, 0) leaves (0, 0, 1), while xxmul with the same operand leaves
    // (0, 0, -1), because the cross product changes sign when its operands swap.
    Vector3D* xmul(float vx, float vy, float vz);
    Vector3D* xmul(const Vector3D* v);
    Vector3D* xmul(const Vector3D& v);
    // C++ gives ^ lower precedence than + and ==, so a ^ b + c parses as a ^ (b + c); bracket
    // cross products inside larger expressions.
    Vector3D operator^(const Vector3D* v) const;
    Vector3D operator^(const Vector3D& v) const;
    Vector3D* operator^=(const Vector3D* v);
    Vector3D* operator^=(const Vector3D& v);
    Vector3D* xxmul(float vx, float vy, float vz);
    Vector3D* xxmul(const Vector3D* v);
    Vector3D* xxmul(const Vector3D& v);

    // Component of a along b (b need not be a unit vector); projectFrom keeps the component of v along
    // the object's direction.
    static Vector3D projectTo(float ax, float ay, float az, float bx, float by, float bz);
    static Vector3D projectTo(float ax, float ay, float az, const Vector3D* b);
    static Vector3D projectTo(float ax, float ay, float az, const Vector3D& b);
    static Vector3D projectTo(const Vector3D* a, float bx, float by, float bz);
    static Vector3D projectTo(const Vector3D* a, const Vector3D* b);
    static Vector3D projectTo(const Vector3D* a, const Vector3D& b);
    static Vector3D projectTo(const Vector3D& a, float bx, float by, float bz);
    static Vector3D projectTo(const Vector3D& a, const Vector3D* b);
    static Vector3D projectTo(const Vector3D& a, const Vector3D& b);
    // The projection is (a dot b / b dot b) times b. Example: projecting (2, 3, 0) onto (2, 0, 0)
    // gives 4 / 4 times (2, 0, 0) = (2, 0, 0). The member form replaces the object with its
    // projection onto v.
    Vector3D* projectTo(float vx, float vy, float vz);
    Vector3D* projectTo(const Vector3D* v);
    Vector3D* projectTo(const Vector3D& v);
    // Example: an object (0, 5, 0) given projectFrom(1, 2, 3) becomes 10 / 25 times (0, 5, 0) =
    // (0, 2, 0); only the object's direction matters, not its length.
    Vector3D* projectFrom(float vx, float vy, float vz);
    Vector3D* projectFrom(const Vector3D* v);
    Vector3D* projectFrom(const Vector3D& v);

    // Sine of the angle between a and b, taken from the cross product: never negative.
    static float sin(float ax, float ay, float az, float bx, float by, float bz);
    static float sin(float ax, float ay, float az, const Vector3D* b);
    static float sin(float ax, float ay, float az, const Vector3D& b);
    static float sin(const Vector3D* a, float bx, float by, float bz);
    static float sin(const Vector3D* a, const Vector3D* b);
    static float sin(const Vector3D* a, const Vector3D& b);
    static float sin(const Vector3D& a, float bx, float by, float bz);
    static float sin(const Vector3D& a, const Vector3D* b);
    static float sin(const Vector3D& a, const Vector3D& b);
    // The value is |a x b| / (|a| |b|). Example: (1, 0, 0) and (1, 1, 0) give 1 / sqrt 2, about
    // 0.7071, and so do angles of 45 and 135 degrees alike; use cos or angle where the side
    // matters.
    float sin(float vx, float vy, float vz) const;
    float sin(const Vector3D* v) const;
    float sin(const Vector3D& v) const;

    // Cosine of the angle between a and b.
    static float cos(float ax, float ay, float az, float bx, float by, float bz);
    static float cos(float ax, float ay, float az, const Vector3D* b);
    static float cos(float ax, float ay, float az, const Vector3D& b);
    static float cos(const Vector3D* a, float bx, float by, float bz);
    static float cos(const Vector3D* a, const Vector3D* b);
    static float cos(const Vector3D* a, const Vector3D& b);
    static float cos(const Vector3D& a, float bx, float by, float bz);
    static float cos(const Vector3D& a, const Vector3D* b);
    static float cos(const Vector3D& a, const Vector3D& b);
    // The cosine is a dot b / (|a| |b|). Example: (1, 0, 0) with (1, 1, 0) gives about 0.7071, and
    // with (-1, 1, 0) about -0.7071, two cases that sin cannot tell apart.
    float cos(float vx, float vy, float vz) const;
    float cos(const Vector3D* v) const;
    float cos(const Vector3D& v) const;

    // Angle between a and b in radians, 0 to pi; NaN when the cosine rounds beyond +-1.
    static float angle(float ax, float ay, float az, float bx, float by, float bz);
    static float angle(float ax, float ay, float az, const Vector3D* b);
    static float angle(float ax, float ay, float az, const Vector3D& b);
    static float angle(const Vector3D* a, float bx, float by, float bz);
    static float angle(const Vector3D* a, const Vector3D* b);
    static float angle(const Vector3D* a, const Vector3D& b);
    static float angle(const Vector3D& a, float bx, float by, float bz);
    static float angle(const Vector3D& a, const Vector3D* b);
    static float angle(const Vector3D& a, const Vector3D& b);
    // Example: (1, 0, 0) and (1, 1, 0) give pi / 4, about 0.7854 radians, which is 45 degrees.
    float angle(float vx, float vy, float vz) const;
    float angle(const Vector3D* v) const;
    float angle(const Vector3D& v) const;

    // Area of the parallelogram spanned by a and b.
    static float affineArea(float ax, float ay, float az, float bx, float by, float bz);
    static float affineArea(float ax, float ay, float az, const Vector3D* b);
    static float affineArea(float ax, float ay, float az, const Vector3D& b);
    static float affineArea(const Vector3D* a, float bx, float by, float bz);
    static float affineArea(const Vector3D* a, const Vector3D* b);
    static float affineArea(const Vector3D* a, const Vector3D& b);
    static float affineArea(const Vector3D& a, float bx, float by, float bz);
    static float affineArea(const Vector3D& a, const Vector3D* b);
    static float affineArea(const Vector3D& a, const Vector3D& b);
    // The area equals |a x b|. Example: (2, 0, 0) and (0, 3, 0) span 6, and parallel operands span
    // 0.
    float affineArea(float vx, float vy, float vz) const;
    float affineArea(const Vector3D* v) const;
    float affineArea(const Vector3D& v) const;

    // Area of the triangle spanned by a and b.
    static float triangleArea(float ax, float ay, float az, float bx, float by, float bz);
    static float triangleArea(float ax, float ay, float az, const Vector3D* b);
    static float triangleArea(float ax, float ay, float az, const Vector3D& b);
    static float triangleArea(const Vector3D* a, float bx, float by, float bz);
    static float triangleArea(const Vector3D* a, const Vector3D* b);
    static float triangleArea(const Vector3D* a, const Vector3D& b);
    static float triangleArea(const Vector3D& a, float bx, float by, float bz);
    static float triangleArea(const Vector3D& a, const Vector3D* b);
    static float triangleArea(const Vector3D& a, const Vector3D& b);
    // Half the parallelogram area, so (2, 0, 0) and (0, 3, 0) give 3. For a triangle given by
    // three points, pass two edge vectors from one corner, such as sub(p1, p0) and sub(p2, p0).
    float triangleArea(float vx, float vy, float vz) const;
    float triangleArea(const Vector3D* v) const;
    float triangleArea(const Vector3D& v) const;

    // Exact component-wise comparison.
    static bool equals(float ax, float ay, float az, float bx, float by, float bz);
    static bool equals(float ax, float ay, float az, const Vector3D* b);
    static bool equals(float ax, float ay, float az, const Vector3D& b);
    static bool equals(const Vector3D* a, float bx, float by, float bz);
    static bool equals(const Vector3D* a, const Vector3D* b);
    static bool equals(const Vector3D* a, const Vector3D& b);
    static bool equals(const Vector3D& a, float bx, float by, float bz);
    static bool equals(const Vector3D& a, const Vector3D* b);
    static bool equals(const Vector3D& a, const Vector3D& b);
    // No tolerance is applied, so vectors reached along different rounding paths, such as ten
    // added 0.1f steps against 1.0f, can compare unequal.
    bool equals(float vx, float vy, float vz) const;
    bool equals(const Vector3D* v) const;
    bool equals(const Vector3D& v) const;
    // a == &b selects this member overload because a is an object, so no raw address comparison
    // takes place.
    bool operator==(const Vector3D* v) const;
    bool operator==(const Vector3D& v) const;
    bool operator!=(const Vector3D* v) const;
    bool operator!=(const Vector3D& v) const;

    Vector3D* set(float vx, float vy, float vz);
    Vector3D* set(const Vector3D* v);
    Vector3D* set(const Vector3D& v);
    Vector3D* operator=(const Vector3D* v);
    // Returns a pointer, so a = b = c still compiles: b = c yields a pointer, which the overload
    // above accepts.
    Vector3D* operator=(const Vector3D& v);

    // Mirrors the object at the plane with normal n (n need not be a unit vector).
    Vector3D* reflectTo(const Vector3D* n);
    // Reflects the component along n scaled by k: 1 mirrors fully, 0 removes that component.
    Vector3D* reflectAbsorbedTo(const Vector3D* n, float k);

    static Vector3D scale(float vx, float vy, float vz, float s);
    static Vector3D scale(const Vector3D* v, float s);
    static Vector3D scale(const Vector3D& v, float s);
    // Example: (1, 2, 3) scaled by 2 becomes (2, 4, 6); a negative factor also reverses the
    // direction.
    Vector3D* scale(float s);
    Vector3D operator*(float s) const;
    Vector3D* operator*=(float s);

    static Vector3D antiscale(float vx, float vy, float vz, float s);
    static Vector3D antiscale(const Vector3D* v, float s);
    static Vector3D antiscale(const Vector3D& v, float s);
    Vector3D* antiscale(float s);
    Vector3D operator/(float s) const;
    Vector3D* operator/=(float s);

    static float length(float vx, float vy, float vz);
    static float length(const Vector3D* v);
    static float length(const Vector3D& v);
    float length() const;

    // Squared length.
    static float sqr(float vx, float vy, float vz);
    // Example: (3, 4, 0) gives 25. It skips the square root, and comparing squared lengths orders
    // vectors the same way as comparing lengths, since both are non-negative.
    static float sqr(const Vector3D* v);
    static float sqr(const Vector3D& v);
    float sqr() const;

    // Gives the direction with length 1, so (3, 4, 0) becomes (0.6, 0.8, 0). The static forms take
    // const operands and return the result without touching them.
    static Vector3D unit(float vx, float vy, float vz);
    static Vector3D unit(const Vector3D* v);
    static Vector3D unit(const Vector3D& v);
    Vector3D* unit();

    // v / |v|^2: same direction, length 1 / |v|.
    static Vector3D reziprocal(float vx, float vy, float vz);
    // Example: (2, 0, 0) becomes (0.5, 0, 0), and (3, 4, 0) becomes (0.12, 0.16, 0), which has
    // length 0.2.
    static Vector3D reziprocal(const Vector3D* v);
    static Vector3D reziprocal(const Vector3D& v);
    Vector3D* reziprocal();

    static Vector3D neg(float vx, float vy, float vz);
    static Vector3D neg(const Vector3D* v);
    static Vector3D neg(const Vector3D& v);
    Vector3D* neg();

    // Builds a vector from three floats, a pointer or a reference; the const member copy returns a
    // new vector and leaves the object as it is.
    static Vector3D copy(float vx, float vy, float vz);
    static Vector3D copy(const Vector3D* v);
    static Vector3D copy(const Vector3D& v);
    Vector3D copy() const;

    Vector3D* clear();
};
