#pragma once
// The demo models, built in memory with the library's own classes and written with its
// writers, so that tests and the client load real files:
//   model/box.tz + box.a3    a textured box (static 36-byte layout, effect "fx/mesh",
//                            texture "model/box.bmp"), one mesh node of one frame;
//   model/strip.tz + .a3     a two-bone skinned strip (56-byte layout, effect "fx/skin")
//                            with a two-key animation: frame 0 at rest, frame 1 with bone 0
//                            moved by (0.25, 0, 0) and bone 1 turned 90 degrees about z
//                            around its joint at (0, 1, 0);
//   model/demo.tz + .a3      a composite holding both (the box beside the strip);
//   model/effects.tz + .a3   one baked emitter, one live particle system and one ribbon
//                            (effect "fx/mesh", texture "model/white.bmp"), each on a node
//                            of its own kind, over four frames;
//   model/fx/*.tz + .a3      the demo's skill effects (ring, burst, orb; below);
//   model/white.bmp          a 2 x 2 white picture;
//   model/actor/*.tz + .a3   the actors (ModelGen_Actors.h names them and gives their
//                            clips): skinned composites of box parts (effect "fx/skin",
//                            one bone per part) with their node trees.
// Composites are written in the embedded-material form, mode 0.
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <vector>

#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "ModelGen_Actors.h"

namespace tzmodels {

// Effect and texture names the models refer to.
extern const wchar_t* const kMeshFx;
extern const wchar_t* const kSkinFx;
extern const wchar_t* const kBoxTexture;
extern const wchar_t* const kWhiteTexture;

// The strip: 3 rows of 2 vertices at y = 0, 1, 2, x = -0.25 and 0.25; row 0 follows bone
// 0 (node 0), row 2 bone 1 (node 1), row 1 both by half. Node 2 is the strip's mesh node.
struct StripVertex {
  D3DXVECTOR3 pos;
  float weights[4];
  BYTE indices[4];
};
std::vector<StripVertex> StripVertices();

// A box of half size h centred at c: 24 vertices (4 per face, each face its own colour
// and uv 0..1), 12 triangles.
void AddBoxSub(CRXGraphics_Mesh& mesh, const D3DXVECTOR3& c, float h, DWORD node);
void AddStripSub(CRXGraphics_Mesh& mesh, DWORD node);

// One-frame animation of the box: a mesh node with an identity matrix and the box's AABB.
void BuildBoxAnimation(CRXGraphics_A& a, const D3DXVECTOR3& c, float h);
// Frames 0 and 1 of the strip's two bones and its mesh node; the nodes come first in the
// order bone 0, bone 1, strip mesh, then (withBox) a box mesh node.
void BuildStripAnimation(CRXGraphics_A& a, bool withBox);

// The effects composite: emitter "sparks" on node 0 (kind 2; frame k holds k + 1 particles
// at x = 0.25 j, age k / 4, size 0.1, half loop on, tiles 2 x 2, additive), particle
// system "smoke" on node 2 (kind 4; offset (0, 0.5, 0), rate 10, speed 0.5, life 2, sizes
// 0.1 to 0.3, angles 0 to 90, spin -45 to 45 degrees, alpha blend) and ribbon "trail" on
// node 1 (kind 3; points (0, 0, 0) and (0, 1, 0), life 0.5, width 0.2, alpha blend). Its
// animation has frames 0 to 3; the ribbon's node moves 0.25 along x a frame.
void BuildEffects(CRXGraphics_C& c);
void BuildEffectsAnimation(CRXGraphics_A& a);

void BuildBox(CRXGraphics_C& c);
void BuildStrip(CRXGraphics_C& c);
void BuildDemo(CRXGraphics_C& c);

// Where the strip's vertex v lies at frame 0 or 1, by the rule the bones follow
// (weighted bone matrices, as a skinning effect computes it).
D3DXVECTOR3 StripPose(const StripVertex& v, int frame);

// The 8 x 8 checker picture of the box (24-bit BMP).
std::vector<unsigned char> BoxBitmap();
// The 2 x 2 white picture of the effects (24-bit BMP).
std::vector<unsigned char> WhiteBitmap();

// The actors. Each builds the composite and its node tree: the rig's bones first (identity
// bind matrices, a bone holding one frame when it keeps its place on its parent), then the
// mesh node (identity; one box holding the model over every frame).
//   human     1.8 tall: "Bip01" (hips), "Bip01 Spine2", "Bip01 Head", the upper arms with
//             "右手武器" / "左手武器" at the hands, the thighs; clips kHuman*;
//   monster   the same rig and clips in other colours;
//   mount     a four-legged creature, "Bip01" (body), "Bip01 Head", four legs; the saddle's
//             top at kMountSeatHeight; clips kMount*;
//   blade     grip at the origin, blade along +y, one frame;
//   wing      two flapping wings ("Wing R", "Wing L") in the spine bone's space;
//   vehicle   a cart, "Bip01" and seats "test_01" .. "test_16" on its floor (top at
//             kVehicleFloor), each seat's x axis up; one pose held;
//   booth     a stall under a canopy; one pose held;
//   groundmark, headmark  a square frame on the ground and an arrow over the head, turning.
void BuildHuman(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildMonster(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildMount(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildBlade(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildWing(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildVehicle(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildBooth(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildGroundMark(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildHeadMark(CRXGraphics_C& c, CRXGraphics_A& a);

// Every actor model: its name (ModelGen_Actors.h) and builder.
struct ActorModelFile {
  const wchar_t* name;
  void (*build)(CRXGraphics_C&, CRXGraphics_A&);
};
const std::vector<ActorModelFile>& ActorModels();

// The demo's skill effects (coloured shapes over the white picture blended by their
// vertices' alpha, one mesh node each): "model/fx/ring", a glowing ring on the ground that widens and turns over
// kFxRingFrames frames; "model/fx/burst", a star of upright diamonds one unit above the
// ground that bursts open over kFxBurstFrames; "model/fx/orb", a small spinning star at its
// origin (a projectile) over kFxOrbFrames.
constexpr int kFxRingFrames = 18;
constexpr int kFxBurstFrames = 15;
constexpr int kFxOrbFrames = 8;
// "model/fx/banner": the maps' entry banner of the GUI (GUI effects count a unit as a
// pixel): a gold star of upright diamonds some 60 pixels across that opens to 150 and turns
// over kFxBannerFrames (3 s).
constexpr int kFxBannerFrames = 90;
void BuildFxRing(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildFxBurst(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildFxOrb(CRXGraphics_C& c, CRXGraphics_A& a);
void BuildFxBanner(CRXGraphics_C& c, CRXGraphics_A& a);
// Every effect model: its name (without extension) and builder.
const std::vector<ActorModelFile>& EffectModels();

// Writes every model file under folder ("model/..."), creating the folder. The first
// failing path in *error, or true.
bool WriteAll(const std::string& folder, std::string* error);

}  // namespace tzmodels
