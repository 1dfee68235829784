#pragma once
// A fresh run for each test of the garage and the menus: an in-memory store,
// a fresh shared record, a main menu with its cash label and insufficient-cash
// popup, and garage panels built with small rows of buttons.
#include <gtest/gtest.h>

#include "support/fresh_run.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/shared_record.h"
#include "game/garage/garage_panel.h"
#include "game/garage/rim_holder.h"
#include "game/menus/main_menu_handler.h"
#include "game/sound/sound_manager.h"

class MenuTest : public FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        menu_ = nullptr;
        // The menu's start would otherwise run the first-run step in every test.
        engine::prefs().setInt("SavedFirstRun", 1);
    }

    engine::PrefStore& store() { return engine::prefs(); }
    game::GameData& record() { return game::sharedGameData(); }

    /// The main menu with what the cash operations touch.
    game::MainMenuHandler& menu() {
        if (menu_) return *menu_;
        auto& o = world().create("MainMenuHandler");
        auto& m = o.add<game::MainMenuHandler>();
        m.Cash = world().create("Cash").add<engine::Text>();
        engine::Object& popup = world().create("InsufficientCash");
        popup.setLocalScale(0.f);
        popup.setActive(false);
        m.InsufficientCash = popup;
        menu_ = &m;
        return m;
    }
    bool popupShown() { return menu().InsufficientCash->activeSelf(); }

    /// Panel of bus n with four engine, four brake and three rim buttons and
    /// two wheels whose holders have the stock rim and three variants.
    game::GaragePanel& panel(int n) {
        auto& o = world().create("GaragePanel" + std::to_string(n));
        game::GaragePanel* p = nullptr;
        switch (n) {
            case 1: p = &o.add<game::GaragePanel1>(); break;
            case 2: p = &o.add<game::GaragePanel2>(); break;
            case 3: p = &o.add<game::GaragePanel3>(); break;
            default: p = &o.add<game::GaragePanel0>(); break;
        }
        auto row = [&](std::vector<engine::Ref<engine::Button>>& buttons, int count, const std::string& name) {
            for (int i = 0; i < count; ++i) buttons.emplace_back(o.createChild(name + std::to_string(i)).add<engine::Button>());
        };
        row(p->EngineButtons, 4, "Engine");
        row(p->BrakeButtons, 4, "Brake");
        row(p->RimButtons, 3, "Rim");
        p->SpeedSlider = o.createChild("SpeedSlider").add<engine::Slider>();
        p->SpeedSlider->maxValue = 1000.f;
        p->BrakeSlider = o.createChild("BrakeSlider").add<engine::Slider>();
        p->BrakeSlider->maxValue = 10000.f;
        for (int w = 0; w < 2; ++w) {
            engine::Object& holder = o.createChild("Rims" + std::to_string(w));
            auto& parts = holder.add<game::RimHolder>();
            for (int k = 0; k <= 3; ++k) {
                engine::Object& rim = holder.createChild("Rim" + std::to_string(k));
                rim.setActive(k == 0);
                parts.rims.emplace_back(rim);
            }
            p->Rims.emplace_back(holder);
        }
        p->Color = {engine::Color::rgb(250, 200, 30), engine::Color::rgb(200, 30, 35), engine::Color::rgb(40, 160, 70),
                    engine::Color::rgb(35, 80, 200)};
        p->thisbus = engine::makeMaterial("Body", p->Color[0]);
        p->Background = o.createChild("Background");
        p->Background->setActive(false);
        p->Buybutton = o.createChild("Buybutton");
        p->BuyText = o.createChild("BuyText");
        return *p;
    }

    /// The indices of the interactable buttons of a row.
    static std::vector<int> open(const std::vector<engine::Ref<engine::Button>>& row) {
        std::vector<int> out;
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i]->interactable) out.push_back(int(i));
        }
        return out;
    }

    game::MainMenuHandler* menu_ = nullptr;
};
