/*
 * Checks that every way Vector3D offers an operation gives the same exact result. The forms are:
 * static forms taking each operand as three floats, a pointer or a reference; const member
 * queries; members that change the object and return it; and operators. Each form is wrapped as a
 * function of two vectors, and the macros below expand to lists of such wrappers. expectAllForms
 * runs every wrapper in a list on every case of one table with exact equality, while changed runs
 * a changing member on a copy and checks that it returns that copy's address. The last tests pin
 * down aliasing, reflections, scaling and what division by zero yields.
 */
#include "foundation/math/Vector3D.h"

#include "tests/foundation/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

using V = Vector3D;

// Every operand form of a family, seen as one function of two vectors, so that one table of cases
// checks all of them.
template <class Result> using Forms = std::vector<std::function<Result(const V&, const V&)>>;

// Nine wrappers: the first operand as components, a pointer or a reference, each paired with the
// second operand in the same three ways; a failure's form index counts from the first of them.
#define STATIC_FORMS(name)                                                                                   \
    [](const V& a, const V& b) { return V::name(a.x, a.y, a.z, b.x, b.y, b.z); },                            \
        [](const V& a, const V& b) { return V::name(a.x, a.y, a.z, &b); },                                   \
        [](const V& a, const V& b) { return V::name(a.x, a.y, a.z, b); },                                    \
        [](const V& a, const V& b) { return V::name(&a, b.x, b.y, b.z); },                                   \
        [](const V& a, const V& b) { return V::name(&a, &b); },                                              \
        [](const V& a, const V& b) { return V::name(&a, b); },                                               \
        [](const V& a, const V& b) { return V::name(a, b.x, b.y, b.z); },                                    \
        [](const V& a, const V& b) { return V::name(a, &b); },                                               \
        [](const V& a, const V& b) { return V::name(a, b); }

// Three wrappers calling the query on a with b as components, a pointer or a reference; a itself
// is never changed.
#define QUERY_FORMS(name)                                                                                    \
    [](const V& a, const V& b) { return a.name(b.x, b.y, b.z); },                                            \
        [](const V& a, const V& b) { return a.name(&b); }, [](const V& a, const V& b) { return a.name(b); }

// Runs `call` on a copy of `object` and checks that it returns that copy for chaining.
V changed(const V& object, const std::function<V*(V&)>& call)
{
    // The copy leaves the caller's const operand untouched, and comparing the returned pointer
    // with &result proves the member changed this object and hands it back for chaining.
    V result(object);
    EXPECT_EQ(call(result), &result) << "a changing member must return the object itself";
    return result;
}

// The lambdas capture nothing: object and operand expand to the parameter names a or b, so each
// wrapper changes a copy of one vector with the other, given as components, a pointer or a
// reference.
#define UPDATE_FORMS_ON(object, operand, name)                                                               \
    [](const V& a, const V& b) {                                                                             \
        return changed(object, [&](V& o) { return o.name(operand.x, operand.y, operand.z); });               \
    },                                                                                                       \
        [](const V& a, const V& b) { return changed(object, [&](V& o) { return o.name(&operand); }); },      \
        [](const V& a, const V& b) { return changed(object, [&](V& o) { return o.name(operand); }); }

#define UPDATE_FORMS(name) UPDATE_FORMS_ON(a, b, name)
// With the roles swapped, the member runs on a copy of b with a as operand, so a table built for a
// op b also checks members that compute operand op object; with a=(1,2,3) and b=(4,6,8), b.xsub(a)
// must give a-b=(-3,-4,-5).
#define SWAPPED_UPDATE_FORMS(name) UPDATE_FORMS_ON(b, a, name)

// o op & b is the compound operator with a pointer right operand; both forms go through changed,
// so these operators, = included, return a pointer to the object.
#define COMPOUND_OPERATOR_FORMS(op)                                                                          \
    [](const V& a, const V& b) { return changed(a, [&](V& o) { return o op & b; }); },                       \
        [](const V& a, const V& b) { return changed(a, [&](V& o) { return o op b; }); }

// The binary operator with its right operand as a pointer or as a value, returning its result by
// value.
#define OPERATOR_FORMS(op)                                                                                   \
    [](const V& a, const V& b) { return a op & b; }, [](const V& a, const V& b) { return a op b; }

