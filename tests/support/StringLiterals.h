#pragma once
// The string literals of a C++ source, for the checks that read the texts the code shows.
#include <string>

namespace testsupport {

// The contents of the string literals of a C++ source (comments and character literals skipped).
inline std::string StringLiterals(const std::string& src) {
    std::string out;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {  // raw string R"d(...)d"
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string end = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t close = src.find(end, open + 1);
            if (close == std::string::npos) break;
            out += src.substr(open + 1, close - open - 1) + "\n";
            i = close + end.size() - 1;
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            std::string lit;
            while (j < src.size() && src[j] != c && src[j] != '\n') {
                if (src[j] == '\\' && j + 1 < src.size()) ++j;
                lit += src[j++];
            }
            if (c == '"') out += lit + "\n";
            i = j;
        }
    }
    return out;
}

}  // namespace testsupport
