#pragma once
// Plays a made model's clips on the objects built from its nodes: each
// frame the clip's keys at the current time set the joints' local
// positions, rotations and scales (linear between keys, rotations along
// the shorter arc). A clip loops or holds its last pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/model.h"

namespace engine {

class ModelAnimator : public Behaviour {
public:
    std::shared_ptr<const Model> model;
    /// The object of each node by node index, as instantiateModel gives them.
    std::vector<Ref<Object>> nodes;
    /// Clip seconds per second of scaled time.
    float speed = 1.f;

    /// Starts a clip from its beginning (`offset` seconds in); false when the
    /// model has no clip of that name.
    bool play(std::string_view clip, bool loop = true, float offset = 0.f);
    const std::string& playing() const { return clip_ ? clip_->name : none_; }
    /// Puts every joint the clip moves at its pose at time t.
    void pose(float t);

protected:
    void update() override;

private:
    const ModelAnimation* clip_ = nullptr;
    bool loop_ = true;
    float time_ = 0.f;
    std::string none_;
};

}  // namespace engine
