#pragma once
// The demo actors' model names, animation clips and measures: header only, shared by the
// model builders (ModelGen) and the client table generator (tools/tablegen), so that the
// table rows name the files tzmodels writes and their frame pairs lie inside the
// animations. Names are working-folder relative base names: the mesh is the name plus
// ".tz", the animation the name plus ".a3". Frames run at 30 a second; a clip is the frame
// pair of a table row, played over first .. last - 1.
//
// Every actor faces -z with y up and its right side at +x; feet (wheels, posts) stand at
// y = 0. Bones have identity bind matrices, so the node matrix of a bone is its transform
// in the model and its translation the joint. Bones along a body part (spine, head, seats)
// keep the convention of their x axis pointing along it (up at rest); the weapon bones'
// y axis points forward, the way a held blade points.
namespace tzmodels {

struct Clip {
  int first;
  int last;
};

namespace actor {

constexpr const wchar_t* kHuman = L"model/actor/human";        // players and the hero
constexpr const wchar_t* kMonster = L"model/actor/monster";    // the humanoid in other colours
constexpr const wchar_t* kMount = L"model/actor/mount";        // a four-legged creature
constexpr const wchar_t* kBlade = L"model/actor/blade";        // the weapon
constexpr const wchar_t* kWing = L"model/actor/wing";          // a pair of flapping wings
constexpr const wchar_t* kVehicle = L"model/actor/vehicle";    // a cart with sixteen seats
constexpr const wchar_t* kBooth = L"model/actor/booth";        // a market stall
constexpr const wchar_t* kGroundMark = L"model/actor/groundmark";  // a turning frame on the ground
constexpr const wchar_t* kHeadMark = L"model/actor/headmark";      // a turning arrow over the head
constexpr const wchar_t* kLoot = L"model/actor/loot";              // an item lying on the ground
constexpr const wchar_t* kDie = L"model/actor/die";                // a die of the dice-guessing game

// The bones the client binds to.
constexpr const wchar_t* kRoot = L"Bip01";
constexpr const wchar_t* kSpine = L"Bip01 Spine2";
constexpr const wchar_t* kHead = L"Bip01 Head";
constexpr const wchar_t* kRightWeapon = L"右手武器";
constexpr const wchar_t* kLeftWeapon = L"左手武器";
// Seat bones of the vehicle: "test_%02d" with the seat number 1 .. kVehicleSeats.
constexpr const char* kSeatFormat = "test_%02d";
constexpr int kVehicleSeats = 16;
constexpr float kVehicleFloor = 0.5f;  // top of the cart's floor

// The humanoid, 1.8 units tall: idle sway, walk cycle, attack swing with the right arm, a
// fall on the back ending lying (the last frame), and the rider's seat on the mount.
constexpr Clip kHumanIdle{0, 16};
constexpr Clip kHumanWalk{16, 28};
constexpr Clip kHumanAttack{28, 38};
constexpr Clip kHumanDie{38, 44};
constexpr Clip kHumanDead{43, 44};
constexpr Clip kHumanRide{44, 48};
constexpr int kHumanFrames = 48;

// The mount: idle breathing, walk, rearing attack, a fall on its side, the head's toss.
constexpr Clip kMountIdle{0, 12};
constexpr Clip kMountWalk{12, 24};
constexpr Clip kMountAttack{24, 34};
constexpr Clip kMountDie{34, 40};
constexpr Clip kMountDead{39, 40};
constexpr Clip kMountFidget{40, 50};
constexpr int kMountFrames = 50;
constexpr float kMountSeatHeight = 1.02f;  // top of the saddle

// Frames of the other models: one pose held (the booth plays frames 2 to 60), the
// markers' turn, the wings' beat, the blade's single frame.
constexpr int kStillFrames = 60;
constexpr int kMarkFrames = 30;
constexpr int kWingFrames = 16;
constexpr int kBladeFrames = 1;

// The die: a tumbling spin, then per face 1-6 a held pose showing that face toward +z (the
// dice-guessing window's camera), each a frame pair of its model file.
constexpr Clip kDieSpin{0, 30};
constexpr int kDieFaceFrames = 10;
constexpr Clip DieFace(int face) { return {30 + kDieFaceFrames * (face - 1), 30 + kDieFaceFrames * face}; }
constexpr int kDieFrames = 30 + 6 * kDieFaceFrames;

}  // namespace actor
}  // namespace tzmodels
