// A headless window with a graphic form and plain rectangle components that
// log what happens to them, for the toolkit-core tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"

namespace rivo::test {

using Log = std::vector<std::string>;

// A rectangle filled with its background colour (nothing when transparent,
// a frame in the frame colour when transparent and framed), logging its
// virtual calls as "name:Call".
class Box : public CGraphicComponent {
 public:
  Box(CGraphicComponent* parent, std::string name_, Log* log_, TRect bounds, TColor colour = clWhite)
      : CGraphicComponent(parent), name(std::move(name_)), log(log_) {
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetBackgroundColor(colour);
  }
  ~Box() override {
    if (destroyed) *destroyed = true;
  }

  void Paint(CGraphicCanvas& canvas) override {
    ++paints;
    TCanvas* c = canvas.GetCanvas();
    if (!Transparent()) {
      c->Brush.Style = bsSolid;
      c->Brush.Color = BackgroundColor();
      c->FillRect(ClientRect());
    } else {
      // A see-through look: a frame and a cross, so what lies under shows.
      c->Brush.Style = bsSolid;
      c->Brush.Color = BackgroundColor();
      c->FrameRect(ClientRect());
      c->FillRect(TRect{Width() / 2, 0, Width() / 2 + 1, Height()});
    }
  }
  CGraphicComponent* MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    const platform::LifeWatch alive = Watch();  // the closure may delete this box
    CGraphicComponent* r = CGraphicComponent::MouseDown(b, s, x, y);
    if (alive.Alive() && r == this) Add("Down(" + std::to_string(b) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
    return r;
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y, int forced) override {
    // Logged before the closure runs: the closure may delete this box.
    Add("Up(" + std::to_string(b) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(forced) +
        ")");
    CGraphicComponent::MouseUp(b, s, x, y, forced);
  }
  void Click() override {
    Add("Click");  // before the closure, which may delete this box
    CGraphicComponent::Click();
  }
  void MouseEnter() override {
    Add("Enter");
    CGraphicComponent::MouseEnter();
  }
  void MouseLeave(int reason) override {
    Add("Leave(" + std::to_string(reason) + ")");
    CGraphicComponent::MouseLeave(reason);
  }
  void MouseWheel(TShiftState, int delta, TPoint p, bool& handled) override {
    Add("Wheel(" + std::to_string(delta) + "," + std::to_string(p.X) + "," + std::to_string(p.Y) + "," +
        (handled ? "1" : "0") + ")");
    if (handlesWheel) handled = true;
  }
  void KeyDown(uint16_t& key, TShiftState) override { Add("KeyDown(" + std::to_string(key) + ")"); }
  void KeyPress(wchar_t& key) override { Add("KeyPress(" + std::to_string(static_cast<int>(key)) + ")"); }
  void FocusEnter() override { Add("FocusEnter"); }
  void FocusLeave() override { Add("FocusLeave"); }
  void VisibleChanged() override { Add("VisibleChanged"); }
  void EnabledChanged() override { Add("EnabledChanged"); }

  void Add(const std::string& what) {
    if (log) log->push_back(name + ":" + what);
  }

  std::string name;
  Log* log;
  int paints = 0;
  bool handlesWheel = false;
  bool* destroyed = nullptr;
};

// A shown 200 × 150 headless window at (100, 50) of the screen with its form.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    host = std::make_unique<TForm>(platform::WindowOptions{L"test", {100, 50, 300, 200}, false});
    form = std::make_unique<CGraphicForm>(host.get());
  }
  void TearDown() override {
    form.reset();
    host.reset();
  }
  // Shows the window and handles everything that follows (activation, paint).
  void Show() {
    host->Show();
    Run();
  }
  void Run() { platform::ProcessMessages(); }
  platform::WindowId Id() const { return host->Handle(); }
  // As a user does: the pointer moves there, then the button goes down.
  void Press(int x, int y, platform::MouseButton b = platform::MouseButton::Left) {
    platform::headless::MouseMove(Id(), x, y);
    platform::headless::MouseDown(Id(), x, y, b);
    Run();
  }
  void Release(int x, int y, platform::MouseButton b = platform::MouseButton::Left) {
    platform::headless::MouseUp(Id(), x, y, b);
    Run();
  }
  void Move(int x, int y) {
    platform::headless::MouseMove(Id(), x, y);
    Run();
  }
  void Key(int vk) {
    platform::headless::PressKey(Id(), vk);
    Run();
  }
  // The pixel the window shows, as 0x00BBGGRR.
  TColor Shown(int x, int y) {
    const uint32_t p = host->Window().Surface().At(x, y);
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
  }
  TColor Buffer(int x, int y) { return form->DisplayManager()->BackBuffer()->GetPixel(x, y); }

  Log log;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
};

}  // namespace rivo::test
