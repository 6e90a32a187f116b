/*
 * Checks reference counting and the containers built on it, mostly by watching how many objects
 * are alive. Counted keeps a static tally in its constructor and destructor, which shows the
 * moment the last reference goes. An object from createObject is owned by the autorelease pool
 * until clear() runs, so a RefPtr or container has to take its own reference before that. Tally
 * and pool are shared by the tests in the program, which is why several of them drain the pool at
 * their start or end.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/ByteBuffer.h"
#include "engine/Dictionary.h"
#include "engine/Number.h"
#include "engine/String.h"

using namespace eng;

namespace {

struct Counted : Ref {
    // Tests compare this with absolute numbers, so each one has to bring it back to 0 before it
    // ends.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};

TEST(AutoreleasePool, ReleasesEachHandOverExactlyOnce) {
    auto* pool = AutoreleasePool::sharedPool();
    pool->clear();
    Counted* kept = createObject<Counted>();
    Counted* dropped = createObject<Counted>();
    // The pool owes one release to each object. The extra reference takes kept from 1 to 2, so the
    // drain leaves it at 1, while dropped goes from 1 to 0 and is destroyed.
    eng::RefCounting::retain(kept);
    EXPECT_EQ(Counted::alive, 2);
    pool->clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    pool->clear();  // a second drain must not release again
    EXPECT_EQ(Counted::alive, 1);
    eng::RefCounting::release(kept);
    EXPECT_EQ(Counted::alive, 0);
    (void)dropped;
}

TEST(RefPtr, AdoptTakesOverTheFirstReferenceAndCopiesAddOne) {
    // A new object starts with one reference, which adopt takes over as it is. The plain
    // constructor adds one instead, which fits objects whose first reference belongs to the pool.
    RefPtr<Counted> held = RefPtr<Counted>::adopt(new Counted());
    EXPECT_EQ(held->getReferenceCount(), 1u);
    {
        RefPtr<Counted> copy(held);
        EXPECT_EQ(held->getReferenceCount(), 2u);
        // Moving passes the reference on: the count stays at 2 and copy is left empty, so at the
        // end of the block just moved releases.
        RefPtr<Counted> moved(std::move(copy));
        EXPECT_EQ(held->getReferenceCount(), 2u);
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held.reset();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(RefPtr<Counted>::adopt(nullptr));
}

TEST(Array, RetainsWhatItHoldsAndRemovesSafely) {
    AutoreleasePool::sharedPool()->clear();
    RefPtr<Array> array(Array::create());
    array->addObject(createObject<Counted>());
    array->addObject(createObject<Counted>());
    // Inserting at 0 shifts the two Counted objects to indexes 1 and 2, which the lookups below
    // rely on.
    array->insertObject(Integer::create(7), 0);
    // From here on the array's references are the ones keeping its objects alive.
    AutoreleasePool::sharedPool()->clear();
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(array->objectAt<Integer>(0)->getValue(), 7);
    EXPECT_EQ(array->objectAt<Integer>(1), nullptr);  // wrong type gives no object
    EXPECT_EQ(array->objectAtIndex(99), nullptr);
    // The array holds the last reference, so the object is destroyed during the removal.
    array->removeObject(array->objectAtIndex(1));
    EXPECT_EQ(Counted::alive, 1);
    array->removeObjectAtIndex(42);  // out of range: nothing
    array->removeAllObjects();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Dictionary, KeepsFirstInsertionOrder) {
    RefPtr<Dictionary> dict(Dictionary::create());
    for (const char* k : {"zeta", "alpha", "mid"}) dict->setObject(String::create(k), k);
    dict->setObject(String::create("again"), "zeta");  // replace in place
    dict->removeObjectForKey("alpha");
    dict->setObject(String::create("back"), "alpha");  // re-added goes last
    ASSERT_EQ(dict->count(), 3u);
    // Replacing the value of "zeta" kept its place, while "alpha" lost its place on removal, so
    // the order is now zeta, mid, alpha.
    EXPECT_EQ(dict->textKeyAt(0), "zeta");
    EXPECT_EQ(dict->textKeyAt(1), "mid");
    EXPECT_EQ(dict->lastTextKey(), "alpha");
    EXPECT_EQ(dict->valueForKey("zeta"), "again");
    RefPtr<Array> keys(dict->allKeys());
    EXPECT_EQ(keys->objectAt<String>(2)->getString(), "alpha");
    // The dictionary already holds text keys. The intptr_t type picks the integer overload, whose
    // false result reports that nothing was stored.
    EXPECT_FALSE(dict->setObject(String::create("x"), intptr_t{3}));  // other key kind refused
    AutoreleasePool::sharedPool()->clear();
}

TEST(Dictionary, IntegerKeysAndCopy) {
    RefPtr<Dictionary> dict(Dictionary::create());
    dict->setObject(Float::create(1.5f), intptr_t{10});
    dict->setObject(Float::create(2.5f), intptr_t{2});
    RefPtr<Dictionary> copy(Dictionary::createWithDictionary(dict.get()));
    // Emptying the source before reading shows that the copy has entries of its own.
    dict->removeAllObjects();
    // Integer keys keep insertion order too: 10 stays ahead of 2.
    EXPECT_EQ(copy->intKeyAt(0), 10);
    EXPECT_EQ(copy->lastIntKey(), 2);
    EXPECT_FLOAT_EQ(copy->objectAs<Float>(intptr_t{2})->getValue(), 2.5f);
    EXPECT_EQ(copy->objectForKey(intptr_t{5}), nullptr);
    AutoreleasePool::sharedPool()->clear();
}

TEST(BoxedValues, StringConversions) {
    struct Case {
        const char* text;
        int i;
        float f;
        bool b;
    };
    // Number parsing stops at the first character that does not fit, so "-3.5x" gives -3 and -3.5.
    // Truth follows other rules: the empty text and "0" are false, while "abc" is true although it
    // reads as 0.
    const Case cases[] = {{"42", 42, 42.f, true},
                          {"-3.5x", -3, -3.5f, true},
                          {"", 0, 0.f, false},
                          {"0", 0, 0.f, false},
                          {"abc", 0, 0.f, true}};
    for (const auto& c : cases) {
        RefPtr<String> s(String::create(c.text));
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), c.f) << c.text;
        EXPECT_EQ(s->boolValue(), c.b) << c.text;
    }
    RefPtr<String> formatted(String::createWithFormat("%s:%d", "12", 3));
    EXPECT_EQ(formatted->getString(), "12:3");
    RefPtr<ByteBuffer> buffer(ByteBuffer::create("ab", 2));
    // A zero byte counts like any other, so the length is 2 + 1 = 3 and does not stop at the
    // terminator.
    buffer->appendByte(0);
    EXPECT_EQ(buffer->length(), 3u);
    AutoreleasePool::sharedPool()->clear();
}

}  // namespace
