/*
 * Creates each year's class, loads the student tables it draws from, and handles scene loading,
 * morning texts, picture paths and the mark of a saved game. GenerateStudent turns the teacher's
 * fame into six ranks, each rank into quality levels that add up to it, and each level into a
 * quality from QualityList. LoadStudentQuality must therefore have run before a class is
 * generated. StudentList is the shared state: names and portraits are checked against it while it
 * is being filled.
 */
#include "core/GameManager.h"
#include "core/GiftPacks.h"

#include <algorithm>
#include <cerrno>

#include "core/AchivementManager.h"
#include "core/DemoBeggin.h"
#include "core/GameSaver.h"
#include "core/GameSceanManager.h"
#include "core/GameStatisticSaver.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "core/StudentNamePool.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "core/ClassEventManager.h"
#include "core/BlackCover.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {
eng::Random& Rng() { return eng::Random::Global(); }

// Cuts the pool at each full-width semicolon. The separator takes several bytes in UTF-8, so the
// search resumes sep.size() bytes further on, not one. The piece after the last separator is
// always added, so the result holds at least one entry, even for an empty pool.
std::vector<std::string> SplitPool(const char* pool) {
    static const std::string sep = "；";
    std::vector<std::string> out;
    std::string s(pool);
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        out.push_back(s.substr(start, at - start));
        start = at + sep.size();
    }
    out.push_back(s.substr(start));
    return out;
}

// Each pool is split once, on first use, and kept; callers get a reference that stays valid for
// the whole run.
const std::vector<std::string>& NamePool(Sex sex) {
    static const std::vector<std::string> girls = SplitPool(kGirlNamePool);
    static const std::vector<std::string> boys = SplitPool(kBoyNamePool);
    return sex == Sex::女 ? girls : boys;
}
}  // namespace

void GameManager::Awake() { eng::RegisterInstance(Instance, this); }
void GameManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }
void GameManager::Start() { GameInit(); }

std::unique_ptr<pugi::xml_document> GameManager::LoadXml(const std::string& XmlName) { return LoadXmlDocument(XmlName); }

// ---------------------------------------------------------------------------------------------
// Start-up (the start of every subsystem is in src/app/GameManagerFlow.cpp)

void GameManager::InitRepairInfo() {
    // Entries are appended without a check for earlier ones, so a second call would list each
    // repair twice.
    repairInfoList.emplace_back(RepairType::操场, 1, kRepairTopLevel);
    repairInfoList.emplace_back(RepairType::教室, 1, kRepairTopLevel);
    repairInfoList.emplace_back(RepairType::菜地, 1, 3);
}

void GameManager::NewGame() { StartRoutine(DoNewGame()); }

// The save mark is cleared before the scene is loaded, so Check有存档 already answers false when the
// new scene comes up.
void GameManager::RestartGame() {
    Cancel有存档();
    StartRoutine(Load());
}

// The screen is covered before loading begins; without a cover the load starts at once.
eng::Routine GameManager::Load() {
    if (game::BlackCover* cover = BlackCover.get()) co_await cover->ShowNomalBlackCover(0.5f);
    co_await LoadSceneWithWait("02-Main");
}

// Loads a scene behind a counter that rises by one a frame to 100. The target stays 0 until
// progress reaches 0.9, so even an instant load takes at least 100 frames before the scene is
// activated.
eng::Routine GameManager::LoadSceneWithWait(std::string scene) {
    if (!eng::SceneManager::Has(scene)) {
        eng::Log::Error("scene \"" + scene + "\" is not registered; it cannot be loaded");
        co_return;
    }
    auto op = eng::SceneManager::LoadSceneAsync(scene);
    // Activation is held back until the counter is full; progress of 0.9 is therefore taken as
    // loaded rather than waiting for 1.
    op->allowSceneActivation = false;
    int shown = 0;
    int target = 0;
    for (;;) {
        target = op->progress >= 0.9f ? 100 : 0;
        if (shown < target) {
            ++shown;
            co_await eng::WaitFrame();
            continue;
        }
        if (shown >= 100) break;
        co_await eng::WaitFrame();
    }
    op->allowSceneActivation = true;
}