template <class Result> struct Case {
    V a;
    V b;
    Result expected;
};

// Comparison is exact, so a float expectation must be the very float the code yields, not merely a
// close one; the message names the form's position in the expanded list and both operands.
template <class Result>
void expectAllForms(const Forms<Result>& forms, const std::vector<Case<Result>>& cases)
{
    for (const Case<Result>& c : cases) {
        for (size_t form = 0; form < forms.size(); ++form) {
            EXPECT_EQ(forms[form](c.a, c.b), c.expected)
                << "form " << form << " of " << testing::PrintToString(c.a) << " and "
                << testing::PrintToString(c.b);
        }
    }
}

} // namespace

TEST(Vector3D, ConstructorsFillTheComponents)
{
    const V source(1.0f, -2.0f, 3.5f);
    // V(2.5f) fills all three components with the one value; the pointer and copy constructors
    // take the source's components.
    const std::vector<std::pair<V, V>> cases = {
        {V(), V(0.0f, 0.0f, 0.0f)},
        {V(2.5f), V(2.5f, 2.5f, 2.5f)},
        {V(&source), source},
        {V(source), source},
    };
    for (const auto& [built, expected] : cases) {
        EXPECT_EQ(built, expected);
    }
    // The size check allows no padding or further members, so the object is exactly three floats.
    static_assert(sizeof(V) == 3 * sizeof(float), "three consecutive floats and nothing else");
}

TEST(Vector3D, AddFormsAllGiveTheSum)
{
    // (1,2,3)+(4,5,6)=(5,7,9); the second case mixes signs and fractions that float adds exactly.
    expectAllForms<V>({STATIC_FORMS(add), UPDATE_FORMS(add), OPERATOR_FORMS(+), COMPOUND_OPERATOR_FORMS(+=)},
                      {{V(1.0f, 2.0f, 3.0f), V(4.0f, 5.0f, 6.0f), V(5.0f, 7.0f, 9.0f)},
                       {V(-1.5f, 0.25f, 0.0f), V(1.5f, 0.5f, -8.0f), V(0.0f, 0.75f, -8.0f)}});
}

TEST(Vector3D, SubFormsAllGiveTheDifferenceAndXsubTheReverse)
{
    // (1,2,3)-(4,6,8)=(-3,-4,-5) is a minus b, and xsub, run swapped on b, must give the same.
    const std::vector<Case<V>> cases = {{V(1.0f, 2.0f, 3.0f), V(4.0f, 6.0f, 8.0f), V(-3.0f, -4.0f, -5.0f)},
                                        {V(0.5f, 0.0f, -2.0f), V(0.5f, -1.0f, 2.0f), V(0.0f, 1.0f, -4.0f)}};
    expectAllForms<V>({STATIC_FORMS(sub), UPDATE_FORMS(sub), OPERATOR_FORMS(-), COMPOUND_OPERATOR_FORMS(-=),
                       SWAPPED_UPDATE_FORMS(xsub)},
                      cases);
}

TEST(Vector3D, SmulFormsAllGiveTheDotProduct)
{
    // 1*4+2*5+3*6=32; perpendicular axes give 0; -2+2-0.5=-0.5 checks negative products.
    expectAllForms<float>({STATIC_FORMS(smul), QUERY_FORMS(smul), OPERATOR_FORMS(*)},
                          {{V(1.0f, 2.0f, 3.0f), V(4.0f, 5.0f, 6.0f), 32.0f},
                           {V(1.0f, 0.0f, 0.0f), V(0.0f, 7.0f, 0.0f), 0.0f},
                           {V(-1.0f, 0.5f, 2.0f), V(2.0f, 4.0f, -0.25f), -0.5f}});
}

TEST(Vector3D, StarIsTheDotProductWithAVectorAndScalesWithAFloat)
{
    const V v(1.0f, 2.0f, 3.0f);
    // The star operator picks its result type from its right operand: a vector or a pointer to one
    // gives the dot product, a float gives a scaled vector.
    static_assert(std::is_same_v<decltype(v * v), float>);
    static_assert(std::is_same_v<decltype(v * &v), float>);
    static_assert(std::is_same_v<decltype(v * 2.0f), V>);
    EXPECT_EQ(v * v, 14.0f);
    EXPECT_EQ(v * 2.0f, V(2.0f, 4.0f, 6.0f));
}

