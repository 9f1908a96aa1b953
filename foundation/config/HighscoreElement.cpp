#include "foundation/config/HighscoreElement.h"

#include <cstring>

void HighscoreElement::setName(const char* text)
{
    const std::size_t length = text == nullptr ? 0 : strnlen(text, NAME_CAPACITY - 1);
    if (length > 0) { // text may be this entry's own name
        std::memmove(name, text, length);
    }
    name[length] = '\0';
}
