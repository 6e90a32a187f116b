// Removal from a list while it is walked: marked during the walk, swept once
// after the outermost hold, never freed while walked (ASan sees a freed entry
// being touched). The keyed table also hides a removed entry from lookups at
// once and follows changes made on its dictionary directly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "world/SweptList.h"

namespace {

struct Entry : eng::Ref {
    std::string name;
    std::vector<std::string>* freed = nullptr;
    std::function<void(Entry*)> onVisit;
    int visits = 0;
    ~Entry() override {
        if (freed) freed->push_back(name);
    }
};

class SweptListTest : public ::testing::Test {
  protected:
    // The list holds the only reference.
    Entry* add(const std::string& name) {
        eng::RefPtr<Entry> entry = eng::RefPtr<Entry>::adopt(new Entry());
        entry->name = name;
        entry->freed = &freed;
        list.add(entry.get());
        return entry.get();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const eng::RefPtr<Entry>& e : list.items()) out.push_back(e->name);
        return out;
    }
    std::vector<std::string> walk() {
        std::vector<std::string> seen;
        list.walk([&](Entry* e) {
            seen.push_back(e->name);
            ++e->visits;
            if (e->onVisit) e->onVisit(e);
        });
        return seen;
    }

    std::vector<std::string> freed;
    SweptList<Entry> list;
};

using Names = std::vector<std::string>;

TEST_F(SweptListTest, RemovalsDuringTheWalkSkipNothingAndFreeNothingUntilItEnds) {
    Entry* a = add("a");
    Entry* b = add("b");
    Entry* c = add("c");
    Entry* d = add("d");
    add("e");
    // b removes itself and d, which has not had its turn; c removes a, which had it.
    b->onVisit = [&](Entry* self) {
        EXPECT_TRUE(list.remove(self));
        EXPECT_TRUE(list.remove(d));
        EXPECT_FALSE(list.remove(self)) << "a marked entry is no longer live";
        // Touched after its removal: still alive until the walk ends.
        self->name = "b";
    };
    c->onVisit = [&](Entry* self) {
        EXPECT_TRUE(list.remove(a));
        EXPECT_TRUE(freed.empty());
        self->name = "c";
    };
    EXPECT_EQ(walk(), (Names{"a", "b", "c", "e"}));
    EXPECT_EQ(names(), (Names{"c", "e"}));
    EXPECT_EQ(freed, (Names{"a", "b", "d"}));
}

TEST_F(SweptListTest, EntriesAddedDuringTheWalkAreVisitedOnceInTheSameWalk) {
    Entry* a = add("a");
    add("b");
    a->onVisit = [&](Entry*) {
        // Enough to move the list's storage while the walk is on it.
        for (int i = 0; i < 20; ++i) add("n" + std::to_string(i));
    };
    const Names seen = walk();
    ASSERT_EQ(seen.size(), 22u);
    EXPECT_EQ(seen[1], "b");
    EXPECT_EQ(seen[21], "n19");
    for (const eng::RefPtr<Entry>& e : list.items()) EXPECT_EQ(e->visits, 1) << e->name;
    // An entry added and removed in the same walk is visited no more.
    Entry* late = nullptr;
    a->onVisit = [&](Entry*) {
        late = add("late");
        list.remove(late);
    };
    EXPECT_EQ(walk().size(), 22u);
    EXPECT_NE(late, nullptr);
    EXPECT_EQ(freed, (Names{"late"}));
    EXPECT_EQ(list.size(), 22u);
}

TEST_F(SweptListTest, AnOuterHoldSweepsOnceWhenItEndsAndNoHoldRemovesAtOnce) {
    Entry* a = add("a");
    Entry* b = add("b");
    Entry* c = add("c");
    {
        const RemovalMarks::Hold step = list.hold();
        a->onVisit = [&](Entry* self) { list.remove(self); };
        EXPECT_EQ(walk(), (Names{"a", "b", "c"}));
        // The walk's own hold ended inside the step: nothing swept yet.
        EXPECT_EQ(names(), (Names{"a", "b", "c"}));
        EXPECT_TRUE(list.isMarked(0));
        EXPECT_EQ(walk(), (Names{"b", "c"}));
        list.remove(c);
        EXPECT_TRUE(freed.empty());
    }
    EXPECT_EQ(names(), (Names{"b"}));
    EXPECT_EQ(freed, (Names{"a", "c"}));
    EXPECT_FALSE(list.isHeld());
    EXPECT_TRUE(list.remove(b));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(freed, (Names{"a", "c", "b"}));
}