// Picks the morning's text from the calendar, but also changes state: the first day of a new game
// or school year clears the yearly gift flag, and the school year's also clears the home-visit
// data. Calling it just to read the text would reset these too.
std::string GameManager::SelectDayBegginWords() {
    auto pick = [](std::initializer_list<const char*> lines) {
        return std::string(*(lines.begin() + Rng().Index(lines.size())));
    };
    switch (Timer.GetCurrentDayTimeProcess()) {
        case TimeProcess::第一年第一天:
            return "今天是正式成为老师的第一天，要打起精神来啊。；希望能给孩子们留下一个好印象。";
        case TimeProcess::新游戏第一天:
            IsGainGiftThisYear = false;
            return "假期结束了，该回到工作状态才行。；不知道今年遇上的是什么样的新同学呢。";
        case TimeProcess::新学年第一天:
            IsGainGiftThisYear = false;
            ClearAllVisitHomeData();
            return "假期结束了呢，新学期第一天，作为老师我得加油～！";
        case TimeProcess::临近考试:
            return pick({"快到期末了呀，是不是该带孩子们做一个系统的复习了？", "还有几天就期末了，时间过得也太快了。",
                         "快到考试日了，这次试卷出简单一些吧。"});
        case TimeProcess::考试前一天: return "明天就是考试日，今天抽空得去准备一下考试试卷了。";
        case TimeProcess::临近中考:
            return pick({"呃，快要中考了，没想到时间过得那么快。", "快到中考了，带同学们做一下最后的冲刺吧……",
                         "嗐，中考快到了，准备要和这一届孩子离别了啊……"});
        case TimeProcess::考试日: return "今天是考试日，一个学期的工作结束了，希望孩子们考出个不错的成绩。";
        case TimeProcess::假期第一天: return "今天是假期第一天，好好放松一下自己吧。";
        case TimeProcess::假期最后一天:
            return "今天是假期最后一天了，明天又要见到孩子们了。；不知道他们有没有好好用功学习。";
        default:
            return pick({"又是一天过去了，提提神赶紧准备去上课吧。", "好困哪……但是还有好多工作等着我去做。",
                         "一天又一天，孩子们也一点点长大，我却一天比一天老了。"});
    }
}

// ---------------------------------------------------------------------------------------------
// New school year: the first morning of the new class (the year's turn itself is in
// src/app/GameManagerFlow.cpp).

void GameManager::NewGameYearBeggin() {
    // The visit marks and the morning flag are reset first, so that the MorningSave at the end
    // stores the new year's state. That save does not wait for the player to finish with the
    // panels.
    for (auto& student : StudentList)
        if (student && student->visitSetting) student->visitSetting->HadVisitThis = false;
    IsClassMorningEnd = false;
    if (UIPanelManager* ui = UIPanelManager::Instantce.get())
        ui->ShowDayInformPanel(SelectDayBegginWords(), [] {
            // The panel manager is looked up again because this callback can run later, when the
            // one found above may be gone.
            if (UIPanelManager* u = UIPanelManager::Instantce.get())
                u->ShowBegginingInduction(
                    "全新的学年开始了，你将迎来一批新学生。；而你之前教过的所有学生的中考记录都会保存起来，随时可以查看。；"
                    "还有，你的菜地里的作物成长了不少，下班后记得去看看哦！；那么，来看看你的新同学吧！");
        });
    MorningSave();
}

// ---------------------------------------------------------------------------------------------
// Data tables of the students

