// The letters: the loader of "LetterSetting" with its builders and rules, the letter state and the
// schedule that lays a letter on the office windowsill at the start of a day.
#include <algorithm>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "core/LetterCommander.h"
#include "village/LetterRules.h"
#include "core/Reply.h"
#include "core/Writer.h"

namespace game {

namespace letters {

// Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character are all above
// the ASCII range and never equal a space, line feed or tab.
std::string CleanText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\t') out += c;
    return out;
}

std::vector<std::string> Columns(const std::string& text) { return eng::utf8::Split(text, "；"); }

// Counts characters and not bytes: "永远滴" is 3 here, though it takes 9 bytes. The column limit
// depends on this.
int CharCount(const std::string& text) { return static_cast<int>(eng::utf8::Length(text)); }

int SchoolSum(const std::vector<StudentMiddleExamResult>& graduates) {
    // No graduates give 0, which NewClassLetter answers with the bad greeting.
    int sum = 0;
    for (const auto& g : graduates) sum += static_cast<int>(g.school);
    return sum;
}

const char* NewClassLetter(int s) {
    // The bounds belong to the lower grade: 61 is good, 60 and 41 are middle, 40 is bad.
    if (s > 60) return kNewClassGood;
    if (s > 40) return kNewClassMiddle;
    return kNewClassBad;
}

// R is the sum of the ranks. With ten results, R = 40 gives 20 > 40 false and 100 <= 120 true, so
// good; R = 30 fails both tests, so middle; R = 15 gives 20 > 15, so bad. Whole numbers keep the
// exact bounds free of rounding.
const char* NewYearLetter(const std::vector<ExamResult>& results) {
    // x = 5n / R, compared in whole numbers: x > 2.5 is 2n > R, x <= 1.5 is 10n <= 3R.
    long n = static_cast<long>(results.size());
    long r = 0;
    for (const auto& e : results) r += static_cast<int>(e.examRank);
    // Leaves early when there is no average to speak of. Without this, results whose ranks sum to
    // 0 would pass the next test and be graded bad.
    if (n == 0 || r <= 0) return kNewYearGood;
    if (2 * n > r) return kNewYearBad;
    if (10 * n <= 3 * r) return kNewYearGood;
    return kNewYearMiddle;
}

namespace {
// A reward only gives: its amounts are whole numbers of 0 or more.
bool WholeNumber(const std::string& text) {
    // Text that does not parse as an int gives no value and counts as a fault, the same as a
    // negative number.
    const std::optional<int> n = ParseXmlInt(text);
    return n && *n >= 0;
}
}  // namespace

std::string RewardFault(const std::string& reward) {
    // "无" is valid only as the whole string. As one item in a list it has no "：" and is refused
    // below.
    if (reward == "无") return {};
    if (reward.empty()) return "is empty (\"无\" means none)";
    // The first fault found is returned. Empty parts are kept by the split, so a trailing "；"
    // leaves an empty item that is refused as well.
    for (const std::string& item : Columns(reward)) {
        auto kv = eng::utf8::Split(item, "：");
        if (kv.size() != 2 || kv[0].empty()) return "has the item \"" + item + "\" without its \"：\"";
        if (kv[0] == "物品") {
            // For example "物品：笔，2" splits into "物品" and "笔，2", and the second part into the name
            // "笔" and the amount "2".
            auto goods = eng::utf8::Split(kv[1], "，");
            if (goods.size() != 2 || goods[0].empty() || !WholeNumber(goods[1]))
                return "has the goods \"" + kv[1] + "\" without a name, \"，\" and an amount of 0 or more";
        } else if (!WholeNumber(kv[1])) {
            return "has the amount \"" + kv[1] + "\" that is no whole number of 0 or more";
        }
    }
    return {};
}

// The accepted forms must match what CheckLetterCondition can evaluate. A key added in one place
// has to be added in the other.
std::string ConditionFault(const std::string& condition) {
    if (condition == "无") return {};
    auto kv = eng::utf8::Split(condition, "：");
    // Also catches the empty string and a text with more than one "：".
    if (kv.size() != 2) return "has no \"：\" between its key and number";
    if (kv[0] != "名气" && kv[0] != "日期") return "has an unknown key";
    if (!WholeNumber(kv[1])) return "has a number that is no whole number";
    return {};
}

}  // namespace letters

