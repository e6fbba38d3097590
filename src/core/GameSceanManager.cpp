/*
 * Swaps the place on the screen and keeps the controls around it in step. A move runs
 * DestroyCurrentPlace and then SetCurrentPlace, which builds the template for a key, fits it to
 * the screen, readies it and wires the leave button; the variants differ in cover, sound and the
 * panels they close. Panning works on CurrentGameScean and does nothing while that is empty.
 * Update feeds pointer movement into the panning, and two lists of random rolls answer lookups by
 * event or label name.
 */
#include "core/GameSceanManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/MapPanel.h"
#include "core/Player.h"
#include "core/VillageLink.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/WorldObjects.h"
#include "core/BlackCover.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {
// A place background is 1920 sprite pixels wide.
constexpr float kPlaceWidthUnits = 1920 / eng::WorldObjects::kPixelsPerUnit;
constexpr float kPlaceHeightUnits = eng::Canvas::kReferenceHeight / eng::WorldObjects::kPixelsPerUnit;

void TravelSound(float volume) {
    SoundManager* sound = SoundManager::Instance();
    Player* p = Player::Instance.get();
    if (!sound) return;
    // Without a player the buff cannot be read, and the walking sound is played.
    sound->PlaySound(p && p->buffValue.地图移动消耗 > 0 ? "旅行声" : "走路声", volume);
}

// Finishes at once, so that a move can co_await its cover step even when there is no cover to
// show.
eng::Routine NoWait() { co_return; }

eng::Routine CoverIn(bool travel, float time) {
    GameManager* gm = GameManager::Instance.get();
    BlackCover* cover = gm ? gm->BlackCover.get() : nullptr;
    if (!cover) return NoWait();
    return travel ? cover->ShowMoveToOuside(time) : cover->ShowNomalBlackCover(time);
}

eng::Routine CoverOut(float time) {
    GameManager* gm = GameManager::Instance.get();
    BlackCover* cover = gm ? gm->BlackCover.get() : nullptr;
    if (!cover || !cover->uIAnimation) return NoWait();
    return cover->uIAnimation->FadeOut(time);
}
}  // namespace

void GameSceanManager::Awake() { eng::RegisterInstance(Instance, this); }
void GameSceanManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void GameSceanManager::Start() {
    // The place laid out in the scene, if any, until a new game or a load replaces it.
    GameScean* first = nullptr;
    for (auto& ch : node()->children())
        if ((first = ch->GetComponent<GameScean>())) break;
    if (!first) return;
    CurrentGameScean = first;
    if (first->sceanType == GameSceanType::NormalScean)
        SetMapButton();
    else
        SetLeaveButton("去操场", [this] { OfficeExit(); });
    first->SetGameScean();
    if (eng::Node* hint = ShowMoveGameSceanText.get()) hint->SetActive(first->PlaceName != "教室");
}

// "办公室早晨" becomes "办公室". After an erase the search resumes at the same index, because the text
// behind the removed part has slid into its position.
std::string GameSceanManager::ShownName(const std::string& placeName) {
    static const std::string morning = "早晨";
    std::string s = placeName;
    for (size_t at = s.find(morning); at != std::string::npos; at = s.find(morning, at)) s.erase(at, morning.size());
    return s;
}

bool GameSceanManager::CanPan(int width, int height, const std::string& placeName) {
    // Keeps the division below from running on a zero height.
    if (height <= 0) return false;
    float ratio = static_cast<float>(width) / static_cast<float>(height);
    // A 1024x768 screen has a ratio of about 1.33 and pans; 1920x1080 has about 1.78 and does not.
    // The classroom stays still in both its forms.
    return ratio < kPanRatio && placeName != "教室" && placeName != "教室早晨";
}

// A place's way out is the map: its pictures are decoded while the place is shown.
void GameSceanManager::SetMapButton() {
    SetLeaveButton("地图", [this] { OpenMap(); });
    eng::Resources::DecodeAhead(MapPanelPictures());
}

void GameSceanManager::SetLeaveButton(const std::string& label, std::function<void()> action) {
    eng::Button* btn = LeavePlaceBtn.get();
    if (!btn) return;
    if (eng::Text* t = btn->node()->GetComponentInChildren<eng::Text>(true)) t->SetText(label);
    // The action is moved into the handler, which owns it from then on; the caller's function need
    // not outlive this call.
    btn->onClick.Set([action = std::move(action)] { action(); });
}

// True means the caller must stop. The refusal holds even when there is no dialogue manager to
// speak the line.
bool GameSceanManager::RefuseForUnreadLetter() {
    if (VillageLink::UnreadLetters() < 1) return false;
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, VillageLink::kUnreadLetterLine, "我");
    return true;
}

void GameSceanManager::OfficeExit() {
    if (RefuseForUnreadLetter()) return;
    MovePlace("操场");
}

