// A list that keeps the nodes of its cleared elements for the next fill, so that a list rebuilt every
// frame allocates only while it grows beyond its largest size so far.
#pragma once

#include <list>

template <typename T> class RecycledList {
public:
    void push_back(const T& value)
    {
        if (spare.empty()) {
            items.push_back(value);
            return;
        }
        items.splice(items.end(), spare, spare.begin());
        items.back() = value;
    }

    void clear() { spare.splice(spare.end(), items); }

    std::list<T>& list() { return items; }
    const std::list<T>& list() const { return items; }

private:
    std::list<T> items;
    std::list<T> spare;
};
