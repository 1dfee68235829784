// The script console on a tiny world with one registered test class: the
// script runs between frames, then we look at the output, the exit code and
// where the world ended up.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/console/game_registrations.h"
#include "app/console/script.h"
#include "engine/core/instance.h"
#include "engine/core/reflect.h"
#include "engine/core/reflect_hooks.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/console_handles.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/shared_record.h"

using namespace engine;

namespace {
// Runs console scripts against a small World and checks the printed lines, the errors, the exit
// code and the live objects. registerProbe() gives two components' fields and operations their
// script names, ConsoleTest builds a scene holding them, and run() alternates the console with
// frames until the script is done. The registry, hooks, preference store and shared game record
// are global, so reset() renews them before each test and each table row that runs a script. The
// ConsoleScript tests need no world and call the parser and the comparison directly.
class Plain;

// Holds a member for each kind of value a script can name. The defaults are part of the tests:
// "bus", the steps 2 and 3, and Speed 1.5, which HalfSpeed halves to 0.75, are expected in the
// output.
class Probe : public Behaviour {
public:
    static inline Instance<Probe> instance;

    int Count = 0;
    float Speed = 1.5f;
    bool Flag = false;
    std::string Name = "bus";
    Ref<Text> Label;
    Ref<Object> Panel;
    Ref<Button> Go;
    Ref<Slider> Gauge;
    std::vector<Ref<Object>> Mirrors;
    std::array<int, 3> Steps{1, 2, 3};
    // One per update(), so a test can compare it with the number of frames that run() counted.
    int Ticks = 0;
    // City is the second enumerator, so the default prints as 1 and a script's 0 selects Highway.
    enum class Mode { Highway, City } Kind = Mode::City;
    // Neither a widget nor an Object, so the console shows and sets whether the component is
    // enabled, not its Value.
    Ref<Plain> Helper;
    float Happiness = 0, Distance = 0;

    // Two parameters, so that a call with one argument can be refused for its count.
    void Win(float happiness, float distance) {
        Happiness = happiness;
        Distance = distance;
    }
    void Add(int n) { Count += n; }
    void Rename(const std::string& name) { Name = name; }

    // Every scene load makes a new Probe, and claiming here is what lets tests reach the current
    // one through Probe::instance.
    void awake() override { instance.claim(*this); }
    void update() override { ++Ticks; }
};

// No `instance`: the console finds the live component.
class Plain : public Behaviour {
public:
    int Value = 3;
};

// Call it on an empty registry, as reset() does. The strings are the names scripts use, and they
// need not match a C++ member: AddTwice and HalfSpeed exist only here.
void registerProbe() {
    engine::ui::registerConsoleHandles();  // the widgets' own registrations, as the game makes them
    // Member functions bring their argument types with them, while the lambdas have theirs spelled
    // out, as in op<int>. HalfSpeed is given only a getter, which is why setting it is a script
    // error.
    reflect::registerClass<Probe>("Probe")
        .field("Count", &Probe::Count)
        .field("Speed", &Probe::Speed)
        .field("Flag", &Probe::Flag)
        .field("Name", &Probe::Name)
        .field("Label", &Probe::Label)
        .field("Panel", &Probe::Panel)
        .field("Go", &Probe::Go)
        .field("Gauge", &Probe::Gauge)
        .field("Mirrors", &Probe::Mirrors)
        .field("Steps", &Probe::Steps)
        .field("Ticks", &Probe::Ticks)
        .field("Kind", &Probe::Kind)
        .field("Helper", &Probe::Helper)
        .field("Happiness", &Probe::Happiness)
        .field("Distance", &Probe::Distance)
        .op("Win", &Probe::Win)
        .op("Add", &Probe::Add)
        .op("Rename", &Probe::Rename)
        .op<int>("AddTwice", [](Probe& p, int n) { p.Count += 2 * n; })
        .property<float>("HalfSpeed", [](Probe& p) { return p.Speed / 2; });
    reflect::registerClass<Plain>("Plain").field("Value", &Plain::Value);
}

// Here `frames` counts the world frames that ran, not script lines. run() overwrites the -1 on
// both of its paths.
struct Result {
    int code = -1;
    std::string out, err;
    int frames = 0;
};

// The constructor only describes the scene. SetUp() loads it through reset(), once the registry,
// store and record are fresh.
class ConsoleTest : public ::testing::Test {
protected:
    // The lambda runs again at each loadScene("Test"), so no value written by one script survives
    // into the next scene.
    ConsoleTest() {
        world_.registerScene("Test", [](World& w) {
            auto& o = w.create("probe");
            auto& p = o.add<Probe>();
            p.Label = o.createChild("label").add<Text>();
            p.Panel = o.createChild("panel");
            p.Go = o.createChild("go").add<Button>();
            auto& gauge = o.createChild("gauge").add<Slider>();
            // Leaves room for the 40 one script sets and makes the 250 of another run into the
            // limit.
            gauge.maxValue = 100.f;
            p.Gauge = gauge;
            // Two entries, so a script can index [1] and see it still active after the panel was
            // switched off.
            p.Mirrors = {o.createChild("m0"), o.createChild("m1")};
            // A separate root object, not a child of "probe": it has to outlive the test that
            // destroys "probe".
            p.Helper = w.create("plain").add<Plain>();
        });
        // installPrefs() hands back the store it replaces. The one from before the test is kept
        // here for the destructor; reset() drops what it replaces, which is only ever a test
        // store.
        previousPrefs_ = installPrefs(std::make_unique<MemoryStore>());
    }
    // Leaves the globals as other tests expect them. The hooks have to be emptied because a test
    // may have installed lambdas that refer to its own local variables, which are gone by now.
    ~ConsoleTest() override {
        installPrefs(std::move(previousPrefs_));
        reflect::clearRegistry();
        engine::console::hooks() = {};
    }
    void SetUp() override { reset(); }

