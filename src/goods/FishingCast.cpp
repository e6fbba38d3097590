// The cast of the fishing trip: the strength bar and the casting view, and what a cast is worth.
#include "goods/FishingPanel.h"

#include "engine/Input.h"
#include "engine/Resources.h"
#include "goods/FishingManager.h"
#include "core/PanelCalls.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
using namespace calls;

FishingManager* Fishing() { return FishingManager::Instance.get(); }
}  // namespace

// The quality, 0 to 3, picks the teacher's line in StartFishing3, and the strength scales the
// random part of the fishing value. A bar stopped at 19 gives 2 and 0.8; 13 or less falls through
// to the weakest result.
CastResult CastResultOf(int n) {
    if (n == 20) return {"超完美！", 3, 1.0f};
    if (n == 18 || n == 19) return {"还不错！", 2, 0.8f};
    if (n >= 14 && n <= 17) return {"一般般！", 1, 0.6f};
    return {"不给力！", 0, 0.4f};
}

// Foretells the sweep without moving it: from 19 going up, three steps give 20, 19, 18. The
// turning rule must match the one in Update, or the wrong pictures are decoded ahead.
std::vector<std::string> StrengthBarCycle::NextPictures(int n, int dir, int steps) {
    std::vector<std::string> paths;
    for (int k = 0; k < steps; ++k) {
        if (n + dir > 20 || n + dir < 1) dir = -dir;
        n += dir;
        paths.push_back(PicturePath(n));
    }
    return paths;
}

void StrengthBarCycle::Show(int n) {
    N = n;
    if (image) image->SetSprite(PicturePath(N));
    // The next few pictures of the sweep are decoded while this one shows.
    Resources::DecodeAhead(NextPictures(N, dir_, 3));
}

void StrengthBarCycle::Update() {
    // Frames are counted only while the bar runs, so its pace follows the frame rate.
    if (!running || ++frames_ < framesPerStep) return;
    frames_ = 0;
    if (N + dir_ > 20 || N + dir_ < 1) dir_ = -dir_;
    Show(N + dir_);
}

void BeforeFishing::Begging() {
    if (StrengthBar) {
        StrengthBar->node()->SetActive(true);
        StrengthBar->running = true;
    }
    if (TipText) TipText->SetActive(true);
    IsReadyToClick = true;
}

// A press anywhere casts, not only one on the bar; IsReadyToClick lets just the first through.
void BeforeFishing::Update() {
    if (IsReadyToClick && Input::PointerHeld()) ClickThis();
}

void BeforeFishing::ClickThis() {
    if (!IsReadyToClick) return;
    IsReadyToClick = false;
    Sound("抛竿", 1);
    // Without a bar the cast counts as the weakest.
    int n = 1;
    if (StrengthBar) {
        StrengthBar->running = false;
        n = StrengthBar->N;
    }
    if (StandingAni) StandingAni->SetActive(false);
    if (CastingAni) CastingAni->SetActive(true);
    if (TipText) TipText->SetActive(false);
    CastResult r = CastResultOf(n);
    // The fish is drawn before StartFishing3, since the catching view later takes its difficulty
    // from it.
    if (FishingManager* f = Fishing()) f->GenerateCurrentFish(r.strength);
    if (ShowResultText) {
        ShowResultText->node()->SetActive(true);
        if (auto* t = ShowResultText->node()->GetComponent<Text>()) t->SetText(r.text);
        ShowResultText->StartRoutine(ShowResultText->ScaleToNormal(1.5f, 0.3f, 0.3f));
    }
    if (fishingPanel) fishingPanel->StartFishing3(r.quality);
}

void BeforeFishing::WaitForTheBite() {
    WaitingForTheBite = true;
    if (StrengthBar) StrengthBar->node()->SetActive(false);
    if (ShowResultText) ShowResultText->node()->SetActive(false);
    if (CastingAni) CastingAni->SetActive(false);
    if (StandingAni) StandingAni->SetActive(true);
}

}  // namespace game
