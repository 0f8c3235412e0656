#pragma once
// A stand-in for std::atomic<std::shared_ptr<T>> where the standard library lacks it (libc++ 13,
// which the browser build's compiler brings): the same load and compare-exchange, made of the
// older atomic free functions on a shared_ptr. Elsewhere it is std::atomic itself.
//
//   StandIn::AtomicSharedPtr<const List> list;
//   auto snapshot = list.load();
//   list.compare_exchange_weak(snapshot, next);
#include <atomic>
#include <memory>

namespace StandIn {

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
class AtomicSharedPtr {
public:
    std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
    void store(std::shared_ptr<T> value) { std::atomic_store(&value_, std::move(value)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value_;
};
#endif

}  // namespace StandIn
