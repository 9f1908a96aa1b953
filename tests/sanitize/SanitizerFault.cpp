// Commits one fault that the sanitizer tree must report, named by its first argument: the check beside
// this file runs it through the test launcher and reads the report. Each fault sits in a function of its
// own, kept out of line, so that the report's stack trace can be matched by name and line.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

__attribute__((noinline)) int writePastTheBlock(int count)
{
    char* block = static_cast<char*>(std::malloc(count));
    std::memset(block, 1, count + 1);
    const int sum = block[0];
    std::free(block);
    return sum;
}

__attribute__((noinline)) int loseTheBlock(int count)
{
    char* volatile block = static_cast<char*>(std::malloc(count));
    block[0] = 1;
    const int value = block[0];
    block = nullptr;
    return value;
}

__attribute__((noinline)) int overflowASignedSum(int start)
{
    return start + INT_MAX;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s heap-overflow|leak|signed-overflow\n", argv[0]);
        return 2;
    }
    // The sizes and the start come from the argument count, so that nothing is folded at compile time.
    const int count = 16 * argc;
    if (std::strcmp(argv[1], "heap-overflow") == 0) {
        return writePastTheBlock(count) == 1 ? 0 : 3;
    }
    if (std::strcmp(argv[1], "leak") == 0) {
        return loseTheBlock(count) == 1 ? 0 : 3;
    }
    if (std::strcmp(argv[1], "signed-overflow") == 0) {
        return overflowASignedSum(argc - 1) > 0 ? 0 : 3;
    }
    std::fprintf(stderr, "unknown fault %s\n", argv[1]);
    return 2;
}
