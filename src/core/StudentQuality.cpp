/*
 * Fills a quality from positional values. Nine floats stand in a row, in an order that differs
 * from the fields', so two swapped arguments still compile and land in the wrong fields.
 */
#include "core/StudentQuality.h"

namespace game {

StudentQuality::StudentQuality(std::string qualityName, StudentQualityType studentQualityType, float 文科, float level,
                               float 坦诚, float 锚值, float 增幅, float 降幅, float 影响率, float 每日心情增加,
                               float 自学, std::string descript)
    : QualityName(std::move(qualityName)),
      qualityType(studentQualityType),
      知识获得量增加(文科),
      坦诚概率(坦诚),
      Level(level),
      心情锚值(锚值),
      心情增幅(增幅),
      心情降幅(降幅),
      自学能力(自学),
      心态(每日心情增加),
      事件影响率(影响率),
      QualityDescript(std::move(descript)) {}

}  // namespace game
