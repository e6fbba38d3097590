// The privacy-consent panel of the title screen.
#include "services/TitleServices.h"

#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "services/ServicePanelKit.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
using namespace servicekit;
}  // namespace

// Show comes first because it hides the reason line; text set and shown before that call would
// disappear again.
void InformationProtectPanel::ShowAgainBecause(const std::string& why) {
    Show();
    if (!Reason) return;
    Reason->SetText(why);
    Reason->node()->SetActive(true);
}

// Puts the panel back to its opening state whatever happened before: the old reason is hidden, the
// alpha that DoAccept faded out is restored, and the main page is in front.
void InformationProtectPanel::Show() {
    if (Reason) Reason->node()->SetActive(false);
    node()->SetActive(true);
    if (animator) animator->ResetAlpha();
    // DoAccept leaves this flag set when it ends, so without the reset a panel shown a second time
    // would ignore its accept button.
    accepting_ = false;
    ReturnToMain();
}

// One page is active at a time, and the return button goes with the two document pages.
void InformationProtectPanel::Openyinsixieyi() {
    if (yinsixieyi) yinsixieyi->SetActive(true);
    if (fuwuxieyi) fuwuxieyi->SetActive(false);
    if (main) main->SetActive(false);
    if (ReturnBtn) ReturnBtn->SetActive(true);
}

void InformationProtectPanel::Openfuwuxieyi() {
    if (fuwuxieyi) fuwuxieyi->SetActive(true);
    if (yinsixieyi) yinsixieyi->SetActive(false);
    if (main) main->SetActive(false);
    if (ReturnBtn) ReturnBtn->SetActive(true);
}

void InformationProtectPanel::ReturnToMain() {
    if (yinsixieyi) yinsixieyi->SetActive(false);
    if (fuwuxieyi) fuwuxieyi->SetActive(false);
    if (main) main->SetActive(true);
    if (ReturnBtn) ReturnBtn->SetActive(false);
}

void InformationProtectPanel::Reject() { Platform::Quit(); }

// The flag holds through the permission requests and the fade, so a second press cannot start
// another DoAccept and run onAccepted twice.
void InformationProtectPanel::Accept() {
    if (accepting_) return;
    accepting_ = true;
    StartRoutine(DoAccept());
}

// The consent is stored before the first wait, so it is already set if the routine is cut short
// during the requests or the fade.
Routine InformationProtectPanel::DoAccept() {
    Prefs::SetInt("接受信息保护政策", 1);
    TitleServices::InitStatistics();  // statistics wait for the consent
    // With no live manager the permission step is skipped and acceptance still completes.
    if (AdManager* ads = AdManager::Instance.get()) co_await ads->NewAskingpermissionRoutine();
    if (animator) co_await animator->FadeOut(0.3f);
    if (onAccepted) onAccepted();
    node()->SetActive(false);
}

namespace TitleServices {

eng::Node* BuildProtectPanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "InformationProtectPanel");
    auto* panel = n->AddComponent<InformationProtectPanel>();
    panel->animator = kit::Animated(n);
    eng::Node* card = kit::Card(n, "Card", "用户协议与隐私政策", {1300, 800});
    // The button callbacks hold this weak handle, so a press that arrives after the panel is
    // destroyed does nothing.
    Weak<InformationProtectPanel> w(panel);

    // All pages get the same rectangle of the card and would overlap if more than one were active.
    auto page = [&](const std::string& name, const std::string& text) {
        eng::Node* p = card->AddChild(name);
        p->Stretch(80, 150, 80, 130);
        Text* body = ui::Label(p, "Content", text, 32, Ink, TextAnchor::UpperLeft);
        body->SetLineSpacing(1.35f);
        body->SetWrap(true);
        body->node()->Stretch();
        return p;
    };
    panel->main = page("main",
                       "欢迎来到村里的小学！开始之前，请先读一读《用户协议》和《隐私政策》。\n"
                       "简单地说：存档和设置只留在你的设备上；发行方没有填好服务设置时，游戏什么也不发出去。\n"
                       "点“同意”表示你读过并接受这两份文件；点“不同意”会退出游戏。");
    panel->yinsixieyi = page("yinsixieyi",
                             "隐私政策\n"
                             "一、存档、设置和游戏数据都保存在你的设备上。\n"
                             "二、游戏不收集你的姓名、电话、位置和通讯录。\n"
                             "三、只有发行方填好服务设置时，兑换码和版本检查才会联网：兑换码发出礼包码、为这台设备随机生成的编号和当时的时间；"
                             "版本检查只发出游戏编号和时间。\n"
                             "四、广告是本机的模拟视频，不联网；使用记录只写在本机的文件里，不发给任何人。");
    panel->fuwuxieyi = page("fuwuxieyi",
                            "用户协议\n"
                            "一、本游戏供你个人娱乐。\n"
                            "二、每种兑换码礼包，一台设备只能兑换一次。\n"
                            "三、请合理安排游戏时间，适度游戏益脑，沉迷游戏伤身。\n"
                            "四、游戏更新后，以新版本的内容为准。");
    // As a child of the main page, the reason vanishes while a document is open and is back on
    // return, since ReturnToMain does not touch it.
    panel->Reason = ui::Label(panel->main, "ConsentAgainReason", "", 30, Brick, TextAnchor::MiddleCenter);
    panel->Reason->node()->Place({0.5f, 0}, {0, 200}, {1100, 44});
    panel->Reason->node()->SetActive(false);
    PlacedButton(panel->main, "YinsiBtn", "隐私政策", {-180, 20}, {300, 90}, [w] {
        if (w) w->Openyinsixieyi();
    });
    PlacedButton(panel->main, "FuwuBtn", "用户协议", {180, 20}, {300, 90}, [w] {
        if (w) w->Openfuwuxieyi();
    });
    PlacedButton(panel->main, "RejectBtn", "不同意", {-180, -120}, {300, 100}, [w] {
        if (w) w->Reject();
    });
    PlacedButton(panel->main, "AcceptBtn", "同意", {180, -120}, {300, 100}, [w] {
        if (w) w->Accept();
    });
    // This button belongs to the card and not to a page, so one button serves both documents.
    panel->ReturnBtn = PressedByBack(PlacedButton(card, "ReturnBtn", "返回", {0, 40}, {300, 100}, [w] {
                           if (w) w->ReturnToMain();
                       }))->node();
    // The pages were all created active; this settles on the main one before the whole panel is
    // hidden to wait for Show.
    panel->ReturnToMain();
    n->SetActive(false);
    return n;
}

}  // namespace TitleServices
}  // namespace game
