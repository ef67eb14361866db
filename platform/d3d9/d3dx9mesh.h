#pragma once
// D3DX mesh helpers: vertex-cache reordering of indexed triangle lists.
//
// Both calls read cFaces * 3 indices (16-bit, or 32-bit when b32BitIndices), never more, and
// return D3DERR_INVALIDCALL for a null argument, zero faces or vertices, or an index not
// below cVertices. The remap tables map an original position to its optimised position,
// and each is a permutation: every slot of the output receives exactly one input.
#include "d3d9.h"

// pFaceRemap (cFaces entries): face f of the input belongs at face position pFaceRemap[f],
// an order that keeps recently used vertices in a 32-entry post-transform cache.
HRESULT WINAPI D3DXOptimizeFaces(LPCVOID pbIndices, UINT cFaces, UINT cVertices, BOOL b32BitIndices,
                                 DWORD* pFaceRemap);
// pVertexRemap (cVertices entries): vertex v belongs at vertex position pVertexRemap[v], in
// the order of first use by the index list; vertices no face uses go last, in their order.
HRESULT WINAPI D3DXOptimizeVertices(LPCVOID pbIndices, UINT cFaces, UINT cVertices, BOOL b32BitIndices,
                                    DWORD* pVertexRemap);
