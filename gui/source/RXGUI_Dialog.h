#pragma once
// A window of the interface: a control (type 19) with an optional background image that
// owns two ordered sets of child controls (m_mapControl, m_mapBKControl; a larger key is
// drawn later and asked first), forwards input to them, can be dragged by its background
// inside the viewport and keeps its place by its anchor when the screen is resized.
//
// Both maps own their controls (kernel allocator). Controls' positions are relative to the
// dialog; each mouse dispatch and each draw makes them absolute through the control's SetPos
// and restores them afterwards. Background controls take no input.
// Game (window) thread only.
#include <map>
#include <utility>
#include <vector>

#include "RXGUI_Control.h"
#include "RXKernel_List.h"

class CRXGUI_Chain;

// A dialog's controls by key: read by anyone, written only by the dialog, which counts
// every write (its index by id is rebuilt after one).
class CRXGUI_DialogControls {
public:
  typedef std::map<DWORD, CRXGUI_Control*> MAP;
  typedef MAP::const_iterator const_iterator;
  typedef MAP::const_reverse_iterator const_reverse_iterator;

  CRXGUI_DialogControls() : m_qwWrites(0) {}
  CRXGUI_DialogControls(const CRXGUI_DialogControls&) = delete;
  CRXGUI_DialogControls& operator=(const CRXGUI_DialogControls&) = delete;

  const_iterator begin() const { return m_map.begin(); }
  const_iterator end() const { return m_map.end(); }
  const_reverse_iterator rbegin() const { return m_map.rbegin(); }
  const_reverse_iterator rend() const { return m_map.rend(); }
  const_iterator find(DWORD key) const { return m_map.find(key); }
  CRXGUI_Control* at(DWORD key) const { return m_map.at(key); }
  size_t count(DWORD key) const { return m_map.count(key); }
  size_t size() const { return m_map.size(); }
  bool empty() const { return m_map.empty(); }
  unsigned long long Writes() const { return m_qwWrites; }

private:
  friend class CRXGUI_Dialog;
  MAP m_map;
  unsigned long long m_qwWrites;
};

class CRXGUI_Dialog : public CRXGUI_Control, public CRXKernel_List_Node<CRXGUI_Dialog> {
public:
  // Resize anchors (SetSize).
  enum LOCK : int {
    LOCK_NONE = 0,          // kept, pushed back inside the screen
    LOCK_BOTTOM = 1,        // distance to the bottom kept
    LOCK_RIGHT = 2,         // distance to the right kept
    LOCK_RIGHTBOTTOM = 3,   // both
    LOCK_CENTERX = 4,       // centred across, y kept
    LOCK_CENTERXBOTTOM = 5, // centred across, distance to the bottom kept
    LOCK_CENTER = 6,        // centred both ways
    LOCK_CENTERY = 7,       // x kept, centred down
    LOCK_RIGHTCENTERY = 8,  // distance to the right kept, centred down
  };

  // Switches an edit box's text input off when its dialog hides (Accept(0) of the edit box,
  // which does nothing when input is already off). The edit box class sets it; until then
  // hiding leaves edit boxes alone.
  typedef void (*EDITACCEPT)(CRXGUI_Control* pEdit);
  static EDITACCEPT ms_pfnEditAccept;
  // Told first when a dialog is destroyed, before its controls are deleted, so that an
  // object that lent the dialog a control it owns can take it back (null: nobody is told).
  typedef void (*DESTROYED)(CRXGUI_Dialog* pDialog);
  static DESTROYED ms_pfnDestroyed;
  // Type code of the edit box.
  static constexpr DWORD msc_dwTypeEdit = 11;

  CRXGUI_Dialog();
  // Deletes every control of both maps.
  virtual ~CRXGUI_Dialog();
  CRXGUI_Dialog(const CRXGUI_Dialog&) = delete;
  CRXGUI_Dialog& operator=(const CRXGUI_Dialog&) = delete;

  static CRXGUI_Dialog* NewDialog();

  // The base Create, then one 1 x 1 cell at (0, 0).
  int Create(const char* texture, WORD id, DWORD wnd) override;
  void Show(int show) override;
  int OnMouseMove(DWORD keys, long position) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD keys, long position) override;
  int OnLButtonDBClick(DWORD keys, long position) override;
  int OnRButtonDown(DWORD keys, long position) override;
  int OnRButtonUp(DWORD keys, long position) override;
  void OnChar(DWORD character, long data) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnKeyUp(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double frameSeconds) override;
  // Repositions by the anchor; the chain calls it when the screen size changes.
  virtual void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight);

  // OnPush of the control, then inserted under the key unless the key is taken; true when
  // the dialog holds the control now. Refused (false, nothing changed) for null, and for the
  // dialog itself or a control that holds the dialog, which would make a cycle.
  bool Push(DWORD key, CRXGUI_Control* pControl);
  bool PushBKControl(DWORD key, CRXGUI_Control* pControl);
  // Pushes refused because the key was taken, in all dialogs so far, and the last such
  // (dialog id << 32 | key): a window script that pushes two controls under one key loses
  // the second (its caller still owns it).
  static unsigned long long TakenKeyPushes() { return ms_qwTakenKeyPushes; }
  static unsigned long long LastTakenKey() { return ms_qwLastTakenKey; }
  static unsigned long long ms_qwTakenKeyPushes;
  static unsigned long long ms_qwLastTakenKey;
  // Takes the control out of the controls (not deleted, parent cleared).
  void Pop(CRXGUI_Control* pControl);
  // First control (ascending key) of the id; background controls are not searched. Found
  // in an index by id, rebuilt when the controls or any control's id were written since.
  CRXGUI_Control* Query(WORD id);
  void Draged(int draged) { m_bDraged = draged; }
  void SetLock(LOCK lock) { m_eLock = lock; }
  void KillControlsFocus();
  // Gives back the textures of the controls, then the dialog's own; background controls
  // keep theirs.
  void ReleaseAllTexture();
  // Posts 1803 for this dialog.
  void PostOutsideLButtonDown(DWORD keys, long position);

  // Whether pControl is pRoot or lies anywhere below it, in the controls of dialogs and the
  // children of containers.
  static bool Contains(const CRXGUI_Control* pRoot, const CRXGUI_Control* pControl);

  // Whether the point lies in the background rectangle (cell 0's size from the position).
  bool InBackground(int x, int y);

  CRXGUI_Chain* m_pChain;
  CRXGUI_DialogControls m_mapControl;
  std::map<DWORD, CRXGUI_Control*> m_mapBKControl;
  int m_bDraging;
  POINT m_ptDrag;
  int m_bDraged;
  LOCK m_eLock;

private:
  // The first control of each id: ids below msc_wByIDLow straight by the id (up to the
  // largest of them), the others sorted by id; built at the counts of writes kept beside.
  static constexpr WORD msc_wByIDLow = 256;
  std::vector<CRXGUI_Control*> m_vByLowID;
  std::vector<std::pair<WORD, CRXGUI_Control*>> m_vByID;
  unsigned long long m_qwByIDControls;
  unsigned long long m_qwByIDIDs;
  bool m_bByID;
  void IndexByID();

  // Asks every control (descending key) with its position made absolute.
  template <class F>
  int DispatchMouse(F call, bool visibleOnly);
  void DragTo(int mx, int my);
  // Posts a dialog event: the dialog id in both words.
  void PostDialogEvent(WORD code, DWORD keys);
};
