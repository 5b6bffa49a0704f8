/*
 * Exercises NrbfReader with sample documents from the shared fixtures and with streams put
 * together byte by byte through the Bytes helper. The sample tests look at values, at sharing
 * between objects and at cut-off input; the hand-made ones check that malformed, oversized or
 * deeply chained graphs end in an NrbfError with a fitting message, which ErrorOf turns into a
 * string to search. Some tests also send a graph through NrbfWriter, so they depend on both
 * directions agreeing. One test measures memory through the replaced global operator new, which
 * counts only while its flag is set.
 */
#include "platform/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <sstream>

#include "platform/nrbf/ClassBuilder.h"
#include "platform/nrbf/ListBuilder.h"
#include "platform/nrbf/NrbfWriter.h"
#include "testing/SharedFixture.h"

namespace {
// Bytes asked of operator new while a test counts them.
std::atomic<bool> g_countAllocations{false};
// A running total of the sizes requested: operator delete takes nothing off it, so it measures all
// allocation during the counted span, not the peak in use.
std::atomic<size_t> g_allocatedBytes{0};
}  // namespace

// Replaces the allocator for the whole test program, so allocations made inside the reader and the
// standard containers are seen too. The counter has to be an object that does not itself allocate,
// or counting would call back into this function.
void* operator new(std::size_t size) {
    if (g_countAllocations) g_allocatedBytes += size;
    // A request for zero bytes must still give a non-null pointer, while malloc(0) may return
    // null, so at least one byte is asked for.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// operator new above hands out malloc memory, so free is the matching release.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace orv::platform::nrbf {
namespace {

std::string Sample(const std::string& name) { return orv::testing::ReadSharedFixture("nrbf-samples/" + name); }

// Hand-made streams for the hostile cases.
struct Bytes {
    // The stream so far. Each method appends to it and returns the same object, so calls chain in
    // the order of the bytes.
    std::string data;
    Bytes& U8(uint8_t v) {
        data.push_back(char(v));
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Low byte first, as the format stores integers: 300 (0x12C) becomes 2C 01 00 00. The cast
        // to unsigned makes -1 come out as four FF bytes without shifting a negative number.
        for (int i = 0; i < 4; ++i) U8(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& Lps(const std::string& s) {
        // The length takes a single byte here, so the text must stay under 128 bytes; from there
        // on the high bit would tell the reader that another length byte follows. Longer or broken
        // lengths are spelled out with U8 in the cases below.
        U8(uint8_t(s.size()));
        data += s;
        return *this;
    }
    // Record 0, then root id 1, header id -1 and version 1.0. Streams that start with this must
    // give their root object the id 1, or the read ends with a dangling root.
    Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id) { return U8(12).I32(id).Lps("Lib"); }
    // A class with one object member "m" (record 05), in library 2; the member value follows.
    Bytes& OneMemberClass(int32_t id) { return U8(5).I32(id).Lps("C").I32(1).Lps("m").U8(2).I32(2); }
    Bytes& End() { return U8(11); }
};

// Returns the message of the NrbfError, or "no error" when the read succeeds. Other exception
// types are not caught, so they escape and fail the calling test.
std::string ErrorOf(const std::string& bytes, const ReaderLimits& limits = {}) {
    try {
        NrbfReader::Read(bytes, limits);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "no error";
}

TEST(NrbfReaderTest, ReadsEveryPrimitiveOfTheSample) {
    Value root = NrbfReader::Read(Sample("primitives.dat"));
    const ClassObject& p = root.AsClass();
    EXPECT_EQ(p.Name(), "TestData.Primitives");
    EXPECT_EQ(p.Info().library, "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(p.Member("bool_v").Get<bool>(), true);
    EXPECT_EQ(p.Member("byte_v").Get<uint8_t>(), 75);
    EXPECT_EQ(p.Member("sbyte_v").Get<int8_t>(), -39);
    EXPECT_EQ(p.Member("short_v").Get<int16_t>(), -30754);
    EXPECT_EQ(p.Member("ushort_v").Get<uint16_t>(), 61937);
    EXPECT_EQ(p.Member("int_v").Get<int32_t>(), -2019964829);
    EXPECT_EQ(p.Member("uint_v").Get<uint32_t>(), 4082738291u);
    EXPECT_EQ(p.Member("long_v").Get<int64_t>(), -9122372936854775843LL);
    EXPECT_EQ(p.Member("ulong_v").Get<uint64_t>(), 17446744973709521615ULL);
    EXPECT_FLOAT_EQ(p.Member("float_v").Get<float>(), 745.01f);
    EXPECT_NEAR(p.Member("double_v").Get<double>(), 829.019, 1e-3);
    EXPECT_EQ(p.Member("decimal_v").Get<Decimal>().text, "4310865659943.575646355933126");
    EXPECT_NO_THROW(p.Member("datetime_v").Get<DateTime>());
    EXPECT_NO_THROW(p.Member("timespan_v").Get<TimeSpan>());
    // Get does not convert between number types: an int32 asked for as uint32 is an error, as is a
    // member name the class does not have.
    EXPECT_THROW(p.Member("int_v").Get<uint32_t>(), NrbfError);
    EXPECT_THROW(p.Member("missing"), NrbfError);
}

TEST(NrbfReaderTest, ReadsStringArrayWithNullRunsAndSharedStrings) {
    Value root = NrbfReader::Read(Sample("string_array.dat"));
    const ArrayObject& a = root.AsArray();
    EXPECT_EQ(a.ElementType().binaryType, BinaryType::String);
    const std::vector<Value>& s = a.Items();
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].AsString(), "Hello World");
    EXPECT_EQ(s[1].AsString(), "This is a test string");
    EXPECT_TRUE(s[2].IsNull());
    EXPECT_EQ(s[3].AsString(), "");
    EXPECT_TRUE(s[4].IsNull() && s[5].IsNull() && s[6].IsNull());
    // StringRef compares the shared pointers, not the text, so two equal but separately built
    // strings would fail here.
    EXPECT_EQ(s[7].StringRef(), s[0].StringRef());  // one object referenced twice
    EXPECT_EQ(s[8].StringRef(), s[3].StringRef());
}

TEST(NrbfReaderTest, ReadsGameDataGraph) {
    Value root = NrbfReader::Read(Sample("game_data.dat"));
    const ClassObject& game = root.AsClass();
    EXPECT_EQ(game.Name(), "TestData.GameData");

    const ClassObject& map = game.Member("map").AsClass();
    EXPECT_EQ(map.Member("width").Get<uint32_t>(), 10u);
    EXPECT_EQ(map.Member("height").Get<uint32_t>(), 10u);
    const ArrayObject& tiles = map.Member("tiles").AsArray();
    EXPECT_EQ(tiles.Shape(), ArrayShape::Rectangular);
    EXPECT_EQ(tiles.Lengths(), (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(tiles.ElementType(), MemberType::Class("TestData.Tile", game.Info().library));
    // The items of a rectangular array lie in one flat vector, 10 * 10 = 100 of them.
    ASSERT_EQ(tiles.Items().size(), 100u);
    EXPECT_EQ(tiles.Items()[0].AsClass().Member("tile_id").Get<int32_t>(), 5);
    // Later tiles are ClassWithId records sharing the first one's description.
    EXPECT_EQ(tiles.Items()[99].AsClass().InfoRef(), tiles.Items()[0].AsClass().InfoRef());

    const Value& entities = game.Member("entities");
    EXPECT_EQ(entities.AsClass().Member("_items").AsArray().Items().size(), 4u);  // capacity
    // The backing array above has four slots, but only the two that are in use come back as list
    // items.
    std::vector<Value> list = ListBuilder::Items(entities);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].AsClass().Member("entityName").AsString(), "");
    EXPECT_EQ(list[0].AsClass().Member("xp").Get<uint64_t>(), 0u);
    // Tiles refer to the same entity objects as the list.
    EXPECT_EQ(tiles.Items()[23].AsClass().Member("entity").ClassRef(), list[0].ClassRef());
    EXPECT_EQ(tiles.Items()[77].AsClass().Member("entity").ClassRef(), list[1].ClassRef());
    int withEntity = 0;
    // Counts the tiles whose entity is set. With tiles 23 and 77 already matched to the list, a
    // total of two shows that no other tile has one.
    for (const Value& tile : tiles.Items()) withEntity += !tile.AsClass().Member("entity").IsNull();
    EXPECT_EQ(withEntity, 2);
}

TEST(NrbfReaderTest, EveryTruncationOfTheSamplesIsAnError) {
    for (const char* name : {"primitives.dat", "string_array.dat", "game_data.dat"}) {
        std::string bytes = Sample(name);
        // Where the message ends: the shortest prefix that reads.
        size_t end = NrbfWriter::Write(NrbfReader::Read(bytes)).size();
        // For the other two samples the length of the rewritten document stands for the end of the
        // message, which needs the writer to produce as many bytes as the sample's message has.
        // For this sample the file's own length is used instead.
        if (std::string(name) == "game_data.dat") end = bytes.size();
        // Cuts at each length from zero up to one byte short of the end. Even a prefix that lacks
        // only the closing MessageEnd byte must fail.
        for (size_t n = 0; n < end; ++n)
            EXPECT_THROW(NrbfReader::Read(std::string_view(bytes).substr(0, n)), NrbfError) << name << " cut at " << n;
        EXPECT_NO_THROW(NrbfReader::Read(std::string_view(bytes).substr(0, end))) << name;
    }
}

TEST(NrbfReaderTest, RejectsHostileStreams) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Objects 1 to 300 each refer to the next, and 301 ends the chain with a null. The records
    // stand side by side, so no record is nested in another; only the references make the graph
    // 301 deep, past the default limit of 256.
    Bytes deep;
    deep.Header().Library(2);
    for (int i = 1; i <= 300; ++i) deep.OneMemberClass(i).U8(9).I32(i + 1);
    deep.OneMemberClass(301).U8(10).End();
    // The third field is a piece of the expected message, so a stream that fails for another
    // reason than the intended one is noticed. Counts are chosen to tempt an overflow: 0x10000 *
    // 0x10000 is 2^32, which would wrap to zero in 32 bits, and the huge string's length bytes FF
    // FF FF FF 07 spell 0x7FFFFFFF.
    const Case cases[] = {
        {"empty", "", "truncated"},
        {"not a header", Bytes().U8(7).I32(1).data, "not an MS-NRBF"},
        {"other version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().data, "version"},
        {"other minor version", Bytes().U8(0).I32(1).I32(-1).I32(1).I32(1).U8(6).I32(1).Lps("x").End().data,
         "version"},
        {"no message end", Bytes().Header().U8(6).I32(1).Lps("x").data, "truncated"},
        {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(8).End().data, "too many"},
        {"primitive array past the end", Bytes().Header().U8(15).I32(1).I32(1000).U8(9).End().data, "truncated"},
        {"huge object array", Bytes().Header().U8(16).I32(1).I32(0x7fffffff).End().data, "too many"},
        {"huge rectangular array",
         Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(1).End().data, "too many"},
        {"huge member count", Bytes().Header().Library(2).U8(5).I32(1).Lps("C").I32(0x7fffffff).End().data,
         "truncated"},
        {"huge string", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End().data,
         "truncated"},
        {"overlong string length", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).data,
         "bad string length"},
        {"negative length", Bytes().Header().U8(16).I32(1).I32(-1).End().data, "negative"},
        {"dangling reference", Bytes().Header().Library(2).OneMemberClass(1).U8(9).I32(5).End().data, "dangling"},
        {"missing root", Bytes().Header().U8(6).I32(2).Lps("x").End().data, "dangling"},
        {"duplicate id", Bytes().Header().U8(6).I32(1).Lps("x").U8(6).I32(1).Lps("y").End().data, "duplicate"},
        {"empty library name", Bytes().Header().U8(12).I32(2).Lps("").End().data, "empty library"},
        {"unknown library", Bytes().Header().OneMemberClass(1).U8(10).End().data, "unknown library"},
        {"unknown class metadata", Bytes().Header().U8(1).I32(1).I32(9).End().data, "unknown class"},
        {"self reference", Bytes().Header().Library(2).OneMemberClass(1).U8(9).I32(1).End().data, "cycle"},
        {"two-object cycle",
         Bytes().Header().Library(2).OneMemberClass(1).U8(9).I32(3).U8(1).I32(3).I32(1).U8(9).I32(1).End().data,
         "cycle"},
        {"null run past the array", Bytes().Header().U8(17).I32(1).I32(3).U8(13).U8(4).End().data, "past the end"},
        {"null run in a class", Bytes().Header().Library(2).OneMemberClass(1).U8(13).U8(2).End().data,
         "outside an array"},
        {"bad primitive type", Bytes().Header().U8(15).I32(1).I32(1).U8(18).End().data, "primitive type"},
        {"bad binary type", Bytes().Header().Library(2).U8(5).I32(1).Lps("C").I32(1).Lps("m").U8(9).I32(2).data,
         "binary type"},
        {"stray record", Bytes().Header().U8(9).I32(1).End().data, "unexpected record"},
        {"reference chain too deep", deep.data, "too deeply"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.bytes).find(c.error), std::string::npos) << c.what << ": " << ErrorOf(c.bytes);
}

// ClassWithId records reuse a description without spending its bytes again; nesting many of
// them over a wide class must not make the reader ask for memory out of proportion to its input.
TEST(NrbfReaderTest, MemoryFollowsTheBytesReadNotTheDescribedWidth) {
    // Setting aside room for the full width at each level would mean 250 * 20000 = 5 million
    // members. The input is about 82 KB, so the bound below is about 21 MB, and even five bytes
    // for each such member would break it.
    constexpr int32_t kWidth = 20000;
    // Together with the outer object this makes 251 levels, below the default depth limit of 256,
    // so the read gets as far as running out of bytes instead of stopping at the depth check.
    constexpr int32_t kNesting = 250;
    Bytes b;
    b.Header().Library(2).U8(5).I32(1).Lps("C").I32(kWidth);
    for (int32_t i = 0; i < kWidth; ++i) b.Lps("m");
    for (int32_t i = 0; i < kWidth; ++i) b.U8(2);
    b.I32(2);
    for (int32_t i = 0; i < kNesting; ++i) b.U8(1).I32(i + 2).I32(1);  // each the first member of the last
    b.data.append(kWidth, char(10));  // the innermost instance's members; the others stay short

    // The stream is built before counting starts, and the flag is cleared before the expectations
    // run, so neither the input nor the test framework adds to the total.
    g_allocatedBytes = 0;
    g_countAllocations = true;
    std::string error = ErrorOf(b.data);
    g_countAllocations = false;
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    EXPECT_LT(g_allocatedBytes.load(), 256 * b.data.size()) << "input " << b.data.size() << " bytes";
}

TEST(NrbfReaderTest, ArraysWithAnEmptyDimensionHoldNoItems) {
    // The item limit has to apply to the product of the lengths: 0x7fffffff * 0 is zero items, so
    // even the largest length is accepted beside an empty one. The round trip then checks that the
    // writer keeps both lengths although there are no items to write.
    for (int32_t other : {5, 0x7fffffff}) {
        Bytes b;
        b.Header().U8(7).I32(1).U8(2).I32(2).I32(other).I32(0).U8(0).U8(8).End();
        Value root = NrbfReader::Read(b.data);
        EXPECT_EQ(root.AsArray().Lengths(), (std::vector<int32_t>{other, 0}));
        EXPECT_TRUE(root.AsArray().Items().empty());
        EXPECT_EQ(NrbfReader::Read(NrbfWriter::Write(root)), root) << other;
    }
}

// Objects listed in reverse order of a chain between them are each reached at depth one,
// yet the graph holds one long chain; releasing a long enough one would overflow the stack.
TEST(NrbfReaderTest, LongChainsOfSharedObjectsAreRejectedWhereverTheyAreReached) {
    // Builds an array with id 1 over objects 2 to links + 1, where each object refers to the next
    // and the last holds null. Object 2 carries the class description and the rest reuse it
    // through its id. Object 2 refers to 3 in any case, so links must be at least 2.
    auto chain = [](int32_t links) {
        Bytes b;
        b.Header().Library(2).U8(16).I32(1).I32(links);
        // The far end comes first: for 250 links the array starts with object 251 and ends with
        // object 2. When an object is reached, the one it refers to is already built, so a depth
        // counter on the descent alone would not see the chain grow.
        for (int32_t i = links; i >= 1; --i) b.U8(9).I32(i + 1);
        b.OneMemberClass(2).U8(9).I32(3);
        for (int32_t id = 3; id <= links + 1; ++id) {
            b.U8(1).I32(id).I32(2);
            if (id <= links)
                b.U8(9).I32(id + 1);
            else
                b.U8(10);
        }
        return b.End().data;
    };
    // 250 linked objects and the array around them stay under the default limit of 256, while 300
    // go past it.
    EXPECT_EQ(ErrorOf(chain(250)), "no error");
    EXPECT_NE(ErrorOf(chain(300)).find("too deeply"), std::string::npos) << ErrorOf(chain(300));
}

TEST(NrbfReaderTest, SharedObjectsAreBuiltOnce) {
    // Each array holds the previous one twice: 2^40 paths, 40 objects.
    Bytes b;
    b.Header().U8(16).I32(1).I32(2).U8(9).I32(2).U8(9).I32(2);
    // Arrays 1 to 39 each hold the next id twice, so the number of paths doubles at each level,
    // and the empty array 40 ends the chain. Building an object once per path would not finish in
    // useful time.
    for (int i = 2; i < 40; ++i) b.U8(16).I32(i).I32(2).U8(9).I32(i + 1).U8(9).I32(i + 1);
    b.U8(16).I32(40).I32(0).End();
    Value root = NrbfReader::Read(b.data);
    EXPECT_EQ(root.AsArray().Items()[0].ArrayRef(), root.AsArray().Items()[1].ArrayRef());
    // The two graphs are built separately, so comparing them cannot end at once on an identical
    // root pointer. The comparison must cope with shared objects as well, since following each
    // path would also take far too long.
    EXPECT_EQ(root, NrbfReader::Read(b.data));
}

TEST(NrbfReaderTest, RandomAndBitFlippedInputGiveErrorsOnly) {
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(4242);
    std::vector<std::string> inputs;
    for (const char* name : {"primitives.dat", "string_array.dat", "game_data.dat"}) {
        std::string bytes = Sample(name);
        for (int i = 0; i < 400; ++i) {
            std::string flipped = bytes;
            // Flips one to four bits, depending on i. Small damage leaves most of the document
            // intact, which lets the read get deep into it before meeting the bad byte.
            for (int k = 0; k < 1 + i % 4; ++k) flipped[random() % flipped.size()] ^= char(1 << (random() % 8));
            inputs.push_back(std::move(flipped));
        }
    }
    for (int i = 0; i < 400; ++i) {
        // A valid header comes first, so the random bytes, 0 to 199 of them, reach the record
        // parsing instead of being turned away by the header checks.
        std::string bytes = Bytes().Header().data;
        for (size_t n = random() % 200; n > 0; --n) bytes.push_back(char(random()));
        inputs.push_back(std::move(bytes));
    }
    for (const std::string& input : inputs) {
        // A successful read is fine too, since a flipped bit may only change a value. What must
        // not happen is a crash or another type of exception, which would escape this handler and
        // fail the test.
        try {
            NrbfReader::Read(input);
        } catch (const NrbfError&) {
        }
    }
}

}  // namespace
}  // namespace orv::platform::nrbf