void GameManager::LoadStudentType() {
    static const char* kFile = "StudentTypeSetting";
    auto doc = LoadXml(kFile);
    if (!doc) return;
    // New records are appended, so the warning below counts only what this call added.
    const size_t before = studentTypeList.size();
    for (const pugi::xml_node& group : SelectDescendants(*doc, "StudentType")) {
        XmlRecord g(kFile, "StudentType", group);
        g.Identify("Category", g.Attr("Category"));
        StudentTypeCategory category = g.AttrEnum<StudentTypeCategory>("Category");
        // A group that fails its report is skipped with all its types, since they take their
        // category from it.
        if (!g.Report()) continue;
        for (const pugi::xml_node& node : SelectDescendants(group, "Type")) {
            XmlRecord rec(kFile, "Type", node);
            StudentType t;
            t.studentTypeName = rec.Name("Name");
            t.Category = category;
            t.TypeLevel = rec.AttrInt("Level", -kQualityShareLimit, kQualityShareLimit);  // below or above the middle
            t.StudentTypeDescript = rec.Text("StudentTypeDescript");
            t.EffectText = rec.Text("EffectText");
            if (rec.Report()) studentTypeList.push_back(std::move(t));
        }
    }
    WarnIfNoRecords(kFile, studentTypeList.size() - before);
}

void GameManager::LoadStudentQuality() {
    static const char* kFile = "StudentQualitySetting";
    auto doc = LoadXml(kFile);
    if (!doc) return;
    const size_t before = QualityList.size();
    for (const pugi::xml_node& node : SelectDescendants(*doc, "StudentQuality")) {
        XmlRecord rec(kFile, "StudentQuality", node);
        // Each quality is one shared object: students drawn with it hold the same instance as
        // QualityList, so a change to it would show on all of them.
        auto q = std::make_shared<StudentQuality>();
        q->QualityName = rec.Name("QualityName");
        q->qualityType = rec.AttrEnum<StudentQualityType>("QualityType");
        // A quality adds to or takes from what a student is: the shares of learning and of the
        // day's mood, the event weight and the level may be negative. The mood anchor lies on the
        // mood's scale, and the chances add to a probability.
        q->知识获得量增加 = rec.Float("知识获得量增加", -kQualityShareLimit, kQualityShareLimit);
        // GetStudentQuality compares this with a whole number, and the levels it is asked for run
        // from -2 to 3. A quality with a fractional level, or one outside that range, is never
        // drawn by level.
        q->Level = rec.Float("Level", -kQualityShareLimit, kQualityShareLimit);
        q->坦诚概率 = rec.Float("坦诚概率", -1, 1);
        q->心情锚值 = rec.Float("心情锚值", 0, 100);
        q->心情增幅 = rec.Float("心情增幅", 0, 1);
        q->心情降幅 = rec.Float("心情降幅", 0, 1);
        q->事件影响率 = rec.Float("事件影响率", -kQualityShareLimit, kQualityShareLimit);
        q->心态 = rec.Float("心态", -kQualityShareLimit, kQualityShareLimit);
        q->自学能力 = rec.Float("自学能力", -kQualityShareLimit, kQualityShareLimit);
        q->QualityDescript = rec.Text("Descript");
        // One bad field drops the whole quality, so the list holds no half-read entries.
        if (rec.Report()) QualityList.push_back(std::move(q));
    }
    WarnIfNoRecords(kFile, QualityList.size() - before);
}

// ---------------------------------------------------------------------------------------------
// Class generation

int GameManager::FameLevel(int F) {
    // Levels cost more fame as they rise: 40 each below 200, then 60, 70 and 75. Each added
    // constant continues the count of the band before: 199 gives 4 and 200 gives 5, 619 gives 11
    // and 620 gives 12. Fame 500 gives 300 / 60 + 5 = 10.
    if (F < 200) return F / 40;
    if (F < 620) return (F - 200) / 60 + 5;
    if (F < 1180) return (F - 620) / 70 + 12;
    return (F - 1180) / 75 + 20;
}

