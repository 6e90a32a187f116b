// Figures for the engine core: notification fan-out, a scheduler frame, a
// node-tree frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/String.h"

using namespace eng;

static void BM_PostToThirtyObservers(benchmark::State& state) {
    auto* center = NotificationCenter::sharedNotificationCenter();
    std::vector<int> targets(30);
    long hits = 0;
    // The address of each int serves as a distinct observer identity, so one post makes thirty
    // callbacks and raises hits by 30.
    for (auto& t : targets) center->addObserver(&t, "Bench", [&hits](Ref*) { ++hits; });
    RefPtr<String> payload(String::create("x"));
    for (auto _ : state) center->postNotification("Bench", payload.get());
    // The center is shared and outlives this function, while the callbacks refer to the local
    // hits; they must be gone before it returns.
    for (auto& t : targets) center->removeAllObservers(&t);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PostToThirtyObservers);

static void BM_SchedulerFrameWith500Timers(benchmark::State& state) {
    RefPtr<Scheduler> scheduler([] {
        auto* s = new Scheduler();
        s->autorelease();
        return s;
    }());
    std::vector<int> targets(500);
    long fired = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Intervals run from 0 to 0.09 s, fifty timers to each. Against a 1/60 s frame, those of 0
        // and 0.01 s are shorter than a frame, while timer 37, at 0.07 s, spans a little over
        // four, so the load varies between frames.
        scheduler->schedule([&fired](float) { ++fired; }, &targets[i], "t", 0.01f * (i % 10), false);
    }
    for (auto _ : state) scheduler->update(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
    AutoreleasePool::sharedPool()->clear();
}
BENCHMARK(BM_SchedulerFrameWith500Timers);

static void BM_FrameOf2000NodeTree(benchmark::State& state) {
    auto* director = Director::sharedDirector();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // 40 branches of 50 leaves, every node moved each frame.
    std::vector<Node*> nodes;
    // A branch and its 49 leaves make 50 nodes, so nodes holds 40 * 50 = 2000 entries, the scene
    // not counted.
    for (int b = 0; b < 40; ++b) {
        Node* branch = Node::create();
        scene->addChild(branch, b % 3);
        nodes.push_back(branch);
        for (int l = 0; l < 49; ++l) {
            Node* leaf = Node::create();
            branch->addChild(leaf, l % 5);
            nodes.push_back(leaf);
        }
    }
    float t = 0;
    for (auto _ : state) {
        // A new angle each frame gives every node a rotation that differs from its last one.
        t += 1.0f;
        for (Node* n : nodes) n->setRotation(t);
        director->stepFrame(1.0 / 60.0);
        // The tree walk a drawn frame makes (no renderer: transforms only).
        scene->visit(nullptr);
    }
    // The raw pointers in nodes must not be used after this, as the director was running the scene
    // that holds them.
    Director::purgeSharedDirector();
}
BENCHMARK(BM_FrameOf2000NodeTree);
