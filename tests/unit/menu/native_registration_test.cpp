// The twelve natives as the game's script machine receives them: objects of the game's heap, set up
// by the game's constructor, handed to the registry in order, and answering every slot of their table
// the way the game calls it; and the game destroying them again.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "sim/game_services.h"
#include "sim/game_strings.h"
#include "unit/menu/menu_fixture.h"

namespace {

using test::MenuTest;
using test::RegisteredMenuTest;

// What the registry should report for one native: its name, its result type, and its parameter
// types in the order the script passes them.
struct ExpectedNative {
  const char* name;
  std::uint64_t result;
  std::vector<std::uint64_t> parameters;
};

// The order is the order of registration, and the tests compare entry i with the registry's native
// i. A new native belongs at its registered place, and the refused allocation numbers in the last
// test count along this list as well.
const std::vector<ExpectedNative> kNatives = {
    {"Tavrune_SetStringConfig", sim::kTypeNone, {sim::kTypeString, sim::kTypeString}},
    {"Tavrune_SetBoolConfig", sim::kTypeNone, {sim::kTypeString, sim::kTypeBool}},
    {"Tavrune_SetFloatConfig", sim::kTypeNone, {sim::kTypeString, sim::kTypeFloat}},
    {"Tavrune_SetIntConfig", sim::kTypeNone, {sim::kTypeString, sim::kTypeInt}},
    {"Tavrune_GetStringConfig", sim::kTypeString, {sim::kTypeString}},
    {"Tavrune_GetBoolConfig", sim::kTypeBool, {sim::kTypeString}},
    {"Tavrune_GetFloatConfig", sim::kTypeFloat, {sim::kTypeString}},
    {"Tavrune_GetIntConfig", sim::kTypeInt, {sim::kTypeString}},
    {"Tavrune_SaveAsPreset", sim::kTypeString, {sim::kTypeInt, sim::kTypeString}},
    {"Tavrune_LoadPreset", sim::kTypeBool, {sim::kTypeInt}},
    {"Tavrune_GetPresetNameAtIndex", sim::kTypeString, {sim::kTypeInt}},
    {"Tavrune_ResetConfig", sim::kTypeNone, {}},
};

TEST_F(MenuTest, TheTwelveNativesAreRegisteredInOrderWithTheirNamesClassAndTypes) {
  Register();
  // Stops the test on a different count, since the loop below indexes the registry by this list's
  // size.
  ASSERT_EQ(registry.natives.size(), kNatives.size());
  for (std::size_t i = 0; i < kNatives.size(); ++i) {
    const sim::NativeFunctionObject native(registry.natives[i]);
    const ExpectedNative& expected = kNatives[i];
    EXPECT_EQ(native.Name(), expected.name);
    // Compares handles rather than text: a copy of the name in the plugin's own memory would pass
    // the line above and fail here.
    EXPECT_EQ(native.NameHandle(), sim::GameStrings::Intern(expected.name)) << "the game's own handle";
    EXPECT_EQ(native.ClassName(), "TavruneMCM") << expected.name;
    EXPECT_EQ(native.ResultType(), expected.result) << expected.name;
    EXPECT_EQ(native.ParameterTypes(), expected.parameters) << expected.name;
    EXPECT_EQ(native.EntryCount(), expected.parameters.size()) << expected.name;
    EXPECT_TRUE(native.IsStatic()) << expected.name;
    // Registration must have let go of its own reference. One left over would keep the count above
    // zero when the registry releases, and the object would never be destroyed.
    EXPECT_EQ(native.RefCount(), 1u) << "the registry's count alone: " << expected.name;
  }
  EXPECT_EQ(registry.flagCalls, 0) << "no function flags are set";
}

// Each object the game's heap's own way, of the size the game's templates have; the game's
// constructor leaves the rest of the block as the heap gave it.
TEST_F(MenuTest, EachNativeIsOneBlockOfTheGamesHeapSetUpByTheGamesConstructor) {
  Register();
  const auto& heapCalls = game.services.HeapCalls();
  // Equal counts mean one allocation for each native and nothing freed yet, because a free is
  // recorded in the same list as a call of size 0.
  ASSERT_EQ(heapCalls.size(), kNatives.size());
  for (std::size_t i = 0; i < heapCalls.size(); ++i) {
    EXPECT_EQ(heapCalls[i].heap, sim::GameServices::HeapObject());
    EXPECT_EQ(heapCalls[i].size, sim::NativeFunctionObject::kSize);
    EXPECT_EQ(heapCalls[i].alignment, 0u);
    EXPECT_FALSE(heapCalls[i].aligned);
    EXPECT_EQ(heapCalls[i].block, registry.natives[i]);
    const sim::NativeFunctionObject native(registry.natives[i]);
    // The game's constructor has run, but the object must end up with the plugin's table in place
    // of the game's, as that is what leads a call to the callback.
    EXPECT_FALSE(native.HasTheGamesOwnTable()) << native.Name();
    EXPECT_NE(native.Callback(), nullptr) << native.Name();
    EXPECT_EQ(native.LongSignatureFlag(), 0) << "the short signature: " << native.Name();
    EXPECT_EQ(native.StateName(), "");
    EXPECT_EQ(native.DocString(), "");
    EXPECT_FALSE(native.CallableFromTasklets());
    EXPECT_FALSE(native.IsLatent());
    EXPECT_EQ(native.UserFlags(), 0u);
  }
}

// The game calls these slots when it lists, checks and calls a native; slot 22 runs it.
TEST_F(RegisteredMenuTest, EverySlotOfANativesTableAnswersAsTheGameCallsIt) {
  // This native has two parameters of different types and a String result, so a swapped index or a
  // mix-up of result and parameter shows in the answers.
  const sim::NativeFunctionObject native(registry.Native("Tavrune_SaveAsPreset"));
  ASSERT_NE(native.Address(), nullptr);
  auto* object = static_cast<std::uint8_t*>(native.Address());
  using Handle = const char*;

  // Slots are called as plain functions with the object as first argument. These three answer with
  // addresses inside the object, not with copies, so the offsets are part of what the game relies
  // on.
  EXPECT_EQ(native.Slot<const void* (*)(void*)>(1)(object), object + 0x10);
  EXPECT_EQ(native.Slot<const void* (*)(void*)>(2)(object), object + 0x18);
  EXPECT_EQ(native.Slot<const void* (*)(void*)>(3)(object), object + 0x20);
  std::uint64_t resultType = 0;
  // The type is written where the caller says and the same pointer is returned, so both have to be
  // right.
  EXPECT_EQ(native.Slot<std::uint64_t* (*)(void*, std::uint64_t*)>(4)(object, &resultType), &resultType);
  EXPECT_EQ(resultType, sim::kTypeString);
  EXPECT_EQ(native.Slot<std::uint32_t (*)(void*)>(5)(object), 2u);

  Handle name = nullptr;
  std::uint64_t type = 0;
  // Slot 6 gives the name and type of the parameter at a zero-based index. The names count from
  // one, so index 1 is "param2", and index 2 is past the end of two parameters and is refused.
  const auto parameter = native.Slot<bool (*)(void*, std::uint32_t, Handle*, std::uint64_t*)>(6);
  EXPECT_TRUE(parameter(object, 1, &name, &type));
  EXPECT_STREQ(name, "param2");
  EXPECT_EQ(type, sim::kTypeString);
  EXPECT_TRUE(parameter(object, 0, &name, &type));
  EXPECT_EQ(type, sim::kTypeInt);
  EXPECT_FALSE(parameter(object, 2, &name, &type));

  EXPECT_EQ(native.Slot<std::uint32_t (*)(void*)>(7)(object), 2u);
  EXPECT_TRUE(native.Slot<bool (*)(void*)>(8)(object)) << "native";
  EXPECT_TRUE(native.Slot<bool (*)(void*)>(9)(object)) << "static";
  EXPECT_FALSE(native.Slot<bool (*)(void*)>(10)(object)) << "not empty";
  EXPECT_EQ(native.Slot<std::uint32_t (*)(void*)>(11)(object), 0u) << "a normal function";
  EXPECT_EQ(native.Slot<std::uint32_t (*)(void*)>(12)(object), 0u) << "no user flags";
  EXPECT_EQ(native.Slot<const void* (*)(void*)>(13)(object), object + 0x48);

  std::uint8_t frame[0x40] = {0x11};
  native.Slot<void (*)(void*, void*)>(14)(object, frame);
  EXPECT_EQ(frame[0], 0x11) << "a native has no locals to insert";

  // Only the addresses of these locals matter to the checks: each has to arrive in its own field
  // of the recorded call, so arguments passed on in the wrong order would be noticed. The slot's
  // answer must be the one the registry gave.
  int stack = 0, logger = 0, machineObject = 0;
  EXPECT_EQ(native.Slot<std::uint32_t (*)(void*, void*, void*, void*, bool)>(15)(object, &stack, &logger,
                                                                                  &machineObject, true),
            sim::ScriptRegistry::kCallResult);
  ASSERT_EQ(registry.callEntries.size(), 1u);
  EXPECT_EQ(registry.callEntries[0].function, object);
  EXPECT_EQ(registry.callEntries[0].stack, &stack);
  EXPECT_EQ(registry.callEntries[0].logger, &logger);
  EXPECT_EQ(registry.callEntries[0].machine, &machineObject);
  EXPECT_TRUE(registry.callEntries[0].flag);

  EXPECT_EQ(native.Slot<const void* (*)(void*)>(16)(object), sim::ScriptRegistry::SourceFileNameHandle());
  // Starts at 7 so that the 0 below proves the slot wrote to it, even though it answers false
  // because it has no line to give.
  std::uint32_t line = 7;
  EXPECT_FALSE(native.Slot<bool (*)(void*, std::uint32_t, std::uint32_t*)>(17)(object, 3, &line));
  EXPECT_EQ(line, 0u);
  // Cleared because slot 6 was last asked about parameter 0; a name left from that call could
  // otherwise pass for slot 18's answer.
  name = nullptr;
  EXPECT_TRUE(native.Slot<bool (*)(void*, std::uint32_t, Handle*)>(18)(object, 0, &name));
  EXPECT_STREQ(name, "param1");

  // Slot 20 sets the flag that slot 19 reads. It is checked off, then on, both through the slot
  // and in the object itself, and then switched off again.
  EXPECT_FALSE(native.Slot<bool (*)(void*)>(19)(object));
  native.Slot<void (*)(void*, bool)>(20)(object, true);
  EXPECT_TRUE(native.Slot<bool (*)(void*)>(19)(object));
  EXPECT_TRUE(native.CallableFromTasklets()) << "the flag's byte of the object";
  native.Slot<void (*)(void*, bool)>(20)(object, false);
  EXPECT_TRUE(native.Slot<bool (*)(void*)>(21)(object)) << "it has a callback";
}

// The registry holds each native counted; when it lets go the game destroys it through slot 0, which
// gives the block back to the game's heap.
TEST_F(RegisteredMenuTest, TheGameDestroysANativeThroughItsTableAndFreesItsBlock) {
  // Copied before the release, so the comparisons do not depend on what the registry's own list
  // holds afterwards.
  const std::vector<void*> natives = registry.natives;
  registry.Release();
  EXPECT_EQ(registry.destroyed, natives);
  std::vector<void*> freed;
  // The heap's record still contains the allocations made at registration; a size of 0 marks the
  // frees. Each block must go back to the same heap, by the same unaligned form it was requested
  // with, and in the order of registration.
  for (const sim::GameServices::HeapCall& call : game.services.HeapCalls())
    if (call.size == 0) {
      freed.push_back(call.block);
      EXPECT_EQ(call.heap, sim::GameServices::HeapObject());
      EXPECT_FALSE(call.aligned);
    }
  EXPECT_EQ(freed, natives);
}

// Without the flag that frees it, slot 0 leaves the block to whoever holds it: the game's destructor
// takes the native apart, the block stays with its holder, and the object comes back.
TEST_F(RegisteredMenuTest, DestroyingANativeWithoutTheFreeFlagLeavesItsBlock) {
  void* const native = registry.Native("Tavrune_GetIntConfig");
  ASSERT_NE(native, nullptr);
  std::erase(registry.natives, native);  // the test holds it now, not the registry
  const auto destroy = sim::NativeFunctionObject(native).Slot<void* (*)(void*, std::uint32_t)>(
      sim::NativeFunctionObject::kDestroySlot);
  const std::size_t heapCalls = game.services.HeapCalls().size();
  EXPECT_EQ(destroy(native, 0), native);
  EXPECT_EQ(registry.destroyed, std::vector<void*>{native});
  ASSERT_EQ(game.services.HeapCalls().size(), heapCalls) << "the block was given back";
  const auto heapFree = reinterpret_cast<void (*)(void*, void*, bool)>(sim::GameServices::FreeFunction());
  heapFree(sim::GameServices::HeapObject(), native, false);
}

// The registry would take a null object as a native and fail on its first use.
TEST_F(MenuTest, ANativeTheGamesHeapHasNoMemoryForIsLeftOutAndLoggedWhileTheOthersRegister) {
  // Allocations are numbered from zero and each native asks for one, so these hit the first, the
  // seventh and the last: SetStringConfig, GetFloatConfig and ResetConfig. A refusal still uses up
  // its number.
  game.services.refusedAllocations = {0, 6, 11};
  Register();
  std::vector<std::string> names;
  for (void* native : registry.natives) {
    // Checked before the pointer is wrapped, since reading a name through a null object would
    // crash the test instead of failing it.
    ASSERT_NE(native, nullptr);
    names.push_back(sim::NativeFunctionObject(native).Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Tavrune_SetBoolConfig", "Tavrune_SetFloatConfig",
                                             "Tavrune_SetIntConfig", "Tavrune_GetStringConfig",
                                             "Tavrune_GetBoolConfig", "Tavrune_GetIntConfig",
                                             "Tavrune_SaveAsPreset", "Tavrune_LoadPreset",
                                             "Tavrune_GetPresetNameAtIndex"}));
  const std::string refused = "not registered: the game's heap gave no memory for it.\n";
  // The whole log is compared, so there must be one line for each refused native, in order, and
  // nothing about the others.
  EXPECT_EQ(game.Log(), "Papyrus native function Tavrune_SetStringConfig " + refused +
                            "Papyrus native function Tavrune_GetFloatConfig " + refused +
                            "Papyrus native function Tavrune_ResetConfig " + refused);
  // The natives that did register still work. GetFloatConfig is one of those refused, so the
  // stored value is read from the settings record directly instead of through the menu.
  menu.SetFloat("ZoomMul", 12.0f);
  EXPECT_EQ(menu.GetInt("ShoulderSwapKeyCode"), -1);
  EXPECT_EQ(Config::currentConfig.zoomMul, 12.0f);
}

}  // namespace
