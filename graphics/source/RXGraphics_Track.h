#pragma once
// Keyframe tracks: a value of one type keyed by time (the owner's unit: materials key by
// animation frame). Times are unique and ascending. How Get reads a track depends on the
// value type:
//   interpolating (D3DXVECTOR2, D3DXCOLOR): linear between the two keys around t; before
//     the first key the first value, after the last key the last value;
//   holding (int): the last key whose time is at most t, or the first key before them all;
//   stepped (unsigned long): the last key whose time is strictly below t, or the first key
//     when t is at or before the first key's time (at a later key's exact time the key
//     before it still holds);
//   std::wstring tracks are not looked up by time: owners walk their keys.
// Get returns 0 and leaves the output alone when the track has no key.
//
// Copies copy the keys.
#include <windows.h>

#include <d3dx9math.h>

#include <iterator>
#include <map>
#include <string>
#include <type_traits>

class CRXGraphics_DummyTrack {
public:
  CRXGraphics_DummyTrack() {}
  virtual ~CRXGraphics_DummyTrack() {}
  CRXGraphics_DummyTrack(const CRXGraphics_DummyTrack&) = default;
  CRXGraphics_DummyTrack& operator=(const CRXGraphics_DummyTrack&) = default;
};

template <class T>
class CRXGraphics_BaseTrack : public CRXGraphics_DummyTrack {
public:
  typedef std::map<float, T> Keys;

  CRXGraphics_BaseTrack() {}
  virtual ~CRXGraphics_BaseTrack() {}
  CRXGraphics_BaseTrack(const CRXGraphics_BaseTrack&) = default;
  CRXGraphics_BaseTrack& operator=(const CRXGraphics_BaseTrack&) = default;

  // Removes every key.
  virtual void Release() { m_Keys.clear(); }

  Keys m_Keys;
};

// How a track of T is read (see the top of this file).
enum class RXGraphics_TrackLookup { Interpolating, Holding, Stepped, None };

template <class T>
struct RXGraphics_TrackLookupOf {
  static constexpr RXGraphics_TrackLookup value = RXGraphics_TrackLookup::None;
};
template <>
struct RXGraphics_TrackLookupOf<D3DXVECTOR2> {
  static constexpr RXGraphics_TrackLookup value = RXGraphics_TrackLookup::Interpolating;
};
template <>
struct RXGraphics_TrackLookupOf<D3DXCOLOR> {
  static constexpr RXGraphics_TrackLookup value = RXGraphics_TrackLookup::Interpolating;
};
template <>
struct RXGraphics_TrackLookupOf<int> {
  static constexpr RXGraphics_TrackLookup value = RXGraphics_TrackLookup::Holding;
};
template <>
struct RXGraphics_TrackLookupOf<unsigned long> {
  static constexpr RXGraphics_TrackLookup value = RXGraphics_TrackLookup::Stepped;
};

template <class T>
class CRXGraphics_Track : public CRXGraphics_BaseTrack<T> {
public:
  CRXGraphics_Track() {}
  virtual ~CRXGraphics_Track() {}
  CRXGraphics_Track(const CRXGraphics_Track&) = default;
  CRXGraphics_Track& operator=(const CRXGraphics_Track&) = default;

  // The value at time t by the type's rule: 1, or 0 (out untouched) without keys.
  int Get(float t, T* out) const {
    constexpr RXGraphics_TrackLookup lookup = RXGraphics_TrackLookupOf<T>::value;
    static_assert(lookup != RXGraphics_TrackLookup::None, "this track type is not looked up by time");
    const auto& keys = this->m_Keys;
    if (keys.empty()) {
      return 0;
    }
    auto k = keys.lower_bound(t);  // the first key whose time is not below t
    if (k == keys.end()) {
      *out = std::prev(k)->second;
      return 1;
    }
    if (k == keys.begin()) {
      *out = k->second;
      return 1;
    }
    const auto p = std::prev(k);
    switch (lookup) {
      case RXGraphics_TrackLookup::Interpolating:
        *out = k->first == t ? k->second : Lerp(p, k, t);
        break;
      case RXGraphics_TrackLookup::Holding:
        *out = k->first == t ? k->second : p->second;
        break;
      default:  // stepped: strictly before, also at k's exact time
        *out = p->second;
        break;
    }
    return 1;
  }

  // Same number of keys, and every pair with equal time and equal value.
  bool operator==(const CRXGraphics_Track& other) const { return this->m_Keys == other.m_Keys; }
  bool operator!=(const CRXGraphics_Track& other) const { return !(*this == other); }

private:
  template <class It>
  static T Lerp(It p, It k, float t) {
    if constexpr (RXGraphics_TrackLookupOf<T>::value == RXGraphics_TrackLookup::Interpolating) {
      const float f = (t - p->first) / (k->first - p->first);
      return p->second + (k->second - p->second) * f;
    } else {
      return k->second;
    }
  }
};
