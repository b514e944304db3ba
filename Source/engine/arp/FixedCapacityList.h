/*
    A list with its storage inside the object: it never allocates, and an
    element that does not fit is refused (push returns false) rather than
    stored by growing. The arpeggiator's audio-thread lists are all of this
    kind, so their owners decide what a full list means.

    The storage is raw bytes, written only where an element is stored: the
    arpeggiator's lists are sized for the busiest block, and a list's pages
    cost no memory until it has held that many elements (elements are plain
    records, copied byte for byte).
*/
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace OMBRIX::Arp
{
template <typename Element, int Capacity>
class FixedCapacityList
{
public:
    static constexpr int capacity = Capacity;

    // User-provided, so that even a value-initialised list (List{}, new List()) leaves its storage unwritten.
    FixedCapacityList() noexcept {}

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

        new (slot (count)) Element (element);
        ++count;
        return true;
    }

    /** Keeps only the elements the predicate accepts, in their order. */
    template <typename Predicate>
    void keepIf (Predicate&& keep) noexcept
    {
        int kept = 0;

        for (int i = 0; i < count; ++i)
            if (keep (at (i)))
                at (kept++) = at (i);

        count = kept;
    }

    /** Inserts at a position 0..size, moving the later elements up; false when full. */
    bool insert (int index, const Element& element) noexcept
    {
        if (count >= Capacity || index < 0 || index > count)
            return false;

        std::memmove (slot (index + 1), slot (index), sizeof (Element) * (size_t) (count - index));
        new (slot (index)) Element (element);
        ++count;
        return true;
    }

    /** Removes the element at a position, moving the later ones down. */
    void removeAt (int index) noexcept
    {
        if (index < 0 || index >= count)
            return;

        for (int i = index + 1; i < count; ++i)
            at (i - 1) = at (i);

        --count;
    }

    Element& operator[] (int index) noexcept { return at (index); }
    const Element& operator[] (int index) const noexcept { return at (index); }

    Element* begin() noexcept { return first(); }
    Element* end() noexcept { return first() + count; }
    const Element* begin() const noexcept { return first(); }
    const Element* end() const noexcept { return first() + count; }

private:
    static_assert (std::is_trivially_copyable_v<Element> && std::is_trivially_destructible_v<Element>,
                   "elements are copied byte for byte and never destroyed");

    void* slot (int index) noexcept { return storage + sizeof (Element) * (size_t) index; }
    Element* first() noexcept { return reinterpret_cast<Element*> (storage); }
    const Element* first() const noexcept { return reinterpret_cast<const Element*> (storage); }
    Element& at (int index) noexcept { return *std::launder (first() + index); }
    const Element& at (int index) const noexcept { return *std::launder (first() + index); }

    alignas (Element) unsigned char storage[sizeof (Element) * (size_t) Capacity];
    int count = 0;
};
} // namespace OMBRIX::Arp
