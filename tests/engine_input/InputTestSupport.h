/*
 * Turns the touch, tilt and back-key callbacks of a layer into lines of text in a Log that belongs
 * to the test, and offers short calls that simulate touches. A line reads name, event and, for
 * touches, the id; lower-case touch events come from the one-touch callbacks, capitalised ones
 * from those that take a vector. Several layers can write to one Log, which then also shows the
 * order between them. The Log is held by plain pointer and must outlive the layers.
 */
#pragma once
// Shared helpers of the input tests: a layer that records what reaches it.
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/InputSimulator.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace inputtest {

using Log = std::vector<std::string>;

struct RecordingLayer : eng::Layer {
    Log* log = nullptr;
    std::string name;
    // What ccTouchBegan answers; after false the layer gets no moved or ended call for that touch.
    bool claim = true;
    std::function<void()> onBegan;  // runs inside ccTouchBegan / ccTouchesBegan

    static RecordingLayer* make(Log* log, const std::string& name, eng::TouchMode mode, int priority = 0,
                                bool swallows = true) {
        auto* layer = eng::createObject<RecordingLayer>();
        layer->log = log;
        layer->name = name;
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    }
    void add(const char* what, long id) { log->push_back(name + ":" + what + ":" + std::to_string(id)); }
    // Ids are joined in vector order without a separator, so touches 4 and 9 give "std:Began:49".
    void addSet(const char* what, const std::vector<eng::Touch*>& touches) {
        std::string line = name + ":" + what + ":";
        for (auto* t : touches) line += std::to_string(t->getID());
        log->push_back(line);
    }
    bool ccTouchBegan(eng::Touch* t) override {
        // Logged before the hook, so the line stands even if the hook removes this layer. Since
        // claim is read after the hook, something must keep the layer alive until then.
        add("began", t->getID());
        if (onBegan) onBegan();
        return claim;
    }
    void ccTouchMoved(eng::Touch* t) override { add("moved", t->getID()); }
    void ccTouchEnded(eng::Touch* t) override { add("ended", t->getID()); }
    void ccTouchCancelled(eng::Touch* t) override { add("cancelled", t->getID()); }
    void ccTouchesBegan(const std::vector<eng::Touch*>& t) override {
        addSet("Began", t);
        if (onBegan) onBegan();
    }
    void ccTouchesMoved(const std::vector<eng::Touch*>& t) override { addSet("Moved", t); }
    void ccTouchesEnded(const std::vector<eng::Touch*>& t) override { addSet("Ended", t); }
    void ccTouchesCancelled(const std::vector<eng::Touch*>& t) override { addSet("Cancelled", t); }
    void didAccelerate(const eng::Acceleration& a) override {
        // The cast drops the fraction: x = 0.5 is logged as 5. Only x is recorded.
        log->push_back(name + ":accel:" + std::to_string(static_cast<int>(a.x * 10)));
    }
    void keyBackClicked() override { log->push_back(name + ":back"); }
};

// Looked up on each call, so no pointer is kept across a purge.
inline eng::InputDispatcher* input() {
    return eng::InputDispatcher::sharedInputDispatcher();
}

// A temporary simulator is enough, because the shared dispatcher finds a held touch again by its
// id.
inline void begin(long id, eng::Point p = {10, 10}) {
    eng::InputSimulator().touchDown(id, p);
}
inline void move(long id, eng::Point p) {
    eng::InputSimulator().touchMove(id, p);
}
inline void end(long id, eng::Point p = {10, 10}) {
    eng::InputSimulator().touchUp(id, p);
}

}  // namespace inputtest
