// The Present hook on the game's real swap chain: what it saves and gives back, what it passes on, and
// how it comes up, fails and goes.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "render/d3d_context.h"
#include "render/state_cache.h"
#include "sim/game_direct3d.h"
#include "sim/game_object.h"
#include "sim/system.h"
#include "unit/render/present_fixture.h"

namespace {

using test::PresentTest;

// All six fields are compared exactly, with no tolerance: a viewport that was saved and set again
// has to come back bit for bit. The depth range counts too, because the callbacks run with another
// range than the game's.
bool SameViewport(const D3D11_VIEWPORT& a, const D3D11_VIEWPORT& b) {
  return a.TopLeftX == b.TopLeftX && a.TopLeftY == b.TopLeftY && a.Width == b.Width && a.Height == b.Height &&
         a.MinDepth == b.MinDepth && a.MaxDepth == b.MaxDepth;
}

// What the game set, as its Present must find it again: only the first viewport and the first render
// target come back.
void ExpectTheGamesState(const sim::GameDirect3D& direct3d, const sim::PipelineView& view) {
  // The view's pointers are compared, not the descriptions behind them, so a newly made state with
  // equal settings would not pass for the game's own.
  EXPECT_EQ(view.blendState, direct3d.BlendState());
  // Factors and sample mask travel in the same OMSetBlendState call as the blend state. Giving
  // back the state object with default values beside it would pass the line above and fail here.
  EXPECT_EQ(view.blendFactors, sim::GameDirect3D::kBlendFactors);
  EXPECT_EQ(view.sampleMask, sim::GameDirect3D::kSampleMask);
  EXPECT_EQ(view.depthStencilState, direct3d.DepthStencilState());
  // The stencil reference is likewise an argument of OMSetDepthStencilState and no part of the
  // state object.
  EXPECT_EQ(view.stencilRef, sim::GameDirect3D::kStencilRef);
  // DrawFrame leaves two viewports and two render targets bound, as the test of the other swap
  // chain sees. One viewport here, and null in target 1 below, show that the hook has set the
  // state again, even when no callback changed it.
  EXPECT_EQ(view.viewportCount, 1u);
  EXPECT_TRUE(SameViewport(view.viewport, sim::GameDirect3D::kViewport));
  EXPECT_EQ(view.rasterizerState, direct3d.RasterizerState());
  EXPECT_EQ(view.renderTargets[0], direct3d.BackBufferView());
  EXPECT_EQ(view.renderTargets[1], nullptr);
  EXPECT_EQ(view.depthStencilView, direct3d.DepthStencilView());
}

// Everything a callback could leave changed: other states, another viewport, other targets.
class StateChanger {
 public:
  // The state objects are made before the frame, so the callback itself has nothing to create and
  // just binds them.
  explicit StateChanger(ID3D11Device* device) {
    D3D11_BLEND_DESC blend{};
    // The zeroed description has a write mask of 0, which would let no colour through.
    blend.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    device->CreateBlendState(&blend, blendState.GetAddressOf());
    D3D11_DEPTH_STENCIL_DESC depth{};
    // Zero is no member of the comparison and stencil operation enumerations, whose values start
    // at 1, so each of these fields is filled in although the depth and stencil tests stay off.
    depth.DepthFunc = D3D11_COMPARISON_ALWAYS;
    depth.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
    depth.BackFace = depth.FrontFace;
    device->CreateDepthStencilState(&depth, depthStencilState.GetAddressOf());
    D3D11_RASTERIZER_DESC raster{};
    // Fill and cull mode also have no member with the value zero.
    raster.FillMode = D3D11_FILL_WIREFRAME;
    raster.CullMode = D3D11_CULL_NONE;
    device->CreateRasterizerState(&raster, rasterizerState.GetAddressOf());
  }

