/*
 * Plays the plugin host: it fills the interface records with function pointers, stores what the
 * plugin registers through them, and later calls it back. Registration only queues a listener or
 * callback; nothing runs until Send or RegisterPapyrus is called.
 */
#include "sim/host.h"

#include <cassert>

namespace sim {

namespace {

// The host's records carry plain function pointers without a context: they reach the one host.
Host* current = nullptr;

// The offer flags are read at each query, so a test can withdraw an interface after the host is
// built; the plugin then gets null.
void* QueryInterface(std::uint32_t id) {
  if (id == kMessagingInterfaceId && current->offersMessaging) return &current->messaging;
  if (id == kPapyrusInterfaceId && current->offersPapyrus) return &current->papyrus;
  return nullptr;
}

std::uint32_t GetPluginHandle() { return current->pluginHandle; }

bool RegisterListener(std::uint32_t handle, const char* sender, MessageListener listener) {
  // A null sender is stored as empty text, which Send does not match.
  current->listeners.push_back({handle, sender != nullptr ? sender : "", listener});
  return true;
}

bool RegisterPapyrusCallback(PapyrusCallback callback) {
  current->papyrusCallbacks.push_back(callback);
  return true;
}

}  // namespace

Host::Host() {
  assert(current == nullptr && "one host at a time");
  current = this;
  record.hostVersion = 0x02000110;
  record.runtimeVersion = kRuntime_1_5_97;
  record.queryInterface = QueryInterface;
  record.getPluginHandle = GetPluginHandle;
  messaging.interfaceVersion = 2;
  messaging.registerListener = RegisterListener;
  papyrus.interfaceVersion = 1;
  papyrus.registerCallback = RegisterPapyrusCallback;
}

Host::~Host() { current = nullptr; }

void Host::Send(std::uint32_t type) {
  HostMessage message{"SKSE", type, 0, nullptr};
  for (const Listener& listener : listeners)
    if (listener.sender == "SKSE") listener.function(&message);
}

bool Host::RegisterPapyrus() {
  bool all = true;
  // The callback stands before the && so that each one runs even after an earlier one answered
  // false.
  for (const PapyrusCallback callback : papyrusCallbacks) all = callback(&registry) && all;
  return all;
}

}  // namespace sim
