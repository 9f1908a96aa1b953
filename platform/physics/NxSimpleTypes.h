// Scalar types and limits of the physics interface.
#pragma once

#include <cfloat>
#include <cstdint>

typedef std::uint8_t NxU8;
typedef std::uint16_t NxU16;
typedef std::uint32_t NxU32;
typedef std::uint64_t NxU64;
typedef std::int32_t NxI32;
typedef float NxF32;
typedef double NxF64;
typedef float NxReal;
// 0 to 31; shapes of two groups collide unless the scene says otherwise.
typedef NxU16 NxCollisionGroup;

const NxReal NX_MAX_F32 = FLT_MAX;
const NxU32 NX_PHYSICS_SDK_VERSION = 0x02080100;
