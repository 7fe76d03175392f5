/*
 * Declares what the plugin and its host exchange: the numeric ids, the records and the callback
 * signatures. HostInterface is the way in, since its QueryInterface takes an interface id and
 * returns an untyped pointer, which the caller must cast to the record matching that id. The
 * handle from GetPluginHandle is what RegisterListener expects first.
 */
#pragma once
// The records of the plugin host's interface, at the byte layout the host fixes. Their operations are
// plain function pointers, called without the record as an argument.

#include <cstddef>
#include <cstdint>

struct GameScriptRegistry;

enum HostInterfaceId : std::uint32_t {
  kInterface_Papyrus = 2,
  kInterface_Messaging = 5,
};

enum HostMessageType : std::uint32_t {
  kMessage_PreLoadGame = 2,
  kMessage_PostLoadGame = 3,
  kMessage_NewGame = 7,
};

// Runtime 1.5.97.0 as the host encodes it.
inline constexpr std::uint32_t kRuntimeVersion_1_5_97 = 0x01050610;

struct HostInterface {
  std::uint32_t hostVersion;
  // Packed by hex digits: 0x01050610 splits into 01, 05, 061 and 0, and 0x61 is 97, hence
  // 1.5.97.0.
  std::uint32_t runtimeVersion;
  std::uint32_t editorVersion;
  std::uint32_t isEditor;
  void* (*QueryInterface)(std::uint32_t id);
  std::uint32_t (*GetPluginHandle)();
};
static_assert(offsetof(HostInterface, runtimeVersion) == 0x04);
static_assert(offsetof(HostInterface, isEditor) == 0x0C);
static_assert(offsetof(HostInterface, QueryInterface) == 0x10);
// Holds only with 8-byte pointers; a 32-bit build would put this member at 0x14 and stop here.
static_assert(offsetof(HostInterface, GetPluginHandle) == 0x18);

struct HostPluginInfo {
  std::uint32_t infoVersion;
  // Pointer alignment leaves four padding bytes before this member.
  const char* name;
  std::uint32_t version;
};
static_assert(offsetof(HostPluginInfo, name) == 0x08);
static_assert(offsetof(HostPluginInfo, version) == 0x10);

struct HostMessage {
  const char* sender;
  // A plain integer, so it can carry values HostMessageType doesn't list.
  std::uint32_t type;
  std::uint32_t dataLength;
  void* data;
};
static_assert(offsetof(HostMessage, type) == 0x08);
static_assert(offsetof(HostMessage, dataLength) == 0x0C);
static_assert(offsetof(HostMessage, data) == 0x10);

using HostMessageListener = void (*)(HostMessage* message);

struct HostMessagingInterface {
  std::uint32_t interfaceVersion;
  bool (*RegisterListener)(std::uint32_t pluginHandle, const char* sender, HostMessageListener listener);
};
static_assert(offsetof(HostMessagingInterface, RegisterListener) == 0x08);

using PapyrusRegistrationCallback = bool (*)(GameScriptRegistry* registry);

struct HostPapyrusInterface {
  std::uint32_t interfaceVersion;
  bool (*Register)(PapyrusRegistrationCallback callback);
};
static_assert(offsetof(HostPapyrusInterface, Register) == 0x08);
