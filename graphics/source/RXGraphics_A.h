#pragma once
// A node-tree model (".a3"): the animation of a composite. One node per bone, mesh,
// particle emitter, ribbon line or particle system, each with a bind matrix and one
// transform per frame (its track set), and a hierarchy saying which node moves with which.
// Shared and read-only once loaded; cached by the resource manager (NewA / DeleteA).
//
// File, mode 0 (the only form read; little-endian):
//   i32 first frame, i32 last frame (frames run first .. last - 1), u32 node count N,
//   N node records: u32 type (0 bone, 1 mesh, 2 emitter, 3 ribbon, 4 particle system),
//     u32 name length + UTF-16 name, the track set of the type, 64-byte bind matrix;
//   the hierarchy, one root entry record, recursively: u32 name length + UTF-16 name,
//     u32 node index (0xFFFFFFFF for the root), u32 child count C, C entry records.
// Mode 1 writes names as u32 byte count + UTF-8 and the track sets in mode 1; mode 2
// writes no name fields and the track sets in mode 2.
//
// A file is refused (the model stays empty and is never marked loaded, no callback runs)
// when a count or record runs past its end, a node type lies outside 0..4, or the
// hierarchy is malformed: an entry other than the first without a parent, a second root,
// or an entry whose node index is not below the node count. A malformed hierarchy writes
// one line "dwlen %d first %s second %d TreeSize %d\n" (name length, name, index, entries
// so far) to "treeload.txt" in the working folder.
//
// Parsing runs on the loader thread and touches only this object; m_Loaded is set on the
// game thread, and every reader checks it first.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "RXGraphics_AABB.h"
#include "RXKernel_Vector.h"

class CRXKernel_AsynFile;
class CRXGraphics_TrackSet;

class CRXGraphics_A {
public:
  typedef boost::function<void(CRXGraphics_A*)> Callback;

  enum TYPE : DWORD {
    TYPE_BONE = 0,
    TYPE_MESH = 1,
    TYPE_PTCL = 2,
    TYPE_LINE = 3,
    TYPE_PPTCL = 4,
  };
  static constexpr DWORD msc_dwRoot = 0xFFFFFFFF;

  class CNode {
  public:
    CNode();
    virtual ~CNode();
    // Member by member: the copy shares the track set.
    CNode(const CNode& other);
    CNode& operator=(const CNode& other);
    // Hands the track set over.
    CNode(CNode&& other) noexcept;
    CNode& operator=(CNode&& other) noexcept;

    // Type, name, track set and bind matrix. False on a short record or a type outside
    // 0..4.
    bool Load(CRXKernel_AsynFile* pFile);
    void Save(FILE* pFile, DWORD mode);
    // Deletes the track set.
    void Release();

    // A new track set of the class that the type names, or null for another type.
    static CRXGraphics_TrackSet* NewTrackSet(DWORD type);

    DWORD m_Type;
    std::wstring m_Name;
    CRXGraphics_TrackSet* m_pTrackSet;  // owned
    D3DXMATRIX m_Bind;
  };

  // The hierarchy, kept in pre-order: a parent comes before its children, which follow
  // in their order. Entry 0 is the root; it names no node.
  class CTree {
  public:
    struct CEntry {
      std::wstring first;  // name
      DWORD second;        // node index, msc_dwRoot for the root
      DWORD m_Parent;      // position of the parent entry, msc_dwRoot for a top entry
      DWORD m_Children;    // number of children
    };
    DWORD Size() const { return static_cast<DWORD>(m_Entries.size()); }
    void Clear() { m_Entries.clear(); }
    // Appends an entry as the last child of parent (msc_dwRoot: a top entry).
    DWORD Append(DWORD parent, const std::wstring& name, DWORD index);

    std::vector<CEntry> m_Entries;
  };

  CRXGraphics_A();
  virtual ~CRXGraphics_A();
  CRXGraphics_A(const CRXGraphics_A&) = delete;
  CRXGraphics_A& operator=(const CRXGraphics_A&) = delete;

  // Keeps the name and callbacks and starts the asynchronous read of the file.
  void Load(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess);
  // Loader thread: parses the file unless it was not found, then onThread.
  void Callback_Thread(CRXKernel_AsynFile* pFile);
  // Game thread: unless the file was not found or refused, onProcess and m_Loaded 1;
  // m_pAsynFile becomes null in every case.
  void Callback_Process(CRXKernel_AsynFile* pFile);
  // Reads one hierarchy entry under the parent position (msc_dwRoot: none) and its
  // children. False when the file is short or the hierarchy malformed.
  bool TreeLoad(DWORD parent, CRXKernel_AsynFile* pFile);
  // Index of the first node of exactly this name, or msc_dwRoot.
  DWORD Query(const wchar_t* pszName);
  // Writes the model in mode 0, 1 or 2: 0 when the file cannot be created, else 1.
  int Save(const wchar_t* pszFile, DWORD mode);
  // Cancels a pending read and empties the model.
  void Release();

  // The per-frame boxes of a mesh or particle-emitter track set, else null.
  static std::vector<CRXGraphics_AABB>* Boxes(CRXGraphics_TrackSet* pSet);
  // trunc(frame) - first, clamped to [0, count - 1] (count > 0).
  static DWORD BoxIndex(float frame, int first, DWORD count);

  CRXKernel_AsynFile* m_pAsynFile;
  int m_Loaded;
  Callback m_ThreadCallback;
  Callback m_ProcessCallback;
  int m_FirstFrame;
  int m_LastFrame;
  CRXKernel_Vector<CNode> m_Nodes;
  CTree m_Tree;
  std::wstring m_Name;

private:
  // Parses a whole mode-0 file; false (model emptied) when it is refused.
  bool Parse(CRXKernel_AsynFile* pFile);
  void Diagnose(DWORD length, const std::wstring& name, DWORD index);
  void Empty();

  int m_Refused;  // the last parse refused the file
};