    /// A fresh scene, store, record, registry and hooks (for table cases).
    void reset() {
        // Emptied first, so registerProbe() does not add the same names twice. The scene is loaded
        // last, so its components wake up with the new store and record in place.
        reflect::clearRegistry();
        registerProbe();
        engine::console::hooks() = {};
        installPrefs(std::make_unique<MemoryStore>());
        game::resetSharedGameData();
        world_.loadScene("Test");
    }

    // Runs a script to its end and collects what it wrote. The world is left as the script left
    // it, so a test can inspect objects afterwards or run a second script on the same scene.
    Result run(const std::string& script) {
        Result r;
        std::ostringstream out, err;
        auto console = ::console::Console::fromText(script, out, err);
        if (console) {
            // The console gets its turn before each frame and returns false when it needs no more
            // of them. The cap ends a script that never finishes, after 100000 / 60, or about
            // 1667, seconds of game time.
            while (console->betweenFrames(world_) && r.frames < 100000) {
                // A fixed step keeps frame counts exact: `wait 1` is 60 frames on any machine.
                world_.frame(1.f / 60.f);
                ++r.frames;
            }
            r.code = console->finish(0);
        } else {
            // A script that fromText() rejects runs no frame and gets 2, the code the tests expect
            // for script errors.
            r.code = 2;
        }
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    World world_;
    std::unique_ptr<PrefStore> previousPrefs_;
};

// Each script reads or writes through one kind of name; every line of `out`
// must appear in the output.
struct Case {
    // Used only in failure messages, to tell which row went wrong.
    const char* label;
    const char* script;
    // The newline ending an entry pins the end of the value: "Probe.Count = 41\n" would not match
    // a printed 410.
    std::vector<const char*> out;
};

// The rows mostly write a value and print it back. Expected values start from the defaults:
// AddTwice with 3 takes Count from 0 to 6, and a preference nobody wrote reads as 0.
TEST_F(ConsoleTest, NamesReadAndWriteEveryKindOfValue) {
    const std::vector<Case> cases = {
        {"int", "set Probe.Count 41\nprint Probe.Count", {"Probe.Count = 41\n"}},
        {"float", "set Probe.Speed 2.25\nprint Probe.Speed", {"Probe.Speed = 2.25\n"}},
        {"bool", "print Probe.Flag\nset Probe.Flag 1\nprint Probe.Flag", {"Probe.Flag = false\n", "Probe.Flag = true\n"}},
        {"std::string", "set Probe.Name \"Double Decker\"\nprint Probe.Name", {"Probe.Name = Double Decker\n"}},
        {"text by content", "set Probe.Label Park Correctly To The Terminal\nprint Probe.Label",
         {"Probe.Label = Park Correctly To The Terminal\n"}},
        {"object by active state", "set Probe.Panel false\nprint Probe.Panel\nprint Probe.Mirrors[1]",
         {"Probe.Panel = false\n", "Probe.Mirrors[1] = true\n"}},
        {"button by interactable", "set Probe.Go false\nprint Probe.Go", {"Probe.Go = false\n"}},
        {"slider by value", "set Probe.Gauge 40\nprint Probe.Gauge", {"Probe.Gauge = 40\n"}},
        {"array", "set Probe.Steps[0] 7\nprint Probe.Steps\nprint Probe.Steps[2]", {"Probe.Steps = [7, 2, 3]\n", "Probe.Steps[2] = 3\n"}},
        {"component without instance", "print Plain.Value", {"Plain.Value = 3\n"}},
        {"other component by enabled", "print Probe.Helper\nset Probe.Helper false\nprint Probe.Helper",
         {"Probe.Helper = true\n", "Probe.Helper = false\n"}},
        {"enumeration by number", "print Probe.Kind\nset Probe.Kind 0\nprint Probe.Kind", {"Probe.Kind = 1\n", "Probe.Kind = 0\n"}},
        {"preferences", "set pref.int.Bus2Speed 90\nset pref.text.Name \"a b\"\nprint pref.int.Bus2Speed\nprint pref.text.Name\nprint pref.int.Never",
         {"pref.int.Bus2Speed = 90\n", "pref.text.Name = a b\n", "pref.int.Never = 0\n"}},
        {"record", "set data.Cash 300\nprint data.Cash\nprint data.CompaignURL\nprint data.SetPlayerName",
         {"data.Cash = 300\n", "data.CompaignURL = \n", "data.SetPlayerName = false\n"}},
        {"time scale", "set timescale 0.0001\nprint timescale", {"timescale = 0.0001\n"}},
        {"scene", "print scene", {"scene = Test\n"}},
        {"call with int, float and text", "call Probe.Add 5\ncall Probe.Win 10 2345.6\ncall Probe.Rename \"Mini Bus\"\n"
                                          "print Probe.Count\nprint Probe.Distance\nprint Probe.Name",
         {"Probe.Count = 5\n", "Probe.Distance = 2345.6\n", "Probe.Name = Mini Bus\n"}},
        {"callable and computed value", "call Probe.AddTwice 3\nprint Probe.Count\nprint Probe.HalfSpeed",
         {"Probe.Count = 6\n", "Probe.HalfSpeed = 0.75\n"}},
    };
    for (const Case& c : cases) {
        // Without this the rows would add up: the call row leaves Count at 5, and AddTwice 3 in
        // the next row would then print 11, not 6.
        reset();
        const Result r = run(c.script);
        EXPECT_EQ(r.code, 0) << c.label << "\n" << r.out << r.err;
        // Looks for each line anywhere in the output, so the order of the lines is not checked.
        for (const char* line : c.out) EXPECT_NE(r.out.find(line), std::string::npos) << c.label << ": " << r.out;
        EXPECT_TRUE(r.err.empty()) << c.label << ": " << r.err;
    }
}

// Checks the C++ objects themselves, since a print that echoed the script's words would also look
// right in the output.
TEST_F(ConsoleTest, WritesReachTheLiveObjects) {
    // An ASSERT, because the checks below mean nothing if the script stopped early. All four
    // writes happen in one run.
    ASSERT_EQ(run("set Probe.Panel false\nset Probe.Gauge 250\ncall Probe.Win 80 12.5\nset Probe.Label \"Go\"").code, 0);
    Probe& p = *Probe::instance;
    EXPECT_FALSE(p.Panel->activeSelf());
    EXPECT_FLOAT_EQ(p.Gauge->value(), 100.f);  // clamped by the slider itself
    EXPECT_FLOAT_EQ(p.Happiness, 80.f);
    EXPECT_FLOAT_EQ(p.Distance, 12.5f);
    // The quotes only delimit the word in the script and do not become part of the text.
    EXPECT_EQ(p.Label->text, "Go");
}

TEST_F(ConsoleTest, AFailedExpectationIsReportedAndTheRunGoesOn) {
    const Result r = run("expect Probe.Count == 0\nexpect Probe.Count == 5\nprint Probe.Name\nexpect Probe.Label ~= x");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("FAILED line 2: expect Probe.Count == 5 (Probe.Count = 0)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Probe.Name = bus\n"), std::string::npos);
    EXPECT_NE(r.out.find("FAILED line 4:"), std::string::npos);
    // An expectation that holds prints nothing.
    EXPECT_EQ(r.out.find("FAILED line 1"), std::string::npos);
}

// Unlike a failed expectation, a script error ends the run with 2. reset() has emptied the hooks,
// so `drive` and `crash 2` are not available, while `crash 1001` still names its limit: the number
// is checked before the hook.
TEST_F(ConsoleTest, ScriptErrorsStopTheRunWithTheirLineNumber) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"# comment\n\nprint Probe.Count\njump 3\nprint Probe.Name", "error: line 4: unknown command \"jump\""},
        {"print Probe.Nope\nprint Probe.Name", "error: line 1: unknown field Probe.Nope"},
        {"wait 1\nexpect Nobody.Field == 1", "error: line 2: unknown class Nobody"},
        {"print data.Nope", "error: line 1: unknown record field data.Nope"},
        {"call Probe.Win 1", "error: line 1: Probe.Win takes 2 argument(s), not 1"},
        {"call Probe.Add many", "error: line 1: Probe.Add: \"many\" is not a whole number"},
        {"set scene MainMenu", "error: line 1: scene cannot be set"},
        {"set Probe.HalfSpeed 1", "error: line 1: Probe.HalfSpeed cannot be set"},
        {"set Probe.Count lots", "error: line 1: set Probe.Count: \"lots\" is not a whole number"},
        {"drive to terminal", "error: line 1: drive not available"},
        {"crash 2", "error: line 1: crash not available"},
        {"crash 2147483647", "error: line 1: crash N: N is at most 1000"},
        {"crash 1001", "error: line 1: crash N: N is at most 1000"},
        {"print \"open", "error: line 1: missing closing quote"},
        {"key press NoSuchKey", "error: line 1: unknown key \"NoSuchKey\""},
        {"key tap Up", "error: line 1: usage: key press|release NAME"},
        {"click 1300 10", "error: line 1: click: X Y must lie on a 1280x720 picture"},
    };
    for (const auto& [script, message] : cases) {
        reset();
        const Result r = run(script);
        EXPECT_EQ(r.code, 2) << script;
        EXPECT_NE(r.err.find(message), std::string::npos) << script << ": " << r.err;
        // Some rows put `print Probe.Name` after the bad line, so finding its output would mean
        // the script did not stop.
        EXPECT_EQ(r.out.find("Probe.Name ="), std::string::npos) << "ran past the error: " << script;
    }
}