TEST(Vector3D, XmulFormsAllGiveTheCrossProductAndXxmulTheReverse)
{
    // x cross y is z; (1,2,3)x(4,5,6)=(2*6-3*5, 3*4-1*6, 1*5-2*4)=(-3,6,-3); parallel vectors give
    // the zero vector.
    const std::vector<Case<V>> cases = {{V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f), V(0.0f, 0.0f, 1.0f)},
                                        {V(1.0f, 2.0f, 3.0f), V(4.0f, 5.0f, 6.0f), V(-3.0f, 6.0f, -3.0f)},
                                        {V(2.0f, 0.0f, 0.0f), V(-4.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 0.0f)}};
    // Run swapped, xxmul on b with operand a must yield a cross b, so it multiplies with the
    // operand on the left.
    expectAllForms<V>({STATIC_FORMS(xmul), UPDATE_FORMS(xmul), OPERATOR_FORMS(^), COMPOUND_OPERATOR_FORMS(^=),
                       SWAPPED_UPDATE_FORMS(xxmul)},
                      cases);
}

TEST(Vector3D, XxmulPutsTheOperandOnTheLeft)
{
    V a(1.0f, 0.0f, 0.0f);
    a.xxmul(V(0.0f, 1.0f, 0.0f));
    // y cross x is the negative z axis, which tells xxmul apart from xmul, whose result here would
    // be +z.
    EXPECT_EQ(a, V(0.0f, 0.0f, -1.0f));
}

// The projection of a on b is (a·b / b·b) b: (2,2,0) on (0,3,0) gives 6/9*(0,3,0)=(0,2,0), (3,1,0)
// on (2,2,0) gives 8/8*(2,2,0), and perpendicular vectors give zero.
TEST(Vector3D, ProjectToFormsGiveTheComponentAlongTheSecondVector)
{
    // projectFrom on b with operand a keeps a's component along b: the same result.
    expectAllForms<V>({STATIC_FORMS(projectTo), UPDATE_FORMS(projectTo), SWAPPED_UPDATE_FORMS(projectFrom)},
                      {{V(2.0f, 2.0f, 0.0f), V(0.0f, 3.0f, 0.0f), V(0.0f, 2.0f, 0.0f)},
                       {V(3.0f, 1.0f, 0.0f), V(2.0f, 2.0f, 0.0f), V(2.0f, 2.0f, 0.0f)},
                       {V(0.0f, 0.0f, 5.0f), V(1.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 0.0f)}});
}

TEST(Vector3D, SinFormsAllGiveTheSineIndependentOfOrder)
{
    // The nearest float to half the square root of two, since the comparison is exact.
    const float halfRootTwo = 0.70710677f;
    // The first two cases are 135 degrees apart in both orders and expect the positive value, so
    // the sine is not signed by order; antiparallel vectors give 0.
    expectAllForms<float>({STATIC_FORMS(sin), QUERY_FORMS(sin)},
                          {{V(1.0f, 0.0f, 0.0f), V(-1.0f, 1.0f, 0.0f), halfRootTwo},
                           {V(-1.0f, 1.0f, 0.0f), V(1.0f, 0.0f, 0.0f), halfRootTwo},
                           {V(0.0f, 0.0f, 2.0f), V(3.0f, 0.0f, 0.0f), 1.0f},
                           {V(1.0f, 2.0f, 3.0f), V(-2.0f, -4.0f, -6.0f), 0.0f}});
}

TEST(Vector3D, CosFormsAllGiveTheCosine)
{
    // Perpendicular gives 0, opposite gives -1 and 45 degrees gives half of root two; in the last
    // case a·b=4.2+5.4-2=7.6, divided by sqrt(25.25)*sqrt(5.68).
    expectAllForms<float>({STATIC_FORMS(cos), QUERY_FORMS(cos)},
                          {{V(1.0f, 0.0f, 0.0f), V(0.0f, 5.0f, 0.0f), 0.0f},
                           {V(3.0f, 0.0f, 0.0f), V(-2.0f, 0.0f, 0.0f), -1.0f},
                           {V(1.0f, 0.0f, 0.0f), V(1.0f, 1.0f, 0.0f), 0.70710677f},
                           // The dot product stays in double up to the division; as a float it gives
                           // 0.63461262f.
                           {V(-3.5f, 3.0f, -2.0f), V(-1.2f, 1.8f, 1.0f), 0.634612679f}});
}

