// The game's real save records in .NET, built into an assembly named like the game's library, so
// that the runtime's own binary formatter can read our "/gamesave.save" and write one for us.
//
//   GameSaveInterop.exe write FILE     writes FullSave.Make() to FILE
//   GameSaveInterop.exe check FILE     reads FILE and compares it with FullSave.Make() (values, nulls, sharing)
//   GameSaveInterop.exe bench N        times N writes and N reads of FullSave.Make(), in microseconds
//   GameSaveInterop.exe resave FILE... reads each save (a GameSaver or a GameStatisticSaver), writes
//                                      it again and checks the bytes are the file's own
//
// Every class lists its fields in the order of the save; FullSave.Make builds the same graph as
// tests/support/FullGameSave.h.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

// ---- enumerations ----
public enum SaverPoint { Morning = 0, AfterClass = 1 }
public enum Sex { 男 = 0, 女 = 1 }
public enum StudentRank { SSS = 6, SS = 5, S = 4, A = 3, B = 2, C = 1 }
public enum StudentQualityType { 性格 = 0, 品质 = 1, 天赋 = 2, 特殊 = 3 }
public enum 心情阶段 { 快乐 = 9, 开心 = 8, 平静 = 7, 压抑 = 6, 难过 = 5, 悲伤 = 4, 痛苦 = 3 }
public enum ChattingEventType { 谈论学习 = 0, 谈论同学关系 = 1, 谈论课外活动 = 2, 谈论家庭情况 = 3, 对老师的看法 = 4, 谈论未来理想 = 5, 谈论考试 = 6 }
public enum LetterType { 主线 = 0, 支线 = 1, 事件 = 2, 其它 = 3, 随机 = 4 }
public enum HomeDistance { 路途遥远 = 1, 山路坎坷 = 2, 就在附近 = 3 }
public enum Festival { 劳动节 = 6, 赶闹子 = 10, 教师节 = 13, 鬼节 = 20, 丰收日 = 27, 普通日子 = 0 }
public enum RepairType { 教室 = 0, 操场 = 1, 菜地 = 2 }
public enum CourseType { 语文课 = 0, 数学课 = 1, 英语课 = 2, 复习课 = 3, 小测验课 = 4 }
public enum ExamRank { 不及格 = 1, 及格 = 2, 中等 = 3, 良好 = 4, 优秀 = 5 }
public enum School { 落榜 = 4, 乡镇级普通中学 = 5, 乡镇级重点中学 = 6, 县级普通中学 = 7, 县级重点中学 = 8, 市级普通中学 = 9, 市级高级中学 = 10,
                     省级普通中学 = 11, 省级重点中学 = 12, 全国重点中学 = 13, 全国重点实验中学 = 14, 世界级中学 = 15, 世界级知名中学 = 16 }
public enum EventType { 好 = 0, 坏 = 1, 一般 = 2 }
public enum PlayerPropertyType { 教 = 0, 农 = 1, 渔 = 2, 厨 = 3 }
public enum InventoryType { 物品 = 0, 鱼 = 1 }
public enum GrowStat { 种子期 = 1, 发芽期 = 2, 成长期 = 3, 成熟期 = 4, 枯萎期 = 5 }

