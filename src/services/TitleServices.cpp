#include "services/TitleServices.h"

#include <chrono>
#include <cstdint>

#include "core/ScreenKit.h"
#include "engine/Files.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "services/LocalPlatform.h"
#include "services/ServiceSettings.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "ui/UITemplates.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;

void AppendUtf8(std::string& out, uint32_t cp) { out += utf8::Encode(static_cast<char32_t>(cp)); }

// The UTF-16 code of a "\uXXXX" at `i`, or -1.
int EscapeAt(const std::string& s, size_t i) {
    if (i + 6 > s.size() || s[i] != '\\' || (s[i + 1] != 'u' && s[i + 1] != 'U')) return -1;
    int v = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        char c = s[k];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

std::string Without(std::string s, const std::string& chars) {
    std::string out;
    for (char c : s)
        if (chars.find(c) == std::string::npos) out += c;
    return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// A fade of a panel's body, then the panel goes.
Routine FadeOutAndHide(UIAnimation* animator, Weak<Node> panel, float seconds) {
    if (animator) co_await animator->FadeOut(seconds);
    if (panel) panel->SetActive(false);
}

eng::Node* Overlay(eng::Node* parent, const std::string& name) {
    eng::Node* n = parent->AddChild(name);
    n->Stretch();
    n->AddComponent<Image>(Color{0, 0, 0, 0.55f});  // takes the taps meant for the screen below
    return n;
}

Button* PlacedButton(eng::Node* parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
                     std::function<void()> onClick) {
    Button* b = kit::MakeButton(parent, name, caption, size, std::move(onClick));
    b->node()->Place({0.5f, 0}, pos, size, {0.5f, 0});
    return b;
}

std::string statisticsStartedFor;  // the data folder (the install) they were started for
}  // namespace

// ---------------------------------------------------------------- consent

void InformationProtectPanel::Show() {
    node()->SetActive(true);
    if (animator) animator->ResetAlpha();
    accepting_ = false;
    ReturnToMain();
}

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

void InformationProtectPanel::Accept() {
    if (accepting_) return;
    accepting_ = true;
    StartRoutine(DoAccept());
}

Routine InformationProtectPanel::DoAccept() {
    Prefs::SetInt("接受信息保护政策", 1);
    TitleServices::InitStatistics();  // statistics wait for the consent
    if (AdManager* ads = AdManager::Instance.get()) co_await ads->NewAskingpermissionRoutine();
    if (animator) co_await animator->FadeOut(0.3f);
    if (onAccepted) onAccepted();
    node()->SetActive(false);
}

// ---------------------------------------------------------------- gift code

void ExchangePanel::Awake() { url = ServiceSettings::Get().giftUrl; }

void ExchangePanel::Update() {
    if (!IsChecking) return;
    if (time >= 1) {
        ++Counting;
        time = 0;
    }
    if (Message) Message->SetText("兑换中。" + std::to_string(Counting));
    time += eng::Time::deltaTime();
}

void ExchangePanel::ShowThis() {
    node()->SetActive(true);
    if (animator) {
        animator->node()->SetActive(true);
        animator->ResetAlpha();
        animator->StartRoutine(animator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
    }
}

void ExchangePanel::GetOrvaneExchange() {
    if (IsChecking) return;  // one code at a time
    Counting = 0;
    StartRoutine(DoGetOrvaneExchange(inputField ? inputField->text() : "", false));
}

void ExchangePanel::GetOrvaneExchangeInGame() {
    if (IsChecking) return;
    Counting = 0;
    StartRoutine(DoGetOrvaneExchange(inputField ? inputField->text() : "", true));
}

void ExchangePanel::CloseThis() { StartRoutine(FadeOutAndHide(animator, Weak<Node>(node()), 0.3f)); }

void ExchangePanel::OpenExchangejiaocheng() {
    const std::string& help = ServiceSettings::Get().exchangeHelpUrl;
    if (help.empty()) Log::Warning("no gift-code help page is set for this build");
    else Platform::OpenURL(help);
}

bool ExchangePanel::CheckExchange(const std::string& GiftName) {
    return Prefs::GetInt(GiftName == "三好学生" ? "三好学生" : "乡村支教", 0) == 0;
}

std::string ExchangePanel::UserMd5(const std::string& s) { return Md5Hex(s); }

std::string ExchangePanel::Unicode2String(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        int hi = EscapeAt(s, i);
        if (hi < 0) {
            out += s[i++];
            continue;
        }
        if (hi >= 0xD800 && hi <= 0xDBFF) {
            int lo = EscapeAt(s, i + 6);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(hi) - 0xD800) << 10) + (static_cast<uint32_t>(lo) - 0xDC00));
                i += 12;
                continue;
            }
        }
        if (hi >= 0xD800 && hi <= 0xDFFF) {  // a lone half of a pair is no character: kept as written
            out.append(s, i, 6);
        } else {
            AppendUtf8(out, static_cast<uint32_t>(hi));
        }
        i += 6;
    }
    return out;
}

