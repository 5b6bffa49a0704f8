/*
 * Checks the writer in three ways: exact bytes, round trips through NrbfReader, and searches of
 * the output for particular records. Value's equality ignores identity, so a round trip alone
 * would not notice a shared string or array that was written twice; pointer comparisons and byte
 * counts cover that. The graphs come from recorded samples or from ClassBuilder, ListBuilder and
 * NullableInt32, and the last test passes graphs that have to raise NrbfError.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/nrbf/ClassBuilder.h"
#include "platform/nrbf/ListBuilder.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NullableInt32.h"
#include "testing/SharedFixture.h"

namespace orv::platform::nrbf {
namespace {

std::string Sample(const std::string& name) { return orv::testing::ReadSharedFixture("nrbf-samples/" + name); }

// The search resumes one byte after each hit, so overlapping matches count: "aa" is found twice in
// "aaa".
size_t Occurrences(const std::string& haystack, const std::string& needle) {
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

const std::string kLib = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(NrbfWriterTest, RewritesBinaryFormatterSamplesByteForByte) {
    for (const char* name : {"string_array.dat", "primitives.dat"}) {
        std::string original = Sample(name);
        std::string written = NrbfWriter::Write(NrbfReader::Read(original));
        // primitives.dat carries stale bytes after its MessageEnd.
        EXPECT_EQ(written, original.substr(0, written.size())) << name;
        // The comparison above accepts any prefix of the sample, so a stream cut short would pass;
        // requiring the final MessageEnd byte rules that out.
        EXPECT_EQ(written.back(), '\x0B') << name;
    }
    // This sample is compared as a graph, which leaves its ids and record order unchecked.
    Value game = NrbfReader::Read(Sample("game_data.dat"));
    EXPECT_EQ(NrbfReader::Read(NrbfWriter::Write(game)), game);
}

TEST(NrbfWriterTest, RecordsLibraryClassesReferencesAndIdsInBinaryFormatterOrder) {
    // One ClassPtr goes into both a and b, so the stream has to hold a single Child that two
    // members refer to.
    ClassPtr child = ClassBuilder("Child", kLib).Add("n", Primitive(int32_t{7})).Build();
    Value root(ClassBuilder("Root", kLib)
                   .Add("a", MemberType::Class("Child", kLib), Value(child))
                   .Add("s", MemberType::String(), Value::String("hi"))
                   .Add("b", MemberType::Class("Child", kLib), Value(child))
                   .Build());
    std::string bytes = NrbfWriter::Write(root);
    std::string expected;
    auto u8 = [&](int v) { expected.push_back(char(v)); };
    // Little-endian: 7 becomes 07 00 00 00, and -1 becomes four FF bytes.
    auto i32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) u8(int(uint32_t(v) >> (8 * i)) & 0xFF);
    };
    // The format's length prefix takes one byte up to 127, which is enough here: the longest
    // string, kLib, has 59 bytes.
    auto lps = [&](const std::string& s) {
        u8(int(s.size()));
        expected += s;
    };
    // The comma operator evaluates from left to right, so the bytes are appended in the order they
    // are listed.
    u8(0), i32(1), i32(-1), i32(1), i32(0);  // header, root id 1
    u8(12), i32(2), lps(kLib);               // library takes the next id
    // Record 5 for object 1: three member names, then one BinaryType per member, 4 for Class, 1
    // for String and 4 again.
    u8(5), i32(1), lps("Root"), i32(3), lps("a"), lps("s"), lps("b"), u8(4), u8(1), u8(4);
    // Extra type information exists only for the two Class members, each a class name and library
    // id 2. The last 2 is the library of Root itself.
    lps("Child"), i32(2), lps("Child"), i32(2), i32(2);
    // The child gets id 3 at its first reference, so the string below takes 4 although the child's
    // own record comes later.
    u8(9), i32(3);                    // child deferred
    u8(6), i32(4), lps("hi");         // string inline
    u8(9), i32(3);                    // same object again
    // Library 2 is not recorded again. The member is declared as primitive (0) of type Int32 (8),
    // so its value 7 follows without a type byte.
    u8(5), i32(3), lps("Child"), i32(1), lps("n"), u8(0), u8(8), i32(2), i32(7);
    u8(11);
    EXPECT_EQ(bytes, expected);
}

TEST(NrbfWriterTest, RoundTripsGraphOfEveryKind) {
    // One member for each PrimitiveType. The unsigned values, such as 200 and 65000, are too large
    // for the signed type of the same width.
    ClassBuilder all("All", kLib);
    all.Add("bool", Primitive(true))
        .Add("byte", Primitive(uint8_t{200}))
        .Add("char", Primitive(Char{U'é'}))
        .Add("decimal", Primitive(Decimal{"-12.5"}))
        .Add("double", Primitive(-0.25))
        .Add("int16", Primitive(int16_t{-3}))
        .Add("int32", Primitive(int32_t{-70000}))
        .Add("int64", Primitive(int64_t{-5000000000}))
        .Add("sbyte", Primitive(int8_t{-5}))
        .Add("single", Primitive(1.5f))
        .Add("timespan", Primitive(TimeSpan{-10}))
        .Add("datetime", Primitive(DateTime{0x4000000000000001}))
        .Add("uint16", Primitive(uint16_t{65000}))
        .Add("uint32", Primitive(uint32_t{4000000000}))
        .Add("uint64", Primitive(uint64_t{18000000000000000000ULL}));
    // Copies of this Value share one string pointer, which the s1 and s2 checks below depend on.
    Value shared = Value::String("shared");
    all.Add("s1", MemberType::String(), shared).Add("s2", MemberType::String(), shared).Add("none", MemberType::String(), Value());
    all.Add("boxed", MemberType::Object(), Value(Primitive(int64_t{9})));

    ListBuilder lists;
    ListElement ints = ListElement::Of(PrimitiveType::Int32);
    ListElement items = ListElement::Class("Item", kLib);
    std::vector<Value> five;
    for (int32_t i = 1; i <= 5; ++i) five.emplace_back(Primitive(i));
    std::vector<Value> three;
    for (int32_t i = 0; i < 3; ++i) three.emplace_back(ClassBuilder("Item", kLib).Add("v", Primitive(i)).Build());
    all.Add("fiveInts", ListBuilder::MemberTypeOf(ints), lists.Build(ints, five))
        .Add("threeItems", ListBuilder::MemberTypeOf(items), lists.Build(items, three))
        .Add("empty1", ListBuilder::MemberTypeOf(items), lists.Build(items, {}))
        .Add("empty2", ListBuilder::MemberTypeOf(items), lists.Build(items, {}));

    // The check at memberTypes.size() - 4 means withValue, because withoutValue, sparse and grid
    // follow it. A member added after this point shifts that index.
    all.Add("withValue", NullableInt32::MemberTypeFor(3), NullableInt32::ValueOf(3))
        .Add("withoutValue", NullableInt32::MemberTypeFor(std::nullopt), NullableInt32::ValueOf(std::nullopt));

    // Default Values are null, so the four strings leave null runs of 1 (index 1), 7 (3 to 9) and
    // 588 (11 to 598).
    std::vector<Value> sparse(600);
    sparse[0] = Value::String("a");
    sparse[2] = Value::String("b");     // one null before
    sparse[10] = Value::String("c");    // a short run
    sparse[599] = Value::String("d");   // a long run
    all.Add("sparse", MemberType::StringArray(), Value(ArrayObject::Single(MemberType::String(), sparse)));
    std::vector<Value> grid;
    // Items are stored flat: six of them fill the 2 by 3 shape.
    for (int32_t i = 0; i < 6; ++i) grid.emplace_back(Primitive(i));
    all.Add("grid", MemberType::Object(),
            Value(std::make_shared<const ArrayObject>(ArrayShape::Rectangular, std::vector<int32_t>{2, 3},
                                                      std::vector<int32_t>{}, MemberType::Of(PrimitiveType::Int32), grid)));
    Value root(all.Build());

    std::string bytes = NrbfWriter::Write(root);
    Value read = NrbfReader::Read(bytes);
    EXPECT_EQ(read, root);

    const ClassObject& r = read.AsClass();
    EXPECT_EQ(r.Member("s1").StringRef(), r.Member("s2").StringRef());
    EXPECT_EQ(Occurrences(bytes, "shared"), 1u);
    // Lists: capacity padding, size and version, one empty array for both empty lists.
    const ArrayObject& padded = r.Member("fiveInts").AsClass().Member("_items").AsArray();
    // A .NET list grows its capacity 4, 8, 16, so five ints occupy 8 slots and three items occupy
    // 4.
    EXPECT_EQ(padded.Items().size(), 8u);
    EXPECT_EQ(padded.Items()[7].Get<int32_t>(), 0);
    EXPECT_EQ(r.Member("fiveInts").AsClass().Member("_version").Get<int32_t>(), 5);
    EXPECT_EQ(ListBuilder::Items(r.Member("fiveInts")).size(), 5u);
    EXPECT_EQ(r.Member("threeItems").AsClass().Member("_items").AsArray().Items().size(), 4u);
    EXPECT_EQ(r.Member("empty1").AsClass().Member("_items").ArrayRef(),
              r.Member("empty2").AsClass().Member("_items").ArrayRef());
    // Later instances of a class refer to the first description.
    EXPECT_EQ(Occurrences(bytes, "\x01v"), 1u);  // member names once
    // Compares pointers: the first and third Item must share one class description after reading.
    EXPECT_EQ(ListBuilder::Items(r.Member("threeItems"))[2].AsClass().InfoRef(),
              ListBuilder::Items(r.Member("threeItems"))[0].AsClass().InfoRef());
    // Both forms of a nullable int.
    EXPECT_EQ(r.Info().memberTypes[r.Info().memberTypes.size() - 4], MemberType::SystemClass("System.Int32"));
    EXPECT_EQ(NullableInt32::Read(r.Member("withValue")), 3);
    EXPECT_EQ(NullableInt32::Read(r.Member("withoutValue")), std::nullopt);
    // Null runs: one 0A, one 0D, one 0E.
    EXPECT_NE(bytes.find(std::string("\x0D\x07", 2)), std::string::npos);
    // 588 is 0x24C, hence 4C 02 00 00. The explicit length 5 keeps the zero bytes, where a plain C
    // string would end.
    EXPECT_NE(bytes.find(std::string("\x0E\x4C\x02\x00\x00", 5)), std::string::npos);
}

// Covers the limits between the three null records: a single null, a count that fits in one byte,
// and a four-byte count from 256 on.
TEST(NrbfWriterTest, NullRunsTakeTheRecordTheirLengthFits) {
    struct Case {
        size_t nulls;
        std::string record;
    };
    const Case cases[] = {
        {1, std::string("\x0A", 1)},
        {255, std::string("\x0D\xFF", 2)},
        {256, std::string("\x0E\x00\x01\x00\x00", 5)},
        {257, std::string("\x0E\x01\x01\x00\x00", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nulls);
        std::vector<Value> items(c.nulls);
        // The string ends the run, and its record byte 06 in the search below proves that the null
        // record stands directly before it.
        items.push_back(Value::String("x"));
        const Value root(ArrayObject::Single(MemberType::String(), items));
        const std::string bytes = NrbfWriter::Write(root);
        EXPECT_NE(bytes.find(c.record + "\x06"), std::string::npos);
        EXPECT_EQ(NrbfReader::Read(bytes), root);
    }
}

// The codes are the last and first on each side of a UTF-8 length change, from 7F (one byte) and
// 80 (two) up to 10FFFF, the last code point.
TEST(NrbfWriterTest, CharsAtEveryUtf8LengthBoundaryRoundTrip) {
    const std::pair<char32_t, std::string> cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [code, utf8] : cases) {
        SCOPED_TRACE(uint32_t(code));
        const Value root(ArrayObject::Single(MemberType::Of(PrimitiveType::Char), {Value(Primitive(Char{code}))}));
        const std::string bytes = NrbfWriter::Write(root);
        // The array is the root and has one item, so the character's bytes are the last ones
        // before MessageEnd.
        EXPECT_TRUE(bytes.ends_with(utf8 + "\x0B"));
        EXPECT_EQ(NrbfReader::Read(bytes), root);
    }
    // 0x110000 is one past the last Unicode code point and has no UTF-8 form.
    const Value tooLarge(ArrayObject::Single(MemberType::Of(PrimitiveType::Char), {Value(Primitive(Char{0x110000}))}));
    EXPECT_THROW(NrbfWriter::Write(tooLarge), NrbfError);
}

TEST(NrbfWriterTest, RefusesGraphsItCannotRecord) {
    // The member is declared Int32 but holds the double 1.0.
    Value wrongPrimitive(ClassBuilder("C", kLib).Add("n", MemberType::Of(PrimitiveType::Int32), Value(Primitive(1.0))).Build());
    EXPECT_THROW(NrbfWriter::Write(wrongPrimitive), NrbfError);

    // A ClassWithId record repeats only values, so the second object, whose member is b instead of
    // a, could not reuse the first description.
    ClassPtr first = ClassBuilder("Same", kLib).Add("a", Primitive(1)).Build();
    ClassPtr second = ClassBuilder("Same", kLib).Add("b", Primitive(1)).Build();
    Value twoLayouts(ClassBuilder("Root", kLib)
                         .Add("x", MemberType::Class("Same", kLib), Value(first))
                         .Add("y", MemberType::Class("Same", kLib), Value(second))
                         .Build());
    EXPECT_THROW(NrbfWriter::Write(twoLayouts), NrbfError);
    // The member is null, so the refusal must come from its declared type and not from writing an
    // object.
    Value noLibrary(ClassBuilder("C", kLib).Add("x", MemberType::Class("D", ""), Value()).Build());
    EXPECT_THROW(NrbfWriter::Write(noLibrary), NrbfError);
    EXPECT_THROW(NrbfWriter::Write(Value(Primitive(1))), NrbfError);
    EXPECT_THROW(NrbfWriter::Write(Value()), NrbfError);
}

}  // namespace
}  // namespace orv::platform::nrbf
