#pragma once
// MD5 digests: the store's services sign their requests with one.
#include <string>
#include <string_view>

namespace eng {

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace eng
