// The entity table's storage and the two ways its size changes during play.
#include "world/entity.h"

// capacity stays 0 until PopulateWorld allocates the records, so an append
// before the first game finds the table full instead of writing nowhere.
EntityTableState EntityTable = {nullptr, 0, 0};

void RemoveEntity(int index) {
    const int last = EntityTable.count - 1;
    if (index != last) EntityTable.records[index] = EntityTable.records[last];
    EntityTable.count = last;
}

Entity* AppendEntity() {
    if (EntityTable.records == nullptr || EntityTable.count >= EntityTable.capacity) return nullptr;
    return &EntityTable.records[EntityTable.count++];
}
