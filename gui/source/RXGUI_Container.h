#pragma once
// A control of fixed size that groups child controls (type 16). Children keep positions in
// the same frame as the container (not relative to it) and move with it; every mouse event
// goes to every child; the clip is a window of the container: children wholly outside it
// are hidden, the others clipped to their visible part. A rich-text child is placed at the
// start of its view window while it is drawn or takes the mouse, so that a child cut at
// its top or left shows (and hit-tests) its visible part where it lies.
//
// The container owns its children (kernel allocator); they die with it. It cannot be
// copied: two containers would free the same children.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Control.h"
#include "RXKernel_Vector.h"

class CRXGUI_Container : public CRXGUI_Control {
public:
  // Type code of the control.
  static constexpr DWORD msc_dwType = 16;

  CRXGUI_Container();
  // Release: the children are deleted.
  virtual ~CRXGUI_Container();
  CRXGUI_Container(const CRXGUI_Container&) = delete;
  CRXGUI_Container& operator=(const CRXGUI_Container&) = delete;

  static CRXGUI_Container* NewContainer();

  // Deletes every child and empties the list; the texture and its path are kept.
  virtual void Release() override;
  // Moves every child by the same amount, then the container.
  virtual void SetPos(int x, int y) override;
  // The window (relative to the container) in which children are shown.
  virtual void SetClip(int left, int top, DWORD width, DWORD height) override;
  virtual DWORD Width() override;
  virtual DWORD Height() override;
  // 0 when hidden; else every child gets the event; 1 when any took it.
  virtual int OnMouseMove(DWORD keys, long position) override;
  virtual int OnLButtonDown(DWORD keys, long position) override;
  virtual int OnLButtonUp(DWORD keys, long position) override;
  virtual int OnLButtonDBClick(DWORD keys, long position) override;
  virtual int OnRButtonDown(DWORD keys, long position) override;
  virtual int OnRButtonUp(DWORD keys, long position) override;
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double frameSeconds) override;
  using CRXGUI_Control::Create;
  // Sets the id and the size (no window, no texture); 1.
  virtual int Create(WORD id, DWORD width, DWORD height);

  // Appends the child (owned from now on) and gives it the container's parent dialog; true.
  // Null is ignored, and the container itself or a control that holds the container is
  // refused (a cycle): false, nothing changed.
  bool Push(CRXGUI_Control* pControl);
  // First direct child of the id, in push order; null when none.
  CRXGUI_Control* Query(WORD id);

  CRXKernel_Vector<CRXGUI_Control*> m_vControl;
  DWORD m_dwWidth;
  DWORD m_dwHeight;

private:
  // Offers a mouse event to every child; 1 when any took it.
  int Dispatch(int (CRXGUI_Control::*handler)(DWORD, long), DWORD keys, long position);
};
