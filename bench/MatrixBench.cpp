// Matrix products and matrix-times-vector with and without affine operands, against the textbook product
// that multiplies every term: the ratios show what the affine shortcuts save.
#include "bench/RatioTable.h"
#include "bench/SideBySide.h"
#include "foundation/math/MATRIX4X4.h"
#include "tests/foundation/math/MatrixFixtures.h"

#include <benchmark/benchmark.h>

namespace {

// A perspective projection times a rigid motion, so the result has a projective bottom row, unlike
// rigidMotion itself.
MATRIX4X4 projectiveMatrix()
{
    MATRIX4X4 m;
    m.SetPerspective(80.0f, 1.25f, 1.0f, 5000.0f);
    return m * rigidMotion();
}

// The operands are copies that pass through DoNotOptimize on every iteration, so the compiler
// cannot fold or hoist the product. Passing the result through it too keeps the product from being
// discarded.
template <class Multiply>
void runProduct(benchmark::State& state, MATRIX4X4 a, MATRIX4X4 b, Multiply multiply)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        MATRIX4X4 product = multiply(a, b);
        benchmark::DoNotOptimize(product);
    }
}

// Wraps operator* as a callable, so it can be passed to runProduct and batchOf the same way as
// textbookProduct.
const auto PRODUCT = [](const MATRIX4X4& a, const MATRIX4X4& b) { return a * b; };

void BM_ProductAffineAffine(benchmark::State& state)
{
    runProduct(state, rigidMotion(), rigidMotion(), PRODUCT);
}

void BM_ProductAffineProjective(benchmark::State& state)
{
    runProduct(state, rigidMotion(), projectiveMatrix(), PRODUCT);
}

void BM_ProductProjectiveAffine(benchmark::State& state)
{
    runProduct(state, projectiveMatrix(), rigidMotion(), PRODUCT);
}

void BM_ProductProjectiveProjective(benchmark::State& state)
{
    runProduct(state, projectiveMatrix(), projectiveMatrix(), PRODUCT);
}

void BM_TextbookProductAffineAffine(benchmark::State& state)
{
    runProduct(state, rigidMotion(), rigidMotion(), textbookProduct);
}

// The affine shortcut and the textbook product of two rigid motions in turn, a batch of each per round so
// that the clock readings cost little beside the products.
void BM_ProductShortcutOverTextbook(benchmark::State& state)
{
    const int BATCH = 1000;
    MATRIX4X4 a = rigidMotion();
    MATRIX4X4 b = rigidMotion();
    // The inner lambda holds a and b by reference and its own copy of multiply, so both batches
    // multiply the same two matrices.
    const auto batchOf = [&](auto multiply) {
        return [&a, &b, multiply] {
            for (int i = 0; i < BATCH; ++i) {
                benchmark::DoNotOptimize(a);
                benchmark::DoNotOptimize(b);
                MATRIX4X4 product = multiply(a, b);
                benchmark::DoNotOptimize(product);
            }
        };
    };
    const SideBySideTimes times =
        timeInTurn<ThreadCpuClock>(state, batchOf(PRODUCT), batchOf(textbookProduct));
    // Per-product nanoseconds come from seconds per round divided by BATCH; for example, 2e-5 s
    // per round gives 1e9 * 2e-5 / 1000 = 20 ns.
    ratiotable::record("matrix product", {"affine shortcut, ns", 1e9 * times.firstPerRound() / BATCH},
                       {"plain product, ns", 1e9 * times.secondPerRound() / BATCH}, ratiotable::Goal::AT_MOST,
                       1.0);
}

void runTimesVector(benchmark::State& state, MATRIX4X4 m)
{
    // The last coordinate 1 makes v a point, so the matrix's translation column enters the
    // product.
    VECTOR4D v(1.0f, -2.0f, 0.5f, 1.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(v);
        VECTOR4D product = m * v;
        benchmark::DoNotOptimize(product);
    }
}

void BM_TimesVectorAffine(benchmark::State& state)
{
    runTimesVector(state, rigidMotion());
}

void BM_TimesVectorProjective(benchmark::State& state)
{
    runTimesVector(state, projectiveMatrix());
}

} // namespace

BENCHMARK(BM_ProductAffineAffine);
BENCHMARK(BM_ProductAffineProjective);
BENCHMARK(BM_ProductProjectiveAffine);
BENCHMARK(BM_ProductProjectiveProjective);
BENCHMARK(BM_TextbookProductAffineAffine);
BENCHMARK(BM_ProductShortcutOverTextbook);
BENCHMARK(BM_TimesVectorAffine);
BENCHMARK(BM_TimesVectorProjective);
