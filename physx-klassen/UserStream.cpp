/*
 * Adapts a C stdio file to NxStream. Every typed read goes through readValue into readBuffer, and
 * every typed store goes through storeBuffer, so the null-file check and the zero filling live in
 * those two alone.
 */
#include "physx-klassen/PhysXStream.h"

#include <cstring>

// A failed open leaves file null; reads then give zeros and stores are dropped.
UserStream::UserStream(const char* fileName, bool load) : file(std::fopen(fileName, load ? "rb" : "wb"))
{
}

UserStream::~UserStream()
{
    if (file != nullptr) {
        std::fclose(file);
    }
}

NxU8 UserStream::readByte()
{
    return readValue<NxU8>(*this);
}

NxU16 UserStream::readWord()
{
    return readValue<NxU16>(*this);
}

NxU32 UserStream::readDword()
{
    return readValue<NxU32>(*this);
}

NxF32 UserStream::readFloat()
{
    return readValue<NxF32>(*this);
}

NxF64 UserStream::readDouble()
{
    return readValue<NxF64>(*this);
}

// Bytes the file does not have read as zeros, so a short file gives defined values.
void UserStream::readBuffer(void* buffer, NxU32 size)
{
    const std::size_t got = file != nullptr ? std::fread(buffer, 1, size, file) : 0;
    // fread returns at most size, so size - got never wraps: with 3 of 4 bytes left, got is 3 and
    // one zero byte follows.
    std::memset(static_cast<NxU8*>(buffer) + got, 0, size - got);
}

NxStream& UserStream::storeByte(NxU8 b)
{
    return storeBuffer(&b, sizeof(b));
}

NxStream& UserStream::storeWord(NxU16 w)
{
    return storeBuffer(&w, sizeof(w));
}

NxStream& UserStream::storeDword(NxU32 d)
{
    return storeBuffer(&d, sizeof(d));
}

NxStream& UserStream::storeFloat(NxF32 f)
{
    return storeBuffer(&f, sizeof(f));
}

NxStream& UserStream::storeDouble(NxF64 f)
{
    return storeBuffer(&f, sizeof(f));
}

NxStream& UserStream::storeBuffer(const void* buffer, NxU32 size)
{
    if (file != nullptr) {
        std::fwrite(buffer, 1, size, file);
    }
    return *this;
}