// A wide screen sees more than a place's width, a squarer one more than its height: the place
// grows until it covers the screen.
void GameSceanManager::FitToScreen(eng::Node* place) {
    eng::Vec2 units = eng::Canvas::Size() * (1.0f / eng::Canvas::kWorldUnit);
    // One factor serves both axes, so the picture is not distorted, and the floor of 1 keeps it
    // from shrinking. If the screen is 1.25 times the place's width and 0.9 times its height, the
    // scale is 1.25.
    float scale = std::max({1.0f, units.x / kPlaceWidthUnits, units.y / kPlaceHeightUnits});
    place->SetLocalScale({scale, scale});
}

// Does not remove the place shown before: callers run DestroyCurrentPlace first, or two places
// would stand under this node.
void GameSceanManager::SetCurrentPlace(const std::string& placeName) {
    std::string shown = ShownName(placeName);
    if (eng::Text* t = PlaceDisplayText.get()) t->SetText(shown);
    const SceanPrefab* prefab = nullptr;
    for (auto& p : SceanPrefabsList)
        if (p.PlaceName == placeName) {
            prefab = &p;
            break;
        }
    if (!prefab || !prefab->build) {
        eng::Log::Error("no place named \"" + placeName + "\"");
        return;
    }
    // Built under the manager's own node, which is what lets DestroyAllChildren clear it later.
    eng::Node* placeNode = prefab->build(node());
    GameScean* place = placeNode ? placeNode->GetComponent<GameScean>() : nullptr;
    if (!place) {
        eng::Log::Error("the place \"" + placeName + "\" has no GameScean");
        return;
    }
    FitToScreen(placeNode);
    // Set before SetGameScean, so that code run while the place readies itself already finds it as
    // the current one.
    CurrentGameScean = place;
    place->SetGameScean();
    if (place->sceanType == GameSceanType::NormalScean)
        SetMapButton();
    else
        SetLeaveButton("去操场", [this] { MovePlace("操场"); });
    // Compares the shown name, so both "办公室" and "办公室早晨" match. Their button gets the exit that
    // first checks for unread letters.
    if (shown == "办公室")
        if (eng::Button* btn = LeavePlaceBtn.get()) btn->onClick.Set([this] { OfficeExit(); });
    if (eng::Node* hint = ShowMoveGameSceanText.get())
        hint->SetActive(CanPan(eng::Screen::width(), eng::Screen::height(), placeName));
}

void GameSceanManager::DestroyAllChildren() {
    // Runs from the last child to the first, so the indexes still to be visited stay valid even if
    // a destroyed child leaves the list at once.
    for (size_t i = node()->childCount(); i-- > 0;) eng::Node::Destroy(node()->child(i));
}

void GameSceanManager::DestroyCurrentPlace() {
    // A villager's options and a find's choices go with the place they were asked on: left open,
    // they would cover the next place's screens (the morning events among them).
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->CloseAll();
    // Emptied before the nodes go, so that panning finds no place rather than one being torn down.
    CurrentGameScean.Reset();
    DestroyAllChildren();
}

void GameSceanManager::MovePlaceImmidiatly(const std::string& placeName) {
    DestroyCurrentPlace();
    SetCurrentPlace(placeName);
}

void GameSceanManager::MovePlace(const std::string& placeName) { StartRoutine(DoMovePlace(placeName)); }

// Takes the name by value: the routine is suspended at its waits, and a reference could outlive
// the caller's string.
eng::Routine GameSceanManager::DoMovePlace(std::string placeName) {
    co_await CoverIn(false, 0.3f);
    // The swap comes after the cover's wait, so the old place is not seen vanishing.
    DestroyCurrentPlace();
    SetCurrentPlace(placeName);
    co_await CoverOut(0.3f);
}

void GameSceanManager::MovePlaceOutside(const std::string& placeName) { StartRoutine(DoMoveOutsidePlace(placeName)); }

eng::Routine GameSceanManager::DoMoveOutsidePlace(std::string placeName) {
    TravelSound(0.5f);
    // Stopped before the new place is readied: SetSceanMusic only changes the volume of a track
    // that is still playing, and the old place's sound would otherwise carry over into a cicada
    // place.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic();
    co_await CoverIn(true, 0.3f);
    DestroyCurrentPlace();
    SetCurrentPlace(placeName);
    // Closed while the cover is still up, before the extra second and the fade.
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ClosetAndDestroyAllPanel();
    co_await eng::WaitSeconds(1.0f);
    co_await CoverOut(0.3f);
}

void GameSceanManager::MoveToMorningOffice() {
    DestroyCurrentPlace();
    SetCurrentPlace("办公室早晨");
    // Must follow SetCurrentPlace, which wires the office button to the playground; in the morning
    // it leads to the classroom instead.
    SetLeaveButton("去教室", [this] { MoveToMorningClass(); });
}

