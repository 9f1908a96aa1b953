/*
 * Write-only stream that grows one heap block. Each store appends its raw bytes through
 * storeBuffer, reads return zero, and clear rewinds without freeing so later stores reuse the
 * block.
 */
#include "physx-klassen/PhysXStream.h"

#include <cstring>

MemoryWriteBuffer::MemoryWriteBuffer() : storedSize(0), capacity(0), block(nullptr)
{
}

MemoryWriteBuffer::~MemoryWriteBuffer()
{
    delete[] block;
}

void MemoryWriteBuffer::clear()
{
    storedSize = 0;
}

// Reads yield zeros and move nothing.
NxU8 MemoryWriteBuffer::readByte()
{
    return 0;
}

NxU16 MemoryWriteBuffer::readWord()
{
    return 0;
}

NxU32 MemoryWriteBuffer::readDword()
{
    return 0;
}

NxF32 MemoryWriteBuffer::readFloat()
{
    return 0.0f;
}

NxF64 MemoryWriteBuffer::readDouble()
{
    return 0.0;
}

void MemoryWriteBuffer::readBuffer(void*, NxU32)
{
}

// Values are stored in the machine's own byte order.
NxStream& MemoryWriteBuffer::storeByte(NxU8 b)
{
    return storeBuffer(&b, sizeof(b));
}

NxStream& MemoryWriteBuffer::storeWord(NxU16 w)
{
    return storeBuffer(&w, sizeof(w));
}

NxStream& MemoryWriteBuffer::storeDword(NxU32 d)
{
    return storeBuffer(&d, sizeof(d));
}

NxStream& MemoryWriteBuffer::storeFloat(NxF32 f)
{
    return storeBuffer(&f, sizeof(f));
}

NxStream& MemoryWriteBuffer::storeDouble(NxF64 f)
{
    return storeBuffer(&f, sizeof(f));
}

// Grows by the missing bytes plus 4096, so small stores rarely reallocate.
NxStream& MemoryWriteBuffer::storeBuffer(const void* buffer, NxU32 size)
{
    // A first store of 4 bytes sets capacity to 4100, and stores then fit until 4100 bytes are
    // stored.
    if (storedSize + size > capacity) {
        capacity = storedSize + size + 4096;
        NxU8* grown = new NxU8[capacity];
        if (block != nullptr) {
            // Only the stored bytes are copied, and a first allocation has nothing to copy.
            std::memcpy(grown, block, storedSize);
        }
        delete[] block;
        block = grown;
    }
    std::memcpy(block + storedSize, buffer, size);
    storedSize += size;
    return *this;
}