std::string ExchangePanel::FailureText(const std::string& code) {
    static const std::pair<const char*, const char*> kTexts[] = {
        {"101", "兑换失败！失败原因为：请求过期，请尝试校准你的手机时间！"},
        {"102", "兑换失败！失败原因为:Token错误！"},
        {"103", "兑换失败！失败原因为:礼包码格式错误"},
        {"104", "兑换失败！失败原因为：礼包码类型错误！"},
        {"105", "兑换失败！失败原因为:礼包码维护中！"},
        {"107", "兑换失败！失败原因为:礼包码过期！"},
        {"108", "兑换失败！失败原因为:礼包码已经使用过！"},
        {"109", "兑换失败！失败原因为:服务器开小差了！"},
        {"111", "兑换失败！失败原因为:礼包编号不能为空！"},
        {"112", "兑换失败！失败原因为:游戏ID或礼包编号错误！"},
        {"115", "兑换失败！失败原因为:礼包码类型错误！"},
        {"116", "兑换失败！失败原因为:设备号为空或格式错误！"},
    };
    for (const auto& [c, text] : kTexts)
        if (code == c) return text;
    return "兑换失败！失败原因为:" + code;
}

FormFields ExchangePanel::RequestForm(const std::string& key, const std::string& ts) {
    const ServiceSettings& s = ServiceSettings::Get();
    std::string device = Without(Platform::DeviceId(), "-:");
    return {
        {"device", device},
        {"ac", "checkkey"},
        {"ts", ts},
        {"key", key},
        {"gid", s.giftId},
        {"secure", s.giftKey.Reveal()},
        {"token", UserMd5(s.tokenPrefix.Reveal() + ts + "|" + key + "$")},
    };
}

Routine ExchangePanel::DoGetOrvaneExchange(std::string key, bool isInGame) {
    IsChecking = true;
    time = 0;
    SetConfirmUsable(false);
    const ServiceSettings& s = ServiceSettings::Get();
    url = s.giftUrl;
    if (url.empty() || s.giftKey.empty() || s.tokenPrefix.empty() || s.giftId.empty()) {
        // No gift-code service is set up for this build: nothing is sent.
        co_await WaitFrame();
        ExchangeFailure("找不到网络");
        co_return;
    }
    std::string ts = TitleServices::UnixTimeNow();
    HttpPost post(url, RequestForm(key, ts), s.httpTimeout);
    while (!post.Poll()) co_await WaitFrame();
    const HttpResult& r = post.result();
    if (!r.ok) {
        Log::Warning("gift-code request failed: " + r.error);
        ExchangeFailure("找不到网络");
        co_return;
    }
    Log::Debug("gift-code reply: " + r.body);
    if (r.body.size() < 11) {  // no result code in it
        ExchangeFailure("109");
        co_return;
    }
    std::string code = r.body.substr(8, 3);
    if (code != "100") {
        ExchangeFailure(code);
        co_return;
    }
    std::vector<std::string> pieces = Split(r.body, ':');
    if (pieces.size() < 3) {  // a success without its pack
        ExchangeFailure("109");
        co_return;
    }
    Succeed(pieces[2], isInGame);
}

// The confirm button is greyed while a request runs, so the player sees why it does nothing.
void ExchangePanel::SetConfirmUsable(bool on) {
    if (!ComfirmButton) return;
    ComfirmButton->SetInteractable(on);
    auto* g = ComfirmButton->node()->GetComponent<Image>();
    if (!g) return;
    if (!on && !greyed_) confirmColor_ = g->color();
    greyed_ = !on;
    Color c = confirmColor_;
    g->SetColor(on ? c : Color{c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, c.a});
}

