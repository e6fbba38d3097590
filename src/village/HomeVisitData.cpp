// The loaders of the doorstep events, the parents' questions and the outdoor games, which the
// class-event manager keeps for the village; and the draw of a talk's questions.
#include "core/LoadXml.h"
#include "engine/Log.h"
#include "core/ClassEventManager.h"
#include "ui/RandomTool.h"
#include "core/HomeVisitRules.h"

namespace game {

using eng::Log;

namespace {
const char* kWaitingFile = "WaitingEventSetting";
const char* kVisitFile = "VisitEventSetting";
const char* kOutsideFile = "OutsideActivitySetting";
}  // namespace

// Appends the file's doorstep events to into and leaves out those that fail a check. Later checks
// ask rec.Ok() first, so a record already broken is not judged further and its first fault is the
// one told. The two readers below follow the same pattern.
void ReadWaitingEvents(const std::string& file, std::vector<WaitingEvent>& into) {
    auto doc = LoadXmlDocument(file);
    if (!doc) return;
    const size_t before = into.size();
    int index = 0;
    for (const pugi::xml_node& n : SelectDescendants(*doc, "WaitingEvent")) {
        XmlRecord rec(file, "WaitingEvent", n);
        // A waiting event has no name, so messages point to it by its place in the file. Broken
        // events are counted too, so the third element is #3 even if the second was refused.
        rec.Identify("#", std::to_string(++index));
        WaitingEvent e;
        e.Content = rec.Text("Content");
        e.eventType = rec.Enum<EventType>("EventType");
        if (rec.Ok() && e.Content.empty()) rec.Reject("element Content", "", "is empty");
        // Options are read for 坏 alone; an event of another type keeps an empty list even if its
        // element holds some.
        if (rec.Ok() && e.eventType == EventType::坏) {
            for (const pugi::xml_node& o : SelectDescendants(n, "WaitingOption")) {
                XmlRecord orec(file, "WaitingOption", o);
                WaitingOption opt;
                opt.OptionContent = orec.Attr("Content");
                opt.OptionEffectContent = orec.Text("OptionEffectContent");
                opt.OptionEffect = orec.Text("OptionEffect");
                opt.OptionConsum = orec.Int("OptionConsum", 0, XmlRecord::kDataNumberLimit);
                // Filled just to prove that the text can be parsed; the event keeps OptionEffect
                // as text.
                WaitingEffect effect;
                if (orec.Ok() && opt.OptionContent.empty()) orec.Reject("attribute Content", "", "is empty");
                if (orec.Ok() && opt.OptionConsum < 0) orec.Reject("element OptionConsum", std::to_string(opt.OptionConsum), "is below 0");
                if (orec.Ok() && !ParseWaitingEffect(opt.OptionEffect, effect))
                    orec.Reject("element OptionEffect", opt.OptionEffect, "is not 无, 信任值：N or 物品：name，n");
                if (!orec.Ok()) {
                    // The option's fault is passed up to the event, which is then dropped whole; a
                    // bad moment with one answer missing could not fill the box.
                    rec.Reject("WaitingOption", opt.OptionContent, "is broken: " + orec.Error());
                    break;
                }
                e.waitingOptions.push_back(std::move(opt));
            }
            // The doorstep box has two option buttons: a bad moment offers exactly two answers.
            if (rec.Ok() && e.waitingOptions.size() != static_cast<size_t>(kWaitingOptionSlots))
                rec.Reject("WaitingOption count", std::to_string(e.waitingOptions.size()),
                           "is not the box's " + std::to_string(kWaitingOptionSlots) + " buttons");
        }
        if (rec.Report()) into.push_back(std::move(e));
    }
    // into may hold earlier events, so the difference counts those of this call.
    WarnIfNoRecords(file, into.size() - before);
}

void ReadVisitEvents(const std::string& file, std::vector<VisitEvent>& into) {
    auto doc = LoadXmlDocument(file);
    if (!doc) return;
    const size_t before = into.size();
    for (const pugi::xml_node& n : SelectDescendants(*doc, "VisitEvent")) {
        XmlRecord rec(file, "VisitEvent", n);
        VisitEvent e;
        e.VisitEventType = rec.Name("VisitEventType");
        e.VisitEventContent = rec.Text("Content");
        // Record whether a right and a wrong answer were seen; which of them is required depends
        // on the kind of question.
        bool yes = false, no = false;
        for (const pugi::xml_node& r : SelectDescendants(n, "VisitEventResponse")) {
            XmlRecord rr(file, "VisitEventResponse", r);
            VisitEventResponse a;
            a.OptionContent = rr.Text("OptionContent");
            a.OptionEffect = rr.Bool("OptionEffect");
            a.ResponseRight = rr.Text("ResponseRight");
            a.ResponseFalse = rr.Text("ResponseFalse");
            a.Effect = rr.Text("Effect");
            int mood = 0;
            // mood is a throwaway: the parse proves the format and range, and the response keeps
            // the text.
            if (rr.Ok() && !ParseVisitEffect(a.Effect, mood)) rr.Reject("element Effect", a.Effect, "is not 无 or 心情：N with N from -100 to 100");
            if (!rr.Ok()) {
                rec.Reject("VisitEventResponse", a.OptionContent, "is broken: " + rr.Error());
                break;
            }
            (a.OptionEffect ? yes : no) = true;
            e.ResponseList.push_back(std::move(a));
        }
        const size_t count = e.ResponseList.size();
        if (rec.Ok() && (count < 2 || count > static_cast<size_t>(kVisitAnswerSlots)))
            rec.Reject("VisitEventResponse count", std::to_string(count),
                       "is not 2 to the talk box's " + std::to_string(kVisitAnswerSlots) + " answer buttons");
        // A fact question needs a "yes" and a "no"; any other question one right answer at least.
        if (rec.Ok() && IsFactQuestion(e.VisitEventType) && !(yes && no))
            rec.Reject("VisitEventResponse", "", "of a fact question must say both yes (True) and no (False)");
        // A wrong answer is not required here: two answers that are both True pass, while the same
        // pair in a fact question is refused above.
        if (rec.Ok() && !IsFactQuestion(e.VisitEventType) && !yes)
            rec.Reject("VisitEventResponse", "", "has no right answer (OptionEffect True)");
        if (rec.Report()) into.push_back(std::move(e));
    }
    WarnIfNoRecords(file, into.size() - before);
}

void ReadOutsideActivities(const std::string& file, std::vector<OutsideActivity>& into) {
    auto doc = LoadXmlDocument(file);
    if (!doc) return;
    const size_t before = into.size();
    for (const pugi::xml_node& n : SelectDescendants(*doc, "Activity")) {
        XmlRecord rec(file, "Activity", n);
        OutsideActivity a;
        a.ActivityName = rec.Name("Name");
        a.ActionConsum = rec.AttrInt("ActionConsum");
        a.MatetialConsum = rec.AttrInt("MaterialConsum");
        // The name must be an entry of OutsideActivityType; LoadOutsideActivitySetting checks the
        // other direction.
        if (rec.Ok() && !ParseEnum<OutsideActivityType>(a.ActivityName))
            rec.Reject("attribute Name", a.ActivityName, "is not one of the four outdoor games");
        // A cost of 0 is allowed. The message shows the smaller cost, which is sure to be a
        // negative one: for 3 and -2 it says -2.
        if (rec.Ok() && (a.ActionConsum < 0 || a.MatetialConsum < 0))
            rec.Reject("a cost", std::to_string(std::min(a.ActionConsum, a.MatetialConsum)), "is below 0");
        struct List {
            const char* element;
            std::vector<std::string>* lines;
        };
        // The three lists obey the same rules, so each element name is paired with its target
        // vector. The pointers lead into a, which must not be moved before this loop is done.
        for (List l : {List{"NormalResults", &a.NormalResults}, List{"GoodResults", &a.GoodResults}, List{"BadResults", &a.BadResults}}) {
            if (!rec.Ok()) break;
            auto found = SelectDescendants(n, l.element);
            if (found.empty()) {
                rec.Reject(std::string("element ") + l.element, "", "is missing");
                break;
            }
            // Walks the children of the first element of that name, one node at a time, so that
            // text between the outcomes is noticed and refused instead of being skipped.
            for (pugi::xml_node c = found.front().first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_comment) continue;
                if (c.type() != pugi::node_element) {
                    rec.Reject(std::string("element ") + l.element, c.value(), "holds text where an outcome element belongs");
                    break;
                }
                // A missing Content gives an empty line, which the check below refuses for its
                // empty text.
                std::string line = c.attribute("Content").as_string(""), text, key;
                int mood = 0;
                // An outcome is its text, "；", and one effect item "key：value".
                if (!SplitOutsideResult(line, text, key, mood) || text.empty()) {
                    rec.Reject(std::string("outcome of ") + l.element, line, "is not text；心情：N");
                    break;
                }
                // The whole line is stored; text, key and mood served the check alone.
                l.lines->push_back(line);
            }
            // Also catches an element that holds nothing but comments.
            if (rec.Ok() && l.lines->empty()) rec.Reject(std::string("element ") + l.element, "", "holds no outcome");
        }
        if (rec.Report()) into.push_back(std::move(a));
    }
    WarnIfNoRecords(file, into.size() - before);
}

