// What the player holds: weapons by kind, magic, and the bow aim with its compatAGO delay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/game_state.h"
#include "game/game_form.h"
#include "sim/game_runtime_cast.h"
#include "unit/game_fixture.h"

namespace {

using test::GameTest;
using GameStateWeapons = GameTest;

// Bow and LongBow stand for weapon kinds 7 and 17, Crossbow and HeavyCrossbow for 9 and 19, and
// both kinds of a pair must be treated alike. Armor is a form that fills a hand slot without being
// a weapon.
enum class Held { Nothing, Bow, LongBow, Crossbow, HeavyCrossbow, Staff, Sword, Armor };

struct WeaponCase {
  const char* name;
  Held first, second;
  // Decides whether the test calls Draw, and is also the answer expected from IsWeaponDrawn.
  bool drawn;
  bool melee, ranged, bow, crossbow;
};

class GameStateWeaponKinds : public GameTest, public testing::WithParamInterface<WeaponCase> {
 protected:
  // Hands out addresses of the fixture's own members, so what a hand holds stays alive for the
  // whole test. Nothing becomes a null pointer.
  void* Make(Held held) {
    switch (held) {
      case Held::Bow:
        return bow.Address();
      case Held::LongBow:
        return longBow.Address();
      case Held::Crossbow:
        return crossbow.Address();
      case Held::HeavyCrossbow:
        return heavyCrossbow.Address();
      case Held::Staff:
        return staff.Address();
      case Held::Sword:
        return sword.Address();
      case Held::Armor:
        return armor.Address();
      // Named here instead of a default label, so that a compiler which checks switches over enums
      // can report an enumerator left out.
      case Held::Nothing:
        break;
    }
    return nullptr;
  }

