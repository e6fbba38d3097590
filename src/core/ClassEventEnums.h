/*
 * Sorts lesson data into categories, event kinds, question kinds and course kinds, and pairs each
 * value with its text in an EnumTable. The values are numbered from 0 in the order written, so one
 * inserted in the middle renumbers those after it. A new value needs a line in both its enum and
 * its table.
 */
#pragma once
// The enumerations of the lesson tables. Member names are the values written in the data files.
#include "core/EnumTable.h"
#include "core/CurrentDayHomeWork.h"
#include "core/KnowlegeType.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class ClassCatogery : int {
    通用, 自我介绍, 古诗词, 文言文, 课文赏析, 写作, 四则运算, 数与代数, 方程式, 几何,
    英语音标, 英语单词, 英语语法, 综合应用, 数学, 英语, 历史, 地理, 生物, 复习, 小测验,
};
// ClassEventManager::EventListOf maps each of these kinds to a list of its own, so a new kind
// needs a case there too.
enum class ClassEventType : int { 开始之前, 课堂介绍, 课堂内容, 随机事件, 课堂结束, 布置作业 };
// GetStudentRandomEvent selects by the number of these values, 0 for 学生好事件 up to 3 for 真随机事件, so
// their order matters.
enum class RandomEventType : int { 学生好事件, 学生坏事件, 学生很坏事件, 真随机事件 };
enum class QuestionType : int { 诗句补充, 朝代, 释义, 阅读理解, 通用 };
enum class CourseType : int { 语文课, 数学课, 英语课, 复习课, 小测验课 };
CHALKDUST_NRBF_ENUM(CourseType, "CourseType");
// Matches CourseType position by position, but the last two names differ (复习 against 复习课), so the
// text of one does not fit the other's table.
enum class SelectCourseType : int { 语文课, 数学课, 英语课, 复习, 小测验 };

template <>
struct EnumTable<ClassCatogery> {
    using C = ClassCatogery;
    static constexpr EnumEntry<C> entries[] = {
        {"通用", C::通用}, {"自我介绍", C::自我介绍}, {"古诗词", C::古诗词}, {"文言文", C::文言文},
        {"课文赏析", C::课文赏析}, {"写作", C::写作}, {"四则运算", C::四则运算}, {"数与代数", C::数与代数},
        {"方程式", C::方程式}, {"几何", C::几何}, {"英语音标", C::英语音标}, {"英语单词", C::英语单词},
        {"英语语法", C::英语语法}, {"综合应用", C::综合应用}, {"数学", C::数学}, {"英语", C::英语},
        {"历史", C::历史}, {"地理", C::地理}, {"生物", C::生物}, {"复习", C::复习}, {"小测验", C::小测验}};
};
template <>
struct EnumTable<ClassEventType> {
    using C = ClassEventType;
    static constexpr EnumEntry<C> entries[] = {{"开始之前", C::开始之前}, {"课堂介绍", C::课堂介绍},
                                               {"课堂内容", C::课堂内容}, {"随机事件", C::随机事件},
                                               {"课堂结束", C::课堂结束}, {"布置作业", C::布置作业}};
};
template <>
struct EnumTable<RandomEventType> {
    using C = RandomEventType;
    static constexpr EnumEntry<C> entries[] = {{"学生好事件", C::学生好事件}, {"学生坏事件", C::学生坏事件},
                                               {"学生很坏事件", C::学生很坏事件}, {"真随机事件", C::真随机事件}};
};
template <>
struct EnumTable<QuestionType> {
    using C = QuestionType;
    static constexpr EnumEntry<C> entries[] = {{"诗句补充", C::诗句补充}, {"朝代", C::朝代}, {"释义", C::释义},
                                               {"阅读理解", C::阅读理解}, {"通用", C::通用}};
};
template <>
struct EnumTable<CourseType> {
    using C = CourseType;
    static constexpr EnumEntry<C> entries[] = {{"语文课", C::语文课}, {"数学课", C::数学课}, {"英语课", C::英语课},
                                               {"复习课", C::复习课}, {"小测验课", C::小测验课}};
};
template <>
struct EnumTable<SelectCourseType> {
    using C = SelectCourseType;
    static constexpr EnumEntry<C> entries[] = {{"语文课", C::语文课}, {"数学课", C::数学课}, {"英语课", C::英语课},
                                               {"复习", C::复习}, {"小测验", C::小测验}};
};

}  // namespace game
