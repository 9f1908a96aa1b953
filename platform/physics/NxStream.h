// Byte stream through which cooked meshes are written and read back. Values travel in the machine's
// byte order.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

class NxStream {
public:
    virtual ~NxStream() {}

    virtual NxU8 readByte() = 0;
    virtual NxU16 readWord() = 0;
    virtual NxU32 readDword() = 0;
    virtual NxF32 readFloat() = 0;
    virtual NxF64 readDouble() = 0;
    virtual void readBuffer(void* buffer, NxU32 size) = 0;

    virtual NxStream& storeByte(NxU8 b) = 0;
    virtual NxStream& storeWord(NxU16 w) = 0;
    virtual NxStream& storeDword(NxU32 d) = 0;
    virtual NxStream& storeFloat(NxF32 f) = 0;
    virtual NxStream& storeDouble(NxF64 f) = 0;
    virtual NxStream& storeBuffer(const void* buffer, NxU32 size) = 0;
};
