// Our independent check of the save format: a .NET program that declares the same record
// classes as the game, built into an assembly named like the game's library. It reads what
// our writer wrote and writes what our reader must read, with the runtime's own formatter.
//
//   SaveInterop.exe write FILE        writes Sample.Make() to FILE
//   SaveInterop.exe check FILE        reads FILE, compares it with Sample.Make() (values and sharing)
//   SaveInterop.exe bench N           times N writes and N reads of Sample.Make(), in microseconds
//
// New record classes go in the records section below; Sample.Make builds the same graph
// as tests/support/SampleSave.h, and Compare walks any graph by reflection.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

// ---- records ----
public enum SaverPoint { Morning = 0, AfterClass = 1 }
public enum Sex { 男 = 0, 女 = 1 }
public enum StudentQualityType { 性格 = 0, 品质 = 1, 天赋 = 2, 特殊 = 3 }
public enum ChattingEventType { 谈论学习 = 0, 谈论同学关系 = 1, 谈论课外活动 = 2, 谈论家庭情况 = 3 }
public enum HomeDistance { 路途遥远 = 1, 山路坎坷 = 2, 就在附近 = 3 }

[Serializable] public class StudentQuality {
    public string QualityName; public StudentQualityType qualityType;
    public float 知识获得量增加, Level, 心情锚值; public string QualityDescript;
}
[Serializable] public class StudentValue { public float 知识, 学习能力; public int 心态; public float 心情; }
[Serializable] public class StudentHomeVisitSetting {
    public HomeDistance homeDistance; public bool HadVisitThis; public List<string> ContainStr = new List<string>();
}
[Serializable] public class StudentInfo {
    public string StudentName; public Sex sex; public int PortraitNo;
    public List<StudentQuality> studentQualitise = new List<StudentQuality>();
    public StudentValue studentValue; public StudentHomeVisitSetting visitSetting;
    public Dictionary<ChattingEventType, bool> EffectiveChattingTopicTypeList = new Dictionary<ChattingEventType, bool>();
    public Dictionary<ChattingEventType, int> ChattingTopicCount = new Dictionary<ChattingEventType, int>();
}
[Serializable] public class ExamResult { public StudentInfo student; public int Reward; }
[Serializable] public class Letter { public string Writer; public Reply reply; public string Content; public string Reward; public bool IsReply; }
[Serializable] public class ReplyOption { public string OptionName; public Letter letter; }
[Serializable] public class Reply { public string ContentAhead; public List<ReplyOption> ReplyOptions = new List<ReplyOption>(); }
[Serializable] public class Inventory { public string GoodName; public int Amout; }
[Serializable] public class CharacterSaver { public string CharacterName; public int Relationship, FetterLevel; }
[Serializable] public class StudentMiddleExamResult { public string studentName; public float Knowlege; public int Grade; }
[Serializable] public class SampleSaver {
    public SaverPoint saverPoint;
    public List<StudentInfo> CurrentTeachingStudentList = new List<StudentInfo>();
    public List<ExamResult> examResults = new List<ExamResult>();
    public Dictionary<string, int> Counters = new Dictionary<string, int>();
    public Dictionary<string, List<Inventory>> Groups = new Dictionary<string, List<Inventory>>();
    public List<string> RandomLetterThatHadSend = new List<string>();
    public List<Inventory> MyINventoryList = new List<Inventory>();
    public List<CharacterSaver> characterSaverList = new List<CharacterSaver>();
    public List<Letter> TodayLetterList = new List<Letter>();
    public Letter OutsideLetter;
    public List<StudentMiddleExamResult> studentMiddleExamList = new List<StudentMiddleExamResult>();
    public List<Inventory> EmptyList = new List<Inventory>();
    public int Money; public double Ratio; public long Ticks; public string PlayerName; public int 知识Buff;
}

// ---- the sample graph (same as SampleSave.h) ----
static class Sample {
    static string S(string a, int n) { return a + n.ToString(); }

    static Letter MakeLetter(string writer, int depth) {
        var l = new Letter();
        l.Writer = string.Copy(writer);
        l.Content = "亲爱的老师，" + writer + "的第" + depth + "封信";
        l.IsReply = depth % 2 == 1;
        if (depth % 2 == 0) l.Reward = S("作业本", depth);
        if (depth > 0) {
            l.reply = new Reply();
            l.reply.ContentAhead = S("回信", depth);
            for (int i = 0; i < 2; ++i) {
                var o = new ReplyOption();
                o.OptionName = S("选项", i);
                if (i == 0) o.letter = MakeLetter(writer, depth - 1);
                l.reply.ReplyOptions.Add(o);
            }
        }
        return l;
    }

