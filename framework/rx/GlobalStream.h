#pragma once
// GlobalStream: read-only access, as observables, to three streams that other subsystems own:
//   Money::onTransaction()              DataSystem::Money::MoneyDI::onTransaction (meta layer)
//   Tutorial::onTutorialCompleted()     Nimbo::TutorialSystem::TutorialDI::onTutorialCompleted (UI layer)
//   UserEventHistory::onChanged()       Nimbo::UserEventHistorySystem::UEHistory::onChanged (data layer)
// Each owner keeps its stream as a static `std::shared_ptr<Subject<Data>>` member of that name. The owners
// live in higher layers, so each accessor names its owner only where it is called (the owner is a default
// template argument): this header needs none of them, and a caller includes the owner's header.
#include <memory>
#include <type_traits>

#include "framework/rx/Observable.h"

namespace DataSystem::Money {
class MoneyDI;
}  // namespace DataSystem::Money
namespace Nimbo::TutorialSystem {
class TutorialDI;
}  // namespace Nimbo::TutorialSystem
namespace Nimbo::UserEventHistorySystem {
class UEHistory;
}  // namespace Nimbo::UserEventHistorySystem

namespace Nimbo::RxSystem::detail {
// A shared subject as the observable it is.
template <class S>
auto AsObservable(const std::shared_ptr<S>& subject) {
    return std::shared_ptr<Observable<typename S::ValueType>>(subject);
}
}  // namespace Nimbo::RxSystem::detail

class GlobalStream final {
public:
    GlobalStream() = delete;

    class Money final {
    public:
        template <class Owner = DataSystem::Money::MoneyDI>
        static auto onTransaction() {
            return Nimbo::RxSystem::detail::AsObservable(Owner::onTransaction);
        }
    };

    class Tutorial final {
    public:
        template <class Owner = Nimbo::TutorialSystem::TutorialDI>
        static auto onTutorialCompleted() {
            return Nimbo::RxSystem::detail::AsObservable(Owner::onTutorialCompleted);
        }
    };

    class UserEventHistory final {
    public:
        template <class Owner = Nimbo::UserEventHistorySystem::UEHistory>
        static auto onChanged() {
            return Nimbo::RxSystem::detail::AsObservable(Owner::onChanged);
        }
    };
};
