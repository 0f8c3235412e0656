#pragma once
namespace Core::StateModule {

// A step of a StateHandler queue.
class IState {
public:
    virtual ~IState() = default;
    virtual void Begin() = 0;
    virtual void Complete() = 0;
};

}  // namespace Core::StateModule