TEST_F(ConsoleTest, WaitFramesAndUntilRunFramesOfTheWorld) {
    // At 60 frames a second `wait 1` takes 60 frames, `frames 5` takes 5 and `wait 0` none.
    Result r = run("wait 1\nframes 5\nwait 0");
    EXPECT_EQ(r.code, 0);
    // The script starts after the world's first frame.
    EXPECT_EQ(r.frames, 1 + 60 + 5);
    // One update per frame, the world's first included: 1 + 60 + 5 = 66.
    EXPECT_EQ(Probe::instance->Ticks, 66);

    reset();
    r = run("until Probe.Ticks >= 30\nprint Probe.Ticks");
    EXPECT_EQ(r.code, 0);
    // The condition is tested between frames, so the script goes on as soon as the 30th update has
    // run, with no frame to spare.
    EXPECT_EQ(r.frames, 30);
    EXPECT_NE(r.out.find("Probe.Ticks = 30\n"), std::string::npos) << r.out;

    // An until that holds takes no frame; one that never holds fails at its limit.
    reset();
    r = run("until scene == Test\nuntil Probe.Count > 0 within 0.5\nprint Probe.Ticks");
    EXPECT_EQ(r.code, 1);
    // The half second comes to 30 frames of 1/60 s in all, the world's first among them. The first
    // `until` adds none, and the print still runs after the failure.
    EXPECT_EQ(r.frames, 30);
    EXPECT_NE(r.out.find("FAILED line 2: until Probe.Count > 0: not within 0.5 s (Probe.Count = 0)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Probe.Ticks = 30\n"), std::string::npos);
}