// Gives six ranks, one per seat. Each starts from a random base of 0 to 2, with 1 the likeliest,
// and then L + 3 points are dealt out in turn from the first seat. Fame 500 means level 10 and 13
// points: two for each seat and a third for the first.
std::vector<StudentRank> GameManager::GetCurrentYearStudentRank() const {
    int fame = Player::Instance ? Player::Instance->Fame : 0;
    int L = FameLevel(fame);
    static const int kBase[] = {0, 1, 1, 1, 2};
    std::vector<int> ranks;
    for (int i = 0; i < 6; ++i) ranks.push_back(kBase[Rng().Range(0, 5)]);
    for (int k = 0; k < L + 3; ++k) ranks[static_cast<size_t>(k % 6)] += 1;
    std::vector<StudentRank> out;
    // With no fame only the first three seats get a point, so a base of 0 can remain; the clamp
    // lifts it to 1 and caps high fame at 6.
    for (int r : ranks) out.push_back(static_cast<StudentRank>(std::clamp(r, 1, 6)));
    return out;
}

// Draws one to three quality levels whose sum is the rank R. The count grows with the rank because
// a level is at most 3: one or two levels for rank 1, two or three for ranks 2 to 4, three from
// rank 5 up.
std::vector<int> GameManager::GetRandomQualityLevelList(int R) const {
    int n;
    if (R == 1)
        n = Rng().Range(1, 3);
    else if (R >= 5)
        n = 3;
    else
        n = Rng().Range(2, 4);
    static const int kLevels[] = {3, 2, 1, 0, -1, -2};
    std::vector<int> levels;
    for (int i = 0; i < n; ++i) levels.push_back(kLevels[Rng().Range(0, 6)]);
    // D is how far the sum lies above R. The passes move each level one step at a time towards D =
    // 0, spreading the correction while keeping every level within -2 to 3. For R = 4 and levels 3
    // and -1, D is -2: the 3 cannot rise, so -1 goes to 0 and, in the next pass, to 1, leaving 3
    // and 1.
    int D = -R;
    for (int v : levels) D += v;
    int passes = 0;
    while (D != 0) {
        // Stops the loop if the sum cannot be reached, as with an R above three times the number
        // of levels; the levels are then returned as they stand.
        if (passes == 101) {
            eng::Log::Error("无法跳出循环");
            break;
        }
        ++passes;
        for (int& v : levels) {
            if (D == 0) break;
            if (D > 0 && v >= -1) {
                v -= 1;
                D -= 1;
            } else if (D < 0 && v <= 2) {
                v += 1;
                D += 1;
            }
        }
    }
    return levels;
}

// A student holds at most one drawn quality of each type, and 特殊 qualities are never drawn by
// level.
bool GameManager::CheckQualityType(StudentQualityType type, const std::vector<std::shared_ptr<StudentQuality>>& sofar) const {
    if (type == StudentQualityType::特殊) return false;
    for (const auto& q : sofar)
        if (q && q->qualityType == type) return false;
    return true;
}

std::shared_ptr<StudentQuality> GameManager::GetStudentQuality(
    int level, const std::vector<std::shared_ptr<StudentQuality>>& sofar) const {
    std::vector<std::shared_ptr<StudentQuality>> candidates;
    // The exact float comparison works because small whole numbers are held exactly. 三好学生 is left
    // out by name, as GenerateQualities adds it through its gift pack.
    for (const auto& q : QualityList)
        if (q->Level == static_cast<float>(level) && CheckQualityType(q->qualityType, sofar) && q->QualityName != "三好学生")
            candidates.push_back(q);
    // No quality of this level has a type still free. The caller skips the null, so the student
    // ends up with fewer qualities and their sum no longer equals the rank.
    if (candidates.empty()) {
        eng::Log::Error("找不到对象" + std::to_string(level));
        return nullptr;
    }
    return candidates[Rng().Index(candidates.size())];
}

