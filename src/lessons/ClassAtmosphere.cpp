/*
 * Keeps the classroom's temperature and level, displays both, and tells the player when the level
 * steps. Changes to the value are just added up; a separate call to one of the two determining
 * methods turns the value into a level and refreshes the text. The stepping method changes the
 * shared static level first and then asks ClassEvent for a notice, which reads that level back for
 * its wording. The bar moves in a routine that starts from wherever its left edge stands.
 */
#include "lessons/ClassAtmosphere.h"

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Node.h"

namespace game {

std::string AtmosphereName(ClassAtmosphereStat level) {
    int v = static_cast<int>(level);
    if (v < -3 || v > 3) return std::to_string(v);
    return EnumString(level);
}

namespace {
// No plus sign is added: 轻松 gives 1 and 无聊 gives -1.
std::string Signed(ClassAtmosphereStat level) { return std::to_string(static_cast<int>(level)); }
}  // namespace

// ---------------------------------------------------------------- notices

void ClassEvent::Show(const std::string& text, const std::string& button, std::function<void()> onClick) {
    // One box serves all notices, so a new one overwrites the text, button label and action of the
    // one before it.
    node()->SetActive(true);
    if (ClassEventText) ClassEventText->SetText(text);
    if (EventBtnText) EventBtnText->SetText(button);
    if (EventBtn)
        if (auto* b = EventBtn->GetComponent<eng::Button>()) b->onClick.Set(std::move(onClick));
}

void ClassEvent::ShowStep(bool rise) {
    // Reads the shared level, so the caller must have changed it already or the notice would name
    // the old one.
    ClassAtmosphereStat level = ClassAtmosphere::CurrentAtmosphere;
    std::string text = rise ? "课堂氛围提升至：" + AtmosphereName(level) +
                                  "教室里的学习氛围更浓了，学生们竖起耳朵聆听着老师的教诲，学生们的听课状态更加积极了。"
                            : "课堂氛围降低至：" + AtmosphereName(level) +
                                  "教室里的学习氛围更淡了，学生们开始变得心不在焉，学生们的听课状态更加消极了。";
    Show(text + "氛围效果：1、知识额外获得量" + Signed(level), "明白了", [w = eng::Weak<ClassEvent>(this)] {
        if (w) w->CloseThis();
    });
}

void ClassEvent::氛围提升() { ShowStep(true); }
void ClassEvent::氛围降低() { ShowStep(false); }

void ClassEvent::ClassOver() {
    Show("下课时间到", "下课", [w = eng::Weak<ClassEvent>(this)] {
        if (w) w->CloseThis();
        if (GameManager* gm = GameManager::Instance.get()) gm->ClassOver();
    });
}

void ClassEvent::CloseThis() { node()->SetActive(false); }

// ---------------------------------------------------------------- the meter

void ClassAtmosphere::Awake() {
    // Each game scene starts calm.
    CurrentAtmosphere = ClassAtmosphereStat::平静;
}

// Clears the value and then the level. ReSetCurrentClassAtmosphere on its own keeps the
// temperature and returns just the level to 平静.
void ClassAtmosphere::ReSetClassAtmosphere() {
    ClassAtmosphereValue = 0;
    ReSetCurrentClassAtmosphere();
}

void ClassAtmosphere::ReSetCurrentClassAtmosphere() {
    CurrentAtmosphere = ClassAtmosphereStat::平静;
    // Recomputed before UpdateDisplay, which writes the figure out.
    DetermineAtmosphereDeclane();
    UpdateDisplay();
    SetLevelTexts();
}

void ClassAtmosphere::DetermineAtmosphereDeclane() {
    float sum = 0;
    if (GameManager* gm = GameManager::Instance.get())
        for (const auto& s : gm->StudentList) sum += s->Get氛围衰减();
    // Fractions are added up first and cut once at the end: 1.5 and 1.4 give 2.9 and so 2, where
    // cutting each would give 1 + 1.
    AtmosphereDeclane = static_cast<int>(sum);
}

// Moves one level at most per call. A value of 60 goes up one level and leaves 35, which still
// needs another call to step again; -30 goes down one and leaves -5.
void ClassAtmosphere::NewDeterminCurrentClassAtmosphere() {
    int level = static_cast<int>(CurrentAtmosphere);
    ClassEvent* notices = Notices.get();
    if (ClassAtmosphereValue >= 25) {
        CurrentAtmosphere = static_cast<ClassAtmosphereStat>(level + 1);
        ClassAtmosphereValue -= 25;
        if (notices) notices->氛围提升();
    } else if (ClassAtmosphereValue <= -25) {
        CurrentAtmosphere = static_cast<ClassAtmosphereStat>(level - 1);
        ClassAtmosphereValue += 25;
        if (notices) notices->氛围降低();
    }
    UpdateDisplay();
    SetLevelTexts();
}

// Tested from the top down, so the order of the lines matters. 平静 covers -5 to 5, the bands next
// to it are 6 wide, and the outer two are open: 17 is 活跃 and 18 is 求知.
ClassAtmosphereStat ClassAtmosphere::BandOf(int value) {
    if (value >= 18) return ClassAtmosphereStat::求知;
    if (value >= 12) return ClassAtmosphereStat::活跃;
    if (value >= 6) return ClassAtmosphereStat::轻松;
    if (value >= -5) return ClassAtmosphereStat::平静;
    if (value >= -11) return ClassAtmosphereStat::无聊;
    if (value >= -17) return ClassAtmosphereStat::催眠;
    return ClassAtmosphereStat::煎熬;
}

// Unlike the stepping method, this leaves the value as it is and shows no notice.
void ClassAtmosphere::DeterminCurrentClassAtmosphere() {
    CurrentAtmosphere = BandOf(ClassAtmosphereValue);
    if (CurrentAtmosphereText) CurrentAtmosphereText->SetText("当前课堂氛围：" + AtmosphereName(CurrentAtmosphere));
}

void ClassAtmosphere::SetLevelTexts() {
    if (CurrentAtmosphereText) CurrentAtmosphereText->SetText("课堂氛围：" + AtmosphereName(CurrentAtmosphere));
    if (氛围描述Text) 氛围描述Text->SetText("氛围效果，当学生获得知识时，获得知识量额外" + Signed(CurrentAtmosphere));
}

void ClassAtmosphere::UpdateDisplay() {
    if (氛围值) 氛围值->SetText(std::to_string(ClassAtmosphereValue) + "℃");
    if (AtmosphereDeclaneText) AtmosphereDeclaneText->SetText("氛围衰减：" + std::to_string(AtmosphereDeclane));
    if (!温度条) return;
    // A new target replaces the movement under way, so the bar always ends at the latest value.
    StopRoutine(barMove_);
    barMove_ = StartRoutine(温度条ChangeAni(BarTarget(ClassAtmosphereValue)));
}

// Maps the value linearly and reversed, hotter being further left. With the default edges 0 and
// 400, a value of 0 gives 200 and a value of 10 gives 400 * (1 - 35/50) = 120.
float ClassAtmosphere::BarTarget(int value) const {
    return MaxLeft + (MaxRight - MaxLeft) * (1.0f - (static_cast<float>(value) + 25.0f) / 50.0f);
}

eng::Routine ClassAtmosphere::温度条ChangeAni(float target) {
    // Speed is a distance per frame, not per second. A Speed of 0 or less falls back to 1, since
    // the loops below would otherwise not get closer to the target.
    float speed = Speed > 0 ? Speed : 1;
    while (target > barLeft_ + speed) {
        barLeft_ += speed;
        if (温度条) 温度条->Stretch(barLeft_, 0, 0, 0);
        co_await eng::WaitFrame();
    }
    while (target < barLeft_ - speed) {
        barLeft_ -= speed;
        if (温度条) 温度条->Stretch(barLeft_, 0, 0, 0);
        co_await eng::WaitFrame();
    }
    // The loops stop within one step of the target, and this closes the rest without overshooting.
    // From 200 to 120 at speed 8 the bar takes nine steps to 128 and then lands on 120.
    barLeft_ = target;
    if (温度条) 温度条->Stretch(barLeft_, 0, 0, 0);
}

}  // namespace game