// ---- records ----
[Serializable] public class GameSettings { public string SettingName; public bool SettingBool; public int SettingInt; public float SettingFloat; }
[Serializable] public class StudentQuality {
    public string QualityName; public StudentQualityType qualityType;
    public float 知识获得量增加, 坦诚概率, Level, 心情锚值, 心情增幅, 心情降幅, 自学能力, 心态, 事件影响率;
    public string QualityDescript;
}
[Serializable] public class StudentValue { public float 知识, 学习能力, 自学能力; public int 心态, 好感度; public float 心情; public 心情阶段 HappinessStat; }
[Serializable] public class StudentHomeVisitSetting { public HomeDistance homeDistance; public bool HadVisitThis; public List<string> ContainStr = new List<string>(); }
[Serializable] public class StudentInfo {
    public string StudentName; public Sex sex; public int PortraitNo; public StudentRank studentRank;
    public List<StudentQuality> studentQualitise = new List<StudentQuality>();
    public int Patiant; public StudentValue studentValue; public StudentHomeVisitSetting visitSetting;
    public int 批评影响日期剩余Prite, 侥幸心理日期剩余Prite;
    public Dictionary<ChattingEventType, bool> EffectiveChattingTopicTypeList = new Dictionary<ChattingEventType, bool>();
    public Dictionary<ChattingEventType, int> ChattingTopicCount = new Dictionary<ChattingEventType, int>();
}
[Serializable] public class TimeSystem { public int AbsuluteYear, Year, Day, AbsoluteDay; public Festival TodayFestival; public int SemesterDay, SemesterYear; }
[Serializable] public class RepairInfo { public RepairType repairType; public int CurrentLevel, MaxLevel; }
[Serializable] public class Course { public CourseType courseType; public int CourseLevel; public string CourseName, CourseSingleReward, CourseFinishReward; public int TeachProcess; }
[Serializable] public class ExamResult { public StudentInfo student; public ExamRank examRank; public int Reward, FameReward; }
[Serializable] public class StudentMiddleExamResult { public string studentName, StudentPortraitNo; public float Knowlege; public int Grade; public School school; }
[Serializable] public class StudentMorningEvent {
    public string EventType, EventName, EventEffect; public global::EventType GoodTypeOrBadType; public List<string> Contents = new List<string>();
}
[Serializable] public class StudentMorningEventAndStudentSaver {
    public StudentMorningEvent LateEvent, HomeWorkEvent; public string StudentName; public global::EventType eventType;
}
[Serializable] public class BuffValue {
    public float 上课体力消耗减少; public List<string> 开启功能记录 = new List<string>();
    public float 教学进度获取, 教学知识获取, 最大体力, 浇水消耗, 浇水效果, 种子获取量, 抛竿消耗, 钓到稀有鱼概率, 营养价值, 地图移动消耗, 额外收获值, 作物自然生长量;
    public int 同学每日心情增加; public float 钓鱼值;
}
[Serializable] public class PlayerPropertyLevelInfo { public int Level; public string EffectDescriptStr, EffectStr; public int NextLevelExperience; }
[Serializable] public class PlayerProperty {
    public PlayerPropertyType propertyType; public int CurrentLevel, MaxLevel, CurrentExperience;
    public List<PlayerPropertyLevelInfo> playerPropertyLevelInfoList = new List<PlayerPropertyLevelInfo>();
}
[Serializable] public class Inventory { public InventoryType inventoryType; public string GoodName; public int Amout; }
[Serializable] public class Letter { public string Writer, Call; public Reply reply; public string Content, Reward; public bool IsReply; }
[Serializable] public class MainLetter : Letter { public LetterType letterType; public string letterName; public int Order; public string Condition; }
[Serializable] public class Reply { public string ContentAhead; public List<ReplyOption> ReplyOptions = new List<ReplyOption>(); public string ContentBehind; }
[Serializable] public class ReplyOption { public string OptionName, Content; public Letter letter; }
[Serializable] public class LetterProcessRecord { public string WriterName; public int MainLineRecord; }
[Serializable] public class LetterCommander {
    public bool HasLetterOuside; public Letter OutsideLetter, TodayLetter;
    public List<LetterProcessRecord> letterProcessRecordList = new List<LetterProcessRecord>();
    public List<string> RandomLetterThatHadSend = new List<string>();
}
[Serializable] public class Node { public string Sender, Content; }
[Serializable] public class FarmVegetableSaver {
    public int GrowDay; public string TargetVegetable, SeedName; public int CurrentHealth, fertilizerEffect; public bool IsFetiliazed; public GrowStat growStat; public int PosNum;
}
[Serializable] public class CharacterDelegate { public string CharacterName, DelegateName, Need, NeedStr; }
[Serializable] public class CharacterStat { public string StatName, PlaceName, statMode; }
[Serializable] public class CharacterSaver { public string CharacterName; public int Relationship, FetterLevel; public CharacterStat CharacterCurrentStat; }
[Serializable] public class AchivementRecord { public string AchivemtnName; public int AchivementCount; public bool AchivementAchived; }
[Serializable] public class GameStatisticSaver {
    public int TotalDay, TotalMoneyGain, GraduateStudent, 落榜, 乡镇级中学, 县级中学, 市级中学, 省级中学, 全国级中学, 学生最高知识, 中考最高分;
}
[Serializable] public class GameSaver {
    public SaverPoint saverPoint;
    public List<StudentInfo> CurrentTeachingStudentList = new List<StudentInfo>();
    public TimeSystem timeSystem;
    public List<RepairInfo> repairInfoList = new List<RepairInfo>();
    public bool IsFirstTimeToCanteen, IsFirstTimeToFarm;
    public List<GameSettings> GameSettings = new List<GameSettings>();
    public Course CurrentYuwenCourse, CurrentShuxueCourse, CurrentYinyuCourse, CurrentCourse;
    public List<ExamResult> examResults = new List<ExamResult>();
    public List<StudentMiddleExamResult> studentMiddleExamList = new List<StudentMiddleExamResult>();
    public List<StudentMorningEventAndStudentSaver> studentMorningEventAndStudentSaverList = new List<StudentMorningEventAndStudentSaver>();
    public bool IsYuwenCourseFinish, IsShuxueCourseFinish, IsYinyuCourseFinish;
    public int RestProces;
    public bool FirstTimeCompleteCourse, FirstTimeToExam;
    public int 知识Buff, ClassProgressAdd;
    public string PlayerName;
    public int ActionPoint, Money, Fame;
    public BuffValue buffValue;
    public List<PlayerProperty> playerPropertyList = new List<PlayerProperty>();
    public List<Inventory> MyINventoryList = new List<Inventory>();
    public LetterCommander letterCommander;
    public List<Letter> TodayLetterList = new List<Letter>();
    public List<Node> TodayNoteList = new List<Node>();
    public List<FarmVegetableSaver> farmVegetableSaverList = new List<FarmVegetableSaver>();
    public List<CharacterDelegate> TodayDelegateList = new List<CharacterDelegate>();
    public List<CharacterSaver> characterSaverList = new List<CharacterSaver>();
    public List<AchivementRecord> AchivementRecordList = new List<AchivementRecord>();
}

