#include "core/BuffValue.h"

#include <algorithm>

namespace game {

bool BuffValue::HasFeature(const std::string& key) const {
    return std::find(开启功能记录.begin(), 开启功能记录.end(), key) != 开启功能记录.end();
}

}  // namespace game
