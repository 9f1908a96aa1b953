/*
 * Holds the high-score entries in one heap array of size + 1 elements, ascending by points, and a
 * size of -1 with a null array is the empty table. A copy duplicates the array, while a move hands
 * it over and leaves the source empty. Assignment swaps with its by-value argument, and each added
 * entry reallocates the array one larger.
 */
#include "foundation/config/Highscore.h"

#include <algorithm>
#include <utility>

Highscore::Highscore(const Highscore& other) : size(other.size)
{
    if (other.items != nullptr) {
        items = new HighscoreElement[size + 1];
        std::copy(other.items, other.items + size + 1, items);
    }
}

Highscore::Highscore(Highscore&& other) noexcept : items(other.items), size(other.size)
{
    other.items = nullptr;
    other.size = -1;
}

Highscore& Highscore::operator=(Highscore other) noexcept
{
    std::swap(items, other.items);
    std::swap(size, other.size);
    return *this;
}

Highscore::~Highscore()
{
    delete[] items;
}

void Highscore::addHighscore(HighscoreElement e)
{
    const int count = size + 1;
    HighscoreElement* const end = items + count;
    // Behind every entry with as many points, so equal points keep the order they came in.
    HighscoreElement* const at = std::find_if(
        items, end, [&e](const HighscoreElement& entry) { return entry.getPunkte() > e.getPunkte(); });
    // With points 5, 8, 8 already stored, a new 8 finds no larger entry, so the index is 3, at the
    // end.
    const int index = static_cast<int>(at - items);

    HighscoreElement* const grown = new HighscoreElement[count + 1];
    std::copy(items, items + index, grown);
    grown[index] = e;
    std::copy(items + index, items + count, grown + index + 1);
    delete[] items;
    items = grown;
    size = count;
}
