#pragma once
#include <d3dx9math.h>

// The duel of the challenge scene: its arena and the duel's per-frame steps.
class CVLMClient_Challenge {
public:
  virtual ~CVLMClient_Challenge() {}
  // The arena's focus point.
  D3DXVECTOR3 GetArenaCenter() const { return m_vArenaCenter; }
  // Loads the scene map into the second map and places the two duel actors.
  void Start() {}
  // The duel's draw step, its overlay over the scene, and leaving the scene.
  void Draw(double) {}
  void DrawOverlay() {}
  void Leave() {}
  // The duel actors and the duel's extra objects into the shadow map.
  void DrawPass2() {}
  D3DXVECTOR3 m_vArenaCenter{0.0f, 0.0f, 0.0f};
};