void GameSceanManager::MoveToMorningClass() {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return;
    // Not while the morning's opening still runs (the start-up, the day banner, the new class's
    // introduction): the classroom would open under them and go with their panels.
    if (GameManager* gm = GameManager::Instance.get(); gm && !gm->IsStartUpDone()) return;
    // These two panels are looked up by node name under UIRoot, so renaming either node would lift
    // this block.
    if (ui->UIRoot && (ui->UIRoot->Find("ShowDayInformPanel") || ui->UIRoot->Find("ShowStudentAtBegginingPanel")))
        return;
    if (RefuseForUnreadLetter()) return;
    // The callbacks may run after this call has returned, so they hold a weak reference and skip
    // the swap if the manager is gone.
    eng::Weak<GameSceanManager> self(this);
    ui->Travel([] { TravelSound(0.2f); },
               [self] {
                   if (UIPanelManager* u = UIPanelManager::Instantce.get())
                       if (u->NormalUI) u->NormalUI->SetActive(false);
                   if (GameSceanManager* m = self.get()) {
                       m->DestroyCurrentPlace();
                       m->SetCurrentPlace("教室早晨");
                   }
               },
               [] {
                   if (GameManager* gm = GameManager::Instance.get()) gm->IsClassMorningEnd = true;
                   if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->SetClassMorningUI();
               });
}

void GameSceanManager::OpenMap() {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->OpenMapPanel();
}

// The place follows the finger: moved on the screen as far as the finger moved, up to the limits.
void GameSceanManager::PanCurrentScean(float fromX, float toX) {
    eng::Node* hint = ShowMoveGameSceanText.get();
    GameScean* place = CurrentGameScean.get();
    // The swipe hint doubles as the switch for panning: while it is hidden, the place does not
    // move.
    if (!hint || !hint->activeSelf() || !place) return;
    eng::Node* n = place->node();
    eng::Vec2 p = n->anchoredPosition();
    const float limit = PanLimit();
    // Subtracting two converted points turns the finger's path into world units. With a limit of
    // 2, a place at 1.5 dragged by 1 stops at 2.
    p.x = std::clamp(p.x + eng::Camera::ScreenToWorld({toX, 0}).x - eng::Camera::ScreenToWorld({fromX, 0}).x, -limit, limit);
    n->SetAnchoredPosition(p);
}

float GameSceanManager::PanLimit() const {
    GameScean* place = CurrentGameScean.get();
    if (!place) return 0;
    eng::Node* n = place->node();
    eng::Node* picture = n->Find("Background");
    float width = (picture ? picture->sizeDelta().x : n->sizeDelta().x) * n->localScale().x;
    float screen = eng::Canvas::Size().x / eng::Canvas::kWorldUnit;
    // A picture 20 units wide on a screen 12 units wide can move 4 either way. A picture narrower
    // than the screen gives 0, not a negative limit, which std::clamp needs to keep its bounds in
    // order.
    return std::max(0.0f, (width - screen) / 2);
}

void GameSceanManager::SwipeStep() {
    if (!eng::Input::PointerHeld() && !eng::Input::PointerDown()) return;
    if (eng::EventSystem::IsPointerOverUI()) return;
    float x = eng::Input::PointerPosition().x;
    if (eng::Input::PointerDown()) {
        // A new press only marks its start; otherwise the place would jump by the distance from
        // where the last swipe ended.
        OriginX = x;
        return;
    }
    if (x == OriginX) return;
    PanCurrentScean(OriginX, x);
    // Moves on even when the place is held at its limit, so turning the finger back pans at once.
    OriginX = x;
}

void GameSceanManager::Update() {
    SwipeStep();
    // The controller's tap on the places runs in the same frame as the swipe.
    if (GameManager* gm = GameManager::Instance.get()) gm->PlaceTapInput();
}

void GameSceanManager::ClearPlaceRandomInfo() {
    randomEventBtnList.clear();
    randomLabelList.clear();
}

bool GameSceanManager::ContainRandomEvenInfo(const IRandomEventSpot& spot) const {
    for (auto& r : randomEventBtnList)
        if (r.EventName == spot.SpotEventName()) return true;
    return false;
}

// The pointer leads into randomEventBtnList and is good only until that list is cleared or grows;
// null means no roll is stored under the spot's event name.
RandomEventInfo* GameSceanManager::GetRandomEvenInfo(const IRandomEventSpot& spot) {
    for (auto& r : randomEventBtnList)
        if (r.EventName == spot.SpotEventName()) return &r;
    return nullptr;
}

bool GameSceanManager::ContainRandomLabelInfo(const std::string& labelName) const {
    for (auto& r : randomLabelList)
        if (r.labelName == labelName) return true;
    return false;
}

// False stands both for a label rolled as hidden and for one with no roll yet;
// ContainRandomLabelInfo tells the two apart.
bool GameSceanManager::GetRandomLabelInfo(const std::string& labelName) const {
    for (auto& r : randomLabelList)
        if (r.labelName == labelName) return r.IsAppear;
    return false;
}

}  // namespace game
