// The gift-code panel, on the title and in the game.
#include "services/TitleServices.h"

#include <cstdint>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/GiftPacks.h"

#include "core/ScreenKit.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "services/ServicePanelKit.h"
#include "services/ServiceSettings.h"
#include "ui/SoundManager.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
using namespace servicekit;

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
}  // namespace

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
    return GiftPacks::State(GiftName == "三好学生" ? "三好学生" : "乡村支教") == 0;
}

std::string ExchangePanel::UserMd5(const std::string& s) { return DigestInPlace ? DigestInPlace(s) : Md5Hex(s); }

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
        {"102", "兑换失败！失败原因为：校验信息有误！"},
        {"103", "兑换失败！失败原因为：礼包码格式错误"},
        {"104", "兑换失败！失败原因为：礼包码类型错误！"},
        {"105", "兑换失败！失败原因为：礼包码维护中！"},
        {"107", "兑换失败！失败原因为：礼包码过期！"},
        {"108", "兑换失败！失败原因为：礼包码已经使用过！"},
        {"109", "兑换失败！失败原因为：服务器开小差了！"},
        {"111", "兑换失败！失败原因为：礼包编号不能为空！"},
        {"112", "兑换失败！失败原因为：游戏ID或礼包编号错误！"},
        {"115", "兑换失败！失败原因为：礼包码类型错误！"},
        {"116", "兑换失败！失败原因为：设备号为空或格式错误！"},
    };
    for (const auto& [c, text] : kTexts)
        if (code == c) return text;
    return "兑换失败！失败原因为：" + code;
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

namespace {
// The pack a reply's piece names ("" for none of this game's).
std::string PackOf(const std::string& piece) {
    std::string name = ExchangePanel::Unicode2String(Without(piece, "\"}"));
    return name == "三好学生礼包" || name == "乡村支教礼包" ? name : std::string();
}
}  // namespace

ExchangePanel::GiftReply ExchangePanel::ParseReply(const std::string& body) {
    GiftReply out;
    // The result code is the reply's first "code": one written again after it is left out (with
    // its value), and so is not read in its place.
    using Json = nlohmann::ordered_json;
    bool codeRead = false;
    const Json::parser_callback_t firstCode = [&codeRead](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth != 1 || event != Json::parse_event_t::key || parsed != "code") return true;
        if (codeRead) return false;
        codeRead = true;
        return true;
    };
    Json j = Json::parse(body, firstCode, /*allow_exceptions=*/false);
    if (!j.is_object()) return out;
    auto code = j.find("code");
    if (code == j.end()) return out;
    if (code->is_number_unsigned()) out.code = std::to_string(code->get<uint64_t>());
    else if (code->is_string()) out.code = code->get<std::string>();
    if (out.code.empty() || out.code.size() > 9 || out.code.find_first_not_of("0123456789") != std::string::npos) {
        out.code.clear();
        return out;
    }
    // The pack's name is the value that follows the code, whatever its member is called; where
    // that names no pack (the code comes last, or another member stands between), "data" does.
    if (auto next = std::next(code); next != j.end() && next->is_string()) out.pack = next->get<std::string>();
    if (PackOf(out.pack).empty())
        if (auto data = j.find("data"); data != j.end() && data->is_string()) out.pack = data->get<std::string>();
    return out;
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
    FormFields form;
    try {
        form = RequestForm(key, ts);
    } catch (const std::exception& e) {
        // No digest for the token: nothing is sent.
        Log::Error(std::string("gift-code request not signed: ") + e.what());
    }
    if (form.empty()) {
        ExchangeFailure("找不到网络");
        co_return;
    }
    // The store has used the code up once it has answered: the answer that grants a pack is kept
    // the moment it arrives, on the transfer's thread, whatever the game's loop does (a phone holds
    // it still while the app is away, and may stop the app there). The rest is done on the game's
    // thread when the answer reaches it (while away too, where the loop runs).
    auto arrival = std::make_shared<Arrival>();
    arrival->path = DataFolder::File(kGiftPacksFileName);
    arrival->goodStudentFree = CheckExchange("三好学生");
    arrival->villageFree = CheckExchange("乡村支教");
    HttpPost post(url, form, s.httpTimeout, [arrival](const HttpResult& r) { KeepOnArrival(*arrival, r); });
    post.OnEnd([self = Weak<ExchangePanel>(this), isInGame, arrival](const HttpResult& r) {
        if (self) self->Answered(r, isInGame, arrival->kept);
    });
    while (!post.Poll()) co_await WaitFrame();
}