TEST(Vector3D, AngleFormsAllGiveTheAngleInRadians)
{
    // A right angle, a straight angle and 45 degrees, each expected as the nearest float to pi/2,
    // pi and pi/4; the operands' lengths play no part.
    expectAllForms<float>({STATIC_FORMS(angle), QUERY_FORMS(angle)},
                          {{V(1.0f, 0.0f, 0.0f), V(0.0f, 5.0f, 0.0f), 1.5707964f},
                           {V(0.0f, 2.0f, 0.0f), V(0.0f, -1.0f, 0.0f), 3.1415927f},
                           {V(1.0f, 0.0f, 0.0f), V(1.0f, 1.0f, 0.0f), 0.78539819f}});
}

TEST(Vector3D, AreaFormsGiveParallelogramAndTriangle)
{
    // The parallelogram area is the length of a cross b: (0,0,6) gives 6, parallel vectors give 0,
    // and (0,0,1)x(0,3,4)=(-3,0,0) gives 3.
    const std::vector<Case<float>> parallelograms = {{V(2.0f, 0.0f, 0.0f), V(0.0f, 3.0f, 0.0f), 6.0f},
                                                     {V(1.0f, 1.0f, 0.0f), V(2.0f, 2.0f, 0.0f), 0.0f},
                                                     {V(0.0f, 0.0f, 1.0f), V(0.0f, 3.0f, 4.0f), 3.0f}};
    expectAllForms<float>({STATIC_FORMS(affineArea), QUERY_FORMS(affineArea)}, parallelograms);

    // Each triangle is half its parallelogram, so 3, 0 and 1.5, all exact in float.
    std::vector<Case<float>> triangles = parallelograms;
    for (Case<float>& c : triangles) {
        c.expected /= 2.0f;
    }
    expectAllForms<float>({STATIC_FORMS(triangleArea), QUERY_FORMS(triangleArea)}, triangles);
}

TEST(Vector3D, EqualityFormsCompareExactly)
{
    // 3.0000002f is the float right above 3, so a one-step difference must count as unequal; -0
    // and +0 compare equal, as floats do.
    const std::vector<Case<bool>> cases = {{V(1.0f, 2.0f, 3.0f), V(1.0f, 2.0f, 3.0f), true},
                                           {V(1.0f, 2.0f, 3.0f), V(1.0f, 2.0f, 3.0000002f), false},
                                           {V(0.0f, 0.0f, 0.0f), V(-0.0f, 0.0f, 0.0f), true},
                                           {V(0.0f, 5.0f, 0.0f), V(0.0f, 0.0f, 5.0f), false}};
    expectAllForms<bool>({STATIC_FORMS(equals), QUERY_FORMS(equals), OPERATOR_FORMS(==)}, cases);

    // != is checked on the same pairs with every answer flipped.
    std::vector<Case<bool>> negated = cases;
    for (Case<bool>& c : negated) {
        c.expected = !c.expected;
    }
    expectAllForms<bool>({OPERATOR_FORMS(!=)}, negated);
}

TEST(Vector3D, SetFormsCopyTheOperand)
{
    // Both set and assignment, from a pointer or a value, overwrite all three components of the
    // copy of a with b.
    expectAllForms<V>({UPDATE_FORMS(set), COMPOUND_OPERATOR_FORMS(=)},
                      {{V(1.0f, 2.0f, 3.0f), V(-4.0f, 0.5f, 9.0f), V(-4.0f, 0.5f, 9.0f)}});
}

