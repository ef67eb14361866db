/*
 * Distributes input, commands, resizing and drawing over dialogs kept in three layer lists. The
 * mouse and key handlers share WalkInput, whose callback tells by its result whether the walk goes
 * on: moves, left presses and characters continue after a dialog has taken them, the other
 * handlers stop at the first taker. Taken presses and double clicks reorder a layer through
 * SetZOrder in the middle of a walk, so the walk must fetch the neighbour before it calls a
 * dialog. A dialog sits in at most one list, entering by Push and leaving by Pop, or by Release,
 * which also deletes it.
 */
#include "RXGUI_Chain.h"

#include "RXKernel_Memory.h"

CRXGUI_Chain::CRXGUI_Chain() {}

CRXGUI_Chain::~CRXGUI_Chain() {}

CRXKernel_List<CRXGUI_Dialog>* CRXGUI_Chain::LayerOf(CRXGUI_Dialog* pDialog) {
  if (!pDialog) return nullptr;
  CRXKernel_List<CRXGUI_Dialog>* list = pDialog->List();
  // By reference, since a layer is recognised by its address. A dialog held by another chain
  // matches none and gives null.
  for (auto& layer : m_Layer)
    if (list == &layer) return list;
  return nullptr;
}

void CRXGUI_Chain::Push(CRXGUI_Dialog* pDialog, LAYER layer) {
  // Tested before m_pChain is set, so a refused dialog keeps the chain it had.
  if (!pDialog || layer < 0 || layer >= msc_nLayers || pDialog->List()) return;
  pDialog->m_pChain = this;
  m_Layer[layer].PushTail(pDialog);
}

// Returns nothing, so the caller must already hold the pointer to keep the dialog. With a
// duplicate id in layers 0 and 2, Pop takes the one in layer 0 while Query finds the one in layer
// 2.
void CRXGUI_Chain::Pop(WORD id) {
  for (auto& layer : m_Layer) {
    for (CRXGUI_Dialog* d = layer.Tail(); d; d = layer.Prev(d)) {
      if (d->m_wID == id) {
        layer.Remove(d);
        return;
      }
    }
  }
}

CRXGUI_Dialog* CRXGUI_Chain::Query(WORD id) {
  for (int l = msc_nLayers - 1; l >= 0; --l)
    for (CRXGUI_Dialog* d = m_Layer[l].Head(); d; d = m_Layer[l].Next(d))
      if (d->m_wID == id) return d;
  return nullptr;
}

void CRXGUI_Chain::SetZOrder(CRXGUI_Dialog* pDialog, int top) {
  // Looked up before the removal, because LayerOf depends on the dialog still being in its list.
  CRXKernel_List<CRXGUI_Dialog>* list = LayerOf(pDialog);
  if (!list) return;
  list->Remove(pDialog);
  if (top)
    list->PushTail(pDialog);
  else
    list->PushHead(pDialog);
}

void CRXGUI_Chain::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  for (auto& layer : m_Layer)
    for (CRXGUI_Dialog* d = layer.Tail(); d; d = layer.Prev(d)) d->SetSize(oldWidth, oldHeight, newWidth, newHeight);
}

void CRXGUI_Chain::Release() {
  for (auto& layer : m_Layer) {
    // Asks for the tail anew each time, as a removed and deleted dialog cannot lead to its
    // neighbour.
    while (CRXGUI_Dialog* d = layer.Tail()) {
      layer.Remove(d);
      RX_DELETE(d);
    }
  }
}

namespace {

// Walks the visible dialogs in input order (layers 0, 1, 2, each top to bottom). The walk
// takes each dialog's lower neighbour before calling, so a dialog that moves within its
// layer during the call does not change what comes next.
template <class F>
void WalkInput(CRXKernel_List<CRXGUI_Dialog>* layers, int count, F visit) {
  for (int l = 0; l < count; ++l) {
    CRXKernel_List<CRXGUI_Dialog>& layer = layers[l];
    for (CRXGUI_Dialog* d = layer.Tail(); d;) {
      CRXGUI_Dialog* below = layer.Prev(d);
      // Visibility is read when the walk arrives, so a dialog hidden by an earlier call is
      // skipped. A false result ends the walk through all layers, not just this one.
      if (d->m_bShow && !visit(d)) return;
      d = below;
    }
  }
}

}  // namespace

