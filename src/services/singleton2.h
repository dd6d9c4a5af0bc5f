#pragma once
// A lazily created single instance of a plain (non-component) class.
//
//   class EventCenter : public Singleton2<EventCenter> {
//       friend class Singleton2<EventCenter>;
//       EventCenter() = default;  // only the singleton makes one
//   };
//   EventCenter::Instance().TriggerEventListener("刷新商店");
//
// Main thread only: Instance() takes no lock.
template <class T>
class Singleton2 {
public:
    // The one T, made with its parameterless constructor (which may be private when T
    // befriends Singleton2<T>) on first use. It lives until the program ends.
    static T& Instance() {
        // Never deleted, so it stays usable from other objects' destructors at exit.
        if (instance == nullptr) instance = new T();
        return *instance;
    }

protected:
    Singleton2() = default;
    ~Singleton2() = default;
    Singleton2(const Singleton2&) = delete;
    Singleton2& operator=(const Singleton2&) = delete;

    // Null until the first call of Instance().
    static inline T* instance = nullptr;
};