// ---- the full save (same as FullGameSave.h) ----
static class FullSave {
    static string S(string a, int n) { return a + n.ToString(); }

    static Letter MakeLetter(string writer, int depth) {
        var l = new Letter();
        l.Writer = writer;
        l.Call = "亲爱的老师：";
        l.Content = "老师，" + writer + "的第" + depth + "封信";
        l.IsReply = depth % 2 == 1;
        if (depth % 2 == 0) l.Reward = S("作业本：", depth + 1);
        if (depth > 0) {
            l.reply = new Reply { ContentAhead = S("回信开头", depth), ContentBehind = S("回信结尾", depth) };
            for (int i = 0; i < 2; ++i) {
                var o = new ReplyOption { OptionName = S("选项", i), Content = S("回答", i) };
                if (i == 0) o.letter = MakeLetter(writer, depth - 1);
                l.reply.ReplyOptions.Add(o);
            }
        }
        return l;
    }

    public static GameSaver Make() {
        var s = new GameSaver();
        s.saverPoint = SaverPoint.AfterClass;
        for (int i = 0; i < 6; ++i) {
            var st = new StudentInfo();
            st.StudentName = S("学生", i);
            st.sex = i % 2 != 0 ? Sex.女 : Sex.男;
            st.PortraitNo = 10 + i;
            st.studentRank = (StudentRank)(1 + i);
            for (int q = 0; q < 3; ++q) {
                st.studentQualitise.Add(new StudentQuality {
                    QualityName = "品质" + i + "-" + q, qualityType = (StudentQualityType)q, 知识获得量增加 = 0.5f * (float)q, 坦诚概率 = 0.25f,
                    Level = (float)(q - 1), 心情锚值 = -2.5f, 心情增幅 = 0.125f, 心情降幅 = 0.375f, 自学能力 = 1.5f, 心态 = (float)(q * 2),
                    事件影响率 = -0.75f, QualityDescript = S("描述", q) });
            }
            st.Patiant = 0;  // nothing in play sets it
            st.studentValue = new StudentValue { 知识 = 12.75f * (float)i, 学习能力 = 1.5f, 自学能力 = 5.25f, 心态 = 60 + i, 好感度 = 0, 心情 = 70.5f, HappinessStat = 心情阶段.平静 };
            if (i % 3 == 0) {
                st.visitSetting = new StudentHomeVisitSetting { homeDistance = HomeDistance.山路坎坷, HadVisitThis = i == 0 };
                st.visitSetting.ContainStr.Add(S("家访", i));
                st.visitSetting.ContainStr.Add(S("山路", i));
            }
            st.批评影响日期剩余Prite = i % 2;
            for (int t = 6; t >= 0; t -= 2) {
                st.EffectiveChattingTopicTypeList.Add((ChattingEventType)t, (t + i) % 4 == 0);
                st.ChattingTopicCount.Add((ChattingEventType)t, t * i);
            }
            s.CurrentTeachingStudentList.Add(st);
        }
        s.timeSystem = new TimeSystem { AbsuluteYear = 2, Year = 2, Day = 4, AbsoluteDay = 13, TodayFestival = Festival.教师节, SemesterDay = 4, SemesterYear = 2 };
        s.repairInfoList.Add(new RepairInfo { repairType = RepairType.教室, CurrentLevel = 2, MaxLevel = 3 });
        s.repairInfoList.Add(new RepairInfo { repairType = RepairType.操场, CurrentLevel = 1, MaxLevel = 3 });
        s.repairInfoList.Add(new RepairInfo { repairType = RepairType.菜地, CurrentLevel = 3, MaxLevel = 3 });
        s.IsFirstTimeToCanteen = true;
        s.GameSettings.Add(new GameSettings { SettingName = "体力广告", SettingBool = true });
        s.GameSettings.Add(new GameSettings { SettingName = "种植广告", SettingBool = false });
        s.GameSettings.Add(new GameSettings { SettingName = "今年获得物资了", SettingBool = true });
        string[] names = { "古诗词", "四则运算", "英语单词" };
        var courses = new Course[3];
        for (int c = 0; c < 3; ++c)
            courses[c] = new Course { courseType = (CourseType)c, CourseLevel = 2 + c, CourseName = names[c], CourseSingleReward = "知识：1.5",
                                      CourseFinishReward = "名声：20", TeachProcess = 40 * c };
        s.CurrentYuwenCourse = courses[0]; s.CurrentShuxueCourse = courses[1]; s.CurrentYinyuCourse = courses[2];
        s.CurrentCourse = s.CurrentShuxueCourse;
        for (int i = 0; i < 6; ++i)
            s.examResults.Add(new ExamResult { student = s.CurrentTeachingStudentList[5 - i], examRank = (ExamRank)(1 + i % 5), Reward = 10 * i, FameReward = i });
        for (int i = 0; i < 60; ++i)
            s.studentMiddleExamList.Add(new StudentMiddleExamResult { studentName = S("毕业生", i), StudentPortraitNo = (i % 30).ToString(),
                                                                      Knowlege = 300.5f + (float)i, Grade = 400 + i, school = (School)(4 + i % 13) });
        var late = new StudentMorningEvent { EventType = "是否迟到", EventName = "准时到校", EventEffect = "", GoodTypeOrBadType = global::EventType.好 };
        late.Contents.Add("[同学]早早到了教室。");
        late.Contents.Add("[同学]踩着铃声进了门。");
        var homework = new StudentMorningEvent { EventType = "家庭作业", EventName = "没写作业", EventEffect = "心情：-5", GoodTypeOrBadType = global::EventType.坏 };
        homework.Contents.Add("[同学]说作业被狗吃了。");
        for (int i = 0; i < 6; ++i)
            s.studentMorningEventAndStudentSaverList.Add(new StudentMorningEventAndStudentSaver {
                LateEvent = late, HomeWorkEvent = homework, StudentName = s.CurrentTeachingStudentList[i].StudentName, eventType = (global::EventType)(i % 3) });
        s.IsYuwenCourseFinish = true;
        s.RestProces = 17;
        s.FirstTimeCompleteCourse = true;
        s.知识Buff = -3;
        s.ClassProgressAdd = 5;
        s.PlayerName = "张老师";
        s.ActionPoint = 42; s.Money = 1234; s.Fame = 88;
        s.buffValue = new BuffValue { 上课体力消耗减少 = 0.25f, 教学进度获取 = 1.5f, 最大体力 = 20, 钓到稀有鱼概率 = 0.125f, 同学每日心情增加 = 2, 钓鱼值 = 3.75f };
        s.buffValue.开启功能记录.AddRange(new[] { "钓鱼", "种地", "钓鱼" });
        for (int p = 0; p < 4; ++p) {
            var prop = new PlayerProperty { propertyType = (PlayerPropertyType)p, CurrentLevel = 1 + p, MaxLevel = p == 3 ? 5 : 6, CurrentExperience = 7 * p };
            for (int l = 1; l <= 3; ++l)
                prop.playerPropertyLevelInfoList.Add(new PlayerPropertyLevelInfo { Level = l, EffectDescriptStr = S("等级效果", l), EffectStr = S("最大体力：", l), NextLevelExperience = 100 * l });
            s.playerPropertyList.Add(prop);
        }
        for (int i = 0; i < 40; ++i)
            s.MyINventoryList.Add(i % 8 == 7 ? new Inventory { inventoryType = InventoryType.鱼, GoodName = S("鲫鱼：1.", i), Amout = 1 }
                                             : new Inventory { inventoryType = InventoryType.物品, GoodName = S("物品", i), Amout = i * 3 });
        s.TodayLetterList.Add(MakeLetter("王奶奶", 3));
        s.TodayLetterList.Add(MakeLetter("李叔", 1));
        s.TodayLetterList.Add(new MainLetter { Writer = "小芳", Call = "玩家", Content = "老师好；我在镇上读书了", Reward = "资金：50；名气：2",
                                               letterType = LetterType.随机, letterName = "镇上来信", Order = 0, Condition = "日期：3" });
        s.letterCommander = new LetterCommander { HasLetterOuside = false, OutsideLetter = null, TodayLetter = s.TodayLetterList[0] };
        s.letterCommander.letterProcessRecordList.Add(new LetterProcessRecord { WriterName = "王奶奶", MainLineRecord = 3 });
        s.letterCommander.letterProcessRecordList.Add(new LetterProcessRecord { WriterName = "李叔", MainLineRecord = 1 });
        for (int i = 0; i < 5; ++i) s.letterCommander.RandomLetterThatHadSend.Add(S("随机信", i));
        s.TodayNoteList.Add(new Node { Sender = "村长", Content = "明天赶闹子。" });
        s.TodayNoteList.Add(new Node { Sender = "小卖部", Content = "新到一批作业本。" });
        for (int p = 0; p < 3; ++p)
            s.farmVegetableSaverList.Add(new FarmVegetableSaver { GrowDay = p + 1, TargetVegetable = "白菜", SeedName = "白菜种子", CurrentHealth = 10 * p,
                                                                  fertilizerEffect = p, IsFetiliazed = p == 1, growStat = (GrowStat)(1 + p), PosNum = p * 2 });
        s.TodayDelegateList.Add(new CharacterDelegate { CharacterName = "王奶奶", DelegateName = "送鸡蛋", Need = "鸡蛋", NeedStr = "需要：鸡蛋×2" });
        for (int i = 0; i < 20; ++i) {
            bool favourite = i % 4 == 0;
            s.characterSaverList.Add(new CharacterSaver { CharacterName = S("村民", i), Relationship = favourite ? 30 + i : 0, FetterLevel = favourite ? 2 : 0,
                                                          CharacterCurrentStat = new CharacterStat { StatName = S("状态", i), PlaceName = i % 2 != 0 ? "村口" : "田间", statMode = "闲逛" } });
        }
        s.AchivementRecordList.Add(new AchivementRecord { AchivemtnName = "初为人师", AchivementCount = 1, AchivementAchived = true });
        s.AchivementRecordList.Add(new AchivementRecord { AchivemtnName = "桃李满天下", AchivementCount = 60, AchivementAchived = false });
        return s;
    }
}

