// Writes MS-NRBF documents that use every record the writer emits into the folder given as
// the first argument.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/nrbf/ClassBuilder.h"
#include "platform/nrbf/ListBuilder.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/NullableInt32.h"

using namespace orv::platform::nrbf;

namespace {

const std::string kLib = "Seeds, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Zero claims gives a null name and three empty lists. The caller's ListBuilder makes all the
// lists of one document, so they can share what it keeps.
Value Record(ListBuilder& lists, int32_t claims, std::optional<int32_t> speed) {
    ListElement element = ListElement::Class("Root+Claim", kLib);
    std::vector<Value> items;
    for (int32_t i = 0; i < claims; ++i)
        items.emplace_back(ClassBuilder("Root+Claim", kLib).Add("day", Primitive(i)).Add("date", Primitive(i * 86400)).Build());
    std::vector<Value> amounts;
    for (int32_t i = 0; i < claims; ++i) amounts.emplace_back(Primitive(uint64_t(i) * 1000));
    ListElement u64 = ListElement::Of(PrimitiveType::UInt64);
    return Value(ClassBuilder("Root", kLib)
                     .Add("name", MemberType::String(), claims ? Value::String("player") : Value())
                     .Add("coins", Primitive(uint64_t{123456789}))
                     .Add("flag", Primitive(true))
                     .Add("ratio", Primitive(0.5f))
                     .Add("claims", ListBuilder::MemberTypeOf(element), lists.Build(element, items))
                     .Add("empty", ListBuilder::MemberTypeOf(element), lists.Build(element, {}))
                     .Add("amounts", ListBuilder::MemberTypeOf(u64), lists.Build(u64, amounts))
                     .Add("speed", NullableInt32::MemberTypeFor(speed), NullableInt32::ValueOf(speed))
                     .Build());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbf_fuzz_seeds FOLDER\n";
        return 2;
    }
    std::vector<Value> seeds;
    // The sizes cover an empty list, one within the first capacity of 4, and one past 8. Only the
    // document with 3 claims has a null speed.
    for (int32_t claims : {0, 3, 9}) {
        ListBuilder lists;
        seeds.push_back(Record(lists, claims, claims == 3 ? std::nullopt : std::optional<int32_t>(2)));
    }
    // Leaves null runs of 1 (index 0), 3 (2 to 4) and 294 (6 to 299), one for each null record.
    std::vector<Value> sparse(300);
    sparse[1] = Value::String("x");
    // Copies the pointer, so the second use is written as a reference to the first string.
    sparse[5] = sparse[1];
    seeds.push_back(Value(ArrayObject::Single(MemberType::String(), sparse)));
    for (size_t i = 0; i < seeds.size(); ++i) {
        // Binary mode matters, as text mode on Windows would expand each 0A byte, the single-null
        // record, to two bytes. The folder must exist already.
        std::ofstream out(std::string(argv[1]) + "/writer-" + std::to_string(i) + ".nrbf", std::ios::binary);
        out << NrbfWriter::Write(seeds[i]);
        // A failed open also ends here, since the stream keeps its error state through the write.
        if (!out) return 1;
    }
    return 0;
}