std::shared_ptr<StudentQuality> GameManager::GetStudentQualityByName(const std::string& name) const {
    for (const auto& q : QualityList)
        if (q->QualityName == name) return q;
    return nullptr;
}

std::vector<std::shared_ptr<StudentQuality>> GameManager::GenerateQualities(int rank) const {
    std::vector<std::shared_ptr<StudentQuality>> qualities;
    // The qualities chosen so far go into each draw, so a later level cannot repeat a type already
    // held.
    for (int level : GetRandomQualityLevelList(rank))
        if (auto q = GetStudentQuality(level, qualities)) qualities.push_back(std::move(q));
    // The gift quality comes on top of the drawn ones: its level is not counted in the rank's sum,
    // nor is its type checked against theirs.
    if (GiftPacks::State("三好学生") != 0) {
        bool has = std::any_of(qualities.begin(), qualities.end(), [](auto& q) { return q->QualityName == "三好学生"; });
        if (!has)
            if (auto gift = GetStudentQualityByName("三好学生")) qualities.push_back(std::move(gift));
    }
    return qualities;
}

// True means the name is already taken in the class.
bool GameManager::CheckStudentName(const std::string& name) const {
    return std::any_of(StudentList.begin(), StudentList.end(), [&](auto& s) { return s->StudentName == name; });
}

// Girls and boys have separate picture sets, so the same number counts as taken only within one
// sex.
bool GameManager::CheckStudentPortraitNo(int number, Sex sex) const {
    return std::any_of(StudentList.begin(), StudentList.end(),
                       [&](auto& s) { return s->PortraitNo == number && s->sex == sex; });
}

std::string GameManager::GenerateStudentName(Sex sex) const {
    const auto& pool = NamePool(sex);
    std::string name = pool[Rng().Index(pool.size())];
    int tests = 0;
    // Redraws while the name is taken. After 101 taken names in a row the last one is kept, so a
    // duplicate is possible but the loop always ends.
    while (CheckStudentName(name)) {
        if (++tests >= 101) {
            eng::Log::Error("无法跳出循环");
            break;
        }
        name = pool[Rng().Index(pool.size())];
    }
    return name;
}

int GameManager::GenerateStudentPortraitNo(Sex sex) const {
    // The upper bound is exclusive, so portraits run from 1 to 89. The search gives up as the name
    // search does, keeping a number already in use.
    int number = Rng().Range(1, 90);
    int tests = 0;
    while (CheckStudentPortraitNo(number, sex)) {
        if (++tests >= 101) {
            eng::Log::Error("无法跳出循环");
            break;
        }
        number = Rng().Range(1, 90);
    }
    return number;
}

void GameManager::GenerateStudent() {
    std::vector<StudentRank> ranks = GetCurrentYearStudentRank();
    // Cleared before any name or portrait is drawn, so these need to differ only within the new
    // class.
    StudentList.clear();
    bool specialPlaced = false;
    // Seats a named S-rank student with portrait number 0, which the random draw never gives. The
    // rank meant for that seat goes unused, and the flag stops a second special student in the
    // same class.
    auto special = [&](bool amuzai) {
        auto qualities = GenerateQualities(static_cast<int>(StudentRank::S));
        StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::S, 0, amuzai ? "阿木仔" : "团团妹",
                                                            amuzai ? Sex::男 : Sex::女, std::move(qualities)));
        specialPlaced = true;
    };
    for (size_t i = 0; i < 6; ++i) {
        if (!specialPlaced) {
            // Year 1 always seats 阿木仔 first and year 3 团团妹. In other years each seat rolls 0 to 99
            // until one of them is placed: 0 to 3 gives 阿木仔, 5 to 7 gives 团团妹, and the rest, 4
            // included, an ordinary student. That is 7% a seat, or about 35% for a class of six.
            int year = Timer.AbsuluteYear;
            if (year == 1 || year == 3) {
                special(year == 1);
                continue;
            }
            int r = Rng().Range(0, 100);
            if (r <= 3) {
                special(true);
                continue;
            }
            if (r >= 5 && r <= 7) {
                special(false);
                continue;
            }
        }
        StudentRank rank = ranks[i];
        auto qualities = GenerateQualities(static_cast<int>(rank));
        Sex sex = Rng().Value() < 0.5f ? Sex::女 : Sex::男;
        std::string name = GenerateStudentName(sex);
        int portrait = GenerateStudentPortraitNo(sex);
        // The student joins the list before the next seat is drawn, which is how the next name and
        // portrait are kept different.
        StudentList.push_back(std::make_shared<StudentInfo>(rank, portrait, std::move(name), sex, std::move(qualities)));
    }
}