using namespace letters;

// ---------------------------------------------------------------- the letter state

LetterCommander::LetterCommander(const std::vector<Writer>& writers) {
    // Progress starts at 1, so a writer's first main line letter must have Order 1 to be found by
    // SendTodayLetter.
    for (const Writer& w : writers) letterProcessRecordList.push_back({w.WriterName, 1});
}

// Moves the writer on to the next Order. A name without a record changes nothing.
void LetterCommander::MakeLetterProcess(const std::string& writerName) {
    for (auto& r : letterProcessRecordList)
        if (r.WriterName == writerName) ++r.MainLineRecord;
}

bool LetterCommander::CheckRandomLetter(const std::string& letterName) const {
    return std::find(RandomLetterThatHadSend.begin(), RandomLetterThatHadSend.end(), letterName) != RandomLetterThatHadSend.end();
}

void LetterCommander::RecordRandomLetter(const std::string& letterName) { RandomLetterThatHadSend.push_back(letterName); }

// Adds records for writers the state does not know yet, starting at 1. Writers already known keep
// their progress, so calling it again with the same list adds nothing.
void LetterCommander::AddMissingWriters(const std::vector<Writer>& writers) {
    for (const Writer& w : writers) {
        bool known = std::any_of(letterProcessRecordList.begin(), letterProcessRecordList.end(),
                                 [&](const LetterProcessRecord& r) { return r.WriterName == w.WriterName; });
        if (!known) letterProcessRecordList.push_back({w.WriterName, 1});
    }
}

// Picks at most one source of letters a day, in a fixed order: the greeting of a special day, then
// the waiting follow-up to an answer, then a chance of an ordinary letter.
void LetterCommander::ArrangeTodayLetter() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    if (!d || !gm) return;
    ClassEventManager* events = ClassEventManager::Instance.get();
    switch (gm->Timer.GetCurrentDayTimeProcess()) {
        case TimeProcess::第一年第一天:
            d->SendLetterByName(kFoundation, kFirstDay);
            return;
        case TimeProcess::新游戏第一天:
            // Without a ClassEventManager the sum is 0, which selects the bad greeting.
            d->SendLetterByName(kFoundation, NewClassLetter(events ? SchoolSum(events->studentMiddleExamResultList) : 0));
            return;
        case TimeProcess::新学年第一天:
            d->SendLetterByName(kFoundation, events ? NewYearLetter(events->examResults) : kNewYearGood);
            return;
        // No letter on the exam day. As on the greeting days, a waiting follow-up is not touched
        // and stays for the next ordinary morning.
        case TimeProcess::中考日:
            return;
        default:
            break;
    }
    if (HasLetterOuside) {
        // The slot and its flag are cleared before sending, so the follow-up is delivered once.
        std::shared_ptr<Letter> waiting = std::move(OutsideLetter);
        OutsideLetter = nullptr;
        HasLetterOuside = false;
        if (waiting) d->SendLetter(std::move(waiting));
        // A follow-up takes the place of the day's random chance, so both never come on the same
        // morning.
        return;
    }
    if (eng::Random::Global().Value() < kOrdinaryDayChance) d->SendTodayLetter();
}

// ---------------------------------------------------------------- the loader

