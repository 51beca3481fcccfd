#pragma once

#include "core/State.hpp"
#include "core/StateStack.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A state that writes every call it receives, with its name, into a shared
// log, and can run a test's action inside its Update.
class RecordingState : public Vexa::State {
public:
    using Log = std::vector<std::string>;

    RecordingState(std::string stateName, std::shared_ptr<Log> sharedLog)
        : name(std::move(stateName))
        , log(std::move(sharedLog))
    {
    }
    ~RecordingState() override { Record("destroyed"); }

    void Setup() override { Record("Setup"); }
    void ProcessEvents() override { Record("ProcessEvents"); }
    void Update(float) override
    {
        Record("Update");
        if (onUpdate) {
            auto action = std::move(onUpdate);
            onUpdate = nullptr;
            action();
        }
    }
    void Draw(float) override { Record("Draw"); }
    void BeforeDraw() override { Record("BeforeDraw"); }
    void Suspend() override { Record("Suspend"); }
    void Restore() override { Record("Restore"); }

    std::function<void()> onUpdate;

private:
    void Record(const std::string& call) { log->push_back(name + "." + call); }

    std::string name;
    std::shared_ptr<Log> log;
};
