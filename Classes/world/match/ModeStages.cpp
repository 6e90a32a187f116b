/*
 * Provides the one shared ModeStages, whose create starts out empty.
 */
#include "world/match/ModeStages.h"

ModeStages& ModeStages::shared() {
    static ModeStages stages;
    return stages;
}
