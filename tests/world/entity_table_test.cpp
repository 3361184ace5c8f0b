/*
 * Checks how records leave and join the global EntityTable. FillIds gives each record id 100 +
 * index and x equal to its index, so after RemoveEntity a test can tell which record filled the
 * hole. AppendEntity is checked to hand out the slots in order until the table's capacity is
 * reached, without writing past it.
 */
#include <gtest/gtest.h>

#include "tests/world/world_fixture.h"

namespace {

void FillIds(int count) {
    EntityTable.count = count;
    for (int i = 0; i < count; ++i) {
        EntityTable.records[i] = Entity{};
        EntityTable.records[i].id = 100 + i;
        EntityTable.records[i].pos = Vec4{float(i), 2.0f * i, 3.0f, 0.0f};
    }
}

TEST(RemoveEntity, MovesTheLastRecordIntoTheHoleOrJustShrinksAtTheEnd) {
    struct Case {
        int removed;
        int expectedIdAtRemoved;  // what index `removed` holds afterwards
    };
    // With four records, removing index 1 or 0 moves record 3 (id 103) into the hole; removing
    // index 3 only lowers count, so slot 3 still holds id 103.
    const Case cases[] = {{1, 103}, {0, 103}, {3, 103}};  // removing the last leaves it in place
    for (const Case& c : cases) {
        ScopedTable table(8);
        FillIds(4);
        RemoveEntity(c.removed);
        EXPECT_EQ(EntityTable.count, 3) << "removed " << c.removed;
        EXPECT_EQ(EntityTable.records[c.removed].id, c.expectedIdAtRemoved) << "removed " << c.removed;
        EXPECT_EQ(EntityTable.records[c.removed].pos.x, float(c.expectedIdAtRemoved - 100));
        for (int i = 0; i < 3; ++i) {
            if (i == c.removed) continue;
            EXPECT_EQ(EntityTable.records[i].id, 100 + i) << "removed " << c.removed;
        }
    }
}

TEST(AppendEntity, HandsOutTheSlotAtCountUntilTheTableIsFull) {
    ScopedTable table(3);
    FillIds(1);
    EntityTable.records[1].id = 55;
    Entity* second = AppendEntity();
    ASSERT_EQ(second, &EntityTable.records[1]);
    EXPECT_EQ(second->id, 55);  // the slot keeps what it held
    EXPECT_EQ(EntityTable.count, 2);
    EXPECT_EQ(AppendEntity(), &EntityTable.records[2]);
    // Count already equals the capacity of 3, so no slot is handed out and count stays 3.
    EXPECT_EQ(AppendEntity(), nullptr);
    EXPECT_EQ(EntityTable.count, 3);
    EXPECT_TRUE(table.SentinelIntact());
}

}  // namespace