// ---- comparing two graphs: values, nulls and sharing ----
class Compare {
    readonly Dictionary<object, object> pairs = new Dictionary<object, object>(new RefEq());
    readonly List<string> errors = new List<string>();
    class RefEq : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
    }

    public static List<string> Run(object expected, object actual) { var c = new Compare(); c.Walk(expected, actual, "root"); return c.errors; }

    void Walk(object e, object a, string path) {
        if (errors.Count > 20) return;
        if (e == null || a == null) { if (e != a) errors.Add(path + ": null differs"); return; }
        if (e.GetType() != a.GetType()) { errors.Add(path + ": type " + e.GetType() + " vs " + a.GetType()); return; }
        var t = e.GetType();
        if (t.IsPrimitive || t.IsEnum || t == typeof(string)) { if (!e.Equals(a)) errors.Add(path + ": " + e + " vs " + a); return; }
        object seen;
        if (pairs.TryGetValue(e, out seen)) { if (!ReferenceEquals(seen, a)) errors.Add(path + ": sharing differs"); return; }
        pairs[e] = a;
        if (e is IDictionary) {
            var de = (IDictionary)e; var da = (IDictionary)a;
            if (de.Count != da.Count) { errors.Add(path + ": count " + de.Count + " vs " + da.Count); return; }
            var ke = new List<object>(); foreach (var k in de.Keys) ke.Add(k);
            var ka = new List<object>(); foreach (var k in da.Keys) ka.Add(k);
            for (int i = 0; i < ke.Count; ++i) {
                if (!ke[i].Equals(ka[i])) { errors.Add(path + ": key " + i + " is " + ka[i] + ", expected " + ke[i]); continue; }
                Walk(de[ke[i]], da[ke[i]], path + "[" + ke[i] + "]");
            }
            return;
        }
        if (e is IList) {
            var le = (IList)e; var la = (IList)a;
            if (le.Count != la.Count) { errors.Add(path + ": count " + le.Count + " vs " + la.Count); return; }
            for (int i = 0; i < le.Count; ++i) Walk(le[i], la[i], path + "[" + i + "]");
            return;
        }
        foreach (var f in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
            Walk(f.GetValue(e), f.GetValue(a), path + "." + f.Name);
    }
}

