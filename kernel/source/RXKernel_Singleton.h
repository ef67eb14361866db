#pragma once
// Base of the engine's managers. Constructing an object of T records it in msSingleton
// (a second object simply replaces the pointer); destroying any object of T clears it.
// The application creates and destroys the object; getSingletonPtr is null in between.
//
// msSingleton has exactly one definition, in the library that owns T:
//   header of T, after the class:   RX_SINGLETON_DECLARE(CRXKernel_FileMgr)  (at global scope)
//   one .cpp of that library:       RX_SINGLETON_DEFINE(CRXKernel_FileMgr)
// The declaration lets other libraries use the one definition; a missing definition is a
// link error rather than a second, silent copy.
template <class T>
class Singleton {
public:
  // T is not constructed yet when this runs: the cast only adjusts the address, which the
  // sanitizer's dynamic-type check cannot know, so that check is off here.
#if defined(__GNUC__)
  __attribute__((no_sanitize("vptr")))
#endif
  Singleton() {
    msSingleton = static_cast<T*>(this);
  }
  ~Singleton() { msSingleton = nullptr; }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // The recorded object; only while one exists.
  static T& getSingleton() { return *msSingleton; }
  // The recorded object, or null.
  static T* getSingletonPtr() { return msSingleton; }

protected:
  static T* msSingleton;
};

#define RX_SINGLETON_DECLARE(T) \
  template <>                   \
  T* Singleton<T>::msSingleton;
#define RX_SINGLETON_DEFINE(T) \
  template <>                  \
  T* Singleton<T>::msSingleton = nullptr;