// Probe is still registered, so this differs from an unknown class, which is a script error with
// code 2. Here `print` shows "none", while `expect` and `call` count as failures and give 1.
TEST_F(ConsoleTest, AClassWithoutALiveObjectFailsTheLineButNotTheScript) {
    world_.find("probe")->destroy();
    const Result r = run("print Probe.Count\nexpect Probe.Count == 0\ncall Probe.Add 1\nprint Plain.Value");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Probe.Count = none (no live Probe)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FAILED line 2: expect Probe.Count == 0 (no live Probe)"), std::string::npos);
    EXPECT_NE(r.out.find("FAILED line 3: call Probe.Add: no live Probe"), std::string::npos);
    EXPECT_NE(r.out.find("Plain.Value = 3"), std::string::npos);
}

// Installs recording hooks and checks which calls arrive, in what order and with what arguments.
TEST_F(ConsoleTest, HooksReceiveTheVehicleAndAdCommands) {
    std::vector<std::string> seen;
    auto& h = engine::console::hooks();
    // The comma expression records the call and then returns true, which tells the console that
    // the command was carried out.
    h.vehicle.engine = [&](bool on) { return seen.push_back(on ? "engine on" : "engine off"), true; };
    h.vehicle.throttle = [&](float x) { return seen.push_back("throttle " + reflect::formatNumber(x)), true; };
    h.vehicle.crash = [&](int n) { return seen.push_back("crash " + std::to_string(n)), true; };
    // The words arrive without the leading "ads", so words[0] is "unity" or "finish". Returning
    // false fails the script line, with `reply` as the reason.
    h.ads.command = [&](const std::vector<std::string>& words, std::string& reply) {
        seen.push_back("ads " + words[0]);
        reply = "nothing on screen";
        return words[0] != "finish";
    };
    const Result r = run("engine on\nthrottle 0.5\ncrash\ncrash 3\nads unity ready rewarded\nads finish\nengine off");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("FAILED line 6: ads finish: nothing on screen"), std::string::npos) << r.out;
    // A bare `crash` arrives as 1, and "engine off" at the end shows that the refused `ads finish`
    // did not stop the script.
    EXPECT_EQ(seen, (std::vector<std::string>{"engine on", "throttle 0.5", "crash 1", "crash 3", "ads unity",
                                              "ads finish", "engine off"}));
}

