#pragma once
// Counts heap allocations made through operator new while a counter is alive (this test binary
// replaces the global operator new).
namespace TweenTests {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    long Count() const;
};

}  // namespace TweenTests
