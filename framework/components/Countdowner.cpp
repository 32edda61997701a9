/*
 * Feeds the frame's scaled delta into the Cd(float) arithmetic.
 */
#include "framework/components/Countdowner.h"

#include "engine/Time.h"

void Countdowner::Cd() {
    Cd(engine::Time::Delta());
}