// ---------------------------------------------------------------------------------------------
// Sprites

std::shared_ptr<eng::Sprite> GameManager::GetStudentPortrait(const StudentInfo& student) {
    return eng::Resources::LoadSprite(StudentPortraitPath(student));
}

// Sex and number form the file name, so a girl with portrait 12 gives
// "ArtsResources/StudentFace/Girl12". StudentFigurePath uses the same number, so face and figure
// stay a pair.
std::string GameManager::StudentPortraitPath(const StudentInfo& student) {
    return std::string(student.sex == Sex::女 ? "ArtsResources/StudentFace/Girl" : "ArtsResources/StudentFace/Boy") +
           std::to_string(student.PortraitNo);
}

std::string GameManager::StudentFigurePath(const StudentInfo& student) {
    return std::string(student.sex == Sex::女 ? "ArtsResources/StudentFigure/Girl" : "ArtsResources/StudentFigure/Boy") +
           std::to_string(student.PortraitNo);
}

std::shared_ptr<eng::Sprite> GameManager::GetStudentPortrait(const std::string& name) {
    return eng::Resources::LoadSprite("ArtsResources/StudentFace/" + name);
}

std::shared_ptr<eng::Sprite> GameManager::GetGoodImg(const std::string& goodName) {
    return eng::Resources::LoadSprite("ArtsResources/GoodImg/" + goodName);
}

// ---------------------------------------------------------------- saves

std::string GameManager::SaveFailureText(int errorNumber) {
    // Expects an errno value. A full disk, an exceeded quota and a file that is too large share
    // one message, as do the permission errors and a read-only file system.
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return "存档失败：存储空间不足";
        case EACCES:
        case EPERM:
        case EROFS: return "存档失败：没有写入存档的权限";
        default: return "存档失败：存档没能写入";
    }
}

// A setting that is not in the list counts as switched on.
bool GameManager::GetGameSetting(const std::vector<GameSettings>& settings, const std::string& name) {
    for (const auto& s : settings)
        if (s.SettingName == name) return s.SettingBool;
    return true;
}

// Tells a missing save from one that does not load: the first reports "missing", the second
// whatever the loader wrote. The save is loaded in full and then discarded, and `error` may be
// null.
bool GameManager::ProbeSave(std::string* error) {
    if (!GameSaver::CurrentPresent()) {
        if (error) *error = "missing";
        return false;
    }
    return GameSaver::Load(error) != nullptr;
}

// Reads only the mark in the preferences, not the save itself; ProbeSave is the check that opens
// the save.
bool GameManager::Check有存档() { return eng::Prefs::GetInt("有存档1", 0) == 1; }
void GameManager::Set有存档() { eng::Prefs::SetInt("有存档1", 1); }

// Clears the mark and leaves the save data alone. A 乡村支教 pack in state 0 stays there, while any
// other state is set back to 1.
void GameManager::Cancel有存档() {
    eng::Prefs::SetInt("有存档1", 0);
    if (GiftPacks::State("乡村支教") != 0) GiftPacks::SetState("乡村支教", 1);
}

}  // namespace game