  sim::Weapon bow{7}, longBow{17}, crossbow{9}, heavyCrossbow{19}, staff{8}, sword{1};
  sim::Form armor{sim::Form::kArmorType};
};

TEST_P(GameStateWeaponKinds, TheKindsOfBothHandsDecide) {
  const WeaponCase& c = GetParam();
  Hold(Make(c.first), Make(c.second));
  if (c.drawn) Draw();
  EXPECT_EQ(GameState::IsMeleeWeaponDrawn(Player()), c.melee);
  EXPECT_EQ(GameState::IsRangedWeaponDrawn(Player()), c.ranged);
  EXPECT_EQ(GameState::IsBowDrawn(Player()), c.bow);
  EXPECT_EQ(GameState::IsCrossbowDrawn(Player()), c.crossbow);
  // Follows the drawn state alone: EmptyHands and ArmorIsNoWeapon expect true here while the four
  // answers above are false.
  EXPECT_EQ(GameState::IsWeaponDrawn(Player()), c.drawn);
}

// The five flags are drawn, melee, ranged, bow and crossbow. The hands add up instead of excluding
// each other: BowAndCrossbow expects both bow and crossbow, SwordAndBow both melee and ranged.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateWeaponKinds,
    testing::Values(WeaponCase{"BowSheathed", Held::Bow, Held::Nothing, false, false, false, false, false},
                    WeaponCase{"Bow", Held::Bow, Held::Nothing, true, false, true, true, false},
                    WeaponCase{"Kind17InSecondHand", Held::Nothing, Held::LongBow, true, false, true, true, false},
                    WeaponCase{"Crossbow", Held::Crossbow, Held::Nothing, true, false, true, false, true},
                    WeaponCase{"Kind19", Held::HeavyCrossbow, Held::Nothing, true, false, true, false, true},
                    WeaponCase{"BowAndCrossbow", Held::Bow, Held::Crossbow, true, false, true, true, true},
                    WeaponCase{"StaffIsMelee", Held::Staff, Held::Nothing, true, true, false, false, false},
                    WeaponCase{"SwordAndBow", Held::Sword, Held::Bow, true, true, true, true, false},
                    WeaponCase{"EmptyHands", Held::Nothing, Held::Nothing, true, false, false, false, false},
                    WeaponCase{"ArmorIsNoWeapon", Held::Armor, Held::Armor, true, false, false, false, false}),
    [](const testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

TEST_F(GameStateWeapons, TheEquippedWeaponIsTheHandSlotsWeapon) {
  sim::Weapon sword{1};
  sim::Form armor{sim::Form::kArmorType};
  Hold(armor.Address(), sword.Address());
  // True asks for the first hand, false for the second. Armor must come back as null, or callers
  // would read a weapon kind from a form that has none.
  EXPECT_EQ(GameState::GetEquippedWeapon(Player(), true), nullptr);
  EXPECT_EQ(static_cast<const void*>(GameState::GetEquippedWeapon(Player(), false)), sword.Address());
  EXPECT_EQ(GameState::GetEquippedWeapon(Player(), false)->kind, 1);
}

TEST_F(GameStateWeapons, WithoutProcessDataNoWeaponIsHeld) {
  sim::Weapon bow{7};
  Hold(bow.Address(), bow.Address());
  Draw();
  // Taken away only after the bow is held and drawn, so that the missing process is what turns the
  // ranged answer from true to false.
  player.SetProcess(nullptr);
  EXPECT_EQ(GameState::GetEquippedWeapon(Player(), true), nullptr);
  EXPECT_FALSE(GameState::IsRangedWeaponDrawn(Player()));
  EXPECT_FALSE(GameState::IsMeleeWeaponDrawn(Player()));
  EXPECT_FALSE(GameState::IsMagicDrawn(Player()));
}

TEST_F(GameStateWeapons, AStaffWithoutASpellIsMeleeNotMagic) {
  sim::Weapon staff{8};
  Hold(staff.Address());
  Draw();
  EXPECT_TRUE(GameState::IsMeleeWeaponDrawn(Player()));
  EXPECT_FALSE(GameState::IsMagicDrawn(Player()));
  EXPECT_FALSE(GameState::IsMagicWeaponEquipped(Player(), true));
}

TEST_F(GameStateWeapons, AStaffWithASpellInItsHandIsAMagicWeapon) {
  sim::Weapon staff{8}, heavyStaff{18}, sword{1};
  // Kind 1 with both values 0 would not count as magic in an empty hand. A staff only needs a
  // spell to be there, whatever its kind.
  sim::Spell spell(1, 0, 0);
  player.SetSpell(0, spell.Address());
  for (sim::Weapon* weapon : {&staff, &heavyStaff}) {
    Hold(weapon->Address());
    EXPECT_TRUE(GameState::IsMagicWeaponEquipped(Player(), true));
    EXPECT_FALSE(GameState::IsMagicWeaponEquipped(Player(), false)) << "the second hand holds no spell";
  }
  // The spell is still set for the first hand, so this false comes from the sword's kind.
  Hold(sword.Address());
  EXPECT_FALSE(GameState::IsMagicWeaponEquipped(Player(), true));
  Hold(nullptr, staff.Address());
  EXPECT_FALSE(GameState::IsMagicWeaponEquipped(Player(), true)) << "spell and staff in different hands";
  EXPECT_FALSE(GameState::IsMagicWeaponEquipped(Player(), false));
}

TEST_F(GameStateWeapons, AMagicItemThatIsNoSpellMakesNoMagicWeapon) {
  sim::Weapon staff{8};
  // The last argument makes this an item that the game's cast does not accept as a spell.
  sim::Spell scroll(1, 0, 0, false);
  player.SetSpell(0, scroll.Address());
  Hold(staff.Address());
  // The counter runs on across calls, so the test compares a difference: one query must cost
  // exactly one cast.
  const int castsBefore = sim::RuntimeCastCalls();
  EXPECT_FALSE(GameState::IsMagicWeaponEquipped(Player(), true));
  EXPECT_EQ(sim::RuntimeCastCalls(), castsBefore + 1) << "the game's cast decides";
}

enum class Hand { Empty, Sword, Staff };

struct MagicCase {
  const char* name;
  bool drawn;
  Hand first, second;
  bool spellFirst, spellSecond;
  // Matters only for a spell in an empty hand; a staff accepts kind 1 as well.
  std::uint32_t spellKind;
  bool magic;
};

class GameStateMagic : public GameTest, public testing::WithParamInterface<MagicCase> {
 protected:
  void* Make(Hand hand) {
    if (hand == Hand::Sword) return sword.Address();
    if (hand == Hand::Staff) return staff.Address();
    return nullptr;
  }
  sim::Weapon sword{1}, staff{8};
};

// Each hand is judged by itself. An empty hand needs a spell of a counted kind, a staff needs some
// spell in its own hand, and a sword blocks the spell of its hand. Kind 1 shows the difference:
// UncountedKind expects false, StaffWithItsSpell true.
TEST_P(GameStateMagic, ASpellCountsInAnEmptyHandAndAStaffWithASpellInItsOwn) {
  const MagicCase& c = GetParam();
  // Both values are nonzero, so in an empty hand the kind alone decides whether the spell counts.
  sim::Spell spell(c.spellKind, 5, 7);
  if (c.spellFirst) player.SetSpell(0, spell.Address());
  if (c.spellSecond) player.SetSpell(1, spell.Address());
  Hold(Make(c.first), Make(c.second));
  if (c.drawn) Draw();
  EXPECT_EQ(GameState::IsMagicDrawn(Player()), c.magic);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameStateMagic,
    testing::Values(MagicCase{"SpellInTheEmptyFirstHand", true, Hand::Empty, Hand::Empty, true, false, 0, true},
                    MagicCase{"Sheathed", false, Hand::Empty, Hand::Empty, true, false, 0, false},
                    MagicCase{"SwordInTheSpellsHand", true, Hand::Sword, Hand::Empty, true, false, 0, false},
                    MagicCase{"SpellInTheEmptySecondHand", true, Hand::Sword, Hand::Empty, false, true, 9, true},
                    MagicCase{"Kind13", true, Hand::Empty, Hand::Sword, true, false, 13, true},
                    MagicCase{"UncountedKind", true, Hand::Empty, Hand::Empty, true, false, 1, false},
                    MagicCase{"StaffWithItsSpell", true, Hand::Staff, Hand::Empty, true, false, 1, true},
                    MagicCase{"StaffInTheSecondHandWithItsSpell", true, Hand::Sword, Hand::Staff, false, true, 1, true},
                    MagicCase{"NoSpell", true, Hand::Staff, Hand::Staff, false, false, 0, false}),
    [](const testing::TestParamInfo<MagicCase>& info) { return std::string(info.param.name); });

struct SpellCase {
  std::uint32_t kind, valueD0, valueD4;
  bool counted;
};

class GameStateSpellCounts : public GameTest, public testing::WithParamInterface<SpellCase> {};

TEST_P(GameStateSpellCounts, KindsZeroNineAndThirteenWithBothValuesSet) {
  const SpellCase& c = GetParam();
  sim::Spell spell(c.kind, c.valueD0, c.valueD4);
  // Address gives an untyped pointer; the cast hands the simulated spell over as the game's own
  // type.
  EXPECT_EQ(GameState::IsSpellCountedAsMagic(static_cast<const GameSpell*>(spell.Address())), c.counted)
      << "kind " << c.kind << ", values " << c.valueD0 << " " << c.valueD4;
}

// The last two rows take the counted kind 0 and clear one value each, which proves that both
// values must be nonzero.
INSTANTIATE_TEST_SUITE_P(Table, GameStateSpellCounts,
                         testing::Values(SpellCase{0, 1, 2, true}, SpellCase{9, 3, 1, true}, SpellCase{13, 1, 1, true},
                                         SpellCase{1, 1, 1, false}, SpellCase{12, 1, 1, false},
                                         SpellCase{0, 0, 1, false}, SpellCase{0, 1, 0, false}));

TEST_F(GameStateWeapons, ANullSpellDoesNotCount) { EXPECT_FALSE(GameState::IsSpellCountedAsMagic(nullptr)); }

// Movement bits of the bow aim: 31 held, 29 seen, 30 resets.
constexpr std::uint32_t kHeld = sim::Bits({31});
constexpr std::uint32_t kHeldAndSeen = sim::Bits({29, 31});
constexpr std::uint32_t kHeldAndReset = sim::Bits({30, 31});

// Sets no compatAGO and so relies on the fixture leaving it off. Bit 31 then aims at once, and bit
// 29 alone does not.
TEST_F(GameStateWeapons, WithoutCompatAGOTheBowIsAimedWhileBit31IsSet) {
  sim::Weapon bow{7};
  Hold(bow.Address());
  Draw();
  player.SetMovementBits(kHeld);
  EXPECT_TRUE(GameState::IsBowAiming(Player()));
  player.SetMovementBits(sim::Bits({29}));
  EXPECT_FALSE(GameState::IsBowAiming(Player()));
}

class GameStateCrossbowAim : public GameTest, public testing::WithParamInterface<bool> {};

// A crossbow in either hand, with or without compatAGO: bits 31 and 29 together, at once.
TEST_P(GameStateCrossbowAim, NeedsBits31And29AndNoDelay) {
  Settings().compatAGO = GetParam();
  sim::Weapon bow{7}, crossbow{9};
  // The bow is held too, so the test also shows that the crossbow's rule wins over the bow's.
  Hold(bow.Address(), crossbow.Address());
  Draw();
  player.SetMovementBits(kHeld);
  // With compatAGO off, a bow alone would already be aimed with these bits.
  EXPECT_FALSE(GameState::IsBowAiming(Player()));
  player.SetMovementBits(kHeldAndSeen);
  EXPECT_TRUE(GameState::IsBowAiming(Player()));
}

INSTANTIATE_TEST_SUITE_P(CompatAGO, GameStateCrossbowAim, testing::Bool());

class GameStateBowAimDelay : public GameTest {
 protected:
  GameStateBowAimDelay() {
    Settings().compatAGO = true;
    Hold(bow.Address());
    Draw();
  }
  // Plays one frame at the given time. IsBowAiming remembers earlier calls, so the calls of a test
  // form one sequence and their order matters.
  bool AimingAt(double now, std::uint32_t movement) {
    SetClock(now, now - 1.0 / 60.0);
    player.SetMovementBits(movement);
    return GameState::IsBowAiming(Player());
  }

  sim::Weapon bow{7};
};

TEST_F(GameStateBowAimDelay, AimedOnlyAfterATenthOfASecondAndWhileBit29HasGone) {
  EXPECT_FALSE(AimingAt(5.0, kHeldAndSeen));
  EXPECT_FALSE(AimingAt(5.05, kHeldAndSeen));
  EXPECT_FALSE(AimingAt(5.09, kHeld));
  EXPECT_TRUE(AimingAt(5.11, kHeld));
  EXPECT_TRUE(AimingAt(7.0, kHeld));
}

TEST_F(GameStateBowAimDelay, TheEndIsKeptInSinglePrecisionAndMustBePassed) {
  const double start = 5.0;
  // Repeats the rounding step by step: 5.0 plus 0.1f is stored as a float, which gives about
  // 5.0999999, slightly below 5.1. Computing the end in double would miss the exact boundary
  // tested below.
  const double end = static_cast<double>(static_cast<float>(start + static_cast<double>(0.1f)));
  EXPECT_FALSE(AimingAt(start, kHeldAndSeen));
  // At the end itself the bow is not yet aimed; the very next double is enough.
  EXPECT_FALSE(AimingAt(end, kHeld));
  EXPECT_TRUE(AimingAt(std::nextafter(end, 10.0), kHeld));
}

// Two seconds are far more than the delay, but without bit 29 the delay never starts.
TEST_F(GameStateBowAimDelay, Bit31HeldWithoutBit29IsNeverAimed) {
  EXPECT_FALSE(AimingAt(1.0, kHeld));
  EXPECT_FALSE(AimingAt(3.0, kHeld));
}

// The parameter is the set of movement bits that must cause the reset.
class GameStateBowAimReset : public GameStateBowAimDelay, public testing::WithParamInterface<std::uint32_t> {};

// Releasing bit 31 or setting bit 30 clears the latch at once: the next draw waits again.
TEST_P(GameStateBowAimReset, ClearsTheLatchAndTheDelay) {
  EXPECT_FALSE(AimingAt(1.0, kHeldAndSeen));
  EXPECT_TRUE(AimingAt(1.5, kHeld));
  EXPECT_FALSE(AimingAt(1.6, GetParam()));
  // Bit 31 is held again without bit 29. A latch left over from 1.0 would report aiming here.
  EXPECT_FALSE(AimingAt(2.0, kHeld)) << "the latch survived the reset";
  EXPECT_FALSE(AimingAt(2.5, kHeldAndSeen));
  // The new delay runs from 2.5 to about 2.6. If the old end of about 1.1 had been kept, 2.55
  // would already count as aimed.
  EXPECT_FALSE(AimingAt(2.55, kHeld));
  EXPECT_TRUE(AimingAt(2.65, kHeld));
}

// Zero releases bit 31, while kHeldAndReset keeps it set and adds bit 30, so each way to reset is
// tested alone.
INSTANTIATE_TEST_SUITE_P(Resets, GameStateBowAimReset, testing::Values(std::uint32_t{0}, kHeldAndReset));

}  // namespace
