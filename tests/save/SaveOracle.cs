// A stand-in for the game's save classes on a real .NET runtime: it builds a record from a
// line-based description and writes it with BinaryFormatter, or reads a save file with
// BinaryFormatter and describes what it found. Tests and benchmarks compile it with mcs.
//
// Description, one item a line:
//   songsNotes null | songsNotes <entries>
//   note <id> <timeAppear bits, hex> <nodeID> <duration bits, hex> <stringIndex> <noteOrder> <isSlash 0|1> <isShake 0|1> <numberNoteID>
//   list <id> <capacity | -> <noteId>...
//   entry <key as UTF-8 hex | -> <listId | null>
// Ids stand for object identity: a note or list named twice is one object.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class NoteData {
  public float timeAppear;
  public int nodeID;
  public float duration;
  public int stringIndex;
  public int noteOrder;
  public bool isSlash;
  public bool isShake;
  public int numberNoteID;
}

[Serializable]
public class PlayerData {
  public Dictionary<string, List<NoteData>> songsNotes = new Dictionary<string, List<NoteData>>();
  [NonSerialized] public bool isLoad;
}

public static class SaveOracle {
  static float FloatFromBits(string hex) {
    return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(hex, NumberStyles.HexNumber)), 0);
  }

  static string FloatBits(float value) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(value), 0).ToString("x8");
  }

  static string Hex(string text) {
    var sb = new StringBuilder();
    foreach (byte b in Encoding.UTF8.GetBytes(text)) sb.Append(b.ToString("x2"));
    return sb.Length == 0 ? "-" : sb.ToString();
  }

  static string Unhex(string hex) {
    if (hex == "-") return "";
    var bytes = new byte[hex.Length / 2];
    for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
    return new UTF8Encoding(false, true).GetString(bytes);
  }

  static PlayerData Parse(string path) {
    var data = new PlayerData();
    var notes = new Dictionary<string, NoteData>();
    var lists = new Dictionary<string, List<NoteData>>();
    foreach (string line in File.ReadAllLines(path)) {
      string[] f = line.Split(' ');
      switch (f[0]) {
        case "songsNotes":
          if (f[1] == "null") data.songsNotes = null;
          break;
        case "note":
          notes[f[1]] = new NoteData {
            timeAppear = FloatFromBits(f[2]), nodeID = int.Parse(f[3]), duration = FloatFromBits(f[4]),
            stringIndex = int.Parse(f[5]), noteOrder = int.Parse(f[6]), isSlash = f[7] == "1",
            isShake = f[8] == "1", numberNoteID = int.Parse(f[9])
          };
          break;
        case "list":
          var list = f[2] == "-" ? new List<NoteData>() : new List<NoteData>(int.Parse(f[2]));
          for (int i = 3; i < f.Length; i++) list.Add(notes[f[i]]);
          lists[f[1]] = list;
          break;
        case "entry":
          data.songsNotes.Add(Unhex(f[1]), f[2] == "null" ? null : lists[f[2]]);
          break;
      }
    }
    return data;
  }

  static string Describe(PlayerData data) {
    var sb = new StringBuilder();
    if (data.songsNotes == null) return "songsNotes null\n";
    sb.Append("songsNotes ").Append(data.songsNotes.Count).Append('\n');
    var noteIds = new Dictionary<NoteData, int>();
    var listIds = new Dictionary<List<NoteData>, int>();
    var entries = new StringBuilder();
    foreach (var pair in data.songsNotes) {
      string listId = "null";
      if (pair.Value != null) {
        if (!listIds.ContainsKey(pair.Value)) {
          var line = new StringBuilder();
          line.Append("list ").Append(listIds.Count).Append(' ').Append(pair.Value.Capacity);
          foreach (NoteData n in pair.Value) {
            if (!noteIds.ContainsKey(n)) {
              noteIds[n] = noteIds.Count;
              sb.Append("note ").Append(noteIds[n]).Append(' ').Append(FloatBits(n.timeAppear)).Append(' ')
                .Append(n.nodeID).Append(' ').Append(FloatBits(n.duration)).Append(' ').Append(n.stringIndex)
                .Append(' ').Append(n.noteOrder).Append(' ').Append(n.isSlash ? 1 : 0).Append(' ')
                .Append(n.isShake ? 1 : 0).Append(' ').Append(n.numberNoteID).Append('\n');
            }
            line.Append(' ').Append(noteIds[n]);
          }
          listIds[pair.Value] = listIds.Count;
          sb.Append(line).Append('\n');
        }
        listId = listIds[pair.Value].ToString();
      }
      entries.Append("entry ").Append(Hex(pair.Key)).Append(' ').Append(listId).Append('\n');
    }
    return sb.Append(entries).ToString();
  }

  // Saves and loads a record of `songs` lists of `notes` notes `rounds` times after one
  // untimed round (the JIT's); prints the mean milliseconds of each half and the bytes.
  static void Bench(int songs, int notes, int rounds) {
    var data = new PlayerData();
    for (int s = 0; s < songs; s++) {
      var list = new List<NoteData>();
      for (int i = 0; i < notes; i++) list.Add(new NoteData { timeAppear = 0.37f * i, nodeID = i, numberNoteID = i });
      data.songsNotes["/storage/emulated/0/Music/song " + s + ".mp3"] = list;
    }
    var formatter = new BinaryFormatter();
    var save = new Stopwatch();
    var load = new Stopwatch();
    long bytes = 0;
    for (int r = -1; r < rounds; r++) {
      if (r == 0) {
        save.Reset();
        load.Reset();
      }
      var stream = new MemoryStream();
      save.Start();
      formatter.Serialize(stream, data);
      save.Stop();
      bytes = stream.Length;
      stream.Position = 0;
      load.Start();
      var back = (PlayerData)formatter.Deserialize(stream);
      load.Stop();
      if (back.songsNotes.Count != songs) throw new Exception("lost songs");
    }
    Console.WriteLine("{0} {1} {2}", save.Elapsed.TotalMilliseconds / rounds, load.Elapsed.TotalMilliseconds / rounds, bytes);
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    switch (args[0]) {
      case "write":
        using (var file = File.Create(args[2])) formatter.Serialize(file, Parse(args[1]));
        return 0;
      case "write-root":  // a valid graph whose root is the dictionary, not the record
        using (var file = File.Create(args[2])) formatter.Serialize(file, Parse(args[1]).songsNotes);
        return 0;
      case "read":
        using (var file = File.OpenRead(args[1])) {
          object root = formatter.Deserialize(file);
          File.WriteAllText(args[2], Describe((PlayerData)root));
        }
        return 0;
      case "bench":
        Bench(int.Parse(args[1]), int.Parse(args[2]), int.Parse(args[3]));
        return 0;
    }
    Console.Error.WriteLine("unknown command " + args[0]);
    return 2;
  }
}