void ExchangePanel::ExchangeSucced(const std::string& piece) { Succeed(piece, false); }
void ExchangePanel::ExchangeSuccedInGame(const std::string& piece) { Succeed(piece, true); }

void ExchangePanel::Succeed(const std::string& piece, bool isInGame) {
    IsChecking = false;
    Log::Debug("gift pack: " + piece);
    std::string name = Unicode2String(Without(piece, "\"}"));
    bool goodStudent = name == "三好学生礼包";
    const char* pref = goodStudent ? "三好学生" : "乡村支教";
    std::string text;
    if (CheckExchange(pref)) {
        Prefs::SetInt(pref, 1);
        if (goodStudent)
            text = isInGame ? "兑换三好学生礼包成功！将在明天早上增加额外的学生特性。" : "兑换三好学生礼包成功！学生新特性已增加。";
        else
            text = isInGame ? "兑换乡村支教礼包成功！将在明天早上获得500初始资金，每年额外作业本X3和活动器材X4。"
                            : "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本X3和活动器材X4。";
    } else {
        text = "请勿重复兑换！";
    }
    if (Message) Message->SetText(text);
    SetConfirmUsable(true);
}

void ExchangePanel::ExchangeFailure(const std::string& Code) {
    IsChecking = false;
    if (Message) Message->SetText(FailureText(Code));
    SetConfirmUsable(true);
}

namespace {
eng::Node* BuildExchange(eng::Node* parent, bool inGame) {
    eng::Node* n = Overlay(parent, "ExchangePanel");
    auto* panel = n->AddComponent<ExchangePanel>();
    panel->inGame = inGame;
    eng::Node* card = kit::Card(n, "Body", "兑换码", {1000, 600});
    panel->animator = kit::Animated(card);
    eng::Node* field = kit::SpriteBox(card, "CodeField", "ArtsResources/Common/Box", Cream);
    field->Place({0.5f, 0.5f}, {0, 60}, {700, 100});
    Text* text = ui::Label(field, "Text", "", 40, Ink, TextAnchor::MiddleLeft);
    text->node()->Stretch(30, 0, 30, 0);
    Text* hint = ui::Label(field, "Placeholder", "请输入兑换码", 40, Color{0.5f, 0.45f, 0.4f, 1}, TextAnchor::MiddleLeft);
    hint->node()->Stretch(30, 0, 30, 0);
    auto* input = field->AddComponent<InputField>();
    input->SetTextComponent(text);
    input->SetPlaceholder(hint);
    input->SetCharacterLimit(40);
    panel->inputField = input;
    panel->Message = kit::Line(card, "Message", "", 32, Brick, {0.5f, 0.5f}, {0, -40}, {900, 90}, TextAnchor::MiddleCenter);
    panel->Message->SetWrap(true);
    Weak<ExchangePanel> w(panel);
    panel->ComfirmButton = PlacedButton(card, "ExchangeBtn", "兑换", {200, 50}, {260, 100}, [w] {
        if (!w) return;
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w->inGame) w->GetOrvaneExchangeInGame();
        else w->GetOrvaneExchange();
    });
    PlacedButton(card, "HelpBtn", "如何获得", {-100, 50}, {260, 100}, [w] {
        if (w) w->OpenExchangejiaocheng();
    });
    PlacedButton(card, "CloseBtn", "关闭", {-340, 50}, {200, 100}, [w] {
        if (w) w->CloseThis();
    });
    return n;
}
}  // namespace

eng::Node* ExchangePanel::InGameTemplate(eng::Node* parent) {
    eng::Node* n = BuildExchange(parent, true);
    n->GetComponent<ExchangePanel>()->ShowThis();
    return n;
}

// ---------------------------------------------------------------- recommendation

