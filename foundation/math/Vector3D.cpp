// Each operation is written once on two references; the other operand forms below only forward to it.
#include "foundation/math/Vector3D.h"

#include <cmath>

namespace {

// Rounds each double component to float once, after all the arithmetic on it is done.
Vector3D fromDouble(double x, double y, double z)
{
    return Vector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Kept in double so projectTo and cos divide before any rounding to float.
double dot(const Vector3D& a, const Vector3D& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

} // namespace

// The eight static forms with a three-float or pointer operand, forwarding to the reference form.
#define VECTOR3D_STATIC_FORMS(Result, name)                                                                  \
    Result Vector3D::name(float ax, float ay, float az, float bx, float by, float bz)                        \
    {                                                                                                        \
        return name(Vector3D(ax, ay, az), Vector3D(bx, by, bz));                                             \
    }                                                                                                        \
    Result Vector3D::name(float ax, float ay, float az, const Vector3D* b)                                   \
    {                                                                                                        \
        return name(Vector3D(ax, ay, az), *b);                                                               \
    }                                                                                                        \
    Result Vector3D::name(float ax, float ay, float az, const Vector3D& b)                                   \
    {                                                                                                        \
        return name(Vector3D(ax, ay, az), b);                                                                \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D* a, float bx, float by, float bz)                                   \
    {                                                                                                        \
        return name(*a, Vector3D(bx, by, bz));                                                               \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D* a, const Vector3D* b)                                              \
    {                                                                                                        \
        return name(*a, *b);                                                                                 \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D* a, const Vector3D& b)                                              \
    {                                                                                                        \
        return name(*a, b);                                                                                  \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D& a, float bx, float by, float bz)                                   \
    {                                                                                                        \
        return name(a, Vector3D(bx, by, bz));                                                                \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D& a, const Vector3D* b)                                              \
    {                                                                                                        \
        return name(a, *b);                                                                                  \
    }

// The three member forms with a scalar result: the object is the first operand.
#define VECTOR3D_QUERY_FORMS(Result, name)                                                                   \
    Result Vector3D::name(float vx, float vy, float vz) const                                                \
    {                                                                                                        \
        return name(*this, Vector3D(vx, vy, vz));                                                            \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D* v) const                                                           \
    {                                                                                                        \
        return name(*this, *v);                                                                              \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D& v) const                                                           \
    {                                                                                                        \
        return name(*this, v);                                                                               \
    }

// The three member forms that replace the object by `expression` (written with the operand v).
#define VECTOR3D_UPDATE_FORMS(name, expression)                                                              \
    Vector3D* Vector3D::name(float vx, float vy, float vz)                                                   \
    {                                                                                                        \
        return name(Vector3D(vx, vy, vz));                                                                   \
    }                                                                                                        \
    Vector3D* Vector3D::name(const Vector3D* v)                                                              \
    {                                                                                                        \
        return name(*v);                                                                                     \
    }                                                                                                        \
    Vector3D* Vector3D::name(const Vector3D& v)                                                              \
    {                                                                                                        \
        return set(expression);                                                                              \
    }

// The three static forms of a one-vector operation with a float argument.
#define VECTOR3D_SCALAR_ARGUMENT_FORMS(name)                                                                 \
    Vector3D Vector3D::name(float vx, float vy, float vz, float s)                                           \
    {                                                                                                        \
        return name(Vector3D(vx, vy, vz), s);                                                                \
    }                                                                                                        \
    Vector3D Vector3D::name(const Vector3D* v, float s)                                                      \
    {                                                                                                        \
        return name(*v, s);                                                                                  \
    }

// The two static forms of a one-vector operation that forward to the reference form.
#define VECTOR3D_UNARY_FORMS(Result, name)                                                                   \
    Result Vector3D::name(float vx, float vy, float vz)                                                      \
    {                                                                                                        \
        return name(Vector3D(vx, vy, vz));                                                                   \
    }                                                                                                        \
    Result Vector3D::name(const Vector3D* v)                                                                 \
    {                                                                                                        \
        return name(*v);                                                                                     \
    }

void Vector3D::dump(const char*) const
{
    dump();
}

Vector3D Vector3D::add(const Vector3D& a, const Vector3D& b)
{
    return fromDouble(static_cast<double>(a.x) + b.x, static_cast<double>(a.y) + b.y,
                      static_cast<double>(a.z) + b.z);
}
// The pointer forms dereference their argument, so a null pointer must not be passed. The update
// forms compute the whole new value before set writes it, so a.add(a) doubles a.
VECTOR3D_STATIC_FORMS(Vector3D, add)
VECTOR3D_UPDATE_FORMS(add, add(*this, v))
Vector3D Vector3D::operator+(const Vector3D* v) const
{
    // Returns a new vector and leaves the object unchanged, unlike add(v), which replaces it.
    return add(*this, *v);
}
Vector3D Vector3D::operator+(const Vector3D& v) const
{
    return add(*this, v);
}
Vector3D* Vector3D::operator+=(const Vector3D* v)
{
    // The compound forms return a pointer to the object, not a reference, since they forward to
    // the update form add.
    return add(*v);
}
Vector3D* Vector3D::operator+=(const Vector3D& v)
{
    return add(v);
}

// Order matters: sub(a, b) is a - b, and sub(v) on an object gives object - v; xsub reverses it.
Vector3D Vector3D::sub(const Vector3D& a, const Vector3D& b)
{
    return fromDouble(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y,
                      static_cast<double>(a.z) - b.z);
}
VECTOR3D_STATIC_FORMS(Vector3D, sub)
VECTOR3D_UPDATE_FORMS(sub, sub(*this, v))
Vector3D Vector3D::operator-(const Vector3D* v) const
{
    return sub(*this, *v);
}
Vector3D Vector3D::operator-(const Vector3D& v) const
{
    return sub(*this, v);
}
Vector3D* Vector3D::operator-=(const Vector3D* v)
{
    return sub(*v);
}
Vector3D* Vector3D::operator-=(const Vector3D& v)
{
    return sub(v);
}
// Reversed subtraction: replaces the object by v minus the object, e.g. (1, 2, 3) with v (4, 4, 4)
// becomes (3, 2, 1).
VECTOR3D_UPDATE_FORMS(xsub, sub(v, *this))

float Vector3D::smul(const Vector3D& a, const Vector3D& b)
{
    // Scalar product; operator* between two vectors means this, while operator* with a float
    // scales.
    return static_cast<float>(dot(a, b));
}
VECTOR3D_STATIC_FORMS(float, smul)
VECTOR3D_QUERY_FORMS(float, smul)
float Vector3D::operator*(const Vector3D* v) const
{
    return smul(*this, *v);
}
float Vector3D::operator*(const Vector3D& v) const
{
    return smul(*this, v);
}

// Cross product a x b, right-handed: xmul((1, 0, 0), (0, 1, 0)) is (0, 0, 1).
Vector3D Vector3D::xmul(const Vector3D& a, const Vector3D& b)
{
    const double ax = a.x, ay = a.y, az = a.z;
    return fromDouble(ay * b.z - az * b.y, az * b.x - ax * b.z, ax * b.y - ay * b.x);
}
VECTOR3D_STATIC_FORMS(Vector3D, xmul)
VECTOR3D_UPDATE_FORMS(xmul, xmul(*this, v))
Vector3D Vector3D::operator^(const Vector3D* v) const
{
    // operator^ binds more loosely than + and ==, so a ^ b + c means a ^ (b + c); cross products
    // need parentheses.
    return xmul(*this, *v);
}
Vector3D Vector3D::operator^(const Vector3D& v) const
{
    return xmul(*this, v);
}
Vector3D* Vector3D::operator^=(const Vector3D* v)
{
    return xmul(*v);
}
Vector3D* Vector3D::operator^=(const Vector3D& v)
{
    return xmul(v);
}
// Reversed cross product: replaces the object by v x object, which is the negation of what xmul(v)
// gives.
VECTOR3D_UPDATE_FORMS(xxmul, xmul(v, *this))

Vector3D Vector3D::projectTo(const Vector3D& a, const Vector3D& b)
{
    // Component of a along b: b times (a.b)/(b.b), so b need not be unit but must be nonzero.
    // Example: a (2, 3, 0) and b (1, 0, 0) give factor 2 and (2, 0, 0).
    const double factor = dot(a, b) / dot(b, b);
    return fromDouble(b.x * factor, b.y * factor, b.z * factor);
}
// projectTo(v) replaces the object by its projection on v; projectFrom(v) replaces it by the
// projection of v on the object.
VECTOR3D_STATIC_FORMS(Vector3D, projectTo)
VECTOR3D_UPDATE_FORMS(projectTo, projectTo(*this, v))
VECTOR3D_UPDATE_FORMS(projectFrom, projectTo(v, *this))

float Vector3D::sin(const Vector3D& a, const Vector3D& b)
{
    // |a x b| / (|a| |b|), computed from squared lengths so only one square root is taken; the
    // result is never negative, so it does not tell the turn direction. Example: (1, 0, 0) and (1,
    // 1, 0) give sqrt(1 / 2), about 0.707.
    const double lengths = static_cast<double>(sqr(b)) * sqr(a);
    return std::sqrt(static_cast<float>(sqr(xmul(a, b)) / lengths));
}
VECTOR3D_STATIC_FORMS(float, sin)
VECTOR3D_QUERY_FORMS(float, sin)

float Vector3D::cos(const Vector3D& a, const Vector3D& b)
{
    // Dot product over the product of lengths, with one square root of the squared lengths'
    // product. Example: (1, 0, 0) and (1, 1, 0) give 1 / sqrt(2), about 0.707.
    const float lengths = static_cast<float>(static_cast<double>(sqr(b)) * sqr(a));
    return static_cast<float>(dot(a, b) / std::sqrt(lengths));
}
VECTOR3D_STATIC_FORMS(float, cos)
VECTOR3D_QUERY_FORMS(float, cos)

float Vector3D::angle(const Vector3D& a, const Vector3D& b)
{
    // In radians, from std::acos, between 0 and pi; the example above gives pi / 4.
    return std::acos(cos(a, b));
}
VECTOR3D_STATIC_FORMS(float, angle)
VECTOR3D_QUERY_FORMS(float, angle)

float Vector3D::affineArea(const Vector3D& a, const Vector3D& b)
{
    // Length of a x b, the area of the parallelogram on a and b; e.g. (2, 0, 0) and (0, 3, 0) give
    // 6.
    return length(xmul(a, b));
}
VECTOR3D_STATIC_FORMS(float, affineArea)
VECTOR3D_QUERY_FORMS(float, affineArea)

float Vector3D::triangleArea(const Vector3D& a, const Vector3D& b)
{
    // Half the parallelogram, so the same example gives 3.
    return static_cast<float>(affineArea(a, b) / 2.0);
}
VECTOR3D_STATIC_FORMS(float, triangleArea)
VECTOR3D_QUERY_FORMS(float, triangleArea)

bool Vector3D::equals(const Vector3D& a, const Vector3D& b)
{
    // Exact compare: 0 and -0 are equal, and a NaN component makes the result false.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
VECTOR3D_STATIC_FORMS(bool, equals)
VECTOR3D_QUERY_FORMS(bool, equals)
bool Vector3D::operator==(const Vector3D* v) const
{
    return equals(*this, *v);
}
bool Vector3D::operator==(const Vector3D& v) const
{
    return equals(*this, v);
}
bool Vector3D::operator!=(const Vector3D* v) const
{
    return !equals(*this, *v);
}
bool Vector3D::operator!=(const Vector3D& v) const
{
    return !equals(*this, v);
}

Vector3D* Vector3D::set(float vx, float vy, float vz)
{
    // All update forms end in set, which returns this so calls can be chained, e.g.
    // v.add(a)->scale(2.0f).
    x = vx;
    y = vy;
    z = vz;
    return this;
}
Vector3D* Vector3D::set(const Vector3D* v)
{
    return set(v->x, v->y, v->z);
}
Vector3D* Vector3D::set(const Vector3D& v)
{
    return set(v.x, v.y, v.z);
}
// Assignment from a Vector3D returns a pointer, so a = b yields this pointer, not a reference.
Vector3D* Vector3D::operator=(const Vector3D* v)
{
    return set(*v);
}
Vector3D* Vector3D::operator=(const Vector3D& v)
{
    return set(v);
}

Vector3D* Vector3D::reflectTo(const Vector3D* n)
{
    // k 1 is a mirror reflection: the component along n is reversed and the rest kept.
    return reflectAbsorbedTo(n, 1.0f);
}

Vector3D* Vector3D::reflectAbsorbedTo(const Vector3D* n, float k)
{
    // Subtracts (1 + k) times the component along n; n need not be unit but must be nonzero.
    // Example: (1, -2, 0) with n (0, 1, 0) gives (1, 2, 0) for k 1, (1, 1, 0) for k 0.5 and (1, 0,
    // 0) for k 0.
    const Vector3D along = projectTo(*this, *n);
    const double factor = 1.0 + k;
    return set(fromDouble(x - factor * along.x, y - factor * along.y, z - factor * along.z));
}

Vector3D Vector3D::scale(const Vector3D& v, float s)
{
    const double factor = s;
    return fromDouble(v.x * factor, v.y * factor, v.z * factor);
}
VECTOR3D_SCALAR_ARGUMENT_FORMS(scale)
Vector3D* Vector3D::scale(float s)
{
    // scale(s) with one float changes the object, while the static scale(v, s) returns a new
    // vector.
    return set(scale(*this, s));
}
Vector3D Vector3D::operator*(float s) const
{
    return scale(*this, s);
}
Vector3D* Vector3D::operator*=(float s)
{
    return scale(s);
}

Vector3D Vector3D::antiscale(const Vector3D& v, float s)
{
    // s must be nonzero: there is no zero test here, unlike the one in VECTOR3DM's operator/.
    const double divisor = s;
    return fromDouble(v.x / divisor, v.y / divisor, v.z / divisor);
}
VECTOR3D_SCALAR_ARGUMENT_FORMS(antiscale)
Vector3D* Vector3D::antiscale(float s)
{
    return set(antiscale(*this, s));
}
Vector3D Vector3D::operator/(float s) const
{
    return antiscale(*this, s);
}
Vector3D* Vector3D::operator/=(float s)
{
    // Divides the object in place and returns a pointer to it.
    return antiscale(s);
}

float Vector3D::length(const Vector3D& v)
{
    // Square root of the float-rounded squared length.
    return std::sqrt(sqr(v));
}
VECTOR3D_UNARY_FORMS(float, length)
float Vector3D::length() const
{
    return length(*this);
}

float Vector3D::sqr(const Vector3D& v)
{
    // Squared length, cheaper than length for comparisons since no square root is taken.
    return static_cast<float>(dot(v, v));
}
VECTOR3D_UNARY_FORMS(float, sqr)
float Vector3D::sqr() const
{
    return sqr(*this);
}

Vector3D Vector3D::unit(const Vector3D& v)
{
    // Divides by the length, so v must be nonzero; e.g. (3, 4, 0) gives (0.6, 0.8, 0).
    return antiscale(v, length(v));
}
VECTOR3D_UNARY_FORMS(Vector3D, unit)
Vector3D* Vector3D::unit()
{
    return set(unit(*this));
}

Vector3D Vector3D::reziprocal(const Vector3D& v)
{
    // Divides by the squared length, giving a vector along v of length 1 / |v|: (2, 0, 0) becomes
    // (0.5, 0, 0). v must be nonzero.
    return antiscale(v, sqr(v));
}
VECTOR3D_UNARY_FORMS(Vector3D, reziprocal)
Vector3D* Vector3D::reziprocal()
{
    return set(reziprocal(*this));
}

Vector3D Vector3D::neg(const Vector3D& v)
{
    // Only the signs change, so the result is exact.
    return Vector3D(-v.x, -v.y, -v.z);
}
VECTOR3D_UNARY_FORMS(Vector3D, neg)
Vector3D* Vector3D::neg()
{
    return set(neg(*this));
}

Vector3D Vector3D::copy(const Vector3D& v)
{
    // Returns by value; changing the result leaves v as it was.
    return v;
}
VECTOR3D_UNARY_FORMS(Vector3D, copy)
Vector3D Vector3D::copy() const
{
    return *this;
}

Vector3D* Vector3D::clear()
{
    // Returns this like every update form.
    return set(0.0f, 0.0f, 0.0f);
}
