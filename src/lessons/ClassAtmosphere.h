#pragma once
// The class atmosphere: how keen the classroom is during a lesson. Its value is a temperature the
// lesson options move; its level (煎熬 to 求知) is shared by the whole game and is stepped only by
// the card lesson, with a notice each time.
#include <functional>
#include <string>

#include "core/EnumTable.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

enum class ClassAtmosphereStat : int { 煎熬 = -3, 催眠 = -2, 无聊 = -1, 平静 = 0, 轻松 = 1, 活跃 = 2, 求知 = 3 };

template <>
struct EnumTable<ClassAtmosphereStat> {
    using C = ClassAtmosphereStat;
    static constexpr EnumEntry<C> entries[] = {{"煎熬", C::煎熬}, {"催眠", C::催眠}, {"无聊", C::无聊}, {"平静", C::平静},
                                               {"轻松", C::轻松}, {"活跃", C::活跃}, {"求知", C::求知}};
};

// The level's name; a level stepped past either end is shown by its number.
std::string AtmosphereName(ClassAtmosphereStat level);

// The card lesson's notice box: one text and one button whose action each notice sets.
class ClassEvent : public eng::Behaviour {
public:
    eng::Text* ClassEventText = nullptr;
    eng::Text* EventBtnText = nullptr;
    eng::Node* EventBtn = nullptr;

    void 氛围提升();
    void 氛围降低();
    // The end of the card lesson's class: "下课" goes to the class-over screen.
    void ClassOver();
    void CloseThis();

private:
    void Show(const std::string& text, const std::string& button, std::function<void()> onClick);
    void ShowStep(bool rise);
};

class ClassAtmosphere : public eng::Behaviour {
public:
    int ClassAtmosphereValue = 0;
    int time = 0;
    int AtmosphereDeclane = 0;
    static inline ClassAtmosphereStat CurrentAtmosphere = ClassAtmosphereStat::平静;
    eng::Text* CurrentAtmosphereText = nullptr;
    eng::Text* 氛围值 = nullptr;
    eng::Text* 氛围描述Text = nullptr;
    eng::Text* AtmosphereDeclaneText = nullptr;
    // The temperature bar: a fill stretched in its frame whose left edge moves, MaxLeft at +25
    // and MaxRight at -25.
    eng::Node* 温度条 = nullptr;
    float MaxLeft = 0, MaxRight = 400;
    float Speed = 8;
    // Where the level-step notices show (the card lesson's box); none shows nothing.
    eng::Weak<ClassEvent> Notices;

    void Awake() override;

    // The lesson options' change: the value only, no level, no display.
    void CLassAtmosphereChange(int Value) { ClassAtmosphereValue += Value; }
    void CLassAtmosphereChangeByTime(int TimeCount) { ClassAtmosphereValue += TimeCount * AtmosphereDeclane; }
    void AtmosphereDeclaneByTime(int Time) { time += Time; }
    void ReSetClassAtmosphere();
    void ReSetCurrentClassAtmosphere();
    // One step of the level at ±25, with its notice; the value keeps the remainder.
    void NewDeterminCurrentClassAtmosphere();
    // The level from fixed bands of the value.
    void DeterminCurrentClassAtmosphere();
    static ClassAtmosphereStat BandOf(int value);
    // Where the bar's left edge settles for a value.
    float BarTarget(int value) const;
    float BarLeft() const { return barLeft_; }

private:
    eng::Routine 温度条ChangeAni(float target);
    float barLeft_ = 200;
    eng::RoutineHandle barMove_;
    void UpdateDisplay();
    void DetermineAtmosphereDeclane();
    void SetLevelTexts();
};

}  // namespace game
