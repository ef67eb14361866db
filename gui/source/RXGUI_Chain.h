#pragma once
// A stack of dialogs in three layers (0 top, 1 middle, 2 bottom; within a layer the list's
// head is the bottom and its tail the top). Input goes to the visible dialogs from the top
// down (layers 0, 1, 2, each tail to head); Draw and Query walk from the bottom up (layers
// 2, 1, 0, each head to tail). A dialog that takes a left press, a right press or a double
// click comes to the top of its layer; so does one that is shown, while a hidden one goes
// to the bottom. Command events go to the dialog named in the low word of wParam.
//
// The chain owns its dialogs: Release deletes them; the destructor deletes none (call
// Release first). m_SoundMgr plays the sounds of the controls of its dialogs.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "RXKernel_List.h"
#include "RXSound_Mgr.h"

class CRXGUI_Chain {
public:
  enum LAYER : int {
    LAYER_TOP = 0,
    LAYER_MIDDLE = 1,
    LAYER_BOTTOM = 2,
  };
  static constexpr int msc_nLayers = 3;

  CRXGUI_Chain();
  ~CRXGUI_Chain();
  CRXGUI_Chain(const CRXGUI_Chain&) = delete;
  CRXGUI_Chain& operator=(const CRXGUI_Chain&) = delete;

  // Sets the dialog's chain and puts it at the top of the layer; other layers are ignored,
  // as is a dialog that is already in a list.
  virtual void Push(CRXGUI_Dialog* pDialog, LAYER layer);
  // Takes the first dialog of the id out (input order); not deleted.
  virtual void Pop(WORD id);
  virtual int OnMouseMove(DWORD keys, long position);
  virtual int OnLButtonDown(DWORD keys, long position);
  virtual int OnLButtonUp(DWORD keys, long position);
  virtual int OnLButtonDBClick(DWORD keys, long position);
  virtual int OnRButtonDown(DWORD keys, long position);
  virtual int OnRButtonUp(DWORD keys, long position);
  virtual void OnChar(DWORD character, long data);
  virtual int OnKeyDown(DWORD key, long data);
  virtual int OnKeyUp(DWORD key, long data);
  // Routes a command event to the dialog of the low word of wParam, shown or not.
  virtual int OnCommand(DWORD wParam, long lParam);
  // Process, then Draw, of every dialog in drawing order.
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache);
  // First dialog of the id (drawing order), or null.
  virtual CRXGUI_Dialog* Query(WORD id);

  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight);
  // To the top of its layer (top nonzero) or the bottom; a dialog in no list of this chain
  // is left alone.
  void SetZOrder(CRXGUI_Dialog* pDialog, int top);
  // Deletes every dialog.
  void Release();

  CRXKernel_List<CRXGUI_Dialog> m_Layer[msc_nLayers];
  CRXSound_Mgr m_SoundMgr;

private:
  // The layer list holding the dialog, or null.
  CRXKernel_List<CRXGUI_Dialog>* LayerOf(CRXGUI_Dialog* pDialog);
};
