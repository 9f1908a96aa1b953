// The game's streams: the cooked-mesh file stream and the two memory streams.
#include "physx-klassen/PhysXStream.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

TEST(MemoryWriteBuffer, GrowsByTheMissingBytesPlus4096)
{
    MemoryWriteBuffer buffer;
    EXPECT_EQ(buffer.capacity, 0u);
    EXPECT_EQ(buffer.block, nullptr);
    buffer.storeByte(7);
    // The first byte needs 1 byte that the buffer lacks, so it grows to 1 + 4096 = 4097.
    EXPECT_EQ(buffer.capacity, 4097u);
    const NxU8* first = buffer.block;
    const std::vector<NxU8> more(4096, 1);
    // 1 + 4096 bytes fill the 4097 exactly, so no new block is made.
    buffer.storeBuffer(more.data(), 4096);
    EXPECT_EQ(buffer.capacity, 4097u);
    EXPECT_EQ(buffer.block, first) << "4096 more bytes fit";
    buffer.storeByte(9);
    // One more byte is missing, so the capacity grows by 1 + 4096 to 4097 + 4097 = 8194.
    EXPECT_EQ(buffer.capacity, 8194u);
    EXPECT_EQ(buffer.storedSize, 4098u);
    EXPECT_EQ(buffer.block[0], 7) << "the old bytes move to the new block";
    EXPECT_EQ(buffer.block[4097], 9);
}

TEST(MemoryWriteBuffer, ClearKeepsTheBlockAndReadsGiveZero)
{
    MemoryWriteBuffer buffer;
    // Each store returns the buffer itself, so the calls can be chained.
    buffer.storeDword(0xdeadbeef).storeDouble(2.5);
    const NxU8* block = buffer.block;
    // clear resets the stored size but keeps the block and its capacity. Reads after it give
    // zeros.
    buffer.clear();
    EXPECT_EQ(buffer.storedSize, 0u);
    EXPECT_EQ(buffer.block, block);
    EXPECT_EQ(buffer.readDword(), 0u);
    EXPECT_EQ(buffer.readDouble(), 0.0);
}

TEST(MemoryReadBuffer, ReadsBackWhatWasStoredInOrder)
{
    MemoryWriteBuffer written;
    written.storeByte(0x12).storeWord(0x3456).storeDword(0x789abcde).storeFloat(1.5f).storeDouble(-2.25);
    // The read buffer walks the written block from its start, advancing by each value's size: 1 +
    // 2 + 4 + 4 + 8 = 19 bytes.
    MemoryReadBuffer read(written.block);
    EXPECT_EQ(read.readByte(), 0x12);
    EXPECT_EQ(read.readWord(), 0x3456);
    EXPECT_EQ(read.readDword(), 0x789abcdeu);
    EXPECT_EQ(read.readFloat(), 1.5f);
    EXPECT_EQ(read.readDouble(), -2.25);
    EXPECT_EQ(read.cursor, written.block + written.storedSize);
    // Storing into a read buffer leaves its cursor where it was.
    read.storeDword(5);
    EXPECT_EQ(read.cursor, written.block + written.storedSize) << "storing does nothing";
}

TEST(UserStream, WritesLittleEndianBytesAndReadsThemBackThenZerosPastTheEnd)
{
    const ScratchFolder scratch;
    const std::string path = scratch.path("userstream.bin");
    {
        // The inner scope closes the stream, so the bytes are on disk when the file is opened raw.
        UserStream out(path.c_str(), false);
        out.storeWord(0x0102).storeFloat(3.0f);
    }
    FILE* raw = std::fopen(path.c_str(), "rb");
    unsigned char bytes[6] = {};
    ASSERT_EQ(std::fread(bytes, 1, 6, raw), 6u);
    std::fclose(raw);
    // 0x0102 is written little-endian: first 0x02, then 0x01.
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);

    UserStream in(path.c_str(), true);
    EXPECT_EQ(in.readWord(), 0x0102);
    EXPECT_EQ(in.readFloat(), 3.0f);
    EXPECT_EQ(in.readDword(), 0u) << "past the end";
}

TEST(UserStream, MissingFileGivesZerosAndSwallowsWrites)
{
    // A path in a missing folder leaves the file null. Reads then give zero, and stores return the
    // stream itself.
    UserStream in("no/such/folder/file.bin", true);
    EXPECT_EQ(in.file, nullptr);
    EXPECT_EQ(in.readDouble(), 0.0);
    UserStream out("no/such/folder/file.bin", false);
    EXPECT_EQ(&out.storeDword(1), &out);
}
