#pragma once
// Record and type codes of the format, and the little-endian writing helpers.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0, ClassWithId = 1, SystemClassWithMembers = 2, ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4, ClassWithMembersAndTypes = 5, BinaryObjectString = 6, BinaryArray = 7,
    MemberPrimitiveTyped = 8, MemberReference = 9, ObjectNull = 10, MessageEnd = 11, BinaryLibrary = 12,
    ObjectNullMultiple256 = 13, ObjectNullMultiple = 14, ArraySinglePrimitive = 15, ArraySingleObject = 16,
    ArraySingleString = 17, MethodCall = 21, MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

inline void PutI32(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
    out.append(b, 4);
}

// A length-prefixed UTF-8 string: the length in 7-bit groups, low group first.
inline void PutString(std::string& out, std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) { out.push_back(static_cast<char>((n & 0x7f) | 0x80)); n >>= 7; }
    out.push_back(static_cast<char>(n));
    out.append(s);
}

}  // namespace eng::nrbf
