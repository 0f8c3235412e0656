#pragma once
// The observer pattern's two interfaces, for code that wants them.
namespace Core::Patterns::Behavioral {

template <class T>
class IObservable;

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void Update(IObservable<T>& observable) = 0;
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void Attach(IObserver<T>& observer) = 0;
    virtual void Detach(IObserver<T>& observer) = 0;
    virtual void Notify() = 0;
};

}  // namespace Core::Patterns::Behavioral
