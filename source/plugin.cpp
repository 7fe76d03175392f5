#include "plugin.h"

#include "camera/tavrune_camera.h"
#include "config/config.h"
#include "dialogs.h"
#include "held_camera.h"
#include "hooks/aim_detours.h"
#include "hooks/game_hooks.h"
#include "log.h"
#include "menu/mcm.h"
#include "offsets/address_database.h"
#include "render/d3d_context.h"
#include "render/state_cache.h"

namespace {

constexpr std::uint32_t kPluginInfoVersion = 1;
constexpr const char* kPluginName = "Tavrune";
constexpr std::uint32_t kPluginVersion = 12;
constexpr std::uint64_t kRenderShutdownId = 75446;

// Where a user finds the address database for their game version.
constexpr const char* kDatabaseDownloadPage = "https://www.nexusmods.com/skyrimspecialedition/mods/32444";

}  // namespace

// The process-wide objects whose destruction at unload undoes or frees something, all defined in this
// one file: only within a file does the language fix the order of construction, and destruction runs
// in reverse; across files the order is the toolchain's, and MinGW and Linux run it in opposite
// directions. Destroyed before any of these: the camera-state swaps (their holders are made when the
// hooks go in; the state hooked last is undone first), then the address database (made at the query).
// Then these, the last defined first: the Present swap's originals, the swap (undone before the camera
// whose callback it runs goes), the cached render states, the draw callbacks, the Direct3D context
// (its device references), the aim detours' and the render-shutdown detour's records (their detours
// stay in the game's code), the camera, the camera-state originals, the menu-sink and toggle-POV swaps (undone), and the
// originals those two fill.
namespace Hooks {
SlotMap originalsTogglePOV;
SlotMap originalsMenuOpenClose;
std::unique_ptr<VirtualTableSwap> togglePOVHook;
std::unique_ptr<VirtualTableSwap> menuOpenCloseHook;
std::array<SlotMap, GamePlayerCamera::kStateCount> originalsCameraState;
}  // namespace Hooks

namespace Plugin {

std::shared_ptr<Camera::TavruneCamera> camera;
std::unique_ptr<Hooks::FunctionDetour> renderShutdownDetour;
}  // namespace Plugin

std::unique_ptr<Hooks::FunctionDetour> cameraOffsetDetourHolder;
std::unique_ptr<Hooks::FunctionDetour> projectileLaunchDetourHolder;

namespace Render {
_D3DContext d3dContext;
std::vector<DrawCallback> drawCallbacks;
StateCache stateCache;
std::unique_ptr<Hooks::VirtualTableSwap> presentHook;
Hooks::SlotMap originalsPresent;
}  // namespace Render

namespace Plugin {

std::uint32_t pluginHandle = 0;
HostMessagingInterface* messagingInterface = nullptr;
HostPapyrusInterface* papyrusInterface = nullptr;
bool hooksInstalled = false;
bool renderInitTried = false;
void (*originalRenderShutdown)() = nullptr;

void OnHostMessage(HostMessage* message) {
  switch (message->type) {
    case kMessage_PreLoadGame:
      if (renderInitTried) return;
      Render::Initialize();
      if (!Render::HasContext())
        WarningBox(
            L"Tavrune: Failed to hook DirectX, Rendering features will be disabled. Try running with overlay "
            L"software disabled if this warning keeps occurring.");
      renderInitTried = true;
      return;
    case kMessage_PostLoadGame:
    case kMessage_NewGame:
      if (hooksInstalled) return;
      // The camera exists before the hooks that call it.
      std::atomic_store(&camera, std::make_shared<Camera::TavruneCamera>());
      hooksInstalled = Hooks::InstallGameHooks();
      return;
    default:
      return;
  }
}

bool RegisterPapyrusFunctions(GameScriptRegistry* registry) {
  MCM::RegisterFunctions(registry);
  LogMessage("Papyrus native function registration completed.");
  return true;
}

void RenderShutdownHook() {
  // The plugin's Direct3D objects go before the game's renderer does. Drawing stops first: the camera's
  // draw callback must never run for a destroyed camera, and Shutdown waits for a frame in flight on
  // the render thread. The camera then goes on this thread, once the calls on others let go of it.
  Render::Shutdown();
  if (hooksInstalled) ReleaseCamera();
  originalRenderShutdown();
}

}  // namespace Plugin

TAVRUNE_EXPORT bool SKSEPlugin_Query(const HostInterface* host, HostPluginInfo* info) {
  IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
  IDebugLog::SetPrintLevel(IDebugLog::kLevel_DebugMessage);
  IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
  LogDebug("Tavrune plugin query begin");

  if (!Offsets::LoadForRunningGame()) {
    const std::string text = std::string("Failed to load game offset database. Visit ") + kDatabaseDownloadPage +
                             " to aquire the correct database file.";
    FailFatally(text.c_str());
  }

  info->infoVersion = kPluginInfoVersion;
  info->name = kPluginName;
  info->version = kPluginVersion;
  Plugin::pluginHandle = host->GetPluginHandle();

  if (host->isEditor != 0) return false;
  if (host->runtimeVersion != kRuntimeVersion_1_5_97)
    LogWarning(
        "This module was compiled for skse 1.5.97, you are running an unsupported version. You may experience "
        "crashes or other strange issues.");
  return true;
}

TAVRUNE_EXPORT bool SKSEPlugin_Load(const HostInterface* host) {
  Plugin::messagingInterface = static_cast<HostMessagingInterface*>(host->QueryInterface(kInterface_Messaging));
  if (Plugin::messagingInterface == nullptr)
    FailFatally("Failed to load messaging interface! This error is fatal, will not load.");
  Plugin::papyrusInterface = static_cast<HostPapyrusInterface*>(host->QueryInterface(kInterface_Papyrus));
  if (Plugin::papyrusInterface == nullptr)
    FailFatally("Failed to load scripting interface! This error is fatal, will not load.");

  Plugin::messagingInterface->RegisterListener(Plugin::pluginHandle, "SKSE", Plugin::OnHostMessage);
  Plugin::papyrusInterface->Register(Plugin::RegisterPapyrusFunctions);

  Config::ReadConfigFile();

  Plugin::originalRenderShutdown = Offsets::AddressOfId<void (*)()>(kRenderShutdownId);
  Plugin::renderShutdownDetour = std::make_unique<Hooks::FunctionDetour>(
      reinterpret_cast<void**>(&Plugin::originalRenderShutdown), reinterpret_cast<void*>(Plugin::RenderShutdownHook));
  if (!Plugin::renderShutdownDetour->Attach())
    FailFatally("Failed to place detour on target function(Render Shutdown), this error is fatal.");

  LogMessage("Tavrune loaded!");
  return true;
}
