/*
 * Read-only stream over a caller's byte block: reads advance a cursor from the given start, and
 * every store call is accepted and dropped.
 */
#include "physx-klassen/PhysXStream.h"

#include <cstring>

MemoryReadBuffer::MemoryReadBuffer(const NxU8* data) : cursor(data)
{
}

MemoryReadBuffer::~MemoryReadBuffer()
{
}

NxU8 MemoryReadBuffer::readByte()
{
    return readValue<NxU8>(*this);
}

NxU16 MemoryReadBuffer::readWord()
{
    return readValue<NxU16>(*this);
}

NxU32 MemoryReadBuffer::readDword()
{
    return readValue<NxU32>(*this);
}

NxF32 MemoryReadBuffer::readFloat()
{
    return readValue<NxF32>(*this);
}

NxF64 MemoryReadBuffer::readDouble()
{
    return readValue<NxF64>(*this);
}

void MemoryReadBuffer::readBuffer(void* buffer, NxU32 size)
{
    // No bounds are known, so the block must hold every byte the reader asks for.
    std::memcpy(buffer, cursor, size);
    cursor += size;
}

// Returns the stream unchanged so chained stores still run.
NxStream& MemoryReadBuffer::storeByte(NxU8)
{
    return *this;
}

NxStream& MemoryReadBuffer::storeWord(NxU16)
{
    return *this;
}

NxStream& MemoryReadBuffer::storeDword(NxU32)
{
    return *this;
}

NxStream& MemoryReadBuffer::storeFloat(NxF32)
{
    return *this;
}

NxStream& MemoryReadBuffer::storeDouble(NxF64)
{
    return *this;
}

NxStream& MemoryReadBuffer::storeBuffer(const void*, NxU32)
{
    return *this;
}
