#pragma once
// The plugin's face towards its host: the process-wide objects that tie the subsystems together and
// the callbacks handed to the host and the game. The two exports live in plugin.cpp.

#include <cstdint>
#include <memory>

#include "hooks/function_detour.h"
#include "host_interface.h"

namespace Camera {
class TavruneCamera;
}

namespace Plugin {

extern std::uint32_t pluginHandle;
extern HostMessagingInterface* messagingInterface;
extern HostPapyrusInterface* papyrusInterface;
// Set with std::atomic_store; read only through a HeldCamera, and taken out by ReleaseCamera at render
// shutdown (held_camera.h): the game calls the plugin on several threads.
extern std::shared_ptr<Camera::TavruneCamera> camera;
extern bool hooksInstalled;
extern bool renderInitTried;
extern void (*originalRenderShutdown)();
extern std::unique_ptr<Hooks::FunctionDetour> renderShutdownDetour;

void OnHostMessage(HostMessage* message);
bool RegisterPapyrusFunctions(GameScriptRegistry* registry);
void RenderShutdownHook();

}  // namespace Plugin

#include "platform/platform.h"

TAVRUNE_EXPORT bool SKSEPlugin_Query(const HostInterface* host, HostPluginInfo* info);
TAVRUNE_EXPORT bool SKSEPlugin_Load(const HostInterface* host);
