// The reflection registry knows no component kind of its own: a kind says
// how its handles travel as text by registering a codec, and a kind without
// one travels as "any component" (enabled and active).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace reflect = engine::reflect;

namespace {

// Gauge gets a codec below and Lamp does not, so one Dashboard shows both paths.
class Gauge : public engine::Component {
public:
    float level = 0.f;
};
class Lamp : public engine::Component {};

struct Dashboard {
    engine::Ref<Gauge> fuel;
    engine::Ref<Gauge> spare;  // never set
    engine::Ref<Lamp> warning;
};

// Dashboard must be registered before this is called, as the result of findClass is dereferenced
// directly.
const reflect::Field& field(const char* name) {
    return reflect::findClass("Dashboard")->fields.at(name);
}

}  // namespace

TEST(ReflectHandles, AKindReadsAndWritesThroughItsOwnCodecAndOthersAsComponents) {
    reflect::clearRegistry();
    // Both functions are handed a null pointer when the handle is absent, so each has to answer
    // for that case itself.
    reflect::registerHandle<Gauge>(
        [](const Gauge* g) { return g ? reflect::formatNumber(g->level) : "none"; },
        [](Gauge* g, std::string_view v) -> reflect::Error {
            if (!g) return reflect::absentTarget();
            // The number is parsed into a local first, so a text such as "full" returns its error
            // before level is touched.
            double d = 0;
            if (!reflect::parseFloat(v, d)) return reflect::notA(v, "is not a number");
            g->level = static_cast<float>(d);
            return {};
        });
    reflect::registerClass<Dashboard>("Dashboard")
        .field("fuel", &Dashboard::fuel)
        .field("spare", &Dashboard::spare)
        .field("warning", &Dashboard::warning);

    engine::World world;
    engine::Object& panel = world.create("Panel");
    Dashboard d;
    d.fuel = panel.add<Gauge>();
    d.warning = panel.add<Lamp>();
    world.frame(1.f / 60.f);

    // An empty error text means the write succeeded. 0.25 is exact in binary, so it survives the
    // narrowing to float and compares equal.
    EXPECT_EQ(field("fuel").set(&d, "0.25"), "");
    EXPECT_EQ(d.fuel->level, 0.25f);
    EXPECT_EQ(field("fuel").get(&d), "0.25");
    EXPECT_EQ(field("spare").get(&d), "none") << "an absent gauge reads as its codec says";
    EXPECT_EQ(field("spare").set(&d, "1"), std::string(reflect::kAbsentTarget));
    EXPECT_EQ(field("fuel").set(&d, "full"), reflect::notA("full", "is not a number"));

    EXPECT_EQ(field("warning").get(&d), "true") << "no codec: enabled and active";
    EXPECT_EQ(field("warning").set(&d, "false"), "");
    EXPECT_FALSE(d.warning->enabled());
    // The registry is not tied to this test's objects, so its entries for these local types are
    // removed at the end.
    reflect::clearRegistry();
}