namespace {
const char* kFile = "LetterSetting";

// The cleaned text of a child; a missing child marks the record.
std::string CleanChild(XmlRecord& rec, const pugi::xml_node& element, const char* child) {
    // Only a missing element is a fault here. One that is present but empty passes and gives an
    // empty text.
    if (!element.child(child)) {
        rec.Refuse(std::string("element ") + child, "", "is missing");
        return {};
    }
    return CleanText(InnerText(element.child(child)));
}

std::optional<bool> ReplyFlag(XmlRecord& rec, const pugi::xml_node& element) {
    // In pugixml a missing attribute reads as an empty string, so it takes the same path as a
    // badly written one.
    std::string text = element.attribute("Reply").value();
    auto flag = ParseXmlBool(text);
    if (!flag) rec.Refuse("attribute Reply", text, "is not True or False");
    return flag;
}

// The rules the panel needs of a body: no more columns than the paper holds, no column longer
// than the paper is tall.
void CheckColumns(XmlRecord& rec, const char* what, const std::vector<std::string>& columns, int room) {
    // For a body the room is 8 columns, so a ninth part is refused. The display loops would
    // silently drop that part.
    if (static_cast<int>(columns.size()) > room)
        rec.Refuse(what, std::to_string(columns.size()) + " columns", "is more than the letter paper's " + std::to_string(room));
    for (const auto& c : columns)
        if (CharCount(c) > kColumnChars)
            rec.Refuse(what, c, "is longer than a column's " + std::to_string(kColumnChars) + " characters");
}

// The reward rules of every letter: a known form, and none of its own on a letter that asks for
// a reply (its reward could never be taken: a letter answered is sent, not closed).
void CheckReward(XmlRecord& rec, const Letter& letter) {
    // A letter without a reward value is treated as "无" and passes both checks.
    const std::string reward = letter.Reward.value_or("无");
    if (std::string fault = RewardFault(reward); !fault.empty()) rec.Refuse("element Reward", reward, fault);
    if (letter.IsReply && reward != "无") rec.Refuse("element Reward", reward, "is given by a letter that asks for a reply");
}

thread_local XmlRecord* current = nullptr;  // the record of the letter being built

// The record a builder marks: the letter's that the loader walks, or, for a builder called on
// its own, one of the builder's that is reported when it ends.
class RecordScope {
public:
    // The own record is always built, but it is used only when no other scope is open. Builders
    // nested inside MainLetterMaker find current already set and mark that letter's record
    // instead.
    RecordScope(const std::string& writer, const pugi::xml_node& element)
        : own_(kFile, std::string("Writer ") + writer, element), outer_(!current) {
        if (outer_) current = &own_;
    }
    ~RecordScope() {
        // A nested scope leaves everything to the outermost one, so a letter with all its replies
        // is reported once.
        if (!outer_) return;
        // Must be cleared when the outermost scope ends. Otherwise the next builder would mark a
        // record that no longer exists.
        current = nullptr;
        own_.Report();
    }
    XmlRecord& rec() { return *current; }

private:
    XmlRecord own_;
    bool outer_;
};
}  // namespace

void DialogeManeger::LoadLetter() {
    Writers.clear();
    auto doc = LoadXmlDocument(kFile);
    if (doc) LoadLetter(*doc);
    // Covers a document that could not be loaded: the commander then matches the empty writer
    // list. Loading replaces all letter progress, so any state to be kept has to be put back
    // afterwards.
    letterCommander = LetterCommander(Writers);
}

void DialogeManeger::LoadLetter(const pugi::xml_document& doc) {
    Writers.clear();
    size_t letters = 0;
    for (const pugi::xml_node& w : SelectDescendants(doc, "Writer")) {
        Writer writer;
        writer.WriterName = w.attribute("Name").value();
        const std::string call = w.attribute("Call").value();
        for (const pugi::xml_node& child : w.children()) {
            if (child.type() != pugi::node_element) continue;  // comments and loose text are no letters
            // The letter's builder reports its faults and gives none for a letter it refuses.
            if (auto letter = MainLetterMaker(child, writer.WriterName, call)) writer.LetterList.push_back(std::move(letter));
        }
        // Counts accepted letters only, so a file whose letters were all refused leads to the same
        // warning check as an empty one.
        letters += writer.LetterList.size();
        // A writer is kept even with no accepted letter, and so still gets a progress record.
        Writers.push_back(std::move(writer));
    }
    WarnIfNoRecords(kFile, letters);
    letterCommander = LetterCommander(Writers);
}

