#pragma once
// The plugin host as the game process has it: its interface records at their byte layout (declared
// here from the host's side, apart from the plugin's own declarations, so a layout mistake on either
// side fails a test), what the plugin registers with it, and the delivery of its messages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/game_papyrus.h"

namespace sim {

struct HostMessage {
  const char* sender;
  std::uint32_t type;
  std::uint32_t dataLength;
  void* data;
};
static_assert(sizeof(HostMessage) == 0x18);

using MessageListener = void (*)(HostMessage*);
using PapyrusCallback = bool (*)(ScriptRegistry*);

struct MessagingInterface {
  std::uint32_t interfaceVersion;
  std::uint32_t padding;
  bool (*registerListener)(std::uint32_t handle, const char* sender, MessageListener listener);
};
static_assert(offsetof(MessagingInterface, registerListener) == 0x08);

struct PapyrusInterface {
  std::uint32_t interfaceVersion;
  std::uint32_t padding;
  bool (*registerCallback)(PapyrusCallback callback);
};
static_assert(offsetof(PapyrusInterface, registerCallback) == 0x08);

struct HostInterfaceRecord {
  std::uint32_t hostVersion;
  std::uint32_t runtimeVersion;
  std::uint32_t editorVersion;
  std::uint32_t isEditor;
  void* (*queryInterface)(std::uint32_t id);
  std::uint32_t (*getPluginHandle)();
};
static_assert(offsetof(HostInterfaceRecord, runtimeVersion) == 0x04);
static_assert(offsetof(HostInterfaceRecord, isEditor) == 0x0C);
static_assert(offsetof(HostInterfaceRecord, queryInterface) == 0x10);
static_assert(offsetof(HostInterfaceRecord, getPluginHandle) == 0x18);

struct PluginInfoRecord {
  std::uint32_t infoVersion;
  std::uint32_t padding;
  const char* name;
  std::uint32_t version;
};
static_assert(offsetof(PluginInfoRecord, name) == 0x08);
static_assert(offsetof(PluginInfoRecord, version) == 0x10);

inline constexpr std::uint32_t kRuntime_1_5_97 = 0x01050610;
inline constexpr std::uint32_t kMessagingInterfaceId = 5;
inline constexpr std::uint32_t kPapyrusInterfaceId = 2;

// One host per test; its records call back into the one that exists.
class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  HostInterfaceRecord record{};
  PluginInfoRecord info{};
  std::uint32_t pluginHandle = 0x2A;
  bool offersMessaging = true;
  bool offersPapyrus = true;

  struct Listener {
    std::uint32_t handle;
    std::string sender;
    MessageListener function;
  };
  std::vector<Listener> listeners;
  std::vector<PapyrusCallback> papyrusCallbacks;
  ScriptRegistry registry;

  // Delivers a message of the host's own ("SKSE") to the listeners registered for it.
  void Send(std::uint32_t type);
  // Runs the registered Papyrus callbacks as the host does once natives can be registered; true when
  // every callback answered true.
  bool RegisterPapyrus();

  MessagingInterface messaging{};
  PapyrusInterface papyrus{};
};

}  // namespace sim