TEST(Vector3D, MemberFormsMayTakeTheObjectItselfAsOperand)
{
    struct SelfCase {
        std::function<V*(V&)> call;
        V expected;
    };
    const V start(1.0f, 2.0f, 3.0f);
    // The operand is the object itself, and each expected value is computed from the unchanged
    // start, e.g. v cross v = 0 and the projection of v on v = v. A member that overwrote a
    // component before reading all of the operand would fail here.
    const std::vector<SelfCase> cases = {
        {[](V& v) { return v.xmul(v); }, V(0.0f, 0.0f, 0.0f)},
        {[](V& v) { return v.xxmul(&v); }, V(0.0f, 0.0f, 0.0f)},
        {[](V& v) { return v.add(&v); }, V(2.0f, 4.0f, 6.0f)},
        {[](V& v) { return v.xsub(v); }, V(0.0f, 0.0f, 0.0f)},
        {[](V& v) { return v.projectFrom(v); }, start},
        {[](V& v) { return v.projectTo(&v); }, start},
    };
    for (const SelfCase& c : cases) {
        EXPECT_EQ(changed(start, c.call), c.expected);
    }
}

TEST(Vector3D, ReflectionsMirrorOrAbsorbTheNormalComponent)
{
    struct ReflectCase {
        std::function<V*(V&, const V*)> reflect;
        V expected;
    };
    // The normal has length 2 and v's normal component is -1, which reflection turns into +1. The
    // absorbing form scales that reflected component by its factor: 1 keeps it, 0 removes it, 0.5
    // halves it. The results match a unit normal, so the normal's length does not scale them.
    const V normal(0.0f, 2.0f, 0.0f);
    const std::vector<ReflectCase> cases = {
        {[](V& v, const V* n) { return v.reflectTo(n); }, V(1.0f, 1.0f, 0.0f)},
        {[](V& v, const V* n) { return v.reflectAbsorbedTo(n, 1.0f); }, V(1.0f, 1.0f, 0.0f)},
        {[](V& v, const V* n) { return v.reflectAbsorbedTo(n, 0.0f); }, V(1.0f, 0.0f, 0.0f)},
        {[](V& v, const V* n) { return v.reflectAbsorbedTo(n, 0.5f); }, V(1.0f, 0.5f, 0.0f)},
    };
    for (const ReflectCase& c : cases) {
        EXPECT_EQ(changed(V(1.0f, -1.0f, 0.0f), [&](V& v) { return c.reflect(v, &normal); }), c.expected);
    }
}

TEST(Vector3D, ScaleAndAntiscaleFormsMultiplyAndDivide)
{
    struct ScaleCase {
        std::function<V(const V&, float)> form;
        float s;
        V expected;
    };
    const V v(1.0f, -2.0f, 3.0f);
    const V doubled(2.0f, -4.0f, 6.0f);
    const V halved(0.5f, -1.0f, 1.5f);
    // Builds a wrapper from a changing member that takes a float; the parameter type selects the
    // member overload of scale, antiscale, *= or /= rather than the static ones.
    const auto member = [](V* (V::*op)(float)) {
        return [op](const V& a, float s) { return changed(a, [&](V& o) { return (o.*op)(s); }); };
    };
    // (1,-2,3) scaled by 2 doubles and antiscaled by 2 halves, both exact in float.
    const std::vector<ScaleCase> cases = {
        {[](const V& a, float s) { return V::scale(a.x, a.y, a.z, s); }, 2.0f, doubled},
        {[](const V& a, float s) { return V::scale(&a, s); }, 2.0f, doubled},
        {[](const V& a, float s) { return V::scale(a, s); }, 2.0f, doubled},
        {member(&V::scale), 2.0f, doubled},
        {[](const V& a, float s) { return a * s; }, 2.0f, doubled},
        {member(&V::operator*=), 2.0f, doubled},
        {[](const V& a, float s) { return V::antiscale(a.x, a.y, a.z, s); }, 2.0f, halved},
        {[](const V& a, float s) { return V::antiscale(&a, s); }, 2.0f, halved},
        {[](const V& a, float s) { return V::antiscale(a, s); }, 2.0f, halved},
        {member(&V::antiscale), 2.0f, halved},
        {[](const V& a, float s) { return a / s; }, 2.0f, halved},
        {member(&V::operator/=), 2.0f, halved},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].form(v, cases[i].s), cases[i].expected) << "form " << i;
    }
}

