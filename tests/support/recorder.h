#pragma once
// A component that writes every notification it gets into a shared journal, so tests
// can check the order of the lifecycle.
#include "platform/game_object.h"

#include <functional>
#include <string>
#include <vector>

namespace fg::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    // Recorders made from content write to the journal a test sets here.
    static inline Journal* sharedJournal = nullptr;
    Journal* journal = sharedJournal;
    std::string label;
    std::function<void(Recorder&)> onCreateDo, onStartDo, onUpdateDo;

    void onCreate() override { note("create"); if (onCreateDo) onCreateDo(*this); }
    void onActivate() override { note("activate"); }
    void onDeactivate() override { note("deactivate"); }
    void onStart() override { note("start"); if (onStartDo) onStartDo(*this); }
    void onUpdate() override { note("update"); if (onUpdateDo) onUpdateDo(*this); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + ":" + what);
    }
};

}  // namespace fg::test