TEST_F(ConsoleTest, DefaultVehicleHooksDriveTheBusInPlay) {
    // Takes the output of the console that installDefaultHooks() needs. That one comes from an
    // empty script and runs nothing here.
    std::ostringstream none;
    ::console::installDefaultHooks(*::console::Console::fromText("", none, none));
    // The hook exists now but finds no bus, so the line fails with 1 instead of ending the script
    // with "not available" and 2.
    Result r = run("throttle 1");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("FAILED line 1: throttle: no bus in play"), std::string::npos) << r.out;

    // Added to the scene already loaded. A reset() here would also remove the default hooks.
    auto& bus = world_.create("bus");
    auto& vehicle = bus.add<VehicleController>();
    auto& input = bus.add<PlayerVehicleInput>();
    // The engine, lever and crash commands show up in the vehicle's own state. Throttle and steer
    // are held values and are still in force once the script has ended.
    r = run("engine off\nlever 1\ncrash 3\nthrottle 0.5\nsteer -1\nframes 2");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_FALSE(vehicle.engineRunning());
    EXPECT_EQ(vehicle.gear(), Gear::Reverse);
    EXPECT_EQ(vehicle.crashCount(), 3);
    // Held inputs reach the bus through the player's input each physics step.
    ASSERT_TRUE(input.source);
    // Starts from a default control, so the 0.5 and -1 below can only come from the source.
    VehicleControl c;
    input.source(c);
    EXPECT_FLOAT_EQ(c.throttle, 0.5f);
    EXPECT_FLOAT_EQ(c.steer, -1.f);
}

TEST(ConsoleScript, WordsQuotesAndComments) {
    // Inside quotes a # is plain text and \" is a quote character. The # after the closing quote
    // starts a comment, which leaves four words: expect, UIManager.Help, == and the quoted text.
    auto words = ::console::splitWords(R"(expect UIManager.Help == "Park # Correctly \"now\"" # trailing)");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[3].text, "Park # Correctly \"now\"");
    EXPECT_TRUE(words[3].quoted);
    int errorLine = 0;
    std::string error;
    // The third line has spaces around it and a carriage return, as a file with Windows line ends
    // would; neither may become part of a word.
    auto lines = ::console::parseScript("# only a comment\n\n  wait 1  \r\nprint scene", errorLine, error);
    EXPECT_EQ(errorLine, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[1].number, 4);
}

// When both sides read as numbers they compare by value, with true as 1 and false as 0, so
// "2345.6" equals "2345.60". Otherwise they compare as text, with case counting. `~=` looks for
// the right side within the left even for numbers: "200" contains "0".
TEST(ConsoleScript, ValuesCompareAsNumbersWhenBothSidesAreNumbers) {
    struct Cmp {
        const char *left, *op, *right;
        bool expected;
    };
    for (const Cmp& c : std::vector<Cmp>{
             {"10", "<", "9.5", false},        // as texts "10" < "9.5"
             {"2345.6", "==", "2345.60", true},
             {"1e-04", "==", "0.0001", true},
             {"true", "==", "1", true},
             {"false", "==", "0", true},
             {"false", "!=", "true", true},
             {"abc", "<", "abd", true},
             {"MainMenu", "==", "mainmenu", false},
             {"Park Correctly To The Terminal", "~=", "Correctly", true},
             {"200", "~=", "0", true},
             {"200", ">=", "200", true},
             {"none", ">", "3", true},  // a text against a number: as texts
         }) {
        EXPECT_EQ(::console::compareValues(c.left, c.op, c.right), c.expected) << c.left << ' ' << c.op << ' ' << c.right;
    }
}

}  // namespace