int CRXGUI_Chain::OnMouseMove(DWORD keys, long position) {
  CRXGUI_Dialog* taker = nullptr;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) {
    // Once there is a taker, the short circuit keeps the move from the dialogs below. All visited
    // dialogs but the taker drop their control focus, including those above that refused the move.
    if (!taker && d->OnMouseMove(keys, position)) {
      taker = d;
      return true;
    }
    d->KillControlsFocus();
    return true;
  });
  return taker ? 1 : 0;
}

int CRXGUI_Chain::OnLButtonDown(DWORD keys, long position) {
  CRXGUI_Dialog* taker = nullptr;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) {
    // With A above B above C and B taking the press, B is raised, and both A and C are told of a
    // press outside them.
    if (!taker && d->OnLButtonDown(keys, position)) {
      taker = d;
      SetZOrder(d, 1);
      return true;
    }
    d->PostOutsideLButtonDown(keys, position);
    return true;
  });
  return taker ? 1 : 0;
}

int CRXGUI_Chain::OnLButtonDBClick(DWORD keys, long position) {
  int taken = 0;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) {
    if (!d->OnLButtonDBClick(keys, position)) return true;
    SetZOrder(d, 1);
    taken = 1;
    return false;
  });
  return taken;
}

int CRXGUI_Chain::OnRButtonDown(DWORD keys, long position) {
  int taken = 0;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) {
    if (!d->OnRButtonDown(keys, position)) return true;
    SetZOrder(d, 1);
    taken = 1;
    return false;
  });
  return taken;
}

int CRXGUI_Chain::OnLButtonUp(DWORD keys, long position) {
  int taken = 0;
  // The assignment stores 1 or 0 and its negation steers the walk: 0 goes on, 1 stops. A release
  // does not raise the dialog.
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) { return !(taken = d->OnLButtonUp(keys, position) ? 1 : 0); });
  return taken;
}

int CRXGUI_Chain::OnRButtonUp(DWORD keys, long position) {
  int taken = 0;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) { return !(taken = d->OnRButtonUp(keys, position) ? 1 : 0); });
  return taken;
}

void CRXGUI_Chain::OnChar(DWORD character, long data) {
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) {
    d->OnChar(character, data);
    return true;
  });
}

int CRXGUI_Chain::OnKeyDown(DWORD key, long data) {
  int taken = 0;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) { return !(taken = d->OnKeyDown(key, data) ? 1 : 0); });
  return taken;
}

int CRXGUI_Chain::OnKeyUp(DWORD key, long data) {
  int taken = 0;
  WalkInput(m_Layer, msc_nLayers, [&](CRXGUI_Dialog* d) { return !(taken = d->OnKeyUp(key, data) ? 1 : 0); });
  return taken;
}

int CRXGUI_Chain::OnCommand(DWORD wParam, long lParam) {
  const WORD id = LOWORD(wParam);
  for (auto& layer : m_Layer)
    for (CRXGUI_Dialog* d = layer.Tail(); d; d = layer.Prev(d))
      if (d->m_wID == id) return d->OnCommand(wParam, lParam);
  return 0;
}

void CRXGUI_Chain::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Back to front, so that higher dialogs paint over lower ones.
  for (int l = msc_nLayers - 1; l >= 0; --l) {
    CRXKernel_List<CRXGUI_Dialog>& layer = m_Layer[l];
    for (CRXGUI_Dialog* d = layer.Head(); d;) {
      // A dialog may hide itself in Process (and move to the bottom): take the next first.
      CRXGUI_Dialog* next = layer.Next(d);
      // Called for hidden dialogs as well; there is no m_bShow test in this loop.
      d->Process(frameSeconds);
      d->Draw(frameSeconds, debug, pCache);
      d = next;
    }
  }
}