// On the transfer's thread: the pack a granting answer names, kept in its file when it was free
// at the request's start. Nothing of the panel, the preferences or the log is touched here.
void ExchangePanel::KeepOnArrival(Arrival& arrival, const HttpResult& r) {
    if (!r.ok) return;
    const GiftReply reply = ParseReply(r.body);
    if (reply.code != "100") return;
    const std::string name = PackOf(reply.pack);
    if (name.empty()) return;
    const bool goodStudent = name == "三好学生礼包";
    if (!(goodStudent ? arrival.goodStudentFree : arrival.villageFree)) return;  // the same pack twice
    arrival.kept = GiftPacks::KeepArrived(arrival.path, goodStudent ? "三好学生" : "乡村支教");
}

void ExchangePanel::Answered(const HttpResult& r, bool isInGame, std::optional<GiftPacks::Kept> kept) {
    if (!r.ok) {
        Log::Warning("gift-code request failed: " + r.error);
        ExchangeFailure("找不到网络");
        return;
    }
    // What was read from the reply, never the reply itself (a service may echo the request).
    GiftReply reply = ParseReply(r.body);
    const std::string pack = PackOf(reply.pack);
    Log::Debug("gift-code reply: code " + (reply.code.empty() ? std::string("none") : reply.code) + ", pack " +
               (!pack.empty() ? pack : reply.pack.empty() ? std::string("none") : std::string("of no name of this game")));
    if (reply.code.empty()) {  // not a reply of the service
        ExchangeFailure("109");
        return;
    }
    if (reply.code != "100") {
        ExchangeFailure(reply.code);
        return;
    }
    Succeed(reply.pack, isInGame, kept);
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

void ExchangePanel::ExchangeSucced(const std::string& piece) { Succeed(piece, false, std::nullopt); }
void ExchangePanel::ExchangeSuccedInGame(const std::string& piece) { Succeed(piece, true, std::nullopt); }

void ExchangePanel::Succeed(const std::string& piece, bool isInGame, std::optional<GiftPacks::Kept> kept) {
    const std::string name = PackOf(piece);
    if (name.empty()) {  // a success naming no pack of this game grants nothing
        ExchangeFailure("109");
        return;
    }
    IsChecking = false;
    const bool goodStudent = name == "三好学生礼包";
    const char* pref = goodStudent ? "三好学生" : "乡村支教";
    std::string text;
    // Kept as the answer arrived, the file names the pack already: it was free when asked for.
    const bool arrivedKept = kept == GiftPacks::Kept::Now;
    if (arrivedKept || (kept != GiftPacks::Kept::Already && CheckExchange(pref))) {
        // The store has used the code up: the pack is the player's for this run whatever happens,
        // and where it cannot be kept (a read-only or full folder) the player is told so.
        if (!GiftPacks::SetState(pref, 1) && !arrivedKept)
            text = name + "已兑换，但兑换记录没能保存，关闭游戏后礼包就没有了！";
        else if (goodStudent)
            text = isInGame ? "兑换三好学生礼包成功！将在明天早上增加额外的学生特性。" : "兑换三好学生礼包成功！学生新特性已增加。";
        else
            text = isInGame ? "兑换乡村支教礼包成功！将在明天早上获得500初始资金，每年额外作业本×3和活动器材×4。"
                            : "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。";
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
    Text* hint = ui::Label(field, "Placeholder", "请输入兑换码", 40, Color{0.42f, 0.37f, 0.32f, 1}, TextAnchor::MiddleLeft);
    hint->node()->Stretch(30, 0, 30, 0);
    auto* input = field->AddComponent<InputField>();
    input->SetTextComponent(text);
    input->SetPlaceholder(hint);
    input->SetCharacterLimit(40);
    panel->inputField = input;
    panel->Message = kit::Line(card, "Message", "", 32, Brick, {0.5f, 0.5f}, {0, -40}, {900, 90}, TextAnchor::MiddleCenter);
    panel->Message->SetWrap(true);
    Weak<ExchangePanel> w(panel);
    // The three buttons in a row centred on the card, 40 apart.
    panel->ComfirmButton = PlacedButton(card, "ExchangeBtn", "兑换", {270, 50}, {260, 100}, [w] {
        if (!w) return;
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w->inGame) w->GetOrvaneExchangeInGame();
        else w->GetOrvaneExchange();
    });
    PlacedButton(card, "HelpBtn", "如何获得", {-30, 50}, {260, 100}, [w] {
        if (w) w->OpenExchangejiaocheng();
    });
    PlacedButton(card, "CloseBtn", "关闭", {-300, 50}, {200, 100}, [w] {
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

namespace TitleServices {

eng::Node* BuildExchangePanel(eng::Node* parent) {
    eng::Node* n = BuildExchange(parent, false);
    n->SetActive(false);
    return n;
}

}  // namespace TitleServices
}  // namespace game
