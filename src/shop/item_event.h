#pragma once
// An event with one Item argument (the item, or nullptr for none). Code adds comparable
// (target, method) handlers that receive the item; content wires parameterless methods of
// scene components (the editor's listeners), which run after the code handlers.
//
// In content: "PurchaseSuccessful": [{"target": "PlayerStats", "component": "PlayerStats",
// "method": "Save"}]
#include "platform/content.h"
#include "platform/delegate.h"
#include "state/item.h"

class ItemEvent {
public:
    using Handler = fg::Delegate<void(Item*)>;

    void add(const Handler& handler) { handlers_.add(handler); }
    // Takes out the last handler equal to this one; false when there was none.
    bool remove(const Handler& handler) { return handlers_.remove(handler); }
    void invoke(Item* item) const {
        handlers_.invoke(item);
        wired.invoke();
    }
    std::size_t size() const { return handlers_.size() + wired.size(); }

    fg::EventList wired;  // content-set listeners

private:
    fg::MulticastDelegate<Item*> handlers_;
};

template <>
struct fg::FieldCodec<ItemEvent> {
    static void read(const Json& v, ItemEvent& out, LoadContext& ctx) { FieldCodec<EventList>::read(v, out.wired, ctx); }
    static Json write(const ItemEvent& v) { return FieldCodec<EventList>::write(v.wired); }
};
