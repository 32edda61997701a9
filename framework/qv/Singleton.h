#pragma once
// Qv::Singleton<T>: a plain-object singleton (not a component). T derives from Singleton<T> and has a
// parameterless constructor (it may be private with `friend class Qv::Singleton<T>`).
//
// - Instance(): creates T on first use, calls Initialize(), then logs "[Singleton][T] Initialized"
//   (force flag CoreLogEnable, green). No lock: main thread only.
// - Dispose(): on the stored instance: OnDispose(), the slot is emptied (the next Instance() makes a
//   fresh T), "[Singleton][T] Destroyed." is logged. On any other object it does nothing. The disposed
//   object stays allocated until the run ends, so a reference taken before (a Dispose from inside one of
//   its own calls) never dangles.
// - The instance lives for the rest of the run (engine instance, see framework/common/RunScope.h): the
//   first Instance() of a later run drops it without hooks and makes a fresh one.
#include <memory>
#include <string>
#include <vector>

#include "framework/common/RunScope.h"
#include "framework/common/TypeName.h"
#include "framework/qv/Logs.h"

namespace Qv {

template <class T>
class Singleton {
public:
    static T& Instance() {
        Store& s = StoreOf();
        s.EnterRun();
        if (!s.instance) {
            s.instance.reset(new T());
            static_cast<Singleton&>(*s.instance).Initialize();
            Logs::Log("[Singleton][" + ShortName() + "] Initialized", Logs::Settings::CoreLogEnable,
                      Logs::Color::Green);
        }
        return *s.instance;
    }
    // Whether an instance exists in this run (never creates one).
    static bool HasInstance() {
        Store& s = StoreOf();
        s.EnterRun();
        return s.instance != nullptr;
    }

    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    virtual void Dispose() {
        Store& s = StoreOf();
        s.EnterRun();
        if (s.instance.get() != this) return;
        OnDispose();
        s.retired.push_back(std::move(s.instance));
        Logs::Log("[Singleton][" + ShortName() + "] Destroyed.", Logs::Settings::CoreLogEnable,
                  Logs::Color::Green);
    }

protected:
    Singleton() = default;
    virtual void Initialize() {}
    virtual void OnDispose() {}

private:
    struct Store {
        std::unique_ptr<T> instance;
        std::vector<std::unique_ptr<T>> retired;  // disposed in this run, freed when the run ends
        uint32_t run = 0;
        void EnterRun() {
            const uint32_t now = Nimbo::CurrentRun();
            if (run == now) return;
            run = now;
            instance.reset();
            retired.clear();
        }
    };
    static Store& StoreOf() {
        static Store store;
        return store;
    }
    static const std::string& ShortName() { return Nimbo::ShortTypeName<T>(); }
};

}  // namespace Qv
