// Writes save-file samples with Mono's BinaryFormatter, an independent writer of the format, so the
// game's reader is checked against files it did not write itself. Run by make_samples.sh; the .bin
// files are committed and the tests read them without Mono.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

#if OTHER_VERSION
[assembly: AssemblyVersion("2.7.1.0")]
#endif

[Serializable]
public class PlayerData {
  public int playerLevel;
  public float expToLevel;
  public float experience;
  public int gold;
  public int oldGold;
  public int moonstone;
  public int oldMoonStone;
  public int plasmaLvl;
  public int plasmaMedallionsInHand;
  public int plasmaMedallionsToLevel;
  public int plasmaGoldToLevel;
  public int defensedLvl;
  public int defenseMedallionsInHand;
  public int defenseMedallionsToLevel;
  public int defenseGoldToLevel;
  public int healthLvl;
  public int healthMedallionsInHand;
  public int healthMedallionsToLevel;
  public int healthGoldToLevel;
  public int turretLvl;
  public int turretMedallionsInHand;
  public int turretMedallionsToLevel;
  public int turretGoldToLevel;
  public int shieldLvl;
  public int shieldMedallionsInHand;
  public int shieldMedallionsToLevel;
  public int shieldGoldToLevel;
  public bool turretUnlocked;
  public bool shieldUnlocked;
  public float timeBtwAdd;
  public float startTimeBtwAd;
  public bool[] zone1Cleared;
  public bool[] zone2Cleared;
  public bool[] zone3Cleared;
  public bool[] zone4Cleared;
  public bool[] zone5Cleared;
  public bool adButtonWaiting;
}

namespace Legacy {
  // The same record under a namespace, as a writer that kept its classes in one would store it.
  [Serializable]
  public class PlayerData {
    public int playerLevel = 4;
    public float expToLevel = 10f;
    public float experience = 6f;
    public int gold = 77;
    public int oldGold = 70;
    public int moonstone = 3;
    public int oldMoonStone = 3;
    public int plasmaLvl = 2;
    public int plasmaMedallionsInHand;
    public int plasmaMedallionsToLevel = 4;
    public int plasmaGoldToLevel = 10;
    public int defensedLvl = 1;
    public int defenseMedallionsInHand;
    public int defenseMedallionsToLevel = 4;
    public int defenseGoldToLevel = 10;
    public int healthLvl = 1;
    public int healthMedallionsInHand;
    public int healthMedallionsToLevel = 4;
    public int healthGoldToLevel = 10;
    public int turretLvl = 1;
    public int turretMedallionsInHand;
    public int turretMedallionsToLevel = 6;
    public int turretGoldToLevel = 16;
    public int shieldLvl = 1;
    public int shieldMedallionsInHand;
    public int shieldMedallionsToLevel = 6;
    public int shieldGoldToLevel = 16;
    public bool turretUnlocked;
    public bool shieldUnlocked;
    public float timeBtwAdd = 12.5f;
    public float startTimeBtwAd = 600f;
    public bool[] zone1Cleared = { true, true, false, false, false, false, false, false, false };
    public bool[] zone2Cleared = new bool[9];
    public bool[] zone3Cleared = new bool[9];
    public bool[] zone4Cleared = new bool[9];
    public bool[] zone5Cleared = new bool[9];
    public bool adButtonWaiting = true;
  }
}

// A class that is not a progress record, holding most kinds of member the format knows.
[Serializable]
public class Settings {
  public string name = "player one";
  public string nothing = null;
  public object boxed = 5;
  public object[] slots = new object[300];
  public int[,] grid = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } };
  public bool[][] jagged = { new bool[] { true }, null, new bool[] { false, true } };
  public string[] words = { "a", null, null, "a" };
  public double ratio = 0.25;
  public long big = -5000000000L;
  public decimal price = 1.99m;
  public char letter = 'é';
  public DateTime when = new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Utc);
  public TimeSpan span = TimeSpan.FromSeconds(90);
  public PlayerData record = Samples.Record();
  public Settings() {
    slots[0] = "first";
    slots[299] = 3.5f;
  }
}

public static class Samples {
  public static PlayerData Record() {
    var d = new PlayerData();
    d.playerLevel = 7; d.expToLevel = 10f; d.experience = 4.5f; d.gold = 1234; d.oldGold = 1200;
    d.moonstone = 56; d.oldMoonStone = 50;
    d.plasmaLvl = 3; d.plasmaMedallionsInHand = 2; d.plasmaMedallionsToLevel = 8; d.plasmaGoldToLevel = 40;
    d.defensedLvl = 2; d.defenseMedallionsInHand = 1; d.defenseMedallionsToLevel = 6; d.defenseGoldToLevel = 20;
    d.healthLvl = 4; d.healthMedallionsInHand = 0; d.healthMedallionsToLevel = 10; d.healthGoldToLevel = 80;
    d.turretLvl = 1; d.turretMedallionsInHand = 5; d.turretMedallionsToLevel = 6; d.turretGoldToLevel = 16;
    d.shieldLvl = 2; d.shieldMedallionsInHand = 3; d.shieldMedallionsToLevel = 12; d.shieldGoldToLevel = 32;
    d.turretUnlocked = true; d.shieldUnlocked = true;
    d.timeBtwAdd = 0.1f; d.startTimeBtwAd = 600f;
    d.zone1Cleared = new bool[] { true, true, true, false, false, false, false, false, true };
    d.zone2Cleared = new bool[] { true, false, false, false, false, false, false, false, false };
    d.zone3Cleared = new bool[9];
    d.zone4Cleared = new bool[9];
    d.zone5Cleared = new bool[] { false, false, false, false, false, false, false, false, true };
    d.adButtonWaiting = true;
    return d;
  }

  static void Write(string path, object root, Action<BinaryFormatter> setup = null) {
    var formatter = new BinaryFormatter();
    if (setup != null) setup(formatter);
    using (var stream = File.Create(path)) formatter.Serialize(stream, root);
  }

  public static int Main(string[] args) {
    string dir = args.Length > 0 ? args[0] : ".";
    string tag = args.Length > 1 ? args[1] : "mono";
    Write(Path.Combine(dir, tag + "_record.bin"), Record());
    if (tag != "mono") return 0;

    Write(Path.Combine(dir, "mono_no_types.bin"), Record(),
          f => f.TypeFormat = FormatterTypeStyle.TypesWhenNeeded);
    Write(Path.Combine(dir, "mono_simple_assembly.bin"), Record(),
          f => f.AssemblyFormat = FormatterAssemblyStyle.Simple);
    Write(Path.Combine(dir, "mono_namespaced.bin"), new Legacy.PlayerData());

    var shared = Record();
    shared.zone2Cleared = shared.zone1Cleared;
    Write(Path.Combine(dir, "mono_shared_arrays.bin"), shared);

    var nullZone = Record();
    nullZone.zone3Cleared = null;
    Write(Path.Combine(dir, "mono_null_zone.bin"), nullZone);

    var shortZone = Record();
    shortZone.zone4Cleared = new bool[5];
    Write(Path.Combine(dir, "mono_short_zone.bin"), shortZone);

    Write(Path.Combine(dir, "mono_settings.bin"), new Settings());
    Write(Path.Combine(dir, "mono_two_records.bin"), new object[] { Record(), Record() });
    return 0;
  }
}
