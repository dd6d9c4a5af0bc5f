/*
 * Holds the parts of the event bus that need no template arguments. The const char* overloads pass
 * through checkedName, so a null name throws before a std::string is built from it, and then call
 * the std::string versions.
 */
#include "services/event_center.h"

#include <stdexcept>

void EventCenter::ClearEventListener(const std::string& actionName) { actionDic.erase(actionName); }

void EventCenter::ClearEventListener(const char* actionName) { ClearEventListener(checkedName(actionName)); }

bool EventCenter::EventExist(const std::string& actionName) const { return actionDic.contains(actionName); }

bool EventCenter::EventExist(const char* actionName) const { return EventExist(checkedName(actionName)); }

// A raise in progress holds its own shared_ptr to its record, so a handler may call this.
void EventCenter::DeleteEventListener() { actionDic.clear(); }

std::string EventCenter::checkedName(const char* name) {
    if (name == nullptr) throw std::invalid_argument("EventCenter: the event or value name is null");
    return name;
}

void EventCenter::throwTypeMismatch(const std::string& actionName) {
    throw std::invalid_argument("EventCenter: event \"" + actionName +
                                "\" is already registered with other argument types");
}
