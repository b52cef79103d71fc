// Reads a save file with Mono's BinaryFormatter and prints the record's members as name=value
// lines, so a test can check that what the game writes loads in a standard .NET reader.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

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

// The file names the game's library, which this program is not: bind the class by its name alone.
sealed class AnyAssembly : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeName == "PlayerData" ? typeof(PlayerData) : Type.GetType(typeName + ", " + assemblyName);
  }
}

public static class ReadSave {
  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    formatter.Binder = new AnyAssembly();
    object root;
    using (var stream = File.OpenRead(args[0])) root = formatter.Deserialize(stream);
    var record = root as PlayerData;
    if (record == null) {
      Console.Error.WriteLine("root is " + root.GetType().FullName);
      return 1;
    }
    foreach (FieldInfo field in typeof(PlayerData).GetFields()) {
      object value = field.GetValue(record);
      string text;
      if (value is bool[]) {
        text = string.Join(",", Array.ConvertAll((bool[])value, b => b ? "1" : "0"));
      } else if (value is float) {
        text = ((float)value).ToString("R", System.Globalization.CultureInfo.InvariantCulture);
      } else {
        text = Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture);
      }
      Console.WriteLine(field.Name + "=" + text);
    }
    return 0;
  }
}