std::shared_ptr<MainLetter> DialogeManeger::MainLetterMaker(const pugi::xml_node& element, const std::string& writerName,
                                                            const std::string& call) {
    // The scope has to come first and live to the end of the function: the reply, option and
    // follow-up builders called below mark their faults in its record.
    RecordScope scope(writerName, element);
    XmlRecord& rec = scope.rec();
    auto letter = std::make_shared<MainLetter>();
    letter->letterName = rec.Name("LetterName");
    letter->letterType = rec.AttrEnum<LetterType>("LetterType");
    letter->Order = rec.AttrInt("Order");
    // The fallback to false only lets the build go on, so that further faults can be found. The
    // record is already marked and the letter will be refused.
    letter->IsReply = ReplyFlag(rec, element).value_or(false);
    letter->Condition = rec.Attr("Condition");
    if (std::string fault = ConditionFault(letter->Condition); !fault.empty())
        rec.Refuse("attribute Condition", letter->Condition, fault);
    letter->Writer = writerName;
    letter->Call = call;
    letter->Content = CleanChild(rec, element, "Content");
    CheckColumns(rec, "element Content", Columns(letter->Content), kBodyColumns);
    // Reply is both an attribute, the flag read above, and a child element with the answer. A
    // missing child is passed on as an empty node, which ReplyMaker refuses.
    if (letter->IsReply) letter->reply = ReplyMaker(element.child("Reply"), writerName, call);
    letter->Reward = rec.Text("Reward");
    CheckReward(rec, *letter);
    // A fault at any depth, even in the follow-up letter of one option, refuses the whole main
    // letter, because all its builders share this record.
    return rec.Ok() ? letter : nullptr;
}

// Builds the follow-up letter of a reply option. It may ask for a reply itself, so this method,
// ReplyMaker and ReplyOptionMaker call each other as deep as the data is nested.
std::shared_ptr<Letter> DialogeManeger::LetterMaker(const pugi::xml_node& element, const std::string& writerName,
                                                    const std::string& call) {
    RecordScope scope(writerName, element);
    XmlRecord& rec = scope.rec();
    if (!element) {
        rec.Refuse("element Letter", "", "is missing");
        return nullptr;
    }
    auto letter = std::make_shared<Letter>();
    letter->Writer = writerName;
    letter->Call = call;
    letter->IsReply = ReplyFlag(rec, element).value_or(false);
    letter->Content = CleanChild(rec, element, "Content");
    CheckColumns(rec, "element Content", Columns(letter->Content), kBodyColumns);
    if (letter->IsReply) letter->reply = ReplyMaker(element.child("Reply"), writerName, call);
    letter->Reward = rec.Text("Reward");
    CheckReward(rec, *letter);
    // Returned even with faults marked. The decision to drop it lies with MainLetterMaker, which
    // tests the shared record at the end.
    return letter;
}

std::shared_ptr<Reply> DialogeManeger::ReplyMaker(const pugi::xml_node& element, const std::string& writerName,
                                                  const std::string& call) {
    RecordScope scope(writerName, element);
    XmlRecord& rec = scope.rec();
    if (!element) {
        rec.Refuse("element Reply", "", "is missing");
        return nullptr;
    }
    auto reply = std::make_shared<Reply>();
    reply->ContentAhead = CleanChild(rec, element, "ContentAhead");
    for (const pugi::xml_node& o : SelectDescendants(element, "Option"))
        if (auto option = ReplyOptionMaker(o, writerName, call)) reply->ReplyOptions.push_back(std::move(option));
    // ContentBehind is optional, so its absence is not marked as a fault.
    if (element.child("ContentBehind")) reply->ContentBehind = CleanText(InnerText(element.child("ContentBehind")));
    // Every button gets an option, and the answer (its opening and the chosen text) fits the paper.
    if (static_cast<int>(reply->ReplyOptions.size()) < kReplyButtons)
        rec.Refuse("element Reply", std::to_string(reply->ReplyOptions.size()) + " options",
                   "is fewer than the " + std::to_string(kReplyButtons) + " reply buttons");
    // The opening and the chosen text share the body columns. An opening of 3 columns leaves 8 - 3
    // = 5 for each option.
    const int ahead = static_cast<int>(Columns(reply->ContentAhead).size());
    CheckColumns(rec, "element ContentAhead", Columns(reply->ContentAhead), kBodyColumns);
    for (const auto& option : reply->ReplyOptions)
        CheckColumns(rec, "element Option Content", Columns(option->Content), kBodyColumns - ahead);
    return reply;
}

std::shared_ptr<ReplyOption> DialogeManeger::ReplyOptionMaker(const pugi::xml_node& element, const std::string& writerName,
                                                              const std::string& call) {
    RecordScope scope(writerName, element);
    XmlRecord& rec = scope.rec();
    auto option = std::make_shared<ReplyOption>();
    option->OptionName = element.attribute("OptionName").value();
    // An empty name is refused like a missing one, as it would give a button without a label.
    if (option->OptionName.empty()) rec.Refuse("attribute OptionName", "", "is missing");
    option->Content = CleanChild(rec, element, "Content");
    // The follow-up is required: an option without a Letter element marks the record and so
    // refuses the main letter it belongs to.
    option->letter = LetterMaker(element.child("Letter"), writerName, call);
    return option;
}