TEST(SweptArrayTest, AWalkGoesOverTheEntriesThereWhenItBeganAndSkipsTheMarked) {
    std::vector<std::string> freed;
    SweptArray<Entry> list;
    auto add = [&](const std::string& name) {
        eng::RefPtr<Entry> entry = eng::RefPtr<Entry>::adopt(new Entry());
        entry->name = name;
        entry->freed = &freed;
        list.add(entry.get());
        return entry.get();
    };
    Entry* a = add("a");
    Entry* b = add("b");
    Entry* c = add("c");
    std::vector<std::string> seen;
    list.walk([&](Entry* e) {
        seen.push_back(e->name);
        if (e == a) {
            list.remove(a);
            list.remove(c);
            add("late");
        }
        // An inner walk skips the marked ones too.
        if (e == b) list.walk([&](Entry* inner) { seen.push_back("inner " + inner->name); });
    });
    EXPECT_EQ(seen, (Names{"a", "b", "inner b", "inner late"}));
    EXPECT_EQ(freed, (Names{"a", "c"}));
    ASSERT_EQ(list.items()->count(), 2u);
    EXPECT_EQ(list.items()->objectAt<Entry>(1)->name, "late");
    // Outside a hold the removal is at once.
    EXPECT_TRUE(list.remove(b));
    EXPECT_FALSE(list.remove(b));
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    EXPECT_EQ(freed, (Names{"a", "c", "b", "late"}));
    // The list's array came from the engine's pool, which the frame drains.
    eng::AutoreleasePool::sharedPool()->clear();
}

class SweptTableTest : public ::testing::Test {
  protected:
    Entry* set(const std::string& key) {
        eng::RefPtr<Entry> entry = eng::RefPtr<Entry>::adopt(new Entry());
        entry->name = key;
        entry->freed = &freed;
        table.set(key, entry.get());
        return entry.get();
    }
    Names keys() const {
        Names out;
        for (std::size_t i = 0; i < table.view()->count(); ++i) out.push_back(table.view()->textKeyAt(i));
        return out;
    }
    Names walk() {
        Names seen;
        table.walk([&](const std::string& key, Entry* e) {
            seen.push_back(key);
            if (e->onVisit) e->onVisit(e);
        });
        return seen;
    }

    std::vector<std::string> freed;
    SweptTable<Entry> table;
};

TEST_F(SweptTableTest, ARemovedEntryIsHiddenAtOnceSkippedByTheWalkAndFreedAfterTheHold) {
    Entry* a = set("a");
    Entry* b = set("b");
    set("c");
    set("d");
    {
        const RemovalMarks::Hold step = table.hold();
        a->onVisit = [&](Entry*) {
            EXPECT_TRUE(table.remove("c"));
            EXPECT_EQ(table.find("c"), nullptr) << "a lookup no longer finds it";
            EXPECT_EQ(table.size(), 3u);
            EXPECT_FALSE(table.remove("c"));
            set("late");
        };
        b->onVisit = [&](Entry* self) {
            EXPECT_TRUE(table.remove("b"));
            self->name = "b";  // still alive
        };
        EXPECT_EQ(walk(), (Names{"a", "b", "d"})) << "c skipped; late waits for the next walk";
        a->onVisit = nullptr;
        EXPECT_EQ(keys(), (Names{"a", "d", "late"}));
        EXPECT_TRUE(freed.empty()) << "nothing goes before the step is over";
        EXPECT_EQ(table.entryCount(), 5u);
        // A key removed and set again is a new entry at the end.
        set("c");
        EXPECT_EQ(keys(), (Names{"a", "d", "late", "c"}));
    }
    EXPECT_EQ(freed, (Names{"b", "c"}));
    EXPECT_EQ(table.entryCount(), 4u);
    EXPECT_EQ(walk(), (Names{"a", "d", "late", "c"}));
    // Outside a hold a removal is at once.
    EXPECT_TRUE(table.remove("a"));
    EXPECT_EQ(freed, (Names{"b", "c", "a"}));
}

TEST_F(SweptTableTest, ASetKeyKeepsItsPlaceAndChangesMadeOnTheViewAreFollowed) {
    set("a");
    set("b");
    {
        const RemovalMarks::Hold step = table.hold();
        Entry* first = table.find("a");
        set("a");
        EXPECT_NE(table.find("a"), first);
        EXPECT_TRUE(freed.empty()) << "the replaced value lives until the step is over";
        EXPECT_EQ(keys(), (Names{"a", "b"}));
    }
    EXPECT_EQ(freed, (Names{"a"}));

    // Code that sets or drops entries on the dictionary itself.
    eng::RefPtr<Entry> outside = eng::RefPtr<Entry>::adopt(new Entry());
    outside->name = "x";
    table.view()->setObject(outside.get(), "x");
    table.view()->removeObjectForKey("a");
    EXPECT_EQ(walk(), (Names{"b", "x"}));
    EXPECT_TRUE(table.remove("x"));
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.entryCount(), 0u);
}

}  // namespace
