#pragma once
// The game's string-keyed event bus. Components announce a moment by name ("显示钓鱼按钮",
// "提示文本" with the tip text) without knowing who reacts; listeners add a handler on
// activation and remove it on deactivation.
//
//   EventCenter::Instance().AddEventListener("刷新商店", fg::Delegate<void()>::bind<&ShopMenu::UpdateShop>(this));
//   EventCenter::Instance().AddEventListener<std::string>("提示文本", fg::Delegate<void(std::string)>::bind<&TextTip::ShowTip>(this));
//   EventCenter::Instance().TriggerEventListener<std::string>("提示文本", "鱼不足了，快去钓鱼吧");
//
// A name always carries the same argument types: using it with other types throws
// std::invalid_argument naming the event and leaves its record untouched. Every name
// parameter also takes a const char*, which throws std::invalid_argument when null.
// Main thread only.
#include "platform/delegate.h"
#include "services/singleton2.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

// Marker base of every registration record, so records of any argument types share one map.
class IEventInfo {
public:
    virtual ~IEventInfo() = default;
};

// The registration record of one event name: EventInfo<> for events without an
// argument, EventInfo<T> with one, EventInfo<T, K> with two.
template <class... Args>
    requires(sizeof...(Args) <= 2)
class EventInfo : public IEventInfo {
public:
    explicit EventInfo(const fg::Delegate<void(Args...)>& first) {
        if (first) action.add(first);
    }

    // The handlers in the order they were added; empty stands for no handler.
    fg::MulticastDelegate<Args...> action;
};

class EventCenter : public Singleton2<EventCenter> {
public:
    // Appends the handler to the name's record, making the record on first use.
    // The same handler added twice runs twice per raise.
    template <class... Args>
    void AddEventListener(const std::string& actionName, const fg::Delegate<void(Args...)>& action) {
        if (EventInfo<Args...>* info = recordOf<Args...>(actionName)) {
            if (action) info->action.add(action);
            return;
        }
        actionDic.emplace(actionName, std::make_shared<EventInfo<Args...>>(action));
    }
    template <class... Args>
    void AddEventListener(const char* actionName, const fg::Delegate<void(Args...)>& action) {
        AddEventListener(checkedName(actionName), action);
    }

    // Takes out the last handler equal to `action` (same target, same method). The record
    // stays even when no handler is left. An unknown name does nothing.
    template <class... Args>
    void RemoveEventListener(const std::string& actionName, const fg::Delegate<void(Args...)>& action) {
        if (EventInfo<Args...>* info = recordOf<Args...>(actionName)) info->action.remove(action);
    }
    template <class... Args>
    void RemoveEventListener(const char* actionName, const fg::Delegate<void(Args...)>& action) {
        RemoveEventListener(checkedName(actionName), action);
    }

    // Calls every handler of the name in the order of adding; the argument types are
    // given explicitly: TriggerEventListener<std::string>("提示文本", tip). An unknown
    // name or a record without handlers does nothing. A handler's exception stops the
    // remaining handlers and reaches the caller. Handlers may add and remove handlers
    // or clear records while the raise runs; the raise goes on over the list it started with.
    template <class... Args>
    void TriggerEventListener(const std::string& actionName, std::type_identity_t<Args>... args) {
        auto it = actionDic.find(actionName);
        if (it == actionDic.end()) return;
        // Held here so a handler that clears the record cannot free it mid-raise.
        std::shared_ptr<EventInfo<Args...>> info = std::dynamic_pointer_cast<EventInfo<Args...>>(it->second);
        if (!info) throwTypeMismatch(actionName);
        info->action.invoke(args...);
    }
    template <class... Args>
    void TriggerEventListener(const char* actionName, std::type_identity_t<Args>... args) {
        TriggerEventListener<Args...>(checkedName(actionName), args...);
    }

    // Removes the name and its record.
    void ClearEventListener(const std::string& actionName);
    void ClearEventListener(const char* actionName);
    // Whether a record exists under the name (also when all its handlers were removed).
    bool EventExist(const std::string& actionName) const;
    bool EventExist(const char* actionName) const;
    // Removes every record; the stored values stay.
    void DeleteEventListener();

    // A named store of shared objects. Setting replaces any earlier value; a null value
    // reads back as null for any type.
    template <class T>
    void SetClassValue(const std::string& argName, std::shared_ptr<T> Variables) {
        argDic.insert_or_assign(argName, Variables ? std::any(std::move(Variables)) : std::any());
    }
    template <class T>
    void SetClassValue(const char* argName, std::shared_ptr<T> Variables) {
        SetClassValue<T>(checkedName(argName), std::move(Variables));
    }
    // The value under the name, or null when the name is absent. A value stored with
    // another type throws std::bad_any_cast (the type must match exactly; a value stored
    // as a derived class is not read back through its base).
    template <class T>
    std::shared_ptr<T> GetClassValue(const std::string& argName) const {
        auto it = argDic.find(argName);
        if (it == argDic.end() || !it->second.has_value()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(it->second);
    }
    template <class T>
    std::shared_ptr<T> GetClassValue(const char* argName) const {
        return GetClassValue<T>(checkedName(argName));
    }

    // The same store for plain values (copied in and out). An absent name reads as T{};
    // a value of another type throws std::bad_any_cast.
    template <class T>
    void SetStructValue(const std::string& argName, T Variables) {
        argDic.insert_or_assign(argName, std::any(std::move(Variables)));
    }
    template <class T>
    void SetStructValue(const char* argName, T Variables) {
        SetStructValue<T>(checkedName(argName), std::move(Variables));
    }
    template <class T>
    T GetStructValue(const std::string& argName) const {
        auto it = argDic.find(argName);
        if (it == argDic.end()) return T{};
        return std::any_cast<T>(it->second);
    }
    template <class T>
    T GetStructValue(const char* argName) const {
        return GetStructValue<T>(checkedName(argName));
    }

private:
    friend class Singleton2<EventCenter>;
    EventCenter() = default;

    // The name's record when it has the argument types Args, null when the name is absent.
    template <class... Args>
    EventInfo<Args...>* recordOf(const std::string& actionName) const {
        auto it = actionDic.find(actionName);
        if (it == actionDic.end()) return nullptr;
        auto* info = dynamic_cast<EventInfo<Args...>*>(it->second.get());
        if (!info) throwTypeMismatch(actionName);
        return info;
    }
    static std::string checkedName(const char* name);
    [[noreturn]] static void throwTypeMismatch(const std::string& actionName);

    // One record per event name.
    std::map<std::string, std::shared_ptr<IEventInfo>> actionDic;
    // The named value store of SetClassValue / SetStructValue.
    std::map<std::string, std::any> argDic;
};
