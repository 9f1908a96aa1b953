// Headings in degrees, as the game objects keep them.
#pragma once

namespace heading {

// Degrees to radians, with the precision the game has always turned its objects by.
constexpr float DEG_TO_RAD = 0.017453292f;

// Subtracts 360 once above 360 and adds 360 once below 0, so 730 stays 370.
inline float wrapOnce(float degrees)
{
    if (degrees > 360.0f) {
        degrees -= 360.0f;
    }
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

} // namespace heading