static class Program {
    // Null when the formatter reads the file as one of the game's roots and writes the same bytes.
    static string Resave(BinaryFormatter bf, string path) {
        byte[] ours = File.ReadAllBytes(path);
        object o;
        using (var f = new MemoryStream(ours)) o = bf.Deserialize(f);
        if (!(o is GameSaver) && !(o is GameStatisticSaver)) return "root is " + o.GetType();
        var ms = new MemoryStream();
        bf.Serialize(ms, o);
        byte[] theirs = ms.ToArray();
        int at = 0;
        while (at < ours.Length && at < theirs.Length && ours[at] == theirs[at]) ++at;
        if (at == ours.Length && at == theirs.Length) return null;
        return "written again as " + theirs.Length + " bytes (the file has " + ours.Length + "); they differ from byte " + at;
    }

    static int Main(string[] args) {
        try {
            var bf = new BinaryFormatter();
            if (args.Length == 2 && args[0] == "write") {
                using (var f = File.Create(args[1])) bf.Serialize(f, FullSave.Make());
                return 0;
            }
            if (args.Length == 2 && args[0] == "check") {
                object o;
                using (var f = File.OpenRead(args[1])) o = bf.Deserialize(f);
                var s = o as GameSaver;
                if (s == null) { Console.Error.WriteLine("root is " + o.GetType()); return 1; }
                var errors = Compare.Run(FullSave.Make(), s);
                if (!ReferenceEquals(s.examResults[0].student, s.CurrentTeachingStudentList[5])) errors.Add("an exam result's student is a copy");
                if (!ReferenceEquals(s.CurrentCourse, s.CurrentShuxueCourse)) errors.Add("the current course is a copy");
                if (!ReferenceEquals(s.letterCommander.TodayLetter, s.TodayLetterList[0])) errors.Add("today's letter is a copy");
                if (s.letterCommander.OutsideLetter != null || s.CurrentTeachingStudentList[1].visitSetting != null) errors.Add("a null came back");
                if (s.TodayLetterList[0].reply.ReplyOptions[0].letter.reply.ReplyOptions[0].letter.Writer != "王奶奶") errors.Add("a nested letter is wrong");
                foreach (var e in errors) Console.Error.WriteLine(e);
                return errors.Count == 0 ? 0 : 1;
            }
            if (args.Length == 2 && args[0] == "bench") {
                int n = int.Parse(args[1]);
                var save = FullSave.Make();
                var ms = new MemoryStream();
                for (int i = 0; i < 50; ++i) { ms.SetLength(0); bf.Serialize(ms, save); ms.Position = 0; bf.Deserialize(ms); }
                var sw = Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) { ms.SetLength(0); bf.Serialize(ms, save); }
                double write = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
                sw.Restart();
                for (int i = 0; i < n; ++i) { ms.Position = 0; bf.Deserialize(ms); }
                double read = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
                Console.WriteLine("bytes " + ms.Length + " write_us " + write.ToString("F1") + " read_us " + read.ToString("F1"));
                return 0;
            }
            if (args.Length == 3 && args[0] == "benchfile") {
                int n = int.Parse(args[1]);
                var ms = new MemoryStream();  // growable: the writes below go into it
                byte[] file = File.ReadAllBytes(args[2]);
                ms.Write(file, 0, file.Length);
                ms.Position = 0;
                object save = bf.Deserialize(ms);
                for (int i = 0; i < 50; ++i) { ms.SetLength(0); bf.Serialize(ms, save); ms.Position = 0; bf.Deserialize(ms); }
                var sw = Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) { ms.SetLength(0); bf.Serialize(ms, save); }
                double write = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
                sw.Restart();
                for (int i = 0; i < n; ++i) { ms.Position = 0; bf.Deserialize(ms); }
                double read = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
                Console.WriteLine("bytes " + ms.Length + " write_us " + write.ToString("F1") + " read_us " + read.ToString("F1"));
                return 0;
            }
            if (args.Length >= 2 && args[0] == "resave") {
                int failed = 0;
                for (int i = 1; i < args.Length; ++i) {
                    string fault = Resave(bf, args[i]);
                    if (fault == null) continue;
                    Console.Error.WriteLine(args[i] + ": " + fault);
                    ++failed;
                }
                return failed == 0 ? 0 : 1;
            }
            Console.Error.WriteLine("usage: GameSaveInterop.exe write FILE | check FILE | bench N | benchfile N FILE | resave FILE...");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 1;
        }
    }
}
