#pragma once
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

#include <string>
#include <string_view>

namespace game {

enum class Sex : int { 男 = 0, 女 = 1 };
CHALKDUST_NRBF_ENUM(Sex, "Sex");

template <>
struct EnumTable<Sex> {
    static constexpr EnumEntry<Sex> entries[] = {{"男", Sex::男}, {"女", Sex::女}};
};

// A line about one student speaks of a girl as 她: every 他 of one person becomes 她, while 他们,
// 他人 and 其他 (a group, or others) stay as written. A boy's line is returned unchanged.
inline std::string ForSex(std::string_view text, Sex sex) {
    std::string out(text);
    if (sex != Sex::女) return out;
    constexpr std::string_view he = "他", she = "她";
    for (size_t at = out.find(he); at != std::string::npos; at = out.find(he, at + he.size())) {
        const std::string_view after = std::string_view(out).substr(at + he.size());
        const bool group = after.starts_with("们") || after.starts_with("人");
        const bool others = at >= 3 && std::string_view(out).substr(at - 3, 3) == "其";
        if (!group && !others) out.replace(at, he.size(), she);
    }
    return out;
}

}  // namespace game
