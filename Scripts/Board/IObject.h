#pragma once
// Something the player can tap. The tap selection calls ObjectClick() on the object its cast
// hits; a board cell is the only implementation.
class IObject {
public:
    virtual ~IObject() = default;
    virtual void ObjectClick() = 0;
};
