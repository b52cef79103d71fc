#!/usr/bin/env python3
"""prepared_save.py OUT.json ZONE AREA: a save (as gatebreaker-save's JSON) of a player about to
play area AREA of zone ZONE: the areas before it cleared and upgrades of about the level a
campaign has reached there. `gatebreaker-save write OUT.json DIR/data2Save.zentovar` makes the
save file of it.
"""
import json, sys
path, zone, area = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
level = 1 + int(((zone - 1) * 9 + area - 1) * 0.7)
save = {"playerLevel": 2, "expToLevel": 10, "experience": 0, "gold": 300, "oldGold": 300,
        "moonstone": 10, "oldMoonStone": 10,
        "plasmaLvl": level + 1, "plasmaMedallionsInHand": 0, "plasmaMedallionsToLevel": 10,
        "plasmaGoldToLevel": 13,
        "defensedLvl": level, "defenseMedallionsInHand": 0, "defenseMedallionsToLevel": 6,
        "defenseGoldToLevel": 11,
        "healthLvl": level, "healthMedallionsInHand": 0, "healthMedallionsToLevel": 8,
        "healthGoldToLevel": 12,
        "turretLvl": 1, "turretMedallionsInHand": 0, "turretMedallionsToLevel": 6,
        "turretGoldToLevel": 16,
        "shieldLvl": 1, "shieldMedallionsInHand": 0, "shieldMedallionsToLevel": 6,
        "shieldGoldToLevel": 16,
        "turretUnlocked": False, "shieldUnlocked": False, "timeBtwAdd": 600,
        "startTimeBtwAd": 600,
        "adButtonWaiting": False}
# Every zone before ZONE cleared, and the areas of ZONE before AREA.
for z in range(1, 6):
    save[f"zone{z}Cleared"] = [z < zone or (z == zone and i < area - 1) for i in range(9)]
json.dump(save, open(path, "w"))
