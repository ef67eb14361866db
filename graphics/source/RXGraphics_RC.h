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

  int m_Shared;
  CRXGraphics_C* m_pC;
  CRXKernel_Vector<CRXGraphics_RLine> m_Lines;
  CRXKernel_Vector<CRXGraphics_RPtcl> m_Ptcls;
  CRXKernel_Vector<CRXGraphics_RPPtcl> m_PPtcls;
};
