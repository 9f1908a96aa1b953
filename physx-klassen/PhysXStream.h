// The game's NxStream implementations: UserStream over a file (the cooked-mesh cache) and the two memory
// streams MemoryWriteBuffer and MemoryReadBuffer.
#pragma once

#include "platform/physics/NxStream.h"

#include <cstdio>

// One value of the stream in the machine's byte order, through the stream's own readBuffer.
template <typename T> T readValue(NxStream& stream)
{
    T value{};
    stream.readBuffer(&value, sizeof(value));
    return value;
}

// A file opened for reading ("rb") or writing ("wb"). Reads past the end give zero bytes; no operation
// reports an error.
class UserStream : public NxStream {
public:
    UserStream(const char* fileName, bool load);
    ~UserStream() override;

    UserStream(const UserStream&) = delete;
    UserStream& operator=(const UserStream&) = delete;

    NxU8 readByte() override;
    NxU16 readWord() override;
    NxU32 readDword() override;
    NxF32 readFloat() override;
    NxF64 readDouble() override;
    void readBuffer(void* buffer, NxU32 size) override;

    NxStream& storeByte(NxU8 b) override;
    NxStream& storeWord(NxU16 w) override;
    NxStream& storeDword(NxU32 d) override;
    NxStream& storeFloat(NxF32 f) override;
    NxStream& storeDouble(NxF64 f) override;
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    // Null when the open failed.
    FILE* file;
};

// A growing block of written bytes; reading gives zeros.
class MemoryWriteBuffer : public NxStream {
public:
    MemoryWriteBuffer();
    ~MemoryWriteBuffer() override;

    MemoryWriteBuffer(const MemoryWriteBuffer&) = delete;
    MemoryWriteBuffer& operator=(const MemoryWriteBuffer&) = delete;

    // Forgets the stored bytes and keeps the block.
    void clear();

    NxU8 readByte() override;
    NxU16 readWord() override;
    NxU32 readDword() override;
    NxF32 readFloat() override;
    NxF64 readDouble() override;
    void readBuffer(void* buffer, NxU32 size) override;

    NxStream& storeByte(NxU8 b) override;
    NxStream& storeWord(NxU16 w) override;
    NxStream& storeDword(NxU32 d) override;
    NxStream& storeFloat(NxF32 f) override;
    NxStream& storeDouble(NxF64 f) override;
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    NxU32 storedSize;
    NxU32 capacity;
    NxU8* block;
};

// Reads bytes from memory it does not own. It has no end: the caller supplies at least as many bytes as
// are read. Storing does nothing.
class MemoryReadBuffer : public NxStream {
public:
    explicit MemoryReadBuffer(const NxU8* data);
    ~MemoryReadBuffer() override;

    NxU8 readByte() override;
    NxU16 readWord() override;
    NxU32 readDword() override;
    NxF32 readFloat() override;
    NxF64 readDouble() override;
    void readBuffer(void* buffer, NxU32 size) override;

    NxStream& storeByte(NxU8 b) override;
    NxStream& storeWord(NxU16 w) override;
    NxStream& storeDword(NxU32 d) override;
    NxStream& storeFloat(NxF32 f) override;
    NxStream& storeDouble(NxF64 f) override;
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    const NxU8* cursor;
};
