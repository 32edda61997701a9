#pragma once
// MascotRandomAnim: plays the mascot's skeletal animations one after another at random, beside a skeletal
// UI view (`mascotAnimation`, else the view on the same object). When it starts it plays animNames[0] on
// track 0, looping, for one length of that animation (referenceAssets[0] gives the length), then a name
// drawn at random from animNames, and so on for as long as it runs. The two lists are parallel (entry i
// of both is one animation); only as many entries as both lists hold are drawn from, and with none the
// mascot stays as it is (logged once). Game time. Main thread only.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/SkeletalAnimationView.h"
#include "engine/render/SkeletonData.h"

class MascotRandomAnim final : public engine::Component {
public:
    engine::Ref<engine::SkeletalAnimationView> mascotAnimation;
    std::vector<engine::Ref<engine::SkeletonAnimationReference>> referenceAssets;
    std::vector<std::string> animNames;
    int currentIndex = 0;
    // Repetitions to wait: 3 when created, 1 from the start on.
    int count = 3;

protected:
    void OnStart() override;

private:
    engine::Routine PlayRandom();
};