// ---- the class-event manager's home-visit and outdoor tables

void ClassEventManager::LoadWaitingEvent() {
    ReadWaitingEvents(kWaitingFile, waitingEventList);
}

void ClassEventManager::LoadVisitEvent() { ReadVisitEvents(kVisitFile, visitEventList); }

void ClassEventManager::LoadOutsideActivitySetting() {
    ReadOutsideActivities(kOutsideFile, OutsideActivityList);
    // The reader proved that each record names a known game; this loop looks for games without a
    // record. A gap is logged and loading goes on, so GetOutsideActivity returns null for that
    // game.
    for (const auto& e : EnumTable<OutsideActivityType>::entries) {
        bool there = false;
        for (const auto& a : OutsideActivityList) there = there || a.ActivityName == e.name;
        if (!there) Log::Error(std::string("data file XmlSetting/") + kOutsideFile + " has no game " + std::string(e.name));
    }
}

// The drawn events are copied, so the talk keeps its questions whatever happens to visitEventList
// afterwards.
std::vector<VisitEvent> ClassEventManager::GetVisitEvent() const {
    std::vector<VisitEvent> out;
    for (int i : RandomTool::RandomOutFromList(2, static_cast<int>(visitEventList.size()))) out.push_back(visitEventList[static_cast<size_t>(i)]);
    return out;
}

// Null when no activity has that name. The pointer leads into OutsideActivityList and can dangle
// once the list grows or is reloaded, so it should not be kept.
const OutsideActivity* ClassEventManager::GetOutsideActivity(const std::string& name) const {
    const OutsideActivity* found = nullptr;
    for (const auto& a : OutsideActivityList)
        if (a.ActivityName == name) found = &a;  // the last of that name counts
    return found;
}

}  // namespace game