  // Replaces every piece of state that ExpectTheGamesState looks at, so anything the hook does not
  // give back shows up there.
  void ChangeEverything(ID3D11DeviceContext* context) const {
    const FLOAT factors[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    context->OMSetBlendState(blendState.Get(), factors, 0x1);
    context->OMSetDepthStencilState(depthStencilState.Get(), 200);
    context->RSSetState(rasterizerState.Get());
    // The rectangle is tiny and both ends of the depth range are 0.5, so even a partly restored
    // viewport is told from the game's.
    const D3D11_VIEWPORT port{3.0f, 4.0f, 5.0f, 6.0f, 0.5f, 0.5f};
    context->RSSetViewports(1, &port);
    // A count of 0 unbinds all render targets, and the null view unbinds the depth buffer as well.
    context->OMSetRenderTargets(0, nullptr, nullptr);
  }

 private:
  // These references keep the states alive for as long as the changer lives, which must span the
  // frame whose callback binds them.
  sim::ComPtr<ID3D11BlendState> blendState;
  sim::ComPtr<ID3D11DepthStencilState> depthStencilState;
  sim::ComPtr<ID3D11RasterizerState> rasterizerState;
};

// One run of PresentHookState: with a callback that changes the state, or with none set in
// `frame`.
struct CallbackCase {
  const char* name;
  bool changesState;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's bytes.
void PrintTo(const CallbackCase& callbackCase, std::ostream* out) { *out << callbackCase.name; }

class PresentHookState : public PresentTest, public testing::WithParamInterface<CallbackCase> {};

// The state must be right both when a callback has disturbed it and when none has, since the hook
// sets a viewport of its own for the callbacks in any case.
TEST_P(PresentHookState, TheGamesPresentFindsTheGamesStateAgain) {
  StartRendering();
  const StateChanger changer(direct3d.Device());
  int callbacks = 0;
  // Without a change `frame` stays empty. The fixture's registered callback still runs then, but
  // returns at once, so the count stays 0.
  if (GetParam().changesState)
    frame = [&](Render::_D3DContext& context) {
      // The lambda refers to locals of the test, so no frame may be presented once the body has
      // returned; the fixture's destructor shuts rendering down and then clears `frame`.
      ++callbacks;
      changer.ChangeEverything(context.context.Get());
    };
  // The Direct3D object is shared by all tests and its counter runs on, so the test looks at the
  // difference and not at the total.
  const int before = direct3d.OverlayPresents();
  EXPECT_EQ(direct3d.Frame(), S_OK);
  EXPECT_EQ(direct3d.OverlayPresents(), before + 1);
  EXPECT_EQ(callbacks, GetParam().changesState ? 1 : 0);
  // OverlayView is the pipeline as the Present behind the hook found it, which is after the hook
  // has given the state back.
  ExpectTheGamesState(direct3d, direct3d.OverlayView());
  EXPECT_FALSE(Render::GetGameDSV()) << "the views are held only while the callbacks run";
  EXPECT_FALSE(Render::GetGameRTV());
}

// The last argument turns the case's name into the test's suffix, as in
// Callbacks/PresentHookState.TheGamesPresentFindsTheGamesStateAgain/None. GoogleTest accepts
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Callbacks, PresentHookState,
                         testing::Values(CallbackCase{"None", false}, CallbackCase{"ChangingEverything", true}),
                         [](const testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.name); });

// The callbacks draw over the game's first viewport rectangle with the full depth range, into the
// game's first target and depth buffer.
TEST_F(PresentTest, CallbacksRunWithTheFullDepthRangeAndTheGamesViews) {
  StartRendering();
  sim::PipelineView during;
  // Stays null if the callback does not run, and then the comparison after the frame fails. The
  // expectations inside the callback therefore cannot be skipped unnoticed.
  Render::_D3DContext* handed = nullptr;
  frame = [&](Render::_D3DContext& context) {
    handed = &context;
    // Taken inside the callback, because the hook has put the game's state back by the time Frame
    // returns.
    during = direct3d.View();
    EXPECT_EQ(Render::GetGameRTV().Get(), direct3d.BackBufferView());
    EXPECT_EQ(Render::GetGameDSV().Get(), direct3d.DepthStencilView());
  };
  direct3d.Frame();
  EXPECT_EQ(handed, &Render::GetContext());
  // The rectangle stays the game's and the depth range becomes 0 to 1. After the callbacks the
  // game's own range has to be back, which the last line of the test checks.
  D3D11_VIEWPORT expected = sim::GameDirect3D::kViewport;
  expected.MinDepth = 0.0f;
  expected.MaxDepth = 1.0f;
  EXPECT_EQ(during.viewportCount, 1u);
  EXPECT_TRUE(SameViewport(during.viewport, expected));
  EXPECT_EQ(during.blendState, direct3d.BlendState()) << "everything else is the game's";
  EXPECT_EQ(during.rasterizerState, direct3d.RasterizerState());
  EXPECT_TRUE(SameViewport(direct3d.OverlayView().viewport, sim::GameDirect3D::kViewport));
}

// Every swap chain of the class presents through the swapped table: an overlay's own, presented after
// the game has set its state, runs no callback and finds all of that state as it was, second viewport
// and second render target included.
TEST_F(PresentTest, AnotherSwapChainsPresentRunsNoCallbackAndLeavesItsStateAlone) {
  StartRendering();
  int callbacks = 0;
  frame = [&](Render::_D3DContext&) { ++callbacks; };
  // Slot 8 of the IDXGISwapChain table is Present. If the two swap chains had different tables,
  // the other's Present would not come through the hook and the rest of the test would prove
  // nothing.
  ASSERT_EQ(sim::TableEntryOf(direct3d.OtherSwapChain(), 8), direct3d.PresentSlotEntry()) << "one table for both";
  direct3d.DrawFrame();
  // Taken between drawing and presenting, so it holds exactly what the other swap chain's Present
  // should find.
  const sim::PipelineView before = direct3d.View();
  const int presents = direct3d.OverlayPresents();
  EXPECT_EQ(direct3d.PresentOther(), S_OK);
  EXPECT_EQ(direct3d.OverlayPresents(), presents + 1);
  EXPECT_EQ(direct3d.OverlaySwapChain(), direct3d.OtherSwapChain());
  EXPECT_EQ(callbacks, 0);
  const sim::PipelineView& view = direct3d.OverlayView();
  EXPECT_EQ(view.blendState, before.blendState);
  EXPECT_EQ(view.blendFactors, before.blendFactors);
  EXPECT_EQ(view.sampleMask, before.sampleMask);
  EXPECT_EQ(view.depthStencilState, before.depthStencilState);
  EXPECT_EQ(view.stencilRef, before.stencilRef);
  // Two, where the game's own Present finds one: for a foreign swap chain the hook neither saves
  // nor sets anything.
  EXPECT_EQ(view.viewportCount, 2u);
  EXPECT_TRUE(SameViewport(view.viewport, sim::GameDirect3D::kViewport));
  EXPECT_EQ(view.rasterizerState, before.rasterizerState);
  EXPECT_EQ(view.renderTargets, before.renderTargets);
  // Names the second target, since the comparison of the arrays above would also hold if both had
  // null there.
  EXPECT_EQ(view.renderTargets[1], direct3d.SecondTargetView());
  EXPECT_EQ(view.depthStencilView, before.depthStencilView);
  // The counter-check: the same callback does run for the game's swap chain, so the 0 above comes
  // from the choice of swap chain and not from a hook that is down.
  direct3d.Frame();
  EXPECT_EQ(callbacks, 1) << "the game's own still draws";
}

TEST_F(PresentTest, LeavesTheReferenceCountsOfTheGamesObjectsAsTheyWere) {
  StartRendering();
  frame = [](Render::_D3DContext&) {};
  // Plain pointers, so the list adds no references to the counts it is there to compare.
  std::vector<IUnknown*> objects{direct3d.SwapChain(),        direct3d.Device(),           direct3d.Context(),
                                 direct3d.BlendState(),       direct3d.DepthStencilState(), direct3d.RasterizerState(),
                                 direct3d.BackBufferView(),   direct3d.DepthStencilView()};
  // Drawing binds the states and views, and bindings can hold references. With the counts taken
  // after it, Present is the one step between the two measurements.
  direct3d.DrawFrame();
  std::vector<ULONG> before;
  for (IUnknown* object : objects) before.push_back(sim::ReferenceCount(object));
  direct3d.Present();
  for (std::size_t index = 0; index < objects.size(); ++index)
    EXPECT_EQ(sim::ReferenceCount(objects[index]), before[index]) << "object " << index;
}

TEST_F(PresentTest, PassesItsArgumentsOnAndReturnsTheGamesResultUnchanged) {
  StartRendering();
  // DXGI_STATUS_OCCLUDED is a success code other than S_OK, and the last two are different errors.
  // A hook that reduced the result to success or failure would be caught by one of them.
  for (const HRESULT result : {S_OK, DXGI_STATUS_OCCLUDED, DXGI_ERROR_DEVICE_REMOVED, DXGI_ERROR_DEVICE_RESET}) {
    direct3d.AnswerPresentWith(result);
    direct3d.DrawFrame();
    // Sync interval and flags are both non-zero, so a hook that passed zeros on could not go
    // unnoticed.
    EXPECT_EQ(direct3d.Present(1, DXGI_PRESENT_TEST), result);
    EXPECT_EQ(direct3d.OverlaySwapChain(), direct3d.SwapChain());
    EXPECT_EQ(direct3d.OverlaySyncInterval(), 1u);
    EXPECT_EQ(direct3d.OverlayFlags(), static_cast<UINT>(DXGI_PRESENT_TEST));
  }
}

TEST_F(PresentTest, ComesUpWithTheSwapChainDeviceContextAndWindowSize) {
  // Checked before rendering starts, so the context found afterwards comes from this start and not
  // from an earlier test.
  EXPECT_FALSE(Render::HasContext());
  StartRendering();
  const Render::_D3DContext& context = Render::GetContext();
  EXPECT_EQ(context.swapChain, direct3d.SwapChain());
  EXPECT_EQ(context.device.Get(), direct3d.Device());
  EXPECT_EQ(context.context.Get(), direct3d.Context());
  EXPECT_EQ(context.windowSize, glm::vec2(sim::GameDirect3D::kWidth, sim::GameDirect3D::kHeight));
  // The slot no longer leads to the overlay's function, which shows that the hook is in place.
  EXPECT_NE(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent());
}

TEST_F(PresentTest, KeepsTheWindowSizeMeasuredWhenItCameUp) {
  StartRendering();
  // The whole rectangle is kept to put the size back at the end, as right minus left and bottom
  // minus top, because the window is shared with the tests that follow.
  RECT frameRect{};
  ::GetWindowRect(direct3d.Window(), &frameRect);
  ::SetWindowPos(direct3d.Window(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A frame after the change to 400 x 300 gives the hook an opportunity to measure again; the size
  // in the context must stay the first one.
  direct3d.Frame();
  EXPECT_EQ(Render::GetContext().windowSize, glm::vec2(sim::GameDirect3D::kWidth, sim::GameDirect3D::kHeight));
  ::SetWindowPos(direct3d.Window(), nullptr, 0, 0, frameRect.right - frameRect.left, frameRect.bottom - frameRect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(PresentTest, ShutdownGivesPresentBackAndReleasesEverything) {
  // Taken before rendering starts: what initialisation and drawing add must all be gone after
  // shutdown.
  const ULONG deviceReferences = sim::ReferenceCount(direct3d.Device());
  const ULONG contextReferences = sim::ReferenceCount(direct3d.Context());
  StartRendering();
  int callbacks = 0;
  frame = [&](Render::_D3DContext& context) {
    ++callbacks;
    // Puts a state into the cache, so that the check for an empty cache after shutdown has
    // something to find if clearing is left out.
    Render::SetDepthState(context, true, true, D3D11_COMPARISON_LESS_EQUAL);
  };
  direct3d.Frame();
  ASSERT_EQ(callbacks, 1);
  Render::Shutdown();
  EXPECT_FALSE(Render::HasContext());
  EXPECT_EQ(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent()) << "the overlay has slot 8 again";
  EXPECT_FALSE(Render::GetContext().device);
  EXPECT_FALSE(Render::GetContext().context);
  EXPECT_EQ(sim::ReferenceCount(direct3d.Device()), deviceReferences);
  EXPECT_EQ(sim::ReferenceCount(direct3d.Context()), contextReferences);
  EXPECT_TRUE(Render::stateCache.depthStates.empty());
  const int before = direct3d.OverlayPresents();
  direct3d.Frame();
  EXPECT_EQ(direct3d.OverlayPresents(), before + 1);
  EXPECT_EQ(callbacks, 1) << "no callback after shutdown";
  // A second shutdown has to leave the slot with the overlay. It is an ordinary case here, as the
  // fixture's destructor shuts down again after this test too.
  Render::Shutdown();
  EXPECT_EQ(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent());
}

// Where the swap could not be undone, Present still reaches the hook: it must pass straight through
// and leave the released context alone.
TEST_F(PresentTest, AHookStillReachedAfterShutdownPassesPresentStraightThrough) {
  StartRendering();
  int callbacks = 0;
  frame = [&](Render::_D3DContext&) { ++callbacks; };
  Render::Shutdown();
  // An error as the answer shows that the hook returns the real result; S_OK could also come from
  // a hook that merely gave up.
  direct3d.AnswerPresentWith(DXGI_ERROR_DEVICE_REMOVED);
  const int before = direct3d.OverlayPresents();
  direct3d.DrawFrame();
  // Called directly, because after Shutdown the slot leads past the hook and a normal Present
  // would not reach it.
  EXPECT_EQ(Render::PresentHook(direct3d.SwapChain(), 0, 0), DXGI_ERROR_DEVICE_REMOVED);
  EXPECT_EQ(direct3d.OverlayPresents(), before + 1);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(PresentTest, ShutdownWithoutRenderingChangesNothing) {
  // The database is loaded but Initialize is not called, so Shutdown has no hook to take out and
  // must not write to the slot.
  LoadDatabase();
  const void* entry = direct3d.PresentSlotEntry();
  Render::Shutdown();
  EXPECT_FALSE(Render::HasContext());
  EXPECT_EQ(direct3d.PresentSlotEntry(), entry);
}

// The game shuts its renderer down on one thread while it presents on another: shutdown waits for
// the frame whose callbacks are running, and no callback starts after it.
TEST_F(PresentTest, ShutdownWaitsForAFrameInFlightAndNoCallbackRunsAfterIt) {
  StartRendering();
  // The callback runs on the render thread while the test's thread shuts down, so the flags they
  // share are atomic.
  std::atomic<bool> entered = false;
  std::atomic<bool> shutDown = false;
  std::atomic<bool> finishedBeforeShutdown = false;
  std::atomic<int> afterShutdown = 0;
  frame = [&](Render::_D3DContext&) {
    // `shutDown` is set after Shutdown has returned, so a callback that sees it here has started
    // too late.
    if (shutDown) ++afterShutdown;
    // exchange returns the old value, so just the first frame gets in here. The later ones run
    // without the delay.
    if (!entered.exchange(true)) {
      // Holds the frame open long enough for the other thread to call Shutdown in the middle of
      // it. If Shutdown did not wait, `shutDown` would be set before the sleep ends and the next
      // line would store false.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      finishedBeforeShutdown = !shutDown;
    }
  };
  std::atomic<bool> presenting = true;
  std::thread renderThread([&] {
    while (presenting) direct3d.Frame();
  });
  while (!entered) std::this_thread::yield();
  // Reached once a callback is known to be running. Shutdown must not return before that callback
  // has ended.
  Render::Shutdown();
  shutDown = true;
  // The render thread goes on presenting for this time, so a callback still reachable after
  // shutdown has many frames in which to be counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  presenting = false;
  // The thread uses locals of this test by reference, so it has to end before they do, and before
  // the results are read.
  renderThread.join();
  EXPECT_TRUE(finishedBeforeShutdown);
  EXPECT_EQ(afterShutdown, 0);
}

TEST_F(PresentTest, CallbacksRunInRegistrationOrderOncePerPresent) {
  // Static, because the two callbacks registered below stay in the plugin's list after the test
  // and must not refer to locals that are gone.
  static std::vector<int> order;
  // Keeps those callbacks silent in the other tests, which present frames of their own with them
  // still registered.
  static bool active = false;
  // Runs once per process, so repeating the test adds no further callbacks. The fixture's
  // constructor has registered its own before this, which makes that one the first in the order.
  static const bool registered = [] {
    Render::OnPresent([](Render::_D3DContext&) {
      if (active) order.push_back(2);
    });
    Render::OnPresent([](Render::_D3DContext&) {
      if (active) order.push_back(3);
    });
    return true;
  }();
  (void)registered;
  StartRendering();
  frame = [](Render::_D3DContext&) {
    if (active) order.push_back(1);
  };
  active = true;
  direct3d.Frame();
  direct3d.Frame();
  active = false;
  // Two frames give the sequence twice: 1 from `frame`, then 2 and 3.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

// A swap chain of the game's that is not the system's: its table holds a device, a Present and a
// description of the game's window until a test gives it other entries.
struct FakeSwapChain {
  static HRESULT STDMETHODCALLTYPE GetDevice(IDXGISwapChain*, REFIID, void**) { return E_NOINTERFACE; }
  // QueryInterface hands the caller a reference of its own, as a real GetDevice does.
  static HRESULT STDMETHODCALLTYPE DeviceOfTheGame(IDXGISwapChain*, REFIID id, void** device) {
    return sim::GameDirect3D::Shared().Device()->QueryInterface(id, device);
  }
  static HRESULT STDMETHODCALLTYPE Present(IDXGISwapChain*, UINT, UINT) { return S_OK; }
  static HRESULT STDMETHODCALLTYPE GetDesc(IDXGISwapChain*, DXGI_SWAP_CHAIN_DESC* desc) {
    *desc = {};
    // The window is the one field filled in; the rest of the description is zero.
    desc->OutputWindow = sim::GameDirect3D::Shared().Window();
    return S_OK;
  }
  static HRESULT STDMETHODCALLTYPE FailingGetDesc(IDXGISwapChain*, DXGI_SWAP_CHAIN_DESC*) {
    return DXGI_ERROR_INVALID_CALL;
  }

  // Fills the slots for GetDevice (7), Present (8) and GetDesc (12), numbered as in
  // IDXGISwapChain. The other entries stay null, so code that called one of those would crash.
  FakeSwapChain() {
    table[7] = reinterpret_cast<const void*>(&DeviceOfTheGame);
    table[8] = reinterpret_cast<const void*>(&Present);
    table[12] = reinterpret_cast<const void*>(&GetDesc);
  }

  // IDXGISwapChain has 18 methods, counting the inherited ones.
  std::array<const void*, 18> table{};
  // A COM object starts with the pointer to its table, so the address of this member can be passed
  // as a swap chain. It points into the object itself: a copy would still lead to the first
  // object's table.
  const void* const* tablePointer = table.data();
};

// Bytes that are no code, for a table entry to point at.
const std::array<std::uint8_t, 64> kNoCode{};
// Readable memory that is no swap chain: its table pointer is zero.
const std::array<std::uint64_t, 8> kNoSwapChain{};

struct InitializeFailure {
  const char* name;
  // A plain function pointer, so the lambdas given for it capture nothing and get the game and the
  // fake swap chain as arguments.
  void (*Spoil)(sim::SimulatedGame& game, FakeSwapChain& fake);
  const char* line;
};
void PrintTo(const InitializeFailure& failure, std::ostream* out) { *out << failure.name; }

// These texts are compared with the log, so they have to change together with the lines the plugin
// writes.
const char* const kDeviceFailure = "Tavrune: Failed to get rendering device.";
const char* const kSwapFailure = "Tavrune: Failed to place detour on virtual IDXGISwapChain->Present.";

class RenderingFailure : public PresentTest, public testing::WithParamInterface<InitializeFailure> {};

TEST_P(RenderingFailure, LogsWhatFailedAndLeavesDrawingOff) {
  FakeSwapChain fake;
  // Comes before LoadDatabase, which writes the database file: an id erased from gameThings has to
  // be gone by then.
  GetParam().Spoil(game, fake);
  LoadDatabase();
  const void* entry = direct3d.PresentSlotEntry();
  const int before = direct3d.OverlayPresents();
  Render::Initialize();
  EXPECT_FALSE(Render::HasContext());
  // Looks for the text anywhere in the log, so other lines may stand around it.
  EXPECT_NE(game.Log().find(GetParam().line), std::string::npos) << game.Log();
  // A failed start must leave the real swap chain's slot as it was, and the frame below must still
  // be presented.
  EXPECT_EQ(direct3d.PresentSlotEntry(), entry);
  direct3d.Frame();
  EXPECT_EQ(direct3d.OverlayPresents(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RenderingFailure,
    testing::Values(
        InitializeFailure{"RendererIdMissing", [](sim::SimulatedGame& game,
                                                  FakeSwapChain&) { game.gameThings.erase(sim::kRendererDataId); },
                          Render::kAcquireFailureText},
        InitializeFailure{"NoSwapChain", [](sim::SimulatedGame& game, FakeSwapChain&) { game.renderer.SetSwapChain(nullptr); },
                          Render::kAcquireFailureText},
        InitializeFailure{"RendererOnAnUnmappedPage",
                          [](sim::SimulatedGame& game, FakeSwapChain&) {
                            // Here the renderer's data cannot be read at all, so the failure comes
                            // before any swap chain is seen.
                            game.renderer.PointRendererDataAt(sim::UnreadablePage());
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"SwapChainOnReadableMemoryThatIsNone",
                          [](sim::SimulatedGame& game, FakeSwapChain&) {
                            game.renderer.SetSwapChain(const_cast<std::uint64_t*>(kNoSwapChain.data()));
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"SwapChainWhoseTableCannotBeRead",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            // The object itself is readable and its table is not: checking the
                            // swap chain pointer alone would not be enough.
                            fake.tablePointer = static_cast<const void* const*>(sim::UnreadablePage());
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"DescriptionSlotThatIsNoCode",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            // The entry is not null and can be read, so what gives it away is that
                            // the memory is data and not code.
                            fake.table[12] = kNoCode.data();
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"DeviceSlotThatIsNoCode",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            fake.table[7] = kNoCode.data();
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"PresentSlotThatIsEmpty",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            // Description and device would work here. The empty Present entry is
                            // reported as a failure to acquire, not as a failed swap.
                            fake.table[8] = nullptr;
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"SwapChainWithoutDescription",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            // This entry is real code and can be called; the failure is the
                            // HRESULT it returns.
                            fake.table[12] = reinterpret_cast<const void*>(&FakeSwapChain::FailingGetDesc);
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          Render::kAcquireFailureText},
        InitializeFailure{"SwapChainWithoutDevice",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            // The description succeeds and GetDevice answers E_NOINTERFACE, so
                            // this case has a log line of its own.
                            fake.table[7] = reinterpret_cast<const void*>(&FakeSwapChain::GetDevice);
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          kDeviceFailure},
        InitializeFailure{"TableThatCannotBeWritten",
                          [](sim::SimulatedGame& game, FakeSwapChain& fake) {
                            // The working table is copied into a page that can be read but not
                            // written. Device and description are found through the copy, and the
                            // first thing to fail is the replacement of slot 8.
                            const std::string bytes(reinterpret_cast<const char*>(fake.table.data()),
                                                    sizeof fake.table);
                            fake.tablePointer = static_cast<const void* const*>(sim::UnwritablePage(bytes));
                            game.renderer.SetSwapChain(&fake.tablePointer);
                          },
                          kSwapFailure}),
    [](const testing::TestParamInfo<InitializeFailure>& info) { return std::string(info.param.name); });

}  // namespace
