/*
    A list with its storage inside the object: it never allocates, and an
    element that does not fit is refused (push returns false) rather than
    stored by growing. The arpeggiator's audio-thread lists are all of this
    kind, so their owners decide what a full list means.
*/
#pragma once

#include <array>
#include <cstddef>

namespace OMBRIX::Arp
{
template <typename Element, int Capacity>
class FixedCapacityList
{
public:
    static constexpr int capacity = Capacity;

    int size() const noexcept { return count; }
    bool isEmpty() const noexcept { return count == 0; }

    /** Room left, in elements. */
    int freeSpace() const noexcept { return Capacity - count; }

    void clear() noexcept { count = 0; }

    /** Appends a copy; false (and nothing stored) when the list is full. */
    bool push (const Element& element) noexcept
    {
        if (count >= Capacity)
            return false;

        items[(size_t) count++] = element;
        return true;
    }

    /** Keeps only the elements the predicate accepts, in their order. */
    template <typename Predicate>
    void keepIf (Predicate&& keep) noexcept
    {
        int kept = 0;

        for (int i = 0; i < count; ++i)
            if (keep (items[(size_t) i]))
                items[(size_t) kept++] = items[(size_t) i];

        count = kept;
    }

    /** Inserts at a position 0..size, moving the later elements up; false when full. */
    bool insert (int index, const Element& element) noexcept
    {
        if (count >= Capacity || index < 0 || index > count)
            return false;

        for (int i = count; i > index; --i)
            items[(size_t) i] = items[(size_t) (i - 1)];

        items[(size_t) index] = element;
        ++count;
        return true;
    }

    /** Removes the element at a position, moving the later ones down. */
    void removeAt (int index) noexcept
    {
        if (index < 0 || index >= count)
            return;

        for (int i = index + 1; i < count; ++i)
            items[(size_t) (i - 1)] = items[(size_t) i];

        --count;
    }

    Element& operator[] (int index) noexcept { return items[(size_t) index]; }
    const Element& operator[] (int index) const noexcept { return items[(size_t) index]; }

    Element* begin() noexcept { return items.data(); }
    Element* end() noexcept { return items.data() + count; }
    const Element* begin() const noexcept { return items.data(); }
    const Element* end() const noexcept { return items.data() + count; }

private:
    std::array<Element, (size_t) Capacity> items {};
    int count = 0;
};
} // namespace OMBRIX::Arp