// ---------------------------------------------------------------- the schedule

LetterProcessRecord* DialogeManeger::GetLetterProcessRecord(const std::string& writerName) {
    for (auto& r : letterCommander.letterProcessRecordList)
        if (r.WriterName == writerName) return &r;
    eng::Log::Error("somethingWrong");
    return nullptr;
}

bool DialogeManeger::CheckLetterCondition(const std::string& condition) const {
    if (condition == "无") return true;
    auto kv = eng::utf8::Split(condition, "：");
    // A malformed condition gives no number, skips both keys and ends in the error below as not
    // met.
    auto n = kv.size() == 2 ? ParseXmlInt(kv[1]) : std::nullopt;
    if (n && kv[0] == "名气") {
        Player* p = Player::Instance.get();
        // The bound itself counts: "名气：50" is met from a Fame of exactly 50. Without a player the
        // condition is not met.
        return p && p->Fame >= *n;
    }
    if (n && kv[0] == "日期") {
        GameManager* gm = GameManager::Instance.get();
        return gm && gm->Timer.AbsoluteDay >= *n;
    }
    eng::Log::Error("无此词条！");
    return false;
}

// Looks through the writers in file order for a main line letter that is due, and sends the first
// one found. Only when there is none does it draw from the random letters gathered on the way.
void DialogeManeger::SendTodayLetter() {
    std::vector<std::shared_ptr<MainLetter>> pool;
    for (const Writer& w : Writers) {
        LetterProcessRecord* record = GetLetterProcessRecord(w.WriterName);
        for (const auto& letter : w.LetterList) {
            if (letter->letterType == LetterType::主线) {
                // The Order must equal the writer's record exactly. After letter 1 is sent the
                // record is 2, and if no letter has Order 2 that writer's main line stops there.
                if (record && letter->Order == record->MainLineRecord && CheckLetterCondition(letter->Condition)) {
                    SendLetter(letter);
                    // Progress moves on only when the letter is sent, so one whose condition is
                    // not met yet is tried again on a later day.
                    letterCommander.MakeLetterProcess(w.WriterName);
                    return;
                }
            } else if (letter->letterType == LetterType::随机) {
                // Sent letters are known by name alone, without the writer. Random letters that
                // share a name also share the mark, even between writers.
                if (!letterCommander.CheckRandomLetter(letter->letterName)) pool.push_back(letter);
            }
        }
    }
    // The pool must hold something before the draw. It is empty once the random letters have all
    // been sent.
    if (pool.empty()) {
        eng::Log::Debug("没有信件了");
        return;
    }
    const auto& drawn = eng::Random::Global().Pick(pool);
    SendLetter(drawn);
    // Keeps the letter out of later pools, so a random letter is not drawn a second time.
    letterCommander.RandomLetterThatHadSend.push_back(drawn->letterName);
}

// Sends by name without looking at Order, Condition or progress, which is how the fixed greetings
// go out. The search does not stop at a match, and a name that is not found sends nothing.
void DialogeManeger::SendLetterByName(const std::string& writerName, const std::string& letterName) {
    for (const Writer& w : Writers) {
        if (w.WriterName != writerName) continue;
        for (const auto& letter : w.LetterList)
            if (letter->letterName == letterName) SendLetter(letter);
    }
}

void DialogeManeger::SendLetter(std::shared_ptr<Letter> letter) {
    if (!letter) return;
    // The shared pointer is stored, so the entry here and the one in the writer's list are the
    // same letter object.
    TodayLettersStack.push_back(std::move(letter));
    eng::Log::Debug("今日信件：" + std::to_string(TodayLettersStack.size()));
}

void DialogeManeger::GenerateReplyLetter(std::shared_ptr<Letter> letter) {
    // The flag is set before the move, because the pointer is null afterwards. There is one slot:
    // a new follow-up replaces one still waiting, and a null letter empties it.
    letterCommander.HasLetterOuside = letter != nullptr;
    letterCommander.OutsideLetter = std::move(letter);
}

}  // namespace game
