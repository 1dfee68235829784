#pragma once
// A wheel's holder of rims: the stock rim and the variants the garage sells,
// wired where the bus is built. Variant k shows once k rim parts are bought;
// earlier ones stay shown (the rim art is drawn to be stacked).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

class RimHolder : public engine::Component {
public:
    /// 0 the stock rim, k the k-th variant.
    std::vector<engine::Ref<engine::Object>> rims;

    /// Shows variants 1..parts (those there are).
    void showUpTo(int parts) const {
        for (int k = parts; k >= 1; --k) show(k);
    }
    /// Shows variant k alone, leaving the others as they are.
    void show(int k) const {
        if (k >= 0 && size_t(k) < rims.size() && rims[size_t(k)]) rims[size_t(k)]->setActive(true);
    }
};

}  // namespace game
