#pragma once
// Row fields whose storage lies in the row itself, so that a loaded row costs no heap block
// per field.
//   CVLMCommon_TabelValue:    one parameter whose kind (u32, float or double) the row decides;
//                             empty until assigned.
//   CVLMCommon_TabelIndexSet: a set of small indices (0 to 31) in one word, iterated in
//                             increasing order, with the part of std::set<uint32_t>'s
//                             interface that rows offer.
#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <type_traits>
#include <utility>

class CVLMCommon_TabelValue {
public:
  CVLMCommon_TabelValue() = default;
  CVLMCommon_TabelValue& operator=(uint32_t value) {
    m_Kind = KIND_U32;
    m_U32 = value;
    return *this;
  }
  CVLMCommon_TabelValue& operator=(float value) {
    m_Kind = KIND_FLOAT;
    m_Float = value;
    return *this;
  }
  CVLMCommon_TabelValue& operator=(double value) {
    m_Kind = KIND_DOUBLE;
    m_Double = value;
    return *this;
  }
  // Any other kind is refused when compiled (an int would otherwise pick one of the three).
  template <class T>
  CVLMCommon_TabelValue& operator=(T) = delete;

  bool empty() const { return m_Kind == KIND_EMPTY; }
  // The value when it holds kind T, else null (as for a kind it can never hold).
  template <class T>
  const T* Get() const {
    if constexpr (std::is_same_v<T, uint32_t>) return m_Kind == KIND_U32 ? &m_U32 : nullptr;
    else if constexpr (std::is_same_v<T, float>) return m_Kind == KIND_FLOAT ? &m_Float : nullptr;
    else if constexpr (std::is_same_v<T, double>) return m_Kind == KIND_DOUBLE ? &m_Double : nullptr;
    else return nullptr;
  }
  // The value as a double whatever its kind; 0 when empty.
  double AsDouble() const {
    switch (m_Kind) {
      case KIND_U32: return m_U32;
      case KIND_FLOAT: return m_Float;
      case KIND_DOUBLE: return m_Double;
      default: return 0.0;
    }
  }

private:
  enum KIND : uint8_t { KIND_EMPTY, KIND_U32, KIND_FLOAT, KIND_DOUBLE };
  KIND m_Kind = KIND_EMPTY;
  union {
    uint32_t m_U32;
    float m_Float;
    double m_Double = 0.0;
  };
};

class CVLMCommon_TabelIndexSet {
public:
  static constexpr uint32_t msc_dwMax = 32;  // indices 0 to 31

  class const_iterator {
  public:
    typedef std::forward_iterator_tag iterator_category;
    typedef uint32_t value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const uint32_t* pointer;
    typedef uint32_t reference;

    const_iterator() = default;
    explicit const_iterator(uint32_t dwRest) : m_dwRest(dwRest) {}
    uint32_t operator*() const { return static_cast<uint32_t>(__builtin_ctz(m_dwRest)); }
    const_iterator& operator++() {
      m_dwRest &= m_dwRest - 1;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_dwRest == other.m_dwRest; }
    bool operator!=(const const_iterator& other) const { return m_dwRest != other.m_dwRest; }

  private:
    uint32_t m_dwRest = 0;  // the indices not yet passed
  };
  typedef const_iterator iterator;
  typedef uint32_t value_type;
  typedef uint32_t key_type;
  typedef size_t size_type;

  const_iterator begin() const { return const_iterator(m_dwBits); }
  const_iterator end() const { return const_iterator(0); }
  size_t size() const { return static_cast<size_t>(__builtin_popcount(m_dwBits)); }
  bool empty() const { return m_dwBits == 0; }
  size_t count(uint32_t j) const { return j < msc_dwMax && (m_dwBits >> j & 1u) != 0 ? 1 : 0; }
  const_iterator find(uint32_t j) const { return count(j) ? const_iterator(m_dwBits & ~((1u << j) - 1u)) : end(); }
  // False for an index already held; an index from msc_dwMax on is not held (false).
  std::pair<const_iterator, bool> insert(uint32_t j) {
    if (j >= msc_dwMax) return {end(), false};
    const bool added = (m_dwBits >> j & 1u) == 0;
    m_dwBits |= 1u << j;
    return {find(j), added};
  }
  size_t erase(uint32_t j) {
    const size_t had = count(j);
    if (had) m_dwBits &= ~(1u << j);
    return had;
  }
  void clear() { m_dwBits = 0; }

  bool operator==(const CVLMCommon_TabelIndexSet& other) const { return m_dwBits == other.m_dwBits; }
  bool operator!=(const CVLMCommon_TabelIndexSet& other) const { return m_dwBits != other.m_dwBits; }
  friend bool operator==(const CVLMCommon_TabelIndexSet& a, const std::set<uint32_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const std::set<uint32_t>& a, const CVLMCommon_TabelIndexSet& b) { return b == a; }
  friend bool operator!=(const CVLMCommon_TabelIndexSet& a, const std::set<uint32_t>& b) { return !(a == b); }
  friend bool operator!=(const std::set<uint32_t>& a, const CVLMCommon_TabelIndexSet& b) { return !(b == a); }

private:
  uint32_t m_dwBits = 0;
};
