// The main menu's garage mode: the fixed camera view, one panel per bus in
// view, and back to the menu with the camera moving again.
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/garage/camera_orbit.h"
#include "game/menus/menu_fixture.h"

namespace {

// One open, browse and close cycle of the garage runs here against objects built by hand: a camera
// with an orbit, the bar, the video button, three garage buttons, and four buses with a panel
// each. The menu reaches them through the references the test fills in, so the wiring has to be
// complete before the garage opens. The bus in view is shared through the director's BusSelected,
// which browsing changes and closing keeps.
class GarageModeTest : public MenuTest {};

TEST_F(GarageModeTest, OpensOnTheFixedViewBrowsesEveryBusAndClosesBackToTheMenu) {
    auto* director = &world().create("GameManager").add<game::GameManager>();
    auto& m = menu();
    engine::Object& cameraObject = world().create("Main Camera");
    m.mainCamera = cameraObject.add<engine::Camera>();
    auto& orbit = cameraObject.add<game::CameraOrbit>();
    orbit.target = {0.f, 280.f, -90.f};
    m.cameraAnimation = engine::Ref<engine::Behaviour>(orbit);
    m.Bar = world().create("Bar");
    m.WatchVideo = world().create("WatchVideo").add<engine::Button>();
    // These start hidden so that the later check proves OpenGarage turned them on.
    for (engine::Ref<engine::Object>* o : {&m.NextBus, &m.PreviousBus, &m.Back}) {
        *o = world().create("GarageButton");
        (*o)->setActive(false);
    }
    for (int n = 0; n < 4; ++n) {
        m.buses.emplace_back(world().create("Bus" + std::to_string(n)));
        game::GaragePanel& p = panel(n);
        p.object().setActive(false);
        m.GaragePanel.emplace_back(p);
    }
    run(0.1);

    m.OpenGarage();
    EXPECT_FALSE(m.Bar->activeSelf());
    EXPECT_FALSE(m.WatchVideo->object().activeSelf());
    EXPECT_TRUE(m.NextBus->activeSelf() && m.PreviousBus->activeSelf() && m.Back->activeSelf());
    EXPECT_TRUE(m.GaragePanel[0]->object().activeSelf());
    EXPECT_TRUE(m.GaragePanel[0]->initialised());
    run(1.0);  // the animation is off: the camera keeps the garage pose
    // Kept for the end of the test, where the same pose is the reference for the camera having
    // left it.
    const engine::Vec3 at = cameraObject.position();
    EXPECT_NEAR(at.x, -15.42f, 1e-3f);
    EXPECT_NEAR(at.y, 287.4f, 1e-3f);
    EXPECT_NEAR(at.z, -103.6f, 1e-3f);
    EXPECT_NEAR(cameraObject.eulerAngles().y, 66.80901f, 1e-2f);

    // Five presses for four buses: the index goes 0, 1, 2, 3 and then stays at 3. Wrapping round
    // would have ended on bus 1.
    for (int i = 0; i < 5; ++i) m.NextBusButton();
    EXPECT_EQ(director->BusSelected, 3) << "every bus, owned or not";
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(m.GaragePanel[size_t(n)]->object().activeSelf(), n == 3);
        EXPECT_EQ(m.buses[size_t(n)]->activeSelf(), n == 3);
    }

    m.CloseGarage();
    for (const auto& p : m.GaragePanel) EXPECT_FALSE(p->object().activeSelf());
    EXPECT_TRUE(m.Bar->activeSelf());
    EXPECT_FALSE(m.NextBus->activeSelf());
    EXPECT_TRUE(m.buses[3]->activeSelf()) << "the bus last in view stays";
    EXPECT_EQ(director->BusSelected, 3);
    run(1.0);
    EXPECT_GT(glm::length(cameraObject.position() - at), 0.5f) << "the camera moves again";
}

}  // namespace
