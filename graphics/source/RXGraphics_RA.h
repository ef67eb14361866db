#pragma once
// The instance of a node-tree model that one animated object owns: it picks the frame for
// a time, evaluates the hierarchy into one world matrix per node and blends from the
// previous pose when an animation changes. Sub-meshes (g_WVP, g_Bones), particles,
// ribbons and picking read m_Matrices by node index.
//
// Build(time, frameTime, first, last), time and frameTime in seconds (the client passes
// 1/30 s): first = last = INT_MAX takes the model's range; the animation loops over
// [first, last): frame = first + trunc(fmod(time, (last - first) frameTime) / frameTime),
// or first when the range is empty. Nothing is evaluated while the frame stays the same.
// A node's matrix is inverse(bind) x frame matrix x bind x parent's matrix (D3DX order:
// the left factor applies first); a node without frames keeps inverse(bind).
//
// SetMerge(length) starts a blend at the next Build: the pose last built becomes the
// starting pose, and for `length` seconds every new pose is mixed with it,
// start x (1 - w) + new x w, w = elapsed / length.
//
// Game thread only. Copies share the model without a reference.
#include <windows.h>

#include <d3dx9math.h>

#include <cfloat>
#include <climits>

#include "RXGraphics_OBB.h"
#include "RXKernel_Vector.h"

class CRXGraphics_A;

class CRXGraphics_RA {
public:
  CRXGraphics_RA();
  virtual ~CRXGraphics_RA();
  CRXGraphics_RA(const CRXGraphics_RA&) = delete;
  CRXGraphics_RA& operator=(const CRXGraphics_RA&) = delete;

  // The model of this name from the resource manager (it may still be loading); a model
  // held before is given back first. Nonzero when a model was obtained.
  int Create(const wchar_t* pszName);
  void Build(double time, double frameTime, int first = INT_MAX, int last = INT_MAX);
  // Once the model is loaded: a blend of the given length starts at the next Build.
  void SetMerge(double length);
  // World boxes of the mesh nodes (and emitter nodes when withEmitters), from the last
  // node down, stopping at the first bone node; planes not computed.
  void Temp_OBBs(CRXKernel_Vector<CRXGraphics_OBB>* pOut, int withEmitters);
  // The same without the stop at bone nodes.
  void Temp_OBBs_ALL(CRXKernel_Vector<CRXGraphics_OBB>* pOut, int withEmitters);
  // Gives the model back (DeleteA) and empties m_Matrices.
  void Release();

  CRXGraphics_A* m_pA;
  float m_Frame;  // the frame last built; FLT_MAX when none
  CRXKernel_Vector<D3DXMATRIX> m_Matrices;
  double m_MergeTime;   // length of the running blend; 0 when none
  double m_MergeStart;  // start of the running blend; DBL_MAX: at the next Build
  CRXKernel_Vector<D3DXMATRIX> m_PrevMatrices;

private:
  bool Loaded() const;
  void Boxes(CRXKernel_Vector<CRXGraphics_OBB>* pOut, int withEmitters, bool stopAtBones);
};