void GameRecommandPanel::ShowThis() {
    node()->SetActive(true);
    if (Animator) {
        Animator->ResetAlpha();
        Animator->StartRoutine(Animator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
    }
}

void GameRecommandPanel::GotoDowmload() {
    const ServiceSettings& s = ServiceSettings::Get();
    StoreLinks::OpenGamePage(s.recommendGameId, s.recommendWebUrl);
}

void GameRecommandPanel::CloseThis() { StartRoutine(FadeOutAndHide(Animator, Weak<Node>(node()), 0.3f)); }

// ---------------------------------------------------------------- update prompt

void UpdatePanel::SetUpdatePanel(UpdateType updateType, const std::string& Tips) {
    node()->SetActive(true);
    if (Animator) Animator->ResetAlpha();
    // The tip comes from the network: plain text, and no longer than the prompt can hold.
    std::string tip = Tips;
    if (utf8::Length(tip) > kMaxTipChars) tip = utf8::Prefix(tip, kMaxTipChars) + "…";
    if (Content) Content->SetText(tip);
    if (updateType == UpdateType::强更) {
        if (ToUpdate) ToUpdate->SetActive(true);
        if (NextTime) NextTime->SetActive(false);
    } else if (updateType == UpdateType::弱更) {
        if (ToUpdate) ToUpdate->SetActive(true);
        if (NextTime) NextTime->SetActive(true);
    }
}

void UpdatePanel::GotoUpdate() {
    const ServiceSettings& s = ServiceSettings::Get();
    // Only the addresses of the settings, never one from a reply.
    StoreLinks::OpenGamePage(s.gameId, s.storeWebUrl);
}

void UpdatePanel::CloseThis() { StartRoutine(FadeOutAndHide(Animator, Weak<Node>(node()), 0.3f)); }

// ---------------------------------------------------------------- the title's service calls

namespace TitleServices {

std::string UnixTimeNow() {
    using namespace std::chrono;
    return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

FormFields VersionForm(const std::string& ts) {
    const ServiceSettings& s = ServiceSettings::Get();
    return {
        {"gameid", s.gameId},
        {"ac", "readgameversion"},
        {"ts", ts},
        {"token", ExchangePanel::UserMd5(s.versionSalt.Reveal() + ts + "|")},
    };
}

VersionReply ParseVersionReply(const std::string& reply) {
    std::string flat = Without(reply, "{}\"&");
    VersionReply out;
    for (const std::string& piece : Split(flat, ',')) {
        std::vector<std::string> kv = Split(piece, ':');
        if (kv.size() < 2) continue;  // no key and value in it
        const std::string& key = kv[0];
        const std::string& value = kv[1];
        if (key == "force_update") out.forceUpdate = value;
        else if (key == "last_client_version") out.lastClientVersion = value;
        else if (key == "tiptxt") out.tiptxt = ExchangePanel::Unicode2String(value);
        else if (key == "downlaod_url") out.downloadUrl = value;
    }
    return out;
}

bool CompareVersion(const std::string& lastClientVersion, const std::string& installed) {
    auto parse = [](const std::string& v, std::vector<long>& parts) {
        if (v.empty()) return false;
        for (const std::string& p : Split(v, '.')) {
            if (p.empty() || p.size() > 9 || p.find_first_not_of("0123456789") != std::string::npos) return false;
            parts.push_back(std::stol(p));
        }
        return true;
    };
    std::vector<long> newest, have;
    if (!parse(lastClientVersion, newest) || !parse(installed, have)) return true;
    size_t n = std::max(newest.size(), have.size());
    newest.resize(n, 0);
    have.resize(n, 0);
    return have >= newest;
}

bool CompareVersion(const std::string& lastClientVersion) {
    return CompareVersion(lastClientVersion, Platform::AppVersion());
}

Routine CheckVersion(Weak<UpdatePanel> updatePanel) {
    const ServiceSettings& s = ServiceSettings::Get();
    if (s.versionUrl.empty() || s.gameId.empty() || s.versionSalt.empty()) co_return;  // no service: nothing sent
    HttpPost post(s.versionUrl, VersionForm(UnixTimeNow()), s.httpTimeout);
    while (!post.Poll()) co_await WaitFrame();
    const HttpResult& r = post.result();
    if (!r.ok) {
        Log::Warning("version check failed: " + r.error);
        co_return;
    }
    Log::Debug("version reply: " + r.body);
    VersionReply reply = ParseVersionReply(r.body);
    Log::Debug("forceUpdate" + reply.forceUpdate);
    if (!updatePanel || CompareVersion(reply.lastClientVersion)) co_return;
    if (reply.forceUpdate == "1" && reply.complete()) updatePanel->SetUpdatePanel(UpdateType::强更, reply.tiptxt);
    else if (reply.forceUpdate == "2") updatePanel->SetUpdatePanel(UpdateType::弱更, reply.tiptxt);
}

void InitStatistics() {
    if (Prefs::GetInt("接受信息保护政策", 0) != 1) return;  // the consent's acceptance starts them
    if (statisticsStartedFor == DataFolder::Path()) return;
    statisticsStartedFor = DataFolder::Path();
    UsageStatistics::Start(1, "Android");
    UsageStatistics::Start(2, "Android");
}

void ShowOrvaneAnti() {
    const ServiceSettings& s = ServiceSettings::Get();
    if (!s.youthMode) return;  // off unless the settings turn it on
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    YouthModeService* youth = ads->node()->GetComponent<YouthModeService>();
    if (!youth) youth = ads->node()->AddComponent<YouthModeService>();
    YouthModeConfig config;
    config.configured = !s.guardianPassword.empty() && !s.contact.empty();
    static const YouthModeService::Listener listener = [](int code, const std::string&) {
        if (code == YouthModeService::kExitGame) Platform::Quit();
    };
    youth->Init(config, listener);
}

// ---------------------------------------------------------------- templates

eng::Node* BuildProtectPanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "InformationProtectPanel");
    auto* panel = n->AddComponent<InformationProtectPanel>();
    panel->animator = kit::Animated(n);
    eng::Node* card = kit::Card(n, "Card", "用户协议与隐私政策", {1300, 800});
    Weak<InformationProtectPanel> w(panel);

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
    panel->ReturnBtn = PlacedButton(card, "ReturnBtn", "返回", {0, 40}, {300, 100}, [w] {
                           if (w) w->ReturnToMain();
                       })->node();
    panel->ReturnToMain();
    n->SetActive(false);
    return n;
}

eng::Node* BuildExchangePanel(eng::Node* parent) {
    eng::Node* n = BuildExchange(parent, false);
    n->SetActive(false);
    return n;
}

eng::Node* BuildRecommandPanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "GameRecommandPanel");
    auto* panel = n->AddComponent<GameRecommandPanel>();
    eng::Node* card = kit::Card(n, "Body", "好游推荐", {1000, 560});
    panel->Animator = kit::Animated(card);
    Text* body = ui::Label(card, "Content", "我们工作室的另一款游戏，也在游戏平台上，欢迎去看看！", 38, Ink);
    body->SetWrap(true);
    body->node()->Stretch(80, 180, 80, 140);
    Weak<GameRecommandPanel> w(panel);
    PlacedButton(card, "DownloadBtn", "去看看", {170, 50}, {280, 100}, [w] {
        if (w) w->GotoDowmload();
    });
    PlacedButton(card, "CloseBtn", "关闭", {-170, 50}, {280, 100}, [w] {
        if (w) w->CloseThis();
    });
    n->SetActive(false);
    return n;
}

eng::Node* BuildUpdatePanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "UpdatePanel");
    auto* panel = n->AddComponent<UpdatePanel>();
    eng::Node* card = kit::Card(n, "Body", "发现新版本", {1000, 560});
    panel->Animator = kit::Animated(n);
    panel->Content = ui::Label(card, "Content", "", 36, Ink, TextAnchor::UpperLeft);
    panel->Content->SetRichText(false);
    panel->Content->SetWrap(true);
    panel->Content->node()->Stretch(80, 180, 80, 140);
    Weak<UpdatePanel> w(panel);
    panel->ToUpdate = PlacedButton(card, "ToUpdate", "去更新", {170, 50}, {280, 100}, [w] {
                          if (w) w->GotoUpdate();
                      })->node();
    panel->NextTime = PlacedButton(card, "NextTime", "下次再说", {-170, 50}, {280, 100}, [w] {
                          if (w) w->CloseThis();
                      })->node();
    n->SetActive(false);
    return n;
}

}  // namespace TitleServices
}  // namespace game
