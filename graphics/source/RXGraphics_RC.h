#pragma once
// The instance of a composite that one object in the scene owns. It holds the composite
// (shared from the resource manager's cache, or a private copy it loads itself), is
// registered with the resource manager for the device signals, and runs the instances of
// the composite's particle emitters, particle systems and ribbons attached to a node-tree
// instance. The composite's meshes are drawn straight from the composite.
//
// Instance k of m_Lines, m_Ptcls and m_PPtcls belongs to part k of the composite's list of
// the same kind; the lists are made again (every instance created anew) whenever a count
// differs from the composite's.
//
// Game thread only. Not copied.
#include <windows.h>

#include "RXGraphics_C.h"
#include "RXGraphics_RLine.h"
#include "RXGraphics_RPPtcl.h"
#include "RXGraphics_RPtcl.h"

class CRXGraphics_RA;

class CRXGraphics_RC {
public:
  CRXGraphics_RC();
  virtual ~CRXGraphics_RC();
  CRXGraphics_RC(const CRXGraphics_RC&) = delete;
  CRXGraphics_RC& operator=(const CRXGraphics_RC&) = delete;

  // Gives back a composite held before, then: shared, the manager's NewCEx (0 and nothing
  // else when it gives none); private, a new composite loading its embedded-material
  // form. Registers the instance with the manager; 1.
  int Create(const wchar_t* pszName, const CRXGraphics_C::Callback& onThread,
             const CRXGraphics_C::Callback& onProcess, int shared);
  // Advances the part instances once the composite (and the owner's model, when an owner
  // is given) has loaded. The owner may be null: parts are then placed by the identity.
  void Build(double time, CRXGraphics_RA* pOwner);
  void StopPPtclCreate();
  // 1 while any particle-system instance still has live particles.
  int IsPPtclPlay();
  void DeviceLost();
  void DeviceReset();
  // Unregisters; a shared composite goes back to the manager, a private one is deleted.
  void Release();

  // What a part list's instances are made and placed by. Instance k of a list belongs to
  // part k of the composite's list of that kind, made at the first Build after the
  // composite has loaded (and again whenever the counts differ); a part bound to a node
  // takes the owner's matrix of that node, or the identity when no owner is given.
  //
  // When the counts differ, the instance list is made anew with one instance per part,
  // instance k created from part k (`Instance::Create(Part*)`); 1 when it was made anew.
  template <class Instance, class Part>
  static int MatchParts(CRXKernel_Vector<Instance>& instances, CRXKernel_Vector<Part>& parts) {
    if (instances.Size() == parts.Size()) {
      return 0;
    }
    instances.Clear();
    instances.Resize(parts.Size());
    for (DWORD k = 0; k < parts.Size(); ++k) instances.Data()[k].Create(&parts.Data()[k]);
    return 1;
  }
  // The matrix that places a part bound to the node: the owner's matrix of that node, the
  // identity without an owner. 0 (out left alone) when the node is not below the owner's
  // number of matrices: such a part is not placed.
  static int OwnerMatrix(const CRXGraphics_RA* pOwner, DWORD node, D3DXMATRIX* pOut);

  int m_Shared;
  CRXGraphics_C* m_pC;
  CRXKernel_Vector<CRXGraphics_RLine> m_Lines;
  CRXKernel_Vector<CRXGraphics_RPtcl> m_Ptcls;
  CRXKernel_Vector<CRXGraphics_RPPtcl> m_PPtcls;
};
