#pragma once
// Full-screen effects over the rendered scene. While at least one effect is switched on,
// Active redirects the scene into target A (the back buffer's size); End runs the switched-
// on effects in slot order, ping-ponging between targets A and B, and copies the last
// result onto the back buffer with a full-screen quad. Slot 0 is the bloom effect
// ("fx/HDR", strength "k"), slot 1 the black-and-white one ("fx/BlackWhite"). With both on
// the result lands in A, with one in B.
//
// While an effect file is still loading, the frame is shown without post-processing. The
// targets live in the default pool: Device_Lost frees them (and the bloom's half-size
// targets), Device_Rest makes them again; the effects' D3DX objects follow the resource
// manager's DeviceLost / DeviceRest. Not a singleton: the client owns one and calls Init
// once the device exists. Game thread only.
#include <windows.h>

class CRXGraphics_Fx;
class CRXGraphics_Texture;

// The base of the full-screen effects.
class CRXGraphics_Base_OffScreen {
public:
  CRXGraphics_Base_OffScreen() {}
  virtual ~CRXGraphics_Base_OffScreen() {}
  // Obtains what the effect needs; 1 when it can run.
  virtual int Setup() = 0;
  // Draws source through the effect into destination.
  virtual void Render(CRXGraphics_Texture* pSource, CRXGraphics_Texture* pDestination) = 0;
  virtual void OnLost() {}
  virtual void OnReset() {}
  // The effect object, for the compositor's loading check.
  CRXGraphics_Fx* m_pFx = nullptr;
};

// Bloom: bright parts into half-size target H1, blurred across into H2, blurred down and
// added to the source with strength m_Factor ("k").
class CRXGraphics_HDR_OffScreen : public CRXGraphics_Base_OffScreen {
public:
  // The client's default strength.
  static constexpr float msc_fDefaultFactor = 1.2f;

  CRXGraphics_HDR_OffScreen();
  // Gives back the effect and frees H1 and H2.
  ~CRXGraphics_HDR_OffScreen() override;
  CRXGraphics_HDR_OffScreen(const CRXGraphics_HDR_OffScreen&) = delete;
  CRXGraphics_HDR_OffScreen& operator=(const CRXGraphics_HDR_OffScreen&) = delete;

  int Setup() override;
  void Render(CRXGraphics_Texture* pSource, CRXGraphics_Texture* pDestination) override;
  // Frees H1 and H2 / makes them again.
  void OnLost() override;
  void OnReset() override;

  CRXGraphics_Texture* m_Half[2];
  float m_Factor;

private:
  int CreateHalf();
  void FreeHalf();
};

class CRXGraphics_BlackWhite_OffScreen : public CRXGraphics_Base_OffScreen {
public:
  CRXGraphics_BlackWhite_OffScreen() {}
  // Gives back the effect.
  ~CRXGraphics_BlackWhite_OffScreen() override;
  CRXGraphics_BlackWhite_OffScreen(const CRXGraphics_BlackWhite_OffScreen&) = delete;
  CRXGraphics_BlackWhite_OffScreen& operator=(const CRXGraphics_BlackWhite_OffScreen&) = delete;

  int Setup() override;
  void Render(CRXGraphics_Texture* pSource, CRXGraphics_Texture* pDestination) override;
};

class CRXGraphics_Compositor {
public:
  CRXGraphics_Compositor();
  // Release.
  ~CRXGraphics_Compositor();
  // It owns its effects and targets: a copy would free them twice.
  CRXGraphics_Compositor(const CRXGraphics_Compositor&) = delete;
  CRXGraphics_Compositor& operator=(const CRXGraphics_Compositor&) = delete;

  // Creates targets A and B; ready only when both exist (a failure leaves m_Ready as it was).
  void Init();
  // index 0 or 1; nothing while not ready. On: switched on, its effect made when missing
  // (it stays off when that fails). Off: switched off, the effect object stays.
  void SetEffect(int index, int on);
  // 1 when the slot's effect exists or was made; 0 for another index or a failure.
  int AddOneEffect(int index);
  // The bloom strength, when that effect exists; the second value is not used.
  void SetHDRFactor(float strength, float second);
  // Before the scene: into target A when an effect is on and every effect has loaded.
  void Active();
  // After the scene: the effects, then the result onto the back buffer.
  void End();
  // The full-screen quad over the viewport (opaque, pre-transformed, one texture set); the
  // caller binds what it samples.
  static void DrawScreen();
  void Device_Lost();
  void Device_Rest();
  // Frees both effects and both targets; not ready.
  void Release();

  CRXGraphics_Base_OffScreen* m_Effects[2];
  int m_Enabled[2];
  CRXGraphics_Texture* m_Targets[2];
  int m_Ready;
  int m_Active;

private:
  bool AnyOn() const { return m_Enabled[0] != 0 || m_Enabled[1] != 0; }
  void FreeTargets();
};