TEST(Vector3D, LengthAndSqrFormsMeasureTheVector)
{
    struct MeasureCase {
        V v;
        float length;
        float sqr;
    };
    // (0,3,4) is the 3-4-5 triangle, and (1,1,1) has length sqrt(3), expected as its nearest
    // float; sqr is the squared length, so it carries no root rounding.
    const std::vector<MeasureCase> cases = {{V(0.0f, 3.0f, 4.0f), 5.0f, 25.0f},
                                            {V(0.0f, 0.0f, 0.0f), 0.0f, 0.0f},
                                            {V(1.0f, 1.0f, 1.0f), 1.7320508f, 3.0f},
                                            {V(-2.0f, 0.0f, 0.0f), 2.0f, 4.0f}};
    for (const MeasureCase& c : cases) {
        const V& v = c.v;
        // Components, pointer, reference and member must all give bit-equal lengths.
        for (float length : {V::length(v.x, v.y, v.z), V::length(&v), V::length(v), v.length()}) {
            EXPECT_EQ(length, c.length) << testing::PrintToString(v);
        }
        for (float sqr : {V::sqr(v.x, v.y, v.z), V::sqr(&v), V::sqr(v), v.sqr()}) {
            EXPECT_EQ(sqr, c.sqr) << testing::PrintToString(v);
        }
    }
}

TEST(Vector3D, UnaryFormsAllAgree)
{
    struct UnaryCase {
        V v;
        V unit;
        V reziprocal;
    };
    // unit divides by the length and reziprocal by the squared length: (0,3,4)/5=(0,0.6,0.8) and
    // (0,3,4)/25=(0,0.12,0.16), whose length 0.2 is 1/5.
    const std::vector<UnaryCase> cases = {{V(2.0f, 0.0f, 0.0f), V(1.0f, 0.0f, 0.0f), V(0.5f, 0.0f, 0.0f)},
                                          {V(0.0f, 3.0f, 4.0f), V(0.0f, 0.6f, 0.8f), V(0.0f, 0.12f, 0.16f)}};
    for (const UnaryCase& c : cases) {
        const V& v = c.v;
        for (const V& unit :
             {V::unit(v.x, v.y, v.z), V::unit(&v), V::unit(v), changed(v, [](V& o) { return o.unit(); })}) {
            EXPECT_EQ(unit, c.unit);
        }
        for (const V& r : {V::reziprocal(v.x, v.y, v.z), V::reziprocal(&v), V::reziprocal(v),
                           changed(v, [](V& o) { return o.reziprocal(); })}) {
            EXPECT_EQ(r, c.reziprocal);
            // This check allows four float steps, as the reziprocal's length is worked out from
            // rounded components and a root.
            EXPECT_FLOAT_EQ(r.length(), 1.0f / v.length());
        }
        const V negated(-v.x, -v.y, -v.z);
        for (const V& n :
             {V::neg(v.x, v.y, v.z), V::neg(&v), V::neg(v), changed(v, [](V& o) { return o.neg(); })}) {
            EXPECT_EQ(n, negated);
        }
        // copy leaves v unchanged, so its member form is called on the const reference directly.
        for (const V& copy : {V::copy(v.x, v.y, v.z), V::copy(&v), V::copy(v), v.copy()}) {
            EXPECT_EQ(copy, v);
        }
    }
}

TEST(Vector3D, ClearLeavesTheZeroVector)
{
    EXPECT_EQ(changed(V(1.0f, 2.0f, 3.0f), [](V& o) { return o.clear(); }), V(0.0f, 0.0f, 0.0f));
}

TEST(Vector3D, ZeroDivisorsGiveNonFiniteComponentsWithoutComplaint)
{
    const V zero;
    const V v(1.0f, 2.0f, 3.0f);
    // Nothing guards these divisions: a zero length or zero divisor must leave at least one
    // component infinite or NaN, and zero.projectFrom(v) projects v onto the zero vector.
    for (const V& result : {V::unit(zero), V::reziprocal(zero), V::antiscale(v, 0.0f), V::projectTo(v, zero),
                            changed(zero, [&](V& o) { return o.projectFrom(v); })}) {
        EXPECT_FALSE(std::isfinite(result.x) && std::isfinite(result.y) && std::isfinite(result.z))
            << testing::PrintToString(result);
    }
    // Angle measures involving a zero vector must give NaN rather than a number in range.
    for (float result : {V::cos(v, zero), V::sin(zero, v), V::angle(v, zero)}) {
        EXPECT_TRUE(std::isnan(result));
    }
}