    public static SampleSaver Make() {
        var s = new SampleSaver();
        s.saverPoint = SaverPoint.AfterClass;
        for (int i = 0; i < 6; ++i) {
            var st = new StudentInfo();
            st.StudentName = S("学生", i);
            st.sex = i % 2 != 0 ? Sex.女 : Sex.男;
            st.PortraitNo = 100 + i;
            for (int q = 0; q < 3; ++q) {
                var qu = new StudentQuality();
                qu.QualityName = "品质" + i + "-" + q;
                qu.qualityType = (StudentQualityType)q;
                qu.知识获得量增加 = 0.1f * (float)(q + 1);
                qu.Level = q;
                qu.心情锚值 = -2.5f;
                qu.QualityDescript = S("描述", q);
                st.studentQualitise.Add(qu);
            }
            st.studentValue = new StudentValue();
            st.studentValue.知识 = 12.75f * (float)i;
            st.studentValue.学习能力 = 1.5f;
            st.studentValue.心态 = 60 + i;
            st.studentValue.心情 = 70.25f;
            if (i % 3 == 0) {
                st.visitSetting = new StudentHomeVisitSetting();
                st.visitSetting.homeDistance = HomeDistance.山路坎坷;
                st.visitSetting.HadVisitThis = i == 0;
                st.visitSetting.ContainStr.Add(S("家访", i));
                st.visitSetting.ContainStr.Add(S("山路", i));
            }
            for (int t = 0; t < 4; ++t) {
                st.EffectiveChattingTopicTypeList[(ChattingEventType)t] = (t + i) % 2 == 0;
                st.ChattingTopicCount[(ChattingEventType)t] = t * i;
            }
            s.CurrentTeachingStudentList.Add(st);
        }
        for (int i = 0; i < 6; ++i) s.examResults.Add(new ExamResult { student = s.CurrentTeachingStudentList[5 - i], Reward = 10 * i });
        for (int i = 4; i >= 0; --i) s.Counters[S("k", i)] = i * 7;
        for (int g = 0; g < 2; ++g) {
            var list = new List<Inventory>();
            s.Groups[S("group", g)] = list;
            for (int i = 0; i <= g; ++i) list.Add(new Inventory { GoodName = "鱼" + g + i, Amout = i + 1 });
        }
        for (int i = 0; i < 5; ++i) s.RandomLetterThatHadSend.Add(S("随机信", i));
        for (int i = 0; i < 40; ++i) s.MyINventoryList.Add(new Inventory { GoodName = S("物品", i), Amout = i * 3 });
        for (int i = 0; i < 20; ++i)
            s.characterSaverList.Add(new CharacterSaver { CharacterName = S("村民", i), Relationship = i % 4 == 0 ? 30 + i : 0, FetterLevel = i % 4 == 0 ? 2 : 0 });
        s.TodayLetterList.Add(MakeLetter("王奶奶", 3));
        s.TodayLetterList.Add(MakeLetter("李叔", 1));
        for (int i = 0; i < 60; ++i)
            s.studentMiddleExamList.Add(new StudentMiddleExamResult { studentName = S("毕业生", i), Knowlege = 300.5f + (float)i, Grade = 400 + i });
        s.Money = 1234; s.Ratio = 0.1; s.Ticks = 1234567890123L; s.PlayerName = string.Copy("张老师"); s.知识Buff = -3;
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
            foreach (DictionaryEntry kv in de) {
                if (!da.Contains(kv.Key)) { errors.Add(path + ": key " + kv.Key + " missing"); continue; }
                Walk(kv.Value, da[kv.Key], path + "[" + kv.Key + "]");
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
    static int Main(string[] args) {
        try {
            var bf = new BinaryFormatter();
            if (args.Length == 2 && args[0] == "write") {
                using (var f = File.Create(args[1])) bf.Serialize(f, Sample.Make());
                return 0;
            }
            if (args.Length == 2 && args[0] == "check") {
                object o;
                using (var f = File.OpenRead(args[1])) o = bf.Deserialize(f);
                var s = o as SampleSaver;
                if (s == null) { Console.Error.WriteLine("root is " + o.GetType()); return 1; }
                var errors = Compare.Run(Sample.Make(), s);
                if (!ReferenceEquals(s.examResults[0].student, s.CurrentTeachingStudentList[5])) errors.Add("exam result's student is a copy");
                if (s.OutsideLetter != null || s.CurrentTeachingStudentList[1].visitSetting != null) errors.Add("a null came back");
                foreach (var e in errors) Console.Error.WriteLine(e);
                return errors.Count == 0 ? 0 : 1;
            }
            if (args.Length == 2 && args[0] == "bench") {
                int n = int.Parse(args[1]);
                var sample = Sample.Make();
                var ms = new MemoryStream();
                for (int i = 0; i < 50; ++i) { ms.SetLength(0); bf.Serialize(ms, sample); ms.Position = 0; bf.Deserialize(ms); }
                var sw = Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) { ms.SetLength(0); bf.Serialize(ms, sample); }
                double write = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
                sw.Restart();
                for (int i = 0; i < n; ++i) { ms.Position = 0; bf.Deserialize(ms); }
                double read = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
                Console.WriteLine("bytes " + ms.Length + " write_us " + write.ToString("F1") + " read_us " + read.ToString("F1"));
                return 0;
            }
            Console.Error.WriteLine("usage: SaveInterop.exe write FILE | check FILE | bench N");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 1;
        }
    }
}
